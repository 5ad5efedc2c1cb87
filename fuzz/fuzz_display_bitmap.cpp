// The device's screen comes from the device: the GetDisplayBitmap reply, its zlib stream and the
// BMP image inside. An input that starts with "BM" is the image, one that starts with '<' the
// reply's XML, anything else the Bitmap member's bytes.
#include "connection/DisplayBitmapReply.h"
#include "platform/BitmapFile.h"
#include "platform/xmlrpc/XmlRpcMessage.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

// Small enough that a run of inputs stays fast, large enough for the wide screens.
constexpr std::size_t IMAGE_LIMIT = 4u << 20;

void ReadImage(const std::string& image)
{
    CBitmapFile bmp;
    if (!bmp.Read(image, CBitmapFile::SCREEN_LIMITS))
        return;
    const std::vector<std::uint32_t> pixels = bmp.ToArgb();
    if (pixels.size() !=
            static_cast<std::size_t>(bmp.GetWidth()) * static_cast<std::size_t>(bmp.GetHeight()) ||
        pixels.back() != bmp.GetPixel(bmp.GetWidth() - 1, bmp.GetHeight() - 1))
        __builtin_trap();
}

void ReadReply(const XmlRpc::XmlRpcValue& reply)
{
    std::string image;
    std::string error;
    if (RpcServicesFromDevice::ReadDisplayBitmapReply(reply, IMAGE_LIMIT, image, error))
        ReadImage(image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.rfind("BM", 0) == 0)
        ReadImage(bytes);
    else if (bytes.rfind("<", 0) == 0)
    {
        XmlRpc::XmlRpcValue result;
        bool fault = false;
        std::string error;
        if (XmlRpc::XmlRpcMessage::parseResponse(bytes, result, fault, error) && !fault)
            ReadReply(result);
    }
    else
    {
        XmlRpc::XmlRpcValue reply;
        reply[0]["Bitmap"] = XmlRpc::XmlRpcValue::BinaryData(data, data + size);
        ReadReply(reply);
    }
    return 0;
}

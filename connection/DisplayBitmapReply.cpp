/*
 * Unpacks a screen image from a device reply, checking its shape from the outside in because each
 * access relies on the check before it. A failed check sets error and returns false at once, and
 * the image is filled in the last step. On success error keeps whatever the caller passed in.
 */
#include "connection/DisplayBitmapReply.h"

#include "datamodel/ZlibHelpers.h"

namespace RpcServicesFromDevice
{

bool ReadDisplayBitmapReply(const XmlRpc::XmlRpcValue& reply, std::size_t maxImage, std::string& image,
                            std::string& error)
{
    image.clear();
    if (reply.getType() != XmlRpc::XmlRpcValue::TypeArray)
    {
        error = "The screen reply is no array.";
        return false;
    }
    // An empty array counts as one empty element.
    if (reply.size() == 0 || reply[0].getType() != XmlRpc::XmlRpcValue::TypeStruct ||
        !reply[0].hasMember("Bitmap"))
    {
        error = "The screen reply holds no Bitmap.";
        return false;
    }
    const XmlRpc::XmlRpcValue& bitmap = reply[0]["Bitmap"];
    if (bitmap.getType() != XmlRpc::XmlRpcValue::TypeBase64)
    {
        error = "The screen reply's Bitmap is no base64 value.";
        return false;
    }
    const XmlRpc::XmlRpcValue::BinaryData& bytes = bitmap.asBinary();
    if (bytes.empty())
    {
        error = "The screen reply's Bitmap is empty.";
        return false;
    }
    if (!ZlibInflate(std::string(bytes.begin(), bytes.end()), image, maxImage))
    {
        // Inflating may have produced part of the output before it failed; clearing it keeps the
        // image empty on every false return.
        image.clear();
        error = "The screen does not inflate within " + std::to_string(maxImage) + " bytes.";
        return false;
    }
    return true;
}

} // namespace RpcServicesFromDevice

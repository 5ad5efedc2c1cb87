// A received eRPC message is read field by field: whatever its bytes, every read stays within the
// received bytes and gives a status, never bytes from beyond the message.
//
// Input: the number of fields n, n bytes naming the field kinds, then the message.
#include "erpc_gateway/transport/erpc/Codec.h"
#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/erpc/MessageBufferFactory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace
{

volatile std::uint8_t g_Sink;

// Touches bytes read in place, so that the sanitizer sees any that lie outside the message.
void Touch(const void* bytes, std::uint32_t length)
{
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    for (std::uint32_t i = 0; i < length; ++i)
        g_Sink = begin[i];
}

template <typename T> erpc_status_t ReadValue(erpc::Codec& codec)
{
    T value{};
    return codec.Read(value);
}

erpc_status_t ReadField(erpc::Codec& codec, std::uint8_t kind)
{
    switch (kind % 17)
    {
    case 0:
        return ReadValue<double>(codec);
    case 1:
        return ReadValue<float>(codec);
    case 2:
        return ReadValue<std::uint64_t>(codec);
    case 3:
        return ReadValue<std::uint32_t>(codec);
    case 4:
        return ReadValue<std::uint16_t>(codec);
    case 5:
        return ReadValue<std::uint8_t>(codec);
    case 6:
        return ReadValue<std::int64_t>(codec);
    case 7:
        return ReadValue<std::int32_t>(codec);
    case 8:
        return ReadValue<std::int16_t>(codec);
    case 9:
        return ReadValue<std::int8_t>(codec);
    case 10:
        return ReadValue<bool>(codec);
    case 11:
    {
        std::uint32_t value = 0;
        return codec.ReadPointer(value);
    }
    case 12:
    {
        std::uint32_t length = 0;
        const char* text = nullptr;
        const erpc_status_t status = codec.ReadString(length, text);
        if (status == erpc::ERPC_STATUS_SUCCESS)
            Touch(text, length);
        return status;
    }
    case 13:
    {
        std::uint32_t length = 0;
        const std::uint8_t* bytes = nullptr;
        const erpc_status_t status = codec.ReadBinary(length, bytes);
        if (status == erpc::ERPC_STATUS_SUCCESS)
            Touch(bytes, length);
        return status;
    }
    case 14:
    {
        std::uint32_t count = 0;
        return codec.ReadListCount(count);
    }
    case 15:
    {
        std::int32_t discriminator = 0;
        return codec.ReadUnionTag(discriminator);
    }
    default:
    {
        bool isNull = false;
        return codec.ReadNullFlag(isNull);
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static erpc::DynamicMessageBufferFactory factory(2048, 8192);
    if (size == 0)
        return 0;
    const std::size_t fields = data[0];
    if (size < 1 + fields)
        return 0;
    const std::uint8_t* kinds = data + 1;
    const std::size_t length = size - 1 - fields;
    if (length > factory.GetMaximumSize())
        return 0;
    // Storage of exactly the message's size: a read beyond it is a sanitizer error.
    auto storage = std::make_unique<std::uint8_t[]>(length > 0 ? length : 1);
    std::memcpy(storage.get(), kinds + fields, length);
    MessageBuffer buffer;
    buffer.SetStorage(storage.get(), static_cast<std::uint32_t>(length));
    buffer.SetUsed(static_cast<std::uint32_t>(length));
    erpc::BasicCodec codec;
    codec.SetBuffer(&buffer);
    std::uint32_t type = 0, service = 0, method = 0, sequence = 0;
    if (codec.ReadHeader(type, service, method, sequence) != erpc::ERPC_STATUS_SUCCESS)
        return 0;
    for (std::size_t i = 0; i < fields; ++i)
        if (ReadField(codec, kinds[i]) != erpc::ERPC_STATUS_SUCCESS)
            break;
    return 0;
}

/*
 * Turns typed values into message bytes and back through one cursor over the attached buffer. Each
 * operation moves the cursor on, so fields must be read in the order and with the types they were
 * written, and Reset is needed between writing a request and reading its reply. Codecs come from
 * the factory and go back to it, while the buffer is attached and disposed of separately.
 */
#include "erpc_gateway/transport/erpc/Codec.h"

#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/trace/TD_ERPC_manipulator_t.h"
#include "erpc_gateway/transport/trace/TraceHook.h"

#include <bit>
#include <new>

static_assert(std::endian::native == std::endian::little,
              "the eRPC fields are written as the host stores them");

namespace erpc
{

// A buffer attached earlier is not deleted; the cursor starts at the beginning of the new one.
void Codec::SetBuffer(MessageBuffer* buffer)
{
    m_Buffer = buffer;
    m_Cursor.Attach(buffer);
}

void Codec::DisposeBuffer()
{
    delete m_Buffer;
    m_Buffer = nullptr;
    m_Cursor.Attach(nullptr);
}

void Codec::Reset()
{
    m_Cursor.Attach(m_Buffer);
}

erpc_status_t BasicCodec::WriteHeader(std::uint32_t type, std::uint32_t service, std::uint32_t method,
                                      std::uint32_t sequence)
{
    // Each field is cut to 8 bits: service 0x12, method 5 and type 2 give 0x01120502, and service
    // 0x103 would go out as 3.
    const std::uint32_t header = 0x01000000 | (service & 0xFF) << 16 | (method & 0xFF) << 8 | (type & 0xFF);
    erpc_status_t status = Write(header);
    if (status == ERPC_STATUS_SUCCESS)
        status = Write(sequence);
    if (auto* trace = TraceHook())
        trace->AppT_MARSHALING_PARAMS(header, sequence, status);
    return status;
}

erpc_status_t BasicCodec::ReadHeader(std::uint32_t& type, std::uint32_t& service, std::uint32_t& method,
                                     std::uint32_t& sequence)
{
    std::uint32_t header = 0;
    std::uint32_t readSequence = 0;
    erpc_status_t status = Read(header);
    if (status == ERPC_STATUS_SUCCESS)
    {
        // The version is checked before the outputs are set, so on a wrong one they keep their
        // values. If only the sequence cannot be read, the other three are already set.
        if (header >> 24 != 1)
            status = ERPC_STATUS_INVALID_MESSAGE_VERSION;
        else
        {
            service = header >> 16 & 0xFF;
            method = header >> 8 & 0xFF;
            type = header & 0xFF;
            status = Read(readSequence);
            if (status == ERPC_STATUS_SUCCESS)
                sequence = readSequence;
        }
    }
    if (auto* trace = TraceHook())
        trace->AppT_UNMARSHALING_MSG(header, readSequence, status);
    return status;
}

erpc_status_t BasicCodec::Write(bool value)
{
    const std::uint8_t byte = value ? 1 : 0;
    return m_Cursor.Write(&byte, 1);
}

erpc_status_t BasicCodec::WritePointer(std::uint32_t value)
{
    // The length byte is always 4 here, so 0x1234 is written as 04 34 12 00 00.
    const std::uint8_t length = sizeof value;
    erpc_status_t status = m_Cursor.Write(&length, 1);
    if (status == ERPC_STATUS_SUCCESS)
        status = m_Cursor.Write(&value, sizeof value);
    return status;
}

erpc_status_t BasicCodec::WriteString(std::uint32_t length, const char* text)
{
    return WriteBinary(length, reinterpret_cast<const std::uint8_t*>(text));
}

// The count goes first and no terminator is added. If the bytes then fail to fit, the count is
// already in the message, which should not be sent.
erpc_status_t BasicCodec::WriteBinary(std::uint32_t length, const std::uint8_t* bytes)
{
    erpc_status_t status = Write(length);
    if (status == ERPC_STATUS_SUCCESS)
        status = m_Cursor.Write(bytes, length);
    return status;
}

erpc_status_t BasicCodec::Read(bool& value)
{
    std::uint8_t byte = 0;
    const erpc_status_t status = m_Cursor.Read(&byte, 1);
    if (status == ERPC_STATUS_SUCCESS)
        value = byte != 0;
    return status;
}

erpc_status_t BasicCodec::ReadPointer(std::uint32_t& value)
{
    std::uint8_t length = 0;
    erpc_status_t status = m_Cursor.Read(&length, 1);
    if (status != ERPC_STATUS_SUCCESS)
        return status;
    // A sender with 8-byte addresses is refused here, as its value would overrun the 4-byte
    // result. With length 2 and bytes 34 12, a value that was 0 becomes 0x1234, so callers should
    // set it to 0 first.
    if (length > sizeof value)
        return ERPC_STATUS_BAD_ADDRESS_SCALE;
    // The low-order bytes come first; the others keep what the value held.
    return m_Cursor.Read(&value, length);
}

// The text is not copied and need not end in a zero byte, so callers must go by the length.
erpc_status_t BasicCodec::ReadString(std::uint32_t& length, const char*& text)
{
    const std::uint8_t* bytes = nullptr;
    const erpc_status_t status = ReadBinary(length, bytes);
    if (status == ERPC_STATUS_SUCCESS)
        text = reinterpret_cast<const char*>(bytes);
    return status;
}

erpc_status_t BasicCodec::ReadBinary(std::uint32_t& length, const std::uint8_t*& bytes)
{
    std::uint32_t count = 0;
    erpc_status_t status = Read(count);
    if (status != ERPC_STATUS_SUCCESS)
        return status;
    // The count comes from the message, so it is checked before the cursor moves: 10 announced
    // with 6 left gives a buffer overrun, and both outputs stay unchanged.
    if (count > m_Cursor.GetReadableBytes())
        return ERPC_STATUS_BUFFER_OVERRUN;
    length = count;
    bytes = m_Cursor.Skip(count);
    return ERPC_STATUS_SUCCESS;
}

erpc_status_t BasicCodec::ReadNullFlag(bool& isNull)
{
    std::uint8_t flag = 0;
    const erpc_status_t status = Read(flag);
    // A byte of 2 is not null here, although Read(bool) would take it as true.
    if (status == ERPC_STATUS_SUCCESS)
        isNull = flag == 1;
    return status;
}

Codec* BasicCodecFactory::Create()
{
    // The nothrow form gives null instead of throwing, which is what CreateRequest tests for.
    return new (std::nothrow) BasicCodec();
}

void BasicCodecFactory::Dispose(Codec* codec)
{
    delete codec;
}

} // namespace erpc

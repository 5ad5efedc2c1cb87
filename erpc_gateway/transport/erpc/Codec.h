#pragma once

// Writes and reads the fields of one eRPC message in its buffer. A message is a header word
// (version 1, service, method, message type), the sequence and the parameters, all little-endian;
// see BasicCodec for the field encodings. Every operation gives a status; callers stop at the
// first that is not 0.

#include "erpc_gateway/transport/erpc/ErpcStatus.h"
#include "erpc_gateway/transport/erpc/MessageCursor.h"

#include <cstdint>

class MessageBuffer;

namespace erpc
{

inline constexpr std::uint32_t MESSAGE_TYPE_REQUEST = 0;
inline constexpr std::uint32_t MESSAGE_TYPE_REPLY = 2;

class Codec
{
public:
    virtual ~Codec() = default;

    void SetBuffer(MessageBuffer* buffer);
    // Deletes the buffer object (not its storage) and forgets it.
    void DisposeBuffer();
    // Back to the start of the buffer.
    void Reset();
    MessageBuffer* GetBuffer() const { return m_Buffer; }
    // The received bytes not yet read: what a count read from the message may at most announce.
    std::uint32_t GetReadableBytes() { return m_Cursor.GetReadableBytes(); }

    virtual erpc_status_t WriteHeader(std::uint32_t type, std::uint32_t service, std::uint32_t method,
                                      std::uint32_t sequence) = 0;
    virtual erpc_status_t EndWrite() = 0;
    virtual erpc_status_t Write(double value) = 0;
    virtual erpc_status_t Write(float value) = 0;
    virtual erpc_status_t Write(std::uint64_t value) = 0;
    virtual erpc_status_t Write(std::uint32_t value) = 0;
    virtual erpc_status_t Write(std::uint16_t value) = 0;
    virtual erpc_status_t Write(std::uint8_t value) = 0;
    virtual erpc_status_t Write(std::int64_t value) = 0;
    virtual erpc_status_t Write(std::int32_t value) = 0;
    virtual erpc_status_t Write(std::int16_t value) = 0;
    virtual erpc_status_t Write(std::int8_t value) = 0;
    virtual erpc_status_t Write(bool value) = 0;
    virtual erpc_status_t WritePointer(std::uint32_t value) = 0;
    virtual erpc_status_t WriteString(std::uint32_t length, const char* text) = 0;
    virtual erpc_status_t WriteBinary(std::uint32_t length, const std::uint8_t* bytes) = 0;
    virtual erpc_status_t WriteListCount(std::uint32_t count) = 0;
    virtual erpc_status_t EndWriteList() = 0;
    virtual erpc_status_t StartWriteStruct() = 0;
    virtual erpc_status_t EndWriteStruct() = 0;
    virtual erpc_status_t WriteUnionTag(std::int32_t discriminator) = 0;
    virtual erpc_status_t EndWriteUnion() = 0;
    virtual erpc_status_t WriteNullFlag(std::uint8_t flag) = 0;

    virtual erpc_status_t ReadHeader(std::uint32_t& type, std::uint32_t& service, std::uint32_t& method,
                                     std::uint32_t& sequence) = 0;
    virtual erpc_status_t EndRead() = 0;
    virtual erpc_status_t Read(double& value) = 0;
    virtual erpc_status_t Read(float& value) = 0;
    virtual erpc_status_t Read(std::uint64_t& value) = 0;
    virtual erpc_status_t Read(std::uint32_t& value) = 0;
    virtual erpc_status_t Read(std::uint16_t& value) = 0;
    virtual erpc_status_t Read(std::uint8_t& value) = 0;
    virtual erpc_status_t Read(std::int64_t& value) = 0;
    virtual erpc_status_t Read(std::int32_t& value) = 0;
    virtual erpc_status_t Read(std::int16_t& value) = 0;
    virtual erpc_status_t Read(std::int8_t& value) = 0;
    virtual erpc_status_t Read(bool& value) = 0;
    virtual erpc_status_t ReadPointer(std::uint32_t& value) = 0;
    // The bytes stay in the buffer; they are valid until it is reused or freed.
    virtual erpc_status_t ReadString(std::uint32_t& length, const char*& text) = 0;
    virtual erpc_status_t ReadBinary(std::uint32_t& length, const std::uint8_t*& bytes) = 0;
    virtual erpc_status_t ReadListCount(std::uint32_t& count) = 0;
    virtual erpc_status_t EndReadList() = 0;
    virtual erpc_status_t StartReadStruct() = 0;
    virtual erpc_status_t EndReadStruct() = 0;
    virtual erpc_status_t ReadUnionTag(std::int32_t& discriminator) = 0;
    virtual erpc_status_t EndReadUnion() = 0;
    // True (null) when the byte is exactly 1.
    virtual erpc_status_t ReadNullFlag(bool& isNull) = 0;

protected:
    MessageBuffer* m_Buffer = nullptr;
    MessageCursor m_Cursor;
};

// The little-endian codec. bool is one byte (true when not 0), integers and floats their width,
// an address-sized value a length byte and up to 4 bytes, a string or binary a 32-bit count and
// the bytes, a list a 32-bit count and the elements, a union a signed 32-bit discriminator and the
// member, a null flag one byte; structures have no framing.
class BasicCodec : public Codec
{
public:
    erpc_status_t WriteHeader(std::uint32_t type, std::uint32_t service, std::uint32_t method,
                              std::uint32_t sequence) override;
    erpc_status_t EndWrite() override { return ERPC_STATUS_SUCCESS; }
    erpc_status_t Write(double value) override { return m_Cursor.Write(&value, sizeof value); }
    erpc_status_t Write(float value) override { return m_Cursor.Write(&value, sizeof value); }
    erpc_status_t Write(std::uint64_t value) override { return m_Cursor.Write(&value, sizeof value); }
    erpc_status_t Write(std::uint32_t value) override { return m_Cursor.Write(&value, sizeof value); }
    erpc_status_t Write(std::uint16_t value) override { return m_Cursor.Write(&value, sizeof value); }
    erpc_status_t Write(std::uint8_t value) override { return m_Cursor.Write(&value, sizeof value); }
    erpc_status_t Write(std::int64_t value) override { return m_Cursor.Write(&value, sizeof value); }
    erpc_status_t Write(std::int32_t value) override { return m_Cursor.Write(&value, sizeof value); }
    erpc_status_t Write(std::int16_t value) override { return m_Cursor.Write(&value, sizeof value); }
    erpc_status_t Write(std::int8_t value) override { return m_Cursor.Write(&value, sizeof value); }
    erpc_status_t Write(bool value) override;
    erpc_status_t WritePointer(std::uint32_t value) override;
    erpc_status_t WriteString(std::uint32_t length, const char* text) override;
    erpc_status_t WriteBinary(std::uint32_t length, const std::uint8_t* bytes) override;
    erpc_status_t WriteListCount(std::uint32_t count) override { return Write(count); }
    erpc_status_t EndWriteList() override { return ERPC_STATUS_SUCCESS; }
    erpc_status_t StartWriteStruct() override { return ERPC_STATUS_SUCCESS; }
    erpc_status_t EndWriteStruct() override { return ERPC_STATUS_SUCCESS; }
    erpc_status_t WriteUnionTag(std::int32_t discriminator) override { return Write(discriminator); }
    erpc_status_t EndWriteUnion() override { return ERPC_STATUS_SUCCESS; }
    erpc_status_t WriteNullFlag(std::uint8_t flag) override { return Write(flag); }

    erpc_status_t ReadHeader(std::uint32_t& type, std::uint32_t& service, std::uint32_t& method,
                             std::uint32_t& sequence) override;
    erpc_status_t EndRead() override { return ERPC_STATUS_SUCCESS; }
    erpc_status_t Read(double& value) override { return m_Cursor.Read(&value, sizeof value); }
    erpc_status_t Read(float& value) override { return m_Cursor.Read(&value, sizeof value); }
    erpc_status_t Read(std::uint64_t& value) override { return m_Cursor.Read(&value, sizeof value); }
    erpc_status_t Read(std::uint32_t& value) override { return m_Cursor.Read(&value, sizeof value); }
    erpc_status_t Read(std::uint16_t& value) override { return m_Cursor.Read(&value, sizeof value); }
    erpc_status_t Read(std::uint8_t& value) override { return m_Cursor.Read(&value, sizeof value); }
    erpc_status_t Read(std::int64_t& value) override { return m_Cursor.Read(&value, sizeof value); }
    erpc_status_t Read(std::int32_t& value) override { return m_Cursor.Read(&value, sizeof value); }
    erpc_status_t Read(std::int16_t& value) override { return m_Cursor.Read(&value, sizeof value); }
    erpc_status_t Read(std::int8_t& value) override { return m_Cursor.Read(&value, sizeof value); }
    erpc_status_t Read(bool& value) override;
    erpc_status_t ReadPointer(std::uint32_t& value) override;
    erpc_status_t ReadString(std::uint32_t& length, const char*& text) override;
    erpc_status_t ReadBinary(std::uint32_t& length, const std::uint8_t*& bytes) override;
    erpc_status_t ReadListCount(std::uint32_t& count) override { return Read(count); }
    erpc_status_t EndReadList() override { return ERPC_STATUS_SUCCESS; }
    erpc_status_t StartReadStruct() override { return ERPC_STATUS_SUCCESS; }
    erpc_status_t EndReadStruct() override { return ERPC_STATUS_SUCCESS; }
    erpc_status_t ReadUnionTag(std::int32_t& discriminator) override { return Read(discriminator); }
    erpc_status_t EndReadUnion() override { return ERPC_STATUS_SUCCESS; }
    erpc_status_t ReadNullFlag(bool& isNull) override;
};

class CodecFactory
{
public:
    virtual ~CodecFactory() = default;
    // A codec without buffer; null when memory is short.
    virtual Codec* Create() = 0;
    virtual void Dispose(Codec* codec) = 0;
};

class BasicCodecFactory : public CodecFactory
{
public:
    Codec* Create() override;
    void Dispose(Codec* codec) override;
};

} // namespace erpc

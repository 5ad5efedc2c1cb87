#pragma once

// A position inside one message buffer. Writing may go up to the buffer's capacity and grows the
// buffer once, straight to the largest message size; reading goes only as far as the buffer's
// used count, so a field beyond the received message is an overrun, never stale bytes.

#include "erpc_gateway/transport/erpc/ErpcStatus.h"

#include <cstdint>

class MessageBuffer;

class MessageCursor
{
public:
    void Attach(MessageBuffer* buffer);

    erpc_status_t Read(void* destination, std::uint32_t count);
    erpc_status_t Write(const void* source, std::uint32_t count);
    // The received bytes not yet read (no more than the window).
    std::uint32_t GetReadableBytes();
    // Steps over bytes that are read in place; the caller has checked GetReadableBytes.
    const std::uint8_t* Skip(std::uint32_t count);

    MessageBuffer* GetBuffer() const { return m_Buffer; }
    std::uint32_t GetBytesLeft() const { return m_BytesLeft; }

private:
    MessageBuffer* m_Buffer = nullptr;
    std::uint8_t* m_Position = nullptr;
    std::uint32_t m_BytesLeft = 0;
};

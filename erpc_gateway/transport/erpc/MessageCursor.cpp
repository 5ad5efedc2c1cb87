/*
 * Walks a pointer and a count of remaining capacity through a message buffer in step. Attach sets
 * both from the buffer, Read copies through Skip after checking the received bytes, and Write
 * advances the buffer's used count too. When the capacity runs out, Write asks the process's
 * factory for larger storage and takes over the new position.
 */
#include "erpc_gateway/transport/erpc/MessageCursor.h"

#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/erpc/MessageBufferFactory.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"

#include <cstring>

void MessageCursor::Attach(MessageBuffer* buffer)
{
    m_Buffer = buffer;
    if (buffer == nullptr)
    {
        m_Position = nullptr;
        m_BytesLeft = 0;
        return;
    }
    m_Position = buffer->GetStorage();
    m_BytesLeft = buffer->GetCapacity();
}

std::uint32_t MessageCursor::GetReadableBytes()
{
    if (m_Buffer == nullptr || m_Position == nullptr)
        return 0;
    const std::uint32_t offset = static_cast<std::uint32_t>(m_Position - m_Buffer->GetStorage());
    const std::uint32_t used = m_Buffer->GetUsed();
    // With 10 bytes used and the position at offset 4, 6 are readable; a position at or past the
    // used count gives 0 instead of a wrapped difference.
    const std::uint32_t received = used > offset ? used - offset : 0;
    return received < m_BytesLeft ? received : m_BytesLeft;
}

const std::uint8_t* MessageCursor::Skip(std::uint32_t count)
{
    const std::uint8_t* start = m_Position;
    m_Position += count;
    m_BytesLeft -= count;
    return start;
}

erpc_status_t MessageCursor::Read(void* destination, std::uint32_t count)
{
    if (m_Position == nullptr || count > GetReadableBytes())
        return erpc::ERPC_STATUS_BUFFER_OVERRUN;
    std::memcpy(destination, Skip(count), count);
    return erpc::ERPC_STATUS_SUCCESS;
}

erpc_status_t MessageCursor::Write(const void* source, std::uint32_t count)
{
    if (m_Buffer == nullptr)
        return erpc::ERPC_STATUS_BUFFER_OVERRUN;
    if (count > m_BytesLeft)
    {
        erpc::MessageBufferFactory* factory = erpc::MessageBufferFactory::Instance();
        ERPC_ASSERT(factory != nullptr, "erpc_c/infra/MessageBuffer");
        const std::uint32_t maximum = factory->GetMaximumSize();
        // The sum is made in 64 bits so that a huge count cannot wrap below the maximum.
        if (m_Buffer->GetUsed() + static_cast<std::uint64_t>(count) > maximum)
            return erpc::ERPC_STATUS_BUFFER_OVERRUN;
        std::uint32_t added = 0;
        std::uint8_t* position = factory->Grow(m_Buffer, maximum, m_Position, added);
        if (position == nullptr)
            return erpc::ERPC_STATUS_BUFFER_OVERRUN;
        // The old position points into storage that the dynamic factory has freed. With 6 bytes
        // left, growing from 256 to 4096 leaves 3846.
        m_Position = position;
        m_BytesLeft += added;
        if (count > m_BytesLeft)
            return erpc::ERPC_STATUS_BUFFER_OVERRUN;
    }
    if (count > 0)
        std::memcpy(m_Position, source, count);
    m_Position += count;
    m_BytesLeft -= count;
    m_Buffer->SetUsed(m_Buffer->GetUsed() + count);
    return erpc::ERPC_STATUS_SUCCESS;
}

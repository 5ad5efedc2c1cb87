#pragma once

// The source of message buffer storage. One factory serves the whole process: the message cursors
// grow buffers through it, up to its maximum size.

#include <cstdint>

class MessageBuffer;

namespace erpc
{

class MessageBufferFactory
{
public:
    virtual ~MessageBufferFactory();

    // Storage of the default size for a buffer.
    virtual void Create(MessageBuffer* buffer) = 0;
    virtual void DisposeStorage(std::uint8_t* storage) = 0;
    // Claims the buffer and gives it new storage of that size, nothing used (none when memory is
    // short).
    virtual void CreateSized(MessageBuffer* buffer, std::uint32_t size) = 0;
    virtual bool CreateServerBuffer() { return true; }
    virtual std::uint32_t PrepareServerBuffer(MessageBuffer* buffer);
    // Moves the used bytes to new storage of the new capacity; the new write position (behind the
    // used bytes), or null with the buffer unchanged.
    virtual std::uint8_t* Grow(MessageBuffer* buffer, std::uint32_t newCapacity, std::uint8_t* position,
                               std::uint32_t& addedBytes) = 0;

    std::uint16_t GetDefaultSize() const { return m_DefaultSize; }
    std::uint16_t GetMaximumSize() const { return m_MaximumSize; }

    // The process's factory, or null before one exists.
    static MessageBufferFactory* Instance();

protected:
    MessageBufferFactory(std::uint16_t defaultSize, std::uint16_t maximumSize);

private:
    std::uint16_t m_DefaultSize;
    std::uint16_t m_MaximumSize;
};

// Storage from the heap: a buffer starts at the default size and grows once to the maximum.
class DynamicMessageBufferFactory : public MessageBufferFactory
{
public:
    // The default size is a power of two, the maximum a power-of-two multiple of it; anything else
    // is a set-up error.
    DynamicMessageBufferFactory(std::uint16_t defaultSize, std::uint16_t maximumSize);

    void Create(MessageBuffer* buffer) override;
    void DisposeStorage(std::uint8_t* storage) override;
    void CreateSized(MessageBuffer* buffer, std::uint32_t size) override;
    std::uint8_t* Grow(MessageBuffer* buffer, std::uint32_t newCapacity, std::uint8_t* position,
                       std::uint32_t& addedBytes) override;
};

} // namespace erpc

#pragma once

// One eRPC message's storage and the thread that holds it. The buffer does not own its storage:
// whoever created the buffer creates and frees it through the buffer factory. A buffer is used by
// one thread at a time; the holder is recorded for the trace only (Claim, Drop, PassTo, Adopt).

#include <cstdint>

class MessageBuffer
{
public:
    MessageBuffer();
    MessageBuffer(const MessageBuffer&) = delete;
    MessageBuffer& operator=(const MessageBuffer&) = delete;

    // Records the calling thread as holder when nobody holds the buffer.
    void Claim();
    void Drop();
    void PassTo(std::uint32_t threadId);
    void Adopt();

    // Installs storage of that capacity with nothing used; gives the capacity.
    std::uint32_t SetStorage(std::uint8_t* storage, std::uint32_t capacity);
    std::uint8_t* GetStorage();
    std::uint32_t GetCapacity();
    std::uint32_t GetUsed();
    void SetUsed(std::uint32_t used);

    // The identification word of the message; not part of its bytes.
    std::uint32_t GetInterfaceHash() const { return m_InterfaceHash; }
    void SetInterfaceHash(std::uint32_t hash) { m_InterfaceHash = hash; }

    std::uint32_t GetOwnerThread() const { return m_OwnerThread; }
    bool IsOwned() const { return m_Owned; }

private:
    std::uint8_t* m_Storage = nullptr;
    std::uint32_t m_Capacity = 0;
    std::uint32_t m_Used = 0;
    std::uint32_t m_InterfaceHash = 0;
    std::uint32_t m_OwnerThread = 0;
    bool m_Owned = false;
};

#pragma once

// One queued outgoing message on the send side of the transport: the selector asks it for one
// fragment at a time. Its order word holds the send class (bits 1-0) and, for class 2, a ticket.

#include <cstdint>

class FragmentSelector;
class MessageFragmentizer;

class FragmentizerBase
{
public:
    FragmentizerBase(FragmentSelector* selector, std::uint32_t creatorThread)
        : m_Selector(selector), m_CreatorThread(creatorThread)
    {
    }
    virtual ~FragmentizerBase() = default;
    FragmentizerBase(const FragmentizerBase&) = delete;
    FragmentizerBase& operator=(const FragmentizerBase&) = delete;

    virtual std::uint32_t GetMessageLength() = 0;
    virtual void PassBufferTo(std::uint32_t threadId) = 0;
    // Writes the next fragment's payload into the area (at least the largest fragment size) and
    // gives its header and word count; true for the last fragment.
    virtual bool NextFragment(std::uint8_t* payload, std::uint32_t& header, std::uint16_t& wordCount) = 0;
    // Gives the message buffer up once its last fragment has been built.
    virtual void Finish() = 0;
    virtual bool HasBuffer() const = 0;
    virtual MessageFragmentizer* AsMessageFragmentizer() { return nullptr; }
    virtual std::uint32_t GetTransportId() const = 0;

    std::uint32_t GetOrderWord() const { return m_OrderWord; }
    std::uint32_t GetSendClass() const { return m_OrderWord & 3; }
    std::uint32_t GetCreatorThread() const { return m_CreatorThread; }

protected:
    FragmentSelector* m_Selector;
    std::uint32_t m_OrderWord = 0;
    std::uint32_t m_CreatorThread;
};

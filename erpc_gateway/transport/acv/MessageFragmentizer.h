#pragma once

// Cuts one message into fragments of at most the largest fragment size: the first carries the
// interface hash word and up to 60 message bytes, every further one up to 64.

#include "erpc_gateway/transport/acv/FragmentizerBase.h"
#include "erpc_gateway/transport/erpc/MessageCursor.h"

class MessageBuffer;

class MessageFragmentizer : public FragmentizerBase
{
public:
    // Created on the sending thread; class 2 takes the selector's next ticket.
    MessageFragmentizer(FragmentSelector* selector, std::uint32_t transportId, MessageBuffer* buffer,
                        std::uint8_t sendClass, std::uint16_t largestFragmentSize);

    std::uint32_t GetMessageLength() override;
    void PassBufferTo(std::uint32_t threadId) override;
    bool NextFragment(std::uint8_t* payload, std::uint32_t& header, std::uint16_t& wordCount) override;
    void Finish() override;
    bool HasBuffer() const override { return m_Buffer != nullptr; }
    MessageFragmentizer* AsMessageFragmentizer() override { return this; }
    std::uint32_t GetTransportId() const override { return m_TransportId; }

    // The sender gave up: it holds the buffer again and nothing more is read from it.
    void ReleaseAfterTimeout();
    void ForgetBuffer();

private:
    MessageBuffer* m_Buffer;
    MessageCursor m_Cursor;
    std::uint32_t m_Remaining;
    std::uint16_t m_FragmentCounter = 0;
    std::uint32_t m_TransportId;
    std::uint16_t m_LargestFragmentSize;
};

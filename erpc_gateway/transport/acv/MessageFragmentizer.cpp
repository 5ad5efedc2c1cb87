/*
 * Steps through one MessageBuffer, giving out a zero-padded payload, its header and its word count
 * per NextFragment call until a call returns true. The cursor, the remaining byte count and the
 * fragment counter carry the progress between calls, so one object serves one message, front to
 * back.
 */
#include "erpc_gateway/transport/acv/MessageFragmentizer.h"

#include "erpc_gateway/transport/acv/FragmentHeader.h"
#include "erpc_gateway/transport/acv/FragmentSelector.h"
#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/threading/IThreading.h"
#include "erpc_gateway/transport/trace/TD_ERPC_manipulator_t.h"
#include "erpc_gateway/transport/trace/TraceHook.h"

#include <cstring>

MessageFragmentizer::MessageFragmentizer(FragmentSelector* selector, std::uint32_t transportId,
                                         MessageBuffer* buffer, std::uint8_t sendClass,
                                         std::uint16_t largestFragmentSize)
    : FragmentizerBase(selector, IThreading::GetCurrentThreadId()), m_Buffer(buffer),
      m_Remaining(buffer != nullptr ? buffer->GetUsed() : 0), m_TransportId(transportId),
      m_LargestFragmentSize(largestFragmentSize)
{
    m_Cursor.Attach(buffer);
    // Only the low two bits of the class count. Class 2 puts the ticket above them, so ticket 5
    // gives 5 << 2 | 2 = 22.
    const std::uint32_t sendClassBits = sendClass & 3u;
    if (sendClassBits == 2)
        m_OrderWord = selector->TakeTicket() << 2 | 2;
    else
        m_OrderWord = sendClassBits;
}

std::uint32_t MessageFragmentizer::GetMessageLength()
{
    return m_Buffer != nullptr ? m_Buffer->GetUsed() : 0;
}

void MessageFragmentizer::PassBufferTo(std::uint32_t threadId)
{
    if (m_Buffer != nullptr)
        m_Buffer->PassTo(threadId);
}

bool MessageFragmentizer::NextFragment(std::uint8_t* payload, std::uint32_t& header, std::uint16_t& wordCount)
{
    const std::uint32_t maximum = m_LargestFragmentSize;
    bool last = m_Remaining <= maximum;
    std::uint32_t count = last ? m_Remaining : maximum;
    const bool first = m_FragmentCounter == 0;
    std::uint32_t payloadBytes = count;
    std::uint8_t* bytes = payload;
    if (first)
    {
        // The hash word takes 4 bytes of the first payload. With a maximum of 64, a 62-byte
        // message first passes for a single fragment, but 66 > 64 cuts it to 60 bytes and leaves 2
        // for a second one.
        if (count + 4 > maximum)
        {
            last = false;
            count = maximum - 4;
        }
        const std::uint32_t hash = m_Buffer->GetInterfaceHash();
        std::memcpy(payload, &hash, 4);
        payloadBytes = count + 4;
        bytes += 4;
    }
    // An empty message gives no fragment: zero words, and true at once.
    if (count == 0)
    {
        header = 0;
        wordCount = 0;
        return true;
    }
    m_Cursor.Read(bytes, count);
    m_Remaining -= count;
    // The size is given in whole words, so the header also carries the pad: 2 payload bytes make 1
    // word with a pad of 2.
    const std::uint32_t words = (payloadBytes + 3) / 4;
    const std::uint32_t pad = words * 4 - payloadBytes;
    std::memset(payload + payloadBytes, 0, pad);
    header = FragmentHeader::Make(m_TransportId, pad, first, last, m_FragmentCounter);
    ++m_FragmentCounter;
    if (auto* trace = erpc::TraceHook())
        trace->SelT_FRAGMENTIZER_NEXT_FRAGMENT(header, this);
    wordCount = static_cast<std::uint16_t>(words);
    return last;
}

void MessageFragmentizer::Finish()
{
    if (m_Buffer == nullptr)
        return;
    // RequestTransportId sets the top bit and ReplyTransportId leaves it clear. A request's buffer
    // ends without a holder, so the next thread to use it claims it.
    if ((m_TransportId & 0x80000000) != 0)
        m_Buffer->Drop();
    else
        m_Buffer->PassTo(m_CreatorThread);
}

void MessageFragmentizer::ReleaseAfterTimeout()
{
    if (m_Buffer == nullptr)
        return;
    m_Buffer->Adopt();
    m_Buffer->Drop();
}

void MessageFragmentizer::ForgetBuffer()
{
    // The holder record stays as it is; from here on Finish, PassBufferTo and ReleaseAfterTimeout
    // do nothing.
    m_Buffer = nullptr;
    m_Cursor.Attach(nullptr);
}

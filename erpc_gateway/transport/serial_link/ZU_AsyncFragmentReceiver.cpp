/*
 * Turns the payloads of the serial channel's frames into fragments of a header word and payload
 * words. Building the object resets the channel's receiver; Receive and Synchronize then pull
 * frames from that same channel. Receive fills the member buffer, while Synchronize reads into one
 * of its own and drops what does not start with the sync word.
 */
#include "erpc_gateway/transport/serial_link/ZU_AsyncFragmentReceiver.h"

#include "erpc_gateway/transport/serial_link/SerialChannelProvider.h"
#include "erpc_gateway/transport/serial_link/ZU_AsyncFragmentTransmitter.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"

ZU_AsyncFragmentReceiver::ZU_AsyncFragmentReceiver(SerialChannelProvider* provider)
    : m_Channel(provider != nullptr ? provider->GetChannel() : nullptr)
{
    ERPC_ASSERT(m_Channel != nullptr, "ZU_AsyncFragmentReceiver");
    m_Channel->ResetReceiver();
}

std::uint32_t ZU_AsyncFragmentReceiver::Receive(std::uint32_t timeoutMs, std::uint32_t& header,
                                                std::uint16_t& wordCount, const std::uint32_t*& words)
{
    std::uint16_t length = 0;
    if (!m_Channel->ReceiveFrame(timeoutMs, length, reinterpret_cast<std::uint8_t*>(m_Buffer)))
        return LINE_STATUS_IDLE;
    // With 68 bytes the count below is (68 - 4) / 4 = 16 words; with 4 bytes it is 0.
    if (length < 4 || length % 4 != 0)
        return LINE_STATUS_RECEIVE_DATA;
    header = m_Buffer[0];
    wordCount = static_cast<std::uint16_t>((length - 4) / 4);
    // This points into the member buffer, so the next Receive overwrites the words.
    words = m_Buffer + 1;
    return LINE_STATUS_OK;
}

bool ZU_AsyncFragmentReceiver::Open(AsyncFragmentConsumerIf* owner, std::uint16_t& largestFragmentSize)
{
    if (owner == nullptr)
        return false;
    m_Owner = owner;
    largestFragmentSize = LARGEST_FRAGMENT_SIZE;
    m_Open = true;
    return true;
}

bool ZU_AsyncFragmentReceiver::Synchronize()
{
    std::uint32_t frame[SerialChannel_Impl::MAX_PAYLOAD_SIZE / 4] = {};
    for (;;)
    {
        std::uint16_t length = 0;
        if (m_Channel->ReceiveFrame(SYNC_TIMEOUT_MS, length, reinterpret_cast<std::uint8_t*>(frame)) &&
            length >= 4 && frame[0] == ZU_AsyncFragmentTransmitter::SYNC_WORD)
            return true;
    }
}

void ZU_AsyncFragmentReceiver::Reset()
{
    m_Channel->ResetReceiver();
}

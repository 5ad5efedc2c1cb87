/*
 * Sends each fragment as one frame through the serial channel: it reserves the frame's payload
 * area, copies the header and words into it, then sends it and waits for the acknowledgement.
 * Transmit does this once per call, and Synchronize repeats it with the sync word until it
 * succeeds. Both work on the channel's one transmit frame, and the constructor resets the
 * transmitter first.
 */
#include "erpc_gateway/transport/serial_link/ZU_AsyncFragmentTransmitter.h"

#include "erpc_gateway/transport/serial_link/SerialChannelProvider.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"

#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the link's words are written as the host stores them");

ZU_AsyncFragmentTransmitter::ZU_AsyncFragmentTransmitter(SerialChannelProvider* provider)
    : m_Channel(provider != nullptr ? provider->GetChannel() : nullptr)
{
    ERPC_ASSERT(m_Channel != nullptr, "ZU_AsyncFragmentTransmitter");
    m_Channel->ResetTransmitter();
}

std::uint32_t ZU_AsyncFragmentTransmitter::Transmit(std::uint32_t timeoutMs, std::uint32_t header,
                                                    std::uint16_t wordCount, const std::uint32_t* words)
{
    // This comes before the reservation, since the channel takes at most 68 payload bytes: the
    // header and 16 words.
    if (wordCount > MAX_FRAGMENT_WORDS)
        return LINE_STATUS_UNRECOVERABLE;
    std::uint8_t* payload = m_Channel->GetTxPayloadBuffer(static_cast<std::uint16_t>(4 + 4 * wordCount));
    std::memcpy(payload, &header, 4);
    // A fragment without words leaves the pointer unused, so it may then be null.
    if (wordCount > 0)
        std::memcpy(payload + 4, words, 4u * wordCount);
    return m_Channel->SendFrame(timeoutMs) ? LINE_STATUS_OK : LINE_STATUS_TRANSMIT_TIMEOUT;
}

bool ZU_AsyncFragmentTransmitter::Open(AsyncFragmentProducerIf* owner, std::uint16_t& largestFragmentSize)
{
    if (owner == nullptr)
        return false;
    m_Owner = owner;
    largestFragmentSize = LARGEST_FRAGMENT_SIZE;
    m_Open = true;
    return true;
}

void ZU_AsyncFragmentTransmitter::Synchronize()
{
    for (;;)
    {
        std::uint8_t* payload = m_Channel->GetTxPayloadBuffer(4);
        const std::uint32_t word = SYNC_WORD;
        std::memcpy(payload, &word, 4);
        if (m_Channel->SendFrame(SYNC_TIMEOUT_MS))
            return;
    }
}

void ZU_AsyncFragmentTransmitter::Reset()
{
    m_Channel->ResetTransmitter();
}

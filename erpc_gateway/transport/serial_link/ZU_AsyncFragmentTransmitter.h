#pragma once

// The fragment transmitter of the serial link: a fragment is one frame whose payload is the header
// word and the payload words, little-endian.

#include "erpc_gateway/transport/acv/AsyncFragmentInterfaces.h"

class SerialChannelProvider;
class SerialChannel_Impl;

class ZU_AsyncFragmentTransmitter : public AsyncFragmentTransmitterIf
{
public:
    static constexpr std::uint16_t LARGEST_FRAGMENT_SIZE = 64;
    static constexpr std::uint32_t SYNC_WORD = 0x12345678;
    static constexpr std::uint32_t SYNC_TIMEOUT_MS = 1000;

    // Resets the channel's transmitter.
    explicit ZU_AsyncFragmentTransmitter(SerialChannelProvider* provider);

    std::uint32_t Transmit(std::uint32_t timeoutMs, std::uint32_t header, std::uint16_t wordCount,
                           const std::uint32_t* words) override;
    bool Open(AsyncFragmentProducerIf* owner, std::uint16_t& largestFragmentSize) override;
    // Sends the link sync word until a frame of it is acknowledged.
    void Synchronize() override;
    void Reset() override;

    bool IsOpen() const { return m_Open; }
    AsyncFragmentProducerIf* GetOwner() const { return m_Owner; }

private:
    AsyncFragmentProducerIf* m_Owner = nullptr;
    bool m_Open = false;
    SerialChannel_Impl* m_Channel;
};

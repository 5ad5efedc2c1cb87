#pragma once

// The fragment receiver of the serial link: a frame's payload is a header word and whole payload
// words. A payload that is not (under 4 bytes, or not a multiple of 4) is a reception error.

#include "erpc_gateway/transport/acv/AsyncFragmentInterfaces.h"
#include "erpc_gateway/transport/serial_link/SerialChannel_Impl.h"

class SerialChannelProvider;

class ZU_AsyncFragmentReceiver : public AsyncFragmentReceiverIf
{
public:
    static constexpr std::uint16_t LARGEST_FRAGMENT_SIZE = 64;
    static constexpr std::uint32_t SYNC_TIMEOUT_MS = 1000;

    // Resets the channel's receiver.
    explicit ZU_AsyncFragmentReceiver(SerialChannelProvider* provider);

    std::uint32_t Receive(std::uint32_t timeoutMs, std::uint32_t& header, std::uint16_t& wordCount,
                          const std::uint32_t*& words) override;
    bool Open(AsyncFragmentConsumerIf* owner, std::uint16_t& largestFragmentSize) override;
    // Receives frames until one carries the link sync word.
    bool Synchronize() override;
    void Reset() override;

    bool IsOpen() const { return m_Open; }
    AsyncFragmentConsumerIf* GetOwner() const { return m_Owner; }

private:
    AsyncFragmentConsumerIf* m_Owner = nullptr;
    bool m_Open = false;
    SerialChannel_Impl* m_Channel;
    std::uint32_t m_Buffer[SerialChannel_Impl::MAX_PAYLOAD_SIZE / 4] = {};
};

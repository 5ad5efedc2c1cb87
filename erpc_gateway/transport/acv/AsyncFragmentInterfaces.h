#pragma once

// What the fragmenting transport needs of a link: a transmitter that carries one fragment (a header
// word and up to 16 payload words) and says whether it was acknowledged, and a receiver that gives
// the next fragment that arrived. The selector owns the transmitter, the distributor the receiver.

#include "erpc_gateway/transport/acv/LineStatus.h"

#include <cstdint>
#include <memory>

inline constexpr std::uint16_t MAX_FRAGMENT_WORDS = 16;

class AsyncFragmentTransmitterIf;
class AsyncFragmentReceiverIf;

// The sending side of the transport as a transmitter's owner.
class AsyncFragmentProducerIf
{
public:
    explicit AsyncFragmentProducerIf(std::unique_ptr<AsyncFragmentTransmitterIf> transmitter);
    ~AsyncFragmentProducerIf();
    AsyncFragmentTransmitterIf* GetTransmitter() const { return m_Transmitter.get(); }

private:
    std::unique_ptr<AsyncFragmentTransmitterIf> m_Transmitter;
};

// The receiving side of the transport as a receiver's owner.
class AsyncFragmentConsumerIf
{
public:
    explicit AsyncFragmentConsumerIf(std::unique_ptr<AsyncFragmentReceiverIf> receiver);
    ~AsyncFragmentConsumerIf();
    AsyncFragmentReceiverIf* GetReceiver() const { return m_Receiver.get(); }

private:
    std::unique_ptr<AsyncFragmentReceiverIf> m_Receiver;
};

class AsyncFragmentTransmitterIf
{
public:
    virtual ~AsyncFragmentTransmitterIf() = default;

    // LINE_STATUS_OK when carried and acknowledged, LINE_STATUS_TRANSMIT_TIMEOUT when not
    // acknowledged in time, LINE_STATUS_UNRECOVERABLE for more than 16 words (nothing sent).
    virtual std::uint32_t Transmit(std::uint32_t timeoutMs, std::uint32_t header, std::uint16_t wordCount,
                                   const std::uint32_t* words) = 0;
    // False for a missing owner; otherwise the largest fragment payload in bytes.
    virtual bool Open(AsyncFragmentProducerIf* owner, std::uint16_t& largestFragmentSize) = 0;
    virtual void Synchronize() = 0;
    virtual void Reset() = 0;

    // The id of the thread that transmits; the transport stores it when its thread starts.
    void SetUserThreadId(std::int64_t threadId) { m_UserThreadId = threadId; }
    std::int64_t GetUserThreadId() const { return m_UserThreadId; }

private:
    std::int64_t m_UserThreadId = -1;
};

class AsyncFragmentReceiverIf
{
public:
    virtual ~AsyncFragmentReceiverIf() = default;

    // LINE_STATUS_OK with one fragment (the words stay valid until the next call),
    // LINE_STATUS_IDLE when none came within the time-out, anything else a reception error.
    virtual std::uint32_t Receive(std::uint32_t timeoutMs, std::uint32_t& header, std::uint16_t& wordCount,
                                  const std::uint32_t*& words) = 0;
    virtual bool Open(AsyncFragmentConsumerIf* owner, std::uint16_t& largestFragmentSize) = 0;
    virtual bool Synchronize() = 0;
    virtual void Reset() = 0;

    void SetUserThreadId(std::int64_t threadId) { m_UserThreadId = threadId; }
    std::int64_t GetUserThreadId() const { return m_UserThreadId; }

private:
    std::int64_t m_UserThreadId = -1;
};

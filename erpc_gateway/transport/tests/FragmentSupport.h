#pragma once

// Messages and fragments for the tests of the fragmenting transport: a message buffer holding
// given bytes, the fragments the fragmentizer cuts from it, and a transport that records instead
// of sending.

#include "erpc_gateway/transport/acv/FragmentHeader.h"
#include "erpc_gateway/transport/acv/MessageFragmentizer.h"
#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/erpc/MessageBufferFactory.h"
#include "erpc_gateway/transport/erpc/Transport.h"
#include "erpc_gateway/transport/threading/CountingSemaphore.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

struct dt_fragment
{
    std::uint32_t header = 0;
    std::vector<std::uint32_t> words;
};

// A buffer of the process's factory that owns its storage.
class CTestBuffer
{
public:
    explicit CTestBuffer(const std::vector<std::uint8_t>& bytes = {}, std::uint32_t hash = 0)
    {
        erpc::MessageBufferFactory::Instance()->CreateSized(&m_Buffer, 8192);
        if (!bytes.empty())
            std::memcpy(m_Buffer.GetStorage(), bytes.data(), bytes.size());
        m_Buffer.SetUsed(static_cast<std::uint32_t>(bytes.size()));
        m_Buffer.SetInterfaceHash(hash);
    }
    ~CTestBuffer() { erpc::MessageBufferFactory::Instance()->DisposeStorage(m_Buffer.GetStorage()); }
    CTestBuffer(const CTestBuffer&) = delete;
    CTestBuffer& operator=(const CTestBuffer&) = delete;

    MessageBuffer* Get() { return &m_Buffer; }
    std::vector<std::uint8_t> Bytes()
    {
        return {m_Buffer.GetStorage(), m_Buffer.GetStorage() + m_Buffer.GetUsed()};
    }

private:
    MessageBuffer m_Buffer;
};

inline std::vector<std::uint8_t> CountingBytes(std::size_t count, std::uint8_t start = 0)
{
    std::vector<std::uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(start + i * 7);
    return bytes;
}

// The fragments of a message, as the sending side cuts them with 64-byte fragments.
inline std::vector<dt_fragment> Fragment(std::uint32_t transportId, std::uint32_t hash,
                                         const std::vector<std::uint8_t>& bytes)
{
    CTestBuffer buffer(bytes, hash);
    MessageFragmentizer fragmentizer(nullptr, transportId, buffer.Get(), 0, 64);
    std::vector<dt_fragment> fragments;
    bool last = false;
    while (!last)
    {
        std::uint32_t payload[16] = {};
        dt_fragment fragment;
        std::uint16_t wordCount = 0;
        last =
            fragmentizer.NextFragment(reinterpret_cast<std::uint8_t*>(payload), fragment.header, wordCount);
        fragment.words.assign(payload, payload + wordCount);
        fragments.push_back(fragment);
    }
    return fragments;
}

// A transport that hands each message to a handler instead of a line.
class CFakeTransport : public erpc::Transport
{
public:
    std::function<erpc_status_t(std::uint32_t transportId, MessageBuffer* buffer)> onSend;
    std::vector<std::uint32_t> detached;
    IThreading::CountingSemaphore stopRequested{0};

    erpc_status_t Send(std::uint32_t transportId, MessageBuffer* buffer, std::uint32_t, std::uint8_t) override
    {
        return onSend ? onSend(transportId, buffer) : erpc::ERPC_STATUS_SUCCESS;
    }
    std::uint32_t GetSelectorThreadId() const override { return 0; }
    std::uint32_t GetDistributorThreadId() const override { return 0; }
    bool IsRunning() const override { return true; }
    void DetachCombiner(std::uint32_t transportId) override { detached.push_back(transportId); }
    void RequestStop() override { stopRequested.Post(); }
    bool StopAndJoin() override { return true; }
};

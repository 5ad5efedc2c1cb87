// Fragments from the line are gathered into the reply of the one request that waits: whatever
// they hold, they never write outside the request's buffer or into it once it has been handed
// over, and a broken precondition of the stack is never reached from the line.
//
// Input: fragment records, each a word count byte, the header word and that many words.
#include "erpc_gateway/transport/acv/FragmentDistributor.h"
#include "erpc_gateway/transport/acv/LineStatus.h"
#include "erpc_gateway/transport/erpc/ClientManager.h"
#include "erpc_gateway/transport/erpc/Codec.h"
#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/erpc/MessageBufferFactory.h"
#include "erpc_gateway/transport/erpc/TransportArbitrator.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

constexpr std::uint32_t REPLY_ID = 0x000280C8;

// The transport below the arbitrator: nothing is sent; a client that stops waiting lets its
// reply go in the distributor.
class CNoLine : public erpc::Transport
{
public:
    erpc_status_t Send(std::uint32_t, MessageBuffer*, std::uint32_t, std::uint8_t) override
    {
        return erpc::ERPC_STATUS_SUCCESS;
    }
    std::uint32_t GetSelectorThreadId() const override { return 0; }
    std::uint32_t GetDistributorThreadId() const override { return 0; }
    bool IsRunning() const override { return true; }
    void DetachCombiner(std::uint32_t transportId) override
    {
        if (distributor != nullptr)
            distributor->DetachCombiner(transportId);
    }
    void RequestStop() override {}
    bool StopAndJoin() override { return true; }

    FragmentDistributor* distributor = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static erpc::DynamicMessageBufferFactory factory(2048, 8192);
    auto transport = std::make_unique<CNoLine>();
    CNoLine* line = transport.get();
    erpc::TransportArbitrator arbitrator(std::move(transport));

    MessageBuffer buffer;
    factory.Create(&buffer);
    erpc::BasicCodec codec;
    codec.SetBuffer(&buffer);
    erpc::RequestContext request;
    request.codec = &codec;
    request.sequence = 0;
    arbitrator.PrepareClientReceive(request, REPLY_ID);
    bool waiting = true;
    {
        FragmentDistributor distributor(line, nullptr, 5000, 3000);
        distributor.SetLargestFragmentSize(64);
        line->distributor = &distributor;
        std::uint32_t now = 1000;
        std::uint32_t words[1 + 17];
        while (size > 0)
        {
            const std::uint16_t wordCount = data[0] % 18;
            const std::size_t bytes = 4u * (1u + wordCount);
            if (size < 1 + bytes)
                break;
            std::memcpy(words, data + 1, bytes);
            data += 1 + bytes;
            size -= 1 + bytes;
            // Every fourth record comes a progress time-out later.
            now += (wordCount % 4 == 3) ? 6000 : 10;
            distributor.HandleRound(true, LINE_STATUS_OK, words[0], wordCount, words + 1, now);
            // Half-way the client stops waiting, as after its time-out.
            if (waiting && size < 64)
            {
                waiting = false;
                arbitrator.WaitForReply(REPLY_ID, 0, true);
            }
        }
        line->distributor = nullptr;
    }
    if (waiting)
        arbitrator.WaitForReply(REPLY_ID, 0, true);
    factory.DisposeStorage(buffer.GetStorage());
    return 0;
}

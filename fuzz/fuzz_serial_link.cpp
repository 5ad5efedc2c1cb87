// Bytes from the line go through the link's receive machine and the fragment receiver: whatever
// they are, a frame never overruns the receive buffer and a payload never gives more words than
// it holds.
//
// The link runs on a pseudo-terminal of its own (its threads answer frames there); the input is
// handed to the receive machine as the receive thread would.
#include "erpc_gateway/transport/acv/LineStatus.h"
#include "erpc_gateway/transport/serial_link/SerialChannelProvider.h"
#include "erpc_gateway/transport/serial_link/ZU_AsyncFragmentReceiver.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

volatile std::uint32_t g_Sink;

struct dt_link
{
    int master = -1;
    std::unique_ptr<SerialChannelProvider> provider;
    std::unique_ptr<ZU_AsyncFragmentReceiver> receiver;
};

dt_link& Link()
{
    static dt_link link = []
    {
        dt_link made;
        int slave = -1;
        char name[128] = {};
        if (::openpty(&made.master, &slave, name, nullptr, nullptr) != 0)
            std::abort();
        ::fcntl(made.master, F_SETFL, ::fcntl(made.master, F_GETFL) | O_NONBLOCK);
        ::setenv("QUARROW_COM_PORTS", (std::string("COM90=") + name).c_str(), 1);
        made.provider = std::make_unique<SerialChannelProvider>("COM90", 0);
        if (SerialChannelController(*made.provider).Open() != 0)
            std::abort();
        made.receiver = std::make_unique<ZU_AsyncFragmentReceiver>(made.provider.get());
        return made;
    }();
    return link;
}

void Take(ZU_AsyncFragmentReceiver& receiver)
{
    std::uint32_t header = 0;
    std::uint16_t wordCount = 0;
    const std::uint32_t* words = nullptr;
    if (receiver.Receive(0, header, wordCount, words) != LINE_STATUS_OK)
        return;
    if (wordCount > 16)
        std::abort();
    for (std::uint16_t i = 0; i < wordCount; ++i)
        g_Sink = words[i];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dt_link& link = Link();
    SerialChannel_Impl& channel = *link.provider->GetChannel();
    link.receiver->Reset();
    bool dle = false;
    for (std::size_t i = 0; i < size; ++i)
    {
        channel.OnRxByte(data[i]);
        // A frame may have ended: the receiver takes it before the next one starts.
        if (dle && data[i] == 0x02)
            Take(*link.receiver);
        dle = !dle && data[i] == 0x10;
    }
    Take(*link.receiver);
    // The answers the link sent are read away, so that the line never fills.
    char answers[4096];
    while (::read(link.master, answers, sizeof answers) > 0)
    {
    }
    return 0;
}

#pragma once

// The older-line link of the fuzz targets: on a pseudo-terminal of its own whose master side the
// target writes the input to, with every time bound at its least so that an input costs no waits.

#include "legacy_gateway/CLegacySerialLink.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

struct dt_fuzz_legacy_line
{
    int master = -1;
    std::unique_ptr<CLegacySerialLink> link;

    // Puts the input on the line (at most what the terminal holds at once) after the link purged.
    void Feed(const std::uint8_t* data, std::size_t size) const
    {
        std::size_t written = 0;
        while (written < size)
        {
            const ssize_t count = ::write(master, data + written, size - written);
            if (count <= 0)
                break;
            written += static_cast<std::size_t>(count);
        }
    }
    void Drain() const
    {
        char bytes[4096];
        while (::read(master, bytes, sizeof bytes) > 0)
        {
        }
    }
};

inline dt_fuzz_legacy_line& FuzzLegacyLine()
{
    static dt_fuzz_legacy_line line = []
    {
        dt_fuzz_legacy_line made;
        int slave = -1;
        char name[128] = {};
        if (::openpty(&made.master, &slave, name, nullptr, nullptr) != 0)
            std::abort();
        ::fcntl(made.master, F_SETFL, ::fcntl(made.master, F_GETFL) | O_NONBLOCK);
        ::setenv("QUARROW_COM_PORTS", (std::string("COM91=") + name).c_str(), 1);
        dt_legacy_timing timing;
        timing.baseTimeoutMs = 1;
        timing.modemSetupTimeoutMs = 1;
        timing.modemExtraMs = 0;
        timing.dialTimeoutMs = 1;
        timing.headerWaitMs = 0;
        timing.resyncQuietMs = 0;
        timing.headerStuffMs = 0;
        timing.modbusReplyMs = 0;
        timing.directPauseMs = 0;
        timing.echoSlackMs = 0;
        timing.echoSettleMs = 0;
        made.link = std::make_unique<CLegacySerialLink>(91, timing);
        if (!made.link->IsOpen())
            std::abort();
        made.Drain();
        return made;
    }();
    return line;
}

// The input split as the targets use it: the first byte chooses the request, the rest is the line.
constexpr std::size_t FUZZ_LEGACY_MAX_LINE = 3000;

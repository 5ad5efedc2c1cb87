#pragma once

// The python far end of the serial link (tests/peers/erpc_link_peer.py) on a pseudo-terminal of
// its own, bound to a COM name of the test for the life of the object.

#include "CPeerProcess.h"
#include "ScopedEnvironment.h"

#include "platform/ComPortInfo.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

class CLinkPeer
{
public:
    // Another script speaking the same options may stand in for the peer.
    CLinkPeer(const std::string& comName, std::vector<std::string> arguments,
              const std::string& script = "erpc_link_peer.py")
        : m_Process(script, WithBound(std::move(arguments)))
    {
        // The wait ends with the peer's first line; it is long because a loaded machine starts python slowly.
        m_Path = m_Process.ReadLineStartingWith("PTY ", std::chrono::seconds(30));
        if (!m_Path.empty())
            m_Environment.Set(ComPortInfo::BINDINGS_VARIABLE, comName + "=" + m_Path);
    }

    bool Ready() const { return !m_Path.empty(); }
    CPeerProcess& Process() { return m_Process; }

    // The next line starting with prefix, without the prefix; empty when none came in time.
    std::string Next(const std::string& prefix, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        return m_Process.ReadLineStartingWith(prefix, timeout);
    }

    struct dt_frame
    {
        int sequence = -1;
        int retry = -1;
        int length = -1;
        int repeat = -1;
        std::string payload;
    };
    // The next frame the peer received (with --verbose).
    dt_frame NextFrame(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        dt_frame frame;
        const std::string line = Next("RX-FRAME ", timeout);
        char payload[256] = {};
        if (std::sscanf(line.c_str(), "seq=%d retry=%d len=%d repeat=%d payload=%255s", &frame.sequence,
                        &frame.retry, &frame.length, &frame.repeat, payload) >= 4)
            frame.payload = payload;
        return frame;
    }

private:
    // A peer never outlives its test by long, whatever the test forgets.
    static std::vector<std::string> WithBound(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.end(), {"--max-seconds", "60"});
        return arguments;
    }

    CPeerProcess m_Process;
    CScopedEnvironment m_Environment;
    std::string m_Path;
};

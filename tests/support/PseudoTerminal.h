#pragma once

// A pseudo-terminal pair for the life of the object, in raw mode: the far end's path is what a COM
// port binding names, and the test speaks on the master side.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

class CPseudoTerminal
{
public:
    CPseudoTerminal()
    {
        char name[128] = {};
        if (::openpty(&m_Master, &m_Slave, name, nullptr, nullptr) != 0)
            return;
        m_Path = name;
        termios settings{};
        ::tcgetattr(m_Slave, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(m_Slave, TCSANOW, &settings);
        ::fcntl(m_Master, F_SETFL, ::fcntl(m_Master, F_GETFL) | O_NONBLOCK);
    }
    ~CPseudoTerminal()
    {
        CloseSlave();
        CloseMaster();
    }
    CPseudoTerminal(const CPseudoTerminal&) = delete;
    CPseudoTerminal& operator=(const CPseudoTerminal&) = delete;

    const std::string& Path() const { return m_Path; }
    int Master() const { return m_Master; }
    int Slave() const { return m_Slave; }

    // The far end keeps no descriptor of its own, so the master sees the program's close.
    void CloseSlave()
    {
        if (m_Slave >= 0)
            ::close(m_Slave);
        m_Slave = -1;
    }
    void CloseMaster()
    {
        if (m_Master >= 0)
            ::close(m_Master);
        m_Master = -1;
    }

    bool Write(const std::string& bytes) const
    {
        return ::write(m_Master, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }

    // Reads from the master until count bytes came or the time ran out.
    std::string Read(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const
    {
        std::string bytes;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (bytes.size() < count)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd descriptor{m_Master, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&descriptor, 1, static_cast<int>(left.count())) <= 0)
                break;
            char chunk[4096];
            const ssize_t got = ::read(m_Master, chunk, std::min(sizeof chunk, count - bytes.size()));
            if (got <= 0)
                break;
            bytes.append(chunk, static_cast<std::size_t>(got));
        }
        return bytes;
    }

private:
    int m_Master = -1;
    int m_Slave = -1;
    std::string m_Path;
};

#pragma once

// A python peer of a test: tests/peers/<script> (or a script by absolute path) started with the
// project's python3 and its arguments, its standard input and output piped to the test. A peer
// ends by itself when its standard input closes, which the destructor does before it waits (and
// kills after a bound).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

extern char** environ;

class CPeerProcess
{
public:
    CPeerProcess(const std::string& script, const std::vector<std::string>& arguments)
    {
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
            return;
        // A script by absolute path may stand for the one under tests/peers.
        std::vector<std::string> args = {
            KESTRION_PYTHON3,
            script.rfind('/', 0) == 0 ? script : std::string(KESTRION_SOURCE_DIR) + "/tests/peers/" + script};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        if (posix_spawn(&m_Pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_Pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        m_Input = input[1];
        m_Output = output[0];
    }
    CPeerProcess(const CPeerProcess&) = delete;
    CPeerProcess& operator=(const CPeerProcess&) = delete;
    ~CPeerProcess()
    {
        CloseInput();
        Wait(std::chrono::seconds(10));
        if (m_Pid > 0)
        {
            ::kill(m_Pid, SIGKILL);
            ::waitpid(m_Pid, nullptr, 0);
        }
        if (m_Output >= 0)
            ::close(m_Output);
    }

    bool Started() const { return m_Pid > 0; }

    // The next line the peer writes, without its line end; empty when none came in time.
    std::string ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;)
        {
            const std::size_t end = m_Buffer.find('\n');
            if (end != std::string::npos)
            {
                std::string line = m_Buffer.substr(0, end);
                m_Buffer.erase(0, end + 1);
                return line;
            }
            // Once the time is up, what the pipe already holds is still taken: a zero timeout reads
            // without waiting.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd fd{m_Output, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0))) <= 0)
                return {};
            char chunk[4096];
            const ssize_t count = ::read(m_Output, chunk, sizeof chunk);
            if (count <= 0)
                return {};
            m_Buffer.append(chunk, static_cast<std::size_t>(count));
        }
    }

    // Reads lines until one starts with prefix; returns the rest of that line, or empty.
    std::string ReadLineStartingWith(const std::string& prefix,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(20))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline)
        {
            const std::string line = ReadLine(std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()));
            if (line.rfind(prefix, 0) == 0)
                return line.substr(prefix.size());
            if (line.empty())
                break;
        }
        return {};
    }

    // Everything the peer writes until it closes its output (bounded by the timeout).
    std::string ReadAll(std::chrono::milliseconds timeout = std::chrono::seconds(60))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd fd{m_Output, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
                break;
            char chunk[4096];
            const ssize_t count = ::read(m_Output, chunk, sizeof chunk);
            if (count <= 0)
                break;
            m_Buffer.append(chunk, static_cast<std::size_t>(count));
        }
        std::string all = std::move(m_Buffer);
        m_Buffer.clear();
        return all;
    }

    // Writes a line (a line feed is added) to the peer's standard input.
    bool WriteLine(const std::string& line)
    {
        const std::string text = line + "\n";
        std::size_t written = 0;
        while (m_Input >= 0 && written < text.size())
        {
            const ssize_t count = ::write(m_Input, text.data() + written, text.size() - written);
            if (count <= 0)
                return false;
            written += static_cast<std::size_t>(count);
        }
        return written == text.size();
    }

    void CloseInput()
    {
        if (m_Input >= 0)
        {
            ::close(m_Input);
            m_Input = -1;
        }
    }

    // The exit status once the peer has ended, or -1 when it did not end in time.
    int Wait(std::chrono::milliseconds timeout)
    {
        if (m_Pid <= 0)
            return m_ExitStatus;
        // A pidfd becomes readable when the process ends.
        const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, m_Pid, 0));
        if (pidFd >= 0)
        {
            pollfd fd{pidFd, POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(timeout.count()));
            ::close(pidFd);
        }
        int status = 0;
        if (::waitpid(m_Pid, &status, WNOHANG) != m_Pid)
            return -1;
        m_Pid = -1;
        m_ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return m_ExitStatus;
    }

private:
    pid_t m_Pid = -1;
    int m_Input = -1;
    int m_Output = -1;
    int m_ExitStatus = -1;
    std::string m_Buffer;
};

#pragma once

// One TCP socket of the XML-RPC kit, non-blocking underneath, with every wait bounded by a
// deadline and cut short when a wake-up descriptor (an eventfd) becomes readable. That is how a
// client's exchange ends at its time limit or at once when it is aborted from another thread.

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace XmlRpc
{

class XmlRpcSocket
{
public:
    using Clock = std::chrono::steady_clock;

    // The moment after which waits give up; an unbounded deadline never passes.
    class Deadline
    {
    public:
        static Deadline never() { return Deadline(); }
        static Deadline after(int milliseconds)
        {
            Deadline d;
            d.m_Bounded = milliseconds >= 0;
            d.m_At = Clock::now() + std::chrono::milliseconds(milliseconds);
            return d;
        }
        bool bounded() const { return m_Bounded; }
        // For poll(): -1 when unbounded, else the milliseconds left, rounded up, at least 0.
        int remainingMs() const;

    private:
        bool m_Bounded = false;
        Clock::time_point m_At{};
    };

    enum class Result
    {
        ok,
        closed,  // the peer ended the stream
        timeout, // the deadline passed
        woken,   // the wake-up descriptor fired
        failed,  // a socket error; see the error text
    };

    XmlRpcSocket() = default;
    explicit XmlRpcSocket(int fd) : m_Fd(fd) {}
    XmlRpcSocket(XmlRpcSocket&& other) noexcept : m_Fd(other.m_Fd) { other.m_Fd = -1; }
    XmlRpcSocket& operator=(XmlRpcSocket&& other) noexcept;
    XmlRpcSocket(const XmlRpcSocket&) = delete;
    XmlRpcSocket& operator=(const XmlRpcSocket&) = delete;
    ~XmlRpcSocket() { close(); }

    int fd() const { return m_Fd; }
    bool isOpen() const { return m_Fd >= 0; }
    void close();

    // Tries each address of host in turn until one connects or the deadline passes.
    Result connect(const std::string& host, int port, const Deadline& deadline, int wakeFd,
                   std::string& error);
    // Binds to the address (port 0: any free port) and listens; without reuse, a port that another
    // socket still holds in TIME_WAIT is refused as well.
    bool listen(const std::string& address, int port, int backlog, std::string& error,
                bool reuseAddress = true);
    int localPort() const;
    // A pending connection, or a closed socket when there is none.
    XmlRpcSocket accept();

    // Sends head and body as one stream, without joining them first.
    Result sendAll(std::string_view head, std::string_view body, const Deadline& deadline, int wakeFd,
                   std::string& error);
    // Waits for bytes and reads what has arrived, at most size; received is 0 unless ok.
    Result receive(char* buffer, std::size_t size, std::size_t& received, const Deadline& deadline,
                   int wakeFd, std::string& error);
    // A kept connection on which the peer has closed, failed or sent bytes nobody asked for.
    bool isStale() const;

    // Waits until fd has one of the poll events, the deadline passes or wakeFd (if >= 0) is readable.
    static Result waitFor(int fd, short events, const Deadline& deadline, int wakeFd, std::string& error);

private:
    int m_Fd = -1;
};

} // namespace XmlRpc

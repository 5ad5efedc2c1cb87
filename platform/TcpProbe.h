#pragma once

// A test connection: opens a TCP connection to a host and port and closes it again, to learn
// whether something listens there before a longer exchange is started.

#include <string>

struct dt_tcp_probe_result
{
    bool connected = false;
    int errorCode = 0;     // the system's error number when not connected
    std::string errorText; // the system's text for it
};

// Tries every address of the host in turn; the wait for one connect is bounded by timeoutMs.
dt_tcp_probe_result ProbeTcpConnection(const std::string& host, int port, int timeoutMs);

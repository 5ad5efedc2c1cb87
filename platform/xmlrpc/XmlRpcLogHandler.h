#pragma once

// Where the kit's own log lines go: one process-wide handler (none by default) and a verbosity
// from 0 (nothing) to 5 (every exchange with its XML). Levels: 1 failures, 2 connections
// opened and closed, 5 the request and reply bodies. A line is built only when a handler wants it.
// The bodies of login and password methods are never logged, at any level.

#include <string>
#include <string_view>

namespace XmlRpc
{

class XmlRpcLogHandler
{
public:
    virtual ~XmlRpcLogHandler() = default;

    virtual void log(int level, const std::string& text) = 0;
    // Lets a handler skip building lines it would drop anyway.
    virtual bool isEnabled(int /*level*/) const { return true; }

    static XmlRpcLogHandler* getLogHandler();
    // Not owned; nullptr removes the handler.
    static void setLogHandler(XmlRpcLogHandler* handler);
    static int getVerbosity();
    static void setVerbosity(int verbosity);

    // For the kit: whether a line of this level reaches a handler, and writing it.
    static bool isLogging(int level);
    static void write(int level, const std::string& text);

    // Whether the exchanges of a method carry a secret: its name (after the last '.') contains
    // "Login" or "Password" in any case.
    static bool isSecretMethod(std::string_view method);
    // The body as a log line shows it: cut after 4096 bytes, or only its size for a secret method.
    static std::string bodyForLog(std::string_view method, std::string_view body);
};

} // namespace XmlRpc

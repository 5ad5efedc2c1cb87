/*
 * Routes log lines to one process-wide handler and decides which lines, and how much of a body, it
 * sees. Callers ask isLogging before they build a line and then call write; bodies pass through
 * bodyForLog, which hides those of secret methods. The handler and the verbosity are atomics
 * shared by all threads, each loaded on its own.
 */
#include "platform/xmlrpc/XmlRpcLogHandler.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace XmlRpc
{
namespace
{

std::atomic<XmlRpcLogHandler*> g_Handler{nullptr};
std::atomic<int> g_Verbosity{0};

constexpr std::size_t BODY_LOG_LIMIT = 4096;

bool ContainsNoCase(std::string_view text, std::string_view word)
{
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char a, char b) {
                           return std::tolower(static_cast<unsigned char>(a)) ==
                                  std::tolower(static_cast<unsigned char>(b));
                       }) != text.end();
}

} // namespace

XmlRpcLogHandler* XmlRpcLogHandler::getLogHandler()
{
    return g_Handler.load();
}

void XmlRpcLogHandler::setLogHandler(XmlRpcLogHandler* handler)
{
    // Does not wait for a log call still running on another thread, so the old handler must
    // outlive such calls.
    g_Handler.store(handler);
}

int XmlRpcLogHandler::getVerbosity()
{
    return g_Verbosity.load();
}

void XmlRpcLogHandler::setVerbosity(int verbosity)
{
    g_Verbosity.store(verbosity);
}

bool XmlRpcLogHandler::isLogging(int level)
{
    XmlRpcLogHandler* handler = g_Handler.load();
    // The pointer is loaded once, so the null check and the call see the same handler even if it
    // is replaced in between.
    return handler != nullptr && level <= g_Verbosity.load() && handler->isEnabled(level);
}

void XmlRpcLogHandler::write(int level, const std::string& text)
{
    XmlRpcLogHandler* handler = g_Handler.load();
    if (handler != nullptr && level <= g_Verbosity.load())
        handler->log(level, text);
}

bool XmlRpcLogHandler::isSecretMethod(std::string_view method)
{
    const std::size_t dot = method.rfind('.');
    const std::string_view name = dot == std::string_view::npos ? method : method.substr(dot + 1);
    return ContainsNoCase(name, "login") || ContainsNoCase(name, "password");
}

std::string XmlRpcLogHandler::bodyForLog(std::string_view method, std::string_view body)
{
    if (isSecretMethod(method))
        return "(" + std::to_string(body.size()) + " bytes of " + std::string(method) + " not logged)";
    if (body.size() <= BODY_LOG_LIMIT)
        return std::string(body);
    // A body of 5000 bytes is shown as its first 4096 followed by "... (5000 bytes)".
    return std::string(body.substr(0, BODY_LOG_LIMIT)) + "... (" + std::to_string(body.size()) + " bytes)";
}

} // namespace XmlRpc

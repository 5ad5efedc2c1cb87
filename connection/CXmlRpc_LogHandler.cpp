/*
 * Routes the kit's log lines into the program's log through one function-local static handler,
 * which Install registers and Remove takes out.
 */
#include "connection/CXmlRpc_LogHandler.h"

#include "platform/Log.h"

namespace
{

CXmlRpc_LogHandler& Handler()
{
    static CXmlRpc_LogHandler handler;
    return handler;
}

} // namespace

void CXmlRpc_LogHandler::Install()
{
    setLogHandler(&Handler());
    setVerbosity(KIT_VERBOSITY);
}

void CXmlRpc_LogHandler::Remove()
{
    // A different handler set since Install stays in place.
    if (getLogHandler() == &Handler())
        setLogHandler(nullptr);
}

void CXmlRpc_LogHandler::log(int /*level*/, const std::string& text)
{
    Log::Write(Log::Severity::debug, nullptr, "CXmlRpc_LogHandler::log", text);
}

bool CXmlRpc_LogHandler::isEnabled(int /*level*/) const
{
    return Log::IsEnabled(Log::Severity::debug);
}

#pragma once

// The sink of the XML-RPC kit's own log lines: they become DEBUG records of the program's log,
// which the log drops unless its level is lowered. The kit leaves out the bodies of login and
// password methods itself.

#include "platform/xmlrpc/XmlRpcLogHandler.h"

class CXmlRpc_LogHandler : public XmlRpc::XmlRpcLogHandler
{
public:
    static constexpr int KIT_VERBOSITY = 5;

    // Makes the process-wide handler the kit's and sets the kit's verbosity; once at start.
    static void Install();
    // The kit logs nothing more.
    static void Remove();

    void log(int level, const std::string& text) override;
    bool isEnabled(int level) const override;
};

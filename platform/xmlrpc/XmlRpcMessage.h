#pragma once

// The XML of XML-RPC calls and replies. Written compactly, as devices have always been sent it
// (strings without <string>, ints as <i4>); read through the XML kit, accepting what other kits
// write as well (<int>, <string>, base64 in lines, text made of white space only). Readers never
// throw: a body that does not parse, or nests values deeper than MAX_DEPTH, gives false and a text.

#include "platform/xmlrpc/XmlRpcValue.h"

#include <string>
#include <string_view>

namespace XmlRpc
{

class XmlRpcMessage
{
public:
    static constexpr int MAX_DEPTH = 100;

    // A methodCall. An array holds one parameter per element, an invalid value none, any other
    // value is the one parameter.
    static std::string buildCall(const std::string& method, const XmlRpcValue& params);
    static std::string buildResponse(const XmlRpcValue& result);
    static std::string buildFault(int code, const std::string& text);

    // Appends <value>...</value>.
    static void appendValue(std::string& out, const XmlRpcValue& value);
    // Appends text with & < > and carriage returns escaped.
    static void appendEscaped(std::string& out, std::string_view text);

    // The body is parsed in place, so its contents are lost. A fault reply gives its value (the
    // struct of faultCode and faultString) as result with isFault set.
    static bool parseResponse(std::string& body, XmlRpcValue& result, bool& isFault, std::string& error);
    // params becomes an array with one element per parameter.
    static bool parseCall(std::string& body, std::string& method, XmlRpcValue& params, std::string& error);
};

} // namespace XmlRpc

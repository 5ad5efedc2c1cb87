#pragma once

// Reading the replies of device calls. A device is outside input: a reply that does not have the
// form a service states (a reply of another type, a member of another XML-RPC type) makes these
// readers throw XmlRpcException naming what was wrong, which the operation catches and logs at
// ERROR before it fails. A member that is missing reads as empty, as the services allow.

#include "platform/xmlrpc/XmlRpcValue.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace RpcReplyReader
{

// The reply itself when it is a struct; throws otherwise.
const XmlRpc::XmlRpcValue& Struct(const XmlRpc::XmlRpcValue& reply);
// The first element of an array reply, which must be a struct; throws for anything else.
const XmlRpc::XmlRpcValue& FirstStruct(const XmlRpc::XmlRpcValue& reply);

bool Has(const XmlRpc::XmlRpcValue& reply, const char* name);
// Members of a struct reply: empty (0) when missing, throws when of another type.
std::string String(const XmlRpc::XmlRpcValue& reply, const char* name);
std::string Binary(const XmlRpc::XmlRpcValue& reply, const char* name);
int Int(const XmlRpc::XmlRpcValue& reply, const char* name);
bool Bool(const XmlRpc::XmlRpcValue& reply, const char* name);
// An array reply whose elements are strings; throws when it is not.
void Strings(const XmlRpc::XmlRpcValue& reply, std::vector<std::string>& out);

// The ERROR record of a call whose reply was refused.
void LogRefusedReply(const void* object, std::string_view function, const std::string& method,
                     const std::exception& reason);

// The leading decimal number of a text, as the services versions are read ("1.10" is 1.1): optional
// blanks, an optional sign, digits with an optional fraction; 0 when the text starts otherwise.
double LeadingDecimal(std::string_view text);
// The leading integer of a text (optional blanks and sign, then digits), clamped to int; false,
// with number 0, when there are no digits.
bool LeadingInteger(std::string_view text, int& number);
// A size or count a device announces: decimal digits after optional blanks; 0 when it is not a
// number.
std::uint64_t AnnouncedSize(std::string_view text);

} // namespace RpcReplyReader

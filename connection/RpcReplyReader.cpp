/*
 * Checks the type of a device reply before reading it, so that a malformed one ends in an
 * exception with a readable reason instead of a wrong value. The typed member readers go through
 * Member, which first requires a struct and then tells a missing member from one of the wrong
 * type. The number readers at the end work on plain text and do not throw for bad input; they fall
 * back to 0. Nothing is stored between calls.
 */
#include "connection/RpcReplyReader.h"

#include "platform/Log.h"
#include "platform/xmlrpc/XmlRpcException.h"

#include <cctype>
#include <charconv>
#include <climits>

using XmlRpc::XmlRpcException;
using XmlRpc::XmlRpcValue;

namespace RpcReplyReader
{
namespace
{

// Returns null for a missing member and throws for one of another type. The pointer leads into
// reply, so it is valid only as long as reply lives unchanged.
const XmlRpcValue* Member(const XmlRpcValue& reply, const char* name, XmlRpcValue::Type type)
{
    const XmlRpcValue& record = Struct(reply);
    const auto found = record.asStruct().find(name);
    if (found == record.asStruct().end())
        return nullptr;
    if (found->second.getType() != type)
        throw XmlRpcException(std::string("member \"") + name + "\" is " +
                              XmlRpcValue::typeName(found->second.getType()) + ", not " +
                              XmlRpcValue::typeName(type));
    return &found->second;
}

std::size_t SkipBlanks(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    return at;
}

} // namespace

const XmlRpcValue& Struct(const XmlRpcValue& reply)
{
    if (reply.getType() != XmlRpcValue::TypeStruct)
        throw XmlRpcException(std::string("reply is ") + XmlRpcValue::typeName(reply.getType()) +
                              ", not struct");
    return reply;
}

const XmlRpcValue& FirstStruct(const XmlRpcValue& reply)
{
    if (reply.getType() != XmlRpcValue::TypeArray)
        throw XmlRpcException(std::string("reply is ") + XmlRpcValue::typeName(reply.getType()) +
                              ", not array");
    // Must come before front(), which is undefined on an empty array.
    if (reply.asArray().empty())
        throw XmlRpcException("reply is an empty array");
    const XmlRpcValue& first = reply.asArray().front();
    if (first.getType() != XmlRpcValue::TypeStruct)
        throw XmlRpcException(std::string("first element is ") + XmlRpcValue::typeName(first.getType()) +
                              ", not struct");
    return first;
}

// Lets a caller tell a missing member from one sent empty or 0, which the typed readers report
// alike.
bool Has(const XmlRpcValue& reply, const char* name)
{
    return reply.hasMember(name);
}

std::string String(const XmlRpcValue& reply, const char* name)
{
    const XmlRpcValue* member = Member(reply, name, XmlRpcValue::TypeString);
    return member != nullptr ? member->asString() : std::string();
}

std::string Binary(const XmlRpcValue& reply, const char* name)
{
    const XmlRpcValue* member = Member(reply, name, XmlRpcValue::TypeBase64);
    if (member == nullptr)
        return {};
    // One block copy: a chunk of a transfer may be megabytes.
    const XmlRpcValue::BinaryData& bytes = member->asBinary();
    // The length is passed explicitly, so zero bytes within the data are kept.
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

int Int(const XmlRpcValue& reply, const char* name)
{
    const XmlRpcValue* member = Member(reply, name, XmlRpcValue::TypeInt);
    return member != nullptr ? member->asInt() : 0;
}

bool Bool(const XmlRpcValue& reply, const char* name)
{
    const XmlRpcValue* member = Member(reply, name, XmlRpcValue::TypeBoolean);
    return member != nullptr && member->asBool();
}

void Strings(const XmlRpcValue& reply, std::vector<std::string>& out)
{
    if (reply.getType() != XmlRpcValue::TypeArray)
        throw XmlRpcException(std::string("reply is ") + XmlRpcValue::typeName(reply.getType()) +
                              ", not array");
    // Elements are appended, and what out already holds stays. If a later element is refused, the
    // ones before it remain in out.
    out.reserve(out.size() + reply.asArray().size());
    for (const XmlRpcValue& element : reply.asArray())
    {
        if (element.getType() != XmlRpcValue::TypeString)
            throw XmlRpcException(std::string("element ") + std::to_string(out.size()) + " is " +
                                  XmlRpcValue::typeName(element.getType()) + ", not string");
        out.push_back(element.asString());
    }
}

void LogRefusedReply(const void* object, std::string_view function, const std::string& method,
                     const std::exception& reason)
{
    Log::Write(Log::Severity::error, object, function,
               "Reply of " + method + " refused: " + std::string(reason.what()));
}

double LeadingDecimal(std::string_view text)
{
    std::size_t begin = SkipBlanks(text);
    std::size_t end = begin;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    // The number's extent is found by hand, so an exponent or trailing text ends it: "1.10 beta"
    // gives 1.1 and "1e5" gives 1.
    const std::size_t digitsStart = end;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        ++end;
    bool digits = end > digitsStart;
    if (end < text.size() && text[end] == '.')
    {
        const std::size_t fraction = ++end;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        // Digits on one side of the point are enough: "5." and ".5" are numbers, a lone "." is
        // not.
        digits = digits || end > fraction;
    }
    if (!digits)
        return 0;
    // from_chars takes no leading '+'.
    if (text[begin] == '+')
        ++begin;
    double value = 0;
    const auto parsed =
        std::from_chars(text.data() + begin, text.data() + end, value, std::chars_format::fixed);
    // A number that from_chars cannot represent gives 0 as well.
    return parsed.ec == std::errc() ? value : 0;
}

bool LeadingInteger(std::string_view text, int& number)
{
    number = 0;
    std::size_t at = SkipBlanks(text);
    bool negative = false;
    // The sign is consumed in the same step that reads it, so at then stands on the first digit.
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return false;
    long long value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
    {
        value = value * 10 + (text[at] - '0');
        // Holding the value at INT_MAX + 1 keeps a long digit string from overflowing long long,
        // yet leaves room for the size of INT_MIN. "-2147483648" is read exactly, while
        // "9999999999" stops at 2147483648 and is cut to INT_MAX below.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    number = static_cast<int>(value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : value);
    return true;
}

std::uint64_t AnnouncedSize(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return 0;
    std::uint64_t size = 0;
    const auto parsed = std::from_chars(text.data() + start, text.data() + text.size(), size);
    // Digits count up to the first other character, so "120 kB" gives 120. A minus sign, or a
    // number too large for 64 bits, gives 0.
    return parsed.ec == std::errc() ? size : 0;
}

} // namespace RpcReplyReader

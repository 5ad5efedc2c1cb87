/*
 * Translates between XmlRpcValue trees and the XML of calls, responses and faults. Writing appends
 * to one string, with appendValue calling itself for the elements of arrays and structs. Reading
 * lets pugixml parse the body in place, then ParseValue picks ParseArray, ParseStruct or
 * ParseScalar by the element's name, and the first two come back to it one level deeper. The parse
 * functions return false with a text in error, and the caller's result or params are assigned only
 * once everything has parsed.
 */
#include "platform/xmlrpc/XmlRpcMessage.h"

#include "platform/XmlKit.h"
#include "platform/xmlrpc/XmlRpcBase64.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace XmlRpc
{
namespace
{

constexpr std::string_view XML_HEADER = "<?xml version=\"1.0\"?>\r\n";

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

void AppendDouble(std::string& out, double value)
{
    // Gives the shortest text that reads back as the same double, such as 0.1, with a point in any
    // locale. to_chars writes no terminating zero, so the end comes from result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void AppendDateTime(std::string& out, const XmlRpcValue::DateTime& t)
{
    char text[64];
    // 5 March 2024, 07:08:09 becomes "20240305T07:08:09".
    const int length = std::snprintf(text, sizeof text, "%04d%02d%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                                     t.hour, t.minute, t.second);
    out.append(text, static_cast<std::size_t>(length));
}

pug::xml_node FirstElement(pug::xml_node node)
{
    pug::xml_node child = node.first_child();
    // ParseDocument keeps white space as text nodes, so the line breaks and tabs between elements
    // have to be skipped here.
    while (child && child.type() != pug::node_element)
        child = child.next_sibling();
    return child;
}

pug::xml_node NextElement(pug::xml_node node)
{
    pug::xml_node next = node.next_sibling();
    while (next && next.type() != pug::node_element)
        next = next.next_sibling();
    return next;
}

bool IsNamed(pug::xml_node node, const char* name)
{
    // A null node has an empty name in pugixml, so it matches none of the names asked for.
    return std::strcmp(node.name(), name) == 0;
}

// The character data of a scalar element: its text and CDATA children joined; false when it holds
// an element.
bool ScalarText(pug::xml_node node, std::string& text)
{
    text.clear();
    for (pug::xml_node child = node.first_child(); child; child = child.next_sibling())
    {
        if (child.type() == pug::node_pcdata || child.type() == pug::node_cdata)
            text += child.value();
        else if (child.type() == pug::node_element)
            return false;
    }
    return true;
}

// A scalar whose only child is one text node, the common case, without building a copy first.
std::string_view SingleText(pug::xml_node node, bool& simple)
{
    // The view points into the parsed document and lasts only as long as it does. When simple
    // comes back false, for CDATA or several children, the view may be only a part of the text and
    // the caller has to use ScalarText instead. An empty element counts as simple, with empty
    // text.
    pug::xml_node child = node.first_child();
    simple = !child || ((child.type() == pug::node_pcdata) && !child.next_sibling());
    return child ? std::string_view(child.value()) : std::string_view();
}

template <typename T> bool ParseNumber(std::string_view text, T& value)
{
    text = Trim(text);
    // from_chars takes neither leading white space nor a plus sign, so both are removed first: "
    // +42 " gives 42.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Something left over, as in "42x", or a number outside T's range, as 2147483648 for an int,
    // fails.
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseDigits(std::string_view text, int& value)
{
    value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return false;
        // The callers pass at most four digits, so this cannot overflow.
        value = value * 10 + (c - '0');
    }
    return !text.empty();
}

// "YYYYMMDDThh:mm:ss", also with the dashes of the extended form.
bool ParseDateTime(std::string_view text, XmlRpcValue::DateTime& t)
{
    text = Trim(text);
    // Declared out here because text becomes a view of it and is still read after the block.
    std::string compact;
    if (text.size() == 19 && text[4] == '-' && text[7] == '-')
    {
        // "2024-03-05T07:08:09" loses its dashes and becomes "20240305T07:08:09", the 17
        // characters checked next.
        compact.append(text.substr(0, 4)).append(text.substr(5, 2)).append(text.substr(8));
        text = compact;
    }
    if (text.size() != 17 || text[8] != 'T' || text[11] != ':' || text[14] != ':')
        return false;
    if (!ParseDigits(text.substr(0, 4), t.year) || !ParseDigits(text.substr(4, 2), t.month) ||
        !ParseDigits(text.substr(6, 2), t.day) || !ParseDigits(text.substr(9, 2), t.hour) ||
        !ParseDigits(text.substr(12, 2), t.minute) || !ParseDigits(text.substr(15, 2), t.second))
        return false;
    // Second 60 admits a leap second, and day 31 passes in every month.
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour <= 23 && t.minute <= 59 &&
           t.second <= 60;
}

// About the length of a value's XML, so that a large call is written into one allocation.
std::size_t EstimatedSize(const XmlRpcValue& value)
{
    // Only a hint for reserve: escaping, for instance, is not counted, and a low figure costs no
    // more than further allocation.
    switch (value.getType())
    {
    case XmlRpcValue::TypeString:
        return value.asString().size() + 16;
    case XmlRpcValue::TypeBase64:
        // Three bytes become four characters, and 57 bytes fill one line of 76, which adds a line
        // feed.
        return value.asBinary().size() * 4 / 3 + value.asBinary().size() / 57 + 40;
    case XmlRpcValue::TypeArray:
    {
        std::size_t size = 40;
        for (const XmlRpcValue& element : value.asArray())
            size += EstimatedSize(element);
        return size;
    }
    case XmlRpcValue::TypeStruct:
    {
        std::size_t size = 30;
        for (const auto& [name, member] : value.asStruct())
            size += name.size() + 35 + EstimatedSize(member);
        return size;
    }
    default:
        return 48;
    }
}

bool Fail(std::string& error, std::string text)
{
    // The first text stays, as the one nearest to the cause. This relies on parseResponse and
    // parseCall clearing error at their start.
    if (error.empty())
        error = std::move(text);
    return false;
}

bool ParseValue(pug::xml_node valueNode, XmlRpcValue& out, int depth, std::string& error);

bool ParseScalar(pug::xml_node typed, XmlRpcValue& out, std::string& error)
{
    const char* type = typed.name();
    bool simple = false;
    std::string_view text = SingleText(typed, simple);
    // Has to live as long as text, which may become a view of it.
    std::string joined;
    if (!simple)
    {
        if (!ScalarText(typed, joined))
            return Fail(error, std::string("element inside <") + type + ">");
        text = joined;
    }
    if (IsNamed(typed, "string"))
    {
        // Strings are taken as they are; the other types trim or skip white space themselves.
        out = XmlRpcValue(std::string(text));
        return true;
    }
    if (IsNamed(typed, "i4") || IsNamed(typed, "int"))
    {
        int value = 0;
        if (!ParseNumber(text, value))
            return Fail(error, "bad int \"" + std::string(text.substr(0, 40)) + "\"");
        out = XmlRpcValue(value);
        return true;
    }
    if (IsNamed(typed, "boolean"))
    {
        const std::string_view flag = Trim(text);
        if (flag != "0" && flag != "1")
            return Fail(error, "bad boolean \"" + std::string(flag.substr(0, 40)) + "\"");
        out = XmlRpcValue(flag == "1");
        return true;
    }
    if (IsNamed(typed, "double"))
    {
        double value = 0;
        if (!ParseNumber(text, value))
            return Fail(error, "bad double \"" + std::string(text.substr(0, 40)) + "\"");
        out = XmlRpcValue(value);
        return true;
    }
    if (IsNamed(typed, "dateTime.iso8601"))
    {
        XmlRpcValue::DateTime value;
        if (!ParseDateTime(text, value))
            return Fail(error, "bad dateTime \"" + std::string(text.substr(0, 40)) + "\"");
        out = XmlRpcValue(value);
        return true;
    }
    if (IsNamed(typed, "base64"))
    {
        XmlRpcValue::BinaryData bytes;
        if (!XmlRpcBase64::decode(text, bytes))
            return Fail(error, "bad base64");
        out = XmlRpcValue(std::move(bytes));
        return true;
    }
    return Fail(error, std::string("unknown value type <") + type + ">");
}

bool ParseArray(pug::xml_node array, XmlRpcValue& out, int depth, std::string& error)
{
    const pug::xml_node data = FirstElement(array);
    if (!data || !IsNamed(data, "data"))
        return Fail(error, "<array> without <data>");
    XmlRpcValue::ValueArray elements;
    std::size_t count = 0;
    // Counted first so that the vector is allocated once and elements already parsed need not be
    // moved.
    for (pug::xml_node item = FirstElement(data); item; item = NextElement(item))
        ++count;
    elements.reserve(count);
    for (pug::xml_node item = FirstElement(data); item; item = NextElement(item))
    {
        if (!IsNamed(item, "value"))
            return Fail(error, std::string("<") + item.name() + "> inside <data>");
        elements.emplace_back();
        // Parsed straight into its place; a failure drops the whole local vector and out keeps its
        // old value.
        if (!ParseValue(item, elements.back(), depth + 1, error))
            return false;
    }
    out = XmlRpcValue(std::move(elements));
    return true;
}

bool ParseStruct(pug::xml_node structNode, XmlRpcValue& out, int depth, std::string& error)
{
    XmlRpcValue::ValueStruct members;
    for (pug::xml_node member = FirstElement(structNode); member; member = NextElement(member))
    {
        if (!IsNamed(member, "member"))
            return Fail(error, std::string("<") + member.name() + "> inside <struct>");
        pug::xml_node name;
        pug::xml_node value;
        // Name and value may come in either order, but a second one of either kind falls through
        // to the error.
        for (pug::xml_node part = FirstElement(member); part; part = NextElement(part))
        {
            if (IsNamed(part, "name") && !name)
                name = part;
            else if (IsNamed(part, "value") && !value)
                value = part;
            else
                return Fail(error, std::string("<") + part.name() + "> inside <member>");
        }
        std::string memberName;
        if (!name || !value || !ScalarText(name, memberName))
            return Fail(error, "<member> needs one <name> and one <value>");
        XmlRpcValue memberValue;
        if (!ParseValue(value, memberValue, depth + 1, error))
            return false;
        // When a name occurs twice, the later member wins.
        members.insert_or_assign(std::move(memberName), std::move(memberValue));
    }
    out = XmlRpcValue(std::move(members));
    return true;
}

bool ParseValue(pug::xml_node valueNode, XmlRpcValue& out, int depth, std::string& error)
{
    // Each array or struct adds one level, so this bounds the recursion that a reply or call from
    // outside can cause. Outermost values start at 1.
    if (depth > XmlRpcMessage::MAX_DEPTH)
        return Fail(error, "values nested too deep");
    const pug::xml_node typed = FirstElement(valueNode);
    if (!typed)
    {
        // A value without a type element is a string, white space included.
        std::string text;
        // No element is inside, so ScalarText cannot fail here; an empty value element gives an
        // empty string.
        ScalarText(valueNode, text);
        out = XmlRpcValue(std::move(text));
        return true;
    }
    if (NextElement(typed))
        return Fail(error, "<value> holds more than one element");
    if (IsNamed(typed, "array"))
        return ParseArray(typed, out, depth, error);
    if (IsNamed(typed, "struct"))
        return ParseStruct(typed, out, depth, error);
    return ParseScalar(typed, out, error);
}

bool ParseDocument(std::string& body, pug::xml_document& document, const char* rootName, pug::xml_node& root,
                   std::string& error)
{
    // Parses inside body's own memory, overwriting it: the nodes point into body, so it must stay
    // alive and unchanged while they are used, and its XML cannot be read again afterwards.
    // parse_ws_pcdata keeps text that is only white space; without it a string of two blanks would
    // arrive empty.
    const pug::xml_parse_result result = document.load_buffer_inplace(
        body.data(), body.size(), pug::parse_default | pug::parse_ws_pcdata, pug::encoding_utf8);
    if (!result)
        return Fail(error, std::string("XML error: ") + result.description() + " at offset " +
                               std::to_string(result.offset));
    root = document.document_element();
    if (!root || !IsNamed(root, rootName))
        return Fail(error, std::string("no <") + rootName + "> element");
    return true;
}

} // namespace

void XmlRpcMessage::appendEscaped(std::string& out, std::string_view text)
{
    // start is the first byte not yet copied. "a<b" appends "a", then the entity, moves start to 2
    // and leaves "b" for the append after the loop.
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char* entity = nullptr;
        switch (text[i])
        {
        case '&':
            entity = "&amp;";
            break;
        case '<':
            entity = "&lt;";
            break;
        case '>':
            entity = "&gt;";
            break;
        case '\r':
            // A raw carriage return would reach the reader as a line feed.
            entity = "&#13;";
            break;
        default:
            // Goes on with the for loop, so ordinary characters are copied later in one run.
            continue;
        }
        out.append(text.data() + start, i - start);
        out.append(entity);
        start = i + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

void XmlRpcMessage::appendValue(std::string& out, const XmlRpcValue& value)
{
    out.append("<value>");
    switch (value.getType())
    {
    case XmlRpcValue::TypeInvalid:
        // Leaves an empty value element, which ParseValue reads back as an empty string.
        break;
    case XmlRpcValue::TypeBoolean:
        out.append(value.asBool() ? "<boolean>1</boolean>" : "<boolean>0</boolean>");
        break;
    case XmlRpcValue::TypeInt:
        out.append("<i4>").append(std::to_string(value.asInt())).append("</i4>");
        break;
    case XmlRpcValue::TypeDouble:
        out.append("<double>");
        AppendDouble(out, value.asDouble());
        out.append("</double>");
        break;
    case XmlRpcValue::TypeString:
        // Needs no type element, since a value without one is a string.
        appendEscaped(out, value.asString());
        break;
    case XmlRpcValue::TypeDateTime:
        out.append("<dateTime.iso8601>");
        AppendDateTime(out, value.asDateTime());
        out.append("</dateTime.iso8601>");
        break;
    case XmlRpcValue::TypeBase64:
        out.append("<base64>");
        XmlRpcBase64::encode(value.asBinary().data(), value.asBinary().size(), out);
        out.append("</base64>");
        break;
    case XmlRpcValue::TypeArray:
        out.append("<array><data>");
        for (const XmlRpcValue& element : value.asArray())
            appendValue(out, element);
        out.append("</data></array>");
        break;
    case XmlRpcValue::TypeStruct:
        out.append("<struct>");
        for (const auto& [name, member] : value.asStruct())
        {
            out.append("<member><name>");
            appendEscaped(out, name);
            out.append("</name>");
            appendValue(out, member);
            out.append("</member>");
        }
        out.append("</struct>");
        break;
    }
    out.append("</value>");
}

std::string XmlRpcMessage::buildCall(const std::string& method, const XmlRpcValue& params)
{
    std::string out;
    out.reserve(method.size() + EstimatedSize(params) + 128);
    out.append(XML_HEADER).append("<methodCall><methodName>");
    appendEscaped(out, method);
    out.append("</methodName>\r\n");
    // When valid() is false no params element is written at all; an empty array writes an empty
    // one.
    if (params.valid())
    {
        out.append("<params>");
        // Each element of an array becomes a parameter of its own, so a single parameter that is
        // itself an array has to be wrapped in another array. Any other valid type is sent as the
        // one parameter.
        if (params.getType() == XmlRpcValue::TypeArray)
        {
            for (const XmlRpcValue& param : params.asArray())
            {
                out.append("<param>");
                appendValue(out, param);
                out.append("</param>");
            }
        }
        else
        {
            out.append("<param>");
            appendValue(out, params);
            out.append("</param>");
        }
        out.append("</params>");
    }
    out.append("</methodCall>\r\n");
    return out;
}

std::string XmlRpcMessage::buildResponse(const XmlRpcValue& result)
{
    std::string out;
    out.reserve(EstimatedSize(result) + 128);
    // The line break and tab stay outside the value element; inside it they would become part of a
    // string, which is written without a type element.
    out.append(XML_HEADER).append("<methodResponse><params><param>\r\n\t");
    appendValue(out, result);
    out.append("\r\n</param></params></methodResponse>\r\n");
    return out;
}

std::string XmlRpcMessage::buildFault(int code, const std::string& text)
{
    // A fault is an ordinary struct value in place of the params, so parseResponse reads both
    // through ParseValue.
    XmlRpcValue fault;
    fault["faultCode"] = code;
    fault["faultString"] = text;
    std::string out;
    out.append(XML_HEADER).append("<methodResponse><fault>\r\n\t");
    appendValue(out, fault);
    out.append("\r\n</fault></methodResponse>\r\n");
    return out;
}

bool XmlRpcMessage::parseResponse(std::string& body, XmlRpcValue& result, bool& isFault, std::string& error)
{
    error.clear();
    isFault = false;
    pug::xml_document document;
    pug::xml_node root;
    if (!ParseDocument(body, document, "methodResponse", root, error))
        return false;
    const pug::xml_node part = FirstElement(root);
    if (!part)
        return Fail(error, "empty <methodResponse>");
    pug::xml_node value;
    if (IsNamed(part, "fault"))
    {
        value = FirstElement(part);
        // Set before the value is parsed, so it means something only when the function returns
        // true.
        isFault = true;
    }
    else if (IsNamed(part, "params"))
    {
        const pug::xml_node param = FirstElement(part);
        // Only the first param is read. If it is missing, value stays null and the check below
        // fails.
        if (param && IsNamed(param, "param"))
            value = FirstElement(param);
    }
    if (!value || !IsNamed(value, "value"))
        return Fail(error, "<methodResponse> without a value");
    XmlRpcValue parsed;
    if (!ParseValue(value, parsed, 1, error))
        return false;
    result = std::move(parsed);
    return true;
}

bool XmlRpcMessage::parseCall(std::string& body, std::string& method, XmlRpcValue& params, std::string& error)
{
    error.clear();
    pug::xml_document document;
    pug::xml_node root;
    if (!ParseDocument(body, document, "methodCall", root, error))
        return false;
    const pug::xml_node name = FirstElement(root);
    // Trimming serves only to refuse a blank name; method is passed on as it was written. It is
    // set even if the call fails later.
    if (!name || !IsNamed(name, "methodName") || !ScalarText(name, method) || Trim(method).empty())
        return Fail(error, "<methodCall> without <methodName>");
    XmlRpcValue::ValueArray parsed;
    const pug::xml_node list = NextElement(name);
    // A call without params is valid and yields an empty array.
    if (list)
    {
        if (!IsNamed(list, "params"))
            return Fail(error, std::string("<") + list.name() + "> inside <methodCall>");
        std::size_t count = 0;
        for (pug::xml_node param = FirstElement(list); param; param = NextElement(param))
            ++count;
        parsed.reserve(count);
        for (pug::xml_node param = FirstElement(list); param; param = NextElement(param))
        {
            const pug::xml_node value = FirstElement(param);
            if (!IsNamed(param, "param") || !value || !IsNamed(value, "value"))
                return Fail(error, "<param> without a value");
            parsed.emplace_back();
            if (!ParseValue(value, parsed.back(), 1, error))
                return false;
        }
    }
    // Every successful call gives an array here, even for a single parameter.
    params = XmlRpcValue(std::move(parsed));
    return true;
}

} // namespace XmlRpc

/*
 * Implements checked access to a variant and its text form. The typed accessors go through the two
 * as() templates, which compare getType() with the wanted type before reaching into the variant;
 * indexing and setSize build on those accessors and share their conversion and error rules. Since
 * getType() is the variant's index cast to Type, the enumerators and the variant's alternatives
 * must stay in the same order. write() recurses through arrays and structs, and toText() and the
 * stream operator both rely on it.
 */
#include "platform/xmlrpc/XmlRpcValue.h"

#include "platform/xmlrpc/XmlRpcBase64.h"
#include "platform/xmlrpc/XmlRpcException.h"

#include <charconv>
#include <cstdio>
#include <ostream>
#include <sstream>

namespace XmlRpc
{

const char* XmlRpcValue::typeName(Type type)
{
    switch (type)
    {
    case TypeInvalid:
        return "invalid";
    case TypeBoolean:
        return "boolean";
    case TypeInt:
        return "int";
    case TypeDouble:
        return "double";
    case TypeString:
        return "string";
    case TypeDateTime:
        return "dateTime";
    case TypeBase64:
        return "base64";
    case TypeArray:
        return "array";
    case TypeStruct:
        return "struct";
    }
    return "unknown";
}

// T and type must name the same alternative, as the accessors below pair them. An invalid value
// first becomes T{}, so asInt() on one returns a reference to 0 and leaves the value a TypeInt; a
// value of another type is not converted but throws.
template <typename T> T& XmlRpcValue::as(Type type)
{
    if (getType() == TypeInvalid)
        m_Value = T{};
    if (getType() != type)
        throw XmlRpcException(std::string("type error: value is ") + typeName(getType()) + ", read as " +
                              typeName(type));
    return std::get<T>(m_Value);
}

// A const value cannot change its type, so an invalid one throws here like any other mismatch.
template <typename T> const T& XmlRpcValue::as(Type type) const
{
    if (getType() != type)
        throw XmlRpcException(std::string("type error: value is ") + typeName(getType()) + ", read as " +
                              typeName(type));
    return std::get<T>(m_Value);
}

bool& XmlRpcValue::asBool()
{
    return as<bool>(TypeBoolean);
}
int& XmlRpcValue::asInt()
{
    return as<int>(TypeInt);
}
double& XmlRpcValue::asDouble()
{
    return as<double>(TypeDouble);
}
std::string& XmlRpcValue::asString()
{
    return as<std::string>(TypeString);
}
XmlRpcValue::DateTime& XmlRpcValue::asDateTime()
{
    return as<DateTime>(TypeDateTime);
}
XmlRpcValue::BinaryData& XmlRpcValue::asBinary()
{
    return as<BinaryData>(TypeBase64);
}
XmlRpcValue::ValueArray& XmlRpcValue::asArray()
{
    return as<ValueArray>(TypeArray);
}
XmlRpcValue::ValueStruct& XmlRpcValue::asStruct()
{
    return as<ValueStruct>(TypeStruct);
}
const bool& XmlRpcValue::asBool() const
{
    return as<bool>(TypeBoolean);
}
const int& XmlRpcValue::asInt() const
{
    return as<int>(TypeInt);
}
const double& XmlRpcValue::asDouble() const
{
    return as<double>(TypeDouble);
}
const std::string& XmlRpcValue::asString() const
{
    return as<std::string>(TypeString);
}
const XmlRpcValue::DateTime& XmlRpcValue::asDateTime() const
{
    return as<DateTime>(TypeDateTime);
}
const XmlRpcValue::BinaryData& XmlRpcValue::asBinary() const
{
    return as<BinaryData>(TypeBase64);
}
const XmlRpcValue::ValueArray& XmlRpcValue::asArray() const
{
    return as<ValueArray>(TypeArray);
}
const XmlRpcValue::ValueStruct& XmlRpcValue::asStruct() const
{
    return as<ValueStruct>(TypeStruct);
}

// A string counts bytes, so a character that UTF-8 stores in two bytes adds 2. An invalid value
// throws as well, without being turned into anything.
int XmlRpcValue::size() const
{
    switch (getType())
    {
    case TypeString:
        return static_cast<int>(std::get<std::string>(m_Value).size());
    case TypeBase64:
        return static_cast<int>(std::get<BinaryData>(m_Value).size());
    case TypeArray:
        return static_cast<int>(std::get<ValueArray>(m_Value).size());
    case TypeStruct:
        return static_cast<int>(std::get<ValueStruct>(m_Value).size());
    default:
        throw XmlRpcException(std::string("type error: a ") + typeName(getType()) + " value has no size");
    }
}

void XmlRpcValue::setSize(int size)
{
    // Checked before the cast, which would turn -1 into a huge unsigned size, and before
    // asArray(), so a refused call leaves an invalid value invalid.
    if (size < 0)
        throw XmlRpcException("index error: negative array size");
    // Growing adds invalid elements, shrinking drops those at the end.
    asArray().resize(static_cast<std::size_t>(size));
}

bool XmlRpcValue::hasMember(const std::string& name) const
{
    // get_if yields null for other types, so this neither throws nor converts the value, unlike
    // asStruct().
    const auto* members = std::get_if<ValueStruct>(&m_Value);
    return members != nullptr && members->count(name) != 0;
}

// Growing may reallocate the vector, so references to elements taken earlier must not be used
// after indexing past the end.
XmlRpcValue& XmlRpcValue::operator[](int index)
{
    if (index < 0)
        throw XmlRpcException("index error: negative array index");
    ValueArray& elements = asArray();
    // Index 4 on an array of 2 resizes it to 5, with elements 2 to 4 invalid. The cast comes
    // before the addition so that the largest int does not overflow.
    if (static_cast<std::size_t>(index) >= elements.size())
        elements.resize(static_cast<std::size_t>(index) + 1);
    return elements[static_cast<std::size_t>(index)];
}

const XmlRpcValue& XmlRpcValue::operator[](int index) const
{
    const ValueArray& elements = asArray();
    if (index < 0 || static_cast<std::size_t>(index) >= elements.size())
        throw XmlRpcException("index error: array index " + std::to_string(index) + " out of range");
    return elements[static_cast<std::size_t>(index)];
}

// Even a plain read inserts a missing name. To look without changing the struct, use hasMember()
// or the const form.
XmlRpcValue& XmlRpcValue::operator[](const std::string& name)
{
    return asStruct()[name];
}

const XmlRpcValue& XmlRpcValue::operator[](const std::string& name) const
{
    const ValueStruct& members = asStruct();
    const auto it = members.find(name);
    if (it == members.end())
        throw XmlRpcException("struct has no member \"" + name + "\"");
    return it->second;
}

void XmlRpcValue::write(std::ostream& stream) const
{
    switch (getType())
    {
    case TypeInvalid:
        break;
    case TypeBoolean:
        stream << (std::get<bool>(m_Value) ? '1' : '0');
        break;
    case TypeInt:
        stream << std::get<int>(m_Value);
        break;
    case TypeDouble:
    {
        char text[32];
        // to_chars gives the shortest text that reads back as the same double, whatever the
        // locale: 0.1 gives "0.1". It writes no terminator, so the length comes from result.ptr.
        // The shortest form of a double fits in 32 characters.
        const auto result = std::to_chars(text, text + sizeof text, std::get<double>(m_Value));
        stream.write(text, result.ptr - text);
        break;
    }
    case TypeString:
        stream << std::get<std::string>(m_Value);
        break;
    case TypeDateTime:
    {
        const DateTime& t = std::get<DateTime>(m_Value);
        // Fields are zero-padded and not range-checked: 7 March 2024, 9:05:00 gives
        // "20240307T09:05:00".
        char text[64];
        std::snprintf(text, sizeof text, "%04d%02d%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                      t.minute, t.second);
        stream << text;
        break;
    }
    case TypeBase64:
    {
        const BinaryData& bytes = std::get<BinaryData>(m_Value);
        std::string text;
        XmlRpcBase64::encode(bytes.data(), bytes.size(), text);
        stream << text;
        break;
    }
    case TypeArray:
    {
        stream << '{';
        bool first = true;
        // Elements are written unescaped, so an array of the one string "a,b" and an array of "a"
        // and "b" both give "{a,b}". The text is therefore not fit for parsing back.
        for (const XmlRpcValue& element : std::get<ValueArray>(m_Value))
        {
            if (!first)
                stream << ',';
            first = false;
            element.write(stream);
        }
        stream << '}';
        break;
    }
    case TypeStruct:
    {
        stream << '[';
        bool first = true;
        // The map iterates in name order, so equal structs give equal text however they were
        // filled: b=2 set before a=1 still gives "[a:1,b:2]".
        for (const auto& [name, member] : std::get<ValueStruct>(m_Value))
        {
            if (!first)
                stream << ',';
            first = false;
            stream << name << ':';
            member.write(stream);
        }
        stream << ']';
        break;
    }
    }
}

std::string XmlRpcValue::toText() const
{
    std::ostringstream stream;
    write(stream);
    return stream.str();
}

std::ostream& operator<<(std::ostream& stream, const XmlRpcValue& value)
{
    value.write(stream);
    return stream;
}

} // namespace XmlRpc

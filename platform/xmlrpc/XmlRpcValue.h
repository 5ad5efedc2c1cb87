#pragma once

// The value type of the XML-RPC kit: invalid, boolean, int, double, string, dateTime, base64 (a
// byte vector), array and struct. Reading a value as a type it does not hold throws
// XmlRpcException; a non-const read of an invalid value turns it into that type first, and
// indexing grows an array or inserts a struct member the same way. Values copy deeply.

#include <iosfwd>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace XmlRpc
{

class XmlRpcValue
{
public:
    enum Type
    {
        TypeInvalid,
        TypeBoolean,
        TypeInt,
        TypeDouble,
        TypeString,
        TypeDateTime,
        TypeBase64,
        TypeArray,
        TypeStruct,
    };

    // A dateTime.iso8601 value as the wire carries it: no time zone, no fraction of a second.
    struct DateTime
    {
        int year = 0;
        int month = 0;
        int day = 0;
        int hour = 0;
        int minute = 0;
        int second = 0;
        bool operator==(const DateTime&) const = default;
    };

    using BinaryData = std::vector<unsigned char>;
    using ValueArray = std::vector<XmlRpcValue>;
    using ValueStruct = std::map<std::string, XmlRpcValue>;

    XmlRpcValue() = default;
    XmlRpcValue(bool value) : m_Value(value) {}
    XmlRpcValue(int value) : m_Value(value) {}
    XmlRpcValue(double value) : m_Value(value) {}
    XmlRpcValue(const char* value) : m_Value(std::string(value)) {}
    XmlRpcValue(std::string value) : m_Value(std::move(value)) {}
    XmlRpcValue(const DateTime& value) : m_Value(value) {}
    XmlRpcValue(BinaryData value) : m_Value(std::move(value)) {}
    XmlRpcValue(ValueArray value) : m_Value(std::move(value)) {}
    XmlRpcValue(ValueStruct value) : m_Value(std::move(value)) {}

    Type getType() const { return static_cast<Type>(m_Value.index()); }
    bool valid() const { return getType() != TypeInvalid; }
    void clear() { m_Value = std::monostate{}; }

    // Characters of a string, bytes of a base64 value, elements of an array, members of a struct;
    // throws for the other types.
    int size() const;
    // Makes the value an array of `size` elements (an invalid value becomes one).
    void setSize(int size);
    // False for anything but a struct.
    bool hasMember(const std::string& name) const;

    bool& asBool();
    int& asInt();
    double& asDouble();
    std::string& asString();
    DateTime& asDateTime();
    BinaryData& asBinary();
    ValueArray& asArray();
    ValueStruct& asStruct();
    const bool& asBool() const;
    const int& asInt() const;
    const double& asDouble() const;
    const std::string& asString() const;
    const DateTime& asDateTime() const;
    const BinaryData& asBinary() const;
    const ValueArray& asArray() const;
    const ValueStruct& asStruct() const;

    operator bool&() { return asBool(); }
    operator int&() { return asInt(); }
    operator double&() { return asDouble(); }
    operator std::string&() { return asString(); }
    operator DateTime&() { return asDateTime(); }
    operator BinaryData&() { return asBinary(); }
    operator const bool&() const { return asBool(); }
    operator const int&() const { return asInt(); }
    operator const double&() const { return asDouble(); }
    operator const std::string&() const { return asString(); }
    operator const DateTime&() const { return asDateTime(); }
    operator const BinaryData&() const { return asBinary(); }

    // Array element; the non-const form grows the array to hold the index.
    XmlRpcValue& operator[](int index);
    const XmlRpcValue& operator[](int index) const;
    // Struct member; the non-const form inserts a missing member (invalid), the const form throws.
    XmlRpcValue& operator[](const std::string& name);
    XmlRpcValue& operator[](const char* name) { return (*this)[std::string(name)]; }
    const XmlRpcValue& operator[](const std::string& name) const;
    const XmlRpcValue& operator[](const char* name) const { return (*this)[std::string(name)]; }

    bool operator==(const XmlRpcValue& other) const { return m_Value == other.m_Value; }

    // The text form: booleans as 0 or 1, numbers in decimal, strings as they are, dateTime as
    // YYYYMMDDThh:mm:ss, base64 encoded, an array as "{" elements joined by "," "}", a struct as
    // "[" name ":" value joined by "," "]" in member-name order; nothing for an invalid value.
    void write(std::ostream& stream) const;
    std::string toText() const;

    static const char* typeName(Type type);

private:
    template <typename T> T& as(Type type);
    template <typename T> const T& as(Type type) const;

    std::variant<std::monostate, bool, int, double, std::string, DateTime, BinaryData, ValueArray,
                 ValueStruct>
        m_Value;
};

std::ostream& operator<<(std::ostream& stream, const XmlRpcValue& value);

} // namespace XmlRpc

/*
 * Converts by shifting integer values, so the byte order comes out the same on every machine;
 * signed numbers and doubles go through the unsigned integer of their width. The reading functions
 * get no length and check none, so the caller makes sure that the 2, 4 or 8 bytes are there.
 */
#pragma once

// Numbers of the viewer's binary files, little-endian whatever the machine: appended to a byte
// string and read from a byte range.

#include <cstdint>
#include <cstring>
#include <string>

namespace LittleEndian
{

inline void AppendUInt32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline void AppendInt32(std::string& bytes, std::int32_t value)
{
    AppendUInt32(bytes, static_cast<std::uint32_t>(value));
}

inline void AppendUInt16(std::string& bytes, std::uint16_t value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

inline void AppendDouble(std::string& bytes, double value)
{
    std::uint64_t bits = 0;
    // Copying the bits avoids the undefined behaviour of reading a double through an integer
    // pointer.
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// A text in a zero-filled field of size bytes.
inline void AppendField(std::string& bytes, const std::string& text, std::size_t size)
{
    // A text as long as the field or longer leaves no terminating zero: "abcdef" in a field of 4
    // gives "abcd", while "ab" gives two letters and two zeros.
    const std::size_t length = text.size() < size ? text.size() : size;
    bytes.append(text, 0, length);
    bytes.append(size - length, '\0');
}

inline std::uint32_t UInt32At(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

inline std::int32_t Int32At(const unsigned char* bytes)
{
    return static_cast<std::int32_t>(UInt32At(bytes));
}

inline std::uint16_t UInt16At(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline double DoubleAt(const unsigned char* bytes)
{
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace LittleEndian

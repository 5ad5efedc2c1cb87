/*
 * Converts between raw bytes and Base64 text. Encoding packs three bytes into a 24-bit number and
 * writes it as four 6-bit characters; decoding collects four characters into such a number and
 * takes it apart again. Both directions use one alphabet, from which the reverse table is computed
 * at compile time, so the two cannot drift apart.
 */
#include "platform/xmlrpc/XmlRpcBase64.h"

#include <array>
#include <cstdint>

namespace XmlRpc
{
namespace
{

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t LINE_LENGTH = 76;

constexpr std::array<std::int8_t, 256> DecodeTable()
{
    std::array<std::int8_t, 256> table{};
    // Zero is the value of 'A', so bytes outside the alphabet need -1 to be told apart from it.
    for (auto& entry : table)
        entry = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr std::array<std::int8_t, 256> DECODE = DecodeTable();

bool IsBase64Space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

void XmlRpcBase64::encode(const unsigned char* data, std::size_t size, std::string& out, bool lineBreaks)
{
    const std::size_t encoded = (size + 2) / 3 * 4;
    out.reserve(out.size() + encoded + (lineBreaks ? encoded / LINE_LENGTH : 0));
    std::size_t column = 0;
    auto put = [&](char c)
    {
        // The line feed is put before the character that starts a new line, so a text ending at
        // exactly 76 characters gets none at its end.
        if (lineBreaks && column == LINE_LENGTH)
        {
            out.push_back('\n');
            column = 0;
        }
        out.push_back(c);
        ++column;
    };
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3)
    {
        // "Man" is 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
        const std::uint32_t n =
            (std::uint32_t{data[i]} << 16) | (std::uint32_t{data[i + 1]} << 8) | data[i + 2];
        put(ALPHABET[(n >> 18) & 63]);
        put(ALPHABET[(n >> 12) & 63]);
        put(ALPHABET[(n >> 6) & 63]);
        put(ALPHABET[n & 63]);
    }
    if (i < size)
    {
        std::uint32_t n = std::uint32_t{data[i]} << 16;
        if (i + 1 < size)
            n |= std::uint32_t{data[i + 1]} << 8;
        put(ALPHABET[(n >> 18) & 63]);
        put(ALPHABET[(n >> 12) & 63]);
        put(i + 1 < size ? ALPHABET[(n >> 6) & 63] : '=');
        put('=');
    }
}

bool XmlRpcBase64::decode(std::string_view text, std::vector<unsigned char>& out)
{
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int count = 0;   // characters of the current group of four
    int padding = 0; // '=' seen; only more '=' and white space may follow
    for (const char c : text)
    {
        if (IsBase64Space(c))
            continue;
        if (c == '=')
        {
            // "xx==" or "xxx=": padding only in the last two places of a group.
            if (count < 2)
                return false;
            ++padding;
            // Padding shifts in zero bits so that the bytes before it land in their usual places:
            // "TQ==" gives 0x4D0000, of which only the top byte 0x4D is stored.
            group <<= 6;
            ++count;
        }
        else
        {
            const std::int8_t v = DECODE[static_cast<unsigned char>(c)];
            if (v < 0 || padding > 0)
                return false;
            group = (group << 6) | static_cast<std::uint32_t>(v);
            ++count;
        }
        if (count == 4)
        {
            out.push_back(static_cast<unsigned char>(group >> 16));
            if (padding < 2)
                out.push_back(static_cast<unsigned char>(group >> 8));
            if (padding < 1)
                out.push_back(static_cast<unsigned char>(group));
            group = 0;
            count = 0;
            if (padding > 0)
                padding = 3; // nothing but white space after a padded group
        }
    }
    // Text that ends inside a group fails, though out already holds the bytes of the groups before
    // it.
    return count == 0;
}

} // namespace XmlRpc

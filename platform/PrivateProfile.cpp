/*
 * Turns an initialization file into a map of sections and answers lookups from that map. Load
 * reads the bytes up to the size limit and passes them to Parse, which settles the encoding first
 * and then handles one line at a time. Section and key names are lowered both when stored and when
 * looked up, which is what makes them match in any case. GetString and GetInt share Find, and
 * convert or fall back only at the time of the call.
 */
#include "platform/PrivateProfile.h"

#include "platform/TextCase.h"

#include <cctype>
#include <climits>
#include <fstream>
#include <iterator>

namespace
{

// Returns a view into the caller's text, so nothing is copied. Dropping '\r' here is what makes
// CRLF files work, since Parse splits at '\n' alone.
std::string_view Trim(std::string_view text)
{
    const auto blank = [](char c)
    { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Writes one to four bytes by the size of the code: U+20AC takes the three-byte branch and becomes
// E2 82 AC. The caller must keep surrogates out.
void AppendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16LE after its byte-order mark; an unpaired surrogate becomes U+FFFD, an odd last byte is
// dropped.
std::string FromUtf16(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t i)
    {
        // Without the unsigned casts, a byte of 0x80 or more could be sign-extended and spoil the
        // other half of the unit.
        return static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                     static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
    {
        const char16_t first = unit(i);
        if (first >= 0xD800 && first < 0xDC00 && i + 3 < bytes.size())
        {
            const char16_t second = unit(i + 2);
            if (second >= 0xDC00 && second < 0xE000)
            {
                // For the pair D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
                // step of i skips the second unit.
                AppendUtf8(out,
                           0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) + (second - 0xDC00));
                i += 2;
                continue;
            }
        }
        // After a high surrogate without its partner only that one unit is used up; the next is
        // decoded in its own right.
        AppendUtf8(out, first >= 0xD800 && first < 0xE000 ? 0xFFFD : first);
    }
    return out;
}

} // namespace

bool CPrivateProfile::Load(const std::string& path)
{
    m_Sections.clear();
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::string bytes;
    char chunk[4096];
    // The last chunk is usually short, which makes read fail although bytes arrived; the gcount
    // test keeps them.
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0)
    {
        bytes.append(chunk, static_cast<std::size_t>(file.gcount()));
        // Checked per chunk, so an oversized file is given up at most one chunk past the limit. A
        // file of exactly MAX_FILE_SIZE bytes is accepted.
        if (bytes.size() > MAX_FILE_SIZE)
            return false;
    }
    if (file.bad())
        return false;
    Parse(bytes);
    return true;
}

void CPrivateProfile::Parse(std::string_view bytes)
{
    m_Sections.clear();
    std::string converted;
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE')
    {
        converted = FromUtf16(bytes);
        // bytes now points into converted, which therefore has to live until the end of the
        // function.
        bytes = converted;
    }
    else if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    // The pointer stays valid while further sections are added, because std::map does not move its
    // elements.
    std::map<std::string, std::string>* section = nullptr;
    while (!bytes.empty())
    {
        const std::size_t end = bytes.find('\n');
        std::string_view line = Trim(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[')
        {
            const std::size_t close = line.find(']');
            // Text after the bracket is ignored, and without a closing bracket the rest of the
            // line is the name: "[ Main ] x" and "[Main" both give "main".
            const std::string name = ToLowerAscii(
                Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1)));
            // A section named twice continues the first.
            section = &m_Sections[name];
            continue;
        }
        const std::size_t equals = line.find('=');
        // Drops keys that stand before the first section. Only the first '=' divides, so "a=b=c"
        // has the value "b=c".
        if (section == nullptr || equals == std::string_view::npos)
            continue;
        const std::string key = ToLowerAscii(Trim(line.substr(0, equals)));
        std::string_view value = Trim(line.substr(equals + 1));
        // The length test stops a lone quote from counting as both ends. Blanks inside the quotes
        // survive, as trimming came earlier.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        // emplace leaves an existing key alone, so the first value counts.
        section->emplace(key, std::string(value));
    }
}

// nullptr means missing, while an empty value gives a pointer to an empty string. The pointer
// holds until the next Load or Parse.
const std::string* CPrivateProfile::Find(std::string_view section, std::string_view key) const
{
    const auto found = m_Sections.find(ToLowerAscii(section));
    if (found == m_Sections.end())
        return nullptr;
    const auto value = found->second.find(ToLowerAscii(key));
    return value == found->second.end() ? nullptr : &value->second;
}

bool CPrivateProfile::HasSection(std::string_view section) const
{
    return m_Sections.find(ToLowerAscii(section)) != m_Sections.end();
}

std::string CPrivateProfile::GetString(std::string_view section, std::string_view key,
                                       std::string_view fallback) const
{
    const std::string* value = Find(section, key);
    return value != nullptr ? *value : std::string(fallback);
}

long CPrivateProfile::GetInt(std::string_view section, std::string_view key, long fallback) const
{
    const std::string* value = Find(section, key);
    if (value == nullptr || value->empty())
        return fallback;
    std::string_view text = *value;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+')
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    // The prefix counts only with a hexadecimal digit behind it; "0xZZ" stays decimal and gives 0.
    // The sign is already removed, so "-0x10" gives -16.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(text[2])))
    {
        base = 16;
        text.remove_prefix(2);
    }
    long long number = 0;
    for (const char c : text)
    {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (digit < 0)
            break;
        number = number * base + digit;
        // Capping at every digit keeps the product within long long however long the text is. The
        // cap is one above INT_MAX so that a negated value can still reach INT_MIN; positive
        // values lose that one below.
        if (number > static_cast<long long>(INT_MAX) + 1)
            number = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        number = -number;
    if (number > INT_MAX)
        number = INT_MAX;
    return static_cast<long>(number);
}

/*
 * Converts text between UTF-16 and UTF-8 without ever reporting an error. Malformed input turns
 * into U+FFFD and conversion goes on behind it, while a zero unit or byte ends the text in both
 * directions. Going to UTF-16, runs of plain ASCII are copied in blocks of eight and everything
 * else is decoded one character at a time.
 */
#include "datamodel/TextConversion.h"

#include <cstdint>
#include <cstring>

namespace
{

constexpr char32_t REPLACEMENT = 0xFFFD;

// Expects a code point up to 0x10FFFF that is no surrogate; the caller replaces surrogates
// beforehand.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out.push_back(static_cast<char>(c));
    else if (c < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        // U+20AC, for example, becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Writes c as one or two UTF-16 units at to and returns the end.
char16_t* PutUtf16(char16_t* to, char32_t c)
{
    if (c < 0x10000)
    {
        *to++ = static_cast<char16_t>(c);
        return to;
    }
    // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten bits 0x200 give D83D DE00.
    c -= 0x10000;
    *to++ = static_cast<char16_t>(0xD800 + (c >> 10));
    *to++ = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    return to;
}

// Whether the eight bytes of word are all ASCII and none is zero.
bool IsAsciiWithoutZero(std::uint64_t word)
{
    constexpr std::uint64_t HIGH_BITS = 0x8080808080808080u;
    constexpr std::uint64_t LOW_BITS = 0x0101010101010101u;
    // Subtracting one makes a zero byte borrow and sets its high bit. A borrow can also flag a
    // 0x01 above a zero byte, but never without a real zero in the word, so the overall answer
    // holds.
    return (word & HIGH_BITS) == 0 && ((word - LOW_BITS) & ~word & HIGH_BITS) == 0;
}

} // namespace

std::string WideToUtf8(std::u16string_view wide)
{
    std::string out;
    // Only a first guess: a unit may need up to three bytes, and the string then grows.
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i)
    {
        char32_t c = wide[i];
        if (c == 0)
            break;
        if (c >= 0xD800 && c <= 0xDBFF)
        {
            // A valid pair uses up two units. After a lone high surrogate the next unit is not
            // skipped but read on its own.
            if (i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF)
            {
                c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
                ++i;
            }
            else
                c = REPLACEMENT;
        }
        else if (c >= 0xDC00 && c <= 0xDFFF)
            c = REPLACEMENT;
        AppendUtf8(out, c);
    }
    return out;
}

std::u16string Utf8ToWide(std::string_view utf8)
{
    // No sequence gives more UTF-16 units than it has bytes: the text is written into room of its
    // own length, which is cut to what was written.
    std::u16string out(utf8.size(), u'\0');
    const unsigned char* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    char16_t* to = out.data();
    std::size_t i = 0;
    while (i < size)
    {
        // Eight ASCII bytes at a time, then one.
        while (i + 8 <= size)
        {
            // Copied with memcpy because the input may not be aligned for a 64-bit read. Byte
            // order is irrelevant, as the test treats all bytes alike.
            std::uint64_t word = 0;
            std::memcpy(&word, in + i, 8);
            // The byte-wise part below takes one character, then the outer loop tries blocks
            // again.
            if (!IsAsciiWithoutZero(word))
                break;
            for (std::size_t k = 0; k < 8; ++k)
                to[k] = in[i + k];
            to += 8;
            i += 8;
        }
        // The blocks may have used up the input, and reading the lead byte would then go past its
        // end.
        if (i == size)
            break;
        const unsigned char lead = in[i];
        if (lead == 0)
            break;
        if (lead < 0x80)
        {
            *to++ = lead;
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t c = 0;
        // The smallest value that needs this length. It rejects overlong forms: C0 AF decodes to
        // 0x2F, below 0x80, and becomes U+FFFD.
        char32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0)
            length = 2, c = lead & 0x1F, minimum = 0x80;
        else if ((lead & 0xF0) == 0xE0)
            length = 3, c = lead & 0x0F, minimum = 0x800;
        else if ((lead & 0xF8) == 0xF0)
            length = 4, c = lead & 0x07, minimum = 0x10000;
        else
        {
            *to++ = static_cast<char16_t>(REPLACEMENT);
            // A stray continuation byte or an impossible lead costs one byte, so each gives its
            // own U+FFFD.
            ++i;
            continue;
        }
        // Counts only bytes that belong to the sequence. In E2 82 41 two are taken and give a
        // single U+FFFD, and 41 is then read as "A".
        std::size_t taken = 1;
        while (taken < length && i + taken < size && (in[i + taken] & 0xC0) == 0x80)
        {
            c = (c << 6) | (in[i + taken] & 0x3F);
            ++taken;
        }
        if (taken < length || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = REPLACEMENT;
        to = PutUtf16(to, c);
        i += taken;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return out;
}

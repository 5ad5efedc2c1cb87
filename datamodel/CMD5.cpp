/*
 * Computes the MD5 digest of one buffer, or of several pieces in sequence, and holds it as text.
 * Both constructors answer empty input with blanks themselves and leave the rest to Digest, which
 * feeds the library piece by piece and writes either digits or blanks.
 */
#include "datamodel/CMD5.h"

#include <mbedtls/md5.h>
#include <mbedtls/platform_util.h>

#include <cstring>

namespace
{

// Kept on purpose: stored digests and their readers expect blanks for an empty buffer.
void SetBlank(char* text)
{
    std::memset(text, ' ', CMD5::HEX_LENGTH);
    text[CMD5::HEX_LENGTH] = '\0';
}

void WriteHex(const unsigned char (&digest)[16], char* text)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    for (std::size_t i = 0; i < 16; ++i)
    {
        // The high half of the byte comes first: 0x3A becomes "3a".
        text[2 * i] = DIGITS[digest[i] >> 4];
        text[2 * i + 1] = DIGITS[digest[i] & 0x0F];
    }
    text[CMD5::HEX_LENGTH] = '\0';
}

// Runs the digest over the pieces; the working context and the raw digest are wiped afterwards.
void Digest(std::span<const std::string_view> pieces, char* text)
{
    mbedtls_md5_context context;
    unsigned char digest[16];
    mbedtls_md5_init(&context);
    bool ok = mbedtls_md5_starts_ret(&context) == 0;
    for (const auto piece : pieces)
    {
        if (!ok)
            break;
        // An empty piece adds nothing to the digest and may have a null data pointer, so it is not
        // handed to the library.
        if (!piece.empty())
            ok = mbedtls_md5_update_ret(&context, reinterpret_cast<const unsigned char*>(piece.data()),
                                        piece.size()) == 0;
    }
    ok = ok && mbedtls_md5_finish_ret(&context, digest) == 0;
    mbedtls_md5_free(&context);
    // A failure in the library gives the same blanks as empty input; a caller cannot tell the two
    // apart.
    if (ok)
        WriteHex(digest, text);
    else
        SetBlank(text);
    mbedtls_platform_zeroize(digest, sizeof digest);
}

} // namespace

CMD5::CMD5(const void* buffer, std::size_t length)
{
    if (buffer == nullptr || length == 0)
    {
        SetBlank(m_Text);
        return;
    }
    const std::string_view piece(static_cast<const char*>(buffer), length);
    Digest(std::span<const std::string_view>(&piece, 1), m_Text);
}

CMD5::CMD5(std::span<const std::string_view> pieces)
{
    std::size_t total = 0;
    for (const auto piece : pieces)
        total += piece.size();
    if (total == 0)
    {
        SetBlank(m_Text);
        return;
    }
    Digest(pieces, m_Text);
}

std::string GetMD5(const void* buffer, std::size_t length)
{
    return CMD5(buffer, length).ToString();
}

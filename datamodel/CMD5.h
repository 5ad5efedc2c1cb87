#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// The MD5 digest of a byte buffer as 32 lower-case hexadecimal digits. An empty or missing
// buffer gives 32 blanks, not the digest of the empty message.
class CMD5
{
public:
    CMD5(const void* buffer, std::size_t length);
    explicit CMD5(std::string_view bytes) : CMD5(bytes.data(), bytes.size()) {}
    // The digest of the pieces as if they were one buffer; blanks when all are empty.
    explicit CMD5(std::span<const std::string_view> pieces);

    const char* GetText() const { return m_Text; }
    std::string ToString() const { return std::string(m_Text, HEX_LENGTH); }

    static constexpr std::size_t HEX_LENGTH = 32;

private:
    char m_Text[HEX_LENGTH + 1];
};

std::string GetMD5(const void* buffer, std::size_t length);
inline std::string GetMD5(std::string_view bytes)
{
    return GetMD5(bytes.data(), bytes.size());
}

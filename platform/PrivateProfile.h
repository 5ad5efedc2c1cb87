#pragma once

// An initialization file read as the private-profile calls read it: "[section]" lines, "key=value"
// lines below them, names compared without regard to ASCII case, the first section and the first
// key of a name counting, blanks around names and values dropped, a value in matching quotes taken
// without them, lines starting with ';' ignored. A file with a UTF-16LE byte-order mark is
// converted; any other file is taken as 8-bit text (a UTF-8 byte-order mark is dropped).
//
// Texts are UTF-8 (8-bit files keep their bytes). The reader holds the whole file; it refuses a
// file larger than MAX_FILE_SIZE.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class CPrivateProfile
{
public:
    static constexpr std::size_t MAX_FILE_SIZE = 1 << 20;

    // Reads the file; false (and an empty profile) when it cannot be opened or is too large.
    bool Load(const std::string& path);
    // Takes the bytes of a file.
    void Parse(std::string_view bytes);

    bool HasSection(std::string_view section) const;
    // The value of the key; fallback when the section or the key is missing.
    std::string GetString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // The integer at the start of the value (decimal with an optional sign, or hexadecimal after
    // "0x"; what follows the digits is ignored, a value without digits is 0); fallback when the key
    // is missing or its value is empty. Values outside the 32-bit range are clamped.
    long GetInt(std::string_view section, std::string_view key, long fallback) const;

private:
    const std::string* Find(std::string_view section, std::string_view key) const;

    // Lower-case section name → lower-case key → value.
    std::map<std::string, std::map<std::string, std::string>, std::less<>> m_Sections;
};

#pragma once

// The keys and values of one registry hive in memory, and their XML form. Keys form a hierarchy
// addressed by paths of key names split at "\" ("Software\Vok\Kestrion"); key and value names are
// compared without regard to ASCII case and keep the case they were created with. Values keep the
// order in which they were first written.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The numbers are the Windows value types, which CRegistry reports.
enum class RegistryType : std::uint32_t
{
    string = 1,
    binary = 3,
    dword = 4,
    multi_string = 7,
};

struct dt_registry_value
{
    std::string name;
    RegistryType type = RegistryType::string;
    std::string text;                 // string
    std::uint32_t number = 0;         // dword
    std::vector<std::uint8_t> bytes;  // binary
    std::vector<std::string> strings; // multi_string
};

struct dt_registry_key
{
    std::string name;
    std::vector<dt_registry_value> values;
    std::vector<dt_registry_key> keys;
};

class CRegistryTree
{
public:
    // The key at path, or null. An empty path is the root of the hive.
    const dt_registry_key* FindKey(std::string_view path) const;
    const dt_registry_value* FindValue(std::string_view path, std::string_view name) const;

    // The key at path, created with every missing key above it. The path must be valid (IsValidPath).
    dt_registry_key& CreateKey(std::string_view path);
    // Replaces the value of the same name in place, or appends it; creates the key when missing.
    void SetValue(std::string_view path, dt_registry_value value);
    // Removes the key with its values and sub-keys; nothing when it does not exist.
    void DeleteKey(std::string_view path);

    const dt_registry_key& GetRoot() const { return m_Root; }

    // Reads the XML form; on failure the tree is left as it was and error says why.
    bool FromXml(std::string_view text, std::string& error);
    std::string ToXml() const;

    // Whether a text can be stored: UTF-8 made only of characters that XML can carry.
    static bool IsValidText(std::string_view text);
    // Value names are valid texts of at most 16383 bytes; the empty name is the key's default value.
    static bool IsValidValueName(std::string_view name);
    // Key names are not empty, hold no "\" and are at most 255 bytes long.
    static bool IsValidKeyName(std::string_view name);
    // Every name of the path is valid and there are at most MAX_DEPTH of them; empty names (a
    // leading, doubled or trailing "\") are skipped.
    static bool IsValidPath(std::string_view path);

    // The deepest key path a hive file may hold; deeper files are taken as damaged.
    static constexpr std::size_t MAX_DEPTH = 512;

private:
    dt_registry_key m_Root;
};

// The number of UTF-16 units of a valid UTF-8 text: the length a Windows registry string has.
std::size_t Utf16Length(std::string_view text);

#pragma once

// The version record of a module of this build: the ELF note "Kestrion" that every program and
// resource library carries (cmake/Version.cmake). It is read from the file alone, so a library's
// version can be checked before the library is loaded and any of its code runs.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

using dt_file_version = std::array<std::uint16_t, 4>;

class CModuleVersion
{
public:
    // Reads the record of file. False, with an error text, when the file cannot be read, is no
    // 64-bit little-endian ELF file, is damaged or carries no well-formed record.
    bool Read(const std::filesystem::path& file);

    // The four parts of the fixed file version, such as 1.0.0.0.
    const dt_file_version& GetFixedFileVersion() const { return m_FixedFileVersion; }
    // The LANGID of the module's texts; 0 when the record names none.
    std::uint16_t GetLanguageId() const { return m_LanguageId; }
    // A string value of the record ("FileVersion", "LegalCopyright", ...); empty when absent.
    std::string GetString(std::string_view name) const;
    const std::string& GetErrorText() const { return m_ErrorText; }

private:
    // The record text: lines "Name=Value", FixedFileVersion required.
    bool ParseRecord(std::string_view text);
    bool Fail(std::string text);

    dt_file_version m_FixedFileVersion{};
    std::uint16_t m_LanguageId = 0;
    std::map<std::string, std::string, std::less<>> m_Strings;
    std::string m_ErrorText;
};

#pragma once

// Reads the version records of modules and files (platform/ModuleVersion.h): the fixed file version,
// the string values and the language of a module's texts. A module is named by its file; the
// running program's is ProgramFile().

#include <cstdint>
#include <filesystem>
#include <string>

class CVersionInfo
{
public:
    virtual ~CVersionInfo() = default;

    // 0 when both files carry a version record and their fixed file versions are equal in all four
    // parts; -1 otherwise.
    int CompareFileVersions(const std::filesystem::path& first, const std::filesystem::path& second) const;

    // With a value name, that string value of the module's record (start-up reads "FileVersion");
    // without, the fixed file version as "%d.%d.%d.%d". Empty when the module has no record.
    std::string GetFileVersion(const std::filesystem::path& module, const char* valueName = nullptr) const;

    // The "LegalCopyright" value.
    std::string GetLegalText(const std::filesystem::path& module) const;

    // The LANGID of the file's texts; 0 when none.
    std::uint16_t GetLanguageId(const std::filesystem::path& file) const;

    // The name of that language (at most 80 characters); empty when it is not known.
    std::string GetLanguageName(const std::filesystem::path& file) const;
};

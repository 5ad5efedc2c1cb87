/*
 * Answers questions about the version record of a file. Each query reads the file afresh into a
 * CModuleVersion of its own, directly or through a sibling method, so nothing is kept between
 * calls. A file that cannot be read shows up only in the result: an empty text, 0 or -1.
 */
#include "app/CVersionInfo.h"

#include "app/LanguageTable.h"
#include "platform/ModuleVersion.h"

int CVersionInfo::CompareFileVersions(const std::filesystem::path& first,
                                      const std::filesystem::path& second) const
{
    CModuleVersion firstVersion;
    CModuleVersion secondVersion;
    if (!firstVersion.Read(first) || !secondVersion.Read(second))
        return -1;
    return firstVersion.GetFixedFileVersion() == secondVersion.GetFixedFileVersion() ? 0 : -1;
}

std::string CVersionInfo::GetFileVersion(const std::filesystem::path& module, const char* valueName) const
{
    CModuleVersion version;
    if (!version.Read(module))
        return {};
    if (valueName != nullptr)
        return version.GetString(valueName);
    const dt_file_version& parts = version.GetFixedFileVersion();
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." + std::to_string(parts[2]) + "." +
           std::to_string(parts[3]);
}

std::string CVersionInfo::GetLegalText(const std::filesystem::path& module) const
{
    return GetFileVersion(module, "LegalCopyright");
}

std::uint16_t CVersionInfo::GetLanguageId(const std::filesystem::path& file) const
{
    CModuleVersion version;
    return version.Read(file) ? version.GetLanguageId() : 0;
}

std::string CVersionInfo::GetLanguageName(const std::filesystem::path& file) const
{
    // The 0 of a file without a record matches no LANGID in the table, so it ends as an empty
    // name.
    const dt_language* language = FindLanguageById(GetLanguageId(file));
    return language != nullptr ? std::string(language->name).substr(0, 80) : std::string();
}

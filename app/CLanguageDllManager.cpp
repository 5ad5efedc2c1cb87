/*
 * Finds the language libraries beside the program, activates one of them and remembers the choice
 * as a text code in the user's registry hive. A scan fills m_Libraries and the index-based getters
 * read that list, so an index holds only until the next scan. Selecting a language rescans first,
 * then loads the library, makes it the active resource module and stores the code last. The stored
 * code becomes a LANGID again through the language table, with the system default standing in when
 * nothing is stored.
 */
#include "app/CLanguageDllManager.h"

#include "app/CVersionInfo.h"
#include "app/LanguageTable.h"
#include "platform/Log.h"
#include "platform/Registry.h"
#include "platform/Resources.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace fs = std::filesystem;

namespace
{

constexpr const char* LANGUAGE_VALUE = "Language";

bool IsLanguageCode(const std::string& code)
{
    // Exactly three ASCII letters pass, so a code cannot bring a dot or a path separator into a
    // file name: "DEU" is accepted, "../" is not. The 0x80 limit drops letters that only the
    // current locale counts as such.
    return code.size() == 3 && std::all_of(code.begin(), code.end(),
                                           [](unsigned char c) { return std::isalpha(c) != 0 && c < 0x80; });
}

} // namespace

CLanguageDllManager::CLanguageDllManager(std::string productName, std::string keyPath, fs::path programFile)
    : m_Prefix(std::move(productName)), m_KeyPath(std::move(keyPath)), m_ProgramFile(std::move(programFile))
{
    // m_Prefix is used here because productName was already moved from in the initializer list.
    if (m_KeyPath.empty())
        m_KeyPath = "Software\\Vok\\" + m_Prefix + "\\Settings";
}

std::string CLanguageDllManager::GetStoredLanguage() const
{
    CRegistry registry(HKEY_CURRENT_USER);
    if (!registry.OpenExistingKey(HKEY_CURRENT_USER, m_KeyPath) &&
        !registry.CreateKey(HKEY_CURRENT_USER, m_KeyPath))
        return {};
    std::string code;
    registry.ReadString(LANGUAGE_VALUE, code);
    return code;
}

void CLanguageDllManager::StoreLanguage(std::uint16_t langId) const
{
    const dt_language* language = FindLanguageById(langId);
    CRegistry registry(HKEY_CURRENT_USER);
    // An id outside the table writes an empty text, which GetCurrentLangId later reads as no
    // choice and answers with the system default.
    if (registry.CreateKey(HKEY_CURRENT_USER, m_KeyPath))
        registry.WriteString(LANGUAGE_VALUE, language != nullptr ? language->code : "");
}

std::uint16_t CLanguageDllManager::GetLangIdFromCode(std::string_view code)
{
    const dt_language* language = FindLanguageByCode(code);
    return language != nullptr ? language->langId : 0;
}

std::uint16_t CLanguageDllManager::GetCurrentLangId() const
{
    const std::string code = GetStoredLanguage();
    return code.empty() ? SystemDefaultLangId() : GetLangIdFromCode(code);
}

int CLanguageDllManager::EnumerateLanguages()
{
    m_Libraries.clear();
    if (m_ProgramFile.empty())
        return 0;
    const std::string head = m_Prefix + "_L_";
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_ProgramFile.parent_path(), error))
    {
        const std::string name = entry.path().filename().string();
        // With the head "Omnivel_L_" of 10 characters the name must be longer than 13, which
        // leaves at least one character between the prefix and ".so".
        if (name.size() > head.size() + 3 && name.starts_with(head) && name.ends_with(".so") &&
            entry.is_regular_file(error))
            files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps the indices the same between scans of an
    // unchanged folder and settles which library SelectLanguage takes when two carry the same
    // LANGID.
    std::sort(files.begin(), files.end());

    // Versions and languages come from the version notes: no library is loaded for the list.
    const CVersionInfo versionInfo;
    for (const fs::path& file : files)
    {
        if (versionInfo.CompareFileVersions(m_ProgramFile, file) != 0)
            continue;
        const std::uint16_t langId = versionInfo.GetLanguageId(file);
        if (langId == 0)
            continue;
        std::string name = versionInfo.GetLanguageName(file);
        if (name.empty())
        {
            // A 16-bit id needs at most four digits, so "0x0407" and its terminator take 7 of the
            // 8 bytes.
            char hex[8];
            std::snprintf(hex, sizeof(hex), "0x%04x", langId);
            name = hex;
        }
        m_Libraries.push_back({file, langId, std::move(name)});
    }
    return static_cast<int>(m_Libraries.size());
}

std::string CLanguageDllManager::GetLanguageName(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Libraries.size()))
        return {};
    return m_Libraries[static_cast<std::size_t>(index)].name;
}

std::uint16_t CLanguageDllManager::GetLanguageId(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_Libraries.size()))
        return 0;
    return m_Libraries[static_cast<std::size_t>(index)].langId;
}

bool CLanguageDllManager::SelectLanguageByCode(std::string_view code)
{
    return SelectLanguage(GetLangIdFromCode(code));
}

bool CLanguageDllManager::SelectLanguage(std::uint16_t langId)
{
    if (langId == 0)
        return false;
    EnumerateLanguages();
    const auto found =
        std::find_if(m_Libraries.begin(), m_Libraries.end(),
                     [langId](const dt_listed_library& library) { return library.langId == langId; });
    if (found == m_Libraries.end())
        return false;

    // The old module is given up before the load, so a failed load leaves no language library
    // active or held here, while the stored choice stays as it was.
    SetResourceModule(nullptr);
    m_Module.reset();
    std::string error;
    std::shared_ptr<const CResourceModule> module =
        CResourceModule::Load(found->file, CResourceModule::VersionCheck::build, error);
    if (!module)
    {
        LOG_WARNING << "The language library " << found->file.string() << " is not used: " << error;
        return false;
    }
    // This copy must come before the move on the next line, which empties module.
    m_Module = module;
    SetResourceModule(std::move(module));
    StoreLanguage(langId);
    return true;
}

std::uint16_t CLanguageDllManager::StoreSelectedLanguage(int index)
{
    EnumerateLanguages();
    const std::uint16_t langId = GetLanguageId(index);
    if (langId != 0)
        StoreLanguage(langId);
    return langId;
}

fs::path CLanguageDllManager::GetHelpFile(const fs::path& helpFile, const std::string& code)
{
    const auto named = [&helpFile](const std::string& language)
    {
        fs::path file = helpFile;
        file.replace_filename(helpFile.stem().string() + "_L_" + language + helpFile.extension().string());
        return file;
    };
    // The code may come from the command line: only a language code is let into the path.
    if (IsLanguageCode(code))
    {
        const fs::path file = named(code);
        std::error_code error;
        if (fs::exists(file, error))
            return file;
    }
    // The fallback is returned without a check that it exists, so a caller may receive a path to
    // no file.
    return named("eng");
}

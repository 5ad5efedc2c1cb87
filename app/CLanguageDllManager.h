#pragma once

// The language libraries beside the program: Omnivel_L_DEU.so and the like, one per language, each
// a resource library of this very build (its version note must carry the program's version). The
// manager lists them, loads the chosen one as the active resource module (platform/Resources.h) and
// keeps the choice as the "Language" value of the application's settings key.

#include "platform/ProgramPaths.h"
#include "platform/ResourceModule.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CLanguageDllManager
{
public:
    // productName: the prefix of the library names (the text of IDR_MAINFRAME, "Omnivel"); keyPath:
    // the application's settings key in the user hive, or empty for "Software\Vok\<productName>\Settings";
    // programFile: the program whose folder holds the libraries and whose version they must carry.
    CLanguageDllManager(std::string productName, std::string keyPath,
                        std::filesystem::path programFile = ProgramFile());

    // The stored language code; the key is created when missing. Empty when none is stored.
    std::string GetStoredLanguage() const;
    // Stores the table code of langId, or an empty text when langId is not in the table.
    void StoreLanguage(std::uint16_t langId) const;
    // The LANGID of a table code (any case); 0 when none.
    static std::uint16_t GetLangIdFromCode(std::string_view code);
    // The LANGID of the stored code (0 when it is not in the table), else the system's default.
    std::uint16_t GetCurrentLangId() const;

    // Rescans the program folder and returns the number of libraries listed: those of this build
    // whose version note names a language, in the order of their file names.
    int EnumerateLanguages();
    std::string GetLanguageName(int index) const;
    std::uint16_t GetLanguageId(int index) const;

    bool SelectLanguageByCode(std::string_view code);
    // Loads the first listed library of langId as the active resource module and stores the choice
    // again. False, with the English resources active, when none is listed or it cannot be loaded.
    bool SelectLanguage(std::uint16_t langId);
    // Rescans and stores the LANGID of the listed library at index; returns it (0 for a bad index).
    std::uint16_t StoreSelectedLanguage(int index);

    // The resources of the library selected last, or null when none was loaded.
    const std::shared_ptr<const CResourceModule>& GetModule() const { return m_Module; }

    // The help file of a language: "_L_" and the code inserted before the extension of helpFile; when
    // that file does not exist, or the code is no three-letter code, the one with "eng".
    static std::filesystem::path GetHelpFile(const std::filesystem::path& helpFile, const std::string& code);

    const std::string& GetKeyPath() const { return m_KeyPath; }

private:
    struct dt_listed_library
    {
        std::filesystem::path file;
        std::uint16_t langId;
        std::string name;
    };

    std::string m_Prefix;
    std::string m_KeyPath;
    std::filesystem::path m_ProgramFile;
    std::shared_ptr<const CResourceModule> m_Module;
    std::vector<dt_listed_library> m_Libraries;
};

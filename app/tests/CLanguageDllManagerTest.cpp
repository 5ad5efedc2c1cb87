/*
 * Checks how language libraries beside the program are found, chosen and remembered, and how
 * English takes over when none can be used. The fixture builds a temporary program folder with
 * good and unusable libraries and points the configuration folder into the same place before a
 * manager is made. The tests write and read the stored code past the manager, so its results are
 * compared with what is really stored. A chosen library becomes the resource module that
 * LoadString reads from, state that outlives the manager and has to be reset after each test.
 */
#include "app/CLanguageDllManager.h"

#include "ProgramFolder.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "app/LanguageTable.h"
#include "platform/Registry.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Shared by the manager and the two helpers that reach the registry directly. They have to use the
// same key, or the helpers would look at another value.
const std::string SETTINGS_KEY = "Software\\Vok\\Kestrion\\Omnivel\\Settings";
// The German library's text for IDS_LANGUAGE_CHANGED_AFTER_RESTART. The comparison is byte by
// byte, so the library and this source must encode the umlaut alike.
const std::string GERMAN_RESTART = "Die Sprache wird nach dem Neustart der Anwendung geändert.";

// The lookup ignores case and returns 0 for a code it does not know. "DEUX" shows that a known
// code at the start of a longer one is no match.
TEST(LanguageTable, CodesAndLangIds)
{
    const struct
    {
        const char* code;
        std::uint16_t langId;
    } cases[] = {
        {"AFK", 0x0436}, {"DEU", 0x0407}, {"deu", 0x0407}, {"ENG", 0x0409}, {"FRA", 0x040c}, {"ESP", 0x040a},
        {"ITA", 0x0410}, {"RUS", 0x0419}, {"CHS", 0x0404}, {"PTB", 0x0416}, {"PTG", 0x0816}, {"NEI", 0x0861},
        {"SRB", 0x0c1a}, {"HRV", 0x041a}, {"VIT", 0x042a}, {"xyz", 0},      {"", 0},         {"DEUX", 0},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(CLanguageDllManager::GetLangIdFromCode(entry.code), entry.langId) << entry.code;

    // Every code and every LANGID once, so each finds its own entry back.
    std::set<std::string> codes;
    // A set drops duplicates, so a repeated code or id would make it smaller than the table, which
    // the size checks below would reveal.
    std::set<std::uint16_t> ids;
    for (const dt_language& language : LanguageTable())
    {
        codes.insert(language.code);
        ids.insert(language.langId);
        // Compares addresses, not contents: the search has to return the entry in the table itself
        // and no copy.
        EXPECT_EQ(FindLanguageById(language.langId), &language) << language.code;
    }
    // A language added to the table has to be counted here too, and the first and last entries are
    // pinned below.
    EXPECT_EQ(LanguageTable().size(), 70u);
    EXPECT_EQ(codes.size(), LanguageTable().size());
    EXPECT_EQ(ids.size(), LanguageTable().size());
    EXPECT_STREQ(LanguageTable().front().code, "AFK");
    EXPECT_STREQ(LanguageTable().back().code, "VIT");
}

class LanguageDllManagerTest : public TempFolderTest
{
protected:
    // The base class goes first because Folder is needed from the next line on.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_Environment.Set("XDG_CONFIG_HOME", (Folder() / "config").string());
        m_Program = MakeProgramFolder(Folder() / "program",
                                      {LIBRARY_DEU, LIBRARY_FRA, LIBRARY_ESP, LIBRARY_NUL, LIBRARY_OEM});
        // Not libraries of ours: listed by name, never by content.
        WriteFile(Folder() / "program" / "Omnivel_L_BAD.so", "no library at all");
        // A folder that carries the name of a library. Neither it nor the file above may end up in
        // the list of languages.
        fs::create_directories(Folder() / "program" / "Omnivel_L_DIR.so");
        // A real German library, but under another product's name. A manager for Omnivel has to
        // pass it over.
        fs::copy_file(LIBRARY_DEU, Folder() / "program" / "Sablon_L_DEU.so");
    }
    void TearDown() override
    {
        // Done before the base class tears down the folder, since the module in use may come from
        // a library inside it. It also gives the next test the English resources back.
        SetResourceModule(nullptr);
        TempFolderTest::TearDown();
    }

    // Each call gives a manager with no memory of earlier ones. Only the stored code connects
    // them.
    CLanguageDllManager Manager() const { return CLanguageDllManager("Omnivel", SETTINGS_KEY, m_Program); }

    std::string StoredValue() const
    {
        CRegistry registry(HKEY_CURRENT_USER);
        // Stays in place when the key does not exist, so a test can tell that nothing was stored
        // from an empty code that was.
        std::string code = "<none>";
        if (registry.OpenExistingKey(HKEY_CURRENT_USER, SETTINGS_KEY))
            registry.ReadString("Language", code);
        return code;
    }

    // Writes the code as given, which lets a test store a spelling or an unknown code that the
    // manager would not write itself.
    void StoreCode(const std::string& code) const
    {
        CRegistry registry(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, SETTINGS_KEY));
        ASSERT_TRUE(registry.WriteString("Language", code));
    }

    fs::path m_Program;
    CScopedEnvironment m_Environment;
};

TEST_F(LanguageDllManagerTest, OnlyLibrariesOfThisBuildWithALanguageAreListed)
{
    CLanguageDllManager manager = Manager();
    // Omnivel_L_FRA is of another build, Omnivel_L_NUL names no language; ESP passes its version note.
    ASSERT_EQ(manager.EnumerateLanguages(), 2);
    // The German library comes before the Spanish one. Index 2 is one past the end and, like -1,
    // gives an empty name.
    EXPECT_EQ(manager.GetLanguageName(0), "German");
    EXPECT_EQ(manager.GetLanguageId(0), 0x0407);
    EXPECT_EQ(manager.GetLanguageName(1), "Spanish");
    EXPECT_EQ(manager.GetLanguageName(2), "");
    EXPECT_EQ(manager.GetLanguageName(-1), "");
    // Listing loads nothing.
    EXPECT_EQ(manager.GetModule(), nullptr);
    // The English text confirms that listing the libraries did not change the resources in use.
    EXPECT_EQ(LoadString(IDS_LANGUAGE_CHANGED_AFTER_RESTART),
              "Language will be changed after restart of the application.");
}

TEST_F(LanguageDllManagerTest, TheStoredLanguageSelectsItsLibraryAndEnglishFillsTheGaps)
{
    StoreCode("deu");
    CLanguageDllManager manager = Manager();
    // Comes back as it was stored, in lower case. Only a successful selection corrects the
    // spelling.
    const std::string code = manager.GetStoredLanguage();
    EXPECT_EQ(code, "deu");
    ASSERT_TRUE(manager.SelectLanguageByCode(code));
    ASSERT_NE(manager.GetModule(), nullptr);
    EXPECT_EQ(manager.GetModule()->GetFile(), Folder() / "program" / "Omnivel_L_DEU.so");
    EXPECT_EQ(LoadString(IDS_LANGUAGE_CHANGED_AFTER_RESTART), GERMAN_RESTART);
    // The German library lacks this text, so the fallback to English works for a single string and
    // not just for the library as a whole.
    EXPECT_EQ(LoadString(IDS_TOOLTIP_DIALOG_HELP), "Display help text for this dialog");
    EXPECT_EQ(LoadString(IDS_APP_TITLE), "Omnivel");
    // Stored again in the table's spelling.
    EXPECT_EQ(StoredValue(), "DEU");
}

TEST_F(LanguageDllManagerTest, LanguagesWithoutAUsableLibraryKeepTheEnglishResources)
{
    // ESP is the case to remember: it appears in the list of languages and still cannot be
    // selected, because its table is checked only on selection.
    const struct
    {
        const char* code;
        const char* why;
    } cases[] = {
        {"eng", "no English library: English is compiled in"},
        {"FRA", "the library belongs to another build"},
        {"ESP", "the library's table belongs to another build"},
        {"xyz", "not a language code"},
        {"", "no language at all"},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.why);
        CLanguageDllManager manager = Manager();
        EXPECT_FALSE(manager.SelectLanguageByCode(entry.code));
        EXPECT_EQ(manager.GetModule(), nullptr);
        // The module that is compiled in has no file, so an empty path shows that no library has
        // taken its place.
        EXPECT_TRUE(GetResourceModule()->GetFile().empty());
        EXPECT_EQ(LoadString(IDS_TOOLTIP_CLOSE_DIALOG), "Close this dialog");
        // A failed selection stores nothing. The same folder serves all cases, so this would also
        // catch a value left by an earlier one.
        EXPECT_EQ(StoredValue(), "<none>");
    }
}

TEST_F(LanguageDllManagerTest, AChoiceIsStoredAsTheTableCodeOrEmpty)
{
    CLanguageDllManager manager = Manager();
    EXPECT_EQ(manager.GetStoredLanguage(), "");
    manager.StoreLanguage(0x0407);
    EXPECT_EQ(StoredValue(), "DEU");
    // No language has this id. The earlier "DEU" is overwritten with an empty code instead of
    // being kept.
    manager.StoreLanguage(0x1234);
    EXPECT_EQ(StoredValue(), "");
    // Index 1 is Spanish in the order of the list, and this works here without listing the
    // languages first.
    EXPECT_EQ(manager.StoreSelectedLanguage(1), 0x040a);
    EXPECT_EQ(StoredValue(), "ESP");
    // An index outside the list returns 0 and leaves the stored code alone, unlike the unknown id
    // above.
    EXPECT_EQ(manager.StoreSelectedLanguage(5), 0);
    EXPECT_EQ(StoredValue(), "ESP");
}

// The system cases come first because a stored code takes precedence as soon as there is one.
TEST_F(LanguageDllManagerTest, CurrentLanguageIsTheStoredOneElseTheSystemDefault)
{
    CLanguageDllManager manager = Manager();
    m_Environment.Set("LC_ALL", "C");
    EXPECT_EQ(manager.GetCurrentLangId(), 0x0409);
    m_Environment.Set("LC_ALL", "de_AT.UTF-8");
    // The Austrian locale gives the table's one German id. For Portuguese below, the region
    // decides between two ids.
    EXPECT_EQ(manager.GetCurrentLangId(), 0x0407);
    m_Environment.Set("LC_ALL", "pt_BR.UTF-8");
    EXPECT_EQ(manager.GetCurrentLangId(), 0x0416);
    m_Environment.Set("LC_ALL", "pt_PT.UTF-8");
    EXPECT_EQ(manager.GetCurrentLangId(), 0x0816);
    StoreCode("FRA");
    // The locale is still Portuguese, so the stored code wins. It counts although the French
    // library belongs to another build.
    EXPECT_EQ(manager.GetCurrentLangId(), 0x040c);
    StoreCode("xyz");
    // An unknown stored code gives 0 and does not fall back to the system's language.
    EXPECT_EQ(manager.GetCurrentLangId(), 0);
}

TEST_F(LanguageDllManagerTest, WithoutAKeyPathTheProductNamesTheKey)
{
    // An empty key path makes the manager build one, with the product's name between the fixed
    // parts.
    const CLanguageDllManager manager("Omnivel", "", m_Program);
    EXPECT_EQ(manager.GetKeyPath(), "Software\\Vok\\Omnivel\\Settings");
}

TEST_F(LanguageDllManagerTest, HelpFileOfTheLanguageElseEnglish)
{
    // Serves only as a pattern for folder and base name. The language code goes in front of the
    // extension, so "deu" leads to Quarrow_L_deu.chm.
    const fs::path help = Folder() / "program" / "Quarrow.chm";
    WriteFile(Folder() / "program" / "Quarrow_L_deu.chm", "help");
    EXPECT_EQ(CLanguageDllManager::GetHelpFile(help, "deu"), Folder() / "program" / "Quarrow_L_deu.chm");
    // This test writes no French help file, so the English name is returned in its place.
    EXPECT_EQ(CLanguageDllManager::GetHelpFile(help, "fra"), Folder() / "program" / "Quarrow_L_eng.chm");
    EXPECT_EQ(CLanguageDllManager::GetHelpFile(help, "eng"), Folder() / "program" / "Quarrow_L_eng.chm");
    // A code from the command line never leads elsewhere.
    WriteFile(Folder() / "Quarrow_L_.." / "x.chm", "elsewhere");
    EXPECT_EQ(CLanguageDllManager::GetHelpFile(help, "../../etc/passwd"),
              Folder() / "program" / "Quarrow_L_eng.chm");
}

} // namespace

/*
 * Checks where texts and images come from: an active resource module first, then the English texts
 * compiled into the program. Modules are loaded from small test libraries whose constructor sets
 * an environment variable, which shows whether their code has run. The active module is shared by
 * the whole process, so the fixture resets it after each test. Loading can fail at the path, the
 * build check, the loader or the table, and each failure must give its own reason.
 */
#include "platform/Resources.h"

#include "TempFolder.h"
#include "platform/EnglishStrings.h"
#include "platform/ResourceTable.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace
{

class ResourcesTest : public TempFolderTest
{
protected:
    void TearDown() override
    {
        // Passing null returns to the compiled-in English texts. Without this a test that stops
        // early would leave its module active for the next one.
        SetResourceModule(nullptr);
        TempFolderTest::TearDown();
    }
};

TEST_F(ResourcesTest, EnglishTextsAreCompiledIn)
{
    EXPECT_EQ(LoadString(IDS_APP_TITLE), "Omnivel");
    EXPECT_EQ(LoadString(IDS_DEFAULT_RAS_ENTRY), "Kestrion Direct Connection");
    // An unknown number gives an empty text and not an error.
    EXPECT_EQ(LoadString(999999), "");
    EXPECT_TRUE(GetResourceModule()->GetFile().empty());
}

// A number given twice would show one of the two texts in both places, whichever comes first.
TEST(EnglishStrings, EveryNumberHasOneText)
{
    std::set<std::uint32_t> seen;
    // insert reports false in second when the number is already in the set, and the message then
    // names the entry that came later.
    for (const dt_resource_string& entry : EnglishStrings())
        EXPECT_TRUE(seen.insert(entry.id).second) << entry.id << ": " << entry.text;
}

TEST_F(ResourcesTest, TheActiveModuleComesFirstAndEnglishFillsItsGaps)
{
    std::string error;
    const auto module = CResourceModule::Load(RESOURCE_FIXTURE, CResourceModule::VersionCheck::build, error);
    ASSERT_NE(module, nullptr) << error;
    SetResourceModule(module);
    EXPECT_EQ(LoadString(IDS_APP_TITLE), "Fixture");
    EXPECT_EQ(LoadString(9000), "only here");
    // The fixture lists 9001 with a null text, which must come out as an empty string.
    // IDS_MAKER_NAME is not in its table at all, so the English text steps in.
    EXPECT_EQ(LoadString(9001), "");
    EXPECT_EQ(LoadString(IDS_MAKER_NAME), "Vantrel Vok");
    EXPECT_EQ(LoadImage(RESOURCE_ICON, IDI_MAINFRAME), (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
    // Images are looked up by kind and number together: the fixture has this number as an icon but
    // not as a bitmap.
    EXPECT_TRUE(LoadImage(RESOURCE_BITMAP, IDI_MAINFRAME).empty());

    // Setting a module returns the one that was active before.
    EXPECT_EQ(SetResourceModule(nullptr), module);
    EXPECT_EQ(LoadString(IDS_APP_TITLE), "Omnivel");
}

// The mark is cleared first because another test in this process may have loaded a fixture. The
// refused load must come before the accepted one, which sets the mark again.
TEST_F(ResourcesTest, ALibraryOfAnotherBuildIsNotEvenLoaded)
{
    ::unsetenv("RESOURCE_FIXTURE_RAN");
    std::string error;
    EXPECT_EQ(
        CResourceModule::Load(RESOURCE_FIXTURE_OTHER_BUILD, CResourceModule::VersionCheck::build, error),
        nullptr);
    EXPECT_NE(error.find("another build"), std::string::npos) << error;
    // No mark means that the constructor did not run, so the build was read from the file without
    // loading the library.
    EXPECT_EQ(std::getenv("RESOURCE_FIXTURE_RAN"), nullptr);
    // Without the version check (the OEM library) it loads.
    EXPECT_NE(CResourceModule::Load(RESOURCE_FIXTURE_OTHER_BUILD, CResourceModule::VersionCheck::none, error),
              nullptr);
    EXPECT_NE(std::getenv("RESOURCE_FIXTURE_RAN"), nullptr);
}

TEST_F(ResourcesTest, LibrariesThatCannotServeAreRefusedWithAReason)
{
    WriteFile(Path("garbage.so"), "this is no shared library");
    // garbage.so appears twice to show the order of the steps: with the build check the file is
    // examined first and found not to be ELF, without it the loader is what refuses. The library
    // without a table passes the build check and fails only when its table is looked up.
    const struct
    {
        const char* what;
        std::string file;
        CResourceModule::VersionCheck check;
        const char* reason;
    } cases[] = {
        {"relative path", "resource_fixture.so", CResourceModule::VersionCheck::none, "full path"},
        {"no shared library", Path("garbage.so").string(), CResourceModule::VersionCheck::none,
         "cannot load"},
        {"no version note", Path("garbage.so").string(), CResourceModule::VersionCheck::build, "not an ELF"},
        {"missing file", Path("missing.so").string(), CResourceModule::VersionCheck::none, "cannot load"},
        {"no table", RESOURCE_FIXTURE_WITHOUT_TABLE, CResourceModule::VersionCheck::build,
         "no resource table"},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.what);
        std::string error;
        EXPECT_EQ(CResourceModule::Load(entry.file, entry.check, error), nullptr);
        EXPECT_NE(error.find(entry.reason), std::string::npos) << error;
    }
}

} // namespace

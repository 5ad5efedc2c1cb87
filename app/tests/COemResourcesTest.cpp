/*
 * Checks which names, extensions and images COemResources offers with and without the OEM library
 * in the program folder. The tests lay out such a folder, call Load on it and then read the
 * members or ask for product lines. Load leaves the selected resource module alone;
 * SelectOemResources and RestoreBaseResources switch it, and LoadString and LoadImage follow that
 * switch. The selected module is state shared between tests, so the fixture resets it after each
 * one.
 */
#include "app/COemResources.h"

#include "ProgramFolder.h"
#include "TempFolder.h"
#include "platform/ResourceTable.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class OemResourcesTest : public TempFolderTest
{
protected:
    void TearDown() override
    {
        // The test that sets a German base ends with that module still selected. Without this
        // reset a test running later would read its texts from there and not find the program's
        // own.
        SetResourceModule(nullptr);
        TempFolderTest::TearDown();
    }
};

TEST_F(OemResourcesTest, WithoutTheLibraryTheProgramsOwnTextsServe)
{
    // The empty list makes a program folder without an OEM library or a language library.
    MakeProgramFolder(Folder(), {});
    COemResources oem;
    oem.Load(Folder(), false);
    EXPECT_FALSE(oem.m_bOemLibraryLoaded);
    EXPECT_EQ(oem.GetApplicationName(), "Omnivel");
    EXPECT_EQ(oem.m_strProductFamily, "Kestrion");
    EXPECT_EQ(oem.m_strProductFamily2, "Kestrion");
    EXPECT_EQ(oem.m_strMakerName, "Vantrel Vok");
    EXPECT_EQ(oem.m_strProductLineName, "Kestrion");
    EXPECT_EQ(oem.m_strViewerTitle, "Tracent");
    EXPECT_EQ(oem.m_strViewerName, "Tracent");
    EXPECT_EQ(oem.m_strParameterExtension, "KsnPara");
    EXPECT_EQ(oem.m_strDisturbanceExtension, "KsnDr");
    EXPECT_EQ(oem.m_strStartRecorderExtension, "KsnSr");
    EXPECT_EQ(oem.m_strTrendRecorderExtension, "KsnTr");
    EXPECT_EQ(oem.m_strPageExtension, "KsnPage");
    EXPECT_EQ(oem.m_strScadaMapExtension, "KsnSMap");
    EXPECT_EQ(oem.m_strDefaultRasEntry, "Kestrion Direct Connection");
    EXPECT_FALSE(oem.m_bHasSplash);
    // With no library loaded there is nothing to select, which the return value reports.
    EXPECT_FALSE(oem.SelectOemResources());
}

TEST_F(OemResourcesTest, ProductLinesAndTheirNames)
{
    COemResources plain;
    plain.Load(Folder(), false);
    COemResources branded;
    // The OEM library goes into a subfolder so that the plain and the branded object can be
    // compared within one test.
    MakeProgramFolder(Path("oem"), {LIBRARY_OEM});
    branded.Load(Path("oem"), false);
    ASSERT_TRUE(branded.m_bOemLibraryLoaded);

    const struct
    {
        int line;
        bool enabled;
        bool enabledWithOem;
    } enabling[] = {{0, true, false}, {1, true, false},  {2, true, true},   {3, false, false},
                    {4, true, true},  {5, false, false}, {7, false, false}, {-1, false, false}};
    for (const auto& entry : enabling)
    {
        EXPECT_EQ(plain.IsProductLineEnabled(entry.line), entry.enabled) << entry.line;
        EXPECT_EQ(branded.IsProductLineEnabled(entry.line), entry.enabledWithOem) << entry.line;
    }
    EXPECT_EQ(plain.GetProductLineName(1, false), "TML3/SL");
    EXPECT_EQ(plain.GetProductLineName(2, false), "Tormalyn");
    EXPECT_EQ(plain.GetProductLineName(3, false), "Zu");
    EXPECT_EQ(plain.GetProductLineName(7, true), "Tormalyn");
    EXPECT_EQ(plain.GetProductLineName(7, false), "Kestrion");
    EXPECT_EQ(plain.GetProductLineName(0, true), "Kestrion");
    // The OEM library names no product family: the maker's name stands in.
    EXPECT_EQ(branded.GetProductLineName(9, false), "Oxwell Relays");
}

TEST_F(OemResourcesTest, TheLibraryReplacesTextsAndImagesAndWhatItLacksStaysEmpty)
{
    MakeProgramFolder(Folder(), {LIBRARY_OEM});
    COemResources oem;
    oem.Load(Folder(), false);
    ASSERT_TRUE(oem.m_bOemLibraryLoaded);
    EXPECT_EQ(oem.GetApplicationName(), "Brightline");
    EXPECT_EQ(oem.m_strMakerName, "Oxwell Relays");
    // The family that the library lacks does not fall back to the program's Kestrion. Only the
    // product line name has a substitute, the maker's name.
    EXPECT_EQ(oem.m_strProductFamily, "");
    EXPECT_EQ(oem.m_strProductLineName, "Oxwell Relays");
    EXPECT_EQ(oem.m_strProductFamily2, "Oxline");
    EXPECT_EQ(oem.m_strViewerTitle, "OxView");
    EXPECT_EQ(oem.m_strViewerName, "oxview");
    EXPECT_EQ(oem.m_strParameterExtension, "OxPara");
    EXPECT_EQ(oem.m_strDisturbanceExtension, "");
    EXPECT_EQ(oem.m_strDefaultRasEntry, "Oxwell Direct");
    EXPECT_TRUE(oem.m_bHasSplash);
    EXPECT_EQ(oem.m_hIconMain, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1}));
    EXPECT_TRUE(oem.m_hIcon504.empty());
    // The last byte tells the two logos apart: 3 when the second argument of Load is false, 4 when
    // it is true.
    EXPECT_EQ(oem.m_Logo.back(), 3);

    COemResources released;
    released.Load(Folder(), true);
    EXPECT_EQ(released.m_Logo.back(), 4);
}

TEST_F(OemResourcesTest, SelectingTheLibraryForAMomentAndReturningToTheBase)
{
    MakeProgramFolder(Folder(), {LIBRARY_OEM, LIBRARY_DEU});
    COemResources oem;
    oem.Load(Folder(), false);
    // Loading leaves the resources as they were.
    EXPECT_EQ(LoadString(IDS_APP_TITLE), "Omnivel");
    ASSERT_TRUE(oem.SelectOemResources());
    EXPECT_EQ(LoadString(IDS_APP_TITLE), "Brightline");
    EXPECT_EQ(LoadImage(RESOURCE_BITMAP, IDB_SPLASH).size(), 5u);
    oem.RestoreBaseResources();
    EXPECT_EQ(LoadString(IDS_APP_TITLE), "Omnivel");

    std::string error;
    const auto german =
        CResourceModule::Load(Folder() / "Omnivel_L_DEU.so", CResourceModule::VersionCheck::build, error);
    ASSERT_NE(german, nullptr) << error;
    // The base is replaced while the program's own resources are in use. After selecting the OEM
    // library once more, restoring must lead to this module and not back to the program's own
    // texts.
    oem.SetBaseResources(german);
    oem.SelectOemResources();
    oem.RestoreBaseResources();
    EXPECT_EQ(GetResourceModule(), german);
}

TEST_F(OemResourcesTest, ADamagedLibraryIsNotUsed)
{
    // A file of the right name that is no library counts as a missing one: the load flag stays
    // false and the program's own texts serve.
    WriteFile(Path(COemResources::OEM_LIBRARY), "no library");
    COemResources oem;
    oem.Load(Folder(), false);
    EXPECT_FALSE(oem.m_bOemLibraryLoaded);
    EXPECT_EQ(oem.GetApplicationName(), "Omnivel");
    EXPECT_EQ(oem.m_strMakerName, "Vantrel Vok");
}

} // namespace

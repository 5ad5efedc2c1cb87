/*
 * Checks the choice of a device model without its window: which family pages are offered, where
 * their models are listed from, what is preselected, which picture belongs to a model and what
 * Apply does in which order. The logic talks to a fake host whose fields the tests set beforehand
 * and whose recorded calls they compare afterwards. Hosts are made afresh per test, and per case
 * in the Apply test, so no recorded call carries over; the data model of the Apply test is shared
 * by its cases and gets its dependency mode reset before each.
 */
#include "dialogs/CDeviceFamilySheetLogic.h"

#include "CFakeNewFileHost.h"
#include "DialogsFixture.h"

#include <gtest/gtest.h>

namespace
{

// Builds a listing entry as if it had been found on disk; no file is needed. The path is plain
// concatenation, so the folder must end with "/": "/m/", "KSR-F400", "1.20" and ".dm" give
// "/m/KSR-F400_V1.20.dm".
dt_device_model_file Entry(const std::string& folder, const std::string& type, const std::string& version,
                           const std::string& extension)
{
    dt_device_model_file entry;
    entry.type = type;
    entry.version = version;
    entry.fileName = type + "_V" + version + extension;
    entry.fullPath = folder + entry.fileName;
    return entry;
}

} // namespace

TEST(DeviceFamilySheet, PagesPerOemStateAndTheirFolders)
{
    CFakeNewFileHost host;
    CDeviceFamilySheetLogic sheet(host, "");
    EXPECT_EQ(sheet.GetOfferedPages(),
              (std::vector<FamilyPage>{FamilyPage::ksn, FamilyPage::tml3, FamilyPage::sorrelLine,
                                       FamilyPage::zuLineV2}));
    // Set after the sheet was made: the pages must follow the host's present state, not the one at
    // construction.
    host.oemLibrary = true;
    EXPECT_EQ(sheet.GetOfferedPages(), (std::vector<FamilyPage>{FamilyPage::ksn, FamilyPage::zuLineV2}));

    EXPECT_EQ(sheet.GetFamilyFolder(0), "/models/Kestrion/");
    EXPECT_EQ(sheet.GetFamilyFolder(1), "/models/TML3SL/");
    EXPECT_EQ(sheet.GetFamilyFolder(3), "/models/TML3SL/");
    EXPECT_EQ(sheet.GetFamilyFolder(4), "/models/Zu_Line_V2/");
    EXPECT_EQ(sheet.GetFamilyFolder(5), "/models/Tormalyn_V2/");
    // A family number without a folder gives an empty string.
    EXPECT_EQ(sheet.GetFamilyFolder(6), "");
    // The folder from the command line replaces that of family 4 but leaves family 1 where it was.
    host.commandLineFolder = "/given/";
    EXPECT_EQ(sheet.GetFamilyFolder(4), "/given/");
    EXPECT_EQ(sheet.GetFamilyFolder(1), "/models/TML3SL/");
    EXPECT_EQ(CDeviceFamilySheetLogic::GetPageInfo(FamilyPage::sorrelLine).caption,
              std::string("Sorrel- / Zu-Line"));
}

TEST(DeviceFamilySheet, SorrelLinePageListsTheOlderZuLineAlsoWithoutSorrelModels)
{
    CFakeNewFileHost host;
    const CDeviceFamilySheetLogic sheet(host, "");
    const auto sorrel = Entry("/models/TML3SL/", "X200", "1000.0001", ".dm");
    const auto zu = Entry("/models/TML3SL/", "W100", "1000.0001", ".dm");
    // Listings are keyed by folder and family. Both families of this page share one folder, so the
    // family number alone keeps them apart; at first only family 3 has a listing.
    host.listings[{"/models/TML3SL/", 3}] = {zu};
    std::vector<dt_device_model_file> list;
    ASSERT_TRUE(sheet.ListPageModels(FamilyPage::sorrelLine, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].type, "W100");
    // With both families listed, family 2 comes before family 3 in the joined list.
    host.listings[{"/models/TML3SL/", 2}] = {sorrel};
    ASSERT_TRUE(sheet.ListPageModels(FamilyPage::sorrelLine, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].type, "X200");
    EXPECT_EQ(list[1].type, "W100");
    // The list still holds two entries from the call before, so this also proves that a failed
    // listing empties it.
    EXPECT_FALSE(sheet.ListPageModels(FamilyPage::zuLineV2, list));
    EXPECT_TRUE(list.empty());
}

TEST(DeviceFamilySheet, ItemTextsStartIndexAndStartPage)
{
    CFakeNewFileHost host;
    const std::vector<dt_device_model_file> list = {
        Entry("/m/", "KSR-F400", "1.20", ".dm"), Entry("/m/", "KSR-F400", "1.21", ".DeCon"),
        Entry("/m/", "M100", "1000.0001", ".dm"), Entry("/m/", "ZU20", "1.0", ".dm")};
    // "1.20" and "1.0" appear in the text, while the entry with version "1000.0001" shows its type
    // alone.
    const auto texts = CDeviceFamilySheetLogic::GetItemTexts(list);
    EXPECT_EQ(texts[0], "KSR-F400, Version 1.20");
    EXPECT_EQ(texts[1], "KSR-F400, Version 1.21");
    EXPECT_EQ(texts[2], "M100");
    EXPECT_EQ(texts[3], "ZU20, Version 1.0");

    // The recent file is matched with regard to case: the lower-case path finds nothing and falls
    // back to index 0, as does an empty one.
    EXPECT_EQ(CDeviceFamilySheetLogic(host, "/m/KSR-F400_V1.21.DeCon").GetStartIndex(list), 1);
    EXPECT_EQ(CDeviceFamilySheetLogic(host, "/m/ksr-f400_V1.21.DeCon").GetStartIndex(list), 0);
    EXPECT_EQ(CDeviceFamilySheetLogic(host, "").GetStartIndex(list), 0);

    const std::vector<FamilyPage> all = {FamilyPage::ksn, FamilyPage::tml3, FamilyPage::sorrelLine,
                                         FamilyPage::zuLineV2};
    const std::vector<FamilyPage> oem = {FamilyPage::ksn, FamilyPage::zuLineV2};
    struct Case
    {
        const char* recent;
        int start, startOem;
    };
    // The expected numbers are positions in the offered pages, not page values: the ZU20 file
    // starts at 3 among four pages and at 1 among two. A page that is not offered falls back to 0,
    // as for M100 in the shorter list.
    const Case cases[] = {
        {"/m/M100_V1000.0001.dm", 1, 0},
        {"/m/X200_V1000.0001.dm", 2, 0},
        {"/m/W100_V1000.0001.dm", 2, 0},
        {"/m/ZU20_V1.0.dm", 3, 1},
        {"/m/TML3_V1.0.dm", 0, 0},
        {"/m/KSR-F400_V1.20.dm", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.recent);
        const CDeviceFamilySheetLogic sheet(host, c.recent);
        EXPECT_EQ(sheet.GetStartPage(all), c.start);
        EXPECT_EQ(sheet.GetStartPage(oem), c.startOem);
    }
}

TEST(DeviceFamilySheet, Pictures)
{
    EXPECT_TRUE(CDeviceFamilySheetLogic::IsPlainVersion("?"));
    EXPECT_TRUE(CDeviceFamilySheetLogic::IsPlainVersion("1.20"));
    EXPECT_FALSE(CDeviceFamilySheetLogic::IsPlainVersion(""));
    EXPECT_FALSE(CDeviceFamilySheetLogic::IsPlainVersion("2.6b"));
    EXPECT_TRUE(CDeviceFamilySheetLogic::IsNewerVersion("2.6b"));
    EXPECT_TRUE(CDeviceFamilySheetLogic::IsNewerVersion("3"));
    // Not a plain comparison of numbers: "2.7" does not count as newer although "2.6b" does.
    EXPECT_FALSE(CDeviceFamilySheetLogic::IsNewerVersion("2.7"));
    EXPECT_FALSE(CDeviceFamilySheetLogic::IsNewerVersion(""));
    struct Case
    {
        FamilyPage page;
        const char* type;
        const char* version;
        std::uint32_t picture;
    };
    using L = CDeviceFamilySheetLogic;
    // The version is tested before the type: "1.20" gives the plain picture, "1.20a" one chosen by
    // the type's letter. For the distance and bay control types a newer version takes the next
    // picture id, so "2.5a" gives the base id and "2.6a" the base id plus one.
    const Case cases[] = {
        {FamilyPage::zuLineV2, "ZU2", "1.0", L::IDB_ZU_V2_PLAIN},
        {FamilyPage::zuLineV2, "ZU2", "?", L::IDB_ZU_V2_PLAIN},
        {FamilyPage::zuLineV2, "ZU2", "", L::IDB_ZU_V2_OTHER},
        {FamilyPage::tml3V2, "T3", "1.0a", L::IDB_TML3_V2_OTHER},
        {FamilyPage::ksn, "KSR-F400", "1.20", L::IDB_KSN_PLAIN},
        {FamilyPage::ksn, "KSR-F400", "1.20a", L::IDB_KSN_FEEDER},
        {FamilyPage::ksn, "KSR-T600", "1.20a", L::IDB_KSN_TRANSFORMER},
        {FamilyPage::ksn, "KSR-G700", "1.20a", L::IDB_KSN_GENERATOR},
        {FamilyPage::ksn, "KSR-M300", "1.20a", L::IDB_KSN_MOTOR},
        {FamilyPage::ksn, "XSR-D100", "2.6a", L::IDB_KSN_DISTANCE + 1},
        {FamilyPage::ksn, "XSR-D100", "2.5a", L::IDB_KSN_DISTANCE},
        {FamilyPage::ksn, "XSR-C100", "3.0a", L::IDB_KSN_BAY_CONTROL + 1},
        {FamilyPage::ksn, "XSR-X100", "1.0a", L::IDB_KSN_COMPACT},
        {FamilyPage::ksn, "XSR-X100", "1.0", L::IDB_KSN_OTHER_PLAIN},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.version);
        dt_device_model_file entry;
        entry.type = c.type;
        entry.version = c.version;
        EXPECT_EQ(L::GetPictureId(c.page, entry), c.picture);
    }
}

TEST(DeviceFamilySheet, OkSequences)
{
    CDataModelToHMI model;
    ASSERT_TRUE(DialogsFixture::Load(model));
    const auto ksn = Entry("/models/Kestrion/", "KSR-F400", "1.20", ".dm");
    struct Case
    {
        FamilyPage page;
        bool newData, configuration, numeric;
        bool closes;
        std::vector<std::string> calls;
        int dependencyMode;
    };
    const std::string newCall = "new " + ksn.fullPath.string();
    const std::string recent = "recent " + ksn.fullPath.string();
    // The call lists are exact, so they also fix where a refusal ends the sequence: failed new
    // data stop after "new", a refused configuration stops before "transfer all", and in both
    // cases the sheet stays open. The successful case with a numeric version goes from "new"
    // straight to "recent".
    const Case cases[] = {
        {FamilyPage::ksn,
         true,
         true,
         false,
         true,
         {"release", newCall, "configuration", "transfer all", recent, "origin 2", "tree"},
         0},
        {FamilyPage::ksn, true, false, false, false, {"release", newCall, "configuration"}, 0},
        {FamilyPage::ksn, false, true, false, false, {"release", newCall}, 0},
        {FamilyPage::tml3, true, true, true, true, {"release", newCall, recent, "origin 2", "tree"}, 0},
        {FamilyPage::sorrelLine, false, true, true, false, {"release", newCall}, 0},
        {FamilyPage::zuLineV2,
         true,
         true,
         false,
         true,
         {"release", newCall, "configuration", "transfer all", recent, "origin 2", "tree"},
         1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(CDeviceFamilySheetLogic::GetPageInfo(c.page).caption);
        CFakeNewFileHost host;
        host.model = &model;
        host.newDataSucceeds = c.newData;
        host.configurationOk = c.configuration;
        host.numericVersion = c.numeric;
        // 7 is none of the expected modes, so the check below passes only if Apply has set the
        // mode itself.
        model.SetDependencyMode(7);
        CDeviceFamilySheetLogic sheet(host, "");
        EXPECT_EQ(sheet.Apply(c.page, ksn), c.closes);
        EXPECT_EQ(host.calls, c.calls);
        // The mode is compared only where the sheet closes; the 0 in the other rows is a filler.
        if (c.closes)
        {
            EXPECT_EQ(model.GetDependencyMode(), c.dependencyMode);
        }
    }
}

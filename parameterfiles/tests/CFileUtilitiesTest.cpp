// File kinds with their extensions, descriptions and dialog filters, and the whole-file helpers.
#include "parameterfiles/CFileUtilities.h"

#include "CFakeParameterFileHost.h"
#include "CRecordingMessagePresenter.h"
#include "TempFolder.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace
{

using Kind = CFileUtilities;

TEST(ProductLines, NamesOfTheLinesAndTheirFamilyRule)
{
    struct Case
    {
        int line;
        int family;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, "Kestrion"}, {1, 0, "TML3/SL"},   {2, 0, "Tormalyn"},  {3, 0, "ZU"},
        {4, 5, "Kestrion"}, {7, 5, "Tormalyn"},  {7, 0, "Kestrion"},  {7, 1, "Kestrion"},
        {9, 5, "Kestrion"}, {-1, 0, "Kestrion"}, {12, 5, "Kestrion"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProductLineName(c.line, c.family, "Kestrion"), c.name) << c.line << " " << c.family;
}

// m_Host has to stay above m_Files: members are constructed in declaration order, and m_Files
// takes the host in its constructor.
class CFileUtilitiesTest : public TempFolderTest
{
protected:
    CFakeParameterFileHost m_Host;
    CFileUtilities m_Files{m_Host};
};

TEST_F(CFileUtilitiesTest, ExtensionsOfEveryKindByModelFamily)
{
    struct Case
    {
        int family;
        bool modbus;
        // Indexed by the kind number, so the entries stand for kinds 0 to 10 in that order. The
        // last one is empty because kind 10 has no extension.
        const char* extensions[11];
    };
    // Index 4 varies most: family 1 gives DSB without Modbus and CFG with it, family 3 gives KsnDr
    // although Modbus is on, and family 5 gives TmlDr. Indexes 0 to 3 and 8 are the same in all
    // the rows.
    const Case cases[] = {
        // The newer family: the application's own extensions.
        {0,
         false,
         {"KsnPara", "Tml3SlPara", "TmlPara", "ZuPara", "KsnDr", "KsnSr", "KsnTr", "KsnPage", "Slvp",
          "KsnSMap", ""}},
        // The older serial line: its disturbance records by the Modbus setting, never the Tormalyn ones.
        {1,
         false,
         {"KsnPara", "Tml3SlPara", "TmlPara", "ZuPara", "DSB", "KsnSr", "KsnTr", "KsnPage", "Slvp", "KsnSMap",
          ""}},
        {1,
         true,
         {"KsnPara", "Tml3SlPara", "TmlPara", "ZuPara", "CFG", "KsnSr", "KsnTr", "KsnPage", "Slvp", "KsnSMap",
          ""}},
        {2,
         true,
         {"KsnPara", "Tml3SlPara", "TmlPara", "ZuPara", "CFG", "KsnSr", "KsnTr", "KsnPage", "Slvp", "KsnSMap",
          ""}},
        {3,
         true,
         {"KsnPara", "Tml3SlPara", "TmlPara", "ZuPara", "KsnDr", "KsnSr", "KsnTr", "KsnPage", "Slvp",
          "KsnSMap", ""}},
        {5,
         true,
         {"KsnPara", "Tml3SlPara", "TmlPara", "ZuPara", "TmlDr", "TmlSr", "TmlTr", "TmlPage", "Slvp",
          "TmlSMap", ""}},
    };
    for (const Case& c : cases)
    {
        // One m_Files serves all the rows, so the family and the Modbus setting must be read from
        // the host at the call and not kept from construction.
        m_Host.m_ModelFamily = c.family;
        m_Host.m_ModbusUsed = c.modbus;
        for (int kind = 0; kind <= 10; ++kind)
            EXPECT_EQ(m_Files.GetFileExtension(kind), c.extensions[kind])
                << "kind " << kind << ", family " << c.family << ", Modbus " << c.modbus;
    }
    EXPECT_EQ(m_Files.GetFileExtension(-1), "");
}

TEST_F(CFileUtilitiesTest, TheApplicationsTextsReplaceTheEnglishOnes)
{
    // SetResourceModule hands back the module it replaces, and the last line of the test restores
    // it so that later tests find the English texts. The checks between are EXPECT and not ASSERT,
    // so a failing one does not skip that step.
    const auto english =
        SetResourceModule(CResourceModule::FromStrings({{IDS_PARAMETER_EXTENSION, "AcmePara"},
                                                        {IDS_DISTURBANCE_EXTENSION, "AcmeDr"},
                                                        {IDS_SINGLE_LINE_DIAGRAM, "Einlinienbild"},
                                                        {IDS_PARAMETER_DESCRIPTION, "%s-Parameter"},
                                                        {IDS_ALL_FILES, "Alle Dateien"}}));
    m_Host.m_ProductName = "Acme";
    EXPECT_EQ(m_Files.GetFileExtension(Kind::KIND_PARAMETER_FILE), "AcmePara");
    EXPECT_EQ(m_Files.GetFileExtension(Kind::KIND_DISTURBANCE_RECORD), "AcmeDr");
    EXPECT_EQ(m_Files.GetFileKindDescription(Kind::KIND_SINGLE_LINE_PAGE), "Einlinienbild");
    EXPECT_EQ(m_Files.GetParameterDescription(Kind::KIND_PARAMETER_FILE), "Acme-Parameter");
    EXPECT_EQ(m_Files.GetFileDialogFilter(Kind::KIND_SINGLE_LINE_PAGE),
              "Acme Einlinienbild (*.KsnPage)|*.KsnPage|Alle Dateien (*.*)|*.*||");
    // The Tormalyn extensions are no texts of the application.
    m_Host.m_ModelFamily = 5;
    // Family 5 takes precedence over the replaced text: AcmeDr is still set, yet TmlDr comes back.
    EXPECT_EQ(m_Files.GetFileExtension(Kind::KIND_DISTURBANCE_RECORD), "TmlDr");
    SetResourceModule(english);
}

TEST_F(CFileUtilitiesTest, DescriptionsAndParameterDescriptions)
{
    // The entries sit at their kind number: 5, 7, 8 and 9 have a text, the others are empty. The
    // parameter kinds get theirs from GetParameterDescription instead.
    const char* descriptions[] = {"",
                                  "",
                                  "",
                                  "",
                                  "",
                                  "Start Recorder File",
                                  "",
                                  "Single-line Diagram",
                                  "Single-line (SLVP Format)",
                                  "SCADA Mapping File",
                                  ""};
    for (int kind = 0; kind <= 10; ++kind)
        EXPECT_EQ(m_Files.GetFileKindDescription(kind), descriptions[kind]) << kind;

    EXPECT_EQ(m_Files.GetParameterDescription(Kind::KIND_PARAMETER_FILE), "Kestrion Parameter");
    EXPECT_EQ(m_Files.GetParameterDescription(Kind::KIND_TML3SL_PARAMETER_FILE), "TML3/SL Parameter");
    EXPECT_EQ(m_Files.GetParameterDescription(Kind::KIND_TML_PARAMETER_FILE), "Tormalyn Parameter");
    EXPECT_EQ(m_Files.GetParameterDescription(Kind::KIND_ZU_PARAMETER_FILE), "ZU Parameter");
}

TEST_F(CFileUtilitiesTest, DialogFiltersAndSettings)
{
    // A kind without description keeps both blanks of the format.
    EXPECT_EQ(m_Files.GetFileDialogFilter(Kind::KIND_PARAMETER_FILE),
              "Kestrion  (*.KsnPara)|*.KsnPara|All Files (*.*)|*.*||");
    EXPECT_EQ(m_Files.GetFileDialogFilter(Kind::KIND_TML3SL_PARAMETER_FILE),
              "TML3/SL  (*.Tml3SlPara)|*.Tml3SlPara|All Files (*.*)|*.*||");
    EXPECT_EQ(m_Files.GetFileDialogFilter(Kind::KIND_SLVP_PAGE),
              "Kestrion Single-line (SLVP Format) (*.Slvp)|*.Slvp|All Files (*.*)|*.*||");
    m_Host.m_ModelFamily = 5;
    // The filters built above have recorded their lines too; without this the list checked below
    // would hold more than one request.
    m_Host.m_LinesAsked.clear();
    EXPECT_EQ(m_Files.GetFileDialogFilter(Kind::KIND_SINGLE_LINE_PAGE),
              "Tormalyn Single-line Diagram (*.TmlPage)|*.TmlPage|All Files (*.*)|*.*||");
    EXPECT_EQ(m_Host.m_LinesAsked, std::vector<int>{7});

    // A given path becomes the initial path and turns explorerStyle off; with an empty path,
    // checked below, it is on.
    const dt_file_dialog preset =
        m_Files.GetOpenFileDialog("/data/feeder.TmlPage", Kind::KIND_SINGLE_LINE_PAGE);
    EXPECT_EQ(preset.initialPath, "/data/feeder.TmlPage");
    EXPECT_EQ(preset.defaultExtension, "TmlPage");
    EXPECT_TRUE(preset.fileMustExist && preset.hideReadOnly && preset.resizable);
    EXPECT_FALSE(preset.overwritePrompt);
    EXPECT_FALSE(preset.explorerStyle);
    EXPECT_TRUE(m_Files.GetOpenFileDialog("", Kind::KIND_SINGLE_LINE_PAGE).explorerStyle);

    // The family is still 5, so the extension is TmlSMap, but the filter starts with Kestrion,
    // because the line used for this kind does not become Tormalyn. The save dialog asks before
    // overwriting and accepts a file that does not exist.
    const dt_file_dialog save = m_Files.GetSaveFileDialog("Feeder 1", Kind::KIND_SCADA_MAPPING);
    EXPECT_EQ(save.initialPath, "Feeder 1");
    EXPECT_EQ(save.defaultExtension, "TmlSMap");
    EXPECT_EQ(save.filter, "Kestrion SCADA Mapping File (*.TmlSMap)|*.TmlSMap|All Files (*.*)|*.*||");
    EXPECT_TRUE(save.overwritePrompt && save.hideReadOnly && save.resizable && save.explorerStyle);
    EXPECT_FALSE(save.fileMustExist);
}

TEST_F(CFileUtilitiesTest, WritingUtf16WithItsByteOrderMark)
{
    const auto path = Path("text.txt");
    ASSERT_TRUE(CFileUtilities::WriteFile(path, ""));
    EXPECT_EQ(ReadFile(path), "\xFF\xFE");

    // "Ä€" and a character beyond the basic plane (a surrogate pair).
    ASSERT_TRUE(CFileUtilities::WriteFile(path, "A\xC3\x84\xE2\x82\xAC\xF0\x9F\x98\x80"));
    // The length is explicit because the text contains NUL bytes: 2 bytes for the mark, 2 each for
    // A, Ä and €, and 4 for the surrogate pair make 12. U+1F600 is D83D DE00, stored low byte
    // first as 3D D8 00 DE. The literal is split so that the A is not read as part of the hex
    // escape before it.
    EXPECT_EQ(ReadFile(path), std::string("\xFF\xFE"
                                          "A\0\xC4\0\xAC\x20\x3D\xD8\x00\xDE",
                                          12));
}

TEST_F(CFileUtilitiesTest, AFailedWriteIsShownAndLeavesTheFolderAsItWas)
{
    CRecordingMessagePresenter messages;
    const auto folder = Path("target");
    std::filesystem::create_directory(folder);
    WriteFile(folder / "keep", "kept");
    // A folder stands where the file should go, so this write cannot succeed; the next call fails
    // because the parent folder is missing.
    EXPECT_FALSE(CFileUtilities::WriteFile(folder, "text"));
    EXPECT_FALSE(CFileUtilities::SaveDataToFile(Path("missing") / "file.bin", "data"));
    ASSERT_EQ(messages.Messages().size(), 2u);
    EXPECT_NE(messages.Texts()[0].find(folder.string()), std::string::npos);
    EXPECT_EQ(messages.Messages()[0].icon, MessageIcon::error);
    EXPECT_EQ(ReadFile(folder / "keep"), "kept");
    // The count is not recursive and expects just the target folder, so a temporary file left
    // beside it would show up as a second entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder()), {}), 1);

    // Unlike WriteFile, this helper stores the bytes as given, without a mark or conversion, and a
    // NUL does not end them.
    ASSERT_TRUE(CFileUtilities::SaveDataToFile(Path("file.bin"), std::string("a\0b", 3)));
    EXPECT_EQ(ReadFile(Path("file.bin")), std::string("a\0b", 3));
}

TEST_F(CFileUtilitiesTest, ReadingWholeFilesWithinTheLimit)
{
    CRecordingMessagePresenter messages;
    std::string data = "left over";
    WriteFile(Path("empty"), "");
    // An empty file returns false but shows no message, unlike the refused files below. The old
    // content of data is cleared all the same.
    EXPECT_FALSE(CFileUtilities::OpenAndReadFile(Path("empty"), data));
    EXPECT_TRUE(data.empty());
    EXPECT_TRUE(messages.Messages().empty());

    WriteFile(Path("data"), std::string("x\0y", 3));
    ASSERT_TRUE(CFileUtilities::OpenAndReadFile(Path("data"), data));
    EXPECT_EQ(data, std::string("x\0y", 3));

    struct Case
    {
        const char* name;
        std::filesystem::path path;
        std::uint64_t limit;
    };
    // Nobody opens the FIFO for writing, so a plain blocking open for reading would wait for ever
    // and hang the test.
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    const Case refused[] = {
        {"missing", Path("missing"), CFileUtilities::DEFAULT_READ_LIMIT},
        {"a folder", Folder(), CFileUtilities::DEFAULT_READ_LIMIT},
        {"a FIFO, which must not block", Path("fifo"), CFileUtilities::DEFAULT_READ_LIMIT},
        {"larger than the limit", Path("data"), 2},
    };
    for (const Case& c : refused)
    {
        // Clearing the messages and refilling data makes the checks belong to the current case. In
        // the last one the file has 3 bytes, one more than its limit of 2.
        messages.Clear();
        data = "left over";
        EXPECT_FALSE(CFileUtilities::OpenAndReadFile(c.path, data, c.limit)) << c.name;
        EXPECT_TRUE(data.empty()) << c.name;
        ASSERT_EQ(messages.Messages().size(), 1u) << c.name;
        EXPECT_NE(messages.Texts()[0].find(c.path.string()), std::string::npos) << c.name;
    }
}

TEST(CFileUtilitiesPaths, NameAndPathWithoutExtension)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* withoutExtension;
    };
    // The extension starts at the last dot of the last path part: KSR-F400_V1.20.dm_L_DEU loses
    // .dm_L_DEU and keeps the dot in 1.20, while the dot in /data.d/name belongs to a folder and
    // cuts nothing. A trailing dot goes from the path but stays in the name.
    const Case cases[] = {
        {"/data/relays/Feeder 1.KsnPara", "Feeder 1.KsnPara", "/data/relays/Feeder 1"},
        {"/data/relays/KSR-F400_V1.20.dm_L_DEU", "KSR-F400_V1.20.dm_L_DEU", "/data/relays/KSR-F400_V1.20"},
        {"relative/name", "name", "relative/name"},
        {"/data.d/name", "name", "/data.d/name"},
        {"name.", "name.", "name"},
        {"/data/", "", "/data/"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CFileUtilities::GetFileName(c.path), c.name) << c.path;
        EXPECT_EQ(CFileUtilities::GetPathWithoutExtension(c.path), c.withoutExtension) << c.path;
    }
    EXPECT_EQ(CFileUtilities::GetCurrentDirectory(), std::filesystem::current_path().string());
}

} // namespace

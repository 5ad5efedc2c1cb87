// Saving records received from a device: the record names built from device texts, the save
// dialog of each kind and family, the recorder container with the model and the pages' text
// replacements, the older line's moved files, and what is offered for display afterwards.
#include "parameterfiles/CRecorderUtilities.h"

#include "ServiceFixture.h"
#include "datamodel/CTimeUtilities.h"
#include "parameterfiles/CFileUtilities.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace ServiceFixture;
namespace fs = std::filesystem;

using dt_pairs = std::vector<std::pair<std::string, std::string>>;

const std::string RECORD = "<?xml version=\"1.0\"?><RecorderData samples=\"3\">1 2 3</RecorderData>";
// Seventeen digits as a device gives them: 2023, 10, 05, 14, 30, 15 and 123 milliseconds, which a
// file name shows as 2023_10_05__14_30_15_123.
const std::string RAW_TIME = "20231005143015123";

// Gives a test a current model in one of two ways: by opening a container written here, or by new
// data of the older line. Target paths are queued for the fake save dialog before the call that
// opens it.
class CRecorderUtilitiesTest : public CServiceTest
{
protected:
    // Forgets the messages and host calls of the opening, so that later checks see only what
    // saving a record causes. The open is checked with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    fs::path OpenContainer()
    {
        const fs::path file = Path("Feeder.KsnPara");
        WriteContainer(file, ParameterText());
        EXPECT_TRUE(m_Service.CreateAndOpenFile(file));
        m_Messages.Clear();
        m_Host.m_Calls.clear();
        return file;
    }

    // New data of a model of the older line's first family, whose records arrive as files.
    void NewOlderLineData()
    {
        const fs::path model = m_Models / "M100_V1234.5678.dm";
        const std::string text =
            ModelFixture::Replace(std::string(ModelFixture::MODEL), "device=\"KSR-T100\"", "device=\"M100\"");
        WriteFile(model,
                  ModelFixture::Variant(text, "versionContent=\"1.00\"", "versionContent=\"1234.5678\""));
        ASSERT_TRUE(m_Service.NewParameterData("1234.5678", "M100", false, model));
        ASSERT_TRUE(m_Service.IsTml3SlModel());
        m_Host.m_ModelFamily = 1;
    }

    // Queue one path for each dialog that is to be accepted. With no path queued the dialog counts
    // as cancelled, which the first half of the dialog test relies on.
    void ChooseInSaveDialog(const fs::path& path) { m_Host.m_DialogPaths.push_back(path.string()); }
};

// The name is the device text, then "_SN" and the serial number unless that is empty, then "_" and
// the time. ASCII letters, digits, "." and "-" stay, other characters become one "_" each, even a
// two-byte one such as the u umlaut, and a leading "." is replaced too. So "../../etc/passwd"
// becomes "_._.._etc_passwd" and holds no folder step.
TEST_F(CRecorderUtilitiesTest, RecordNamesKeepOnlySafeCharacters)
{
    struct Case
    {
        const char* device;
        const char* serial;
        std::string time;
        const char* name;
    };
    const std::string trendTime = CTimeUtilities().GetFileTimeStamp();
    // Seventeen digits are split with milliseconds and fourteen without; a time of another form,
    // such as "x/y", is cleaned like the other texts and gives "x_y". An empty device leaves the
    // name starting with the separator.
    const Case cases[] = {
        {"D1", "12345", RAW_TIME, "D1_SN12345_2023_10_05__14_30_15_123"},
        {"D1", "", RAW_TIME, "D1_2023_10_05__14_30_15_123"},
        {"D1", "", "20231005143015", "D1_2023_10_05__14_30_15"},
        {"Feeder 1/Bay 2", "A-7.1", RAW_TIME, "Feeder_1_Bay_2_SNA-7.1_2023_10_05__14_30_15_123"},
        {"../../etc/passwd", "", RAW_TIME, "_._.._etc_passwd_2023_10_05__14_30_15_123"},
        {"..", "..", "..", "_._SN.._.."},
        {"Umspannwerk S\xc3\xbc"
         "d",
         "", RAW_TIME, "Umspannwerk_S_d_2023_10_05__14_30_15_123"},
        {"a\\b:c*?\"<>|%s", "", "x/y", "a_b_c_______s_x_y"},
        {"", "", RAW_TIME, "_2023_10_05__14_30_15_123"},
    };
    for (const Case& c : cases)
    {
        m_Host.m_DeviceName = c.device;
        m_Host.m_SerialNumber = c.serial;
        const CRecorderUtilities utilities(m_Service, m_Host);
        EXPECT_EQ(utilities.MakeRecordFileName(c.time), c.name) << c.device;
    }
    // A trend record carries the local time it was received, without milliseconds.
    m_Host.m_DeviceName = "D1";
    m_Host.m_SerialNumber = "";
    const std::string trend = CRecorderUtilities(m_Service, m_Host).MakeRecordFileName(trendTime);
    EXPECT_EQ(trend.size(), std::string("D1_2023_10_05__14_30_15").size()) << trend;
}

TEST_F(CRecorderUtilitiesTest, TheSaveDialogOfEachKindAndFamily)
{
    m_Host.m_DeviceName = "D1";
    m_Host.m_SerialNumber = "12345";
    struct Case
    {
        int kind;
        std::string filter;
    };
    const Case cases[] = {
        {CFileUtilities::KIND_DISTURBANCE_RECORD,
         "Kestrion Disturbance Files (*.KsnDr)|*.KsnDr|All Files (*.*)|*.*||"},
        {CFileUtilities::KIND_START_RECORD,
         "Kestrion Start Recorder Files (*.KsnSr)|*.KsnSr|All Files (*.*)|*.*||"},
        {CFileUtilities::KIND_TREND_RECORD,
         "Kestrion Trend Recorder Files (*.KsnTr)|*.KsnTr|All Files (*.*)|*.*||"},
    };
    for (const Case& c : cases)
    {
        m_Host.m_Dialogs.clear();
        CRecorderUtilities utilities(m_Service, m_Host);
        // Cancelled: nothing chosen.
        EXPECT_FALSE(utilities.SelectTargetFile(c.kind, RAW_TIME));
        ASSERT_EQ(m_Host.m_Dialogs.size(), 1u);
        const dt_file_dialog& dialog = m_Host.m_Dialogs[0];
        EXPECT_EQ(dialog.filter, c.filter);
        EXPECT_EQ(dialog.initialPath, "D1_SN12345_2023_10_05__14_30_15_123");
        EXPECT_EQ(dialog.defaultExtension, CFileUtilities(m_Host).GetFileExtension(c.kind));
        EXPECT_TRUE(dialog.overwritePrompt);
        EXPECT_TRUE(dialog.hideReadOnly);
        EXPECT_TRUE(utilities.GetRecordFile().empty());
    }

    // The older line names its family "TML3"; through Modbus its records are COMTRADE files.
    NewOlderLineData();
    m_Host.m_ModbusUsed = true;
    m_Host.m_Dialogs.clear();
    const fs::path target = Path("Record.CFG");
    ChooseInSaveDialog(target);
    CRecorderUtilities older(m_Service, m_Host);
    // These two files are found through the path "received" without extension: received.cfg
    // becomes the chosen Record.CFG, and received.dat takes the target's stem to become
    // Record.dat.
    WriteFile(Path("received.cfg"), "cfg");
    WriteFile(Path("received.dat"), "dat");
    // A successful save goes on to ask whether to display the record. SaveRecord still returns
    // true after a no, so declining does not count as a failed save.
    m_Messages.QueueAnswer(MessageAnswer::no);
    EXPECT_TRUE(older.SaveRecord(CFileUtilities::KIND_DISTURBANCE_RECORD, RAW_TIME, "", Path("received")));
    ASSERT_EQ(m_Host.m_Dialogs.size(), 1u);
    EXPECT_EQ(m_Host.m_Dialogs[0].filter, "TML3 Disturbance Files (*.CFG)|*.CFG|All Files (*.*)|*.*||");
    EXPECT_EQ(older.GetRecordFile(), target);
    EXPECT_EQ(ReadFile(target), "cfg");
    EXPECT_EQ(ReadFile(Path("Record.dat")), "dat");
}

// Each case puts files into a folder, moves them as "tmp" to the target and compares what lies
// there afterwards. One missing part does not stop the other from being moved: with tmp.cfg alone,
// Record.CFG appears and the result is still false.
TEST_F(CRecorderUtilitiesTest, TheOlderLinesMovesReportEveryFailure)
{
    struct Case
    {
        const char* name;
        bool modbus;
        std::vector<std::string> received;
        bool moved;
        // Sorted as FolderNames returns it: capitals before small letters, so Record.CFG comes
        // before Record.dat, and Record.DSB before tmp.dat.
        std::vector<std::string> after;
    };
    // Over Modbus a record is a .cfg with its .dat and both are needed; otherwise it is one .dsb,
    // and a .dat beside it is left where it was.
    const Case cases[] = {
        // The gateway's files are in lower case, the saved record keeps the kind's extension.
        {"configuration and data file", true, {"tmp.cfg", "tmp.dat"}, true, {"Record.CFG", "Record.dat"}},
        {"native record alone", false, {"tmp.dsb", "tmp.dat"}, true, {"Record.DSB", "tmp.dat"}},
        {"data file missing", true, {"tmp.cfg"}, false, {"Record.CFG"}},
        {"configuration missing", true, {"tmp.dat"}, false, {"Record.dat"}},
        {"nothing received", false, {}, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CTempFolder folder("recorder-moves");
        m_Host.m_ModelFamily = 1;
        m_Host.m_ModbusUsed = c.modbus;
        // Each file holds its own name as content, so the check below can tell which one became
        // the target. A list that is to succeed therefore starts with the main file.
        for (const std::string& name : c.received)
            WriteFile(folder.Path(name), name);
        // An older record of the same name is replaced.
        const fs::path target = folder.Path(c.modbus ? "Record.CFG" : "Record.DSB");
        CRecorderUtilities utilities(m_Service, m_Host, target);
        EXPECT_EQ(utilities.MoveReceivedFiles(folder.Path("tmp")), c.moved);
        EXPECT_EQ(FolderNames(folder.Get()), c.after);
        if (c.moved)
        {
            EXPECT_EQ(ReadFile(target), c.received.front());
        }
    }
}

// A rename cannot cross file systems, so the move has to fall back to copying and then deleting
// the source. The test needs a second file system and skips itself where none is found.
TEST_F(CRecorderUtilitiesTest, AcrossFileSystemsTheRecordIsCopiedAndTheReceivedFileRemoved)
{
    const fs::path other = "/dev/shm";
    // The word struct is needed because the function stat hides the type of the same name.
    struct stat tmp
    {
    };
    struct stat shm
    {
    };
    if (::stat(Folder().c_str(), &tmp) != 0 || ::stat(other.c_str(), &shm) != 0 || tmp.st_dev == shm.st_dev)
        GTEST_SKIP() << "no second file system to move across";
    const fs::path away = other / ("recorder-moves-" + std::to_string(::getpid()));
    fs::create_directories(away);
    WriteFile(away / "tmp.dsb", "native");
    m_Host.m_ModelFamily = 1;
    m_Host.m_ModbusUsed = false;
    CRecorderUtilities utilities(m_Service, m_Host, Path("Record.DSB"));
    EXPECT_TRUE(utilities.MoveReceivedFiles(away / "tmp"));
    EXPECT_EQ(ReadFile(Path("Record.DSB")), "native");
    EXPECT_FALSE(fs::exists(away / "tmp.dsb"));
    // This folder lies outside the fixture's own, so it is removed here. The checks above are
    // EXPECT, which lets the test reach this line even when one fails.
    fs::remove_all(away);
}

// Carries a text record the whole way from the dialog to the viewer. The dialog path and the
// answer are both queued before SaveRecord, which asks for them within the one call.
TEST_F(CRecorderUtilitiesTest, ARecordBecomesARecorderContainerWithTheModelAndTheTextReplacements)
{
    OpenContainer();
    m_Host.m_DeviceName = "F400";
    const fs::path target = Path("F400_record.KsnDr");
    ChooseInSaveDialog(target);
    CRecorderUtilities utilities(m_Service, m_Host);
    m_Messages.QueueAnswer(MessageAnswer::yes);
    ASSERT_TRUE(utilities.SaveRecord(CFileUtilities::KIND_DISTURBANCE_RECORD, RAW_TIME, RECORD, {}));

    // The container's own variant names, the record, the replacements, and the MetaData last.
    EXPECT_EQ(EntryNames(target), (std::vector<std::string>{"DeviceModel", "DeviceModel_l_deu",
                                                            "RecorderData", "ExtendedSettings", "MetaData"}));
    CZipArchive archive;
    ASSERT_TRUE(archive.Open(target));
    std::string text;
    ASSERT_EQ(archive.ExtractByName("RecorderData", text), CZipArchive::ReadResult::ok);
    EXPECT_EQ(text, RECORD);
    ASSERT_EQ(archive.ExtractByName("DeviceModel", text), CZipArchive::ReadResult::ok);
    EXPECT_EQ(text, SampleModel());
    ASSERT_EQ(archive.ExtractByName("ExtendedSettings", text), CZipArchive::ReadResult::ok);
    // Only a piece of the XML is looked for, so the order of the attributes counts but not the
    // rest of the document.
    EXPECT_NE(text.find("name=\"-Q0 Feeder breaker\" ref=\"/Ctrl_Q0\" type=\"textReplacement\""),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("from=\"Ctrl_Q1/DDI/Q1_Open\" to=\"Ctrl_Q1\" type=\"overload\""), std::string::npos)
        << text;

    // Then the offer to display it.
    ASSERT_EQ(m_Messages.Texts(),
              std::vector<std::string>{"Do you want to display the received data with \"Tracent\"?"});
    EXPECT_EQ(m_Messages.Messages()[0].buttons, MessageButtons::yes_no);
    EXPECT_EQ(m_Messages.Messages()[0].icon, MessageIcon::question);
    EXPECT_TRUE(m_Host.Called("OpenRecorderFileInViewer " + target.string()));
    EXPECT_EQ(m_Host.m_WaitDepth, 0);
}

// A module takes the text of the switchgear above it, reached through _parent and over other
// modules if need be. Sup_CBM leads to Sup_TCS and from there to Ctrl_Q0, so it is shown as "-Q0
// Feeder breaker".
TEST_F(CRecorderUtilitiesTest, TextReplacementsFollowTheModulesBelowASwitchgear)
{
    // Below Q0 lie two modules, one below the other; below Q8, whose page names it without "/", one.
    std::string model = SampleModel();
    for (const auto& [from, to] : dt_pairs{
             {"<Sup_TCS type=\"mdm\"", "<Sup_TCS _parent=\"Ctrl_Q0\" type=\"mdm\""},
             {"<Sup_CBM type=\"mdm\"", "<Sup_CBM _parent=\"Sup_TCS\" type=\"mdm\""},
             {"<Fn_FL type=\"mdm\"", "<Fn_FL _parent=\"Ctrl_Q8\" type=\"mdm\""},
         })
    {
        ASSERT_NE(model.find(from), std::string::npos) << from;
        model = ModelFixture::Replace(model, from, to);
    }
    const fs::path file = m_Models / "KSR-F400_V1.20.dm";
    WriteFile(file, ModelFixture::Checksummed(model));
    WriteFile(m_Models / "KSR-F400_V1.20.dm_L_DEU", GermanTexts());
    // New data brings a model but no page, unlike the sample container, so the first call below
    // meets a service without one.
    ASSERT_TRUE(m_Service.NewParameterData("1.20", "KSR-F400", false, file));

    CRecorderUtilities utilities(m_Service, m_Host);
    dt_extended_settings settings;
    settings.overloads.emplace_back("left", "over");
    // No page: no replacements, and what was there is gone.
    EXPECT_FALSE(utilities.GetTextReplacements(settings));
    EXPECT_TRUE(settings.overloads.empty());

    m_Service.SetSLVP("Feeder.slvp", SamplePage());
    ASSERT_TRUE(utilities.GetTextReplacements(settings));
    // Pairs of shown text and reference, compared in order: the three entries of the page itself
    // first, then the modules below them. The page's "Ctrl_Q8" stays without "/", while the module
    // references get one.
    EXPECT_EQ(settings.textReplacements, (dt_pairs{{"-Q1 Busbar disconnector", "/Ctrl_Q1"},
                                                   {"-Q0 Feeder breaker", "/Ctrl_Q0"},
                                                   {"-Q8 Earthing switch", "Ctrl_Q8"},
                                                   {"-Q0 Feeder breaker", "/Sup_TCS"},
                                                   {"-Q0 Feeder breaker", "/Sup_CBM"},
                                                   {"-Q8 Earthing switch", "/Fn_FL"}}));
    EXPECT_EQ(settings.overloads, (dt_pairs{{"Ctrl_Q1/DDI/Q1_Open", "Ctrl_Q1"},
                                            {"Ctrl_Q1/DDI/Q1_Close", "Ctrl_Q1"},
                                            {"Ctrl_Q0/DDI/Q0_Open", "Ctrl_Q0"},
                                            {"Ctrl_Q0/DDI/Q0_Close", "Ctrl_Q0"}}));

    // A page that does not load gives none; the record is still saved, without replacements.
    std::string damaged = SamplePage();
    // Eight characters replace eight, so the page keeps its length and differs in one digit, which
    // is enough for it to be refused.
    damaged.replace(damaged.find("Feeder 1"), 8, "Feeder 9");
    m_Service.SetSLVP("Feeder.slvp", damaged);
    EXPECT_FALSE(utilities.GetTextReplacements(settings));
    const fs::path target = Path("Record.KsnDr");
    ChooseInSaveDialog(target);
    m_Messages.QueueAnswer(MessageAnswer::no);
    ASSERT_TRUE(utilities.SaveRecord(CFileUtilities::KIND_DISTURBANCE_RECORD, RAW_TIME, RECORD, {}));
    // With no replacements the ExtendedSettings entry is left out altogether. The variant's entry
    // ends in _L_DEU here, as its model file does, where the opened container gave _l_deu.
    EXPECT_EQ(EntryNames(target),
              (std::vector<std::string>{"DeviceModel", "DeviceModel_L_DEU", "RecorderData", "MetaData"}));
    EXPECT_FALSE(m_Host.Called("OpenRecorderFileInViewer " + target.string()));
}

// Two ways for the writing to fail: the folder does not exist, or the file cannot grow far enough.
// Each gives exactly one message and no display question, and the target is left as it was before,
// absent or with its old content.
TEST_F(CRecorderUtilitiesTest, AContainerThatCannotBeWrittenSaysWhyAndOffersNothing)
{
    OpenContainer();
    const fs::path target = Folder() / "missing" / "Record.KsnDr";
    ChooseInSaveDialog(target);
    CRecorderUtilities utilities(m_Service, m_Host);
    EXPECT_FALSE(utilities.SaveRecord(CFileUtilities::KIND_DISTURBANCE_RECORD, RAW_TIME, RECORD, {}));
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    const std::string message = m_Messages.Texts()[0];
    const std::string head =
        "Can not save recorder file!\nError Message:\nInternal error in Kestrion Recorder "
        "Container:\n";
    EXPECT_EQ(message.rfind(head, 0), 0u) << message;
    EXPECT_EQ(message.find("Unknown"), std::string::npos) << message;
    EXPECT_NE(message.find(target.parent_path().string()), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(target));
    EXPECT_FALSE(m_Host.Called("OpenRecorderFileInViewer " + target.string()));

    // A record written over an older one that fails keeps the older one.
    const fs::path kept = Path("Kept.KsnDr");
    WriteFile(kept, "older record");
    ChooseInSaveDialog(kept);
    m_Messages.Clear();
    {
        const CFileSizeLimit limit(4096);
        EXPECT_FALSE(utilities.SaveRecord(CFileUtilities::KIND_DISTURBANCE_RECORD, RAW_TIME, RECORD, {}));
    }
    EXPECT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(ReadFile(kept), "older record");
}

// Saving to a given folder opens no dialog and asks nothing, so the built name alone decides where
// the file lands. Used as it is, "../../F400" would climb two folders; cleaned to "_._.._F400" it
// stays inside.
TEST_F(CRecorderUtilitiesTest, RecordsSavedToAFolderStayInItUnderTheirBuiltName)
{
    OpenContainer();
    m_Host.m_SerialNumber = "12345";
    const fs::path folder = Path("records");
    fs::create_directories(folder);
    m_Host.m_DeviceName = "../../F400";
    CRecorderUtilities utilities(m_Service, m_Host);
    ASSERT_TRUE(
        utilities.SaveRecordToFolder(CFileUtilities::KIND_TREND_RECORD, folder, RAW_TIME, RECORD, {}));
    EXPECT_EQ(utilities.GetRecordFile(), folder / "_._.._F400_SN12345_2023_10_05__14_30_15_123.KsnTr");
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{utilities.GetRecordFile().filename().string()});
    EXPECT_TRUE(m_Host.m_Dialogs.empty());
    EXPECT_TRUE(m_Messages.Texts().empty());

    // A name too long for the file system is refused, not cut short.
    m_Host.m_DeviceName = std::string(300, 'D');
    // The same object is used after the host's device name changed, so the name is built anew on
    // each save. Three hundred characters exceed the 255 bytes that common file systems allow for
    // a name.
    EXPECT_FALSE(
        utilities.SaveRecordToFolder(CFileUtilities::KIND_TREND_RECORD, folder, RAW_TIME, RECORD, {}));
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(m_Messages.Texts()[0].rfind(
                  "Can not save recorder file!\nError Message:\nThe file name is too long:\n", 0),
              0u);
    EXPECT_EQ(FolderNames(folder).size(), 1u);
}

// For a start record the host's selection dialog takes the place of the yes-or-no question. Choice
// 2 shows the curve, 1 the viewer and 0 nothing; with 1 and no viewer present the result is false
// and nothing is opened.
TEST_F(CRecorderUtilitiesTest, AStartRecordIsShownAsTheViewerChoiceSays)
{
    OpenContainer();
    const fs::path record = Path("Start.KsnSr");
    struct Case
    {
        int choice;
        bool viewerExists;
        bool shown;
        std::vector<std::string> calls;
    };
    const std::string curve = "ShowMotorProtectionCurve " + record.string() + " 3";
    const std::string viewer = "OpenRecorderFileInViewer " + record.string();
    const Case cases[] = {
        {2, true, true, {"SelectStartRecordViewer curve", curve}},
        {1, true, true, {"SelectStartRecordViewer curve", viewer}},
        {1, false, false, {"SelectStartRecordViewer curve"}},
        {0, true, false, {"SelectStartRecordViewer curve"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.choice);
        m_Host.m_Calls.clear();
        m_Host.m_ViewerChoice = c.choice;
        m_Host.m_ViewerExists = c.viewerExists;
        CRecorderUtilities utilities(m_Service, m_Host, record);
        EXPECT_EQ(utilities.OfferToDisplayRecord(CFileUtilities::KIND_START_RECORD), c.shown);
        EXPECT_EQ(m_Host.m_Calls, c.calls);
        // The viewer is chosen in the dialog: no question of its own.
        EXPECT_TRUE(m_Messages.Texts().empty());
        EXPECT_EQ(utilities.GetStartRecorderObjects(),
                  (dt_pairs{{"GeneralStart", "/root/MDM/Device/Signals/GeneralStart"},
                            {"GeneralTrip", "/root/MDM/Device/Signals/GeneralTrip"},
                            {"CBF_Trip", "/root/MDM/Prot_CBF/DDI/CBF_Trip"}}));
    }
}

} // namespace

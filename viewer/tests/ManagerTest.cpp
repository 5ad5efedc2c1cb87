// Opening recordings through the reader plug-ins, the record times and header lines, the channel
// tree with its removal slots and popup menus, and the channel commands.
#include "CRecordingMessagePresenter.h"
#include "PluginFolder.h"
#include "TempFolder.h"
#include "ViewerFakes.h"

#include "viewer/CDatenVerwaltung.h"
#include "viewer/ViewerPaths.h"
#include "viewer/dt_file_object_pc.h"
#include "viewer/dt_section_file_header.h"
#include "viewer/dt_section_file_write.h"

#include "datamodel/TextConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{

// Baseline recording that the tests copy and then change. It defines two analog, two digital and
// one logical channel, which makes five, while GetAllChannels is expected to hold six after an
// open. Counts, group names and export lists further down rest on these channels, so a change here
// moves many expectations.
dt_test_recording SmallRecording()
{
    dt_test_recording recording;
    recording.sampleCount = 10;
    recording.triggerSample = 2;
    recording.device = "DEVICE :   Feeder7   R1";
    // Start and trigger lie 2 ms apart (248 to 250), which agrees with trigger sample 2 at 1 ms
    // per sample. Tests that reset one of the two times make the manager derive it from the
    // trigger sample instead.
    recording.start = {{TestTime(2024, 3, 5, 14, 4, 59), 248.0}};
    recording.trigger = {{TestTime(2024, 3, 5, 14, 4, 59), 250.0}};
    for (const char* name : {"U L1", "I L1"})
    {
        dt_test_analog analog;
        analog.name = name;
        analog.unit = "kV";
        // The number of values has to match sampleCount, here 10.
        analog.values.assign(10, 1.0);
        recording.analog.push_back(analog);
    }
    // Trip changes its state at sample 5 and so lands among the changed digital channels. Ready
    // has a single entry and counts as static. The tree tests need one of each kind.
    recording.digital.push_back({"Trip", {{0, 1}, {5, 2}}});
    recording.digital.push_back({"Ready", {{0, 2}}});
    recording.logical.push_back({"Mode", {{0, "auto"}}});
    return recording;
}

// Fixture with a manager wired to fake views, dialogs and preferences, and to a plug-in folder
// inside the temp folder. No plug-in is installed at the start: a test installs the one it
// expects, so a wrong choice of library shows up as a failed load.
class ManagerTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_Plugins = std::make_unique<CPluginFolder>(Path("bin"));
        m_Manager = std::make_unique<CDatenVerwaltung>();
        // The plug-in folder has to exist before this call, because its path is what the manager
        // is given as program folder.
        m_Manager->SetProgramFolder(m_Plugins->Get());
        m_Views.tree = &m_Tree;
        m_Manager->SetViews(&m_Views);
        m_Manager->SetDialogs(&m_Dialogs);
        m_Manager->SetPreferences(&m_Preferences);
    }
    void TearDown() override
    {
        // The manager goes first. It may still hold a reader that has to be freed by the plug-in
        // that made it, and it points to the fakes. The plug-in folder follows, and the temp
        // folder around it comes last.
        m_Manager.reset();
        m_Plugins.reset();
        TempFolderTest::TearDown();
    }
    // Creates a file with placeholder content and returns its path. The name and extension steer
    // the manager; the channels come from the recording handed to Install, not from these bytes.
    std::string Recording(const std::string& name)
    {
        WriteFile(Path(name), "recording");
        return Path(name).string();
    }
    // Writes a DSB file whose section 0 holds the file header, and returns its path. The payload
    // defaults to the full header length; a smaller value cuts the header short, a larger one pads
    // it with zeros.
    std::string DsbFile(const std::string& name, std::uint16_t type, std::uint16_t version,
                        std::uint32_t payload = sizeof(dt_section_file_header))
    {
        // Zeroed first, so that the copied texts stay terminated and the fields not set below have
        // a defined value.
        dt_section_file_header header{};
        std::strcpy(header.identification, "DSB");
        std::strcpy(header.date, "Monday");
        header.sourceType = type;
        header.version = version;
        std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
        // Makes the buffer exactly as long as the length given to WriteSection, so that the writer
        // never reads past its end.
        bytes.resize(payload, '\0');
        dt_file_object_pc file;
        // EXPECT is used here because the ASSERT macros return without a value and do not compile
        // in a function that returns a string. After a failure the helper carries on and the test
        // is still marked as failed.
        EXPECT_EQ(file.SetPath(Utf8ToWide(Path(name).string()).c_str()), 0);
        dt_section_file_write writer;
        EXPECT_EQ(writer.Open(&file), 0);
        EXPECT_EQ(writer.WriteSection(0, 0, payload, 0, bytes.data()), 0);
        EXPECT_EQ(writer.Close(), 0);
        return Path(name).string();
    }

    CRecordingMessagePresenter m_Messages;
    std::unique_ptr<CPluginFolder> m_Plugins;
    CFakeTree m_Tree;
    CFakeViews m_Views;
    CFakeDialogs m_Dialogs;
    CFakePreferences m_Preferences;
    // Declared last and therefore destroyed first, before the fakes it holds pointers to, should
    // TearDown not have released it already.
    std::unique_ptr<CDatenVerwaltung> m_Manager;
};

TEST_F(ManagerTest, ACfgFileGoesToTheComtradePluginWithoutItsExtension)
{
    const dt_test_recording recording = SmallRecording();
    m_Plugins->Install(VIEWER_TEST_PLUGIN, "Mardusk.so", &recording);
    const std::string path = Recording("fault.CFG");
    // True means that the file exists and its extension is known, not that a recording was loaded.
    // Several tests below get true here together with a false IsFileLoaded, so both have to be
    // checked.
    ASSERT_TRUE(m_Manager->OpenRecorderFile(path));
    EXPECT_TRUE(m_Manager->IsFileLoaded());
    // The extension is matched without regard to case and then cut off: "fault.CFG" reaches the
    // plug-in as "fault". The other file kinds tested here pass the full path.
    EXPECT_EQ(Narrow(m_Plugins->Call("Mardusk.so").path), Path("fault").string());
    EXPECT_EQ(m_Manager->GetAnalogChannels().size(), 2U);
    EXPECT_EQ(m_Manager->GetAllChannels().size(), 6U);
    EXPECT_EQ(m_Views.recent, std::vector<std::string>{path});
    // Right after the open the workspace counts as changed.
    EXPECT_TRUE(m_Manager->IsWorkspaceChanged());
}

TEST_F(ManagerTest, LeavingRightAfterAnOpenAsksToFreezeTheView)
{
    const dt_test_recording recording = SmallRecording();
    m_Plugins->Install(VIEWER_TEST_PLUGIN, "Trevalin.so", &recording);
    const std::string path = Recording("a.KsnDr");
    ASSERT_TRUE(m_Manager->OpenRecorderFile(path));
    m_Preferences.save = CViewerPreferences::SN_ASK;
    // The answer has to be queued before the call that shows the question.
    m_Messages.QueueAnswer(MessageAnswer::no);
    // The result is true although the answer was no, so it does not tell whether the view was
    // written. The missing a.snp below shows that.
    EXPECT_TRUE(m_Manager->AskFreezeView());
    EXPECT_EQ(m_Messages.Texts(),
              std::vector<std::string>{"You have made changes to your workspace.\nFreeze view?"});
    EXPECT_FALSE(std::filesystem::exists(Path("a.snp")));
    // Yes writes the view settings beside the recording.
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Manager->OfferFreezeView();
    EXPECT_TRUE(std::filesystem::exists(Path("a.snp")));
    // No answer is queued for this call. With a setting of 7 the function returns false.
    m_Preferences.save = 7;
    EXPECT_FALSE(m_Manager->AskFreezeView());
}

TEST_F(ManagerTest, TheDecoderGetsTheOptionStringOfTheCommandLine)
{
    const dt_test_recording recording = SmallRecording();
    m_Plugins->Install(VIEWER_TEST_PLUGIN, "Trevalin.so", &recording);
    m_Manager->SetCommandLine(
        std::vector<std::string>{"/data/with blank/x.KsnDr", "-lang:DEU", "-title:two words"});
    m_Preferences.ansi = true;
    ASSERT_TRUE(m_Manager->OpenRecorderFile(Recording("r.KsnDr")));
    EXPECT_TRUE(m_Manager->IsFileLoaded());
    const dt_test_plugin_call& call = m_Plugins->Call("Trevalin.so");
    EXPECT_EQ(Narrow(call.path), Path("r.KsnDr").string());
    // The language is a separate argument and stays "ENG", although the command line carries
    // -lang:DEU. That switch is passed on unchanged inside the option string.
    EXPECT_EQ(call.language, "ENG");
    // Order of the option string: the command line first, then company and product family, then
    // the ANSI switch from the preferences. An argument with a blank is quoted whole, but a switch
    // such as -title: has just the part after the colon quoted.
    EXPECT_EQ(Narrow(call.options), "\"/data/with blank/x.KsnDr\" -lang:DEU -title:\"two words\" "
                                    "-companyName:\"Vok\" -productFamily:\"Kestrion\" "
                                    "-DisplayAnsiDeviceNumbers:1");
}

TEST_F(ManagerTest, ACommandLineWithTheAnsiOptionGetsNoSecond)
{
    const dt_test_recording recording = SmallRecording();
    m_Plugins->Install(VIEWER_TEST_PLUGIN, "Trevalin.so", &recording);
    m_Manager->SetCommandLine("-DisplayAnsiDeviceNumbers:0");
    m_Preferences.ansi = true;
    ASSERT_TRUE(m_Manager->OpenRecorderFile(Recording("r.ksnsr")));
    // The preference is on, yet the 0 from the command line stays and no second switch is
    // appended. The command line wins over the preference.
    EXPECT_EQ(Narrow(m_Plugins->Call("Trevalin.so").options),
              "-DisplayAnsiDeviceNumbers:0 -companyName:\"Vok\" -productFamily:\"Kestrion\"");
}

TEST_F(ManagerTest, OlderFilesOpenButAreNotTakenByDrop)
{
    const dt_test_recording recording = SmallRecording();
    m_Plugins->Install(VIEWER_TEST_PLUGIN, "Trevalin.so", &recording);
    ASSERT_TRUE(m_Manager->OpenRecorderFile(Recording("old.TmlTr")));
    EXPECT_TRUE(m_Manager->IsFileLoaded());
    // IsSupportedFile takes the extension with its dot and knows fewer kinds than
    // OpenRecorderFile: .TmlTr has just been opened but is refused here.
    EXPECT_FALSE(m_Manager->IsSupportedFile(".TmlTr"));
    EXPECT_TRUE(m_Manager->IsSupportedFile(".KSNTR"));
    EXPECT_TRUE(m_Manager->IsSupportedFile(".Cfg"));
    EXPECT_TRUE(m_Manager->IsSupportedFile(".DSB"));
    // Two different reasons for false: notes.txt exists but has an unknown extension, while
    // missing.cfg has a known extension but no file behind it.
    EXPECT_FALSE(m_Manager->OpenRecorderFile(Recording("notes.txt")));
    EXPECT_FALSE(m_Manager->OpenRecorderFile(Path("missing.cfg").string()));
}

// One row of the table below: source type and version as written into the DSB header, and the
// library file expected for them.
struct dt_dsb_case
{
    std::uint16_t type;
    std::uint16_t version;
    const char* plugin;
};

class DsbTest : public ManagerTest, public ::testing::WithParamInterface<dt_dsb_case>
{
};

TEST_P(DsbTest, TheHeaderPicksThePlugin)
{
    const dt_test_recording recording = SmallRecording();
    // Just the expected plug-in is installed. If the header led to another name, the load would
    // fail with a message, which the empty message list at the end rules out.
    m_Plugins->Install(VIEWER_TEST_PLUGIN, GetParam().plugin, &recording);
    const std::string path = DsbFile("fault.dsb", GetParam().type, GetParam().version);
    ASSERT_TRUE(m_Manager->OpenRecorderFile(path));
    EXPECT_TRUE(m_Manager->IsFileLoaded());
    EXPECT_EQ(Narrow(m_Plugins->Call(GetParam().plugin).path), path);
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// Type 0 leads to a fixed name. Types 1 and 3 build theirs from the version, padded to three
// digits: 12 becomes V012 and 5 becomes V005. Type 1 also has a U after the number.
INSTANTIATE_TEST_SUITE_P(Families, DsbTest,
                         ::testing::Values(dt_dsb_case{0, 1, "Pellwarn.so"},
                                           dt_dsb_case{1, 12, "DR_QB_V012U.so"},
                                           dt_dsb_case{3, 5, "DR_BVL_V005.so"}));

TEST_F(ManagerTest, AnUnknownDsbSourceIsReportedWithTheHeaderTexts)
{
    ASSERT_TRUE(m_Manager->OpenRecorderFile(DsbFile("fault.dsb", 2, 7)));
    EXPECT_FALSE(m_Manager->IsFileLoaded());
    // Type 2 belongs to no plug-in. Two messages follow each other: first the unknown source, then
    // the failed load with the texts and numbers read from the header.
    const std::vector<std::string> expected = {"Unknown data source!\nType info = 2",
                                               "Loading file failed!\nDSB\nMonday\nFile type: 2\nVersion: 7"};
    EXPECT_EQ(m_Messages.Texts(), expected);
}

TEST_F(ManagerTest, ADsbHeaderOfAnotherLengthIsRefused)
{
    // Type 1 with version 12 would be a valid pair, so the refusal comes from the 99 byte length
    // alone. The message has no header texts, unlike the one for an unknown source.
    ASSERT_TRUE(m_Manager->OpenRecorderFile(DsbFile("short.dsb", 1, 12, 99)));
    EXPECT_FALSE(m_Manager->IsFileLoaded());
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{"Loading file failed!"});
}

TEST_F(ManagerTest, DsbPluginNamesAreBuiltFromNumbersOnly)
{
    EXPECT_EQ(ViewerPaths::DsbFamilyPlugin(1, 12), "DR_QB_V012U.so");
    EXPECT_EQ(ViewerPaths::DsbFamilyPlugin(3, 5), "DR_BVL_V005.so");
    // The largest 16 bit version: three digits are a minimum width, so longer numbers are written
    // out in full and not cut.
    EXPECT_EQ(ViewerPaths::DsbFamilyPlugin(1, 65535), "DR_QB_V65535U.so");
    // A type without a family gives an empty name, which callers have to test before they load
    // anything.
    EXPECT_EQ(ViewerPaths::DsbFamilyPlugin(2, 5), "");
}

TEST_F(ManagerTest, PluginsAreCachedAndAFailedLoadIsTriedAgain)
{
    const dt_test_recording recording = SmallRecording();
    // No plug-in yet: the open fails with the name of the one needed.
    ASSERT_TRUE(m_Manager->OpenRecorderFile(Recording("a.KsnDr")));
    EXPECT_FALSE(m_Manager->IsFileLoaded());
    EXPECT_EQ(
        m_Messages.Texts(),
        std::vector<std::string>{"The DLL\n<Trevalin.so>\nis needed to read from this file!\nPlease install "
                                 "this DLL!"});
    m_Plugins->Install(VIEWER_TEST_PLUGIN, "Trevalin.so", &recording);
    ASSERT_TRUE(m_Manager->OpenRecorderFile(Recording("b.KsnDr")));
    EXPECT_TRUE(m_Manager->IsFileLoaded());
    // Loaded once: gone from the folder, it still serves the next file.
    std::filesystem::remove(Path("bin/Trevalin.so"));
    ASSERT_TRUE(m_Manager->OpenRecorderFile(Recording("c.KsnDr")));
    EXPECT_TRUE(m_Manager->IsFileLoaded());
    // Two calls, for b and c, because the open of a never reached a plug-in. One free, because
    // opening c released the reader of b while the reader of c is still held.
    EXPECT_EQ(m_Plugins->Call("Trevalin.so").calls, 2);
    EXPECT_EQ(m_Plugins->Call("Trevalin.so").frees, 1);
}

// Works on the cache directly, without the manager, and expects null for every request. The cases
// cover the folder setting first and the library name after that.
TEST_F(ManagerTest, PluginsComeOnlyFromTheProgramFolder)
{
    ReaderLibraryCache cache;
    std::string error;
    EXPECT_EQ(cache.Load("Mardusk.so", error), nullptr); // no folder set
    cache.SetProgramFolder("relative/folder");
    EXPECT_EQ(cache.Load("Mardusk.so", error), nullptr);
    cache.SetProgramFolder(m_Plugins->Get());
    // The folder is valid from here on, so what is tested now is the name: one with a path in it,
    // one that is just the parent folder, and a system library.
    EXPECT_EQ(cache.Load("../bin/Mardusk.so", error), nullptr);
    EXPECT_EQ(cache.Load("..", error), nullptr);
    EXPECT_EQ(cache.Load("libc.so.6", error), nullptr) << "never found through the library search";
    EXPECT_FALSE(error.empty());
}

TEST_F(ManagerTest, AFailedOpenFreesThePreviousReader)
{
    const dt_test_recording recording = SmallRecording();
    m_Plugins->Install(VIEWER_TEST_PLUGIN, "Trevalin.so", &recording);
    m_Plugins->Install(VIEWER_TEST_PLUGIN_FAILING, "Mardusk.so");
    ASSERT_TRUE(m_Manager->OpenRecorderFile(Recording("a.KsnDr")));
    ASSERT_NE(m_Manager->GetReader(), nullptr);
    // The second file goes to the other library, whose open fails. The first reader has to be gone
    // by then, freed once by its own plug-in, with no channels left that could refer to it.
    ASSERT_TRUE(m_Manager->OpenRecorderFile(Recording("b.cfg")));
    EXPECT_FALSE(m_Manager->IsFileLoaded());
    EXPECT_EQ(m_Manager->GetReader(), nullptr);
    EXPECT_TRUE(m_Manager->GetAllChannels().empty());
    EXPECT_EQ(m_Plugins->Call("Trevalin.so").frees, 1);
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{"Loading file failed!"});
}

TEST_F(ManagerTest, APluginWithoutTheCreateExportFails)
{
    m_Plugins->Install(VIEWER_TEST_PLUGIN_NO_CREATE, "Mardusk.so");
    ASSERT_TRUE(m_Manager->OpenRecorderFile(Recording("b.cfg")));
    EXPECT_FALSE(m_Manager->IsFileLoaded());
    EXPECT_EQ(m_Manager->GetReader(), nullptr);
    // A library that loads but lacks the export fails without a message, in contrast to a library
    // that is not found.
    EXPECT_TRUE(m_Messages.Texts().empty());
}

TEST_F(ManagerTest, TheReaderIsFreedByItsPluginWhenTheManagerGoes)
{
    const dt_test_recording recording = SmallRecording();
    m_Plugins->Install(VIEWER_TEST_PLUGIN, "Trevalin.so", &recording);
    ASSERT_TRUE(m_Manager->OpenRecorderFile(Recording("a.KsnDr")));
    // Released early so that the count can be read while the plug-in folder still exists. The
    // reset in TearDown then finds an empty pointer and does nothing.
    m_Manager.reset();
    EXPECT_EQ(m_Plugins->Call("Trevalin.so").frees, 1);
}

TEST_F(ManagerTest, AMissingUnitGivesAnEmptyUnitAndEveryChannel)
{
    dt_test_recording recording = SmallRecording();
    // Makes the reader report no unit at all for the first channel. The manager has to turn that
    // into an empty text and still go on to the second channel.
    recording.analog[0].nullUnit = true;
    m_Plugins->Install(VIEWER_TEST_PLUGIN, "Trevalin.so", &recording);
    ASSERT_TRUE(m_Manager->OpenRecorderFile(Recording("a.KsnDr")));
    ASSERT_EQ(m_Manager->GetAnalogChannels().size(), 2U);
    EXPECT_EQ(m_Manager->GetAnalogChannels()[0]->GetUnit(), "");
    EXPECT_EQ(m_Manager->GetAnalogChannels()[1]->GetUnit(), "kV");
}

// Formats a time and its milliseconds as one text, so that a wrong carry between the two shows up
// in the comparison. Milliseconds are rounded to whole numbers with three digits.
std::string LocalText(std::time_t time, double milliseconds)
{
    return FormatDateTime(time, milliseconds, "%Y-%m-%d %H:%M:%S", ".%03.0f");
}

TEST_F(ManagerTest, WithoutRecordTimesBothAre1980)
{
    dt_test_recording recording = SmallRecording();
    recording.start.reset();
    recording.trigger.reset();
    recording.dateTime = "";
    // The reader lives on the stack and is attached directly, without a plug-in. The manager keeps
    // using it until ClearData, so each test of this kind ends with that call, before the reader
    // goes out of scope.
    CTestReader reader(recording);
    ASSERT_EQ(m_Manager->AttachReader(&reader), 0);
    EXPECT_EQ(LocalText(m_Manager->GetStartTime(), m_Manager->GetStartMilliseconds()),
              "1980-01-01 00:00:00.000");
    EXPECT_EQ(LocalText(m_Manager->GetTriggerTime(), m_Manager->GetTriggerMilliseconds()),
              "1980-01-01 00:00:00.000");
    // An empty record-time text: the trigger time stamp in header line 3.
    EXPECT_EQ(m_Manager->GetHeaderLine(3).rfind("Trigger time stamp: ", 0), 0U);
    m_Manager->ClearData();
}

TEST_F(ManagerTest, OnlyAStartTimePutsTheTriggerLaterByThePreTrigger)
{
    dt_test_recording recording = SmallRecording();
    recording.sampleCount = 300;
    recording.triggerSample = 200;
    recording.period = 1.0;
    recording.start = {{TestTime(2024, 3, 5, 12, 0, 0), 900.0}};
    recording.trigger.reset();
    CTestReader reader(recording);
    ASSERT_EQ(m_Manager->AttachReader(&reader), 0);
    // Trigger sample 200 at 1 ms per sample is 200 ms after the start: 900 + 200 = 1100 ms, which
    // carries one second and leaves 100 ms.
    EXPECT_EQ(LocalText(m_Manager->GetTriggerTime(), m_Manager->GetTriggerMilliseconds()),
              "2024-03-05 12:00:01.100");
    m_Manager->ClearData();
}

TEST_F(ManagerTest, OnlyATriggerTimePutsTheStartEarlier)
{
    dt_test_recording recording = SmallRecording();
    recording.sampleCount = 300;
    recording.triggerSample = 200;
    recording.start.reset();
    recording.trigger = {{TestTime(2024, 3, 5, 12, 0, 0), 100.0}};
    CTestReader reader(recording);
    ASSERT_EQ(m_Manager->AttachReader(&reader), 0);
    // The same 200 ms backwards: 100 - 200 = -100 ms, which borrows one second and gives 900 ms of
    // the second before. The period is not set here and comes out as 1 ms per sample.
    EXPECT_EQ(LocalText(m_Manager->GetStartTime(), m_Manager->GetStartMilliseconds()),
              "2024-03-05 11:59:59.900");
    m_Manager->ClearData();
}

TEST(MillisecondOffsetTest, CarriesIntoTheSeconds)
{
    std::tm noon = TestTime(2024, 3, 5, 12, 0, 0);
    const std::time_t base = std::mktime(&noon);
    std::time_t time = 0;
    double milliseconds = 0.0;
    // 200 - 1500.5 = -1300.5 ms. The remainder has to stay between 0 and 1000, so two seconds are
    // borrowed and 699.5 ms remain.
    AddMillisecondOffset(base, 200.0, -1500.5, time, milliseconds);
    EXPECT_EQ(time, base - 2);
    EXPECT_DOUBLE_EQ(milliseconds, 699.5);
    AddMillisecondOffset(base, 0.0, 61000.0, time, milliseconds);
    EXPECT_EQ(time, base + 61);
    EXPECT_DOUBLE_EQ(milliseconds, 0.0);
    // The sum decides about the carry, not the offset: 950 + 100 = 1050 ms gives one second and 50
    // ms.
    AddMillisecondOffset(base, 950.0, 100.0, time, milliseconds);
    EXPECT_EQ(time, base + 1);
    EXPECT_DOUBLE_EQ(milliseconds, 50.0);
    // An offset that is not a number is ignored, and both base values come back unchanged.
    AddMillisecondOffset(base, 5.0, std::nan(""), time, milliseconds);
    EXPECT_EQ(time, base);
    EXPECT_DOUBLE_EQ(milliseconds, 5.0);
}

TEST_F(ManagerTest, HeaderLinesComeFromTheHeaderObject)
{
    dt_test_recording recording = SmallRecording();
    recording.dateTime = "2024-03-05 14:04:59";
    recording.infoLines = {"one", "two", "three"};
    CTestReader reader(recording, "/rec/fault.KsnDr");
    ASSERT_EQ(m_Manager->AttachReader(&reader), 0);
    EXPECT_EQ(m_Manager->GetHeaderLine(0), "/rec/fault.KsnDr");
    // The run of blanks in the device text is kept as the reader delivers it.
    EXPECT_EQ(m_Manager->GetHeaderLine(2), "DEVICE :   Feeder7   R1");
    EXPECT_EQ(m_Manager->GetHeaderLine(3), "2024-03-05 14:04:59");
    EXPECT_EQ(m_Manager->GetHeaderLine(6), "three");
    m_Manager->ClearData();
}

TEST(CommandLineTest, QuotesWhatHoldsABlank)
{
    // An empty argument is written as a pair of quotes so that it is not lost. A slash argument
    // without a blank stays as it is, colon included.
    EXPECT_EQ(CDatenVerwaltung::CommandLineText({"a", "b c", "-k:v w", "/x:y", ""}),
              "a \"b c\" -k:\"v w\" /x:y \"\"");
    EXPECT_EQ(CDatenVerwaltung::CommandLineText({}), "");
}

// ---- Channel tree ----

class TreeTest : public ManagerTest
{
protected:
    // Attaches a reader for the recording and builds the tree from it. Call it once per test: a
    // second call would destroy the reader while the manager still uses it. The ASSERT leaves just
    // this helper, not the calling test.
    void Open(const dt_test_recording& recording)
    {
        m_Reader = std::make_unique<CTestReader>(recording);
        ASSERT_EQ(m_Manager->AttachReader(m_Reader.get()), 0);
        m_Manager->BuildChannelTree();
    }
    // ClearData needs the manager and a living reader, so it runs before the base class destroys
    // the manager. The reader is released after both.
    void TearDown() override
    {
        m_Manager->ClearData();
        ManagerTest::TearDown();
        m_Reader.reset();
    }
    // The leading colons are needed: without them the name would find this member again and not
    // the free helper function.
    void AddRow(std::initializer_list<CChannelBase*> channels) { ::AddRow(*m_Manager, channels); }
    std::vector<std::string> RowTexts() const { return ::RowTexts(*m_Manager); }
    // Looks the item up in the current tree at each call, so it also fits after a rebuild. A
    // missing row throws and fails the test.
    TreeItem DisplayedChild(int index) const
    {
        return m_Tree.GetChildren(m_Manager->GetDisplayedGroupItem()).at(static_cast<std::size_t>(index));
    }

    std::unique_ptr<CTestReader> m_Reader;
};

TEST_F(TreeTest, GroupsOnlyForKindsThatHaveChannels)
{
    dt_test_recording recording = SmallRecording();
    recording.logical.clear();
    // The replacement leaves a single static channel, so the groups for changed digital and
    // logical channels must not appear at all.
    recording.digital = {{"Ready", {{0, 2}}}};
    Open(recording);
    const std::vector<std::string> groups = m_Tree.ChildTexts(0);
    EXPECT_EQ(groups, (std::vector<std::string>{"Analog channels", "Digital channels (static)"}));
    const TreeItem statics = m_Tree.Find("Digital channels (static)");
    ASSERT_NE(statics, 0U);
    const TreeItem ready = m_Tree.GetChildren(statics).at(0);
    // Ready keeps state 2 throughout, which selects the high image for a static channel.
    EXPECT_EQ(m_Tree.items.at(ready).image, IMAGE_DIGITAL_STATIC_HIGH);
    EXPECT_EQ(m_Tree.items.at(ready).data->kind, TREE_DIGITAL_STATIC);
}

TEST_F(TreeTest, AllGroupsAndTheDisplayedRows)
{
    Open(SmallRecording());
    const auto& analog = m_Manager->GetAnalogChannels();
    AddRow({analog[0].get(), analog[1].get()});
    AddRow({m_Manager->GetChangedDigitalChannels()[0].get()});
    AddRow({m_Manager->GetLogicalChannels()[0].get()});
    // Rows added through the helper do not show in the tree until this call.
    m_Manager->RebuildDisplayedGroup();
    EXPECT_EQ(m_Tree.ChildTexts(0), (std::vector<std::string>{"Analog channels", "Digital channels (changed)",
                                                              "Digital channels (static)", "Logical channels",
                                                              "Displayed channels"}));
    const TreeItem displayed = m_Manager->GetDisplayedGroupItem();
    // The row with two channels gets a node of its own with the channels below it. Rows with one
    // channel appear directly under the channel name.
    EXPECT_EQ(m_Tree.ChildTexts(displayed), (std::vector<std::string>{"Analog channels", "Trip", "Mode"}));
    EXPECT_EQ(m_Tree.ChildTexts(DisplayedChild(0)), (std::vector<std::string>{"U L1", "I L1"}));
    EXPECT_EQ(m_Manager->GetReferenceChannel(), analog[0].get());
}

TEST_F(TreeTest, RemovingTheOnlyOtherAnalogChannelKeepsTheRow)
{
    Open(SmallRecording());
    const auto& analog = m_Manager->GetAnalogChannels();
    AddRow({analog[0].get(), analog[1].get()});
    m_Manager->RebuildDisplayedGroup();
    const TreeItem second = m_Tree.GetChildren(DisplayedChild(0)).at(1);
    // The selection in the tree and the item passed to RemoveSelected are separate inputs, so both
    // are set.
    m_Tree.selected = {second};
    m_Manager->RemoveSelected(second);
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"U L1"});
    // The row of one channel hangs directly below "Displayed channels".
    EXPECT_EQ(m_Tree.ChildTexts(m_Manager->GetDisplayedGroupItem()), std::vector<std::string>{"U L1"});
    EXPECT_TRUE(m_Manager->IsWorkspaceChanged());
}

TEST_F(TreeTest, RemovingSelectedRowsRemovesExactlyThoseRows)
{
    dt_test_recording recording = SmallRecording();
    recording.analog.clear();
    for (int i = 0; i < 8; ++i)
    {
        dt_test_analog analog;
        analog.name = "A" + std::to_string(i);
        analog.values.assign(10, 0.0);
        recording.analog.push_back(analog);
    }
    Open(recording);
    for (const auto& channel : m_Manager->GetAnalogChannels())
        AddRow({channel.get()});
    m_Manager->RebuildDisplayedGroup();
    // Row numbers shift when rows are removed. Taking 2, 4 and 5 in turn without allowing for that
    // would remove A2, A5 and A7; the expected result has A2, A4 and A5 gone.
    m_Tree.selected = {DisplayedChild(2), DisplayedChild(4), DisplayedChild(5)};
    m_Manager->RemoveSelected(DisplayedChild(2));
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"A0", "A1", "A3", "A6", "A7"}));
}

TEST_F(TreeTest, RemoveAllAndRemoveGroup)
{
    Open(SmallRecording());
    const auto& analog = m_Manager->GetAnalogChannels();
    AddRow({analog[0].get(), analog[1].get()});
    AddRow({m_Manager->GetChangedDigitalChannels()[0].get()});
    m_Manager->RebuildDisplayedGroup();
    // On the node of a row this removes the whole row with both channels. On the displayed group,
    // below, it removes every row, and the group item itself becomes 0.
    m_Manager->RemoveTreeGroup(DisplayedChild(0));
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"Trip"});
    m_Manager->RemoveTreeGroup(m_Manager->GetDisplayedGroupItem());
    EXPECT_TRUE(m_Manager->GetViews().empty());
    EXPECT_EQ(m_Manager->GetDisplayedGroupItem(), 0U);
}

TEST_F(TreeTest, PopupMenusByKind)
{
    Open(SmallRecording());
    AddRow({m_Manager->GetLogicalChannels()[0].get()});
    AddRow({m_Manager->GetChangedDigitalChannels()[0].get()});
    m_Manager->RebuildDisplayedGroup();
    // Reduces a menu to its command numbers in order and drops separators, so their placement is
    // not part of the test.
    auto commands = [](const dt_popup_menu& menu)
    {
        std::vector<int> ids;
        for (const auto& item : menu.items)
            if (!item.IsSeparator())
                ids.push_back(item.command);
        return ids;
    };
    dt_popup_menu menu;
    ASSERT_TRUE(m_Manager->BuildTreePopupMenu(menu, DisplayedChild(0)));
    // Rows keep the order in which they were added, so child 0 is the logical channel and child 1
    // the digital one. The digital menu adds the invert command.
    EXPECT_EQ(commands(menu),
              (std::vector<int>{CDatenVerwaltung::ID_CHANNEL_INFO, CDatenVerwaltung::ID_CHANNEL_COLOUR,
                                CDatenVerwaltung::ID_COPY_ROW, CDatenVerwaltung::ID_REMOVE}));
    // The same menu object is used again. Building replaces its earlier entries, otherwise the
    // exact lists would not match.
    ASSERT_TRUE(m_Manager->BuildTreePopupMenu(menu, DisplayedChild(1)));
    EXPECT_EQ(commands(menu),
              (std::vector<int>{CDatenVerwaltung::ID_CHANNEL_INFO, CDatenVerwaltung::ID_CHANNEL_COLOUR,
                                CDatenVerwaltung::ID_INVERT_DIGITAL, CDatenVerwaltung::ID_COPY_ROW,
                                CDatenVerwaltung::ID_REMOVE}));
    const TreeItem firstAnalog = m_Tree.GetChildren(m_Tree.Find("Analog channels", 0)).at(0);
    ASSERT_TRUE(m_Manager->BuildTreePopupMenu(menu, firstAnalog));
    // A channel in its own group, not in a displayed row, offers the display factor but neither
    // copying nor removing a row.
    EXPECT_EQ(commands(menu),
              (std::vector<int>{CDatenVerwaltung::ID_CHANNEL_INFO, CDatenVerwaltung::ID_CHANNEL_COLOUR,
                                CDatenVerwaltung::ID_DISPLAY_FACTOR}));
    ASSERT_TRUE(m_Manager->BuildTreePopupMenu(menu, m_Manager->GetDisplayedGroupItem()));
    EXPECT_EQ(commands(menu), std::vector<int>{CDatenVerwaltung::ID_REMOVE_ALL});
    EXPECT_FALSE(m_Manager->BuildTreePopupMenu(menu, 0));

    // The invert command works on the channel the popup was built for.
    ASSERT_TRUE(m_Manager->BuildTreePopupMenu(menu, DisplayedChild(1)));
    m_Manager->ExecuteChannelCommand(CDatenVerwaltung::COMMAND_INVERT);
    EXPECT_TRUE(m_Manager->GetChangedDigitalChannels()[0]->IsInverted());
    // A command without a popup entry does nothing.
    m_Manager->ExecuteChannelCommand(CDatenVerwaltung::COMMAND_INVERT);
    // A second inversion would have turned the flag back to false. It is still true, so the first
    // command used up the entry left by the popup.
    EXPECT_TRUE(m_Manager->GetChangedDigitalChannels()[0]->IsInverted());
}

TEST_F(TreeTest, DragTakesOnlyTheChannelGroupsItems)
{
    Open(SmallRecording());
    const TreeItem analogGroup = m_Tree.Find("Analog channels", 0);
    // The group node itself is selected together with its second channel. The drag has to drop the
    // node and carry just the channel.
    m_Tree.selected = {m_Tree.GetChildren(analogGroup).at(1), analogGroup};
    ASSERT_TRUE(m_Manager->BeginDrag(m_Tree.selected[0]));
    ASSERT_EQ(m_Manager->GetDraggedEntries().size(), 1U);
    EXPECT_EQ(m_Manager->GetDraggedEntries()[0].typedChannel, m_Manager->GetAnalogChannels()[1].get());
}

TEST_F(TreeTest, ExportListPresetsTheDisplayedChannels)
{
    Open(SmallRecording());
    AddRow({m_Manager->GetAnalogChannels()[1].get()});
    dt_export_dialog dialog;
    m_Manager->FillExportChannelList(dialog);
    EXPECT_EQ(dialog.names, (std::vector<std::string>{"U L1", "I L1", "Trip", "Ready", "Mode"}));
    // The states run parallel to the names, and 1 marks a channel found in a row. The rows are
    // read directly, so no rebuild of the displayed group is needed first.
    EXPECT_EQ(dialog.presetStates, (std::vector<int>{0, 1, 0, 0, 0}));
}

TEST_F(TreeTest, AnalogRangeOfEachChannel)
{
    dt_test_recording recording = SmallRecording();
    recording.analog[1].values = {5.0, -2.0, 3.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 9.0};
    // The last sample, 9.0, is marked invalid. It must not count, so the maximum is 5.0.
    recording.analog[1].valid = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
    Open(recording);
    double minimum = 0.0, maximum = 0.0;
    ASSERT_TRUE(m_Manager->GetAnalogRange(1, minimum, maximum));
    EXPECT_EQ(minimum, -2.0);
    EXPECT_EQ(maximum, 5.0);
    // The recording has two analog channels, so index 7 is out of range and gives false.
    EXPECT_FALSE(m_Manager->GetAnalogRange(7, minimum, maximum));
}

} // namespace

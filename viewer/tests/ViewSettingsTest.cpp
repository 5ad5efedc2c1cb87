// The frozen view: the view-settings file written beside the recording and applied again.
#include "CRecordingMessagePresenter.h"
#include "TempFolder.h"
#include "ViewSettingsCases.h"
#include "ViewerFakes.h"

#include "datamodel/TextConversion.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/dt_file_object_pc.h"
#include "viewer/dt_section_file_read.h"
#include "viewer/dt_section_file_write.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{

// Runs a real manager on a recording held in memory. The recording file on disk has only dummy
// content; its path matters, because the view settings are placed beside it.
class ViewSettingsTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_Recording = Path("Fault.KsnDr").string();
        WriteFile(m_Recording, "recording");
        // The fake asks by default; without this, every save over an existing file would need a
        // queued answer.
        m_Preferences.askOverwrite = false;
        Reopen();
    }
    void TearDown() override
    {
        // The manager was given a plain pointer to the reader, so it must go first. Reopen keeps
        // the same order.
        m_Manager.reset();
        m_Reader.reset();
        TempFolderTest::TearDown();
    }
    // A new manager on the recording, as after opening it; with load, the view settings applied.
    void Reopen(bool load = false, dt_test_recording recording = ViewSettingsCases::Recording())
    {
        m_Manager.reset();
        m_Reader = std::make_unique<CTestReader>(std::move(recording), m_Recording);
        m_Manager = std::make_unique<CDatenVerwaltung>();
        m_Manager->SetPreferences(&m_Preferences);
        ASSERT_EQ(m_Manager->AttachReader(m_Reader.get()), 0);
        // LoadViewSettings takes no path, so the recording's path has to be set before it.
        m_Manager->SetFilePath(m_Recording);
        if (load)
            m_Manager->LoadViewSettings();
    }
    std::string SnpPath() const { return Path("Fault.snp").string(); }
    std::vector<std::string> RowTexts() const { return ::RowTexts(*m_Manager); }
    void AddRow(std::initializer_list<CChannelBase*> channels) { ::AddRow(*m_Manager, channels); }
    // The payload of a section of the written file.
    std::string SectionPayload(std::uint16_t id, std::uint16_t subId)
    {
        // Gives an empty string when the section is missing. The checks are EXPECT because ASSERT
        // returns without a value and cannot stand in a function that returns one.
        dt_file_object_pc file;
        dt_section_file_read reader;
        EXPECT_EQ(file.SetPath(Utf8ToWide(SnpPath()).c_str()), 0);
        EXPECT_EQ(reader.Open(&file), 0);
        std::uint32_t length = 0, read = 0;
        std::string bytes;
        if (reader.FindSection(id, subId, &length) == 0)
        {
            // FindSection reports the length of the payload, and the buffer must have that size
            // before Read fills it.
            bytes.resize(length);
            reader.Read(length, bytes.data(), &read);
            reader.EndSection();
        }
        reader.Close();
        return bytes;
    }

    CRecordingMessagePresenter m_Messages;
    CFakePreferences m_Preferences;
    std::string m_Recording;
    std::unique_ptr<CTestReader> m_Reader;
    std::unique_ptr<CDatenVerwaltung> m_Manager;
};

TEST_F(ViewSettingsTest, OnlyTheExtensionIsReplacedAndTheCaseKept)
{
    // The extension is recognised in any case and the new one is lower case. A dot in a folder's
    // name is no extension, and an unknown extension gives no path at all.
    EXPECT_EQ(m_Manager->ViewSettingsPath("/Rec/Fault.DSB"), "/Rec/Fault.snp");
    EXPECT_EQ(m_Manager->ViewSettingsPath("/Rec.Old/Fault.KsnDr"), "/Rec.Old/Fault.snp");
    EXPECT_EQ(m_Manager->ViewSettingsPath("/Rec/x.CFG"), "/Rec/x.snp");
    EXPECT_EQ(m_Manager->ViewSettingsPath("/Rec.dsb/Fault"), "");
    EXPECT_EQ(m_Manager->ViewSettingsPath("/Rec/notes.txt"), "");
}

// Ties the hand-made files of the table to the real format: if the section writer changed its
// frame, this would fail before the table's cases misled anyone.
TEST_F(ViewSettingsTest, TheBuilderWritesWhatTheSectionWriterWrites)
{
    dt_file_object_pc file;
    ASSERT_EQ(file.SetPath(Utf8ToWide(Path("w.snp").string()).c_str()), 0);
    dt_section_file_write writer;
    ASSERT_EQ(writer.Open(&file), 0);
    // Two little-endian integers, 1 and 2. The length of 8 is passed because the bytes contain
    // zeros.
    ASSERT_EQ(writer.WriteSection(7, 4, 8, 0, "\x01\0\0\0\x02\0\0\0"), 0);
    ASSERT_EQ(writer.Close(), 0);
    EXPECT_EQ(ReadFile(Path("w.snp")), ViewSettingsCases::Range(1, 2));
}

TEST_F(ViewSettingsTest, RoundTrip)
{
    const auto& analog = m_Manager->GetAnalogChannels();
    analog[0]->SetFactor(2.5);
    analog[0]->SetOffset(-1.25);
    analog[3 - 1]->SetSampleOffset(4);
    analog[1]->SetColour(0x123456);
    AddRow({analog[0].get(), analog[1].get(), analog[2].get()});
    AddRow({m_Manager->GetChangedDigitalChannels()[1].get()});
    AddRow({m_Manager->GetStaticDigitalChannels()[0].get()});
    // A channel may stand in more than one row; analog channel 2 is in the first row and alone in
    // the last.
    AddRow({analog[2].get()});
    m_Manager->SetVisibleRange(2, 7);
    m_Manager->SaveViewSettings();
    EXPECT_TRUE(m_Messages.Texts().empty());
    ASSERT_TRUE(std::filesystem::exists(SnpPath()));
    // Nothing but the recording and its view settings: the temporary file is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Path("")), {}), 2);
    // Six channels of four bytes each.
    EXPECT_EQ(SectionPayload(7, 1).size(), 24U);
    EXPECT_EQ(SectionPayload(7, 3).size(), 4U * 252U);
    // Saving also marks the workspace as unchanged.
    EXPECT_FALSE(m_Manager->IsWorkspaceChanged());

    // A new manager starts from the recording alone, so what it shows below came from the file.
    Reopen(true);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"A0, A1, A2", "C1", "S0", "A2"}));
    // Fetched anew, because the earlier reference went with the old manager.
    const auto& reopened = m_Manager->GetAnalogChannels();
    EXPECT_EQ(reopened[0]->GetFactor(), 2.5);
    EXPECT_EQ(reopened[0]->GetOffset(), -1.25);
    EXPECT_EQ(reopened[2]->GetSampleOffset(), 4);
    EXPECT_EQ(reopened[1]->GetColour(), 0x123456U);
    EXPECT_EQ(m_Manager->GetFrozenFirst(), 2);
    EXPECT_EQ(m_Manager->GetFrozenLast(), 7);
    EXPECT_TRUE(m_Messages.Texts().empty());
}

// Positions are written in the order of the row, unsorted, and the unused places after them hold
// -1.
TEST_F(ViewSettingsTest, AnAnalogRowOfFourWritesItsPositionsThenMinusOne)
{
    dt_test_recording recording = ViewSettingsCases::Recording();
    // The fourth channel is a copy of the first under a name of its own, so that the row texts can
    // tell them apart.
    recording.analog.push_back(recording.analog[0]);
    recording.analog.back().name = "A3";
    Reopen(false, recording);
    const auto& analog = m_Manager->GetAnalogChannels();
    AddRow({analog[3].get(), analog[1].get(), analog[0].get(), analog[2].get()});
    m_Manager->SaveViewSettings();
    const std::string rows = SectionPayload(7, 3);
    ASSERT_EQ(rows.size(), 252U);
    const auto* bytes = reinterpret_cast<const unsigned char*>(rows.data());
    EXPECT_EQ(LittleEndian::Int32At(bytes), 3);
    EXPECT_EQ(LittleEndian::Int32At(bytes + 4), 1);
    EXPECT_EQ(LittleEndian::Int32At(bytes + 8), 0);
    EXPECT_EQ(LittleEndian::Int32At(bytes + 12), 2);
    EXPECT_EQ(LittleEndian::Int32At(bytes + 16), -1);
    // The same four-channel recording is needed again; with the default one the counts in the file
    // would not match and nothing would load.
    Reopen(true, recording);
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"A3, A1, A0, A2"});
}

TEST_F(ViewSettingsTest, TheColourSectionHasOneWordPerChannel)
{
    dt_test_recording recording = ViewSettingsCases::Recording();
    recording.digital.clear();
    recording.digital.push_back({"C0", {{0, 1}, {4, 2}}});
    recording.digital.push_back({"C1", {{0, 1}, {4, 2}}});
    for (int i = 0; i < 5; ++i)
        recording.digital.push_back({"S" + std::to_string(i), {{0, 1}}});
    Reopen(false, recording);
    m_Manager->SaveViewSettings();
    // Three analog, two changed and five static channels make ten words of four bytes.
    EXPECT_EQ(SectionPayload(7, 1).size(), 40U);
}

TEST_F(ViewSettingsTest, ARowLoadedFromTheOldLayoutHasNoSampleOffsets)
{
    WriteFile(SnpPath(), ViewSettingsCases::Sound(true));
    Reopen(true);
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"A0, A2", "C1", "S0"}));
    EXPECT_EQ(m_Manager->GetAnalogChannels()[2]->GetSampleOffset(), 0);
    // The factor shows that the rest of a short row is still read from its proper place.
    EXPECT_EQ(m_Manager->GetAnalogChannels()[0]->GetFactor(), 2.0);
    WriteFile(SnpPath(), ViewSettingsCases::Sound(false));
    Reopen(true);
    EXPECT_EQ(m_Manager->GetAnalogChannels()[2]->GetSampleOffset(), 3);
}

// The modes are never, which loads nothing, and ask, which follows the answer. The single recorded
// text after the first two loads shows that never does not ask.
TEST_F(ViewSettingsTest, LoadModes)
{
    WriteFile(SnpPath(), ViewSettingsCases::Sound());
    m_Preferences.load = CViewerPreferences::SN_NEVER;
    Reopen(true);
    EXPECT_TRUE(m_Manager->GetViews().empty());
    m_Preferences.load = CViewerPreferences::SN_ASK;
    m_Messages.QueueAnswer(MessageAnswer::no);
    Reopen(true);
    EXPECT_TRUE(m_Manager->GetViews().empty());
    ASSERT_EQ(m_Messages.Texts().size(), 1U);
    EXPECT_EQ(m_Messages.Texts()[0], "Load corresponding view settings (frozen view)?");
    m_Messages.QueueAnswer(MessageAnswer::yes);
    Reopen(true);
    EXPECT_EQ(m_Manager->GetViews().size(), 3U);
}

TEST_F(ViewSettingsTest, AFileWithoutWriteBitsIsNeverOverwritten)
{
    WriteFile(SnpPath(), "kept");
    // Overwriting needs no consent in this fixture, so it is the missing write permission that
    // keeps the file.
    ASSERT_EQ(::chmod(SnpPath().c_str(), 0444), 0);
    AddRow({m_Manager->GetAnalogChannels()[0].get()});
    m_Manager->SaveViewSettings();
    EXPECT_EQ(ReadFile(SnpPath()), "kept");
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{"View settings are write protected!"});
}

TEST_F(ViewSettingsTest, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    WriteFile(SnpPath(), "old");
    ::chmod(SnpPath().c_str(), 0640);
    // The 0640 set above differs from the 0644 a new file gets under the common umask of 022, so a
    // replacement that lost the old permissions would show.
    m_Preferences.askOverwrite = true;
    m_Messages.QueueAnswer(MessageAnswer::no);
    m_Manager->SaveViewSettings();
    EXPECT_EQ(ReadFile(SnpPath()), "old");
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Manager->SaveViewSettings();
    EXPECT_NE(ReadFile(SnpPath()), "old");
    struct stat status
    {
    };
    ASSERT_EQ(::stat(SnpPath().c_str(), &status), 0);
    // The mask leaves out the file type, which st_mode also holds.
    EXPECT_EQ(status.st_mode & 0777, 0640U) << "the replaced file keeps its permissions";
}

// Takes only the parameter interface, since TestWithParam would bring in a second Test base beside
// the fixture's own.
class ViewSettingsTableTest : public ViewSettingsTest,
                              public ::testing::WithParamInterface<ViewSettingsCases::dt_case>
{
};

TEST_P(ViewSettingsTableTest, LoadsWhatIsSoundAndNothingElse)
{
    WriteFile(SnpPath(), GetParam().bytes);
    Reopen(true);
    EXPECT_EQ(RowTexts(), GetParam().rows);
    // Without a frozen range the manager reports 0 and -1, while the table writes -1 for both. The
    // sound file gives 1 and 8.
    EXPECT_EQ(m_Manager->GetFrozenFirst(), GetParam().first < 0 ? 0 : GetParam().first);
    EXPECT_EQ(m_Manager->GetFrozenLast(), GetParam().last);
}

INSTANTIATE_TEST_SUITE_P(Files, ViewSettingsTableTest, ::testing::ValuesIn(ViewSettingsCases::Table()),
                         [](const ::testing::TestParamInfo<ViewSettingsCases::dt_case>& info)
                         {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "old-rows" becomes "old_rows". The names must stay
                             // distinct after this change.
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace

/*
 * Drives CRecorderContainer, and once the CContainerFileWriter directly, through creating, adding
 * and closing, then reads the finished ZIP file back. Create takes the model entries,
 * AddRecorderData and WriteExtendedSettings add one entry each, and Close appends the meta data
 * and puts the file at its target path. CheckedHead verifies and removes the checksum tail, so the
 * tests can compare the remaining XML literally. Other tests follow refused entries, failing
 * folders and a container dropped without Close, where the target must stay as it was.
 */
#include "containers/CRecorderContainer.h"
#include "containers/tests/ContainerTestSupport.h"
#include "datamodel/CMD5.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace
{

const std::string RECORDER_MODEL = "<?xml version=\"1.0\"?>\n<root device=\"KSR-F400\"/>\n";
const std::string RECORDER_DEU = "<root lang=\"DEU\"/>";
const std::string RECORDER_FRA = "<root lang=\"fra\"/>";
const std::string RECORD = "<DistRecord><DistHeader/></DistRecord>";
const char* GENERATOR = "Kestrion, 1.0.0.0";
const char* CREATED = "20240305 13:04:59";
// GetErrorText of the recorder container puts this before the detail and a line feed after it; the
// plain writer returns the detail alone.
const std::string PREFIX = "Internal error in Kestrion Recorder Container:\n";

std::vector<std::string> Names(const dt_zip_entries& entries)
{
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.first);
    return names;
}

// The element line of a MetaData or ExtendedSettings entry, after checking its 65-byte tail.
std::string CheckedHead(const std::string& entry)
{
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. An entry
    // shorter than the tail does not throw: the subtraction wraps to a huge count, substr takes
    // the whole text, and the comparison below fails.
    EXPECT_GT(entry.size(), 65u);
    const std::string head = entry.substr(0, entry.size() - 65);
    // The tail is the 64-byte comment plus a line feed. Its length field is filled with zeros to
    // eight digits: for a head of 523 bytes, five zeros go before 523, giving 00000523. Both
    // values describe the head only.
    EXPECT_EQ(entry.substr(head.size()), "<!--CHECKSUM:" + GetMD5(head) + " LENGTH:" +
                                             std::string(8 - std::to_string(head.size()).size(), '0') +
                                             std::to_string(head.size()) + "-->\n");
    return head;
}

class RecorderContainerTest : public ContainerTest
{
protected:
    CRecorderContainer::dt_entries ModelEntries() const
    {
        // One language entry has L and code in capitals, the other in small letters. The names
        // must reach the archive unchanged, and the difference decides their order in the digest.
        return {{"DeviceModel", RECORDER_MODEL},
                {"DeviceModel_L_DEU", RECORDER_DEU},
                {"DeviceModel_l_fra", RECORDER_FRA}};
    }
};

TEST_F(RecorderContainerTest, EntriesInArchiveOrderDigestInNameOrder)
{
    const fs::path path = Path("KSR-F400_SN1_2024_03_05__13_04_59.KsnDr");
    CRecorderContainer container;
    ASSERT_TRUE(container.Create(path, GENERATOR, CREATED, ModelEntries()));
    ASSERT_TRUE(container.AddRecorderData(RECORD));
    ASSERT_TRUE(container.WriteExtendedSettings({{{"Q0 Feeder", "/MDM/Ctrl_Q0"}}, {}}));
    ASSERT_FALSE(fs::exists(path)) << "the file appears only when closed";
    ASSERT_TRUE(container.Close()) << container.GetErrorText();

    // The settings are the fifth entry, index 4, behind three model entries and the record. Their
    // text enters the digest complete, with its own checksum comment, so it is taken from the
    // archive instead of being rebuilt here.
    const dt_zip_entries entries = ReadZip(path);
    EXPECT_EQ(Names(entries),
              (std::vector<std::string>{"DeviceModel", "DeviceModel_L_DEU", "DeviceModel_l_fra",
                                        "RecorderData", "ExtendedSettings", "MetaData"}));
    // Upper-case L sorts before lower-case l, ExtendedSettings before RecorderData.
    const std::string digest =
        GetMD5(RECORDER_MODEL + RECORDER_DEU + RECORDER_FRA + entries[4].second + RECORD);
    const std::string head = CheckedHead(entries.back().second);
    EXPECT_EQ(
        head,
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MetaData versionSyntax=\"1\" checksumContainerData=\"" +
            digest + "\" generator=\"Kestrion, 1.0.0.0\" created=\"20240305 13:04:59\"/>\n");
}

TEST_F(RecorderContainerTest, ItemsNumberedThroughBothLists)
{
    const fs::path path = Path("items.KsnDr");
    CRecorderContainer container;
    ASSERT_TRUE(container.Create(path, GENERATOR, CREATED, ModelEntries()));
    ASSERT_TRUE(container.AddRecorderData(RECORD));
    // The first list gives name and ref, the second from and to. The numbering does not start
    // again for the second list: two replacements take Item1 and Item2, so the overload becomes
    // Item3. The markup characters in the second name must come out escaped, and the path without
    // a leading slash stays as given.
    ASSERT_TRUE(container.WriteExtendedSettings({{{"Q0", "/MDM/Ctrl_Q0"}, {"Q1 & <bus>", "/MDM/Ctrl_Q1"}},
                                                 {{"/MDM/Ctrl_Q0/Pos", "MDM/Ctrl_Q0/Settings"}}}));
    ASSERT_TRUE(container.Close()) << container.GetErrorText();

    const std::string head = CheckedHead(ReadZip(path)[4].second);
    EXPECT_EQ(head,
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<extendedSettings type=\"extendedSettings\" versionSyntax=\"1\" generator=\"Kestrion, "
              "1.0.0.0\" created=\"20240305 13:04:59\">\n"
              "\t<TextReplacementItems type=\"sectionTextReplacement\">\n"
              "\t\t<Item1 name=\"Q0\" ref=\"/MDM/Ctrl_Q0\" type=\"textReplacement\"/>\n"
              "\t\t<Item2 name=\"Q1 &amp; &lt;bus&gt;\" ref=\"/MDM/Ctrl_Q1\" type=\"textReplacement\"/>\n"
              "\t\t<Item3 from=\"/MDM/Ctrl_Q0/Pos\" to=\"MDM/Ctrl_Q0/Settings\" type=\"overload\"/>\n"
              "\t</TextReplacementItems>\n"
              "</extendedSettings>\n");
}

TEST_F(RecorderContainerTest, EmptyListsGiveTheRootAlone)
{
    const fs::path path = Path("empty.KsnDr");
    CRecorderContainer container;
    ASSERT_TRUE(container.Create(path, GENERATOR, CREATED, {}));
    ASSERT_TRUE(container.AddRecorderData(RECORD));
    // With both lists empty the section element is left out too and the root closes itself, but
    // the entry is still written. Without model entries it follows the record directly, at index
    // 1.
    ASSERT_TRUE(container.WriteExtendedSettings({}));
    ASSERT_TRUE(container.Close());
    const dt_zip_entries entries = ReadZip(path);
    ASSERT_EQ(Names(entries), (std::vector<std::string>{"RecorderData", "ExtendedSettings", "MetaData"}));
    EXPECT_EQ(CheckedHead(entries[1].second),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<extendedSettings type=\"extendedSettings\" "
              "versionSyntax=\"1\" generator=\"Kestrion, 1.0.0.0\" created=\"20240305 13:04:59\"/>\n");
}

// A refused add leaves the writer as it was: it still closes, and the digest covers exactly what
// went in.
TEST_F(RecorderContainerTest, RefusedAddsAreReportedAndLeftOut)
{
    struct dt_case
    {
        const char* what;
        std::string name;
        std::string text;
        const char* detail;
    };
    // Names are compared ignoring case, both with earlier entries and with the reserved name. The
    // last text is built with an explicit length of 3, as otherwise it would end at the NUL and be
    // accepted.
    const dt_case cases[] = {
        {"same name", "RecorderData", "<again/>", "The entry 'RecorderData' is already in the container"},
        {"name in other case", "recorderDATA", "<again/>",
         "The entry 'recorderDATA' is already in the container"},
        {"meta data name", "metadata", "<m/>",
         "The entry name 'metadata' is reserved for the container's meta data"},
        {"NUL byte", "Extra", std::string("a\0b", 3), "The entry 'Extra' holds a NUL byte"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path path = Path("refused.KsnDr");
        // A new writer for each case, so that a refusal cannot influence the next one.
        CContainerFileWriter writer;
        ASSERT_TRUE(writer.Create(path, GENERATOR, CREATED));
        ASSERT_TRUE(writer.AddFile("RecorderData", RECORD));
        EXPECT_FALSE(writer.AddFile(c.name, c.text));
        EXPECT_EQ(writer.GetErrorText(), c.detail);
        ASSERT_TRUE(writer.Close()) << writer.GetErrorText();
        // Two entries and the digest of the record alone show that the refused text got neither
        // into the archive nor into the hash. A CParameterContainer behaves differently: there a
        // refused entry makes Close fail.
        const dt_zip_entries entries = ReadZip(path);
        ASSERT_EQ(Names(entries), (std::vector<std::string>{"RecorderData", "MetaData"}));
        EXPECT_NE(entries[1].second.find("checksumContainerData=\"" + GetMD5(RECORD) + "\""),
                  std::string::npos);
    }
}

TEST_F(RecorderContainerTest, SecondRecordOrSettingsRefused)
{
    const fs::path path = Path("twice.KsnDr");
    CRecorderContainer container;
    ASSERT_TRUE(container.Create(path, GENERATOR, CREATED, {}));
    ASSERT_TRUE(container.AddRecorderData(RECORD));
    EXPECT_FALSE(container.AddRecorderData("<other/>"));
    EXPECT_EQ(container.GetErrorText(), PREFIX + "The entry 'RecorderData' is already in the container\n");
    ASSERT_TRUE(container.WriteExtendedSettings({}));
    // Settings count as written even if they were empty, so a later call with content cannot
    // replace them.
    EXPECT_FALSE(container.WriteExtendedSettings({{{"a", "b"}}, {}}));
    ASSERT_TRUE(container.Close());
    EXPECT_EQ(ReadZip(path)[0].second, RECORD);
}

TEST_F(RecorderContainerTest, CreateRefusingAnEntryWritesNothing)
{
    const fs::path path = Path("old.KsnDr");
    WriteFile(path, "old bytes");
    CRecorderContainer container;
    // The two names differ only in case, so the second is refused and Create fails as a whole. The
    // container is then not open, and the later calls must fail as well instead of producing a
    // file with half the models.
    EXPECT_FALSE(container.Create(path, GENERATOR, CREATED,
                                  {{"DeviceModel", RECORDER_MODEL}, {"devicemodel", RECORDER_DEU}}));
    EXPECT_EQ(container.GetErrorText(), PREFIX + "The entry 'devicemodel' is already in the container\n");
    EXPECT_FALSE(container.AddRecorderData(RECORD));
    EXPECT_FALSE(container.Close());
    EXPECT_EQ(container.GetErrorText(), PREFIX + "The container is not open for writing\n");
    EXPECT_EQ(ReadFile(path), "old bytes");
}

TEST_F(RecorderContainerTest, FailuresCarryTheirDetail)
{
    {
        CRecorderContainer container;
        EXPECT_FALSE(container.Create(Path("missing/folder/x.KsnDr"), GENERATOR, CREATED, {}));
        const std::string text = container.GetErrorText();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix; what follows depends on the folder and the system.
        EXPECT_EQ(text.rfind(PREFIX + "Cannot create a temporary file in '", 0), 0u) << text;
        EXPECT_NE(text.find("No such file or directory"), std::string::npos) << text;
    }
    {
        // The folder goes away before the close: the close fails and says why.
        fs::create_directories(Path("gone"));
        CRecorderContainer container;
        // Create must succeed while the folder exists, so that the failure arises in Close and not
        // earlier.
        ASSERT_TRUE(
            container.Create(Path("gone/x.KsnDr"), GENERATOR, CREATED, {{"DeviceModel", RECORDER_MODEL}}));
        ASSERT_TRUE(container.AddRecorderData(RECORD));
        fs::remove_all(Path("gone"));
        EXPECT_FALSE(container.Close());
        const std::string text = container.GetErrorText();
        EXPECT_EQ(text.rfind(PREFIX + "Cannot write the archive: ", 0), 0u) << text;
        // The message has to carry an actual cause, not the placeholder used where no detail is
        // known.
        EXPECT_EQ(text.find("Unknown"), std::string::npos) << text;
    }
}

TEST_F(RecorderContainerTest, DestroyedWithoutCloseLeavesTheTarget)
{
    const fs::path path = Path("kept.KsnDr");
    WriteFile(path, "old bytes");
    {
        // The inner block ends the container's life before the checks; its destructor has to
        // discard the unfinished work without touching the target.
        CRecorderContainer container;
        ASSERT_TRUE(container.Create(path, GENERATOR, CREATED, ModelEntries()));
        ASSERT_TRUE(container.AddRecorderData(RECORD));
    }
    EXPECT_EQ(ReadFile(path), "old bytes");
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

} // namespace

/*
 * Builds small zip containers entry by entry, opens them with RecorderContainerReader and compares
 * the complete error text. MetaData and DataDigest supply the two checksums a sound container
 * needs: one over the head of the MetaData entry itself, one over the texts of the other entries.
 * A test spoils one thing at a time, so the expected message shows which check answered. OpenError
 * takes the path a host would, first IsContainer and then OpenContainer. One test uses
 * CRecorderContainer as the writer instead, to show that writer and reader agree.
 */
#include "TempFolder.h"
#include "containers/CRecorderContainer.h"
#include "datamodel/CMD5.h"
#include "platform/ZipArchive.h"
#include "recorder_reader/RecorderContainerReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace fs = std::filesystem;

namespace
{

using dt_entries = std::vector<std::pair<std::string, std::string>>;

// A MetaData text with the checksum comment over its head; the LENGTH digits as given.
std::string MetaData(const std::string& attributes, const std::string& length = "")
{
    // The checksum covers these bytes including the newline after the element, so the comment must
    // follow directly and nothing may be inserted between them.
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MetaData " + attributes + "/>\n";
    // Padded with zeros to eight digits: a head of 150 bytes gives LENGTH:00000150.
    const std::string digits = std::to_string(head.size());
    return head + "<!--CHECKSUM:" + GetMD5(head) +
           " LENGTH:" + (length.empty() ? std::string(8 - digits.size(), '0') + digits : length) + "-->\n";
}

// Hashes the texts joined without separators, so their order matters: callers pass them in byte
// order of the entry names and leave MetaData out.
std::string DataDigest(std::vector<std::string> texts)
{
    std::string all;
    for (const auto& text : texts)
        all += text;
    return GetMD5(all);
}

class ContainerReaderTest : public TempFolderTest
{
protected:
    // Writes the entries in the given order to a file of its own. Failures are reported with
    // EXPECT, because ASSERT returns without a value and cannot be used in a function that returns
    // a path.
    fs::path Zip(const dt_entries& entries)
    {
        const fs::path path = Path("c" + std::to_string(m_Count++) + ".KsnDr");
        CZipArchive zip;
        EXPECT_TRUE(zip.Create(path));
        for (const auto& [name, bytes] : entries)
            EXPECT_TRUE(zip.Add(name, bytes)) << name;
        // The archive has to be closed before a reader opens it, as a zip file's directory is
        // written at its end.
        EXPECT_TRUE(zip.Close()) << zip.GetErrorText();
        return path;
    }

    // The full error text of opening, or "" when it opened.
    std::string OpenError(const fs::path& path, RecorderContainerReader& reader)
    {
        // A refusal by IsContainer is returned as it stands, without the "OpenContainer fails"
        // line that Wrapped puts in front, so the text also shows which of the two calls refused.
        if (!reader.IsContainer(path))
            return reader.GetLastError();
        return reader.OpenContainer(path) ? "" : reader.GetLastError();
    }
    // Uses a fresh reader, so no state or error text carries over from an earlier case.
    std::string OpenError(const fs::path& path)
    {
        RecorderContainerReader reader;
        return OpenError(path, reader);
    }

    // Numbers the files c0, c1 and so on, which keeps the cases of one table from overwriting one
    // another.
    int m_Count = 0;
};

std::string Upper(std::string text)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char may hold.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Adds one newline after the detail. A detail that already ends in a newline therefore ends in
// two, as in HeaderTest.
std::string Wrapped(const std::string& detail)
{
    return "OpenContainer fails\nInternal error in Kestrion Container:\n" + detail + "\n";
}

// Round trip from writer to reader. The language entries are written once as _L_DEU and once as
// _l_eng and asked for as "deu" and "ENG", so case counts neither in the entry name nor in the
// query; a language without an entry answers false.
TEST_F(ContainerReaderTest, WrittenContainerOpens)
{
    const fs::path path = Path("record.KsnDr");
    CRecorderContainer writer;
    ASSERT_TRUE(writer.Create(
        path, "Kestrion, 1.0.0.0", "20240305 13:04:59",
        {{"DeviceModel", "<model/>"}, {"DeviceModel_L_DEU", "<deu/>"}, {"DeviceModel_l_eng", "<eng/>"}}));
    ASSERT_TRUE(writer.AddRecorderData("<record/>"));
    // The first inner list holds the text replacements as text and path, the second the overloads;
    // the reader must give both back with their pairs in the same order.
    ASSERT_TRUE(writer.WriteExtendedSettings(
        {{{"Q0", "/MDM/Q0"}, {"Q1", "/MDM/Q1"}}, {{"/MDM/Q0/Pos", "Q0/Settings"}}}));
    ASSERT_TRUE(writer.Close()) << writer.GetErrorText();

    RecorderContainerReader reader;
    ASSERT_EQ(OpenError(path, reader), "");
    std::string text;
    EXPECT_TRUE(reader.GetDeviceModel(text));
    EXPECT_EQ(text, "<model/>");
    EXPECT_TRUE(reader.GetDeviceModelLanguage("deu", text));
    EXPECT_EQ(text, "<deu/>");
    EXPECT_TRUE(reader.GetDeviceModelLanguage("ENG", text));
    EXPECT_EQ(text, "<eng/>");
    EXPECT_FALSE(reader.GetDeviceModelLanguage("FRA", text));
    dt_extended_settings settings;
    EXPECT_TRUE(reader.GetExtendedSettings(settings));
    EXPECT_EQ(settings.textReplacements,
              (decltype(settings.textReplacements){{"Q0", "/MDM/Q0"}, {"Q1", "/MDM/Q1"}}));
    EXPECT_EQ(settings.overloads, (decltype(settings.overloads){{"/MDM/Q0/Pos", "Q0/Settings"}}));
    EXPECT_TRUE(reader.TakeRecorderData(text));
    EXPECT_EQ(text, "<record/>");
}

// None of the four contents begins with "PK", and the first two are shorter than that mark. All
// get the same message as an ordinary file, while a file that cannot be opened gets its own.
TEST_F(ContainerReaderTest, HeaderTest)
{
    const char* invalid =
        "Internal error in Kestrion Container:\nIsContainer(): File has invalid container file header.\n";
    for (const std::string bytes : {"", "P", "PX and more", "<DistRecord/>"})
    {
        const fs::path path = Path("plain.rec");
        WriteFile(path, bytes);
        EXPECT_EQ(OpenError(path), invalid) << bytes;
    }
    EXPECT_EQ(OpenError(Path("missing.rec")),
              "Internal error in Kestrion Container:\nIsContainer() fails: Can not open file for reading.\n");
    const fs::path broken = Path("broken.KsnDr");
    // Begins like a zip file, so IsContainer accepts it and the failure comes only from
    // OpenContainer.
    WriteFile(broken, "PK\x03\x04 not really");
    EXPECT_EQ(OpenError(broken), Wrapped("OpenContainer() fails: Failure in OpenZip()\n"));
}

// Each case starts from a container that would open and changes one thing. The version is compared
// as a number, since "01" passes, but the data checksum as text, since upper-case digits fail. A
// wrong LENGTH is ignored, and an entry name may not occur twice in different case. An entry with
// an unknown name still counts in the data checksum.
TEST_F(ContainerReaderTest, Checks)
{
    const std::string record = "<record/>";
    // Digest of a container whose only data entry is this record; cases that alter or add data
    // keep it on purpose, so that the stored and the computed value differ.
    const std::string digest = DataDigest({record});
    const std::string good = "versionSyntax=\"1\" checksumContainerData=\"" + digest + "\"";
    // Two rows are easily misread. With no data entries a checksum of 32 spaces is accepted. In
    // the NUL row the length 5 takes in the NUL and "tail", which a plain literal would lose; the
    // digest of the record alone still fits, so the bytes from the NUL onwards do not count.
    const struct
    {
        const char* what;
        dt_entries entries;
        const char* error; // "" when the container opens
    } cases[] = {
        {"only MetaData, no data",
         {{"MetaData",
           MetaData("versionSyntax=\"1\" checksumContainerData=\"" + std::string(32, ' ') + "\"")}},
         ""},
        {"no MetaData", {{"RecorderData", record}}, "Can not find meta data!"},
        {"MetaData in other case",
         {{"RecorderData", record}, {"metadata", MetaData(good)}},
         "Invalid container data checksum!"},
        {"version 01",
         {{"RecorderData", record},
          {"MetaData", MetaData("versionSyntax=\"01\" checksumContainerData=\"" + digest + "\"")}},
         ""},
        {"version 2",
         {{"RecorderData", record},
          {"MetaData", MetaData("versionSyntax=\"2\" checksumContainerData=\"" + digest + "\"")}},
         "Ksn_ContainerFile Syntax format '2' not supported.\r\nPlease update the application which supports "
         "this syntax format."},
        {"version 0",
         {{"RecorderData", record},
          {"MetaData", MetaData("versionSyntax=\"0\" checksumContainerData=\"" + digest + "\"")}},
         "Ksn_ContainerFile Syntax format '0' not supported.\r\nPlease update the application which supports "
         "this syntax format."},
        {"version x",
         {{"RecorderData", record},
          {"MetaData", MetaData("versionSyntax=\"x\" checksumContainerData=\"" + digest + "\"")}},
         "Ksn_ContainerFile Syntax format 'x' not supported.\r\nPlease update the application which supports "
         "this syntax format."},
        {"empty version",
         {{"RecorderData", record},
          {"MetaData", MetaData("versionSyntax=\"\" checksumContainerData=\"" + digest + "\"")}},
         "Missing version syntax item"},
        {"no data checksum",
         {{"RecorderData", record}, {"MetaData", MetaData("versionSyntax=\"1\"")}},
         "Checksum over container data not found"},
        {"upper-case data checksum",
         {{"RecorderData", record},
          {"MetaData", MetaData("versionSyntax=\"1\" checksumContainerData=\"" + Upper(digest) + "\"")}},
         "Invalid container data checksum!"},
        {"wrong LENGTH", {{"RecorderData", record}, {"MetaData", MetaData(good, "00000001")}}, ""},
        {"damaged MetaData",
         {{"RecorderData", record}, {"MetaData", "x" + MetaData(good).substr(1)}},
         "Invalid meta data checksum"},
        {"short MetaData", {{"RecorderData", record}, {"MetaData", "<a/>"}}, "Invalid meta data checksum"},
        {"MetaData not XML", {{"RecorderData", record}, {"MetaData", std::string(100, '<')}}, "Unknown"},
        {"names clash ignoring case",
         {{"RecorderData", record}, {"recorderdata", record}, {"MetaData", MetaData(good)}},
         "Entry name 'recorderdata' is not unique in the container!"},
        {"data changed",
         {{"RecorderData", "<other/>"}, {"MetaData", MetaData(good)}},
         "Invalid container data checksum!"},
        {"an unknown entry counts",
         {{"RecorderData", record}, {"Extra", "x"}, {"MetaData", MetaData(good)}},
         "Invalid container data checksum!"},
        {"NUL ends an entry",
         {{"RecorderData", record + std::string("\0tail", 5)}, {"MetaData", MetaData(good)}},
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string error = OpenError(Zip(c.entries));
        // An error text whose first character is NUL is empty and means that the container opens.
        EXPECT_EQ(error, *c.error ? Wrapped(c.error) : "");
    }
}

// The digest is correct, so size alone decides. The 5000 bytes exceed 4096 and are refused by the
// size the entry declares; the same file opens under a limit of 1048576 bytes.
TEST_F(ContainerReaderTest, EntriesAboveTheLimitAreRefused)
{
    const std::string record(5000, 'r');
    const fs::path path = Zip({{"RecorderData", record},
                               {"MetaData", MetaData("versionSyntax=\"1\" checksumContainerData=\"" +
                                                     DataDigest({record}) + "\"")}});
    RecorderContainerReader small(4096);
    EXPECT_EQ(OpenError(path, small),
              Wrapped("Entry 'RecorderData' declares 5000 bytes, more than the limit of 4096 bytes!"));
    RecorderContainerReader enough(1 << 20);
    EXPECT_EQ(OpenError(path, enough), "");
}

// A language entry is known by a name of 17 characters, of which the last three are compared
// ignoring case. "DeviceModel" has 11, so "DeviceModel_L_ENG" fits and so does
// "DeviceModelXXXDEU". The names of 16 and 18 characters end in the queried letters too and fail
// by length alone.
TEST_F(ContainerReaderTest, LanguageEntries)
{
    const dt_entries entries = {{"DeviceModel", "m"},
                                {"DeviceModel_L_ENG", "eng"},
                                {"DeviceModel_ENGx", "16"},
                                {"DeviceModel_l_engX", "18"},
                                {"DeviceModelXXXDEU", "deu"}};
    // The digest runs over the names in byte order.
    dt_entries sorted = entries;
    // Upper-case letters sort before the underscore and lower-case ones after it, so the texts are
    // hashed as m, deu, 16, eng, 18, which is not the order in which they are written.
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> ordered;
    for (const auto& entry : sorted)
        ordered.push_back(entry.second);
    // MetaData joins only after the digest is made, because the digest must not cover it.
    dt_entries all = entries;
    all.emplace_back("MetaData",
                     MetaData("versionSyntax=\"1\" checksumContainerData=\"" + DataDigest(ordered) + "\""));
    RecorderContainerReader reader;
    ASSERT_EQ(OpenError(Zip(all), reader), "");
    std::string text;
    EXPECT_TRUE(reader.GetDeviceModelLanguage("eng", text));
    EXPECT_EQ(text, "eng");
    EXPECT_TRUE(reader.GetDeviceModelLanguage("DEU", text))
        << "only the length and the last three letters count";
    EXPECT_EQ(text, "deu");
    EXPECT_FALSE(reader.GetDeviceModelLanguage("NGx", text)) << "16 characters";
    EXPECT_FALSE(reader.GetDeviceModelLanguage("ngX", text)) << "18 characters";
}

// Faulty extended settings do not keep a container from opening. They show only when
// GetExtendedSettings is called, which then returns false, leaves the replacements empty and puts
// its reason in a separate error text.
TEST_F(ContainerReaderTest, ExtendedSettingsChecks)
{
    auto settingsText = [](const std::string& root, const std::string& body)
    {
        const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<extendedSettings " + root +
                                 ">\n" + body + "</extendedSettings>\n";
        // The LENGTH is plainly wrong and still accepted, as with MetaData; only the checksum over
        // the head is compared.
        return head + "<!--CHECKSUM:" + GetMD5(head) + " LENGTH:00000000-->\n";
    };
    // Only children of an element typed sectionTextReplacement count. From S come two replacements
    // and one overload, while the child of type "other" is skipped. T has another type and U has
    // none, so their children named "no" must not appear.
    const std::string items =
        "\t<S type=\"sectionTextReplacement\">\n\t\t<A type=\"textReplacement\" name=\"n1\" ref=\"r1\"/>\n"
        "\t\t<B type=\"overload\" from=\"f1\"/>\n\t\t<C type=\"other\" name=\"x\"/>\n"
        "\t\t<D type=\"textReplacement\" ref=\"r2\"/>\n\t</S>\n"
        "\t<T type=\"textReplacement\">\n\t\t<A type=\"textReplacement\" name=\"no\" ref=\"no\"/>\n\t</T>\n"
        "\t<U>\n\t\t<A type=\"textReplacement\" name=\"no\" ref=\"no\"/>\n\t</U>\n";
    const std::string good = "type=\"extendedSettings\" versionSyntax=\"1\"";
    const struct
    {
        const char* what;
        std::string text;
        const char* error;
        std::size_t replacements;
    } cases[] = {
        {"sound", settingsText(good, items), "", 2},
        {"type with a capital", settingsText("type=\"ExtendedSettings\" versionSyntax=\"1\"", items),
         "Extended Settings type not found", 0},
        {"no type", settingsText("versionSyntax=\"1\"", items), "Extended Settings type not found", 0},
        {"no version", settingsText("type=\"extendedSettings\"", items), "Missing version syntax item", 0},
        {"version 2", settingsText("type=\"extendedSettings\" versionSyntax=\"2\"", items),
         "Extended Settings Syntax format '2' not supported.\r\nPlease update the application which supports "
         "this "
         "syntax format.",
         0},
        {"checksum", "x" + settingsText(good, items).substr(1), "Invalid Extended Settings checksum", 0},
        {"short", "<a/>", "Invalid Extended Settings checksum", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string record = "<record/>";
        // The outer digest is made over the text as altered, so the container itself is sound and
        // only the inner check can fail. ExtendedSettings sorts before RecorderData, hence the
        // order in the digest.
        const fs::path path = Zip({{"RecorderData", record},
                                   {"ExtendedSettings", c.text},
                                   {"MetaData", MetaData("versionSyntax=\"1\" checksumContainerData=\"" +
                                                         DataDigest({c.text, record}) + "\"")}});
        RecorderContainerReader reader;
        ASSERT_EQ(OpenError(path, reader), "");
        dt_extended_settings settings;
        EXPECT_EQ(reader.GetExtendedSettings(settings), c.replacements > 0);
        EXPECT_EQ(reader.GetExtendedSettingsError(), c.error);
        EXPECT_EQ(settings.textReplacements.size(), c.replacements);
        if (c.replacements > 0)
        {
            // Missing attributes become empty strings and do not drop the pair: the second
            // replacement has no name, the overload only its "from".
            EXPECT_EQ(settings.textReplacements[1], (std::pair<std::string, std::string>{"", "r2"}));
            EXPECT_EQ(settings.overloads, (decltype(settings.overloads){{"f1", ""}}));
        }
    }
}

} // namespace

/*
 * Writes, opens and rewrites parameter containers in a test folder and checks entry names,
 * digests, message texts and the bytes left on disk. WriteFull goes through the container's own
 * writer, whereas the hostile or foreign variants are raw ZIP files whose MetaData entry comes
 * from the helper with a digest chosen by the test. Open verifies that digest before a getter
 * serves anything, and a failed Open shows one message box, which the fixture records in
 * m_Messages. The saving tests compare the file before and after, since a failed save must leave
 * the old one in place.
 */
#include "containers/CParameterContainer.h"
#include "containers/CParameterContainer_MetaData.h"
#include "containers/ContainerArchive.h"
#include "containers/tests/ContainerTestSupport.h"
#include "datamodel/CMD5.h"

#include <gtest/gtest.h>

#include <regex>

namespace fs = std::filesystem;

namespace
{

const std::string PARAMETER = "<?xml version=\"1.0\"?>\n<Parameter a=\"1\"/>\n";
const std::string MODEL = "<?xml version=\"1.0\"?>\n<Model b=\"2\"/>\n";
const std::string DEU = "<Model lang=\"deu\"/>";
const std::string FRA = "<Model lang=\"fra\"/>";
const std::string SLVP = "<slvp/>";
const std::string ICD = "<SCL/>";
const std::string ACC = "<AccessControl/>";

// A MetaData entry stating the given digest, as our writer makes it.
std::string MetaData(const std::string& checksum, const std::string& nameSLVP = "")
{
    // The checksum comment is produced by ToText, so the entry is consistent in itself whatever
    // digest is passed in. A test can therefore state a wrong container digest and still get past
    // the check of the meta data. Without a name the page's name stays unset, which the test of
    // the nameless page depends on.
    CParameterContainer_MetaData meta;
    meta.Init();
    if (!nameSLVP.empty())
        meta.SetNameSLVP(nameSLVP);
    meta.SetChecksumContainerData(checksum);
    meta.SetGeneratorAndCreated("test", "20240305 13:04:59");
    std::string text;
    meta.ToText(text);
    return text;
}

// The complete box text, compared as a whole, so a change to the wording or the line breaks in the
// container shows up here.
std::string ErrorBox(const fs::path& path, const std::string& detail)
{
    return "Internal Error from ParameterContainer!\nFile: " + path.string() + "\nError Details: " + detail;
}

class ParameterContainerTest : public ContainerTest
{
protected:
    // The full container, every kind of entry, the access control before the page.
    void WriteFull(const fs::path& path)
    {
        CParameterContainer container;
        // A failing ASSERT leaves only this helper, not the test that called it; the test then
        // goes on with an incomplete file.
        ASSERT_TRUE(container.Create(path, "Kestrion, 1.0.0.0", "20240305 13:04:59"));
        EXPECT_TRUE(container.AddParameter(PARAMETER));
        EXPECT_TRUE(container.AddDeviceModel(MODEL));
        // The code is given in capitals but the entry becomes DeviceModel_l_deu, as language names
        // are written in lower case.
        EXPECT_TRUE(container.AddDeviceModelLanguage("DEU", DEU));
        EXPECT_TRUE(container.AddDeviceModelLanguage("fra", FRA));
        // Only the title of the path is stored: C:\config\access.xml gives access and, below,
        // /pages/Feeder page.slvp gives Feeder page. Both separators must work, whichever platform
        // runs the test.
        EXPECT_TRUE(container.AddAccessControlConfig("C:\\config\\access.xml", ACC));
        EXPECT_TRUE(container.AddSLVP("/pages/Feeder page.slvp", SLVP));
        EXPECT_TRUE(container.AddMasterICD(ICD));
        ASSERT_TRUE(container.Close()) << container.GetErrorText();
    }
};

TEST_F(ParameterContainerTest, WrittenContainerOpensAndServesEveryEntry)
{
    const fs::path path = Path("relay.KsnPara");
    WriteFull(path);

    const dt_zip_entries entries = ReadZip(path);
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.first);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Parameter", "DeviceModel", "DeviceModel_l_deu", "DeviceModel_l_fra",
                                        "DeviceModel_AccessControlConfig", "SLVP", "MasterICD", "MetaData"}));
    // The digest covers the fixed order, whatever order the entries were added in.
    const std::string digest = GetMD5(PARAMETER + MODEL + SLVP + ICD + ACC + DEU + FRA);
    // MetaData has to be the last entry, because its digest is known only when the others are
    // complete. The pattern leaves the entry's own checksum and length open but fixes their
    // widths, 32 hex digits and 8 decimal digits, and the final line feed.
    const std::string& meta = entries.back().second;
    EXPECT_TRUE(
        std::regex_search(meta, std::regex("<MetaData versionSyntax=\"2\" nameAccessControlConfig=\"access\" "
                                           "nameSLVP=\"Feeder page\" checksumContainerData=\"" +
                                           digest +
                                           "\" generator=\"Kestrion, 1.0.0.0\" created=\"20240305 "
                                           "13:04:59\"/>\n<!--CHECKSUM:[0-9a-f]{32} LENGTH:[0-9]{8}-->\n$")))
        << meta;

    // Kept to prove that opening, reading and closing leave the file as it was, byte for byte.
    const std::string before = ReadFile(path);
    CParameterContainer container;
    ASSERT_TRUE(container.Open(path)) << container.GetErrorText();
    std::string text, name;
    EXPECT_TRUE(container.GetParameter(text));
    EXPECT_EQ(text, PARAMETER);
    EXPECT_TRUE(container.GetDeviceModel(text));
    EXPECT_EQ(text, MODEL);
    EXPECT_TRUE(container.GetMasterICD(text));
    EXPECT_EQ(text, ICD);
    EXPECT_TRUE(container.GetSLVP(name, text));
    EXPECT_EQ(name, "Feeder page");
    EXPECT_EQ(text, SLVP);
    EXPECT_TRUE(container.GetAccessControlConfig(name, text));
    EXPECT_EQ(name, "access");
    EXPECT_EQ(text, ACC);
    // The requested code is matched ignoring case, so DeU finds the entry ending in deu.
    EXPECT_TRUE(container.GetDeviceModelLanguage("DeU", text));
    EXPECT_EQ(text, DEU);
    EXPECT_FALSE(container.GetDeviceModelLanguage("eng", text));
    std::vector<dt_container_entry> languages;
    ASSERT_TRUE(container.GetLanguageEntries(languages));
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0].entryName, "DeviceModel_l_deu");
    EXPECT_EQ(languages[0].languageCode, "deu");
    EXPECT_EQ(languages[1].languageCode, "fra");
    EXPECT_EQ(languages[1].text, FRA);
    EXPECT_TRUE(container.Close());
    EXPECT_FALSE(container.GetParameter(text)) << "nothing is served once closed";
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(m_Messages.Messages().empty());
}

struct OpenCase
{
    const char* what;
    dt_zip_entries entries;
    std::string detail; // empty: the container opens
};

TEST_F(ParameterContainerTest, OpeningChecksWithTheDetailsShown)
{
    const std::string all = GetMD5(PARAMETER + MODEL);
    // With no entry for the digest to cover, 32 blanks are accepted as the stated digest.
    const std::string blanks(32, ' ');
    // What counts for the digest is decided by exact names and, for languages, by length.
    // DeviceModel_l_de has 11 + 3 + 2 = 16 characters and is ignored, so the digest of parameter
    // and model still fits; DeviceModelXXXdeu has 17, is hashed too and breaks it. A lower-case
    // parameter is not counted, which leaves only the model in the digest. Replacing test by tost
    // keeps the length of the meta data, so only its checksum can reveal the change.
    const OpenCase cases[] = {
        {"extra entry of another name",
         {{"Parameter", PARAMETER}, {"DeviceModel", MODEL}, {"Notes", "x"}, {"MetaData", MetaData(all)}},
         ""},
        {"only MetaData, digest of nothing", {{"MetaData", MetaData(blanks)}}, ""},
        {"16-character language name is not counted",
         {{"Parameter", PARAMETER},
          {"DeviceModel", MODEL},
          {"DeviceModel_l_de", DEU},
          {"MetaData", MetaData(all)}},
         ""},
        {"any 17-character DeviceModel name is a language",
         {{"Parameter", PARAMETER},
          {"DeviceModel", MODEL},
          {"DeviceModelXXXdeu", DEU},
          {"MetaData", MetaData(all)}},
         "Invalid container data checksum!"},
        {"parameter in lower case",
         {{"parameter", PARAMETER}, {"DeviceModel", MODEL}, {"MetaData", MetaData(all)}},
         "Invalid container data checksum!"},
        {"same name in two cases",
         {{"Parameter", PARAMETER},
          {"parameter", PARAMETER},
          {"DeviceModel", MODEL},
          {"MetaData", MetaData(all)}},
         "Entry name 'parameter' is not unique in the container!"},
        {"MetaData in two cases",
         {{"Parameter", PARAMETER},
          {"DeviceModel", MODEL},
          {"METADATA", MetaData(all)},
          {"MetaData", MetaData(all)}},
         "Entry name 'MetaData' is not unique in the container!"},
        {"changed parameter",
         {{"Parameter", PARAMETER + " "}, {"DeviceModel", MODEL}, {"MetaData", MetaData(all)}},
         "Invalid container data checksum!"},
        {"no MetaData", {{"Parameter", PARAMETER}, {"DeviceModel", MODEL}}, "Can not find meta data!"},
        {"MetaData changed",
         {{"Parameter", PARAMETER},
          {"MetaData", std::regex_replace(MetaData(all), std::regex("test"), "tost")}},
         "Invalid meta data checksum"},
        {"MetaData not XML", {{"Parameter", PARAMETER}, {"MetaData", std::string(80, '<')}}, "Unknown"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path path = Path("case.KsnPara");
        WriteZip(path, c.entries);
        // The recorder belongs to the fixture and outlives each case; without clearing it, a box
        // from the previous case would be counted again.
        m_Messages.Clear();
        CParameterContainer container;
        const bool opened = container.Open(path);
        EXPECT_EQ(opened, c.detail.empty());
        std::string text;
        if (opened)
        {
            EXPECT_TRUE(m_Messages.Messages().empty());
            continue;
        }
        // Must be an ASSERT: the next check reads the first message, which exists only if exactly
        // one was recorded.
        ASSERT_EQ(m_Messages.Texts(), std::vector<std::string>{ErrorBox(path, c.detail)});
        EXPECT_EQ(m_Messages.Messages()[0].buttons, MessageButtons::ok);
        EXPECT_FALSE(container.GetParameter(text)) << "nothing unverified is served";
        EXPECT_FALSE(container.GetDeviceModel(text));
    }
}

// An entry that the digest does not cover is never served, even where a lookup ignoring case would find it.
TEST_F(ParameterContainerTest, GetterServesOnlyTheVerifiedEntry)
{
    const fs::path path = Path("case.KsnPara");
    // The stated digest covers the model alone, so the container opens although it holds a
    // lower-case parameter entry.
    WriteZip(path,
             {{"parameter", "<forged/>"}, {"DeviceModel", MODEL}, {"MetaData", MetaData(GetMD5(MODEL))}});
    CParameterContainer container;
    ASSERT_TRUE(container.Open(path));
    // A preset value shows that a failing getter leaves the caller's string alone.
    std::string text = "unchanged";
    EXPECT_FALSE(container.GetParameter(text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_TRUE(container.GetDeviceModel(text));
}

TEST_F(ParameterContainerTest, EntryTextsEndAtTheirFirstNul)
{
    const fs::path path = Path("nul.KsnPara");
    const std::string withNul = PARAMETER + std::string(1, '\0') + "hidden";
    // The digest is taken over the text before the NUL, and the container opens: hashing and
    // reading both stop there. The generic container differs, as it hashes the bytes after a NUL
    // as well.
    WriteZip(path, {{"Parameter", withNul}, {"MetaData", MetaData(GetMD5(PARAMETER))}});
    CParameterContainer container;
    ASSERT_TRUE(container.Open(path));
    std::string text;
    ASSERT_TRUE(container.GetParameter(text));
    EXPECT_EQ(text, PARAMETER);
}

TEST_F(ParameterContainerTest, EntriesAboveTheLimitAreRefused)
{
    const fs::path path = Path("big.KsnPara");
    const std::string model(2000, 'm');
    WriteZip(path, {{"DeviceModel", model}, {"MetaData", MetaData(GetMD5(model))}});
    CParameterContainer container;
    // One setting bounds both a single entry and the sum of all. The model's 2000 bytes exceed
    // 1999, so the first attempt names that entry. At 2100 the model fits, but the meta data adds
    // more than the 100 bytes that remain. At 3000 both fit, and the same object opens after two
    // failures.
    container.SetEntrySizeLimit(1999);
    EXPECT_FALSE(container.Open(path));
    EXPECT_EQ(m_Messages.Texts(),
              std::vector<std::string>{ErrorBox(
                  path, "Entry 'DeviceModel' declares 2000 bytes, more than the limit of 1999 bytes!")});
    m_Messages.Clear();
    container.SetEntrySizeLimit(2100);
    EXPECT_FALSE(container.Open(path)) << "each entry fits, but not the two together";
    EXPECT_EQ(m_Messages.Texts(),
              std::vector<std::string>{ErrorBox(path, "The entries declare more than 2100 bytes together!")});
    container.SetEntrySizeLimit(3000);
    EXPECT_TRUE(container.Open(path));
}

TEST_F(ParameterContainerTest, NotAZipFile)
{
    const fs::path path = Path("text.KsnPara");
    WriteFile(path, "<Parameter/>");
    CParameterContainer container;
    EXPECT_FALSE(container.Open(path));
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{ErrorBox(path, "This is not a valid ZIP file!")});
    // Close reports false when no container was opened, so its result cannot be ignored as a
    // formality after a failed Open.
    EXPECT_FALSE(container.Close());
}

TEST_F(ParameterContainerTest, FailedSaveKeepsTheOldFile)
{
    const fs::path path = Path("relay.KsnPara");
    WriteFull(path);
    const std::string before = ReadFile(path);

    CParameterContainer container;
    ASSERT_TRUE(container.Create(path, "g", "c"));
    EXPECT_TRUE(container.AddParameter("<new/>"));
    EXPECT_TRUE(container.AddDeviceModelLanguage("deu", DEU));
    // DEU and deu both lead to DeviceModel_l_deu. The refused add also spoils the whole save:
    // Close then returns false and the entries added successfully are dropped with it.
    EXPECT_FALSE(container.AddDeviceModelLanguage("DEU", DEU)) << "the same entry twice";
    EXPECT_FALSE(container.Close());
    EXPECT_NE(container.GetErrorText().find("not written"), std::string::npos) << container.GetErrorText();
    EXPECT_EQ(ReadFile(path), before);
    // Only the old file may remain in the folder; a second item would be a leftover of the
    // abandoned save.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 1);
}

TEST_F(ParameterContainerTest, RewriteKeepsTheOtherEntriesAndRenewsTheWriter)
{
    const fs::path path = Path("relay.KsnPara");
    WriteFull(path);
    CParameterContainer container;
    ASSERT_TRUE(container.Open(path));
    // The setters change only what is held in memory. The file is replaced by Rewrite, which needs
    // the container to be open and verified.
    EXPECT_TRUE(container.SetParameter("<Parameter changed=\"1\"/>"));
    EXPECT_TRUE(container.SetSLVP("/edited/New page.slvp", "<slvp edited=\"1\"/>"));
    ASSERT_TRUE(container.Rewrite("Kestrion, 2.0.0.0", "20250101 00:00:00")) << container.GetErrorText();

    // A second object reads the result from disk, so the checks do not see values merely kept in
    // the first one, and its Open confirms that the digest was renewed with the content.
    CParameterContainer again;
    ASSERT_TRUE(again.Open(path)) << again.GetErrorText();
    std::string text, name;
    EXPECT_TRUE(again.GetParameter(text));
    EXPECT_EQ(text, "<Parameter changed=\"1\"/>");
    EXPECT_TRUE(again.GetSLVP(name, text));
    EXPECT_EQ(name, "New page");
    EXPECT_EQ(text, "<slvp edited=\"1\"/>");
    EXPECT_TRUE(again.GetAccessControlConfig(name, text));
    EXPECT_EQ(text, ACC);
    EXPECT_TRUE(again.GetMasterICD(text));
    EXPECT_TRUE(again.GetDeviceModelLanguage("fra", text));
    EXPECT_EQ(text, FRA);
    const std::string meta = ReadZip(path).back().second;
    EXPECT_NE(meta.find("generator=\"Kestrion, 2.0.0.0\" created=\"20250101 00:00:00\""), std::string::npos);
    // The replaced parameter keeps its place at the front instead of moving behind the untouched
    // entries.
    EXPECT_EQ(ReadZip(path).front().first, "Parameter");
}

// A foreign container may lack the page's name: its page is then left out of the file and of the digest.
TEST_F(ParameterContainerTest, RewriteOfAPageWithoutNameStaysConsistent)
{
    const fs::path path = Path("foreign.KsnPara");
    // The digest includes the page, so the container opens. Only the name attribute is absent, and
    // without it the page cannot be written again.
    WriteZip(path, {{"Parameter", PARAMETER},
                    {"DeviceModel", MODEL},
                    {"SLVP", SLVP},
                    {"MetaData", MetaData(GetMD5(PARAMETER + MODEL + SLVP))}});
    CParameterContainer container;
    ASSERT_TRUE(container.Open(path));
    container.SetParameter("<p/>");
    ASSERT_TRUE(container.Rewrite("g", "c"));
    CParameterContainer again;
    ASSERT_TRUE(again.Open(path)) << "digest and entries agree";
    std::string name, text;
    EXPECT_FALSE(again.GetSLVP(name, text));
    EXPECT_TRUE(m_Messages.Messages().empty());
}

TEST_F(ParameterContainerTest, RewriteNeedsAVerifiedContainerAndReportsFailure)
{
    const fs::path path = Path("bad.KsnPara");
    // The stated digest belongs to another text, so Open refuses the container and leaves nothing
    // that could be rewritten.
    WriteZip(path, {{"Parameter", PARAMETER}, {"MetaData", MetaData(GetMD5("other"))}});
    const std::string before = ReadFile(path);
    CParameterContainer container;
    EXPECT_FALSE(container.Open(path));
    container.SetParameter("<p/>");
    EXPECT_FALSE(container.Rewrite("g", "c"));
    EXPECT_EQ(ReadFile(path), before);

    // The file replaced by a folder after opening: the rename fails and is reported, nothing is left behind.
    const fs::path good = Path("good.KsnPara");
    WriteFull(good);
    CParameterContainer opened;
    ASSERT_TRUE(opened.Open(good));
    fs::remove(good);
    // The subfolder keeps the target from being an empty directory and serves as proof afterwards
    // that it was not replaced.
    fs::create_directories(good / "inside");
    EXPECT_FALSE(opened.Rewrite("g", "c"));
    EXPECT_TRUE(fs::is_directory(good / "inside"));
    // The two items are bad.KsnPara and the folder good.KsnPara. The iterator does not descend, so
    // inside is not counted, while a leftover temporary file would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 2);
}

TEST(ParameterContainerNames, FileTitlesAndLanguageNames)
{
    EXPECT_EQ(ContainerArchive::FileTitle("/a/b/page.slvp"), "page");
    EXPECT_EQ(ContainerArchive::FileTitle("C:\\a\\page.v2.xml"), "page.v2");
    EXPECT_EQ(ContainerArchive::FileTitle("page"), "page");
    EXPECT_EQ(ContainerArchive::FileTitle(".hidden"), ".hidden");
    EXPECT_EQ(ContainerArchive::LanguageEntryName("DEU"), "DeviceModel_l_deu");
    EXPECT_TRUE(ContainerArchive::IsLanguageEntryName("DeviceModel_l_deu"));
    EXPECT_FALSE(ContainerArchive::IsLanguageEntryName("DeviceModel_l_de"));
}

} // namespace

/*
 * Writes device containers to a temporary folder, reads them back and checks the refusals. Some
 * archives come from CDeviceContainer itself, others from WriteZip, which can produce entry orders
 * and names that the class does not write. The container digest is computed here from the same
 * text constants, so a changed constant keeps both sides in step. Messages meant for the user are
 * caught by m_Messages of the fixture and compared as whole texts.
 */
#include "containers/CDeviceContainer.h"
#include "containers/CDeviceContainer_MetaData.h"
#include "containers/tests/ContainerTestSupport.h"
#include "datamodel/CMD5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace fs = std::filesystem;

namespace
{

const std::string DEVICE_MODEL = "<?xml version=\"1.0\"?>\n<Model/>\n";
const std::string DEVICE_DEU = "<Model lang=\"deu\"/>";
const std::string DEVICE_SLVP = "<slvp/>";
const std::string DEVICE_ICD = "<SCL/>";
const std::string DEVICE_ACC = "<AccessControl/>";

std::string DeviceMetaData(const std::string& checksum, bool withVersion = true)
{
    CDeviceContainer_MetaData meta;
    meta.Init("test", "20240305 13:04:59");
    // An empty versionSyntax stands in for a missing one. The digest is set afterwards because
    // that call makes the checksum comment, which has to cover the emptied attribute.
    if (!withVersion)
        meta.SetAttributeValue("versionSyntax", "");
    meta.SetChecksumContainerData(checksum);
    std::string text;
    meta.ToText(text);
    return text;
}

std::string DeviceErrorBox(const fs::path& path, const std::string& detail)
{
    return "Internal Error from DeviceContainer!\nFile: " + path.string() + "\nError Details: " + detail;
}

class DeviceContainerTest : public ContainerTest
{
};

TEST_F(DeviceContainerTest, WrittenContainerOpensWithItsEntriesInOrder)
{
    const fs::path path = Path("KSR100_V1.2.DeCon");
    {
        CDeviceContainer container;
        ASSERT_TRUE(container.Create(path, "Kestrion, 1.0.0.0", "20240305 13:04:59"));
        EXPECT_TRUE(container.AddDeviceModel(DEVICE_MODEL));
        EXPECT_TRUE(container.AddDeviceModelLanguage("DEU", DEVICE_DEU));
        EXPECT_TRUE(container.AddDeviceModelLanguage("fra", "<fra/>"));
        // Folder and extension are dropped from the name, so "page" is what the MetaData and
        // GetSLVP give back.
        EXPECT_TRUE(container.AddSLVP("/x/page.slvp", DEVICE_SLVP));
        EXPECT_TRUE(container.AddMasterICD(DEVICE_ICD));
        EXPECT_TRUE(container.AddAccessControlConfig("acc.xml", DEVICE_ACC));
    } // the destructor closes

    const dt_zip_entries entries = ReadZip(path);
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.first);
    // Entries stand in the order they were added, language codes in lower case, and MetaData comes
    // last.
    EXPECT_EQ(names, (std::vector<std::string>{"DeviceModel", "DeviceModel_l_deu", "DeviceModel_l_fra",
                                               "SLVP", "MasterICD", "AccessControlConfig", "MetaData"}));
    // The digest runs over the bare texts in the order of the entries, without names or separators
    // and without the MetaData.
    const std::string digest =
        GetMD5(DEVICE_MODEL + DEVICE_DEU + "<fra/>" + DEVICE_SLVP + DEVICE_ICD + DEVICE_ACC);
    // The pattern stops at the start of the checksum comment, so the comment's own digest is not
    // compared here; the Open below verifies it.
    EXPECT_TRUE(
        std::regex_search(entries.back().second,
                          std::regex("^<\\?xml version=\"1.0\" encoding=\"UTF-8\"\\?>\n<MetaData "
                                     "versionSyntax=\"2\" generator=\"Kestrion, 1.0.0.0\" created=\"20240305 "
                                     "13:04:59\" nameSLVP=\"page\" nameAccessControlConfig=\"acc\" "
                                     "checksumContainerData=\"" +
                                     digest + "\"/>\n<!--CHECKSUM:")))
        << entries.back().second;

    CDeviceContainer container;
    ASSERT_TRUE(container.Open(path));
    std::string text, name;
    EXPECT_TRUE(container.GetDeviceModel(text));
    EXPECT_EQ(text, DEVICE_MODEL);
    EXPECT_TRUE(container.GetSLVP(name, text));
    EXPECT_EQ(name, "page");
    EXPECT_TRUE(container.GetAccessControlConfig(name, text));
    EXPECT_EQ(name, "acc");
    EXPECT_EQ(text, DEVICE_ACC);
    EXPECT_TRUE(container.GetMasterICD(text));
    EXPECT_EQ(text, DEVICE_ICD);
    // The code was added as "DEU" and is asked for as "Deu": both lead to the entry name in lower
    // case.
    EXPECT_TRUE(container.GetDeviceModelLanguage("Deu", text));
    EXPECT_EQ(text, DEVICE_DEU);
    std::vector<dt_container_entry> languages;
    ASSERT_TRUE(container.GetLanguageEntries(languages));
    ASSERT_EQ(languages.size(), 2u);
    // On reading, the code comes from the entry name, hence "deu" and not the "DEU" that was
    // passed when adding.
    EXPECT_EQ(languages[0].languageCode, "deu");
    EXPECT_EQ(languages[1].entryName, "DeviceModel_l_fra");
    EXPECT_TRUE(m_Messages.Messages().empty());
}

TEST_F(DeviceContainerTest, OpeningChecks)
{
    const std::string digest = GetMD5(DEVICE_MODEL + DEVICE_SLVP);
    struct Case
    {
        const char* what;
        dt_zip_entries entries;
        std::string detail;
    };
    // An empty detail means that the file must open. Sorting the entries changes the digest
    // although no text changed, since the texts are joined in another order. The entry
    // DeviceModel_AccessControlConfig is not part of the digest and does not prevent opening.
    // Without a version the MetaData reader gives no text of its own, and the box shows "Unknown".
    // Of two names that differ in case, the message names the second.
    const Case cases[] = {
        {"as written",
         {{"DeviceModel", DEVICE_MODEL}, {"SLVP", DEVICE_SLVP}, {"MetaData", DeviceMetaData(digest)}},
         ""},
        {"entries sorted by a tool",
         {{"MetaData", DeviceMetaData(digest)}, {"SLVP", DEVICE_SLVP}, {"DeviceModel", DEVICE_MODEL}},
         "Invalid container data checksum!"},
        {"the parameter container's access name is not read",
         {{"DeviceModel", DEVICE_MODEL},
          {"SLVP", DEVICE_SLVP},
          {"DeviceModel_AccessControlConfig", DEVICE_ACC},
          {"MetaData", DeviceMetaData(digest)}},
         ""},
        {"no versionSyntax",
         {{"DeviceModel", DEVICE_MODEL}, {"SLVP", DEVICE_SLVP}, {"MetaData", DeviceMetaData(digest, false)}},
         "Unknown"},
        {"no MetaData", {{"DeviceModel", DEVICE_MODEL}}, "Can not find meta data!"},
        {"no digest",
         {{"DeviceModel", DEVICE_MODEL}, {"MetaData", DeviceMetaData("")}},
         "Container data checksum not found"},
        {"two SLVP in different case",
         {{"DeviceModel", DEVICE_MODEL},
          {"SLVP", DEVICE_SLVP},
          {"slvp", DEVICE_SLVP},
          {"MetaData", DeviceMetaData(digest)}},
         "Entry name 'slvp' is not unique in the container!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path path = Path("case.DeCon");
        WriteZip(path, c.entries);
        // The message list is shared by the whole test, so it is emptied before each case.
        m_Messages.Clear();
        CDeviceContainer container;
        EXPECT_EQ(container.Open(path), c.detail.empty());
        if (c.detail.empty())
            EXPECT_TRUE(m_Messages.Messages().empty());
        else
            EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{DeviceErrorBox(path, c.detail)});
        // This holds for the accepted files too, since none of the archives has an entry named
        // exactly AccessControlConfig.
        std::string name, text;
        EXPECT_FALSE(container.GetAccessControlConfig(name, text));
    }
}

// Another letter case is not what the digest covered, so it is not handed out.
TEST_F(DeviceContainerTest, AccessConfigInOtherCaseIsNotServed)
{
    const fs::path path = Path("case.DeCon");
    WriteZip(path, {{"DeviceModel", DEVICE_MODEL},
                    {"accesscontrolconfig", "<forged/>"},
                    {"MetaData", DeviceMetaData(GetMD5(DEVICE_MODEL))}});
    CDeviceContainer container;
    ASSERT_TRUE(container.Open(path));
    std::string name, text;
    EXPECT_FALSE(container.GetAccessControlConfig(name, text));
}

TEST_F(DeviceContainerTest, NotAZipFileGivesNoMessage)
{
    const fs::path path = Path("model.DeCon");
    WriteFile(path, "<Model/>");
    CDeviceContainer container;
    EXPECT_FALSE(container.Open(path));
    // A file that is no archive is refused silently, with neither a box nor an error text, so a
    // caller can tell it by the return value alone.
    EXPECT_TRUE(m_Messages.Messages().empty());
    EXPECT_TRUE(container.GetErrorText().empty());
}

TEST_F(DeviceContainerTest, FailedAddWritesNothing)
{
    const fs::path path = Path("model.DeCon");
    CDeviceContainer container;
    ASSERT_TRUE(container.Create(path, "g", "c"));
    EXPECT_TRUE(container.AddDeviceModel(DEVICE_MODEL));
    // The second model is a duplicate. After this one failure Close fails as well, although the
    // first entry was added without trouble.
    EXPECT_FALSE(container.AddDeviceModel(DEVICE_MODEL));
    EXPECT_FALSE(container.Close());
    EXPECT_FALSE(fs::exists(path));
    // The folder must be completely empty, which also rules out a temporary file left beside the
    // target.
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 0);
}

} // namespace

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

const std::string MODEL = "<?xml version=\"1.0\"?>\n<Model/>\n";
const std::string DEU = "<Model lang=\"deu\"/>";
const std::string SLVP = "<slvp/>";
const std::string ICD = "<SCL/>";
const std::string ACC = "<AccessControl/>";

std::string MetaData(const std::string& checksum, bool withVersion = true)
{
    CDeviceContainer_MetaData meta;
    meta.Init("test", "20240305 13:04:59");
    if (!withVersion)
        meta.SetAttributeValue("versionSyntax", "");
    meta.SetChecksumContainerData(checksum);
    std::string text;
    meta.ToText(text);
    return text;
}

std::string ErrorBox(const fs::path& path, const std::string& detail)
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
        EXPECT_TRUE(container.AddDeviceModel(MODEL));
        EXPECT_TRUE(container.AddDeviceModelLanguage("DEU", DEU));
        EXPECT_TRUE(container.AddDeviceModelLanguage("fra", "<fra/>"));
        EXPECT_TRUE(container.AddSLVP("/x/page.slvp", SLVP));
        EXPECT_TRUE(container.AddMasterICD(ICD));
        EXPECT_TRUE(container.AddAccessControlConfig("acc.xml", ACC));
    } // the destructor closes

    const dt_zip_entries entries = ReadZip(path);
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"DeviceModel", "DeviceModel_l_deu", "DeviceModel_l_fra",
                                               "SLVP", "MasterICD", "AccessControlConfig", "MetaData"}));
    const std::string digest = GetMD5(MODEL + DEU + "<fra/>" + SLVP + ICD + ACC);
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
    EXPECT_EQ(text, MODEL);
    EXPECT_TRUE(container.GetSLVP(name, text));
    EXPECT_EQ(name, "page");
    EXPECT_TRUE(container.GetAccessControlConfig(name, text));
    EXPECT_EQ(name, "acc");
    EXPECT_EQ(text, ACC);
    EXPECT_TRUE(container.GetMasterICD(text));
    EXPECT_EQ(text, ICD);
    EXPECT_TRUE(container.GetDeviceModelLanguage("Deu", text));
    EXPECT_EQ(text, DEU);
    std::vector<dt_container_entry> languages;
    ASSERT_TRUE(container.GetLanguageEntries(languages));
    ASSERT_EQ(languages.size(), 2u);
    EXPECT_EQ(languages[0].languageCode, "deu");
    EXPECT_EQ(languages[1].entryName, "DeviceModel_l_fra");
    EXPECT_TRUE(m_Messages.Messages().empty());
}

TEST_F(DeviceContainerTest, OpeningChecks)
{
    const std::string digest = GetMD5(MODEL + SLVP);
    struct Case
    {
        const char* what;
        dt_zip_entries entries;
        std::string detail;
    };
    const Case cases[] = {
        {"as written", {{"DeviceModel", MODEL}, {"SLVP", SLVP}, {"MetaData", MetaData(digest)}}, ""},
        {"entries sorted by a tool",
         {{"MetaData", MetaData(digest)}, {"SLVP", SLVP}, {"DeviceModel", MODEL}},
         "Invalid container data checksum!"},
        {"the parameter container's access name is not read",
         {{"DeviceModel", MODEL},
          {"SLVP", SLVP},
          {"DeviceModel_AccessControlConfig", ACC},
          {"MetaData", MetaData(digest)}},
         ""},
        {"no versionSyntax",
         {{"DeviceModel", MODEL}, {"SLVP", SLVP}, {"MetaData", MetaData(digest, false)}},
         "Unknown"},
        {"no MetaData", {{"DeviceModel", MODEL}}, "Can not find meta data!"},
        {"no digest",
         {{"DeviceModel", MODEL}, {"MetaData", MetaData("")}},
         "Container data checksum not found"},
        {"two SLVP in different case",
         {{"DeviceModel", MODEL}, {"SLVP", SLVP}, {"slvp", SLVP}, {"MetaData", MetaData(digest)}},
         "Entry name 'slvp' is not unique in the container!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fs::path path = Path("case.DeCon");
        WriteZip(path, c.entries);
        m_Messages.Clear();
        CDeviceContainer container;
        EXPECT_EQ(container.Open(path), c.detail.empty());
        if (c.detail.empty())
            EXPECT_TRUE(m_Messages.Messages().empty());
        else
            EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{ErrorBox(path, c.detail)});
        std::string name, text;
        EXPECT_FALSE(container.GetAccessControlConfig(name, text));
    }
}

// Another letter case is not what the digest covered, so it is not handed out.
TEST_F(DeviceContainerTest, AccessConfigInOtherCaseIsNotServed)
{
    const fs::path path = Path("case.DeCon");
    WriteZip(path, {{"DeviceModel", MODEL},
                    {"accesscontrolconfig", "<forged/>"},
                    {"MetaData", MetaData(GetMD5(MODEL))}});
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
    EXPECT_TRUE(m_Messages.Messages().empty());
    EXPECT_TRUE(container.GetErrorText().empty());
}

TEST_F(DeviceContainerTest, FailedAddWritesNothing)
{
    const fs::path path = Path("model.DeCon");
    CDeviceContainer container;
    ASSERT_TRUE(container.Create(path, "g", "c"));
    EXPECT_TRUE(container.AddDeviceModel(MODEL));
    EXPECT_FALSE(container.AddDeviceModel(MODEL));
    EXPECT_FALSE(container.Close());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder()), fs::directory_iterator()), 0);
}

} // namespace

/*
 * Builds small ZIP containers from entry lists and opens them with CGenericContainer, checking
 * what it serves and how it words a refusal. GenericMetaData produces the list of files, digests
 * and user data with its closing checksum comment, so a case can break one rule while the rest of
 * the container still holds. The fixture writes the entries to disk, Good supplies a container
 * that opens, and a case table varies names, digests and the list itself. The reasons for a
 * refusal are read back through GetErrorText.
 */
#include "containers/CGenericContainer.h"
#include "containers/tests/ContainerTestSupport.h"
#include "datamodel/CMD5.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace fs = std::filesystem;

namespace
{

const std::string PAGE = "<slvp page=\"1\"/>";
const std::string MAP = "<map/>";

struct dt_listed
{
    std::string name;
    std::string checksum;
    std::string userData; // attributes of the file's userdata element, or empty
};

// A generic MetaData text as the sibling tools write it: element first, 64-byte tail.
std::string GenericMetaData(const std::vector<dt_listed>& files, const std::string& version = "3",
                            const std::string& containerUserData = "")
{
    std::string element = "<MetaData versionSyntax=\"" + version + "\">\n\t<files>\n";
    // Values are pasted in without escaping, so a name or checksum must not hold quotes,
    // ampersands or angle brackets.
    for (const auto& file : files)
    {
        element += "\t\t<file name=\"" + file.name + "\" checksum=\"" + file.checksum + "\"";
        element +=
            file.userData.empty() ? "/>\n" : ">\n\t\t\t<userdata " + file.userData + "/>\n\t\t</file>\n";
    }
    element += "\t</files>\n" + containerUserData + "</MetaData>\n";
    char length[16];
    // Digest and length cover the element text alone, not the tail. The tail is 13 + 32 + 8 + 8 +
    // 3 = 64 bytes, which holds only while the length is padded to eight digits: 300 becomes
    // 00000300.
    std::snprintf(length, sizeof length, "%08zu", element.size());
    return element + "<!--CHECKSUM:" + GetMD5(element) + " LENGTH:" + length + "-->";
}

class GenericContainerTest : public ContainerTest
{
protected:
    fs::path Write(const dt_zip_entries& entries)
    {
        const fs::path path = Path("page.KsnPage");
        WriteZip(path, entries);
        return path;
    }
    dt_zip_entries Good()
    {
        // The list says MAP.XML while the archive holds map.xml, so opening also proves that
        // listed names match whatever their case. The content of Unlisted is joined from pieces
        // because a single literal would end at the NUL.
        return {
            {"Slvp.xml", PAGE},
            {"map.xml", MAP},
            {"Unlisted", std::string("before") + '\0' + "after"},
            {"MetaData", GenericMetaData({{"Slvp.xml", GetMD5(PAGE), "target_name=\"default\""},
                                          {"MAP.XML", GetMD5(MAP), "target_name=\"default\" kind=\"map\""}},
                                         "3",
                                         "\t<userdata>\n\t\t<scadamodel name=\"m1\"/>\n\t\t<version_tag "
                                         "tag=\"7\"/>\n\t</userdata>\n")}};
    }
};

TEST_F(GenericContainerTest, VerifiedFilesAndUserDataAreServed)
{
    CGenericContainer container;
    ASSERT_TRUE(container.OpenContainer(Write(Good()))) << container.GetErrorText();
    std::string text;
    EXPECT_TRUE(container.GetFileData("slvp.XML", text));
    EXPECT_EQ(text, PAGE);
    EXPECT_TRUE(container.GetFileData("Unlisted", text)) << "entries outside the list are read as they are";
    EXPECT_EQ(text, "before");
    EXPECT_TRUE(container.GetFileDataByUserData("target_name", "default", text));
    EXPECT_EQ(text, MAP) << "the last file that matches";
    // Attribute values are compared with their case, unlike file names: map finds the file, Map
    // does not.
    EXPECT_TRUE(container.GetFileDataByUserData("kind", "map", text));
    EXPECT_FALSE(container.GetFileDataByUserData("kind", "Map", text));

    // The stale pair must vanish: a hit replaces what the caller passed in, and a miss empties it.
    dt_user_data pairs{{"stale", "x"}};
    EXPECT_TRUE(container.GetUserData("version_tag", pairs));
    EXPECT_EQ(pairs, (dt_user_data{{"tag", "7"}}));
    EXPECT_FALSE(container.GetUserData("missing", pairs));
    EXPECT_TRUE(pairs.empty());
    EXPECT_EQ(container.GetErrorText(), "Internal error in Generic Container:\nUnknown\n");

    EXPECT_FALSE(container.GetFileData("nothing.xml", text));
    EXPECT_EQ(container.GetErrorText(),
              "Internal error in Generic Container:\nCould not get data for file 'nothing.xml'!\n");
}

TEST_F(GenericContainerTest, OpeningChecks)
{
    const std::string good = GetMD5(PAGE);
    std::string upper = good;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(c));
    // A listed file is hashed in full, here the three bytes a, NUL and b, although GetFileData
    // hands out text only up to the NUL.
    const std::string withNul = std::string("a") + '\0' + "b";
    struct Case
    {
        const char* what;
        dt_zip_entries entries;
        std::string error; // empty: opens
    };
    // Each refusal has its own cause. A line feed after the comment pushes the 64-byte tail away
    // from the end of the entry. The 70 ampersands are longer than a tail but do not parse, which
    // gives Unknown instead of a checksum error. In the name clash the first entry does match its
    // digest, yet the container is refused and the later entry is named.
    const Case cases[] = {
        {"a NUL is hashed with the rest",
         {{"n", withNul}, {"MetaData", GenericMetaData({{"n", GetMD5(withNul), ""}})}},
         ""},
        {"one byte changed",
         {{"Slvp.xml", PAGE + " "}, {"MetaData", GenericMetaData({{"Slvp.xml", good, ""}})}},
         "Invalid files in container!"},
        {"upper-case digest",
         {{"Slvp.xml", PAGE}, {"MetaData", GenericMetaData({{"Slvp.xml", upper, ""}})}},
         "Invalid files in container!"},
        {"listed file missing",
         {{"MetaData", GenericMetaData({{"Slvp.xml", good, ""}})}},
         "Invalid files in container!"},
        {"line feed after the comment",
         {{"Slvp.xml", PAGE}, {"MetaData", GenericMetaData({{"Slvp.xml", good, ""}}) + "\n"}},
         "Invalid meta data checksum"},
        {"version 2",
         {{"Slvp.xml", PAGE}, {"MetaData", GenericMetaData({{"Slvp.xml", good, ""}}, "2")}},
         "Generic_ContainerFile Syntax format '2' not supported.\r\nPlease update the application which "
         "supports "
         "this syntax format."},
        {"no MetaData", {{"Slvp.xml", PAGE}}, "Can not find meta data!"},
        {"MetaData not XML", {{"MetaData", std::string(70, '&')}}, "Unknown"},
        {"names clash in case",
         {{"Slvp.xml", PAGE},
          {"SLVP.XML", "<forged/>"},
          {"MetaData", GenericMetaData({{"Slvp.xml", good, ""}})}},
         "Entry name 'SLVP.XML' is not unique in the container!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGenericContainer container;
        const bool opened = container.OpenContainer(Write(c.entries));
        EXPECT_EQ(opened, c.error.empty());
        if (!opened)
        {
            EXPECT_EQ(container.GetErrorText(), "Internal error in Generic Container:\n" + c.error + "\n");
            std::string text;
            EXPECT_FALSE(container.GetFileData("Slvp.xml", text)) << "nothing from a container that failed";
        }
    }
    EXPECT_TRUE(m_Messages.Messages().empty()) << "the caller shows the error";
}

TEST_F(GenericContainerTest, NotAZipAndTooLarge)
{
    const fs::path text = Path("text.KsnPage");
    WriteFile(text, "no zip");
    CGenericContainer notZip;
    EXPECT_FALSE(notZip.OpenContainer(text));
    // The detail ends with a line feed of its own and the wrapper adds another, hence two at the
    // end.
    EXPECT_EQ(notZip.GetErrorText(),
              "Internal error in Generic Container:\nOpenContainer() fails: Failure in OpenZip()\n\n");

    CGenericContainer limited;
    // The limit must be set before opening. PAGE has 16 bytes and exceeds it, while MAP with 6
    // would pass.
    limited.SetEntrySizeLimit(10);
    EXPECT_FALSE(limited.OpenContainer(Write(Good())));
    EXPECT_NE(limited.GetErrorText().find("more than the limit of 10 bytes"), std::string::npos)
        << limited.GetErrorText();
}

} // namespace

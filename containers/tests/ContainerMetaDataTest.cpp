/*
 * Checks the MetaData entries of the four container kinds byte by byte as written and message by
 * message as verified. The helpers rebuild an entry on their own, digest and tail included, so
 * that the classes are compared with an independent text instead of with themselves.
 * ParameterEntry serves the parameter, device and recorder kinds, which share one layout, and
 * GenericEntry serves the generic kind. Most failing inputs carry a correct digest, so that the
 * check under test is the one that refuses them.
 */
#include "containers/CContainerFile_MetaData.h"
#include "containers/CDeviceContainer_MetaData.h"
#include "containers/CGenericContainer_MetaData.h"
#include "containers/CParameterContainer_MetaData.h"
#include "datamodel/CMD5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace
{

// 32 blanks are as long as an MD5 digest in hex, so they can hold its place until the real one is
// known.
const std::string BLANKS(32, ' ');
const std::string DIGEST = "0123456789abcdef0123456789abcdef";

// The attribute names of the MetaData element in written order.
std::vector<std::string> AttributeOrder(const std::string& text)
{
    const std::size_t start = text.find("<MetaData");
    const std::size_t end = text.find("/>", start);
    const std::string element = text.substr(start, end - start);
    std::vector<std::string> names;
    // The blank before the name and the quote after the equals sign keep words inside attribute
    // values from being counted as names.
    const std::regex attribute(R"( ([A-Za-z]+)=")");
    for (auto it = std::sregex_iterator(element.begin(), element.end(), attribute);
         it != std::sregex_iterator(); ++it)
        names.push_back((*it)[1]);
    return names;
}

// The tail a writer puts after the digested span: 65 bytes with the line feed.
std::string Tail(const std::string& digested, bool lineFeed = true)
{
    char length[16];
    std::snprintf(length, sizeof length, "%08zu", digested.size());
    // The parts add up to 13 for the opening, 32 for the digest, 8 for " LENGTH:", 8 digits and 3
    // for the end, which is 64, plus the line feed. The offsets counted from the end in the tests
    // below rest on these sizes.
    return "<!--CHECKSUM:" + GetMD5(digested) + " LENGTH:" + length + "-->" + (lineFeed ? "\n" : "");
}

// A parameter MetaData entry with the given element line, checksummed as a writer would.
std::string ParameterEntry(const std::string& element)
{
    // The digested span includes the line feed after the element, so the tail begins on a line of
    // its own.
    const std::string digested = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + element + "\n";
    return digested + Tail(digested);
}

// The order of the setters is the order of the attributes in the result, so moving a call here
// changes the expected text of the test that uses it.
std::string WrittenParameterEntry()
{
    CParameterContainer_MetaData meta;
    EXPECT_TRUE(meta.Init());
    EXPECT_TRUE(meta.SetNameAccessControlConfig("acc"));
    EXPECT_TRUE(meta.SetNameSLVP("page"));
    EXPECT_TRUE(meta.SetChecksumContainerData(DIGEST));
    meta.SetGeneratorAndCreated("Kestrion, 1.0.0.0", "20240305 13:04:59");
    std::string text;
    EXPECT_TRUE(meta.ToText(text));
    return text;
}

TEST(ContainerMetaDataTest, ParameterEntryIsWrittenInTheKitLayoutAndVerifies)
{
    const std::string text = WrittenParameterEntry();
    EXPECT_EQ(text, ParameterEntry(
                        "<MetaData versionSyntax=\"2\" nameAccessControlConfig=\"acc\" nameSLVP=\"page\" "
                        "checksumContainerData=\"" +
                        DIGEST + "\" generator=\"Kestrion, 1.0.0.0\" created=\"20240305 13:04:59\"/>"));
    EXPECT_EQ(AttributeOrder(text),
              (std::vector<std::string>{"versionSyntax", "nameAccessControlConfig", "nameSLVP",
                                        "checksumContainerData", "generator", "created"}));

    CParameterContainer_MetaData reader;
    std::string slvp, acc, checksum;
    ASSERT_TRUE(reader.Verify(text, slvp, acc, checksum)) << reader.GetErrorText();
    EXPECT_EQ(slvp, "page");
    EXPECT_EQ(acc, "acc");
    EXPECT_EQ(checksum, DIGEST);
    EXPECT_EQ(reader.GetRawText(), text);

    // Only the LENGTH digits may change without notice; any byte before the tail is covered.
    std::string length = text;
    // From the end come one line feed, three characters of comment end and then the digits, so
    // size minus 6 is the last digit but one.
    length[text.size() - 6] = '9';
    EXPECT_TRUE(reader.Verify(length, slvp, acc, checksum));
    // The three places are the first byte, the second character of the element line (the
    // declaration line takes 39 bytes) and the last byte before the 65-byte tail.
    for (std::size_t at : {std::size_t(0), std::size_t(40), text.size() - 66})
    {
        std::string changed = text;
        // A blank becomes a tab and anything else a blank, so the byte is sure to differ from what
        // it was.
        changed[at] = changed[at] == ' ' ? '\t' : ' ';
        EXPECT_FALSE(reader.Verify(changed, slvp, acc, checksum)) << at;
        EXPECT_EQ(reader.GetErrorText(), "Invalid meta data checksum") << at;
    }
}

TEST(ContainerMetaDataTest, ParameterAttributesInTheOrderTheyWereSet)
{
    CParameterContainer_MetaData meta;
    ASSERT_TRUE(meta.Init());
    meta.SetChecksumContainerData(BLANKS);
    meta.SetGeneratorAndCreated("g", "c");
    // The attribute keeps its place before generator although it is set again last. The comparison
    // below also shows that the checksum comment was renewed, since ParameterEntry computes it
    // over the final digest.
    meta.SetChecksumContainerData(DIGEST); // replaced in place
    std::string text;
    ASSERT_TRUE(meta.ToText(text));
    EXPECT_EQ(text, ParameterEntry("<MetaData versionSyntax=\"2\" checksumContainerData=\"" + DIGEST +
                                   "\" generator=\"g\" created=\"c\"/>"));
    std::string value;
    // The name was not set, so the getter returns false instead of giving an empty name.
    EXPECT_FALSE(meta.GetNameSLVP(value));
    EXPECT_TRUE(meta.GetAttributeValue("generator", value));
    EXPECT_EQ(value, "g");
}

// One element line and what both readers make of it. For a refused version number the error fields
// hold just the version as written, and the loop builds the full message around it.
struct VerifyCase
{
    const char* element;
    bool accepted;
    const char* parameterError; // the parameter member's detail
    const char* deviceError;    // the device member's detail
};

TEST(ContainerMetaDataTest, ParameterAndDeviceChecks)
{
    const std::string sum = " checksumContainerData=\"" + DIGEST + "\"";
    const std::string suffix =
        "' not supported.\r\nPlease update the application which supports this syntax format.";
    // The version is read as a leading number: "2abc" counts as 2 and " +1" as 1, and both are
    // accepted. "0", "3" and "two" are refused and quoted as they stand. A missing version gives a
    // message from the parameter reader but an empty text from the device reader.
    const VerifyCase cases[] = {
        {"<MetaData versionSyntax=\"2\"/>", false, "Checksum over container data not found",
         "Container data checksum not found"},
        {"<MetaData versionSyntax=\"2\" checksumContainerData=\"\"/>", false,
         "Checksum over container data not found", "Container data checksum not found"},
        {"<MetaData checksumContainerData=\"x\"/>", false, "Missing version syntax item", ""},
        {"<MetaData versionSyntax=\"\" checksumContainerData=\"x\"/>", false, "Missing version syntax item",
         ""},
        {"<MetaData versionSyntax=\"2abc\" checksumContainerData=\"x\"/>", true, "", ""},
        {"<MetaData versionSyntax=\" +1\" checksumContainerData=\"x\"/>", true, "", ""},
        {"<MetaData versionSyntax=\"0\" checksumContainerData=\"x\"/>", false, "0", "0"},
        {"<MetaData versionSyntax=\"3\" checksumContainerData=\"x\"/>", false, "3", "3"},
        {"<MetaData versionSyntax=\"two\" checksumContainerData=\"x\"/>", false, "two", "two"},
        {"<Other versionSyntax=\"2\" checksumContainerData=\"x\"/>", true, "",
         ""}, // element taken by position
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.element);
        const std::string text = ParameterEntry(c.element);
        CParameterContainer_MetaData parameter;
        std::string slvp, acc, checksum;
        EXPECT_EQ(parameter.Verify(text, slvp, acc, checksum), c.accepted);
        CDeviceContainer_MetaData device;
        EXPECT_EQ(device.Verify(text, checksum), c.accepted);
        const std::string p = c.parameterError, d = c.deviceError;
        // An expected error without a blank, such as "3", marks a version case; full messages
        // contain blanks. Accepted rows are left out, because their empty text has no blank
        // either.
        const bool syntax = !c.accepted && p.find(' ') == std::string::npos;
        EXPECT_EQ(parameter.GetErrorText(), syntax ? "ParameterContainer Syntax format '" + p + suffix : p);
        EXPECT_EQ(device.GetErrorText(), syntax ? "Syntax format '" + d + suffix : d);
    }
}

// A fresh reader is used for each text, so an error text left by one case can not show up in the
// next.
TEST(ContainerMetaDataTest, TextsThatCannotBeCheckedFailSafely)
{
    const std::string good = ParameterEntry("<MetaData versionSyntax=\"2\" checksumContainerData=\"x\"/>");
    struct Case
    {
        const char* what;
        std::string text;
        const char* error;
    };
    // The offsets follow from the 65-byte tail. The last 64 bytes are one short of it, and the
    // last 52 begin at the first digit of the digest, behind the 13-character opening. An added
    // carriage return shifts the tail by one byte. The inserted comment has a correct digest but
    // takes the place where the element is expected. The 100 brackets are long enough to have a
    // tail, yet do not parse, which leaves the error text empty.
    const Case cases[] = {
        {"empty", "", "Invalid meta data checksum"},
        {"shorter than the tail", good.substr(good.size() - 64), "Invalid meta data checksum"},
        {"carriage return before the last line feed", good.substr(0, good.size() - 1) + "\r\n",
         "Invalid meta data checksum"},
        {"upper-case digest",
         good.substr(0, good.size() - 52) +
             [&]
             {
                 std::string d = good.substr(good.size() - 52);
                 for (char& ch : d)
                     ch = static_cast<char>(std::toupper(ch));
                 return d;
             }(),
         "Invalid meta data checksum"},
        {"comment between declaration and element",
         []
         {
             const std::string digested =
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--x-->\n<MetaData versionSyntax=\"2\"/>\n";
             return digested + Tail(digested);
         }(),
         "Invalid meta data checksum"},
        {"not XML", std::string(100, '<'), ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CParameterContainer_MetaData meta;
        std::string slvp, acc, checksum;
        EXPECT_FALSE(meta.Verify(c.text, slvp, acc, checksum));
        EXPECT_EQ(meta.GetErrorText(), c.error);
    }
}

TEST(ContainerMetaDataTest, DeviceAndRecorderMembersWriteTheirOrder)
{
    CDeviceContainer_MetaData device;
    ASSERT_TRUE(device.Init("Kestrion, 1.0", "20240305 13:04:59"));
    device.SetNameSLVP("page");
    device.SetNameAccessControlConfig("acc");
    std::string stale;
    ASSERT_TRUE(device.ToText(stale));
    // Init and the two name setters leave the entry without a checksum comment; it first appears
    // with SetChecksumContainerData. A writer therefore has to make that call before the text can
    // be verified.
    EXPECT_EQ(stale.find("CHECKSUM"), std::string::npos) << "name setters do not make the comment";
    device.SetChecksumContainerData(BLANKS);
    std::string text;
    ASSERT_TRUE(device.ToText(text));
    EXPECT_EQ(text,
              ParameterEntry("<MetaData versionSyntax=\"2\" generator=\"Kestrion, 1.0\" created=\"20240305 "
                             "13:04:59\" nameSLVP=\"page\" nameAccessControlConfig=\"acc\" "
                             "checksumContainerData=\"" +
                             BLANKS + "\"/>"));
    CDeviceContainer_MetaData reader;
    std::string checksum;
    ASSERT_TRUE(reader.Verify(text, checksum));
    // The reader hands back the container digest as stored, blanks included; comparing it with the
    // entries is left to the caller.
    EXPECT_EQ(checksum, BLANKS);

    // The recorder kind starts at versionSyntax 1, where the parameter and device kinds write 2.
    CContainerFile_MetaData recorder;
    ASSERT_TRUE(recorder.Init());
    recorder.SetChecksumContainerData(DIGEST);
    recorder.SetGeneratorAndCreated("g", "c");
    ASSERT_TRUE(recorder.ToText(text));
    EXPECT_EQ(text, ParameterEntry("<MetaData versionSyntax=\"1\" checksumContainerData=\"" + DIGEST +
                                   "\" generator=\"g\" created=\"c\"/>"));
}

// Generic MetaData: element first, no declaration, and a 64-byte tail without line break.
std::string GenericEntry(const std::string& element)
{
    return element + Tail(element, false);
}

// Built from DIGEST and BLANKS when the program starts, so it has to stay below them: objects in
// one source file are initialized in the order of their definitions. The first file has user data
// and the second has none.
const std::string FILES = "\t<files>\n\t\t<file name=\"Slvp.xml\" checksum=\"" + DIGEST +
                          "\">\n\t\t\t<userdata target_name=\"default\" kind=\"page\"/>\n\t\t</file>\n"
                          "\t\t<file name=\"b\" checksum=\"" +
                          BLANKS + "\"/>\n\t</files>\n";

TEST(ContainerMetaDataTest, GenericFileListAndUserData)
{
    // The unknown attribute on the root must not disturb the reading, and scadamodel appears twice
    // to show how groups of one name are handled.
    const std::string text = GenericEntry("<MetaData versionSyntax=\"3\" other=\"ignored\">\n" + FILES +
                                          "\t<userdata>\n\t\t<scadamodel name=\"m\" rev=\"2\"/>\n"
                                          "\t\t<version_tag tag=\"v1\"/>\n\t\t<scadamodel extra=\"e\"/>\n"
                                          "\t</userdata>\n</MetaData>\n");
    CGenericContainer_MetaData meta;
    ASSERT_TRUE(meta.Verify(text)) << meta.GetErrorText();
    ASSERT_EQ(meta.GetFiles().size(), 2u);
    EXPECT_EQ(meta.GetFiles()[0].name, "Slvp.xml");
    EXPECT_EQ(meta.GetFiles()[0].checksum, DIGEST);
    EXPECT_EQ(meta.GetFiles()[0].userData, (dt_user_data{{"target_name", "default"}, {"kind", "page"}}));
    EXPECT_TRUE(meta.GetFiles()[1].userData.empty());

    dt_user_data pairs;
    ASSERT_TRUE(meta.GetUserData("scadamodel", pairs));
    // The attributes of both scadamodel elements come back as one list in document order.
    EXPECT_EQ(pairs, (dt_user_data{{"name", "m"}, {"rev", "2"}, {"extra", "e"}}));
    EXPECT_FALSE(meta.GetUserData("ScadaModel", pairs)) << "group names match with case";
    // A failed lookup empties the list, so the pairs of the previous call do not remain in it.
    EXPECT_TRUE(pairs.empty());
    // A trailing star matches by the beginning of the name, here version_tag.
    EXPECT_TRUE(meta.GetUserData("version_*", pairs));
    EXPECT_EQ(pairs, (dt_user_data{{"tag", "v1"}}));
}

TEST(ContainerMetaDataTest, GenericChecksInOrder)
{
    const std::string prefix = "Generic_ContainerFile Syntax format '";
    const std::string suffix =
        "' not supported.\r\nPlease update the application which supports this syntax format.";
    const std::string badFiles = "Get meta data properties of files fails";
    struct Case
    {
        const char* what;
        std::string text;
        std::string error;
    };
    // The cases pin the order of the checks: checksum, then file list, then version. The row with
    // version 4 and a file without checksum must report the files, not the version. A line feed
    // after the comment shifts the 64-byte tail, and 63 blanks are one byte too short to hold it.
    // A declaration is refused despite its correct digest, because this kind begins with the
    // element.
    const Case cases[] = {
        {"line feed after the comment",
         GenericEntry("<MetaData versionSyntax=\"3\">\n" + FILES + "</MetaData>\n") + "\n",
         "Invalid meta data checksum"},
        {"declaration first",
         GenericEntry("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MetaData versionSyntax=\"3\">\n" + FILES +
                      "</MetaData>\n"),
         "Invalid meta data checksum"},
        {"no files", GenericEntry("<MetaData versionSyntax=\"3\">\n\t<files/>\n</MetaData>\n"), badFiles},
        {"no files element", GenericEntry("<MetaData versionSyntax=\"3\"/>\n"), badFiles},
        {"comment among the files",
         GenericEntry(
             "<MetaData versionSyntax=\"3\">\n\t<files>\n\t\t<!--x-->\n\t\t<file name=\"a\" checksum=\"" +
             DIGEST + "\"/>\n\t</files>\n</MetaData>\n"),
         badFiles},
        {"other element among the files",
         GenericEntry("<MetaData versionSyntax=\"3\">\n\t<files>\n\t\t<page name=\"a\" checksum=\"c\"/>\n"
                      "\t</files>\n</MetaData>\n"),
         badFiles},
        {"file without checksum, wrong version too",
         GenericEntry(
             "<MetaData versionSyntax=\"4\">\n\t<files>\n\t\t<file name=\"a\"/>\n\t</files>\n</MetaData>\n"),
         badFiles},
        {"no version", GenericEntry("<MetaData>\n" + FILES + "</MetaData>\n"), "Missing version syntax item"},
        {"version 2", GenericEntry("<MetaData versionSyntax=\"2\">\n" + FILES + "</MetaData>\n"),
         prefix + "2" + suffix},
        {"shorter than the tail", std::string(63, ' '), "Invalid meta data checksum"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        CGenericContainer_MetaData meta;
        EXPECT_FALSE(meta.Verify(c.text));
        EXPECT_EQ(meta.GetErrorText(), c.error);
        // The list must be empty even where the files were well formed and the version alone was
        // refused.
        EXPECT_TRUE(meta.GetFiles().empty());
    }
}

} // namespace

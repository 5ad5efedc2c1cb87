// The texts the device is sent are zlib streams that inflate back to what was given, the empty
// text included (a stream of nothing, never an unwritten buffer); the log's contexts and codes read
// as the send dialog and its report show them; a report row cuts its name after 20 characters.
#include "app/CIEC61850ConfigurationCheck.h"
#include "app/CIEC61850_Support.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <random>
#include <string>

namespace
{

// The text zlib's own inflate gives back.
std::string Inflated(const std::string& stream, std::size_t size)
{
    std::string text(size + 16, '\0');
    uLongf length = static_cast<uLongf>(text.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &length,
                         reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size())),
              Z_OK);
    text.resize(length);
    return text;
}

} // namespace

TEST(IEC61850Support, TextsForTheDeviceInflateBack)
{
    std::mt19937 random(46);
    std::string noise(2048, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    for (const std::string& text : {std::string(), std::string("K"), noise})
    {
        SCOPED_TRACE(text.size());
        std::string stream = "stale";
        ASSERT_TRUE(CompressForDevice(text, stream));
        EXPECT_FALSE(stream.empty());
        EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78);
        EXPECT_EQ(Inflated(stream, text.size()), text);
    }
}

TEST(IEC61850Support, ContextsAndCodesReadAsTheDialogShowsThem)
{
    EXPECT_EQ(CIEC61850_Support::GetContextName(1), "XML Schema Validation");
    EXPECT_EQ(CIEC61850_Support::GetContextName(12), "SCL LDevice Comparision");
    EXPECT_EQ(CIEC61850_Support::GetContextName(14), "Unknown Context");
    EXPECT_EQ(CIEC61850_Support::GetContextName(-1), "Unknown Context");
    EXPECT_EQ(CIEC61850_Support::GetMessageText(0, "x"), "");
    EXPECT_EQ(CIEC61850_Support::GetMessageText(105, "KSR_Q1"),
              "IED \"KSR_Q1\" is incompatible with current device settings!");
    EXPECT_EQ(CIEC61850_Support::GetMessageText(129, ""), "Invalid SCD File!");
    EXPECT_EQ(CIEC61850_Support::GetMessageText(222, ""), "Check RCB");
    EXPECT_EQ(CIEC61850_Support::GetMessageText(211, ""), "Internal Error in SCD File!");
    EXPECT_TRUE(CIEC61850_Support::IsKnownVersion("v3.3"));
    EXPECT_TRUE(CIEC61850_Support::IsKnownVersion("v1.4"));
    EXPECT_FALSE(CIEC61850_Support::IsKnownVersion("v9.9"));
    EXPECT_FALSE(CIEC61850_Support::IsKnownVersion("../../etc"));
}

// The rows as python's "%-20.20s= %s" writes them for the golden report
// (app/ui/tests/golden/make_iec61850_report.py), names of 21 and more characters among them, and the
// same as C's printf writes them.
TEST(IEC61850Support, AReportRowCutsItsNameAfterTwentyCharacters)
{
    const struct
    {
        std::string name;
        std::string value;
        std::string row;
    } rows[] = {
        {"Configuration Version", "7", "Configuration Versio= 7\r\n"},
        {"IED Configuration Revision Name", "B.2", "IED Configuration Re= B.2\r\n"},
        {"Manufacturer Details", "Kestrion", "Manufacturer Details= Kestrion\r\n"},
        {"Substation Name 19", "S1", "Substation Name 19  = S1\r\n"},
        {"", "", "                    = \r\n"},
    };
    for (const auto& [name, value, row] : rows)
    {
        SCOPED_TRACE(name);
        const std::string written = CIEC61850ConfigurationCheck::ReportRow(name, value);
        EXPECT_EQ(written, row);
        char printed[128];
        std::snprintf(printed, sizeof printed, "%-20.20s= %s\r\n", name.c_str(), value.c_str());
        EXPECT_EQ(written, printed);
    }
}

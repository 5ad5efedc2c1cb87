// The gateway's texts of time stamps and numbers, and the relay's presentation table.
#include "erpc_gateway/server/GatewayTexts.h"
#include "erpc_gateway/services/ValuePresentation.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Proxy_ZU_Line_V2_XMLRPC_to_eRPC;

// Pins the exact texts made from relay time stamps, floats and message ids, and how the
// presentation table picks unit, factor and places by key. The first two tests call plain
// functions. The third gives the table a loader that counts its calls, so its checks depend on the
// order they are written in.
TEST(GatewayTexts, TimeStampsOfTheRelay)
{
    struct dt_case
    {
        std::uint64_t stamp;
        std::uint32_t rate;
        const char* text;
    };
    // The top 16 bits come out as RS and the low 48 are ticks divided by the rate: 123456789 at
    // 1000 is 123456 with 789 left over. A rate of 0 gives zeros instead of dividing.
    const dt_case cases[] = {
        {(2ULL << 48) | 123456789, 1000, "RS:2;TS:123456;MS:789"},
        {1999, 1000, "RS:0;TS:1;MS:999"},
        // A fraction of 0.9995 s or more is 1000 ms; the seconds are not carried.
        {19999, 10000, "RS:0;TS:1;MS:1000"},
        {(2ULL << 48) | 10000, 0, "RS:2;TS:0;MS:0"},
        {0xFFFFFFFFFFFFULL, 1, "RS:0;TS:4294967295;MS:0"},
    };
    for (const dt_case& c : cases)
        EXPECT_EQ(FormatTimestampText(c.stamp, c.rate), c.text) << c.stamp << " " << c.rate;
    EXPECT_EQ(FormatPackedTimeText(0x0003000012340005ULL, true), "RS:3;TS:4660;MS:5");
    EXPECT_EQ(FormatPackedTimeText(0x0003000012340005ULL, false), "RS:3;TS:4660;MS:65535");
}

TEST(GatewayTexts, NumbersAreCutToTheirField)
{
    // 2.5 lies exactly between two whole numbers and goes to the even one.
    EXPECT_EQ(FormatFloatDecimals(2.5F, 0), "2");
    EXPECT_EQ(FormatFloatDecimals(1.005F, 2), "1.00");
    // In full this would be 39 digits, a point and 2 places, 42 characters.
    EXPECT_EQ(FormatFloatDecimals(3.0e38F, 2).size(), 29u);
    EXPECT_EQ(FormatFloatText(0x3FC00000), "1.500000");
    EXPECT_EQ(GetMessageTextPath(0), "TODO: Unknown ID");
    EXPECT_EQ(GetMessageTextPath(0x3200601D), "Ssv/Text_Items_SSV/SSV_NotOK");
}

TEST(ValuePresentationTable, EntriesAreChosenByKeyAndReadOncePerVersion)
{
    int reads = 0;
    valuePresentation::implTable table(
        [&](std::vector<ZucServices::dt_presentation_entry>& entries, std::uint16_t& version)
        {
            ++reads;
            // Entry 1 turns 1500 into 1500 * 0.001 with 2 places, "1.50 kA"; the 9 places of entry
            // 2 come out as six.
            entries = {{"A", 1.0F, 0, 0}, {"kA", 0.001F, 2, 0}, {"V", 1.0F, 9, 0}};
            version = 5;
            return erpc::ERPC_STATUS_SUCCESS;
        });
    struct dt_case
    {
        const char* key;
        float value;
        int result;
        const char* text;
    };
    const dt_case cases[] = {
        {"IPhaseFLOAT", 1500.0F, 0, "1.50 kA"},
        {"1", 1500.0F, 0, "1.50 kA"},
        {"", 7.4F, 0, "7 A"},
        {"2", 2.0F, 0, "2.000000 V"},
        {"3", 1.0F, -2, ""},
        {"-1", 1.0F, -2, ""},
        {"1", 1e20F, -3, ""},
    };
    for (const dt_case& c : cases)
    {
        std::string text;
        EXPECT_EQ(table.Format(c.value, c.key, text), c.result) << c.key;
        EXPECT_EQ(text, c.text) << c.key;
    }
    std::string text;
    EXPECT_THROW(table.Format(1.0F, "float32", text), std::invalid_argument);
    EXPECT_EQ(valuePresentation::implTable::PresentationIndex("12"), 12);
    // All the Format calls above shared one read. Load(5) names the version already held and reads
    // nothing, while 0 differs from it and reads again.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(table.Load(5), erpc::ERPC_STATUS_SUCCESS);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(table.Load(0), erpc::ERPC_STATUS_SUCCESS);
    EXPECT_EQ(reads, 2);
}

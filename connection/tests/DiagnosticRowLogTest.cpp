// The rows of the communication diagnostic window: the outcome text and icon of every event code,
// the columns of a request and of its end, pausing, clearing and the bound that drops the oldest.
#include "connection/CDiagnosticRowLog.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

namespace
{

// The clock is passed in as a function that gives one fixed text, so a test can compare
// currentTime exactly. Without a limit argument the log keeps to the bound of the class itself.
CDiagnosticRowLog MakeLog(std::size_t limit = CDiagnosticRowLog::DEFAULT_ROW_LIMIT)
{
    return CDiagnosticRowLog(limit, [] { return std::string("05.03.2024 15:04:59.123"); });
}

TEST(DiagnosticRowLogTest, EveryCodeHasItsOutcomeAndIcon)
{
    struct Case
    {
        int code;
        const char* status;
        std::uint32_t icon;
    };
    const Case cases[] = {
        {0, "Send Request", IDI_RESULT_SEND_REQUEST},
        {1, "Successful Response", IDI_RESULT_SUCCESS},
        {2, "Timeout", IDI_RESULT_TIMEOUT},
        {3, "Fault Response", IDI_RESULT_FAULT},
        {4, "User abort", IDI_RESULT_USER_ABORT},
        {5, "No Response", IDI_RESULT_NO_RESPONSE},
        {6, "Disconnected", IDI_RESULT_DISCONNECTED},
        {7, "Fault Response", IDI_RESULT_FAULT},
        {8, "Unknown", 0},
        {-1, "Unknown", 0},
    };
    // One log takes all the cases, and the rows pile up in it. Each check therefore reads the last
    // row, which belongs to the case just added.
    CDiagnosticRowLog log = MakeLog();
    for (const Case& c : cases)
    {
        // If the first event were refused, back() would be called on an empty container, which is
        // undefined; a later refusal would compare the row of the case before. Hence the fatal
        // check.
        ASSERT_TRUE(log.AddServiceEvent(c.code, "Time_A.GetTime", 12, ""));
        EXPECT_EQ(log.GetRows().back().status, c.status) << c.code;
        EXPECT_EQ(log.GetRows().back().icon, c.icon) << c.code;
    }
}

TEST(DiagnosticRowLogTest, ACallGivesARequestRowAndAnEndRow)
{
    CDiagnosticRowLog log = MakeLog();
    // A process time of -1 belongs to a request that has no duration yet and gives an empty
    // column, whereas 1003 below becomes the text "1003".
    log.AddServiceEvent(0, "Connection_A.GetDeviceInfo", -1, "");
    log.AddServiceEvent(2, "Connection_A.GetDeviceInfo", 1003, "No answer within 1000 ms");
    ASSERT_EQ(log.GetRows().size(), 2u);
    const auto& request = log.GetRows()[0];
    EXPECT_EQ(request.method, "Connection_A.GetDeviceInfo");
    EXPECT_EQ(request.processTime, "");
    EXPECT_EQ(request.currentTime, "05.03.2024 15:04:59.123");
    EXPECT_EQ(request.details, "");
    const auto& end = log.GetRows()[1];
    EXPECT_EQ(end.status, "Timeout");
    EXPECT_EQ(end.processTime, "1003");
    EXPECT_EQ(end.details, "No answer within 1000 ms");
    // The default clock gives the local date and time with milliseconds.
    CDiagnosticRowLog clocked;
    clocked.AddServiceEvent(1, "m", 0, "");
    EXPECT_FALSE(clocked.GetRows().back().currentTime.empty());
}

TEST(DiagnosticRowLogTest, PausedCallsLeaveNoRowsAndNothingIsBackFilled)
{
    CDiagnosticRowLog log = MakeLog();
    log.AddServiceEvent(0, "a", -1, "");
    log.Pause();
    EXPECT_FALSE(log.IsRecording());
    // The return value tells whether a row was added. Both events of "b" are lost for good, so
    // after Continue the second row is "c".
    EXPECT_FALSE(log.AddServiceEvent(0, "b", -1, ""));
    EXPECT_FALSE(log.AddServiceEvent(1, "b", 3, ""));
    log.Continue();
    EXPECT_TRUE(log.AddServiceEvent(0, "c", -1, ""));
    ASSERT_EQ(log.GetRows().size(), 2u);
    EXPECT_EQ(log.GetRows()[1].method, "c");
    log.Clear();
    EXPECT_TRUE(log.GetRows().empty());
}

TEST(DiagnosticRowLogTest, TheBoundDropsTheOldestRows)
{
    CDiagnosticRowLog log = MakeLog(10000);
    // Calls 0 to 10004 are 10005 rows against a bound of 10000. The first five, 0 to 4, go, so the
    // front is "call 5" and the dropped count is 5.
    for (int i = 0; i < 10005; ++i)
        log.AddServiceEvent(1, "call " + std::to_string(i), i, "");
    ASSERT_EQ(log.GetRows().size(), 10000u);
    EXPECT_EQ(log.GetRows().front().method, "call 5");
    EXPECT_EQ(log.GetRows().back().method, "call 10004");
    EXPECT_EQ(log.GetDroppedRows(), 5u);
}

} // namespace

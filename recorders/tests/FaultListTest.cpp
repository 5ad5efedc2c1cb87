// The fault recorder list against the simulated relay: its three layouts, the number columns of
// the alarm recorder (F:12, A:7, a number without a colon), the separators of the device
// start-ups, the two reads of a fill and their failures, and the measured values it opens.
#include "recorders/CFaultRecorderListCtrl.h"

#include "RecorderFixture.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

using namespace RecorderFixture;

namespace
{

class FaultListTest : public CRecorderTest
{
protected:
    // A GetFaultInfo reply of records with pickup and trip: number, fault number, startup number.
    static std::string Reply(const std::vector<std::tuple<const char*, const char*, int>>& records)
    {
        std::string text = "GetFaultInfo=[";
        for (const auto& [number, fault, startup] : records)
        {
            if (text.back() != '[')
                text += ", ";
            text += std::string(R"({"RecordNumber": ")") + number + R"(", "FaultNumber": ")" + fault +
                    R"(", "NetNumber": "9", "Pickup": "1", "Trip": "2", "Time": "RS:)" +
                    std::to_string(startup) + R"(;RT:3600;MS:5"})";
        }
        return text + "]";
    }
};

} // namespace

TEST_F(FaultListTest, ColumnsOfTheThreeLayouts)
{
    struct Case
    {
        std::vector<std::string> info;
        const char* type;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {{"--info", "ServicesVersion=str:1.20"},
         "LAN",
         {"Record No.", "Fault No.", "Gridfault No.", "Date of Record", "Module . Name"}},
        {{"--info", "ServicesVersion=str:1.40"},
         "LAN",
         {"Record No.", "Fault No.", "Gridfault No.", "Date of Record", "Pickup", "Trip"}},
        {{"--info", "ServicesVersion=str:1.40", "--runtime"},
         "ZU Line (V2)",
         {"Record No.", "Fault No.", "Gridfault No.", "Runtime (Startup No.)", "Pickup", "Trip"}},
        {{"--info", "ServicesVersion=str:1.40", "--info", "AlarmRecorder=int:1", "--runtime"},
         "ZU Line (V2)",
         {"Record No.", "Fault No.", "Alarm No.", "Gridfault No.", "Runtime (Startup No.)", "Pickup",
          "Trip/Alarm"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.titles.size());
        Start("127.0.42.30", c.info, c.type);
        CFaultRecorderListCtrl list(*m_Host, &m_Dialogs);
        Open(list);
        EXPECT_EQ(Titles(), c.titles);
        EXPECT_EQ(m_Owner->GetColumn(0).width, c.titles.size() == 7 ? 0 : 80);
        EXPECT_EQ(m_Owner->GetRowCount(), 3);
        // The probe from the newest number, then the whole list.
        EXPECT_EQ(Methods(), (std::vector<std::string>{"GetFaultInfo", "GetFaultInfo", "GetTime"}));
        if (std::string(c.type) == "ZU Line (V2)")
        {
            EXPECT_EQ(m_Window.toolbar[ID_DEVICE_TIME_FAULT].rfind("Device Runtime (Startup No.):    ", 0),
                      0u)
                << m_Window.toolbar[ID_DEVICE_TIME_FAULT];
        }
        m_Owner.reset();
    }
}

// Every number and text stands under its own header; an empty row marks a lower start-up.
TEST_F(FaultListTest, AlarmNumbersAndStartupSeparators)
{
    // The probe of the fill and the whole list get the same reply.
    const std::string reply = Reply({{"4", "F:12", 5}, {"3", "A:7", 5}, {"2", "13", 4}});
    Start("127.0.42.31",
          {"--info", "ServicesVersion=str:1.40", "--info", "AlarmRecorder=int:1", "--runtime", "--reply",
           reply, "--reply", reply},
          "ZU Line (V2)");
    CFaultRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    ASSERT_EQ(m_Owner->GetRowCount(), 4);
    const std::string pickup = m_Client->client->GetValueTextByKey("1");
    EXPECT_EQ(Row(0), (std::vector<std::string>{"4", "12", "", "9", "01:00:00.005   (5)", pickup, "2"}));
    EXPECT_EQ(Row(1), (std::vector<std::string>{"3", "", "7", "9", "01:00:00.005   (5)", pickup, "2"}));
    EXPECT_EQ(Row(2), (std::vector<std::string>(7)));
    EXPECT_EQ(Row(3), (std::vector<std::string>{"2", "13", "", "9", "01:00:00.005   (4)", pickup, "2"}));
    EXPECT_EQ(list.GetRecord(*m_Owner, 2), nullptr);
    EXPECT_EQ(list.GetRecord(*m_Owner, 3)->RecordNumber, "2");
    EXPECT_EQ(list.GetLargestStartupNumber(), 5);

    // The separator row starts nothing; a record row opens the measured values.
    list.OnDefaultAction(*m_Owner, 2);
    list.GetContextMenu(*m_Owner, 2);
    list.OnDefaultAction(*m_Owner, 3);
    EXPECT_EQ(m_Dialogs.calls, (std::vector<std::string>{"ShowAdditionalData 0"}));
    EXPECT_EQ(list.GetContextMenu(*m_Owner, 2)[0].text, "&Receive Measurement Values");
    EXPECT_EQ(list.GetContextMenu(*m_Owner, 3)[0].text, "&Receive Measurement Values for Record No. 2");
}

TEST_F(FaultListTest, ModuleAndStateRowsWithoutPickupAndTrip)
{
    Start("127.0.42.32", {"--info", "ServicesVersion=str:1.20"});
    CFaultRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    const std::vector<std::string> row = Row(0);
    EXPECT_EQ(row[0], "3");
    EXPECT_EQ(row[1], "43");
    EXPECT_EQ(row[4], m_Client->client->GetValueTextByKey(Key("Prot_I1")) + " . I> trip");
}

// A failed first or second read leaves rows and records as they were.
TEST_F(FaultListTest, FailedReadsKeepTheList)
{
    Start("127.0.42.33", {"--info", "ServicesVersion=str:1.40"});
    CFaultRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    m_Window.selected = 2;
    Calls();
    ASSERT_TRUE(m_Relay->Command("hostile fault@GetFaultInfo"));
    list.FillRecords(*m_Owner);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"GetFaultInfo"}));
    EXPECT_EQ(m_Owner->GetRowCount(), 3);
    ASSERT_TRUE(m_Relay->Command("calm"));
    m_Relay->Command("calm");
    EXPECT_EQ(list.GetRecord(*m_Owner, 2)->RecordNumber, "1");
    list.FillRecords(*m_Owner);
    EXPECT_EQ(m_Window.selected, 2);
}

TEST_F(FaultListTest, ASecondReadThatFailsKeepsTheList)
{
    Start("127.0.42.34", {"--info", "ServicesVersion=str:1.40", "--reply", "GetFaultInfo=[]", "--reply",
                          R"(GetFaultInfo={"fault": "busy"})"});
    CFaultRecorderListCtrl list(*m_Host, &m_Dialogs);
    list.InitColumns(*m_Owner);
    // Its first fill is the failing one: no rows, no records, nothing that looks like an empty recorder.
    list.FillRecords(*m_Owner);
    EXPECT_EQ(Methods(), (std::vector<std::string>{"GetFaultInfo", "GetFaultInfo"}));
    list.FillRecords(*m_Owner);
    EXPECT_EQ(m_Owner->GetRowCount(), 3);
    ASSERT_TRUE(m_Relay->Command("hostile fault@GetFaultInfo"));
    list.FillRecords(*m_Owner);
    EXPECT_EQ(m_Owner->GetRowCount(), 3);
}

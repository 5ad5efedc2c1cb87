// The event recorder list against the simulated relay: the incremental fills (none, three, a
// clear, a restart of the relay's numbering, more than the list keeps), what a row shows, the
// service-information commands, a failed read, and the details with the signal's help text.
#include "recorders/CEventRecorderDetails.h"
#include "recorders/CEventRecorderListCtrl.h"

#include "RecorderFixture.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

using namespace RecorderFixture;

namespace
{

class EventListTest : public CRecorderTest
{
};

} // namespace

TEST_F(EventListTest, FillsAddOnlyNewerEventsAboveTheRows)
{
    Start("127.0.42.20", {"--event-script", "0,3,0,2,1,restart:2"});
    CEventRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Record No.", "Fault No.", "Gridfault No.",
                                                  "Date of Record", "Module . Name", "State"}));
    EXPECT_EQ(m_Owner->GetRowCount(), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GetEventInfo []", "GetTime []"}));

    list.FillRecords(*m_Owner);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(m_Window.selected, 0);
    const std::vector<std::string> first = Row(2);
    EXPECT_EQ(first[4], m_Client->client->GetValueTextByKey(Key("Prot_I1")) + " . I> start");
    EXPECT_EQ(first[5], "On");
    EXPECT_EQ(first[3], "03/05/24    14:00:07.000");
    EXPECT_EQ(Calls().front(), "GetEventInfo []");

    // No new events: the rows stay; the next two go above them, newest first.
    list.FillRecords(*m_Owner);
    EXPECT_EQ(Calls().front(), R"(GetEventInfo ["3"])");
    EXPECT_EQ(m_Owner->GetRowCount(), 3);
    list.FillRecords(*m_Owner);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"5", "4", "3", "2", "1"}));

    Calls();
    // After a clear only events newer than the newest seen come.
    m_Owner->DeleteAllRows();
    list.FillRecords(*m_Owner);
    EXPECT_EQ(Calls().front(), R"(GetEventInfo ["5"])");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"6"}));
    EXPECT_EQ(list.GetRecord(*m_Owner, 0)->RecordNumber, "6");

    // The relay's numbering started again: its events come above the older ones.
    list.FillRecords(*m_Owner);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"2", "1", "6"}));
    EXPECT_EQ(list.GetNewestRecordNumber(), "2");
}

TEST_F(EventListTest, TheListKeepsAtMostTheLimit)
{
    Start("127.0.42.21", {"--event-script", "3,3,8"});
    m_Host->eventLimit = 4;
    CEventRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    list.FillRecords(*m_Owner);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"6", "5", "4", "3"}));
    EXPECT_EQ(list.GetRecord(*m_Owner, 3)->RecordNumber, "3");
    // A reply of more events than the list keeps brings only the newest.
    list.FillRecords(*m_Owner);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"14", "13", "12", "11"}));
}

TEST_F(EventListTest, AFailedReadKeepsTheRowsAndTheNewestNumber)
{
    Start("127.0.42.22", {"--event-script", "3,2"});
    CEventRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    ASSERT_TRUE(m_Relay->Command("hostile fault@GetEventInfo"));
    list.FillRecords(*m_Owner);
    EXPECT_EQ(m_Owner->GetRowCount(), 3);
    EXPECT_EQ(list.GetNewestRecordNumber(), "3");
    ASSERT_NE(list.GetRecord(*m_Owner, 2), nullptr);
}

TEST_F(EventListTest, ServiceInformationCommandsAndDetails)
{
    Start("127.0.42.23", {"--event-script", "3"});
    CEventRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    std::vector<dt_menu_item> menu = list.GetContextMenu(*m_Owner, 1);
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_EQ(menu[0].text, "&Display Event Details for Record No. 2");
    m_Host->serviceInfo = true;
    menu = list.GetContextMenu(*m_Owner, 1);
    ASSERT_EQ(menu.size(), 7u);
    EXPECT_EQ(menu[5].id, ID_EDIT_COPY);
    EXPECT_EQ(menu[6].id, ID_CLEAR_DISPLAYED_LIST);
    EXPECT_TRUE(list.ExecuteCommand(*m_Owner, ID_EDIT_COPY, 1));
    EXPECT_EQ(m_Host->calls, (std::vector<std::string>{"CopyEventInfo 2"}));

    // The details hold the refresh mark while they exist and walk the rows.
    m_Window.selected = 1;
    {
        CEventRecorderDetails details(*m_Host, *m_Owner, list);
        EXPECT_TRUE(m_Host->refreshMark);
        details.ShowSelectedRecord();
        EXPECT_EQ(details.GetDetails().title, "Event Details for Record Number: 2");
        EXPECT_EQ(details.GetDetails().stateLabel,
                  m_Client->client->GetValueTextByKey(Key("Prot_I1")) + " . I> trip:");
        EXPECT_EQ(details.GetDetails().state, "Off");
        EXPECT_TRUE(details.CanGoNext());
        EXPECT_TRUE(details.CanGoPrevious());
        details.OnNext();
        EXPECT_EQ(m_Window.selected, 0);
        EXPECT_FALSE(details.CanGoNext());
        details.OnNext();
        EXPECT_EQ(m_Window.selected, 0);
        details.OnPrevious();
        details.OnPrevious();
        EXPECT_EQ(m_Window.selected, 2);
        EXPECT_FALSE(details.CanGoPrevious());
    }
    EXPECT_FALSE(m_Host->refreshMark);
    list.ShowEventDetails(*m_Owner, 2);
    list.ShowEventDetails(*m_Owner, -1);
    EXPECT_EQ(m_Dialogs.calls, (std::vector<std::string>{"ShowEventDetails"}));
}

// The help text is the one of the event's signal; a signal without one clears it.
TEST_F(EventListTest, DetailsShowTheSignalsHelpText)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    const std::string withHelp = std::to_string(sample.Model().GetPathHash("Device/General/DeviceName"));
    const std::string reply = R"(GetEventInfo=[{"RecordNumber": "2", "FaultNumber": "7", "NetNumber": "3",)"
                              R"( "Module": "1", "State": ")" +
                              withHelp +
                              R"(", "Info": "1", "Time": "20240305140000000"},)"
                              R"( {"RecordNumber": "1", "FaultNumber": "7", "NetNumber": "3", "Module": "1",)"
                              R"( "State": "99", "Info": "0", "Time": "20240305140000000"}])";
    Start("127.0.42.24", {"--reply", reply});
    CEventRecorderListCtrl list(*m_Host, &m_Dialogs);
    Open(list);
    ASSERT_EQ(m_Owner->GetRowCount(), 2);
    m_Window.selected = 0;
    CEventRecorderDetails details(*m_Host, *m_Owner, list);
    details.ShowSelectedRecord();
    EXPECT_EQ(details.GetDetails().helpText,
              "Name of the relay as shown on the display and in the station control system.");
    details.OnPrevious();
    EXPECT_EQ(details.GetDetails().helpText, "");
    EXPECT_EQ(details.GetDetails().faultNumber, "7");
}

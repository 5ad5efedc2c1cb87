// The system and security recorder list against the simulated relay: the plain list below
// services 1.70, the categorised one with its type texts, icons, filters (without a device call)
// and start-up separators, the details of a message, and the delete up to a number.
#include "recorders/CSystemRecorderListCtrl.h"

#include "RecorderFixture.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

using namespace RecorderFixture;

namespace
{

// Shared base of the categorised tests. Reply() is static and needs no running relay, because its
// text has to be ready before Start() gets it as the value after "--reply".
class SystemListTest : public CRecorderTest
{
protected:
    // A categorised reply: number, type, subtype, startup.
    static std::string
    Reply(const std::vector<std::tuple<const char*, const char*, const char*, int>>& messages)
    {
        std::string text = "GetSystemRecorder=[";
        for (const auto& [number, type, subtype, startup] : messages)
        {
            // Each finished message ends in '}', so the text ends in '[' just before the first
            // one. Two messages thus become [{...}, {...}] with no comma at either end.
            if (text.back() != '[')
                text += ", ";
            // Number, type and subtype go in unescaped, so they must not hold quotes or
            // backslashes. Info 77 and Code 12 are the same for each message and come back as "12
            // 77" in the Message column; RS carries the start-up number that decides where
            // separators go.
            text += std::string(R"({"RecordNumber": ")") + number +
                    R"(", "Info": "77", "Value": "v", "ValueKey": "",)" + R"( "Type": ")" + type +
                    R"(", "Subtype": ")" + subtype + R"(", "Code": "12", "Time": "RS:)" +
                    std::to_string(startup) + R"(;RT:60;MS:0"})";
        }
        return text + "]";
    }
};

} // namespace

// Version 1.40 lies below 1.70, so there is no Type column and the toolbar stays empty. Record No.
// is therefore column 0 here, but column 1 in the categorised list.
TEST_F(SystemListTest, PlainListBelowServices170)
{
    Start("127.0.42.50", {"--info", "ServicesVersion=str:1.40"});
    CSystemRecorderListCtrl list(*m_Host, &m_Dialogs, 0);
    Open(list);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Record No.", "Date of Record", "Message", "Value"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(Row(0)[2], "Parameter set changed");
    EXPECT_EQ(Row(0)[3], "Set 2");
    EXPECT_EQ(list.GetContextMenu(*m_Owner, -1).size(), 3u);
    EXPECT_TRUE(m_Window.toolbar.empty());
}

TEST_F(SystemListTest, CategorisedRowsFiltersAndSeparators)
{
    const std::string reply = Reply(
        {{"5", "E", "O", 3}, {"4", "W", "I", 3}, {"3", "I", "I", 3}, {"2", "W", "X", 2}, {"1", "E", "I", 2}});
    Start("127.0.42.51", {"--info", "ServicesVersion=str:1.70", "--reply", reply});
    CSystemRecorderListCtrl list(*m_Host, &m_Dialogs, 0);
    Open(list);
    EXPECT_EQ(Titles(),
              (std::vector<std::string>{"Type", "Record No.", "Date of Record", "Message", "Value"}));
    // Five messages make six rows: the empty text at row 3 is the separator between record 3
    // (start-up 3) and record 2 (start-up 2).
    EXPECT_EQ(Column(0), (std::vector<std::string>{"Error, End", "Warning, Start", "Information", "",
                                                   "Warning", "Error, Start"}));
    std::vector<int> images;
    for (int row = 0; row < m_Owner->GetRowCount(); ++row)
        images.push_back(m_Owner->GetCell(row, 0).image);
    // For errors the image depends on the subtype too: 3 for the ended one, 0 for the started one.
    // Both warnings here have 2, and the separator has -1 for no image.
    EXPECT_EQ(images, (std::vector<int>{3, 2, 1, -1, 2, 0}));
    EXPECT_EQ(m_Owner->GetRowImages(), (std::vector<std::uint32_t>{515, 517, 516, 570, 571}));
    EXPECT_EQ(Row(0)[3], "12 77");
    // Taking the calls also empties the log, so the check of Methods() further down sees just what
    // the filter commands caused.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"GetSystemRecorder []", "GetTime []"}));

    // Hidden warnings change neither the separators nor the stored messages; no device read.
    list.ExecuteCommand(*m_Owner, ID_DISPLAY_WARNINGS, -1);
    EXPECT_FALSE(list.IsCategoryShown(ID_DISPLAY_WARNINGS));
    // Records 4 and 2 are gone, while the separator still stands between 3 and 1, which come from
    // different start-ups.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"5", "3", "", "1"}));
    list.ExecuteCommand(*m_Owner, ID_DISPLAY_ERRORS, -1);
    list.ExecuteCommand(*m_Owner, ID_DISPLAY_INFORMATION, -1);
    // With all three categories hidden the separator goes as well, as there is nothing left for it
    // to part.
    EXPECT_EQ(m_Owner->GetRowCount(), 0);
    EXPECT_EQ(list.GetMessages().size(), 5u);
    // The same command a second time shows the errors again. Records 5 and 1 come from start-ups 3
    // and 2, so the separator returns too, built from the stored messages.
    list.ExecuteCommand(*m_Owner, ID_DISPLAY_ERRORS, -1);
    EXPECT_EQ(Column(1), (std::vector<std::string>{"5", "", "1"}));
    // GetTime is the one call tolerated here; the loop also passes if there was no call at all.
    for (const std::string& method : Methods())
        EXPECT_EQ(method, "GetTime");

    // The delete uses the row's record: from 5 downwards, after the access of "hmiDateTime".
    m_Messages.QueueAnswer(MessageAnswer::yes);
    list.ExecuteCommand(*m_Owner, ID_DELETE_SYSTEM_MESSAGES, 0);
    EXPECT_EQ(m_Messages.Texts().back(),
              "Do you want to delete System Messages from the device\nfrom selected Record No. 5 and lower?");
    EXPECT_EQ(Calls().front(), R"(DeleteSystemRecorderMessages [{"RecordNumber": "5"}])");
    // The access request has to fall between BeginRefresh and EndRefresh, and the refresh must be
    // closed again at the end.
    EXPECT_EQ(m_Host->calls,
              (std::vector<std::string>{"BeginRefresh", "RequestAccess entry of hmiDateTime", "EndRefresh"}));
    // A separator starts nothing.
    m_Host->calls.clear();
    list.FillRecords(*m_Owner);
    // The refill itself reads the device, so its calls are dropped before the check that follows.
    Calls();
    // No answer is queued for this call: the method has to return before it requests access or
    // calls the device.
    list.DeleteMessagesUpTo(*m_Owner, 1);
    EXPECT_TRUE(m_Host->calls.empty());
    EXPECT_TRUE(Calls().empty());
}

// The last constructor argument selects the messages: 1 sends Category "1" with the read, while 0
// sends no parameters.
TEST_F(SystemListTest, SecurityMessagesAndAFailedRead)
{
    Start("127.0.42.52", {"--info", "ServicesVersion=str:1.70"}, "ZU Line (V2)");
    CSystemRecorderListCtrl list(*m_Host, &m_Dialogs, 1);
    Open(list);
    EXPECT_EQ(Titles()[2], "Runtime (Startup No.)");
    EXPECT_EQ(Calls().front(), R"(GetSystemRecorder [{"Category": "1"}])");
    ASSERT_EQ(m_Owner->GetRowCount(), 2);
    EXPECT_EQ(Row(1)[0], "Warning, Start");
    // From here the read fails. It must not be taken for an empty recorder, so both the rows and
    // the stored messages stay.
    ASSERT_TRUE(m_Relay->Command("hostile fault@GetSystemRecorder"));
    list.FillRecords(*m_Owner);
    EXPECT_EQ(m_Owner->GetRowCount(), 2);
    EXPECT_EQ(list.GetMessages().size(), 2u);
    // The filter still works on the messages kept from the earlier read: "Warning, Start" goes and
    // one of the two rows remains.
    list.ToggleCategory(*m_Owner, ID_DISPLAY_WARNINGS);
    EXPECT_EQ(m_Owner->GetRowCount(), 1);
}

// The details of a message: its help text, after the note for an end.
TEST_F(SystemListTest, DetailsShowTheHelpText)
{
    CSampleRelayModel sample;
    ASSERT_TRUE(sample.Loaded());
    // The key is computed from the sample model, so that the Info of record 2 names a known object
    // and shows as "1 Device name". The Info 5 of record 1 finds no name and stays a number, "2
    // 5".
    const std::string key = std::to_string(sample.Model().GetPathHash("Device/General/DeviceName"));
    const std::string reply =
        R"(GetSystemRecorder=[{"RecordNumber": "2", "Info": ")" + key +
        R"(", "Value": "", "ValueKey": "", "Type": "W", "Subtype": "O", "Code": "1",)"
        R"( "Time": "20240301080000000"}, {"RecordNumber": "1", "Info": "5", "Value": "",)"
        R"( "ValueKey": "", "Type": "E", "Subtype": "I", "Code": "2", "Time": "20240301080000000"}])";
    Start("127.0.42.53", {"--info", "ServicesVersion=str:1.70", "--reply", reply});
    CSystemRecorderListCtrl list(*m_Host, &m_Dialogs, 0);
    Open(list);
    EXPECT_EQ(Row(0)[3], "1 Device name");
    EXPECT_EQ(Row(1)[3], "2 5");
    list.OnDefaultAction(*m_Owner, 0);
    list.OnDefaultAction(*m_Owner, 1);
    // Two default actions lead to one message: record 1 has no help text for Info 5 and shows
    // nothing. Record 2 has subtype O, an end, hence the note that it was resolved.
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_EQ(m_Messages.Texts()[0],
              "The following Warning or Error was resolved:\n\n"
              "Name of the relay as shown on the display and in the station control system.");
}

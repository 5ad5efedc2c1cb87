// Quarrow's start recorder list end to end: the program's main frame and document templates with
// the recorder delegates as main() hands them, connected to the simulated relay from its command
// line; the sample's start recorder node opens its list with the relay's records, its recorder
// toolbar and its context menu (the seam the motor start issue builds on).
#include "recorders/CRecorderDelegates.h"
#include "recorders/ui/CAppRecorderHost.h"
#include "recorders/ui/CRecorderDialogsUi.h"

#include "ViewsUiTestSupport.h"
#include "platform/StringIds.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

const char* const RECORDER = "Disturbance recorder - Disturbance and fault recorder";

class QuarrowRecorderListTest : public ViewsFrameTest
{
protected:
    void SetUp() override
    {
        ViewsFrameTest::SetUp();
        m_Host = std::make_unique<CAppRecorderHost>(*m_App);
        m_Dialogs = std::make_unique<CRecorderDialogsUi>(m_App.get(), *m_Host, m_Frame.get());
        m_Delegates = std::make_unique<CRecorderDelegates>(*m_Host, m_Dialogs.get());
        m_Templates->SetRecorderDelegates(m_Delegates.get());
    }
    void TearDown() override
    {
        ViewsFrameTest::TearDown();
        m_Delegates.reset();
        m_Dialogs.reset();
        m_Host.reset();
        m_Relay.reset();
    }

    // The program started against the simulated relay on address, the model received, no message.
    void ConnectToRelay(const std::string& address)
    {
        m_Relay = StartRelaySimulator(address, {});
        ASSERT_NE(m_Relay, nullptr);
        ASSERT_TRUE(Start({"/TcpIp:" + address}));
        Command(ID_RECEIVE_PARAMETER);
        ASSERT_NE(m_App->GetModel(), nullptr);
        ASSERT_TRUE(m_App->IsConnected());
        m_Messages.Clear();
    }

    std::unique_ptr<CPeerProcess> m_Relay;
    std::unique_ptr<CAppRecorderHost> m_Host;
    std::unique_ptr<CRecorderDialogsUi> m_Dialogs;
    std::unique_ptr<CRecorderDelegates> m_Delegates;
};

} // namespace

TEST_F(QuarrowRecorderListTest, TheStartRecorderNodeListsTheRelaysRecords)
{
    ConnectToRelay("127.0.42.80");
    if (HasFatalFailure())
        return;

    DoubleClick(FindItem({RECORDER, "Start recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    const CDeviceDataList& list = ActiveList()->GetListCtrl().GetList();
    EXPECT_EQ(ColumnTitles(list), (std::vector<std::string>{"Record No.", "Date of Record"}));
    EXPECT_EQ(ColumnTexts(list, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(m_Messages.Texts().empty());

    std::vector<std::uint32_t> buttons;
    for (QAction* action : m_Templates->GetActiveFrame()->GetToolBar()->actions())
        if (!action->isSeparator())
            buttons.push_back(action->data().toUInt());
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), ID_RECEIVE_START_RECORDER), buttons.end());

    QMenu menu;
    ASSERT_TRUE(ActiveList()->GetListCtrl().FillContextMenu(menu, 1));
    std::vector<std::string> texts;
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            texts.push_back(action->text().toStdString());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "&Receive Start Recorder Record No. 2");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "&Open Start Recorder File..."), texts.end());
    SaveShot(*m_Templates->GetActiveFrame(), "quarrow_start_list");
}

// Every recorder node of the sample opens its own list from the device tree with the relay's
// records and without a message.
TEST_F(QuarrowRecorderListTest, EveryRecorderNodeOfTheSampleListsTheRelaysRecords)
{
    ConnectToRelay("127.0.51.1");
    if (HasFatalFailure())
        return;

    const struct
    {
        const char* node;
        const char* firstColumn;
        const char* shot;
    } cases[] = {
        {"Event recorder", "Record No.", "quarrow_event_list"},
        {"Fault recorder", "Record No.", "quarrow_fault_list"},
        {"Disturbance recorder", "Record No.", "quarrow_disturbance_list"},
        {"Start recorder", "Record No.", "quarrow_start_list_again"},
        {"Statistic recorder", "Date of Record", "quarrow_statistic_list"},
        {"Trend recorder", "Number of Entries", "quarrow_trend_list"},
        {"System recorder", "Type", "quarrow_system_list"},
        {"Security recorder", "Type", "quarrow_security_list"},
    };
    for (const auto& each : cases)
    {
        SCOPED_TRACE(each.node);
        DoubleClick(FindItem({RECORDER, each.node}));
        ASSERT_NE(ActiveList(), nullptr);
        const CDeviceDataList& list = ActiveList()->GetListCtrl().GetList();
        const std::vector<std::string> titles = ColumnTitles(list);
        ASSERT_FALSE(titles.empty());
        EXPECT_EQ(titles.front(), each.firstColumn);
        EXPECT_GT(list.GetRowCount(), 0);
        EXPECT_TRUE(m_Messages.Texts().empty());
        SaveShot(*m_Templates->GetActiveFrame(), each.shot);
    }
}

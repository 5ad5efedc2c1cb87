// Quarrow's start recorder list end to end: the program's main frame and document templates with
// the recorder delegates as main() hands them, connected to the simulated relay from its command
// line; the sample's start recorder node opens its list with the relay's records, its recorder
// toolbar and its context menu (the seam the motor start issue builds on).
#include "recorders/CRecorderDelegates.h"
#include "recorders/ui/CAppRecorderHost.h"
#include "recorders/ui/CRecorderDialogsUi.h"

#include "ViewsUiTestSupport.h"
#include "app/ui/CDlgEnterDevicePassword.h"
#include "app/ui/CPasswordEdit.h"
#include "app/ui/CQtPasswordDialogs.h"
#include "platform/StringIds.h"
#include "recorders/ui/CDlgEventRecorderDetails.h"

#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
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

// Receive All from the disturbance list's context menu: the folder is chosen in the folder
// dialog, every record the list shows is saved there, and the answer to the question after it
// shows the folder through the desktop's opener (a stand-in on PATH that writes down its
// arguments).
TEST_F(QuarrowRecorderListTest, ReceiveAllSavesEveryDisturbanceRecordAndShowsTheFolder)
{
    const std::filesystem::path bin = Folder() / "bin";
    const std::filesystem::path records = Folder() / "records";
    const std::filesystem::path arguments = Folder() / "xdg-open.args";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(records);
    {
        std::ofstream opener(bin / "xdg-open");
        opener << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << arguments.string() << ".part'\nmv '"
               << arguments.string() << ".part' '" << arguments.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    m_Environment.Set("PATH", bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin"));

    ConnectToRelay("127.0.53.1");
    if (HasFatalFailure())
        return;
    DoubleClick(FindItem({RECORDER, "Disturbance recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    const int rows = control.GetList().GetRowCount();
    ASSERT_GT(rows, 0);

    // The item is chosen from the row's menu as a person would: only an enabled item.
    QMenu menu;
    ASSERT_TRUE(control.FillContextMenu(menu, 0));
    QAction* receiveAll = nullptr;
    for (QAction* action : menu.actions())
        if (action->data().toUInt() == ID_RECEIVE_ALL_DISTURBANCE_RECORDER)
            receiveAll = action;
    ASSERT_NE(receiveAll, nullptr);
    ASSERT_TRUE(receiveAll->isEnabled());

    CModalScript script;
    script.OnDialog<QFileDialog>(
        [&](QFileDialog& dialog)
        {
            EXPECT_EQ(dialog.objectName(), "RecorderFolderDialog");
            dialog.setDirectory(QString::fromStdString(records.string()));
            ChooseFile(dialog, QString::fromStdString(records.string()));
        });
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Templates->GetActiveFrame()->OnCommand(receiveAll->data().toUInt());
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());

    int saved = 0;
    for (const auto& entry : std::filesystem::directory_iterator(records))
        saved += entry.is_regular_file() && entry.file_size() > 0 ? 1 : 0;
    EXPECT_EQ(saved, rows);
    ASSERT_EQ(m_Messages.Texts().size(), 1u);
    EXPECT_NE(m_Messages.Texts()[0].find(std::to_string(rows)), std::string::npos) << m_Messages.Texts()[0];

    // The opener runs on its own; it is waited for a bounded time.
    for (int i = 0; i < 200 && !std::filesystem::exists(arguments); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream written(arguments);
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);)
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{records.string()}));
}

// Receive from the disturbance list's context menu: the record is saved under the name chosen in
// the save dialog, and the answer to the display question starts the recorder viewer (a stand-in
// in the viewer's name that writes down its arguments) on the saved file.
TEST_F(QuarrowRecorderListTest, ReceiveSavesTheDisturbanceRecordAndShowsItInTheViewer)
{
    const std::filesystem::path programs = Folder() / "programs";
    const std::filesystem::path arguments = Folder() / "viewer.args";
    std::filesystem::path saved;
    std::filesystem::create_directories(programs);
    {
        std::ofstream viewer(programs / CSiblingPrograms::VIEWER_PROGRAM);
        viewer << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << arguments.string() << ".part'\nmv '"
               << arguments.string() << ".part' '" << arguments.string() << "'\n";
    }
    std::filesystem::permissions(programs / CSiblingPrograms::VIEWER_PROGRAM,
                                 std::filesystem::perms::owner_all);

    ConnectToRelay("127.0.53.2");
    if (HasFatalFailure())
        return;
    m_App->GetSiblingPrograms().SetPaths(programs, CSiblingPrograms::VIEWER_PROGRAM);
    DoubleClick(FindItem({RECORDER, "Disturbance recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    ASSERT_GT(control.GetList().GetRowCount(), 0);
    control.SelectRow(0);

    QMenu menu;
    ASSERT_TRUE(control.FillContextMenu(menu, 0));
    QAction* receive = menu.defaultAction();
    ASSERT_NE(receive, nullptr);
    ASSERT_EQ(receive->data().toUInt(), ID_RECEIVE_DISTURBANCE_RECORDER);
    ASSERT_TRUE(receive->isEnabled());

    CModalScript script;
    std::string offered;
    script.OnDialog<QFileDialog>(
        [&](QFileDialog& dialog)
        {
            offered = dialog.selectedFiles().isEmpty() ? std::string()
                                                       : dialog.selectedFiles().front().toStdString();
            // A name with a blank, in the record kind's own extension.
            EXPECT_FALSE(dialog.defaultSuffix().isEmpty());
            saved = Folder() / ("record one." + dialog.defaultSuffix().toStdString());
            ChooseFile(dialog, QString::fromStdString(saved.string()));
        });
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Messages.QueueAnswer(MessageAnswer::yes);
    m_Templates->GetActiveFrame()->OnCommand(receive->data().toUInt());
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(offered.empty());
    ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
    EXPECT_GT(std::filesystem::file_size(saved), 0u);
    ASSERT_EQ(m_Messages.Texts().size(), 2u);
    EXPECT_NE(m_Messages.Texts()[1].find(m_App->GetViewerName()), std::string::npos) << m_Messages.Texts()[1];

    for (int i = 0; i < 200 && !std::filesystem::exists(arguments); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream written(arguments);
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);)
        lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "/file:" + saved.string());
}

// Delete from the disturbance list's context menu: after the question the relay's password is
// asked in its dialog; a wrong one deletes nothing, the right one deletes the row's record.
TEST_F(QuarrowRecorderListTest, DeleteAsksTheAccessPasswordAndDeletesTheRowsRecord)
{
    m_Relay = StartRelaySimulator("127.0.53.3", {"--password", "secret"});
    ASSERT_NE(m_Relay, nullptr);
    ASSERT_TRUE(Start({"/TcpIp:127.0.53.3"}));
    CQtPasswordDialogs passwords(*m_App);
    m_App->SetPasswordDialogs(&passwords);
    Command(ID_RECEIVE_PARAMETER);
    ASSERT_TRUE(m_App->IsConnected());
    m_Messages.Clear();
    DoubleClick(FindItem({RECORDER, "Disturbance recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    const int rows = control.GetList().GetRowCount();
    ASSERT_GT(rows, 0);
    const std::string first = control.GetList().GetCell(0, 0).text;

    const struct
    {
        const char* typed;
        int rowsAfter;
    } cases[] = {{"wrong", rows}, {"secret", rows - 1}};
    for (const auto& each : cases)
    {
        const char* typed = each.typed;
        SCOPED_TRACE(typed);
        control.SelectRow(0);
        QMenu menu;
        ASSERT_TRUE(control.FillContextMenu(menu, 0));
        QAction* remove = nullptr;
        for (QAction* action : menu.actions())
            if (action->data().toUInt() == ID_DELETE_DISTURBANCE_RECORDER)
                remove = action;
        ASSERT_NE(remove, nullptr);
        ASSERT_TRUE(remove->isEnabled());

        CModalScript script;
        script.OnDialog<CDlgEnterDevicePassword>(
            [typed](CDlgEnterDevicePassword& dialog)
            {
                QTest::keyClicks(dialog.GetPasswordEdit(), typed);
                QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
            });
        m_Messages.Clear();
        m_Messages.QueueAnswer(MessageAnswer::yes);
        m_Templates->GetActiveFrame()->OnCommand(remove->data().toUInt());
        QApplication::processEvents();
        EXPECT_TRUE(script.Done());
        ASSERT_FALSE(m_Messages.Texts().empty());
        EXPECT_NE(m_Messages.Texts()[0].find(first), std::string::npos) << m_Messages.Texts()[0];
        EXPECT_EQ(control.GetList().GetRowCount(), each.rowsAfter);
    }
    // The right password took the first record away.
    for (int row = 0; row < control.GetList().GetRowCount(); ++row)
        EXPECT_NE(control.GetList().GetCell(row, 0).text, first);
}

// Display Event Details from the event list's context menu opens the details of the row's event
// over the program; Previous moves the list's selection to the older event below.
TEST_F(QuarrowRecorderListTest, EventDetailsFromTheMenuShowTheRowsEvent)
{
    ConnectToRelay("127.0.53.4");
    if (HasFatalFailure())
        return;
    DoubleClick(FindItem({RECORDER, "Event recorder"}));
    ASSERT_NE(ActiveList(), nullptr);
    CDeviceDataListCtrl& control = ActiveList()->GetListCtrl();
    ASSERT_GE(control.GetList().GetRowCount(), 2);
    control.SelectRow(0);

    QMenu menu;
    ASSERT_TRUE(control.FillContextMenu(menu, 0));
    QAction* details = menu.defaultAction();
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(details->data().toUInt(), ID_DISPLAY_EVENT_DETAILS);

    CModalScript script;
    std::string date;
    int selectedAfterPrevious = -1;
    script.OnDialog<CDlgEventRecorderDetails>(
        [&](CDlgEventRecorderDetails& dialog)
        {
            date = dialog.GetDate()->text().toStdString();
            EXPECT_FALSE(dialog.GetState()->text().isEmpty());
            EXPECT_FALSE(dialog.GetNextButton()->isEnabled());
            SaveShot(dialog, "quarrow_event_details");
            dialog.GetPreviousButton()->click();
            selectedAfterPrevious = control.GetSelectedRow();
            dialog.reject();
        });
    m_Templates->GetActiveFrame()->OnCommand(details->data().toUInt());
    QApplication::processEvents();
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(date.empty());
    EXPECT_EQ(selectedAfterPrevious, 1);
    EXPECT_TRUE(m_Messages.Texts().empty());
}

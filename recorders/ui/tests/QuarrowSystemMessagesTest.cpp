// Quarrow's system and security recorder lists end to end: the program's frame and templates with
// the recorder delegates as main() hands them, connected to the simulated relay, whose messages
// name themselves by value keys of the sample model. A double click on a message's row shows its
// help text from the model in a message box with the information icon, as the program's own
// presenter shows it; a condition that ended says first that it was resolved.
#include "RecordersUiTestSupport.h"
#include "app/ui/CQtMessagePresenter.h"
#include "platform/StringIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

const char* const RESOLVED = "The following Warning or Error was resolved:\n\n";

// What the details box of a row showed.
struct dt_details_box
{
    bool shown = false;
    std::string title;
    std::string text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    std::vector<std::string> buttons;
};

class QuarrowSystemMessagesTest : public RecorderFrameTest
{
protected:
    // The program connected to the simulated relay on address with the model received (what start-up
    // said before is not this test's), and the recorder node's list opened from the device tree.
    CDeviceDataListCtrl* OpenRecorderNode(const std::string& address, const char* node)
    {
        ConnectToRelay(address);
        if (HasFatalFailure())
            return nullptr;
        DoubleClick(FindItem({RECORDER, node}));
        return ActiveList() != nullptr ? &ActiveList()->GetListCtrl() : nullptr;
    }

    // Double-clicks the row's record number, as a person would, and answers the box that opens
    // with OK after its picture was saved under shot.
    static dt_details_box DoubleClickRow(CDeviceDataListCtrl& control, int row, const std::string& shot)
    {
        CQtMessagePresenter presenter([] { return std::string("Quarrow"); });
        dt_details_box details;
        CModalScript script;
        script.Add(
            [&details, &shot](QWidget* modal)
            {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box == nullptr)
                    return false;
                details = {true,
                           box->windowTitle().toStdString(),
                           box->text().toStdString(),
                           box->icon(),
                           box->textFormat(),
                           {}};
                for (QAbstractButton* button : box->buttons())
                    details.buttons.push_back(button->text().toStdString());
                SaveShot(*box, shot);
                box->button(QMessageBox::Ok)->click();
                return true;
            });
        const QModelIndex index = control.model()->index(row, 1);
        control.scrollTo(index);
        QApplication::processEvents();
        QTest::mouseDClick(control.viewport(), Qt::LeftButton, Qt::NoModifier,
                           control.visualRect(index).center());
        QApplication::processEvents();
        EXPECT_TRUE(script.Done()) << "no details box for row " << row;
        return details;
    }

    // Each row's message column, its details box and what stands in it.
    struct dt_case
    {
        int row;
        const char* message; // the row's message column: the code and the model's text
        const char* help;    // the model's help text, a "\n" in it a line break
        bool resolved;       // an ended condition
    };
    void ExpectDetails(CDeviceDataListCtrl& control, const std::vector<dt_case>& cases,
                       const std::string& shot)
    {
        const CDeviceDataList& list = control.GetList();
        for (const dt_case& each : cases)
        {
            SCOPED_TRACE(each.message);
            EXPECT_EQ(list.GetCell(each.row, 3).text, each.message);
            const dt_details_box details = DoubleClickRow(control, each.row, shot + std::to_string(each.row));
            ASSERT_TRUE(details.shown);
            EXPECT_EQ(details.text, std::string(each.resolved ? RESOLVED : "") + each.help);
            EXPECT_EQ(details.icon, QMessageBox::Information);
            EXPECT_EQ(details.format, Qt::PlainText);
            EXPECT_EQ(details.buttons, (std::vector<std::string>{"OK"}));
            EXPECT_EQ(details.title, "Quarrow");
            // The double click selected the row; the list stays as it was.
            EXPECT_EQ(list.GetSelectedRow(), each.row);
        }
        EXPECT_TRUE(m_Messages.Texts().empty());
    }
};

} // namespace

TEST_F(QuarrowSystemMessagesTest, DoubleClickOnASystemMessageShowsItsHelpText)
{
    CDeviceDataListCtrl* control = OpenRecorderNode("127.0.51.2", "System recorder");
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(ColumnTexts(control->GetList(), 1), (std::vector<std::string>{"3", "2", "1"}));
    SaveShot(*m_Templates->GetActiveFrame(), "quarrow_system_messages");
    ExpectDetails(
        *control,
        {{0, "1201 Parameter set changed",
          "The relay now works with another parameter set, switched by a binary input, a command or "
          "the station control system. The value names the set that is active.",
          false},
         {1, "3104 Time synchronisation lost",
          "The relay receives no time from its synchronisation source; the value names the source.\n"
          "Check the source and the connection to it. Until the time comes again the relay's clock "
          "runs on its own.",
          true},
         {2, "5002 RTD input 1 open circuit",
          "The resistance at RTD input 1 is beyond the measuring range: the sensor or its wiring is "
          "broken.\nThe temperature supervision of the input is blocked until the circuit is closed "
          "again.",
          false}},
        "quarrow_system_message_details_");
}

TEST_F(QuarrowSystemMessagesTest, DoubleClickOnASecurityMessageShowsItsHelpText)
{
    CDeviceDataListCtrl* control = OpenRecorderNode("127.0.51.3", "Security recorder");
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(ColumnTexts(control->GetList(), 1), (std::vector<std::string>{"2", "1"}));
    ExpectDetails(*control,
                  {{0, "7001 Access level granted",
                    "The password of an access level was entered at the front panel or through a connection. "
                    "The value is the access level granted.",
                    false},
                   {1, "7002 Wrong password",
                    "A password was entered that belongs to no access level; no access was granted.\n"
                    "Repeated wrong passwords may point to an attempt to guess one.",
                    false}},
                  "quarrow_security_message_details_");
}

// Direct control from the value dialog against the simulated relay: "execute" of ResetLatched asks
// question 440, then the password of the value's access level, which the relay checks; the relay
// gets SetValue of the key without the model's root and the model holds the value. No, a wrong
// password or a refused SetValue leave everything as it was; the push button sends "true" only by
// "Execute Immediately".
#include "CPeerProcess.h"
#include "ViewsUiTestSupport.h"
#include "app/ui/CDlgEnterDevicePassword.h"
#include "app/ui/CPasswordEdit.h"
#include "app/ui/CQtPasswordDialogs.h"
#include "datamodel/CDataModelToHMI.h"
#include "dialogs/ui/CDlgEditParameter.h"
#include "dialogs/ui/CValueEditDialogsUi.h"
#include "platform/StringIds.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace
{

struct dt_direct_case
{
    const char* address;
    MessageAnswer answer;
    const char* password;
    std::vector<std::string> relayOptions;
    bool sent;
};

class DirectControlTest : public ViewsFrameTest, public ::testing::WithParamInterface<dt_direct_case>
{
protected:
    void SetUp() override
    {
        ViewsFrameTest::SetUp();
        m_Dialogs = std::make_unique<CValueEditDialogsUi>(*m_App);
        m_Templates->SetEditDialogs(m_Dialogs.get());
    }

    void TearDown() override
    {
        m_Watch.stop();
        if (m_App)
            m_App->SetPasswordDialogs(nullptr);
        ViewsFrameTest::TearDown();
        m_Relay.reset();
    }

    // The relay with the Engineer's password, writing its values to a file; the program connected
    // from its command line with the relay's data received.
    void StartWithRelay(const std::string& address, std::vector<std::string> options)
    {
        m_ValuesOut = Path("relay_values.json");
        options.insert(options.end(), {"--level-password", "Engineer=eng-4711", "--level-password",
                                       "Operator=op-1", "--values-out", m_ValuesOut.string()});
        m_Relay = StartRelaySimulator(address, std::move(options));
        ASSERT_NE(m_Relay, nullptr);
        ASSERT_TRUE(Start({"/TcpIp:" + address}));
        QObject::connect(&m_Watch, &QTimer::timeout, [this] { ReadRelay(); });
        m_Watch.start(5);
        Command(ID_RECEIVE_PARAMETER);
        ASSERT_NE(m_App->GetModel(), nullptr);
        ASSERT_TRUE(m_App->IsConnected());
        // The passwords of the levels are asked in the real dialog from here on.
        m_PasswordDialogs = std::make_unique<CQtPasswordDialogs>(*m_App);
        m_App->SetPasswordDialogs(m_PasswordDialogs.get());
        m_Messages.Clear();
        m_SetValues.clear();
    }

    void ReadRelay()
    {
        if (!m_Relay)
            return;
        for (std::string line = m_Relay->ReadLine(std::chrono::milliseconds(0)); !line.empty();
             line = m_Relay->ReadLine(std::chrono::milliseconds(0)))
            if (line.rfind("call ", 0) == 0 && line.find(".SetValue ") != std::string::npos)
                m_SetValues.push_back(line.substr(line.find(".SetValue ") + 10));
    }

    CDeviceDataListCtrl& OpenCommands()
    {
        const CDeviceTreeModel& model = m_Frame->GetTreeBar()->GetModel();
        const CTreeStructure& structure = model.GetMarks().GetStructure();
        int item = -1;
        for (const int folder : structure.GetChildren(structure.GetRoot()))
            for (const int child : structure.GetChildren(folder))
                if (item < 0 && model.GetTree().nodes[static_cast<std::size_t>(child)].text == "Commands")
                    item = child;
        EXPECT_GE(item, 0);
        DoubleClick(item);
        EXPECT_NE(ActiveList(), nullptr);
        return ActiveList()->GetListCtrl();
    }

    static int RowOf(const CDeviceDataList& list, const std::string& name)
    {
        for (int row = 0; row < list.GetRowCount(); ++row)
            if (list.GetCell(row, 0).text == name)
                return row;
        ADD_FAILURE() << "no row " << name;
        return -1;
    }

    // Opens the dialog of the row with Enter; the step answers it.
    void EditRow(CDeviceDataListCtrl& control, int row, std::function<void(CDlgEditParameter&)> step)
    {
        control.SelectRow(row);
        m_Script.OnDialog<CDlgEditParameter>(std::move(step));
        control.setFocus();
        QTest::keyClick(&control, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_TRUE(m_Script.Done());
    }

    std::string ModelValue(const std::string& path)
    {
        std::string value;
        m_App->GetModel()->GetParameterValue(path, false, value, "0");
        return value;
    }

    std::string RelayValues() const
    {
        std::ifstream in(m_ValuesOut);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::unique_ptr<CValueEditDialogsUi> m_Dialogs;
    std::unique_ptr<CQtPasswordDialogs> m_PasswordDialogs;
    std::unique_ptr<CPeerProcess> m_Relay;
    std::filesystem::path m_ValuesOut;
    std::vector<std::string> m_SetValues;
    CModalScript m_Script;
    QTimer m_Watch;
};

TEST_P(DirectControlTest, ExecuteGoesToTheRelayAfterQuestionAndPassword)
{
    const dt_direct_case& c = GetParam();
    StartWithRelay(c.address, c.relayOptions);
    CDeviceDataListCtrl& control = OpenCommands();
    const int row = RowOf(control.GetList(), "Reset latched outputs and LEDs");
    int passwordDialogs = 0;
    m_Messages.QueueAnswer(c.answer);
    EditRow(control, row,
            [&](CDlgEditParameter& dialog)
            {
                EXPECT_EQ(dialog.windowTitle(), "Edit Value");
                auto* combo = dialog.findChild<QComboBox*>("SelectionCombo");
                ASSERT_NE(combo, nullptr);
                combo->setCurrentIndex(combo->findText("Execute"));
                if (c.answer == MessageAnswer::yes)
                    m_Script.OnDialog<CDlgEnterDevicePassword>(
                        [&](CDlgEnterDevicePassword& password)
                        {
                            ++passwordDialogs;
                            QTest::keyClicks(password.GetPasswordEdit(), c.password);
                            SaveShot(password, "direct_control_password");
                            QTest::mouseClick(password.GetOkButton(), Qt::LeftButton);
                        });
                SaveShot(dialog, "direct_control");
                // OK asks for the password in a window of its own: clicked once this step returned,
                // so that the script answers that window too.
                QPushButton* ok = dialog.findChild<QPushButton*>("OkButton");
                QTimer::singleShot(0, ok, [ok] { QTest::mouseClick(ok, Qt::LeftButton); });
            });
    QTest::qWait(200);
    ReadRelay();
    // The caution about dependencies comes first on this line of devices, then the question.
    const std::vector<std::string> texts = m_Messages.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Execute this modification on the connected device?"), 1)
        << ::testing::PrintToString(texts);
    EXPECT_EQ(passwordDialogs, c.answer == MessageAnswer::yes ? 1 : 0);
    // The command goes to the device only; the model keeps its value.
    EXPECT_EQ(ModelValue("Device/Commands/ResetLatched"), "idle");
    EXPECT_FALSE(m_App->IsParametersModified());
    if (c.sent)
    {
        ASSERT_EQ(m_SetValues.size(), 1u);
        EXPECT_NE(m_SetValues[0].find(" execute 0\""), std::string::npos) << m_SetValues[0];
        EXPECT_EQ(m_SetValues[0].find("/root"), std::string::npos);
        EXPECT_NE(RelayValues().find("execute"), std::string::npos);
    }
    else if (c.answer == MessageAnswer::no || std::string(c.password) != "eng-4711")
    {
        EXPECT_TRUE(m_SetValues.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DirectControlTest,
    ::testing::Values(dt_direct_case{"127.0.9.1", MessageAnswer::yes, "eng-4711", {}, true},
                      dt_direct_case{"127.0.9.2", MessageAnswer::no, "", {}, false},
                      dt_direct_case{"127.0.9.3", MessageAnswer::yes, "wrong", {}, false},
                      dt_direct_case{
                          "127.0.9.4",
                          MessageAnswer::yes,
                          "eng-4711",
                          {"--set-value-reply",
                           R"({"Result": "2", "ValueKey": "Device/Commands/ResetLatched", "Set#": "0",
                                          "Value": "execute", "SetValueError": "4", "ErrorDetails": "refused"})"},
                          false}));

class PushButtonTest : public DirectControlTest
{
};

TEST_F(PushButtonTest, SendsTrueOnlyByExecuteImmediately)
{
    StartWithRelay("127.0.9.5", {});
    CDeviceDataListCtrl& control = OpenCommands();
    const int row = RowOf(control.GetList(), "Test the LEDs");
    EditRow(control, row,
            [this](CDlgEditParameter& dialog)
            {
                auto* execute = dialog.findChild<QPushButton*>("ExecuteButton");
                ASSERT_NE(execute, nullptr);
                EXPECT_TRUE(execute->isVisible());
                EXPECT_TRUE(execute->isEnabled());
                SaveShot(dialog, "push_button");
                m_Messages.QueueAnswer(MessageAnswer::yes);
                m_Script.OnDialog<CDlgEnterDevicePassword>(
                    [](CDlgEnterDevicePassword& password)
                    {
                        QTest::keyClicks(password.GetPasswordEdit(), "op-1");
                        QTest::mouseClick(password.GetOkButton(), Qt::LeftButton);
                    });
                // Clicked once this step returned, so that the script answers the password window.
                QTimer::singleShot(0, &dialog,
                                   [&dialog, execute]
                                   {
                                       QTest::mouseClick(execute, Qt::LeftButton);
                                       EXPECT_TRUE(dialog.isVisible());
                                       QTest::mouseClick(dialog.findChild<QPushButton*>("OkButton"),
                                                         Qt::LeftButton);
                                   });
            });
    QTest::qWait(200);
    ReadRelay();
    ASSERT_EQ(m_SetValues.size(), 1u);
    EXPECT_NE(m_SetValues[0].find(" true 0\""), std::string::npos) << m_SetValues[0];
    // The model keeps its value: the command went to the device only.
    EXPECT_EQ(ModelValue("Device/Commands/LedTest"), "false");
}

} // namespace

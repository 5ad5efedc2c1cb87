// The password dialogs: the prompt and picture by mode and connection type, the length limit, the
// connection login's error line, the delay countdown, the level list and the change dialog's
// confirmation; and a transfer from the menu to the simulated relay that asks for the password.
#include "CFakeDeviceAccessHost.h"
#include "CPeerProcess.h"
#include "UiTestSupport.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CDlgChangeDevicePassword.h"
#include "app/ui/CDlgEnterDevicePassword.h"
#include "app/ui/CDlgPasswordDelay.h"
#include "app/ui/CDlgSelectPasswordLevel.h"
#include "app/ui/CPasswordEdit.h"
#include "app/ui/CQtPasswordDialogs.h"
#include "connection/CDeviceAccessManager.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistryHive.h"
#include "platform/StringIds.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <fstream>
#include <sstream>

namespace
{

// The key under which the transfer test writes the relay's port and the service timeout.
const std::string SETTINGS = "Software\\Vok\\Kestrion\\Omnivel\\Settings";

// Types into the edit as a person would; a letter beyond ASCII comes as the text of its key.
void Type(QLineEdit& edit, const QString& text)
{
    // Letters arrive one by one as key events, so whatever the dialog does on typing runs as well,
    // which setText would not fully reproduce. Text already in the edit is kept: typing "s" and
    // later "econd" gives "second".
    edit.setFocus();
    for (const QChar letter : text)
    {
        if (letter.unicode() < 0x80)
            QTest::keyClick(&edit, letter.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

// Shared by the tests that drive the dialogs without a relay process. Each test calls Start
// itself, because one of them needs a command line of its own.
class PasswordDialogsTest : public FrameTest
{
protected:
    // isVisible is false for every child of a dialog that has not been shown yet. isHidden tells
    // whether the widget itself was hidden, so it can be asked right after construction.
    static bool Shows(const QWidget& widget) { return !widget.isHidden(); }
};

TEST_F(PasswordDialogsTest, ThePromptAndPictureFollowTheLevelTheModeAndTheConnectionType)
{
    ASSERT_TRUE(Start());
    struct Case
    {
        // Serves both as the name of the saved picture and as the label of a failed expectation.
        const char* shot;
        std::string levelText;
        CDlgEnterDevicePassword::Mode mode;
        std::string connectionType;
        std::string prompt;
        std::uint32_t picture;
        bool icon;
    };
    // In the access level mode the level's name decides: without one the prompt is general and the
    // icon stays hidden. In the connection mode the connection type decides: LAN gives the remote
    // prompt and picture, PPP the local ones.
    const Case cases[] = {
        {"password_device", "", CDlgEnterDevicePassword::MODE_ACCESS_LEVEL, "LAN",
         "Enter password to make changes on the device", IDB_PASSWORD_ACCESS_LEVEL, false},
        {"password_level", "Engineer", CDlgEnterDevicePassword::MODE_ACCESS_LEVEL, "LAN",
         "Enter Password for Access Level \"Engineer\"", IDB_PASSWORD_ACCESS_LEVEL, true},
        {"password_remote", "", CDlgEnterDevicePassword::MODE_CONNECTION, "LAN",
         "Enter Password for Remote Device Connection (e.g. via Ethernet)", IDB_PASSWORD_REMOTE_CONNECTION,
         true},
        {"password_local", "", CDlgEnterDevicePassword::MODE_CONNECTION, "PPP",
         "Enter Password for Local Device Connection (e.g. via USB)", IDB_PASSWORD_LOCAL_CONNECTION, true},
    };
    for (const Case& c : cases)
    {
        // Set before the dialog is constructed, as the prompt and picture are checked without any
        // further call.
        m_App->GetSettings().SetConnectionType(c.connectionType);
        CDlgEnterDevicePassword dialog(*m_App, c.levelText, c.mode, &m_App->GetDeviceAccessManager(),
                                       m_Frame.get());
        EXPECT_EQ(dialog.windowTitle(), "Password of Device");
        EXPECT_EQ(dialog.GetPromptLabel()->text().toStdString(), c.prompt) << c.shot;
        EXPECT_EQ(dialog.GetPictureId(), c.picture) << c.shot;
        EXPECT_FALSE(dialog.GetPictureLabel()->pixmap().isNull()) << c.shot;
        EXPECT_EQ(Shows(*dialog.GetIconLabel()), c.icon) << c.shot;
        EXPECT_FALSE(dialog.GetIconLabel()->pixmap().isNull());
        EXPECT_EQ(dialog.GetPasswordEdit()->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(dialog.GetErrorLabel()->text().isEmpty());
        EXPECT_TRUE(dialog.GetOkButton()->isDefault());
        // The tool tip is asked directly for the text it would show, so no hovering or waiting is
        // needed.
        EXPECT_EQ(dialog.GetToolTip()->OnShow(dialog.GetOkButton()).description,
                  "Checks the above password with the current device password.");
        EXPECT_EQ(dialog.GetToolTip()->OnShow(dialog.GetCancelButton()).description, "Close this dialog");
        EXPECT_EQ(dialog.GetToolTip()->OnShow(dialog.GetHelpButton()).description,
                  "Display help text for this dialog");
        dialog.show();
        Type(*dialog.GetPasswordEdit(), "secret");
        QApplication::processEvents();
        SaveShot(dialog, c.shot);
        // The preview shows the typed text while it is checked.
        dialog.GetPasswordEdit()->GetPreviewAction()->trigger();
        EXPECT_EQ(dialog.GetPasswordEdit()->echoMode(), QLineEdit::Normal);
    }
}

TEST_F(PasswordDialogsTest, UpToFiveHundredCharactersPassAndTheEditIsEmptiedAfterwards)
{
    ASSERT_TRUE(Start());
    struct Case
    {
        QString typed;
        bool accepted;
    };
    // 500 and 501 are the two sides of the limit. The letter 0x00E4 takes two bytes in UTF-8, so
    // 500 of them are 1000 bytes and must still pass.
    const Case cases[] = {
        {QString(500, 'x'), true},
        {QString(501, 'x'), false},
        // Characters are counted, not bytes.
        {QString(500, QChar(0x00E4)), true},
    };
    for (const Case& c : cases)
    {
        // A new recorder for each case, so the texts compared below come from this case alone.
        CRecordingMessagePresenter messages;
        // No access manager is given: in this mode OK only checks the length and hands the
        // password over, without a login.
        CDlgEnterDevicePassword dialog(*m_App, "", CDlgEnterDevicePassword::MODE_ACCESS_LEVEL, nullptr,
                                       m_Frame.get());
        dialog.show();
        Type(*dialog.GetPasswordEdit(), c.typed);
        QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
        const std::size_t length = static_cast<std::size_t>(c.typed.size());
        if (c.accepted)
        {
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << length;
            EXPECT_TRUE(messages.Texts().empty());
            // OK has emptied the edit by now, so the password is available only through
            // TakePassword.
            EXPECT_EQ(dialog.TakePassword().View(), c.typed.toStdString());
            EXPECT_TRUE(dialog.GetPasswordEdit()->text().isEmpty());
        }
        else
        {
            EXPECT_TRUE(dialog.isVisible()) << length;
            // A dialog that has not finished also reports the value of Rejected, so it is the
            // visibility above that shows it is still open.
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(messages.Texts(),
                      std::vector<std::string>{"A maximum of 500 characters can be entered."});
            EXPECT_TRUE(dialog.TakePassword().empty());
            // The text stays for the user to shorten it.
            EXPECT_EQ(dialog.GetPasswordEdit()->text(), c.typed);
        }
    }
}

// One dialog goes through a refusal, a transport failure and a success, so the state left by each
// step is the start of the next. A second dialog then meets the delay. The fake host's answer is 0
// for success, negative for an internal error, and otherwise the seconds to wait.
TEST_F(PasswordDialogsTest, TheConnectionLoginRetriesUntilTheDeviceAcceptsOrDelays)
{
    ASSERT_TRUE(Start());
    CFakeDeviceAccessHost host;
    CQtPasswordDialogs dialogs(*m_App);
    // The fake host gets the real Qt dialogs, so a long delay opens the true delay dialog. The
    // host is declared before the manager that works on it and is therefore destroyed after it.
    host.dialogs = &dialogs;
    CDeviceAccessManager manager(host);

    CRecordingMessagePresenter messages;
    CDlgEnterDevicePassword dialog(*m_App, "", CDlgEnterDevicePassword::MODE_CONNECTION, &manager,
                                   m_Frame.get());
    dialog.show();
    CPasswordEdit& edit = *dialog.GetPasswordEdit();
    QLabel& error = *dialog.GetErrorLabel();

    // A refusal keeps the dialog open for another try, with an empty edit.
    host.loginAnswers = {3};
    Type(edit, "first");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(error.text(), "Invalid Password!");
    EXPECT_TRUE(edit.text().isEmpty());
    SaveShot(dialog, "password_invalid");
    // Typing again empties the error line.
    Type(edit, "s");
    EXPECT_TRUE(error.text().isEmpty());

    // A transport failure says so and keeps the dialog open.
    host.loginAnswers = {-2};
    // Completes the "s" typed above to "second", the password that the login gets.
    Type(edit, "econd");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{"Device Connection Login fails with internal error -2"});
    // The failure is told in a message only; the error line is kept for a wrong password.
    EXPECT_TRUE(error.text().isEmpty());

    host.loginAnswers = {0};
    // Nothing is typed before this click: a transport failure leaves the password in the edit,
    // unlike a refusal. That is why "second" appears twice in the list of logins below.
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(edit.text().isEmpty());
    EXPECT_EQ(host.loginPasswords, (std::vector<std::string>{"first", "second", "second"}));

    // A delay of five seconds or more shows the delay dialog and ends the password dialog with
    // Cancel.
    CDlgEnterDevicePassword delayed(*m_App, "", CDlgEnterDevicePassword::MODE_CONNECTION, &manager,
                                    m_Frame.get());
    delayed.show();
    host.loginAnswers = {7};
    CModalScript script;
    // Registered before the click, because the delay dialog is modal: the click that opens it
    // returns only after the dialog is closed. The handler therefore has to close it.
    script.OnDialog<CDlgPasswordDelay>(
        [](CDlgPasswordDelay& delay)
        {
            EXPECT_EQ(delay.GetCountdownLabel()->text(), "7 Seconds");
            delay.GetCloseButton()->click();
        });
    Type(*delayed.GetPasswordEdit(), "third");
    QTest::mouseClick(delayed.GetOkButton(), Qt::LeftButton);
    // Without this check the test could pass although the delay dialog never opened.
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(delayed.result(), QDialog::Rejected);
    EXPECT_FALSE(delayed.isVisible());
}

// The ticks are made by calling the timer's handler directly, so nine of them take no nine
// seconds. The timer itself is checked only for its interval and for whether it runs.
TEST_F(PasswordDialogsTest, TheDelayCountsDownOnceASecondAndStaysAtZeroUntilClosed)
{
    ASSERT_TRUE(Start());
    CDlgPasswordDelay dialog(*m_App, 5, m_Frame.get());
    EXPECT_EQ(dialog.windowTitle(), "Password Check Delay");
    EXPECT_EQ(dialog.GetCountdownLabel()->text(), "5 Seconds");
    EXPECT_TRUE(dialog.GetTimer().isActive());
    EXPECT_EQ(dialog.GetTimer().interval(), 1000);
    EXPECT_TRUE(dialog.GetCloseButton()->isDefault());
    EXPECT_EQ(dialog.GetToolTip()->OnShow(dialog.GetCloseButton()).description, "Close this dialog");
    EXPECT_EQ(dialog.GetTextLabel()->text(),
              "An invalid password has been entered multiple times. Checking the "
              "password is now delayed. The next password check is possible in:");
    dialog.show();
    QApplication::processEvents();
    SaveShot(dialog, "password_delay");

    std::vector<std::string> shown;
    // The first tick still shows the starting number, so the tick with index n shows 5 - n: index
    // 4 gives "1 Seconds" and index 5 gives "0 Seconds". The ticks after that show that the count
    // does not go below zero.
    for (int tick = 0; tick < 9; ++tick)
    {
        dialog.OnTimer();
        shown.push_back(dialog.GetCountdownLabel()->text().toStdString());
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"5 Seconds", "4 Seconds", "3 Seconds", "2 Seconds", "1 Seconds",
                                        "0 Seconds", "0 Seconds", "0 Seconds", "0 Seconds"}));
    EXPECT_TRUE(dialog.isVisible());
    QTest::mouseClick(dialog.GetCloseButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // Closing must stop the timer even though the dialog object still exists here.
    EXPECT_FALSE(dialog.GetTimer().isActive());
}

// Builds an access level entry. The name is used as the text too, so the rows expected in the list
// do not depend on which of the two fields it shows.
AccessControlEntry Level(const std::string& name, const std::string& level, const std::string& show)
{
    AccessControlEntry entry;
    entry.type = "level";
    entry.name = name;
    entry.text = name;
    entry.level = level;
    entry.groups = "device";
    entry.show = show;
    return entry;
}

// Builds an entry for a password without a level; the level and show fields keep their defaults,
// and visibility is decided by visibleRemote.
AccessControlEntry PasswordEntry(const std::string& name, const std::string& visibleRemote)
{
    AccessControlEntry entry;
    entry.type = "password";
    entry.name = name;
    entry.text = name;
    entry.visibleRemote = visibleRemote;
    return entry;
}

TEST_F(PasswordDialogsTest, TheLevelListOffersShownLevelsAboveZeroAndRemotePasswords)
{
    ASSERT_TRUE(Start());
    struct Case
    {
        std::vector<AccessControlEntry> entries;
        std::vector<std::string> rows;
    };
    // In the second case Viewer drops out for its level 0, Hidden for its show value and Local for
    // not being visible remotely. PW_COMMUNICATION2 has the same settings as Link and is still
    // left out, so its name decides. The rows keep the order of the entries.
    const Case cases[] = {
        {{Level("Viewer", "0", "true")}, {}},
        {{Level("Viewer", "0", "true"), Level("Operator", "1", "true"), Level("Hidden", "2", "false"),
          PasswordEntry("Link", "true"), PasswordEntry("Local", "false"),
          PasswordEntry("PW_COMMUNICATION2", "true")},
         {"Operator", "Link"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(m_App->IsRefreshBusy());
        {
            // The inner block ends the dialog's life before the last check: the application counts
            // as busy for refreshes from the dialog's construction until its destruction.
            CDlgSelectPasswordLevel dialog(*m_App, m_App->GetDeviceAccessManager(), c.entries, m_Frame.get());
            EXPECT_TRUE(m_App->IsRefreshBusy());
            const QAbstractItemModel& rows = *dialog.GetList()->model();
            EXPECT_EQ(rows.headerData(0, Qt::Horizontal).toString(), "Name");
            std::vector<std::string> texts;
            for (int row = 0; row < rows.rowCount(); ++row)
                texts.push_back(rows.index(row, 0).data().toString().toStdString());
            EXPECT_EQ(texts, c.rows);
            // The first row is selected; without rows there is nothing to change.
            EXPECT_EQ(dialog.GetChangeButton()->isEnabled(), !c.rows.empty());
            EXPECT_TRUE(dialog.GetChangeButton()->isDefault());
            if (!c.rows.empty())
            {
                EXPECT_EQ(dialog.GetList()->selectionModel()->selectedRows().front().row(), 0);
                // The button follows the selection in both directions. Selecting row 1 works
                // because the case with rows has two of them.
                dialog.GetList()->clearSelection();
                EXPECT_FALSE(dialog.GetChangeButton()->isEnabled());
                dialog.GetList()->selectRow(1);
                EXPECT_TRUE(dialog.GetChangeButton()->isEnabled());
            }
        }
        EXPECT_FALSE(m_App->IsRefreshBusy());
    }
}

TEST_F(PasswordDialogsTest, ChangePasswordOpensTheChangeDialogForTheSelectedLevel)
{
    // The sample relay's configuration, its texts from the sample model.
    ASSERT_TRUE(Start({"/file:" + CopyOfSample().string()}));
    std::ifstream file(std::string(KESTRION_SOURCE_DIR) + "/samples/accesscontrol/KSR-F400_AccessControl.xml",
                       std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    CDeviceAccessManager& manager = m_App->GetDeviceAccessManager();
    ASSERT_TRUE(manager.LoadAccessControlConfig(text.str()));
    CQtPasswordDialogs dialogs(*m_App);
    // The application gets a pointer to a local object, which is why the pointer is set back to
    // null at the end of the test.
    m_App->SetPasswordDialogs(&dialogs);

    CDlgSelectPasswordLevel dialog(*m_App, manager, manager.GetLevels(), m_Frame.get());
    EXPECT_EQ(dialog.windowTitle(), "Change Password for Access Level");
    EXPECT_EQ(dialog.GetToolTip()->OnShow(dialog.GetChangeButton()).description,
              "Change the password for the selected Access Level");
    EXPECT_EQ(dialog.GetToolTip()->OnShow(dialog.GetList()).title, "List of available Access Levels");
    const QAbstractItemModel& rows = *dialog.GetList()->model();
    // An ASSERT, as rows 1 and 2 are used below and would not be valid with fewer rows.
    ASSERT_EQ(rows.rowCount(), 4);
    dialog.show();
    QApplication::processEvents();
    SaveShot(dialog, "password_select_level");

    // Change Password and a double click on a row open the change dialog for that row's level;
    // the list stays open.
    std::vector<std::string> levelLines;
    CModalScript script;
    // Two handlers, one for each way to open the dialog. Each notes the level line and rejects, so
    // no password is changed and the modal call returns.
    for (int i = 0; i < 2; ++i)
        script.OnDialog<CDlgChangeDevicePassword>(
            [&](CDlgChangeDevicePassword& change)
            {
                levelLines.push_back(change.GetLevelLabel()->text().toStdString());
                change.reject();
            });
    dialog.GetList()->selectRow(1);
    const std::string second = rows.index(1, 0).data().toString().toStdString();
    QTest::mouseClick(dialog.GetChangeButton(), Qt::LeftButton);
    const QModelIndex third = rows.index(2, 0);
    const QPoint centre = dialog.GetList()->visualRect(third).center();
    // A real double click begins with a single one, which selects the row. The events go to the
    // viewport, since visualRect gives its coordinates and an item view takes its mouse input
    // there.
    QTest::mouseClick(dialog.GetList()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(dialog.GetList()->viewport(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(script.Done());
    // The order matters: the button opened row 1, then the double click opened row 2, so a dialog
    // that kept the earlier level would show here.
    EXPECT_EQ(levelLines, (std::vector<std::string>{"Change Password for Access Level \"" + second + "\"",
                                                    "Change Password for Access Level \"" +
                                                        third.data().toString().toStdString() + "\""}));
    EXPECT_TRUE(dialog.isVisible());
    m_App->SetPasswordDialogs(nullptr);
}

TEST_F(PasswordDialogsTest, OkWaitsForAnExactConfirmationAndAnEmptyPasswordNeedsAYes)
{
    ASSERT_TRUE(Start());
    struct Case
    {
        QString newPassword;
        QString confirmation;
        bool enabled;
    };
    // Two empty edits match, so OK is enabled; the question about an empty password comes only on
    // the click. "relay7" fails on case and "Relay" on length, as the comparison is exact.
    const Case cases[] = {
        {"", "", true},
        {"Relay7", "Relay7", true},
        {"Relay7", "relay7", false},
        {"Relay7", "Relay", false},
    };
    for (const Case& c : cases)
    {
        CDlgChangeDevicePassword dialog(*m_App, "", m_Frame.get());
        dialog.show();
        Type(*dialog.GetNewEdit(), c.newPassword);
        Type(*dialog.GetConfirmEdit(), c.confirmation);
        EXPECT_EQ(dialog.GetOkButton()->isEnabled(), c.enabled)
            << c.newPassword.toStdString() << " / " << c.confirmation.toStdString();
    }

    // Without a level name the label and the icon for the level are hidden; the dialog with
    // "Engineer" further down shows both.
    CDlgChangeDevicePassword dialog(*m_App, "", m_Frame.get());
    EXPECT_EQ(dialog.windowTitle(), "Change Password");
    EXPECT_TRUE(m_App->IsRefreshBusy());
    EXPECT_FALSE(Shows(*dialog.GetLevelLabel()));
    EXPECT_FALSE(Shows(*dialog.GetIconLabel()));
    EXPECT_EQ(dialog.GetToolTip()->OnShow(dialog.GetOkButton()).description,
              "New device password will be sent to the connected device.");
    for (const CPasswordEdit* edit : {dialog.GetOldEdit(), dialog.GetNewEdit(), dialog.GetConfirmEdit()})
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    dialog.show();
    Type(*dialog.GetOldEdit(), "Relay7");

    // An empty new password asks first; No (the default) keeps the dialog open.
    CRecordingMessagePresenter messages;
    // The new password and its confirmation are both empty and therefore equal, so OK can be
    // clicked. No answer is queued, so the question gets its default, No.
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, "Disable password?");
    EXPECT_EQ(messages.Messages()[0].buttons, MessageButtons::yes_no);
    EXPECT_EQ(messages.Messages()[0].defaultAnswer, MessageAnswer::no);
    EXPECT_TRUE(dialog.isVisible());

    // Too long a new password is refused with the limit.
    messages.Clear();
    Type(*dialog.GetNewEdit(), QString(501, 'n'));
    // The confirmation has to be just as long: with a mismatch OK would be disabled, and the click
    // would never reach the length check.
    Type(*dialog.GetConfirmEdit(), QString(501, 'n'));
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"A maximum of 500 characters can be entered."});
    EXPECT_TRUE(dialog.isVisible());

    // setText replaces the 501 letters, whereas typing would add to them.
    dialog.GetNewEdit()->setText("Relay8");
    dialog.GetConfirmEdit()->setText("Relay8");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The old password was typed once, before the two refused attempts, so this also shows that a
    // refusal leaves it alone.
    EXPECT_EQ(dialog.TakeOldPassword().View(), "Relay7");
    EXPECT_EQ(dialog.TakeNewPassword().View(), "Relay8");
    for (const CPasswordEdit* edit : {dialog.GetOldEdit(), dialog.GetNewEdit(), dialog.GetConfirmEdit()})
        EXPECT_TRUE(edit->text().isEmpty());

    // With Yes an empty password is taken.
    CDlgChangeDevicePassword disable(*m_App, "Engineer", m_Frame.get());
    EXPECT_EQ(disable.GetLevelLabel()->text(), "Change Password for Access Level \"Engineer\"");
    EXPECT_TRUE(Shows(*disable.GetIconLabel()));
    disable.show();
    Type(*disable.GetOldEdit(), "Relay8");
    QApplication::processEvents();
    SaveShot(disable, "password_change");
    // Queued before the click, because the question is asked and answered while the click is still
    // being handled.
    messages.QueueAnswer(MessageAnswer::yes);
    QTest::mouseClick(disable.GetOkButton(), Qt::LeftButton);
    EXPECT_EQ(disable.result(), QDialog::Accepted);
    EXPECT_TRUE(disable.TakeNewPassword().empty());
}

// A transfer from the menu to the relay, which wants its password: the password dialog opens, the
// password typed into it goes to the relay, and only the right one lets the values through.
struct dt_transfer_case
{
    // Each case has a loopback address of its own, so the two relays do not share one.
    const char* address;
    const char* typed;
    // Whether the values are expected to reach the relay, which also decides the expected message
    // and whether the password counts as known afterwards.
    bool sent;
};

class PasswordTransferTest : public FrameTest, public ::testing::WithParamInterface<dt_transfer_case>
{
};

// The transfer runs inside one call, so a timer plays the user: it fires in the dialog's event
// loop, types the password and clicks OK. What really happened is then read from the relay's own
// output, not only from the application.
TEST_P(PasswordTransferTest, TheSendAsksThePasswordInItsDialogAndTheRelayDecides)
{
    const dt_transfer_case& c = GetParam();
    // With port 0 the system picks a free port; the relay prints it, and the line is read back
    // below. The port goes to the application through the registry, the address through the
    // command line.
    CPeerProcess relay("relay_sim.py",
                       {"--address", c.address, "--port", "0", "--lifetime", "110", "--password", "secret"});
    ASSERT_TRUE(relay.Started());
    const std::string port = relay.ReadLineStartingWith("port ");
    ASSERT_FALSE(port.empty());
    CRegistryChanges changes;
    changes.SetDword(SETTINGS, "TcpIpPort", static_cast<std::uint32_t>(std::stoul(port)));
    changes.SetDword(SETTINGS, "DeviceServiceTimeout", 20000);
    ASSERT_TRUE(CRegistryHive::User().Commit(changes, nullptr));
    ASSERT_TRUE(Start({"/file:" + CopyOfSample().string(), std::string("/TcpIp:") + c.address}));
    CQtPasswordDialogs dialogs(*m_App);
    m_App->SetPasswordDialogs(&dialogs);

    // The relay tells every call it answers; reading it keeps its output from filling up.
    std::vector<std::string> passwordChecks;
    int valueWrites = 0;
    // Reads until no line arrives within the given wait. A wait of 0 takes just what is already
    // there, so the timer does not hold up the transfer. Only password checks and value writes are
    // kept.
    const auto readRelay = [&](std::chrono::milliseconds wait)
    {
        for (std::string line = relay.ReadLine(wait); !line.empty(); line = relay.ReadLine(wait))
        {
            if (line.find("CheckPassword") != std::string::npos)
                passwordChecks.push_back(line);
            if (line.find("SetValue") != std::string::npos)
                ++valueWrites;
        }
    };
    int dialogsSeen = 0;
    QTimer watch;
    QObject::connect(
        &watch, &QTimer::timeout,
        [&]
        {
            readRelay(std::chrono::milliseconds(0));
            for (QWidget* window : QApplication::topLevelWidgets())
            {
                auto* dialog = dynamic_cast<CDlgEnterDevicePassword*>(window);
                // Besides other windows, a dialog with text in its edit is passed over: it is
                // already being served, and the timer may fire again before its OK is handled.
                if (dialog == nullptr || !dialog->isVisible() || !dialog->GetPasswordEdit()->text().isEmpty())
                    continue;
                // Counted before typing, so a second prompt, for example after the wrong password,
                // would make the count 2 and fail the test.
                ++dialogsSeen;
                EXPECT_EQ(dialog->GetPromptLabel()->text(), "Enter password to make changes on the device");
                Type(*dialog->GetPasswordEdit(), c.typed);
                SaveShot(*dialog, "password_transfer");
                QTest::mouseClick(dialog->GetOkButton(), Qt::LeftButton);
            }
        });
    watch.start(5);

    // The question to overwrite the device takes its default answer, Yes.
    CRecordingMessagePresenter messages;
    // The call runs the whole transfer, with the password dialog in it, while the timer above does
    // the answering.
    m_Frame->OnCommand(ID_TRANSFER_ALL);
    QApplication::processEvents();
    watch.stop();
    // The relay writes each call's line before it answers: the last ones are there by now.
    readRelay(std::chrono::milliseconds(200));
    m_App->SetPasswordDialogs(nullptr);

    EXPECT_EQ(dialogsSeen, 1);
    // The empty password first, then the typed one.
    ASSERT_EQ(passwordChecks.size(), 2u);
    EXPECT_NE(passwordChecks[0].find("[\"\""), std::string::npos) << passwordChecks[0];
    // The password is searched for as the first argument, with its closing quote: for "secret" the
    // pattern is [\"secret\", so a longer password with the same beginning would not match.
    EXPECT_NE(passwordChecks[1].find("[\"" + std::string(c.typed) + "\""), std::string::npos)
        << passwordChecks[1];
    // With the right password at least one value must be written, and with the wrong one none at
    // all.
    EXPECT_EQ(valueWrites > 0, c.sent);
    const std::vector<std::string> texts = messages.Texts();
    const bool refused = std::any_of(texts.begin(), texts.end(),
                                     [](const std::string& text)
                                     { return text.rfind("Failure during device password check!", 0) == 0; });
    // Only the beginning of the message is compared, so whatever follows it is left open. It must
    // appear exactly when nothing was sent.
    EXPECT_EQ(refused, !c.sent);
    // A refused password must not be remembered, or a later transfer would count it as known.
    EXPECT_EQ(m_App->GetDeviceAccessManager().IsPasswordKnown(), c.sent);
}

INSTANTIATE_TEST_SUITE_P(RightAndWrong, PasswordTransferTest,
                         ::testing::Values(dt_transfer_case{"127.0.0.200", "secret", true},
                                           dt_transfer_case{"127.0.0.201", "wrong", false}));

} // namespace

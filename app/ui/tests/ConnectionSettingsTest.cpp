// The connection settings sheet in the window, driven as a person would: opened from its menu
// command and from the connect path's question, its pages with their captions, start page and
// defaults, the Modbus gateway's range checks, the Serial page's dial-up set-up, the read-only state
// while connected, and what OK and Cancel leave in the settings and the settings store.
#include "UiTestSupport.h"
#include "app/ui/CDlgConnectionSettings_NetworkPages.h"
#include "app/ui/CDlgConnectionSettings_PropSheet.h"
#include "app/ui/CDlgConnectionSettings_SerialPages.h"
#include "app/ui/CPortComboBox.h"
#include "app/ui/CSpinEdit.h"
#include "platform/ComPortInfo.h"
#include "platform/Registry.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <fstream>

namespace
{

using Page = CConnectionSettingsSheet::Page;
using Sheet = CDlgConnectionSettings_PropSheet;

// Drives the real sheet inside a running program. A test calls Start, may change the settings, and
// then works on the sheet through OpenSheet, since the sheet is modal and its checks have to run
// while it is open. What the sheet left behind is checked afterwards in m_App's settings and,
// through StoredItem, in the settings store.
class ConnectionSettingsTest : public FrameTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the presenter is made and torn down after it is gone,
        // so the presenter's life lies wholly inside that of the base.
        FrameTest::SetUp();
        // One plain serial port of the test's own and no other.
        m_Environment.Set(ComPortInfo::CLASS_FOLDER_VARIABLE, Path("no_tty").string());
        // The temporary stream closes at the end of this statement, so the empty file exists
        // before the binding below names it.
        std::ofstream(Path("uart")) << "";
        // A binding has the form name=path. The tests rely on this single entry: they expect a
        // port count of 1 and a text that starts with "COM4 (".
        m_Environment.Set(ComPortInfo::BINDINGS_VARIABLE, "COM4=" + Path("uart").string());
        m_Presenter = std::make_unique<CQtMessagePresenter>([] { return std::string("Omnivel"); });
    }
    void TearDown() override
    {
        // Must come before the base tear-down, in the reverse order of SetUp.
        m_Presenter.reset();
        FrameTest::TearDown();
    }

    // Opens the sheet from its menu command; the action runs on it while it is open.
    void OpenSheet(std::function<void(Sheet&)> action)
    {
        // The script has to be ready before the command is sent, because the sheet holds up
        // Command until it is closed. For the same reason the step may refer to locals of this
        // function.
        CModalScript script;
        bool seen = false;
        script.OnDialog<Sheet>(
            [&](Sheet& sheet)
            {
                seen = true;
                action(sheet);
                // An action may already have closed the sheet with OK or Cancel. One that is still
                // open is rejected here, or Command would not return; rejecting leaves the
                // settings as they were.
                if (sheet.isVisible())
                    sheet.reject();
            });
        Command(ID_CONNECTION_SETTINGS);
        // Without this check a command that opened no sheet would skip the whole action, and the
        // test would pass with nothing checked.
        EXPECT_TRUE(seen);
    }

    // Returns the captions in list order, so a comparison checks the order of the pages as well as
    // their texts.
    static QStringList Captions(const Sheet& sheet)
    {
        QStringList captions;
        for (int i = 0; i < sheet.GetPageList()->count(); ++i)
            captions << sheet.GetPageList()->item(i)->text();
        return captions;
    }

    // Chooses a page by its icon, as a person would.
    static void ChoosePage(Sheet& sheet, Page page)
    {
        // The index in GetPages is used as the row in the icon list, so both must keep the same
        // order. The click goes to the viewport because visualItemRect gives viewport coordinates.
        for (std::size_t i = 0; i < sheet.GetPages().size(); ++i)
            if (sheet.GetPages()[i]->GetPageKind() == page)
            {
                QListWidget* list = sheet.GetPageList();
                const QRect rect = list->visualItemRect(list->item(static_cast<int>(i)));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            }
        // Catches both a kind that no page has and a click that did not switch the page. A failure
        // returns from this helper alone; the calling action goes on.
        ASSERT_EQ(sheet.GetActivePage()->GetPageKind(), page);
    }

    // Sends key events instead of calling setText, so the field reacts as it does to a person's
    // typing. The old text is deleted first, which means an empty text simply clears the field.
    static void TypeInto(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Returns an empty text when the list's key does not exist, so an expected "" also covers a
    // list that was never written. The tests count items from 1.
    std::string StoredItem(const std::string& list, int item)
    {
        CRegistry key(HKEY_CURRENT_USER);
        std::string text;
        if (key.OpenExistingKey(HKEY_CURRENT_USER, "Software\\Vok\\Kestrion\\Omnivel\\Settings\\" + list))
            key.ReadString("Item" + std::to_string(item), text);
        return text;
    }

    // Held by pointer so that it can be made after the base set-up and destroyed before the base
    // tear-down, instead of living as long as the fixture object.
    std::unique_ptr<CQtMessagePresenter> m_Presenter;
};

TEST_F(ConnectionSettingsTest, FreshInstallationShowsEveryPageWithItsDefaults)
{
    ASSERT_TRUE(Start());
    OpenSheet(
        [&](Sheet& sheet)
        {
            EXPECT_EQ(sheet.windowTitle(), "Connection Settings");
            EXPECT_EQ(Captions(sheet), (QStringList{"Kestrion\nUSB", "Kestrion\nEthernet", "Kestrion\nSerial",
                                                    "ZU Line (V2)\nUSB", "Tormalyn / Sorrel Line / ZUP",
                                                    "Modbus TCP/IP Gateway"}));
            // The default connection type "PPP" without a USB device: the Serial page, with no port
            // of a dial-up entry to select.
            EXPECT_EQ(sheet.GetActivePage()->GetPageKind(), Page::serial);
            EXPECT_FALSE(sheet.GetOkButton()->isEnabled());
            // GetPage reaches a page without making it the active one. The cast relies on the kind
            // asked for matching the class, here and in the casts below.
            const auto* ethernet =
                static_cast<CDlgConnectionSettings_Page_Ethernet*>(sheet.GetPage(Page::ethernet));
            EXPECT_EQ(ethernet->GetAddress()->currentText(), "localhost");
            const auto* modbus =
                static_cast<CDlgConnectionSettings_Page_ModbusGateway*>(sheet.GetPage(Page::modbus_gateway));
            EXPECT_EQ(modbus->GetAddress()->currentText(), "");
            EXPECT_EQ(modbus->GetSlaveId()->GetText(), "1");
            EXPECT_EQ(modbus->GetTcpPort()->GetText(), "502");
            const auto* serial = static_cast<CDlgConnectionSettings_PortPage*>(sheet.GetPage(Page::serial));
            // An assertion that ends the action, because the next line reads entry 0.
            ASSERT_EQ(serial->GetPorts()->count(), 1);
            EXPECT_TRUE(serial->GetPorts()->itemText(0).startsWith("COM4 ("));
            for (const auto* page : sheet.GetPages())
            {
                // isHidden tells whether the icon itself was hidden. isVisible would be false for
                // the icons of all inactive pages anyway and would prove nothing.
                EXPECT_TRUE(page->GetReadOnlyIcon()->isHidden());
                EXPECT_EQ(page->GetNote()->text(), "");
            }
            // File names for the pictures, in page order. The loop indexes this array by page, so
            // a new page needs its name here at the same position.
            const char* names[] = {"usb", "ethernet", "serial", "zu_line_v2", "tml3sl", "modbus_gateway"};
            for (std::size_t i = 0; i < sheet.GetPages().size(); ++i)
            {
                sheet.SetActivePage(static_cast<int>(i));
                SaveShot(sheet, std::string("connection_settings_") + names[i]);
            }
        });
}

TEST_F(ConnectionSettingsTest, OkWritesOnlyTheActivePageAndCancelNothing)
{
    ASSERT_TRUE(Start());
    // The stored type decides the start page: with this value the sheet opens on the Modbus page,
    // not on the Serial page of a fresh installation.
    m_App->GetSettings().SetConnectionType("ModbusTcpIpGateway");
    // Cancel after typing on two pages changes nothing.
    OpenSheet(
        [&](Sheet& sheet)
        {
            EXPECT_EQ(sheet.GetActivePage()->GetPageKind(), Page::modbus_gateway);
            ChoosePage(sheet, Page::ethernet);
            auto* ethernet = static_cast<CDlgConnectionSettings_Page_Ethernet*>(sheet.GetActivePage());
            TypeInto(ethernet->GetAddress()->lineEdit(), "127.0.10.9");
            QTest::mouseClick(sheet.GetCancelButton(), Qt::LeftButton);
        });
    EXPECT_EQ(m_App->GetSettings().GetConnectionType(), "ModbusTcpIpGateway");
    EXPECT_EQ(m_App->GetSettings().GetTcpIpAddress(), "localhost");
    EXPECT_EQ(StoredItem("Recent TcpIp List", 1), "");

    // The Modbus page's fields typed out of range are refused with the page kept; then OK on the
    // Ethernet page writes the Ethernet settings alone.
    CModalScript answers;
    OpenSheet(
        [&](Sheet& sheet)
        {
            auto* modbus = static_cast<CDlgConnectionSettings_Page_ModbusGateway*>(sheet.GetActivePage());
            TypeInto(modbus->GetAddress()->lineEdit(), "127.0.10.8");
            // With an address given, OK is enabled although other fields are still unchecked. The
            // range check happens on the click, so the refusal below is due to the slave ID.
            EXPECT_TRUE(sheet.GetOkButton()->isEnabled());
            TypeInto(modbus->GetSlaveId()->GetEdit(), "300");
            // The answer is queued before the click, because the message box opens inside the
            // click and holds it up until it is answered.
            answers.Press("OK");
            QTest::mouseClick(sheet.GetOkButton(), Qt::LeftButton);
            EXPECT_TRUE(sheet.isVisible());
            EXPECT_EQ(answers.BoxTexts(),
                      std::vector<std::string>{"Please enter an integer between 1 and 247."});
            // The up button steps back into the range.
            modbus->GetSlaveId()->StepBy(1);
            // One step up from 300 does not give 301 but is brought down to the upper limit, 247.
            EXPECT_EQ(modbus->GetSlaveId()->GetText(), "247");
            // The address is required on this page, so clearing it disables OK. The page is left
            // like this, with 247 in the slave ID, to show later that none of it is stored.
            TypeInto(modbus->GetAddress()->lineEdit(), "");
            EXPECT_FALSE(sheet.GetOkButton()->isEnabled());

            ChoosePage(sheet, Page::ethernet);
            auto* ethernet = static_cast<CDlgConnectionSettings_Page_Ethernet*>(sheet.GetActivePage());
            TypeInto(ethernet->GetAddress()->lineEdit(), "  127.0.10.7 ");
            QTest::mouseClick(sheet.GetOkButton(), Qt::LeftButton);
            EXPECT_FALSE(sheet.isVisible());
            EXPECT_EQ(sheet.result(), QDialog::Accepted);
        });
    EXPECT_EQ(m_App->GetSettings().GetConnectionType(), "LAN");
    EXPECT_EQ(m_App->GetSettings().GetTcpIpAddress(), "127.0.10.7");
    EXPECT_EQ(m_App->GetSettings().GetTcpIpAddressModbusGateway(), "");
    // The Modbus page still showed 247 when OK was clicked on the Ethernet page; the setting keeps
    // its default of 1.
    EXPECT_EQ(m_App->GetSettings().GetModbusSlaveId(), 1);
    EXPECT_EQ(StoredItem("Recent TcpIp List", 1), "127.0.10.7");
    // There is no second entry: neither the default "localhost" nor the address cancelled earlier
    // was added to the list.
    EXPECT_EQ(StoredItem("Recent TcpIp List", 2), "");
    EXPECT_EQ(StoredItem("Recent TcpIp List ModbusGateway", 1), "");

    // Opened again on the Ethernet page with the address selected in its list.
    OpenSheet(
        [&](Sheet& sheet)
        {
            auto* ethernet = static_cast<CDlgConnectionSettings_Page_Ethernet*>(sheet.GetActivePage());
            ASSERT_EQ(ethernet->GetPageKind(), Page::ethernet);
            EXPECT_EQ(ethernet->GetAddress()->currentIndex(), 0);
            EXPECT_EQ(ethernet->GetAddress()->count(), 1);
        });
}

TEST_F(ConnectionSettingsTest, SerialOkWithoutModemAsksAndKeepsTheSheetOpen)
{
    ASSERT_TRUE(Start());
    CModalScript answers;
    OpenSheet(
        [&](Sheet& sheet)
        {
            ChoosePage(sheet, Page::serial);
            auto* serial = static_cast<CDlgConnectionSettings_PortPage*>(sheet.GetActivePage());
            // The list is filled anew as it opens; the port is chosen from it.
            serial->GetPorts()->showPopup();
            serial->GetPorts()->hidePopup();
            ASSERT_EQ(serial->GetPorts()->count(), 1);
            serial->GetPorts()->setCurrentIndex(0);
            // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the
            // test emits it itself to let the page react to the choice.
            emit serial->GetPorts()->activated(0);
            ASSERT_TRUE(sheet.GetOkButton()->isEnabled());
            // Both answers are queued in the order in which the boxes appear: "&No" to the
            // question about the missing connection, then "OK" to the message that follows from
            // it. The click returns after both.
            answers.Press("&No");
            answers.Press("OK");
            QTest::mouseClick(sheet.GetOkButton(), Qt::LeftButton);
            EXPECT_TRUE(sheet.isVisible());
            EXPECT_EQ(answers.BoxTexts(),
                      (std::vector<std::string>{LoadString(IDS_CONNECTION_NOT_INSTALLED_QUESTION),
                                                "No valid communication settings"}));
        });
    EXPECT_EQ(m_App->GetSettings().GetConnectionType(), "PPP");
}

TEST_F(ConnectionSettingsTest, TheQuestionOfAMissingConnectionOpensTheSheetAndThenConnects)
{
    // The simulator has to be running before Connect is called, and it is held until the end of
    // the test because the connection made here uses it.
    auto relay = StartRelaySimulator("127.0.10.2");
    ASSERT_NE(relay, nullptr);
    ASSERT_TRUE(Start());
    // An empty type means that no connection was ever chosen, which is what makes Connect ask its
    // question.
    m_App->GetSettings().SetConnectionType("");
    CModalScript script;
    // The steps run in this order: "&Yes" to the question, then the sheet. They are set up before
    // Connect, which does not return until both are dealt with.
    script.Press("&Yes");
    script.OnDialog<Sheet>(
        [&](Sheet& sheet)
        {
            ChoosePage(sheet, Page::ethernet);
            auto* ethernet = static_cast<CDlgConnectionSettings_Page_Ethernet*>(sheet.GetActivePage());
            TypeInto(ethernet->GetAddress()->lineEdit(), "127.0.10.2");
            QTest::mouseClick(sheet.GetOkButton(), Qt::LeftButton);
        });
    // A single call covers the question, the sheet and the connection itself, made with the
    // address that OK has just stored.
    EXPECT_TRUE(m_App->Connect());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.BoxTexts(), std::vector<std::string>{LoadString(IDS_NO_CONNECTION_INFORMATION)});
    EXPECT_EQ(m_App->GetSettings().GetConnectionType(), "LAN");

    // Connected, every page is read-only with its note, and OK stays disabled.
    OpenSheet(
        [&](Sheet& sheet)
        {
            EXPECT_EQ(sheet.GetActivePage()->GetPageKind(), Page::ethernet);
            EXPECT_FALSE(sheet.GetOkButton()->isEnabled());
            for (const auto* page : sheet.GetPages())
            {
                EXPECT_FALSE(page->GetReadOnlyIcon()->isHidden());
                EXPECT_EQ(page->GetNote()->text().toStdString(), LoadString(IDS_NO_SETTINGS_WHILE_CONNECTED));
            }
            auto* ethernet = static_cast<CDlgConnectionSettings_Page_Ethernet*>(sheet.GetActivePage());
            EXPECT_FALSE(ethernet->GetAddress()->isEnabled());
            SaveShot(sheet, "connection_settings_connected");
            // Return would normally press the sheet's OK button; as that is disabled, the sheet
            // must stay open.
            QTest::keyClick(&sheet, Qt::Key_Return);
            EXPECT_TRUE(sheet.isVisible());
        });
    // Ends the connection while the simulator still exists.
    m_App->Disconnect();
}

} // namespace

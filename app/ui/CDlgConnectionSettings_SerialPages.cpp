/*
 * Lets the user pick a COM port for each kind of serial link and turns the choice into settings on
 * OK. The shared base fills the port list and keeps the sheet's OK button in line with the
 * selection, but only while its page is the active one. On apply, the USB and Serial pages have
 * the dial-up link set up first and change the settings only if that worked, while the two serial
 * line pages put port and options straight into the sheet's copy. Writing that copy to the
 * application's settings is left to the sheet.
 */
#include "app/ui/CDlgConnectionSettings_SerialPages.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDlgConnectionSettings_PropSheet.h"
#include "app/ui/CPortComboBox.h"
#include "app/ui/CSpinEdit.h"
#include "app/ui/UiText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace
{

// Shows the wait cursor for the length of a scope, so an early return restores it too. Qt keeps
// override cursors on a stack and each set needs exactly one restore; a copied object would
// restore twice, hence the deleted copy operations.
class CWaitCursor
{
public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

} // namespace

// Leaves the port list unfilled, because FillComPortList calls the virtual StoredPort. During this
// constructor that would still be the base version with its -1, not the derived page's port, so
// each derived constructor makes the call itself.
CDlgConnectionSettings_PortPage::CDlgConnectionSettings_PortPage(CDlgConnectionSettings_PropSheet& sheet,
                                                                 CConnectionSettingsSheet::Page page,
                                                                 int portListKind)
    : CDlgConnectionSettings_Page(sheet, page), m_nPortListKind(portListKind),
      m_pPorts(new CPortComboBox(this))
{
    m_pPorts->setObjectName("ports");
    m_pPorts->setMinimumWidth(260);
    m_pPorts->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_pForm->addRow("&COM Port:", m_pPorts);
    m_pPorts->SetAboutToOpen([this] { FillComPortList(); });
    // The signal activated comes from the user's choice and not from clear or setCurrentIndex, so
    // refilling the list does not pass through here.
    connect(m_pPorts, &QComboBox::activated, this, [this] { GetSelectedComPort(); });
}

// Rebuilds the list from the ports found now. The selection is worked out anew from the stored
// port or the dial-up entry; the entry showing before is not handed on, so a choice not yet
// applied is lost when the list opens again.
void CDlgConnectionSettings_PortPage::FillComPortList()
{
    CWaitCursor wait;
    const auto list = CConnectionSettingsSheet::FillComPortList(m_nPortListKind, StoredPort(),
                                                                m_Sheet.GetApp().GetRasDialup());
    m_pPorts->clear();
    // The port number travels as item data beside the text, and GetSelectedComPort reads it from
    // there without parsing the text.
    for (const auto& entry : list.entries)
        m_pPorts->addItem(ToQString(entry.text), entry.port);
    m_pPorts->setCurrentIndex(list.selected);
    // A page in the background must not switch OK for the one in front. The test also fails while
    // the page is being constructed; OnSetActive sets OK once the page is shown.
    if (m_Sheet.GetActivePage() == this)
        m_Sheet.SetOkEnabled(m_Sheet.GetLogic().IsOkEnabledForPort(list.selected));
}

// Refreshes OK as well as returning the port, which is why some callers drop the result. The logic
// is given the index, the caller gets the number: with entry 2 holding port 7, IsOkEnabledForPort
// receives 2 and 7 is returned.
int CDlgConnectionSettings_PortPage::GetSelectedComPort()
{
    const int selected = m_pPorts->currentIndex();
    if (m_Sheet.GetActivePage() == this)
        m_Sheet.SetOkEnabled(m_Sheet.GetLogic().IsOkEnabledForPort(selected));
    return selected < 0 ? -1 : m_pPorts->itemData(selected).toInt();
}

void CDlgConnectionSettings_PortPage::OnSetActive()
{
    GetSelectedComPort();
}

bool CDlgConnectionSettings_PortPage::ApplyDialup(bool usb)
{
    const int port = GetSelectedComPort();
    bool ok = false;
    {
        // The inner block ends the wait cursor before the error message below, which would
        // otherwise appear under it.
        CWaitCursor wait;
        ok = CConnectionSettingsSheet::SetUpDialupForComPort(port, m_Sheet.GetApp().GetRasDialup());
    }
    if (!ok)
    {
        ShowMessage(LoadString(IDS_NO_VALID_COMMUNICATION_SETTINGS), MessageButtons::ok, MessageIcon::error);
        return false;
    }
    CConnectionSettingsSheet::ApplyDialup(m_Sheet.GetSettings(), usb);
    return true;
}

CDlgConnectionSettings_Page_USB::CDlgConnectionSettings_Page_USB(CDlgConnectionSettings_PropSheet& sheet)
    : CDlgConnectionSettings_PortPage(sheet, CConnectionSettingsSheet::Page::usb,
                                      CConnectionSettingsSheet::PORTS_USB)
{
    FillComPortList();
    ShowReadOnlyState();
    m_pPorts->setEnabled(!IsReadOnly());
}

bool CDlgConnectionSettings_Page_USB::OnApply()
{
    // An entry without a port number sets nothing up and changes nothing.
    if (GetSelectedComPort() <= 0)
        return true;
    return ApplyDialup(true);
}

CDlgConnectionSettings_Page_Serial::CDlgConnectionSettings_Page_Serial(
    CDlgConnectionSettings_PropSheet& sheet)
    : CDlgConnectionSettings_PortPage(sheet, CConnectionSettingsSheet::Page::serial,
                                      CConnectionSettingsSheet::PORTS_SERIAL)
{
    m_pToolTip->AddToolWithDescription(m_pPorts, ToQString(LoadString(IDS_TOOLTIP_SERIAL_PORT)), false, 0);
    FillComPortList();
    ShowReadOnlyState();
    m_pPorts->setEnabled(!IsReadOnly());
}

bool CDlgConnectionSettings_Page_Serial::OnApply()
{
    // Unlike the USB page, this one has no shortcut for an entry without a port number: even -1
    // goes to the dial-up setup, and a failure there keeps the sheet open.
    return ApplyDialup(false);
}

CDlgConnectionSettings_Page_Zu_Line_V2::CDlgConnectionSettings_Page_Zu_Line_V2(
    CDlgConnectionSettings_PropSheet& sheet)
    : CDlgConnectionSettings_PortPage(sheet, CConnectionSettingsSheet::Page::zu_line_v2,
                                      CConnectionSettingsSheet::PORTS_ZU_LINE_V2)
{
    FillComPortList();
    ShowReadOnlyState();
    m_pPorts->setEnabled(!IsReadOnly());
}

int CDlgConnectionSettings_Page_Zu_Line_V2::StoredPort() const
{
    return m_Sheet.GetSettings().zuLineV2ComPort;
}

bool CDlgConnectionSettings_Page_Zu_Line_V2::OnApply()
{
    CConnectionSettingsSheet::ApplyZuLineV2(m_Sheet.GetSettings(), GetSelectedComPort());
    return true;
}

CDlgConnectionSettings_Page_TML3SL::CDlgConnectionSettings_Page_TML3SL(
    CDlgConnectionSettings_PropSheet& sheet)
    : CDlgConnectionSettings_PortPage(sheet, CConnectionSettingsSheet::Page::tml3sl,
                                      CConnectionSettingsSheet::PORTS_TML3SL),
      m_pSlaveLabel(new QLabel("Use the specific &Slave Address:", this)),
      m_pSlaveAddress(new CSpinEdit(1, 32, 2, this)),
      m_pBusScan(new QCheckBox("Search for all connected Devices on the Bus", this)),
      m_pModbus(new QCheckBox("Use &Modbus Communication", this))
{
    m_pSlaveAddress->setObjectName("slaveAddress");
    m_pSlaveAddress->setMaximumWidth(60);
    m_pBusScan->setObjectName("busScan");
    m_pModbus->setObjectName("modbus");
    m_pSlaveLabel->setBuddy(m_pSlaveAddress->GetEdit());
    m_pForm->addRow(m_pSlaveLabel, m_pSlaveAddress);
    m_pForm->addRow(QString(), m_pBusScan);
    m_pForm->addRow(QString(), m_pModbus);
    m_pToolTip->AddToolWithDescription(m_pPorts, ToQString(LoadString(IDS_TOOLTIP_SERIAL_PORT)), false, 0);
    m_pToolTip->AddToolWithDescription(m_pBusScan, ToQString(LoadString(IDS_TOOLTIP_BUS_SCAN)), false, 0);
    m_pToolTip->AddToolWithDescription(m_pModbus, ToQString(LoadString(IDS_TOOLTIP_MODBUS_USED)), false, 0);
    m_pToolTip->AddToolWithDescription(m_pSlaveAddress->GetEdit(),
                                       ToQString(LoadString(IDS_TOOLTIP_SLAVE_ADDRESS)), false, 0);
    const QString spin = ToQString(LoadString(IDS_TOOLTIP_SPIN));
    m_pToolTip->AddToolWithDescription(m_pSlaveAddress->GetUpButton(), spin, false, 0);
    m_pToolTip->AddToolWithDescription(m_pSlaveAddress->GetDownButton(), spin, false, 0);
    FillComPortList();
    const dt_connection_settings& settings = sheet.GetSettings();
    m_pSlaveAddress->SetValue(settings.tml3slSlaveId);
    m_pBusScan->setChecked(settings.tml3slBusScanUsed);
    m_pModbus->setChecked(settings.tml3slModbusUsed);
    // The address can be edited only with the bus scan off and the page not read-only; either
    // condition alone is enough to grey out the field and its label.
    const auto followBusScan = [this]
    {
        m_pSlaveLabel->setEnabled(!m_pBusScan->isChecked() && !IsReadOnly());
        m_pSlaveAddress->setEnabled(!m_pBusScan->isChecked() && !IsReadOnly());
    };
    // Run once by hand, because setChecked does not emit clicked. It has to follow setChecked to
    // see the stored choice.
    followBusScan();
    connect(m_pBusScan, &QCheckBox::clicked, this, followBusScan);
    ShowReadOnlyState();
    // The slave address is left out of this list, since enabling it here would undo what
    // followBusScan has just decided for a stored bus scan.
    for (QWidget* input : std::initializer_list<QWidget*>{m_pPorts, m_pBusScan, m_pModbus})
        input->setEnabled(!IsReadOnly());
}

int CDlgConnectionSettings_Page_TML3SL::StoredPort() const
{
    return m_Sheet.GetSettings().tml3slComPort;
}

bool CDlgConnectionSettings_Page_TML3SL::OnApply()
{
    // The address is checked and stored also while the bus scan leaves it disabled.
    int slaveAddress = 0;
    // Comes before anything is stored, so an address outside 1 to 32 leaves the sheet's settings
    // untouched.
    if (!CheckIntegerField(m_pSlaveAddress, m_pSlaveAddress->GetText(), 1, 32, slaveAddress))
        return false;
    // Starts after the check, so the message for a bad address is not shown under the wait cursor.
    CWaitCursor wait;
    CConnectionSettingsSheet::ApplyTml3Sl(m_Sheet.GetSettings(), GetSelectedComPort(), slaveAddress,
                                          m_pBusScan->isChecked(), m_pModbus->isChecked());
    return true;
}

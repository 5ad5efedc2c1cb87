/*
 * Builds the two network pages of the connection settings and writes their input back to the
 * sheet's settings. Each page fills its address box from a stored list of recent addresses; on
 * apply, that list is saved together with the current text, and the address that comes back goes
 * into the settings. The OK button belongs to the sheet, so a page sets it when it becomes active
 * and again whenever its address changes.
 */
#include "app/ui/CDlgConnectionSettings_NetworkPages.h"

#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDlgConnectionSettings_PropSheet.h"
#include "app/ui/CSpinEdit.h"
#include "app/ui/UiText.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

namespace
{

constexpr int ADDRESS_WIDTH = 220;

// The editable list of recent addresses with the current one selected or typed in.
QComboBox* MakeAddressCombo(QWidget* parent, const CConnectionSettingsSheet::dt_recent_list& recent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Pressing Enter must not add the typed text to the box; the list of recent addresses is
    // updated only when the page is applied.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(ADDRESS_WIDTH);
    for (const std::string& address : recent.entries)
        combo->addItem(ToQString(address));
    // This follows the filling because Qt makes the first item added to an empty box the current
    // one. With no selected entry, the edit text must therefore be set explicitly, or the first
    // recent address would appear instead.
    if (recent.selected >= 0)
        combo->setCurrentIndex(recent.selected);
    else
        combo->setEditText(ToQString(recent.editText));
    return combo;
}

// Returns the entries in the order of the box. Text that was typed but not chosen is not among
// them, which is why SaveRecent passes the current text separately.
std::vector<std::string> Entries(const QComboBox& combo)
{
    std::vector<std::string> entries;
    for (int i = 0; i < combo.count(); ++i)
        entries.push_back(ToUtf8(combo.itemText(i)));
    return entries;
}

// Stores the list and gives the address; a settings store that cannot be written loses only the
// list, not the address.
std::string SaveRecent(CDlgConnectionSettings_PropSheet& sheet, const char* list, const QComboBox& combo)
{
    std::string address;
    std::string error;
    // The address comes back through the output argument and is returned even when saving fails;
    // the failure is only logged.
    if (!CConnectionSettingsSheet::SaveRecentAddressList(
            sheet.GetSettingsKeyPath(), list, ToUtf8(combo.currentText()), Entries(combo), address, &error))
    {
        LOG_ERROR << "The recent addresses were not saved: " << error;
    }
    return address;
}

} // namespace

CDlgConnectionSettings_Page_Ethernet::CDlgConnectionSettings_Page_Ethernet(
    CDlgConnectionSettings_PropSheet& sheet)
    : CDlgConnectionSettings_Page(sheet, CConnectionSettingsSheet::Page::ethernet),
      m_pAddress(MakeAddressCombo(
          this, CConnectionSettingsSheet::FillRecentAddressList(sheet.GetSettingsKeyPath(),
                                                                CConnectionSettingsSheet::RECENT_TCPIP_LIST,
                                                                sheet.GetSettings().tcpIpAddress)))
{
    m_pAddress->setObjectName("address");
    m_pForm->addRow("&IP Address of the Device:", m_pAddress);
    m_pToolTip->AddToolWithDescription(m_pAddress, ToQString(LoadString(IDS_TOOLTIP_DEVICE_ADDRESS)), false,
                                       0);
    ShowReadOnlyState();
    m_pAddress->setEnabled(!IsReadOnly());
    // Connected after the box is filled, so that building the page does not switch the sheet's OK
    // button while another page may be showing.
    connect(m_pAddress, &QComboBox::editTextChanged, this,
            [this](const QString& text) { m_Sheet.SetOkEnabled(!text.isEmpty()); });
    connect(m_pAddress, &QComboBox::activated, this, [this](int index) { m_Sheet.SetOkEnabled(index >= 0); });
}

void CDlgConnectionSettings_Page_Ethernet::OnSetActive()
{
    // The button may still have the state left by the page shown before, so it is worked out anew
    // from the current text.
    m_Sheet.SetOkEnabled(m_Sheet.GetLogic().IsOkEnabledForAddress(ToUtf8(m_pAddress->currentText())));
}

bool CDlgConnectionSettings_Page_Ethernet::OnApply()
{
    // SaveRecent runs first, as its result is the address to apply. Nothing on this page can
    // refuse the input, so the sheet always gets true.
    CConnectionSettingsSheet::ApplyEthernet(
        m_Sheet.GetSettings(), SaveRecent(m_Sheet, CConnectionSettingsSheet::RECENT_TCPIP_LIST, *m_pAddress));
    return true;
}

CDlgConnectionSettings_Page_ModbusGateway::CDlgConnectionSettings_Page_ModbusGateway(
    CDlgConnectionSettings_PropSheet& sheet)
    : CDlgConnectionSettings_Page(sheet, CConnectionSettingsSheet::Page::modbus_gateway),
      m_pAddress(MakeAddressCombo(this, CConnectionSettingsSheet::FillRecentAddressList(
                                            sheet.GetSettingsKeyPath(),
                                            CConnectionSettingsSheet::RECENT_MODBUS_GATEWAY_LIST,
                                            sheet.GetSettings().tcpIpAddressModbusGateway))),
      m_pSlaveId(new CSpinEdit(1, 247, 3, this)), m_pTcpPort(new CSpinEdit(1, 65535, 5, this))
{
    m_pAddress->setObjectName("address");
    m_pSlaveId->setObjectName("slaveId");
    m_pTcpPort->setObjectName("tcpPort");
    m_pSlaveId->setMaximumWidth(70);
    m_pTcpPort->setMaximumWidth(90);
    m_pForm->addRow("&IP Address of the Modbus Gateway:", m_pAddress);
    m_pForm->addRow("&Modbus Slave ID:", m_pSlaveId);
    m_pForm->addRow("Modbus &TCP Port:", m_pTcpPort);
    m_pToolTip->AddToolWithDescription(m_pAddress, ToQString(LoadString(IDS_TOOLTIP_MODBUS_GATEWAY_ADDRESS)),
                                       false, 0);
    // The field and its two arrow buttons are registered separately, since the arrows show a text
    // of their own.
    m_pToolTip->AddToolWithDescription(m_pSlaveId->GetEdit(),
                                       ToQString(LoadString(IDS_TOOLTIP_MODBUS_SLAVE_ID)), false, 0);
    m_pToolTip->AddToolWithDescription(m_pTcpPort->GetEdit(),
                                       ToQString(LoadString(IDS_TOOLTIP_MODBUS_TCP_PORT)), false, 0);
    const QString spin = ToQString(LoadString(IDS_TOOLTIP_SPIN));
    for (CSpinEdit* edit : {m_pSlaveId, m_pTcpPort})
    {
        m_pToolTip->AddToolWithDescription(edit->GetUpButton(), spin, false, 0);
        m_pToolTip->AddToolWithDescription(edit->GetDownButton(), spin, false, 0);
    }
    m_pSlaveId->SetValue(sheet.GetSettings().modbusSlaveId);
    m_pTcpPort->SetValue(sheet.GetSettings().modbusTcpPort);
    ShowReadOnlyState();
    // The list type is written out because the inputs are of different classes and the compiler
    // could not deduce a common one.
    for (QWidget* input : std::initializer_list<QWidget*>{m_pAddress, m_pSlaveId, m_pTcpPort})
        input->setEnabled(!IsReadOnly());
    connect(m_pAddress, &QComboBox::editTextChanged, this,
            [this](const QString& text) { m_Sheet.SetOkEnabled(!text.isEmpty()); });
    connect(m_pAddress, &QComboBox::activated, this, [this](int index) { m_Sheet.SetOkEnabled(index >= 0); });
}

void CDlgConnectionSettings_Page_ModbusGateway::OnSetActive()
{
    m_Sheet.SetOkEnabled(m_Sheet.GetLogic().IsOkEnabledForAddress(ToUtf8(m_pAddress->currentText())));
}

bool CDlgConnectionSettings_Page_ModbusGateway::OnApply()
{
    int slaveId = 0;
    int tcpPort = 0;
    // Both numbers are checked before anything is stored: if either check fails, the settings and
    // the recent addresses stay as they were. A failed slave ID also ends the test, so the port is
    // not checked in that round. The limits repeat those given to the spin edits in the
    // constructor and must be changed together with them.
    if (!CheckIntegerField(m_pSlaveId, m_pSlaveId->GetText(), 1, 247, slaveId) ||
        !CheckIntegerField(m_pTcpPort, m_pTcpPort->GetText(), 1, 65535, tcpPort))
        return false;
    // The settings get the numbers from the checks above, not the raw text of the fields.
    CConnectionSettingsSheet::ApplyModbusGateway(
        m_Sheet.GetSettings(),
        SaveRecent(m_Sheet, CConnectionSettingsSheet::RECENT_MODBUS_GATEWAY_LIST, *m_pAddress), slaveId,
        tcpPort);
    return true;
}

/*
 * Builds the form for the device's network settings, fills it from a single RPC read in the
 * constructor and sends one record back from accept. What may be edited is worked out in one
 * place: the constructor and the click handlers of the two check boxes store a flag through
 * EnableAddressControls, and UpdateControls passes it to CTcpIpConfigRules::GetControls together
 * with the Activate box and two facts settled at construction, then applies the answer. A failed
 * read leaves m_bReadOk false, and accept then returns before it builds a record.
 */
#include "app/ui/CDlgTcpIpDeviceConfig.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QGuiApplication>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace
{

// Digits and points only, at most "255.255.255.255"; whether the address is whole is checked on OK.
QLineEdit* MakeAddressField(QWidget* parent, const char* name)
{
    // The limit of 15 characters is four groups of three digits plus three points.
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaxLength(15);
    // Each group may be empty and the points are optional, so that an address can be typed step by
    // step: "10.0." and "999" both match, while "1234" is stopped at its fourth digit. The field
    // is the validator's parent because setValidator does not take ownership.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}(\\.[0-9]{0,3}){0,3}"), field));
    return field;
}

// Without a model the answer is false, so the constructor then sets m_bShowLinkDetails to true,
// just as for a device that lacks the module.
bool HasRedEthernet(const COmnivelApp& app)
{
    const CDataModelToHMI* model = app.GetModel();
    return model != nullptr && model->FindModule(CTcpIpConfigRules::RED_ETHERNET_MODULE, false);
}

} // namespace

// Members are initialised in the order the header declares them, not in the order of this list.
// The two group boxes must therefore stay declared before the labels and fields that take them as
// parent. BeginRefresh also runs here, before the device is read further down, and its result is
// kept for the destructor.
CDlgTcpIpDeviceConfig::CDlgTcpIpDeviceConfig(COmnivelApp& app, QWidget* parent)
    : QDialog(parent), m_App(app), m_bWasRefreshBusy(app.BeginRefresh()),
      m_bShowLinkDetails(!HasRedEthernet(app)), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pEnableTcpIp(new QCheckBox("&Activate TCP/IP on the device", this)),
      m_pProperties(new QGroupBox("TCP/IP Properties", this)),
      m_pDhcp(new QCheckBox("&Obtain an IP address automatically", m_pProperties)),
      m_pAddressLabel(new QLabel("&IP address:", m_pProperties)),
      m_pNetMaskLabel(new QLabel("S&ubnet mask:", m_pProperties)),
      m_pGatewayLabel(new QLabel("&Default gateway:", m_pProperties)),
      m_pAddress(MakeAddressField(m_pProperties, "address")),
      m_pNetMask(MakeAddressField(m_pProperties, "netMask")),
      m_pGateway(MakeAddressField(m_pProperties, "gateway")),
      m_pEthernet(new QGroupBox("Ethernet Properties:", this)),
      m_pSpeedLabel(new QLabel("Speed:", m_pEthernet)),
      m_pDuplexLabel(new QLabel("Duplex mode:", m_pEthernet)), m_pLinkLabel(new QLabel("Link:", m_pEthernet)),
      m_pMacLabel(new QLabel("MAC address:", m_pEthernet)), m_pSpeed(new QLabel(m_pEthernet)),
      m_pDuplexMode(new QLabel(m_pEthernet)), m_pLink(new QLabel(m_pEthernet)),
      m_pMacAddress(new QLabel(m_pEthernet)), m_pAccessIcon(new QLabel(this)),
      m_pAccessLabel(new QLabel("Access Level:", this)), m_pAccessLevel(new QLabel(this)),
      m_pReadFailure(new QLabel(this)), m_pOk(new QPushButton("OK", this)),
      m_pCancel(new QPushButton("Cancel", this))
{
    setObjectName("TcpIpDeviceConfigDialog");
    setWindowTitle("TCP/IP Device Configuration");
    m_pToolTip->AddDialogButtons(m_pOk, IDS_TOOLTIP_SEND_TCPIP_CONFIGURATION, m_pCancel, nullptr);
    m_pAddressLabel->setBuddy(m_pAddress);
    m_pNetMaskLabel->setBuddy(m_pNetMask);
    m_pGatewayLabel->setBuddy(m_pGateway);
    m_pReadFailure->setObjectName("readFailure");
    m_pReadFailure->setWordWrap(true);
    m_pReadFailure->setStyleSheet("color: #c82828;");
    m_pAccessIcon->setPixmap(CUiResources::Icon(IDI_ACCESS_LEVEL).pixmap(16, 16));

    auto* properties = new QFormLayout(m_pProperties);
    properties->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    properties->addRow(m_pDhcp);
    properties->addRow(m_pAddressLabel, m_pAddress);
    properties->addRow(m_pNetMaskLabel, m_pNetMask);
    properties->addRow(m_pGatewayLabel, m_pGateway);
    auto* ethernet = new QFormLayout(m_pEthernet);
    ethernet->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ethernet->addRow(m_pSpeedLabel, m_pSpeed);
    ethernet->addRow(m_pDuplexLabel, m_pDuplexMode);
    ethernet->addRow(m_pLinkLabel, m_pLink);
    ethernet->addRow(m_pMacLabel, m_pMacAddress);
    auto* access = new QHBoxLayout;
    access->addWidget(m_pAccessIcon);
    access->addWidget(m_pAccessLabel);
    access->addWidget(m_pAccessLevel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pEnableTcpIp);
    layout->addWidget(m_pProperties);
    layout->addWidget(m_pEthernet);
    layout->addLayout(access);
    layout->addWidget(m_pReadFailure);
    layout->addLayout(buttons);
    m_pOk->setDefault(true);
    // accept is virtual, so the pointer to QDialog::accept still reaches this class's override
    // with its checks.
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked reports a user's click but not setChecked, so filling the boxes from the device
    // below does not run these handlers. The constructor sets the control states itself at its
    // end.
    connect(m_pDhcp, &QCheckBox::clicked, this, [this] { EnableAddressControls(!m_pDhcp->isChecked()); });
    connect(m_pEnableTcpIp, &QCheckBox::clicked, this,
            [this]
            {
                const bool active = m_pEnableTcpIp->isChecked();
                EnableAddressControls(active);
                EnableEthernetControls(active);
            });

    // The record lives on beyond the read because its two enable flags also decide the first
    // control states below.
    RpcServicesFromDevice::TcpIpConfiguration configuration;
    m_bReadOk = app.GetRpcServices().GetTcpIpConfiguration(configuration);
    if (m_bReadOk)
    {
        m_bSupportDhcp = configuration.SupportDHCP;
        m_pDhcp->setChecked(configuration.EnableDHCP);
        m_pEnableTcpIp->setChecked(configuration.EnableTcpIp);
        m_pAddress->setText(ToQString(configuration.TcpIpAddress));
        m_pNetMask->setText(ToQString(configuration.NetMask));
        m_pGateway->setText(ToQString(configuration.Gateway));
        m_pLink->setText(ToQString(configuration.LinkMode));
        m_pDuplexMode->setText(ToQString(configuration.DuplexMode));
        m_pSpeed->setText(ToQString(configuration.Speed));
        m_pMacAddress->setText(ToQString(configuration.MacAddress));
    }
    else
    {
        m_pReadFailure->setText(
            "The TCP/IP configuration could not be read from the device; nothing can be sent.");
    }
    m_pReadFailure->setVisible(!m_bReadOk);
    m_pOk->setEnabled(m_bReadOk);

    CDeviceAccessManager& manager = app.GetDeviceAccessManager();
    // The access key is looked up for its category, and the category for a readable name. With an
    // empty category there is no level to show, so icon, label and value are hidden together.
    const std::string category = manager.GetEntryText(CTcpIpConfigRules::ACCESS_KEY);
    m_pAccessLevel->setText(
        ToQString(category.empty() ? std::string() : manager.GetAccessLevelName(category)));
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pAccessIcon, m_pAccessLabel, m_pAccessLevel})
        widget->setVisible(!category.empty());

    // The address flag has to be set from both device flags here, since UpdateControls can read
    // the Activate box but takes the address state from m_bAddressesEnabled.
    EnableAddressControls(
        CTcpIpConfigRules::AddressesAfterRead(configuration.EnableTcpIp, configuration.EnableDHCP));
    EnableEthernetControls(configuration.EnableTcpIp);
}

// BeginRefresh returned whether a refresh was already under way. If it was, the busy state belongs
// to someone else and must outlive this dialog; ending it here would release it too early.
CDlgTcpIpDeviceConfig::~CDlgTcpIpDeviceConfig()
{
    if (!m_bWasRefreshBusy)
        m_App.EndRefresh();
}

// Applies the rules' answer to every control in one pass, so it can be called at any time and in
// any order with the other setters. It changes no member and no text, which means that switching a
// group off and on again keeps what was typed.
void CDlgTcpIpDeviceConfig::UpdateControls()
{
    const CTcpIpConfigRules::dt_controls controls = CTcpIpConfigRules::GetControls(
        m_bSupportDhcp, m_bShowLinkDetails, m_pEnableTcpIp->isChecked(), m_bAddressesEnabled);
    m_pProperties->setEnabled(controls.propertiesGroupEnabled);
    m_pDhcp->setVisible(controls.dhcpShown);
    m_pDhcp->setEnabled(controls.dhcpEnabled);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pAddressLabel, m_pNetMaskLabel, m_pGatewayLabel,
                                                           m_pAddress, m_pNetMask, m_pGateway})
        widget->setEnabled(controls.addressesEnabled);
    m_pEthernet->setEnabled(controls.ethernetEnabled);
    // Speed, duplex mode and link are hidden as a set when the red Ethernet module was found. The
    // MAC address is left out of this loop because it is enabled or disabled but stays visible.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pSpeedLabel, m_pDuplexLabel, m_pLinkLabel,
                                                           m_pSpeed, m_pDuplexMode, m_pLink})
    {
        widget->setVisible(controls.linkDetailsShown);
        widget->setEnabled(controls.ethernetEnabled);
    }
    m_pMacLabel->setEnabled(controls.ethernetEnabled);
    m_pMacAddress->setEnabled(controls.ethernetEnabled);
}

// The flag is stored as well as applied, because accept later hands it to CheckForSend, which
// thereby learns whether the address fields were open for editing.
void CDlgTcpIpDeviceConfig::EnableAddressControls(bool enable)
{
    m_bAddressesEnabled = enable;
    UpdateControls();
}

void CDlgTcpIpDeviceConfig::EnableEthernetControls(bool /*enable*/)
{
    // The Ethernet group follows the Activate box, which UpdateControls reads.
    UpdateControls();
}

// Runs through the checks from the cheapest to the final write. Each return before the last line
// leaves the dialog open with its entries intact, so the user can correct them and press OK again.
void CDlgTcpIpDeviceConfig::accept()
{
    // accept is public and can be called without the OK button, so disabling the button alone
    // would not keep an unread configuration from being sent.
    if (!m_bReadOk)
        return;
    // A fresh record is filled from the five editable values. Speed, duplex mode, link and MAC
    // address are display values and are not copied into it.
    RpcServicesFromDevice::TcpIpConfiguration record;
    record.EnableTcpIp = m_pEnableTcpIp->isChecked();
    record.EnableDHCP = m_pDhcp->isChecked();
    record.TcpIpAddress = ToUtf8(m_pAddress->text());
    record.NetMask = ToUtf8(m_pNetMask->text());
    record.Gateway = ToUtf8(m_pGateway->text());
    // An empty string means that there is no objection; any other text is shown to the user as it
    // is.
    if (const std::string problem = CTcpIpConfigRules::CheckForSend(m_bAddressesEnabled, record);
        !problem.empty())
    {
        ShowMessage(problem, MessageButtons::ok, MessageIcon::warning);
        return;
    }
    if (ShowMessage(LoadString(IDS_OVERWRITE_TCPIP_QUESTION), MessageButtons::yes_no,
                    MessageIcon::question) != MessageAnswer::yes)
        return;
    // Access is requested after the question, so a user who answers No is not asked for it. A
    // refused request returns without a message from here.
    CDeviceAccessManager& manager = m_App.GetDeviceAccessManager();
    if (!manager.RequestAccess(manager.GetEntryText(CTcpIpConfigRules::ACCESS_KEY)))
        return;
    bool accepted = false;
    bool sent = false;
    {
        // Override cursors form a stack, so each set needs its restore. It is restored before the
        // result is examined, which keeps the wait cursor from lying over the message box.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        sent = m_App.GetRpcServices().SetTcpIpConfiguration(record, accepted);
        QGuiApplication::restoreOverrideCursor();
    }
    // Two separate results: sent tells whether the call got through, accepted whether the device
    // agreed. With sent true and accepted false the message speaks of a refusal; with sent false
    // it speaks of a failed transfer.
    if (!sent || !accepted)
    {
        ShowMessage(sent ? "The device refused the new TCP/IP configuration."
                         : "The new TCP/IP configuration could not be sent to the device.",
                    MessageButtons::ok, MessageIcon::error);
        return;
    }
    // The base class must be named here, as a plain accept() would call this method again.
    QDialog::accept();
}

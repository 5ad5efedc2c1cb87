/*
 * Runs the sheet on a working copy of the connection settings. The constructor reads the
 * application's settings into m_Settings, builds a page widget for each page the logic offers and
 * opens on the one the logic picks for the stored type. Vector, stack and icon list share one
 * index, and SetActivePage keeps stack and list in step. On OK the active page's OnApply edits the
 * copy, and accept writes it back only if the page agrees, so Cancel leaves the application's
 * settings as they were.
 */
#include "app/ui/CDlgConnectionSettings_PropSheet.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDlgConnectionSettings_NetworkPages.h"
#include "app/ui/CDlgConnectionSettings_SerialPages.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace
{

constexpr int NAVIGATION_WIDTH = 150;
const QSize PAGE_ICON_SIZE(120, 50);

// The icon of a page; the OEM library's own for the Serial and USB pages where it has one.
QIcon PageIcon(const COmnivelApp& app, std::uint32_t icon)
{
    const COemResources& oem = app.GetOemResources();
    // Because one branch is a temporary, the conditional yields a copy of the bytes, and binding
    // it to the reference keeps that copy alive to the end of the function.
    const std::vector<std::uint8_t>& bytes = icon == IDI_PAGE_SERIAL ? oem.m_hIcon504
                                             : icon == IDI_PAGE_USB  ? oem.m_hIcon506
                                                                     : std::vector<std::uint8_t>();
    const QPixmap own = CUiResources::FromBytes(bytes);
    return own.isNull() ? CUiResources::Icon(icon) : QIcon(own);
}

// Takes the snapshot the sheet works on. A new field of dt_connection_settings needs a line both
// here and in WriteSettings: if it were missing here alone, OK would store the struct's own
// initial value over the real setting.
dt_connection_settings ReadSettings(const CApplicationSettings& settings)
{
    dt_connection_settings values;
    values.connectionType = settings.GetConnectionType();
    values.usbDeviceUsed = settings.GetUsbDeviceUsed();
    values.tcpIpAddress = settings.GetTcpIpAddress();
    values.tcpIpAddressModbusGateway = settings.GetTcpIpAddressModbusGateway();
    values.modbusSlaveId = settings.GetModbusSlaveId();
    values.modbusTcpPort = settings.GetModbusTcpPort();
    values.tml3slComPort = settings.GetTml3SlComPort();
    values.tml3slSlaveId = settings.GetTml3SlSlaveId();
    values.tml3slBusScanUsed = settings.GetTml3SlBusScanUsed();
    values.tml3slModbusUsed = settings.GetTml3SlModbusUsed();
    values.zuLineV2ComPort = settings.GetZuLineV2ComPort();
    return values;
}

// Stores the whole copy, not just the fields of the active page. Fields that no page touched go
// back with the values ReadSettings took when the sheet was opened.
void WriteSettings(const dt_connection_settings& values, CApplicationSettings& settings)
{
    settings.SetConnectionType(values.connectionType);
    settings.SetUsbDeviceUsed(values.usbDeviceUsed);
    settings.SetTcpIpAddress(values.tcpIpAddress);
    settings.SetTcpIpAddressModbusGateway(values.tcpIpAddressModbusGateway);
    settings.SetModbusSlaveId(values.modbusSlaveId);
    settings.SetModbusTcpPort(values.modbusTcpPort);
    settings.SetTml3SlComPort(values.tml3slComPort);
    settings.SetTml3SlSlaveId(values.tml3slSlaveId);
    settings.SetTml3SlBusScanUsed(values.tml3slBusScanUsed);
    settings.SetTml3SlModbusUsed(values.tml3slModbusUsed);
    settings.SetZuLineV2ComPort(values.zuLineV2ComPort);
}

} // namespace

// The product lines are asked for through a callback, while the connected state and the dial-up's
// usability are evaluated once, here. Settings, stack and OK button have to exist before the body
// runs, since the page constructors already reach them through the sheet.
CDlgConnectionSettings_PropSheet::CDlgConnectionSettings_PropSheet(COmnivelApp& app, QWidget* parent)
    : QDialog(parent), m_App(app), m_Logic([&app](int line) { return app.IsProductLineEnabled(line); },
                                           app.IsConnected(), app.GetRasDialup().IsConnectionUsable()),
      m_Settings(ReadSettings(app.GetSettings())),
      m_SettingsKeyPath(CApplicationSettings::GetSettingsKeyPath(app.GetApplicationName())),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pPageList(new QListWidget(this)),
      m_pStack(new QStackedWidget(this)), m_pOk(new QPushButton("OK", this)),
      m_pCancel(new QPushButton("Cancel", this)), m_pHelp(new QPushButton("Help", this))
{
    setObjectName("ConnectionSettingsSheet");
    setWindowTitle(ToQString(LoadString(IDS_CONNECTION_SETTINGS_TITLE)));
    m_pToolTip->AddDialogButtons(m_pOk, IDS_TOOLTIP_APPLY_AND_CLOSE, m_pCancel, m_pHelp);

    m_pPageList->setObjectName("pageList");
    m_pPageList->setViewMode(QListView::IconMode);
    m_pPageList->setFlow(QListView::TopToBottom);
    m_pPageList->setMovement(QListView::Static);
    m_pPageList->setWrapping(false);
    m_pPageList->setIconSize(PAGE_ICON_SIZE);
    m_pPageList->setSpacing(4);
    m_pPageList->setFixedWidth(NAVIGATION_WIDTH);
    // Each cell is 150 - 8 = 142 wide and 50 + 44 = 94 high, which leaves room for a wrapped
    // caption below the icon.
    m_pPageList->setGridSize(QSize(NAVIGATION_WIDTH - 8, PAGE_ICON_SIZE.height() + 44));
    m_pPageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pPageList->setWordWrap(true);
    m_pPageList->setTextElideMode(Qt::ElideNone);

    const std::string family = app.GetOemResources().m_strProductFamily2;
    // A page is built before it joins the stack, so GetActivePage cannot return it during its own
    // constructor, and filling its port list there leaves OK alone. The call of SetActivePage
    // further down catches up on that.
    for (const CConnectionSettingsSheet::dt_page& page : m_Logic.GetPages())
    {
        CDlgConnectionSettings_Page* widget = nullptr;
        switch (page.page)
        {
        case CConnectionSettingsSheet::Page::usb:
            widget = new CDlgConnectionSettings_Page_USB(*this);
            break;
        case CConnectionSettingsSheet::Page::ethernet:
            widget = new CDlgConnectionSettings_Page_Ethernet(*this);
            break;
        case CConnectionSettingsSheet::Page::serial:
            widget = new CDlgConnectionSettings_Page_Serial(*this);
            break;
        case CConnectionSettingsSheet::Page::zu_line_v2:
            widget = new CDlgConnectionSettings_Page_Zu_Line_V2(*this);
            break;
        case CConnectionSettingsSheet::Page::tml3sl:
            widget = new CDlgConnectionSettings_Page_TML3SL(*this);
            break;
        case CConnectionSettingsSheet::Page::modbus_gateway:
            widget = new CDlgConnectionSettings_Page_ModbusGateway(*this);
            break;
        }
        // Vector, stack and list each gain their entry in the same turn of the loop, so an index
        // means the same page in all three. A new page kind needs its case above, as SetActivePage
        // calls through these pointers.
        m_Pages.push_back(widget);
        m_pStack->addWidget(widget);
        auto* item = new QListWidgetItem(PageIcon(app, page.icon),
                                         ToQString(CConnectionSettingsSheet::GetCaption(page, family)));
        item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_pPageList->addItem(item);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    auto* content = new QHBoxLayout;
    content->addWidget(m_pPageList);
    content->addWidget(m_pStack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(content, 1);
    layout->addLayout(buttons);
    m_pOk->setDefault(true);
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
    // Connected after the loop, so no row change can reach SetActivePage while m_Pages is still
    // growing.
    connect(m_pPageList, &QListWidget::currentRowChanged, this,
            &CDlgConnectionSettings_PropSheet::SetActivePage);
    // The stack shows its first page by itself, but this call is what selects the row and runs
    // OnSetActive, through which a port page sets the state of OK.
    SetActivePage(m_Logic.GetStartPage(m_Settings.connectionType, m_Settings.usbDeviceUsed));
    // Tall enough that every page icon shows without scrolling.
    resize(NAVIGATION_WIDTH + 440, 48 + static_cast<int>(m_Pages.size()) * (PAGE_ICON_SIZE.height() + 46));
}

CDlgConnectionSettings_PropSheet::~CDlgConnectionSettings_PropSheet() = default;

int CDlgConnectionSettings_PropSheet::GetActiveIndex() const
{
    return m_pStack->currentIndex();
}

CDlgConnectionSettings_Page* CDlgConnectionSettings_PropSheet::GetActivePage() const
{
    // The cast holds because the constructor puts nothing but page widgets into the stack; an
    // empty stack gives null.
    return static_cast<CDlgConnectionSettings_Page*>(m_pStack->currentWidget());
}

CDlgConnectionSettings_Page*
CDlgConnectionSettings_PropSheet::GetPage(CConnectionSettingsSheet::Page page) const
{
    // The logic decides which pages exist, so a caller has to expect null for a kind this sheet
    // does not have.
    for (CDlgConnectionSettings_Page* widget : m_Pages)
        if (widget->GetPageKind() == page)
            return widget;
    return nullptr;
}

// Called from code, setCurrentRow comes back here through currentRowChanged. The inner call finds
// the row already equal and goes no deeper, but both calls end in OnSetActive, so a page must bear
// having it run twice for one change.
void CDlgConnectionSettings_PropSheet::SetActivePage(int index)
{
    // The list reports row -1 when it has no current row; that leaves the present page showing.
    if (index < 0 || index >= static_cast<int>(m_Pages.size()))
        return;
    m_pStack->setCurrentIndex(index);
    if (m_pPageList->currentRow() != index)
        m_pPageList->setCurrentRow(index);
    m_Pages[static_cast<std::size_t>(index)]->OnSetActive();
}

void CDlgConnectionSettings_PropSheet::SetOkEnabled(bool enabled)
{
    m_pOk->setEnabled(enabled && !m_Logic.IsDeviceConnected());
}

void CDlgConnectionSettings_PropSheet::accept()
{
    // accept can be called without a click on the button, so the disabled state, which stands for
    // a connected device or a port choice the logic turns down, is tested here too.
    if (!m_pOk->isEnabled())
        return;
    CDlgConnectionSettings_Page* page = GetActivePage();
    if (page == nullptr || !page->OnApply())
        return;
    // Stored before QDialog::accept ends the dialog, so a caller that sees it accepted finds the
    // new settings in place.
    WriteSettings(m_Settings, m_App.GetSettings());
    QDialog::accept();
}

/*
 * Shows the workstation's clock beside the device's and sets the device on request. The rules sit
 * in m_pState: a timer asks it once a second what to display, and the widgets follow its answer. A
 * device with a running time instead of a date gets another label and no UTC choice. Synchronizing
 * asks the access manager for permission through a callback, and the automatic refresh is marked
 * busy as long as the dialog lives.
 */
#include "app/ui/CDlgSetDateTime.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <ctime>

// The connection is passed as a function, so the state object can ask for it afresh, while the two
// connection types are fixed at this moment.
CDlgSetDateTime::CDlgSetDateTime(COmnivelApp& app, QWidget* parent)
    : QDialog(parent), m_App(app), m_bWasRefreshBusy(app.BeginRefresh()),
      m_pState(std::make_unique<CDeviceTimeDialogState>(
          app.GetRpcServices(), [&app] { return app.IsConnected(); }, app.IsConnectionTypeZuLineV2(),
          app.IsConnectionTypeTML3SL())),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pUtc(new QCheckBox("Display &UTC Time", this)),
      m_pWorkstationTime(new QLineEdit(this)),
      m_pDeviceLabel(new QLabel("Actual Device Date and Time:", this)), m_pDeviceTime(new QLineEdit(this)),
      m_pAccessIcon(new QLabel(this)), m_pAccessLabel(new QLabel("Access Level:", this)),
      m_pAccessLevel(new QLabel(this)), m_pWarningIcon(new QLabel(this)), m_pWarning(new QLabel(this)),
      m_pSynchronize(new QPushButton("Synchronize", this)), m_pClose(new QPushButton("Close", this)),
      m_pHelp(new QPushButton("Help", this))
{
    setObjectName("SetDateTimeDialog");
    setWindowTitle("Set Date and Time on the Device");
    m_pWorkstationTime->setReadOnly(true);
    m_pDeviceTime->setReadOnly(true);
    m_pWorkstationTime->setMinimumWidth(200);
    m_pWarning->setWordWrap(true);
    m_pWarning->setObjectName("warning");
    m_pWarningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    m_pAccessIcon->setPixmap(CUiResources::Icon(IDI_ACCESS_LEVEL).pixmap(16, 16));

    m_pToolTip->AddToolWithDescription(m_pUtc, ToQString(LoadString(IDS_TOOLTIP_UTC_TIME)), false, 0);
    m_pToolTip->AddToolWithDescription(m_pWorkstationTime,
                                       ToQString(LoadString(IDS_TOOLTIP_WORKSTATION_TIME)), false, 0);
    m_pToolTip->AddToolWithDescription(m_pDeviceTime, ToQString(LoadString(IDS_TOOLTIP_DEVICE_TIME)), false,
                                       0);
    m_pToolTip->AddDialogButtons(m_pSynchronize, IDS_TOOLTIP_SYNCHRONIZE_TIME, m_pClose, m_pHelp);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("Actual Workstation Date and Time:", this), 0, 0, Qt::AlignRight);
    grid->addWidget(m_pWorkstationTime, 0, 1);
    grid->addWidget(m_pDeviceLabel, 1, 0, Qt::AlignRight);
    grid->addWidget(m_pDeviceTime, 1, 1);
    grid->addWidget(m_pUtc, 2, 1);
    auto* access = new QHBoxLayout;
    access->addWidget(m_pAccessIcon);
    access->addWidget(m_pAccessLabel);
    access->addWidget(m_pAccessLevel, 1);
    auto* warning = new QHBoxLayout;
    warning->addWidget(m_pWarningIcon, 0, Qt::AlignTop);
    warning->addWidget(m_pWarning, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pSynchronize);
    buttons->addWidget(m_pClose);
    buttons->addWidget(m_pHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(access);
    layout->addLayout(warning);
    layout->addStretch(1);
    layout->addLayout(buttons);
    m_pSynchronize->setDefault(true);
    connect(m_pSynchronize, &QPushButton::clicked, this, &CDlgSetDateTime::OnSynchronize);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });

    CDeviceAccessManager& manager = app.GetDeviceAccessManager();
    const std::string category = manager.GetEntryText(CDeviceTimeDialogState::ACCESS_KEY);
    // An empty category means there is no access level to show for this key; the name is then not
    // looked up, and the icon, label and text are hidden together below.
    m_pAccessLevel->setText(
        ToQString(category.empty() ? std::string() : manager.GetAccessLevelName(category)));
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pAccessIcon, m_pAccessLabel, m_pAccessLevel})
        widget->setVisible(!category.empty());

    RefreshWorkstationTime();
    // Hidden until a device time has been read, since ShowDeviceTime then decides whether UTC can
    // be offered.
    m_pUtc->setVisible(false);
    if (m_pState->IsDeviceTimeReadable())
    {
        m_pState->RefreshDeviceTime(false);
        ShowDeviceTime();
    }
    else
    {
        m_pDeviceLabel->setEnabled(false);
        m_pDeviceTime->clear();
    }
    // Comes after the first read so that it overrides what ShowDeviceTime has just set. From the
    // first tick on, the state object decides about the button.
    if (m_pState->IsRuntimeDevice())
    {
        m_pUtc->setVisible(false);
        m_pDeviceLabel->setText(ToQString(LoadString(IDS_ACTUAL_RUNTIME)));
        m_pSynchronize->setEnabled(false);
    }
    m_pWarningIcon->setVisible(false);
    m_pWarning->clear();
    connect(&m_Timer, &QTimer::timeout, this, &CDlgSetDateTime::OnTimer);
    m_Timer.start(1000);
}

CDlgSetDateTime::~CDlgSetDateTime()
{
    m_Timer.stop();
    // The refresh mark is cleared only if the constructor set it, so a pause begun by the opener
    // goes on.
    if (!m_bWasRefreshBusy)
        m_App.EndRefresh();
}

void CDlgSetDateTime::RefreshWorkstationTime()
{
    // UTC needs both the check mark and its availability; a checked box counts for nothing when
    // UTC is not available.
    m_pWorkstationTime->setText(ToQString(
        CDeviceTimeDialogState::GetWorkstationTime(m_pUtc->isChecked() && m_pState->IsUtcAvailable())));
}

void CDlgSetDateTime::ShowDeviceTime()
{
    m_pDeviceTime->setText(ToQString(m_pState->GetDeviceTime()));
    // Judged again after each device read; a running time hides the box in any case.
    m_pUtc->setVisible(!m_pState->IsRuntimeDevice() && m_pState->IsUtcAvailable());
}

void CDlgSetDateTime::OnTimer()
{
    const CDeviceTimeDialogState::dt_tick tick = m_pState->OnTimer(m_pUtc->isChecked());
    m_pWorkstationTime->setText(ToQString(tick.workstationTime));
    // A tick may pass without reading the device; the field then keeps its last text.
    if (tick.deviceRead)
        ShowDeviceTime();
    m_pSynchronize->setEnabled(tick.synchronizeEnabled);
    // Where the device time cannot be read, the warning stays as the constructor left it, hidden
    // and empty.
    if (m_pState->IsDeviceTimeReadable())
    {
        m_pWarningIcon->setVisible(tick.warningShown);
        m_pWarning->setText(tick.warningShown ? ToQString(LoadString(IDS_AUTOMATIC_TIME_SYNCHRONIZATION))
                                              : QString());
    }
}

void CDlgSetDateTime::OnSynchronize()
{
    // Switched off before the call, which may ask for access, and on again after it whatever the
    // outcome; the next tick then applies the state object's rule.
    m_pSynchronize->setEnabled(false);
    CDeviceAccessManager& manager = m_App.GetDeviceAccessManager();
    // The state object names the access key, and the manager turns it into its entry text before
    // asking, the same lookup the constructor uses for the level shown.
    m_pState->Synchronize([&manager](const std::string& key)
                          { return manager.RequestAccess(manager.GetEntryText(key)); },
                          std::time(nullptr));
    m_pSynchronize->setEnabled(true);
}

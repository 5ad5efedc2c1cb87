/*
 * Runs a relay's front panel from a dialog. Key clicks go into a queue, timer ticks ask for the
 * screen, and both share one flag so that only one of these calls runs at a time; whichever ends,
 * the queue is worked off next. A picture received is checked, kept in full colour for the
 * clipboard and drawn as a doubled black-and-white icon. Closing sets a flag that keeps queued
 * keys and later reads from starting.
 */
#include "app/ui/CDlgRemoteControle.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/UiText.h"
#include "connection/CRemoteConsoleClient.h"
#include "connection/CRpcServicesFromDevice.h"
#include "connection/MessageText.h"
#include "platform/BitmapFile.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cstring>

namespace
{

constexpr int REFRESH_MS = 1000;
constexpr int KEY_REFRESH_MS = 300;
// The screen is shown at twice its size, pixel for pixel.
constexpr int DISPLAY_SCALE = 2;
// Room for the 128 x 64 screen of the relays, at twice its size.
constexpr QSize DISPLAY_AREA(2 * 128 + 16, 2 * 64 + 16);
// A position in KEYS, neither a button number nor a console code: KEYS[7] is button 1325 with code
// 14.
constexpr int KEY_CTRL = 7;

} // namespace

// The order matters: the first four entries, which have no caption, are laid out beside the screen
// and the rest below it, and KEY_CTRL picks the last by position.
const CDlgRemoteControle::dt_key CDlgRemoteControle::KEYS[8] = {
    {1318, "", 64, "KEY1"},     {1319, "", 65, "KEY2"}, {1320, "", 66, "KEY3"}, {1321, "", 67, "KEY4"},
    {1322, "Info", 12, "INFO"}, {1323, "C", 10, "C"},   {1324, "OK", 7, "OK"},  {1325, "CTRL", 14, "CTRL"},
};

// The result of BeginRefresh tells whether a refresh was already marked busy, and the destructor
// clears only a mark set here. The link type is read once, so a later change of connection does
// not switch the route.
CDlgRemoteControle::CDlgRemoteControle(COmnivelApp& app, QWidget* parent, int consolePort)
    : QDialog(parent), m_App(app), m_bWasRefreshBusy(app.BeginRefresh()),
      m_bOwnConsole(!app.IsSecureConnection()),
      m_pConsole(std::make_unique<CRemoteConsoleClient>(app, consolePort)),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pDisplay(new QPushButton(this)), m_pKeys{},
      m_pCopy(new QPushButton("Copy", this)), m_pClose(new QPushButton("Close", this)),
      m_pKeyStatus(new QLabel(this))
{
    setObjectName("RemoteControlDialog");
    setWindowTitle("Remote Control of the Device");
    m_pDisplay->setObjectName("display");
    m_pDisplay->setFixedSize(DISPLAY_AREA);
    // DISPLAY_AREA is 272 x 144, so 16 less each way leaves 256 x 128, which is the 128 x 64
    // screen exactly doubled.
    m_pDisplay->setIconSize(DISPLAY_AREA - QSize(16, 16));
    m_pDisplay->setFocusPolicy(Qt::NoFocus);
    m_pKeyStatus->setObjectName("keyStatus");
    m_pKeyStatus->setWordWrap(true);

    auto* group = new QGroupBox("Remote Device Control", this);
    auto* keysBeside = new QVBoxLayout;
    auto* keysBelow = new QHBoxLayout;
    for (int index = 0; index < 8; ++index)
    {
        const dt_key& key = KEYS[index];
        auto* button = new QPushButton(key.caption, this);
        button->setObjectName(key.name);
        button->setFixedWidth(index < 4 ? 36 : 56);
        // Otherwise Qt could make a panel key the dialog's default button, and pressing Return
        // would send that key to the device.
        button->setAutoDefault(false);
        m_pKeys[index] = button;
        m_pToolTip->AddToolWithDescription(button, ToQString(LoadString(IDS_TOOLTIP_REMOTE_KEY)), true,
                                           IDB_EXECUTE);
        connect(button, &QPushButton::clicked, this, [this, &key] { SendKey(key.code, key.name); });
        if (index < 4)
            keysBeside->addWidget(button);
        else
            keysBelow->addWidget(button);
    }
    keysBelow->addStretch(1);
    auto* screenRow = new QHBoxLayout;
    screenRow->addWidget(m_pDisplay);
    screenRow->addLayout(keysBeside);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addLayout(screenRow);
    inGroup->addLayout(keysBelow);
    inGroup->addWidget(m_pKeyStatus);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pCopy);
    buttons->addStretch(1);
    buttons->addWidget(m_pClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_pToolTip->AddToolWithDescription(m_pClose, ToQString(LoadString(IDS_TOOLTIP_CLOSE_DIALOG)), true,
                                       IDB_TOOLTIP_CLOSE);
    m_pToolTip->AddToolWithDescription(m_pCopy, ToQString(LoadString(IDS_TOOLTIP_REMOTE_COPY)), true, 0);
    m_pCopy->setEnabled(false);
    m_pCopy->setAutoDefault(false);
    m_pClose->setAutoDefault(false);
    connect(m_pCopy, &QPushButton::clicked, this, &CDlgRemoteControle::OnCopy);
    connect(m_pClose, &QPushButton::clicked, this, &CDlgRemoteControle::reject);
    connect(&m_Timer, &QTimer::timeout, this, &CDlgRemoteControle::OnTimer);
    m_KeyRefresh.setSingleShot(true);
    connect(&m_KeyRefresh, &QTimer::timeout, this, &CDlgRemoteControle::RefreshDisplay);

    if (m_bOwnConsole)
    {
        const std::string type = app.GetConnectionType();
        m_pConsole->Connect(app.GetRpcServices(), type, app.GetDeviceIpAddresse(type));
    }
    // The panel is taken over first, exactly as the CTRL key does.
    const dt_key& ctrl = KEYS[KEY_CTRL];
    // The periodic refresh starts only after this call has returned, so its first read is due a
    // second after the CTRL key was dealt with.
    SendKey(ctrl.code, ctrl.name);
    m_Timer.start(REFRESH_MS);
}

// The timers go first so that no tick can reach m_pConsole once it is gone. The automatic refresh
// resumes last, and not at all if it was already paused before the dialog opened.
CDlgRemoteControle::~CDlgRemoteControle()
{
    m_Timer.stop();
    m_KeyRefresh.stop();
    // The console client ends a call still running and joins its worker as it goes.
    m_pConsole.reset();
    if (!m_bWasRefreshBusy)
        m_App.EndRefresh();
}

QPushButton* CDlgRemoteControle::GetKeyButton(int button) const
{
    for (int index = 0; index < 8; ++index)
        if (KEYS[index].button == button)
            return m_pKeys[index];
    return nullptr;
}

// The flag is set before the dialog closes because a call may still be waiting further up the
// stack; when it returns, the loop in SendPendingKeys sees the flag and leaves the remaining keys
// unsent.
void CDlgRemoteControle::reject()
{
    m_bClosed = true;
    m_Timer.stop();
    m_KeyRefresh.stop();
    QDialog::reject();
}

void CDlgRemoteControle::OnTimer()
{
    RefreshDisplay();
}

void CDlgRemoteControle::SendKey(int code, const char* name)
{
    // Even an idle dialog goes through the queue, so a new key cannot overtake one that is still
    // waiting.
    m_PendingKeys.push_back({code, name});
    SendPendingKeys();
}

void CDlgRemoteControle::SendPendingKeys()
{
    // A key pressed during a call of the dialog waits here until that call has ended.
    while (!m_bInCall && !m_bClosed && !m_PendingKeys.empty())
    {
        // Copied and removed before the call, since a click during the call appends to the same
        // queue.
        const dt_pending_key key = m_PendingKeys.front();
        m_PendingKeys.pop_front();
        m_bInCall = true;
        bool taken = false;
        if (m_bOwnConsole)
        {
            m_App.SetWaitCursor(true);
            taken = m_pConsole->KeyEvent(key.code);
            m_App.SetWaitCursor(false);
        }
        else
            taken = m_App.GetRpcServices().SetKeyEvent(key.name);
        m_bInCall = false;
        m_pKeyStatus->setText(taken ? QString()
                                    : ToQString(RpcServicesFromDevice::FormatMessageText(
                                          LoadString(IDS_REMOTE_KEY_NOT_TAKEN), {key.name})));
        // The device's own console shows the key's effect a moment later; over the secured link
        // the next tick shows it.
        if (m_bOwnConsole)
            m_KeyRefresh.start(KEY_REFRESH_MS);
    }
}

void CDlgRemoteControle::RefreshDisplay()
{
    // A tick or a key's refresh during a call of the dialog: the next one shows the screen.
    if (m_bInCall || m_bClosed)
        return;
    m_bInCall = true;
    std::string image;
    const bool received =
        m_bOwnConsole ? m_pConsole->GetDisplayBitmap(image) : m_App.GetRpcServices().GetDisplayBitmap(image);
    m_bInCall = false;
    if (received)
        ShowImage(image);
    // Depends on the picture kept, not on this read, so a failed refresh does not take Copy away.
    m_pCopy->setEnabled(!m_Picture.isNull());
    // Keys clicked while the screen was being read have only been queued; without this call they
    // would wait for the next click or refresh.
    SendPendingKeys();
}

bool CDlgRemoteControle::ShowImage(const std::string& image)
{
    CBitmapFile bmp;
    if (!bmp.Read(image, CBitmapFile::SCREEN_LIMITS))
    {
        // A screen that is no sound picture is a failed refresh: the previous one stays.
        LOG_WARNING << "The device screen is refused: " << bmp.GetErrorText();
        return false;
    }
    const std::vector<std::uint32_t> pixels = bmp.ToArgb();
    QImage picture(bmp.GetWidth(), bmp.GetHeight(), QImage::Format_RGB32);
    // Copied row by row to where QImage keeps each line. With a width of 128, row 2 starts at
    // pixel 256 and takes 512 bytes.
    for (int y = 0; y < bmp.GetHeight(); ++y)
        std::memcpy(picture.scanLine(y), pixels.data() + static_cast<std::size_t>(y) * bmp.GetWidth(),
                    static_cast<std::size_t>(bmp.GetWidth()) * 4);
    m_Picture = picture;
    // The button shows a monochrome copy, each pixel as a square of DISPLAY_SCALE.
    const QImage mono = picture.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    // A 128 x 64 picture becomes 256 x 128; a larger one is held to the current icon size with its
    // aspect ratio kept.
    const QSize shown = (picture.size() * DISPLAY_SCALE).boundedTo(m_pDisplay->iconSize());
    m_pDisplay->setIcon(
        QIcon(QPixmap::fromImage(mono.scaled(shown, Qt::KeepAspectRatio, Qt::FastTransformation))));
    m_pDisplay->setIconSize(m_pDisplay->icon().availableSizes().value(0, shown));
    m_pDisplay->update();
    return true;
}

void CDlgRemoteControle::OnCopy()
{
    if (m_Picture.isNull())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard != nullptr)
        clipboard->setImage(m_Picture);
    // The clipboard is read back because setImage reports no result; an empty image there counts
    // as a failed copy.
    if (clipboard == nullptr || clipboard->image().isNull())
        ShowMessage(LoadString(IDS_CLIPBOARD_COPY_FAILED), MessageButtons::ok, MessageIcon::error);
}

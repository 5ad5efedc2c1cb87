/*
 * Moves a SCADA mapping between the device and a file on disk, one button for each direction. Both
 * routes first make sure of a connection, then ask for a path starting from the recently used
 * file, and both store the chosen path in the settings. The transfer itself is left to
 * m_Configuration; this code handles the questions, the messages and the file dialogs.
 */
#include "app/ui/CDlgScadaConfiguration.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/MessageText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace
{

constexpr std::uint32_t IDI_SCADA_SEND = 565;
constexpr std::uint32_t IDI_SCADA_RECEIVE = 566;

// The button belongs to the parent given, which deletes it; the fixed size makes both direction
// buttons line up.
QPushButton* ImageButton(std::uint32_t image, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setIcon(CUiResources::Icon(image));
    button->setIconSize(QSize(32, 32));
    button->setFixedSize(48, 44);
    return button;
}

} // namespace

CDlgScadaConfiguration::CDlgScadaConfiguration(COmnivelApp& app, const std::string& parameterPath,
                                               QWidget* parent)
    : QDialog(parent), m_App(app), m_Configuration(app, parameterPath),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pRecentFile(new QLineEdit(this)),
      m_pSend(ImageButton(IDI_SCADA_SEND, this)), m_pReceive(ImageButton(IDI_SCADA_RECEIVE, this)),
      m_pClose(new QPushButton("Close", this)), m_pHelp(new QPushButton("Help", this))
{
    setObjectName("ScadaConfiguration");
    setWindowTitle("SCADA Data Point Mapping Configuration");
    setSizeGripEnabled(true);
    m_pRecentFile->setReadOnly(true);
    m_pRecentFile->setText(ToQString(m_App.GetSettings().GetRecentScadaConfigFile()));

    const QString sendText = "Select a SCADA Mapping File from Disk and send it to the connected Device";
    const QString receiveText = "Receive SCADA Mapping File from the connected Device and save it on Disk";
    auto* actions = new QGridLayout;
    actions->addWidget(m_pSend, 0, 0);
    actions->addWidget(new QLabel(sendText, this), 0, 1);
    actions->addWidget(m_pReceive, 1, 0);
    actions->addWidget(new QLabel(receiveText, this), 1, 1);
    actions->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pClose);
    buttons->addWidget(m_pHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Recently used File:", this));
    layout->addWidget(m_pRecentFile);
    layout->addSpacing(6);
    layout->addLayout(actions);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(500, 220);

    m_pToolTip->AddToolWithDescription(m_pSend, sendText, true, 0);
    m_pToolTip->AddToolWithDescription(m_pReceive, receiveText, true, 0);
    m_pToolTip->AddDialogButtons(nullptr, 0, m_pClose, m_pHelp);
    connect(m_pSend, &QPushButton::clicked, this, &CDlgScadaConfiguration::OnSelectAndSend);
    connect(m_pReceive, &QPushButton::clicked, this, &CDlgScadaConfiguration::OnReceive);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pHelp, &QPushButton::clicked, this, [this] { CProgramHelp::Show(m_App); });
}

// A new connection is tried only when none exists, because the second operand is skipped
// otherwise.
bool CDlgScadaConfiguration::EnsureConnected()
{
    return m_App.IsConnected() || m_App.proceed_connection(true);
}

// Keeps the shown path and the stored one the same; the file dialogs start from the shown one.
void CDlgScadaConfiguration::SetRecentFile(const std::string& path)
{
    m_pRecentFile->setText(ToQString(path));
    m_App.GetSettings().SetRecentScadaConfigFile(path);
}

void CDlgScadaConfiguration::OnReceive()
{
    const std::string name = m_Configuration.GetProtocol();
    bool available = false;
    std::string mapping;
    std::string errorDetails;
    // Receiving is tried only with a connection. If connecting fails, errorDetails is still empty
    // and the message has just the protocol to name.
    if (!EnsureConnected() || !m_Configuration.ReceiveMapping(available, mapping, errorDetails))
    {
        ShowMessage(MessageText::Format(LoadString(IDS_SCADA_MAPPING_NOT_RECEIVED), {name, errorDetails}),
                    MessageButtons::ok, MessageIcon::error);
        return;
    }
    // The call itself succeeded but there is no mapping to save, so this is information and not an
    // error, and no path is asked for.
    if (!available)
    {
        ShowMessage(MessageText::Format(LoadString(IDS_SCADA_NO_USER_MAPPING), {name}), MessageButtons::ok,
                    MessageIcon::information);
        return;
    }
    const CFileUtilities files(m_App);
    std::string path;
    int filterIndex = 1;
    // Cancelling, an empty path and a failed save all end here, before the path is remembered. The
    // order of the operands ensures that nothing is written without a path.
    if (!m_App.ShowSaveFileDialog(
            files.GetSaveFileDialog(ToUtf8(m_pRecentFile->text()), CFileUtilities::KIND_SCADA_MAPPING), path,
            filterIndex) ||
        path.empty() || !CFileUtilities::SaveDataToFile(path, mapping))
        return;
    SetRecentFile(path);
    // The question appears only if the tool exists, and only after the file has been written,
    // because the tool is started on that path.
    if (m_App.GetSiblingPrograms().ScadaToolExists() &&
        ShowMessage(LoadString(IDS_SCADA_OPEN_WITH_TOOL), MessageButtons::yes_no, MessageIcon::question) ==
            MessageAnswer::yes)
        m_App.GetSiblingPrograms().StartScadaMappingTool(path, m_App.GetSiblingOptions());
}

void CDlgScadaConfiguration::OnSelectAndSend()
{
    // Connecting comes before the file choice, so a user without a device is not asked for a file
    // in vain.
    if (!EnsureConnected())
        return;
    const CFileUtilities files(m_App);
    std::string path;
    if (!m_App.ShowOpenFileDialog(
            files.GetOpenFileDialog(ToUtf8(m_pRecentFile->text()), CFileUtilities::KIND_SCADA_MAPPING),
            path) ||
        path.empty())
        return;
    // Remembered before the question, so answering No still makes this the recent file.
    SetRecentFile(path);
    if (ShowMessage(LoadString(IDS_SCADA_SEND_QUESTION), MessageButtons::yes_no, MessageIcon::question) ==
        MessageAnswer::yes)
        m_Configuration.SendMappingFileToDevice(path);
}

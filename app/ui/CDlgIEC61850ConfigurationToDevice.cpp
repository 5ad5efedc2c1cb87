/*
 * Lets the user pick an SCD file and its edition, shows the device data and the validation log
 * found in it, and decides whether it may be sent. The file, the results and the rules for the
 * buttons live in the CIEC61850ConfigurationCheck given by the caller; the dialog displays them. A
 * change of file or edition runs through Validate, which reloads the check, refills both lists and
 * then updates the controls. Sending only ends the dialog with an accepted result, so the transfer
 * is left to the caller. The check is held by reference and must outlive the dialog.
 */
#include "app/ui/CDlgIEC61850ConfigurationToDevice.h"

#include "app/CIEC61850ConfigurationCheck.h"
#include "app/CIEC61850_Support.h"
#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CDlgIEC61850ValidationLogDetails.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "iec61850/SclSettings.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/MessageText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace
{

// Key under which the access manager is asked for the category that the dialog shows as access
// level.
constexpr const char* ACCESS_KEY = "hmiIEC61850";

// Builds the common look of the configuration list and the log list. The model stays with its
// creator, because setModel does not take ownership.
CDefaultListCtrl* TwoColumnList(QStandardItemModel* rows, const QString& first, const QString& second,
                                QWidget* parent)
{
    auto* list = new CDefaultListCtrl(parent);
    rows->setHorizontalHeaderLabels({first, second});
    list->setModel(rows);
    list->setShowGrid(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Widths can be set only once the model is attached, since the header has no sections before
    // that. The second width is a starting value, as the last section stretches.
    list->setColumnWidth(0, 200);
    list->setColumnWidth(1, 360);
    list->horizontalHeader()->setStretchLastSection(true);
    list->verticalHeader()->setDefaultSectionSize(20);
    list->verticalHeader()->hide();
    list->setIconSize(QSize(16, 16));
    list->setWordWrap(false);
    list->setMinimumSize(580, 130);
    return list;
}

QLabel* IconLabel(QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(parent->style()->standardIcon(icon).pixmap(16, 16));
    return label;
}

// A log text on one line of the list: its line breaks as " | ".
QString OneLine(const std::string& text)
{
    QString line = ToQString(text);
    // The pair has to be replaced before the single line feed: "a\r\nb" becomes "a | b", while the
    // other order would leave the carriage return behind in the text.
    line.replace("\r\n", " | ").replace('\n', " | ");
    return line;
}

} // namespace

// The initializers pass the row models to TwoColumnList, so the class must declare each model
// before its list. The body then builds the layout, fills the fields, connects the signals and
// runs the first validation, in that order.
CDlgIEC61850ConfigurationToDevice::CDlgIEC61850ConfigurationToDevice(CIEC61850ConfigurationCheck& check,
                                                                     QWidget* parent)
    : QDialog(parent), m_Check(check), m_pToolTip(new CCustomToolTipCtrl(this)), m_pPath(new QLineEdit(this)),
      m_pBrowse(new QPushButton("...", this)), m_pEdition(new QComboBox(this)),
      m_pConfigurationRows(new QStandardItemModel(0, 2, this)),
      m_pConfigurationList(TwoColumnList(m_pConfigurationRows, ToQString(LoadString(IDS_COLUMN_NAME)),
                                         ToQString(LoadString(IDS_COLUMN_VALUE)), this)),
      m_pLogRows(new QStandardItemModel(0, 2, this)),
      m_pLogList(TwoColumnList(m_pLogRows, "Context", "Details", this)),
      m_pDetails(new QPushButton("...", this)), m_pAccessIcon(IconLabel(QStyle::SP_DialogYesButton, this)),
      m_pAccessCaption(new QLabel("Access Level:", this)), m_pAccessLevel(new QLabel(this)),
      m_pFailureIcon(IconLabel(QStyle::SP_MessageBoxWarning, this)),
      m_pFailureNote(new QLabel(
          "Validation of the SCD File failed. Sending to the device is blocked by default. ", this)),
      m_pSendAnyway(new QCheckBox("Enable to Send Configuration with failed validation anyway.", this)),
      m_pSend(new QPushButton("Send Config.", this)), m_pSaveLogging(new QPushButton("Save Logging", this)),
      m_pCancel(new QPushButton("Cancel", this)), m_pHelp(new QPushButton("Help", this))
{
    setObjectName("IEC61850ConfigurationToDevice");
    setWindowTitle("Send IEC 61850 Configuration to Device");
    setSizeGripEnabled(true);
    m_pPath->setReadOnly(true);
    m_pPath->setObjectName("ScdPath");
    m_pBrowse->setFixedWidth(32);
    m_pDetails->setFixedWidth(32);
    m_pFailureNote->setStyleSheet("color: #a02020;");
    QFont bold = m_pAccessLevel->font();
    bold.setBold(true);
    m_pAccessLevel->setFont(bold);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_pPath, 1);
    fileRow->addWidget(m_pBrowse);
    fileRow->addWidget(new QLabel("Edition:", this));
    fileRow->addWidget(m_pEdition);
    auto* logHead = new QHBoxLayout;
    logHead->addWidget(new QLabel("Validation Logging from above SCD File:", this), 1);
    logHead->addWidget(m_pDetails);
    auto* accessRow = new QHBoxLayout;
    accessRow->addWidget(m_pAccessIcon);
    accessRow->addWidget(m_pAccessCaption);
    accessRow->addWidget(m_pAccessLevel);
    accessRow->addStretch(1);
    auto* failureRow = new QHBoxLayout;
    failureRow->addWidget(m_pFailureIcon);
    failureRow->addWidget(m_pFailureNote, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pSend);
    buttons->addWidget(m_pSaveLogging);
    buttons->addStretch(1);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Substation Configuration Description (SCD) File:", this));
    layout->addLayout(fileRow);
    layout->addWidget(new QLabel("Device Configuration Data from above SCD File:", this));
    // The stretch factors 1 here and 2 at the log list share out extra height: of 90 additional
    // pixels the log gets about 60.
    layout->addWidget(m_pConfigurationList, 1);
    layout->addLayout(logHead);
    layout->addWidget(m_pLogList, 2);
    layout->addLayout(accessRow);
    layout->addLayout(failureRow);
    layout->addWidget(m_pSendAnyway);
    layout->addLayout(buttons);
    resize(640, 560);

    m_pToolTip->AddToolWithDescription(
        m_pBrowse, "Select an existing\nSubstation Configuration Description (SCD) file", true, 0);
    m_pToolTip->AddToolWithDescription(m_pDetails, "Display Details of selected validation logging entry",
                                       true, 0);
    m_pToolTip->AddToolWithDescription(
        m_pEdition, "Select corresponding version of SCD file, before Validation of file is started.", true,
        0);
    m_pToolTip->AddToolWithDescription(
        m_pSaveLogging, "Save Device Configuration Data and Validation Logging Report as Text file", true, 0);
    m_pToolTip->AddToolWithDescription(
        m_pSend, "Send the configuration of the SCD file to the connected device", true, 0);
    m_pToolTip->AddDialogButtons(nullptr, 0, m_pCancel, m_pHelp);

    CIEC61850_Support& support = m_Check.GetSupport();
    const std::vector<std::string>& versions = support.GetSupportedVersions();
    m_bFilling = true;
    for (std::size_t i = 0; i < versions.size(); ++i)
        if (i == 0 || versions[i] != versions[i - 1])
            m_pEdition->addItem(ToQString(SclSettings::EditionName(versions[i])));
    m_pEdition->setCurrentIndex(0);
    const std::string recent = support.GetApp().GetSettings().GetRecentIEC61850SCDFile();
    if (!recent.empty())
    {
        // SelectFile makes the recent file the current one and returns the row of its edition, so
        // the box must have its entries by now. Without a recent file the first edition stays
        // selected and the path field stays empty.
        m_pEdition->setCurrentIndex(m_Check.SelectFile(recent));
        m_pPath->setText(ToQString(recent));
    }
    m_bFilling = false;

    CDeviceAccessManager& access = support.GetApp().GetDeviceAccessManager();
    const std::string category = access.GetEntryText(ACCESS_KEY);
    m_pAccessLevel->setText(ToQString(access.GetAccessLevelName(category)));
    // With no category for this key the icon, the caption and the level are hidden together, so no
    // caption is left without a value.
    for (QWidget* widget : {static_cast<QWidget*>(m_pAccessIcon), static_cast<QWidget*>(m_pAccessCaption),
                            static_cast<QWidget*>(m_pAccessLevel)})
        widget->setVisible(!category.empty());

    // The signals are connected after the edition box has been filled, so filling it starts no
    // validation.
    connect(m_pBrowse, &QPushButton::clicked, this, &CDlgIEC61850ConfigurationToDevice::OnBrowse);
    connect(m_pEdition, &QComboBox::currentIndexChanged, this,
            &CDlgIEC61850ConfigurationToDevice::OnEditionChanged);
    connect(m_pSendAnyway, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    connect(m_pDetails, &QPushButton::clicked, this, &CDlgIEC61850ConfigurationToDevice::OnShowDetails);
    // doubleClicked delivers a model index that OnShowDetails does not take; Qt drops the surplus
    // argument, which lets the button and the list share the handler.
    connect(m_pLogList, &QAbstractItemView::doubleClicked, this,
            &CDlgIEC61850ConfigurationToDevice::OnShowDetails);
    connect(m_pSend, &QPushButton::clicked, this, &CDlgIEC61850ConfigurationToDevice::OnSend);
    connect(m_pSaveLogging, &QPushButton::clicked, this, &CDlgIEC61850ConfigurationToDevice::OnSaveLogging);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this,
            [this] { CProgramHelp::Show(m_Check.GetSupport().GetApp()); });
    // Runs even without a file, because this call also brings the lists, the buttons and the
    // failure note into their first state.
    Validate({});
}

// Brings the check and the display to the same state; whoever changes the file or the edition has
// to call it afterwards. The lists are filled and the controls set only when the new results are
// there.
void CDlgIEC61850ConfigurationToDevice::Validate(const std::string& version)
{
    // Override cursors form a stack in Qt, so this call needs exactly one matching restore. A
    // return added in between would leave the wait cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Permission to send despite a failed validation holds for one result only and is withdrawn
    // before the next. If the box was checked, its signal runs UpdateControls once on the old
    // results; the call at the end corrects that.
    m_pSendAnyway->setChecked(false);
    m_Check.LoadAndValidate({}, version);
    QApplication::restoreOverrideCursor();
    FillLists();
    UpdateControls();
}

// Rebuilds both lists from the check. Rows are removed instead of clearing the models, since
// clear() would also drop the column headers. The new items belong to the models, which delete
// them with their rows.
void CDlgIEC61850ConfigurationToDevice::FillLists()
{
    m_pConfigurationRows->removeRows(0, m_pConfigurationRows->rowCount());
    for (const auto& [name, value] : m_Check.GetDeviceConfig().rows)
        m_pConfigurationRows->appendRow(
            {new QStandardItem(ToQString(name)), new QStandardItem(ToQString(value))});
    m_pLogRows->removeRows(0, m_pLogRows->rowCount());
    // Log rows are added in the order of the entries, so row n shows entry n. Keep it that way:
    // OnShowDetails hands the list and the entries side by side to the details dialog.
    for (const SclLogEntry& entry : m_Check.GetLogEntries())
    {
        auto* context =
            new QStandardItem(CUiResources::Icon(CIEC61850ConfigurationCheck::LogIcon(entry.m_level)),
                              ToQString(CIEC61850_Support::GetContextName(entry.m_context)));
        auto* text = new QStandardItem(OneLine(entry.m_text));
        // The tooltip keeps the original line breaks that the single-line cell replaces.
        text->setToolTip(ToQString(entry.m_text));
        m_pLogRows->appendRow({context, text});
    }
    // Starts at the newest end of the log with a selected row, so the details button has an entry
    // to show. With an empty log the focus stays where it was.
    if (m_pLogRows->rowCount() > 0)
    {
        const int last = m_pLogRows->rowCount() - 1;
        m_pLogList->selectRow(last);
        m_pLogList->scrollTo(m_pLogRows->index(last, 0));
        m_pLogList->setFocus();
    }
}

// Takes the states from the check, which gets the check box as input because its mark can
// influence the outcome. Call it after a validation and after a change of the box; it starts no
// validation itself.
void CDlgIEC61850ConfigurationToDevice::UpdateControls()
{
    const CIEC61850ConfigurationCheck::dt_controls controls = m_Check.GetControls(m_pSendAnyway->isChecked());
    m_pFailureIcon->setVisible(controls.failureNote);
    m_pFailureNote->setVisible(controls.failureNote);
    m_pSendAnyway->setEnabled(controls.sendAnyway);
    // The check box is offered only where it can be used: in the service information mode.
    m_pSendAnyway->setVisible(m_Check.GetSupport().GetApp().IsServiceInfo());
    m_pSend->setEnabled(controls.ok);
    m_pDetails->setEnabled(controls.details);
    m_pSaveLogging->setEnabled(controls.saveLogging);
}

// Makes a file the current one and validates it. The flag keeps the edition change from running
// OnEditionChanged, which would set the version and validate a first time. The explicit call is
// needed in any case, because the box sends no signal when the new file has the same edition as
// the last.
void CDlgIEC61850ConfigurationToDevice::OpenScdFile(const QString& path)
{
    m_pPath->setText(path);
    m_bFilling = true;
    m_pEdition->setCurrentIndex(m_Check.SelectFile(ToUtf8(path)));
    m_bFilling = false;
    Validate({});
}

// Starts from the file currently held by the check. Cancelling or an empty path leaves the file,
// the lists and the buttons unchanged.
void CDlgIEC61850ConfigurationToDevice::OnBrowse()
{
    dt_file_dialog dialog;
    dialog.defaultExtension = "SCD";
    dialog.fileMustExist = true;
    dialog.filter = MessageText::Format(LoadString(IDS_SCD_FILE_FILTER), {"SCD", "SCD"});
    dialog.initialPath = m_Check.GetScdPath();
    std::string path;
    if (m_Check.GetSupport().GetApp().ShowOpenFileDialog(dialog, path) && !path.empty())
        OpenScdFile(ToQString(path));
}

// Reacts to a choice by the user only: m_bFilling marks changes made by the dialog itself, and a
// negative index means that the box has no current entry. The version has to be set before
// Validate, which reads the file again under it.
void CDlgIEC61850ConfigurationToDevice::OnEditionChanged(int index)
{
    if (m_bFilling || index < 0)
        return;
    const std::vector<std::string>& versions = m_Check.GetSupport().GetSupportedVersions();
    if (static_cast<std::size_t>(index) < versions.size())
        m_Check.GetSupport().SetSclVersion(versions[static_cast<std::size_t>(index)]);
    Validate({});
}

void CDlgIEC61850ConfigurationToDevice::OnShowDetails()
{
    if (m_Check.GetLogEntries().empty())
        return;
    // The details dialog works on the list itself and on the entries of the check, both of which
    // outlast it. exec() blocks until it closes; then the focus returns to the list, so the arrow
    // keys work there again.
    CDlgIEC61850ValidationLogDetails details(m_pLogList, m_Check.GetIpAddress(), m_Check.GetLogEntries(),
                                             this);
    details.exec();
    m_pLogList->setFocus();
}

// Asks for confirmation only when the check box is set, that is when a failed validation is to be
// overridden. No is the default answer, and anything but Yes keeps the dialog open with its state
// unchanged.
void CDlgIEC61850ConfigurationToDevice::OnSend()
{
    if (m_pSendAnyway->isChecked())
    {
        dt_message question;
        question.text = LoadString(IDS_IEC61850_SEND_ANYWAY);
        question.buttons = MessageButtons::yes_no;
        question.icon = MessageIcon::warning;
        question.defaultAnswer = MessageAnswer::no;
        if (ShowMessage(question) != MessageAnswer::yes)
            return;
    }
    accept();
}

// Writes the report built from the check's present results, so it matches the lists on display.
// The file dialog is told to ask before an existing file is replaced, and nothing is written after
// a cancel or with an empty path.
void CDlgIEC61850ConfigurationToDevice::OnSaveLogging()
{
    dt_file_dialog dialog;
    dialog.defaultExtension = "txt";
    dialog.overwritePrompt = true;
    dialog.filter = MessageText::Format(LoadString(IDS_TEXT_FILE_FILTER), {"txt", "txt"});
    std::string path;
    int filterIndex = 1;
    if (m_Check.GetSupport().GetApp().ShowSaveFileDialog(dialog, path, filterIndex) && !path.empty())
        CFileUtilities::WriteFile(path, m_Check.BuildReport());
}

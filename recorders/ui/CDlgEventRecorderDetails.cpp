/*
 * Shows a single event as read-only fields and steps through the event list. m_Logic holds the
 * position and the texts of the current event, while ShowSelectedRecord here only copies them into
 * the widgets and updates the two step buttons. Next and Previous therefore call m_Logic first and
 * refresh the widgets afterwards, and the constructor does the same for the first event. Whether
 * the grid fault row appears is settled once, when the dialog is built.
 */
#include "recorders/ui/CDlgEventRecorderDetails.h"

#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "recorders/ui/RecorderDialogSupport.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using namespace RecorderDialogSupport;

namespace
{

// Read-only rather than disabled, so the user can still select and copy the text. The parent
// widget owns the field.
QLineEdit* NewField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setMinimumWidth(260);
    return field;
}

// Device and model texts are plain text, whatever they hold.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // By default QLabel guesses the format, and a text such as "<b>I</b>" would lose its tags and
    // appear bold. The setting also holds for later setText calls, which the state label gets with
    // each record.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// The state label starts with a placeholder text, which the first ShowSelectedRecord below
// replaces.
CDlgEventRecorderDetails::CDlgEventRecorderDetails(CRecorderHost& host, CDeviceDataList& owner,
                                                   CEventRecorderListCtrl& list, QWidget* parent)
    : QDialog(parent), m_Logic(host, owner, list), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pStateLabel(NewLabel(this, "StateLabel", "<Name of the state:>")), m_pState(NewField(this, "State")),
      m_pDate(NewField(this, "Date")), m_pFault(NewField(this, "FaultNumber")),
      m_pGridFaultLabel(NewLabel(this, "GridFaultLabel", "Grid Fault Number:")),
      m_pGridFault(NewField(this, "GridFaultNumber")), m_pHelpPicture(new QLabel(this)),
      m_pHelp(new QPlainTextEdit(this)), m_pNext(NewButton(this, "Next", "Next", IDB_NEXT)),
      m_pPrevious(NewButton(this, "Previous", "Previous", IDB_PREVIOUS)),
      m_pClose(NewButton(this, "Close", "Close"))
{
    setObjectName("EventRecorderDetails");
    setWindowIcon(CUiResources::Icon(IDI_EVENT_DETAILS));
    m_pHelp->setObjectName("HelpText");
    m_pHelp->setReadOnly(true);
    m_pHelp->setMinimumHeight(80);
    m_pHelpPicture->setPixmap(CUiResources::Bitmap(IDB_HELP_INFORMATION));
    m_pHelpPicture->setAlignment(Qt::AlignTop);

    auto* fields = new QGridLayout;
    fields->addWidget(m_pStateLabel, 0, 0);
    fields->addWidget(m_pState, 0, 1);
    fields->addWidget(NewLabel(this, "DateLabel", "Date of Record:"), 1, 0);
    fields->addWidget(m_pDate, 1, 1);
    fields->addWidget(NewLabel(this, "FaultLabel", "Fault Number:"), 2, 0);
    fields->addWidget(m_pFault, 2, 1);
    // The grid fault label and field have the last grid row to themselves, so hiding both leaves
    // no gap between other fields.
    fields->addWidget(m_pGridFaultLabel, 3, 0);
    fields->addWidget(m_pGridFault, 3, 1);
    auto* help = new QHBoxLayout;
    help->addWidget(m_pHelpPicture);
    help->addWidget(m_pHelp, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pNext);
    buttons->addWidget(m_pPrevious);
    buttons->addStretch();
    buttons->addWidget(m_pClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(help, 1);
    layout->addLayout(buttons);

    m_pToolTip->AddToolWithDescription(m_pNext, ToQString(LoadString(IDS_TIP_NEXT_RECORD)), true, IDB_NEXT);
    m_pToolTip->AddToolWithDescription(m_pPrevious, ToQString(LoadString(IDS_TIP_PREVIOUS_RECORD)), true,
                                       IDB_PREVIOUS);
    m_pToolTip->AddDialogButtons(nullptr, 0, m_pClose, nullptr);
    // The casts give both pointers one common type; a braced list of a QPlainTextEdit and a QLabel
    // pointer would not compile in this loop.
    for (QWidget* widget : {static_cast<QWidget*>(m_pHelp), static_cast<QWidget*>(m_pHelpPicture)})
        m_pToolTip->AddToolWithDescription(widget, ToQString(LoadString(IDS_TIP_HELP_INFORMATION)), false, 0);
    connect(m_pNext, &QPushButton::clicked, this,
            [this]
            {
                // OnNext changes only m_Logic; without the refresh the old event would stay on
                // screen.
                m_Logic.OnNext();
                ShowSelectedRecord();
            });
    connect(m_pPrevious, &QPushButton::clicked, this,
            [this]
            {
                m_Logic.OnPrevious();
                ShowSelectedRecord();
            });
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    AddPageKeys(*this, *m_pNext, *m_pPrevious);

    // Asked once, so the answer holds for each event stepped to later. It is applied before the
    // resize below because hidden widgets do not count in the size hint.
    const bool hidden = m_Logic.IsGridFaultHidden();
    m_pGridFaultLabel->setVisible(!hidden);
    m_pGridFault->setVisible(!hidden);
    // m_Logic has to read the event before the dialog's own method can copy it.
    m_Logic.ShowSelectedRecord();
    ShowSelectedRecord();
    // Each dimension is raised separately: a size hint of 400 by 350 becomes 460 by 350.
    resize(sizeHint().expandedTo(QSize(460, 300)));
}

void CDlgEventRecorderDetails::ShowSelectedRecord()
{
    const dt_event_details& details = m_Logic.GetDetails();
    setWindowTitle(ToQString(details.title));
    m_pStateLabel->setText(ToQString(details.stateLabel));
    m_pState->setText(ToQString(details.state));
    m_pDate->setText(ToQString(details.date));
    m_pFault->setText(ToQString(details.faultNumber));
    // Filled even while the field is hidden, so no special case is needed here.
    m_pGridFault->setText(ToQString(details.gridFaultNumber));
    // Set as plain text, so any markup in the help text is shown literally.
    m_pHelp->setPlainText(ToQString(details.helpText));
    // Refreshed with each record, because the possible directions depend on the position in the
    // list.
    m_pNext->setEnabled(m_Logic.CanGoNext());
    m_pPrevious->setEnabled(m_Logic.CanGoPrevious());
}

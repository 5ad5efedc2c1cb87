/*
 * Shows one validation message at a time, taken from the row that is current in the caller's list;
 * the dialog keeps no position of its own. The buttons and the page keys go through Move, which
 * selects another row in that list, and ShowSelected then fills the fields from it. The row number
 * is also the index into m_entries, so the list and the entries must be in the same order.
 */
#include "app/ui/CDlgIEC61850ValidationLogDetails.h"

#include "app/CIEC61850ConfigurationCheck.h"
#include "app/CIEC61850_Support.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace
{

QLineEdit* ReadOnlyField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    return field;
}

} // namespace

// The list is not owned and is read and changed while the user pages, so it must outlive this
// dialog. Its current row should be set beforehand, because the constructor ends by showing it.
CDlgIEC61850ValidationLogDetails::CDlgIEC61850ValidationLogDetails(QTableView* list, std::string ipAddress,
                                                                   std::vector<SclLogEntry> entries,
                                                                   QWidget* parent)
    : QDialog(parent), m_list(list), m_ipAddress(std::move(ipAddress)), m_entries(std::move(entries)),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pIcon(new QLabel(this)), m_pType(ReadOnlyField(this)),
      m_pContext(ReadOnlyField(this)), m_pStatus(ReadOnlyField(this)), m_pDetails(new QPlainTextEdit(this)),
      m_pPrevious(new QPushButton("Previous", this)), m_pNext(new QPushButton("Next", this)),
      m_pClose(new QPushButton("Close", this))
{
    setObjectName("IEC61850ValidationLogDetails");
    setWindowTitle("IEC 61850 Validation Logging Entry Details");
    setSizeGripEnabled(true);
    m_pDetails->setReadOnly(true);
    // A fixed-pitch face keeps the columns of the library's texts in line.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSize(8);
    m_pDetails->setFont(fixed);
    m_pDetails->setMinimumHeight(140);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(m_pIcon);
    typeRow->addWidget(m_pType, 1);
    auto* fields = new QFormLayout;
    fields->addRow("Type:", typeRow);
    fields->addRow("Context:", m_pContext);
    fields->addRow("Status:", m_pStatus);
    fields->addRow("Details:", m_pDetails);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_pPrevious);
    buttons->addWidget(m_pNext);
    buttons->addStretch(1);
    buttons->addWidget(m_pClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    resize(520, 320);

    m_pToolTip->AddToolWithDescription(m_pNext, "Show the next entry (Page Down)", true, 0);
    m_pToolTip->AddToolWithDescription(m_pPrevious, "Show the previous entry (Page Up)", true, 0);
    m_pToolTip->AddDialogButtons(nullptr, 0, m_pClose, nullptr);
    connect(m_pNext, &QPushButton::clicked, this, &CDlgIEC61850ValidationLogDetails::OnNext);
    connect(m_pPrevious, &QPushButton::clicked, this, &CDlgIEC61850ValidationLogDetails::OnPrevious);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    // This comes after the widgets are built because findChildren sees only those that exist by
    // now. It searches recursively, so the inner widgets of the details field get the filter too.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    ShowSelected();
}

bool CDlgIEC61850ValidationLogDetails::eventFilter(QObject* watched, QEvent* event)
{
    // Page Down and Page Up page through the entries wherever the focus is, the details field too.
    if (event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp)
        {
            // The key is consumed even when Move stays at the first or last entry, so it never
            // scrolls the details text instead.
            Move(key == Qt::Key_PageDown ? 1 : -1);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The filter is installed on the children only; keys that reach the dialog itself are passed
// through the same function here. Other keys go on to QDialog, which closes on Escape.
void CDlgIEC61850ValidationLogDetails::keyPressEvent(QKeyEvent* event)
{
    if (!eventFilter(this, event))
        QDialog::keyPressEvent(event);
}

void CDlgIEC61850ValidationLogDetails::ShowSelected()
{
    const QModelIndex current = m_list->currentIndex();
    // Without a current row, or with a row beyond the entries, the fields and buttons stay as they
    // are.
    if (!current.isValid() || current.row() >= static_cast<int>(m_entries.size()))
        return;
    const int row = current.row();
    const SclLogEntry& entry = m_entries[static_cast<std::size_t>(row)];
    m_pIcon->setPixmap(
        CUiResources::Icon(CIEC61850ConfigurationCheck::LogIcon(entry.m_level)).pixmap(16, 16));
    m_pType->setText(CIEC61850ConfigurationCheck::LevelWord(entry.m_level));
    m_pContext->setText(ToQString(CIEC61850_Support::GetContextName(entry.m_context)));
    m_pStatus->setText(ToQString(CIEC61850_Support::GetMessageText(entry.m_code, m_ipAddress)));
    m_pDetails->setPlainText(ToQString(entry.m_text));
    // With three entries, row 0 disables Previous, and row 2 disables Next since 2 + 1 is not
    // below 3.
    m_pPrevious->setEnabled(row > 0);
    m_pNext->setEnabled(row + 1 < static_cast<int>(m_entries.size()));
}

void CDlgIEC61850ValidationLogDetails::Move(int step)
{
    // An invalid index has row -1, so with nothing current Next goes to row 0, while Previous
    // gives -2 and is refused below.
    const int row = m_list->currentIndex().row() + step;
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return;
    m_list->selectRow(row);
    m_list->scrollTo(m_list->model()->index(row, 0));
    // This must follow selectRow, because ShowSelected takes the row from the list and not from an
    // argument.
    ShowSelected();
}

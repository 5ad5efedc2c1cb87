/*
 * Compares the loaded data with a parameter file and lets the user take single values from the
 * file over. OnBrowse obtains a path and LoadAndCompare has the logic object produce the rows,
 * which ShowRow displays. A click in the arrow column or Alt+Left marks the selected row's value
 * as taken over, and such values stay pending in the logic until the dialog closes. Only then does
 * reject ask whether to apply them, and m_bApplied records a yes for the caller. List rows and
 * logic rows share the same index throughout.
 */
#include "dialogs/ui/CDlgCompareParameterWithFile.h"

#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CDlgPrintLines.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QAction>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace
{

// The row images: listed only for the service information, may be taken over, the current value
// and the value taken over.
constexpr std::uint32_t IDI_SERVICE_ONLY = 546;
constexpr std::uint32_t IDI_TAKE_OVER = 535;
constexpr std::uint32_t IDI_CURRENT_VALUE = 333;
constexpr std::uint32_t IDI_TAKEN_OVER = 335;
constexpr std::uint32_t IDB_BROWSE_FOLDER = 297;
// Index of the narrow arrow column; the header setup, the click handler and ShowRow all depend on
// it.
constexpr int TAKE_OVER_COLUMN = 2;

} // namespace

CDlgCompareParameterWithFile::CDlgCompareParameterWithFile(CDataModelToHMI& current,
                                                           CParameterfileUtilities& service,
                                                           CParameterFileHost& host,
                                                           CDeviceModelSource& device, bool serviceInfo,
                                                           std::string programName, QWidget* parent)
    : QDialog(parent), m_Logic(current), m_Service(service), m_Host(host), m_Device(device),
      m_bServiceInfo(serviceInfo), m_ProgramName(std::move(programName)), m_pPath(new QLineEdit(this)),
      m_pBrowse(new QPushButton(this)), m_pList(new CDefaultListCtrl(this)),
      m_pRows(new QStandardItemModel(0, 4, this)), m_pCount(new QLineEdit(this)),
      m_pPrint(new QPushButton("Print...", this))
{
    setObjectName("CompareWithFileDialog");
    setWindowTitle(ToQString(LoadString(IDS_CAPTION_COMPARE_FILE)));
    m_pPath->setObjectName("FilePath");
    m_pPath->setReadOnly(true);
    m_pBrowse->setObjectName("BrowseButton");
    const QPixmap folder = CUiResources::Bitmap(IDB_BROWSE_FOLDER);
    // Without the bitmap the button would be blank, so it shows dots instead.
    if (folder.isNull())
        m_pBrowse->setText("...");
    else
        m_pBrowse->setIcon(QIcon(folder));
    m_pBrowse->setToolTip(ToQString(LoadString(IDS_TIP_COMPARE_BROWSE)));
    m_pList->setObjectName("DifferencesList");
    m_pCount->setObjectName("CountField");
    m_pCount->setReadOnly(true);
    m_pCount->setMaximumWidth(70);
    m_pPrint->setObjectName("PrintButton");
    m_pPrint->setToolTip(ToQString(LoadString(IDS_TIP_COMPARE_PRINT)));
    m_pPrint->setEnabled(false);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("CloseButton");
    close->setToolTip(ToQString(LoadString(IDS_TOOLTIP_CLOSE_DIALOG)));
    auto* help = new QPushButton("Help", this);
    help->setObjectName("HelpButton");
    help->setToolTip(ToQString(LoadString(IDS_TOOLTIP_DIALOG_HELP)));
    help->setEnabled(false);

    const std::vector<std::string> headings = CCompareParameterWithFileLogic::GetHeadings();
    for (int column = 0; column < 4; ++column)
        m_pRows->setHorizontalHeaderItem(column, new QStandardItem(ToQString(headings[column])));
    m_pList->setModel(m_pRows);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setShowGrid(true);
    m_pList->setIconSize(QSize(16, 16));
    m_pList->verticalHeader()->hide();
    // Name, current value, arrow and file value. The last width is only a starting value, since
    // the last section stretches to fill the list.
    const int widths[] = {400, 200, 22, 170};
    for (int column = 0; column < 4; ++column)
        m_pList->setColumnWidth(column, widths[column]);
    // Keeps the user from resizing the arrow column, which holds nothing but an icon.
    m_pList->horizontalHeader()->setSectionResizeMode(TAKE_OVER_COLUMN, QHeaderView::Fixed);
    m_pList->horizontalHeader()->setStretchLastSection(true);

    // Alt+Left takes the selected row's value over.
    auto* takeOver = new QAction(this);
    takeOver->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    // The shortcut works while the focus is on the dialog or one of its children, such as the
    // list. The action appears in no menu, so it must be added to the dialog for the shortcut to
    // work at all.
    takeOver->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(takeOver);

    auto* file = new QHBoxLayout;
    file->addWidget(m_pPath, 1);
    file->addWidget(m_pBrowse);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(ToQString(LoadString(IDS_TOTALLY_DIFFERENT)), this));
    count->addWidget(m_pCount);
    count->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {m_pPrint, close, help})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Parameter file for compare:", this));
    layout->addLayout(file);
    layout->addWidget(m_pList, 1);
    layout->addLayout(count);
    layout->addLayout(buttons);
    resize(900, 460);

    connect(m_pBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_pList, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index)
            {
                // Clicks in the other columns only select the row, so a value is not taken over by
                // accident.
                if (index.column() == TAKE_OVER_COLUMN)
                    TakeOverSelectedValue();
            });
    connect(takeOver, &QAction::triggered, this, [this] { TakeOverSelectedValue(); });
    connect(m_pPrint, &QPushButton::clicked, this, [this] { OnPrint(); });
    connect(close, &QPushButton::clicked, this, &CDlgCompareParameterWithFile::reject);
}

void CDlgCompareParameterWithFile::OnBrowse()
{
    std::string path;
    // A cancelled selection or an empty path leaves the previous comparison on display.
    if (!m_Service.OpenParameterFileDlg(path, IDS_SELECT_COMPARE_FILE) || path.empty())
        return;
    LoadAndCompare(path);
}

// Empties the list, the count and the Print state before loading, so that after a failure no
// results of the previous file stand beside the new path.
void CDlgCompareParameterWithFile::LoadAndCompare(const std::string& path)
{
    m_pPath->setText(ToQString(path));
    m_pRows->removeRows(0, m_pRows->rowCount());
    m_pCount->clear();
    m_pPrint->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string message;
    const CCompareParameterWithFileLogic::Outcome outcome =
        m_Logic.LoadAndCompare(path, m_Host, m_Device, m_bServiceInfo, message);
    // Restored before the outcome is examined, so that the early return cannot leave the wait
    // cursor on and the message box appears with the normal one.
    QApplication::restoreOverrideCursor();
    if (outcome != CCompareParameterWithFileLogic::Outcome::compared)
    {
        // An outcome without a message ends quietly, with the list left empty.
        if (!message.empty())
            ShowMessage(message, MessageButtons::ok, MessageIcon::warning);
        return;
    }
    for (int row = 0; row < m_Logic.GetCount(); ++row)
    {
        // ShowRow fetches the cells with item, which returns null for a cell never set, so four
        // empty items are put in first. Rows are added in the logic's order, which lets the list
        // row serve as the logic's index later.
        m_pRows->appendRow({new QStandardItem, new QStandardItem, new QStandardItem, new QStandardItem});
        ShowRow(row);
    }
    m_pCount->setText(QString::number(m_Logic.GetCount()));
    m_pPrint->setEnabled(m_Logic.GetCount() > 0);
}

// Fills a row when the list is built and refreshes it after a takeover. Icons are therefore set in
// both cases, an empty one removing what was shown before.
void CDlgCompareParameterWithFile::ShowRow(int row)
{
    const dt_compare_row& data = m_Logic.GetRows()[static_cast<std::size_t>(row)];
    QStandardItem* name = m_pRows->item(row, 0);
    name->setText(ToQString(data.name));
    name->setIcon(data.serviceOnly ? CUiResources::Icon(IDI_SERVICE_ONLY) : QIcon());
    QStandardItem* current = m_pRows->item(row, 1);
    current->setText(ToQString(data.first));
    // The icon tells whether the value shown is still the current one or has been taken over from
    // the file.
    current->setIcon(CUiResources::Icon(data.takenOver ? IDI_TAKEN_OVER : IDI_CURRENT_VALUE));
    QStandardItem* arrow = m_pRows->item(row, TAKE_OVER_COLUMN);
    arrow->setIcon(data.selectable ? CUiResources::Icon(IDI_TAKE_OVER) : QIcon());
    if (data.selectable)
        arrow->setToolTip("Take the value from the file over (Alt+Left)");
    m_pRows->item(row, 3)->setText(ToQString(data.second));
}

void CDlgCompareParameterWithFile::TakeOverSelectedValue()
{
    const QModelIndexList selected = m_pList->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // Single selection allows at most one row, so the first entry is the only one.
    const int row = selected.front().row();
    // The row is redrawn only if the logic accepted the takeover; otherwise nothing on display has
    // changed.
    if (m_Logic.TakeOver(static_cast<std::size_t>(row)))
        ShowRow(row);
}

void CDlgCompareParameterWithFile::OnPrint()
{
    // Printing uses the logic's rows as they are now, after any takeovers made in the list.
    CDlgPrintLines print(m_ProgramName, m_Logic.GetPrintLines(ToUtf8(windowTitle())),
                         LoadString(IDS_PRINT_EXPORT_FILE), this);
    print.exec();
}

// Overridden because the Close button, Esc and the window's close box all end here, so the
// question about pending values cannot be bypassed by any of them.
void CDlgCompareParameterWithFile::reject()
{
    // The pending values are checked first, so without any the dialog closes with no question.
    // ApplyPending runs only on a yes; after a no the dialog still closes and IsApplied stays
    // false.
    if (!m_Logic.GetPending().empty() && ShowMessage(LoadString(IDS_APPLY_TAKEN_OVER), MessageButtons::yes_no,
                                                     MessageIcon::question) == MessageAnswer::yes)
    {
        m_Logic.ApplyPending();
        // Tells the caller to close the windows, renew dependencies and tree and mark the data
        // modified, none of which happens here.
        m_bApplied = true;
    }
    QDialog::reject();
}

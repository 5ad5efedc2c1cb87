/*
 * Builds two dialogs over the parameter sets of one model, each with a logic object that does the
 * real work while the dialog only moves data between it and the widgets. In the compare dialog a
 * valid pair of sets enables Compare, whose result fills the list and the count and decides
 * whether Print is available. In the copy dialog the chosen source determines the list of
 * checkable targets, and at least one checked target enables OK. Combo boxes count from 0 but sets
 * from 1, so indexes are converted on the way to the logic.
 */
#include "dialogs/ui/CDlgCompareParameterSets.h"

#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CDlgPrintLines.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace
{

// Creates a button owned by the parent. A tip of 0 means no tooltip, and then no string is loaded.
QPushButton* Button(QWidget* parent, const char* text, const char* name, std::uint32_t tip)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (tip != 0)
        button->setToolTip(ToQString(LoadString(tip)));
    return button;
}

// Names are added in set order, so the combo index plus 1 is the set number; sorting the combo
// would break that conversion.
void FillSets(QComboBox& combo, int count)
{
    for (const std::string& name : CompareLists::GetSetNames(count))
        combo.addItem(ToQString(name));
}

} // namespace

// ---- Compare ----

CDlgCompareParameterSets::CDlgCompareParameterSets(CDataModelToHMI& model, int setNumber, bool serviceInfo,
                                                   std::string programName, QWidget* parent)
    : QDialog(parent), m_Logic(model, setNumber), m_bServiceInfo(serviceInfo),
      m_ProgramName(std::move(programName)), m_pFirst(new QComboBox(this)), m_pSecond(new QComboBox(this)),
      m_pList(new CDefaultListCtrl(this)), m_pRows(new QStandardItemModel(0, 3, this)),
      m_pCount(new QLineEdit(this)),
      m_pCompare(Button(this, "Compare", "CompareButton", IDS_TIP_COMPARE_START)),
      m_pPrint(Button(this, "Print...", "PrintButton", IDS_TIP_COMPARE_PRINT))
{
    setObjectName("CompareParameterSetsDialog");
    setWindowTitle(ToQString(LoadString(IDS_CAPTION_COMPARE_SETS)));
    m_pFirst->setObjectName("FirstSet");
    m_pSecond->setObjectName("SecondSet");
    m_pList->setObjectName("DifferencesList");
    m_pCount->setObjectName("CountField");
    for (QComboBox* combo : {m_pFirst, m_pSecond})
    {
        FillSets(*combo, m_Logic.GetSetCount());
        combo->setToolTip(ToQString(LoadString(IDS_TIP_COMPARE_SETS)));
        combo->setMinimumWidth(160);
    }
    m_pFirst->setCurrentIndex(m_Logic.GetPreselectedIndex());
    // No second set is preselected, so the user has to pick one before a comparison can start.
    m_pSecond->setCurrentIndex(-1);

    m_pList->setModel(m_pRows);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setShowGrid(true);
    m_pList->verticalHeader()->hide();
    m_pList->setToolTip(ToQString(LoadString(IDS_TIP_COMPARE_LIST)));
    const std::vector<std::string>& headings = m_Logic.GetHeadings();
    for (int column = 0; column < 3; ++column)
        m_pRows->setHorizontalHeaderItem(column, new QStandardItem(ToQString(headings[column])));
    m_pList->setColumnWidth(0, 300);
    m_pList->setColumnWidth(1, 190);
    m_pList->horizontalHeader()->setStretchLastSection(true);
    m_pCount->setReadOnly(true);
    m_pCount->setMaximumWidth(70);

    m_pCompare->setDefault(true);
    // Both start disabled: Compare waits for a valid pair of sets, Print for a result with at
    // least one row.
    m_pCompare->setEnabled(false);
    m_pPrint->setEnabled(false);
    QPushButton* close = Button(this, "Close", "CloseButton", IDS_TOOLTIP_CLOSE_DIALOG);
    QPushButton* help = Button(this, "Help", "HelpButton", IDS_TOOLTIP_DIALOG_HELP);
    help->setEnabled(false);

    auto* sets = new QHBoxLayout;
    sets->addWidget(new QLabel("Compare:", this));
    sets->addWidget(m_pFirst);
    sets->addSpacing(12);
    sets->addWidget(new QLabel("with:", this));
    sets->addWidget(m_pSecond);
    sets->addStretch(1);
    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(ToQString(LoadString(IDS_TOTALLY_DIFFERENT)), this));
    count->addWidget(m_pCount);
    count->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {m_pCompare, m_pPrint, close, help})
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sets);
    layout->addWidget(new QLabel("List of different values:", this));
    layout->addWidget(m_pList, 1);
    layout->addLayout(count);
    layout->addLayout(buttons);
    resize(760, 420);

    // Connected only after the initial selections, so setting those does not run the handler and
    // Compare stays disabled until the user changes a set.
    connect(m_pFirst, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeSet(); });
    connect(m_pSecond, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeSet(); });
    connect(m_pCompare, &QPushButton::clicked, this, [this] { OnCompare(); });
    connect(m_pPrint, &QPushButton::clicked, this, [this] { OnPrint(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgCompareParameterSets::OnSelChangeSet()
{
    m_pCompare->setEnabled(
        CCompareParameterSetsLogic::CanCompare(m_pFirst->currentIndex(), m_pSecond->currentIndex()));
}

void CDlgCompareParameterSets::OnCompare()
{
    // OnCompare is public and can be called without the button, so the disabled button alone does
    // not guarantee a valid pair.
    if (!CCompareParameterSetsLogic::CanCompare(m_pFirst->currentIndex(), m_pSecond->currentIndex()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Converts indexes to set numbers: first index 0 and second index 2 compare sets 1 and 3. The
    // rows, count and headings read below are the results of this call.
    m_Logic.Compare(m_pFirst->currentIndex() + 1, m_pSecond->currentIndex() + 1, m_bServiceInfo);
    // Removes the rows but keeps the header items created in the constructor. Clearing the whole
    // model would delete them too, and horizontalHeaderItem would then return null in the loop
    // below.
    m_pRows->removeRows(0, m_pRows->rowCount());
    const std::vector<std::string>& headings = m_Logic.GetHeadings();
    for (int column = 0; column < 3; ++column)
        m_pRows->horizontalHeaderItem(column)->setText(ToQString(headings[column]));
    for (const dt_compare_row& row : m_Logic.GetRows())
        m_pRows->appendRow({new QStandardItem(ToQString(row.name)), new QStandardItem(ToQString(row.first)),
                            new QStandardItem(ToQString(row.second))});
    m_pCount->setText(QString::number(m_Logic.GetCount()));
    // A comparison without differences switches Print off again, even if an earlier one had
    // enabled it.
    m_pPrint->setEnabled(m_Logic.GetCount() > 0);
    QApplication::restoreOverrideCursor();
}

void CDlgCompareParameterSets::OnPrint()
{
    // Prints the rows of the last comparison, not the current combo selection: the sets may have
    // been changed since without a new Compare. The window title goes along as text for the
    // printout.
    CDlgPrintLines print(m_ProgramName, m_Logic.GetPrintLines(ToUtf8(windowTitle())),
                         LoadString(IDS_PRINT_EXPORT_FILE), this);
    print.exec();
}

// ---- Copy ----

CDlgCopyParameterSets::CDlgCopyParameterSets(CDataModelToHMI& model, int setNumber, QWidget* parent)
    : QDialog(parent), m_Logic(model, setNumber), m_pSource(new QComboBox(this)),
      m_pTargets(new QListWidget(this)), m_pOk(Button(this, "OK", "OkButton", IDS_TIP_COPY_START))
{
    setObjectName("CopyParameterSetsDialog");
    setWindowTitle(ToQString(LoadString(IDS_CAPTION_COPY_SETS)));
    m_pSource->setObjectName("SourceSet");
    m_pTargets->setObjectName("TargetSets");
    FillSets(*m_pSource, m_Logic.GetSetCount());
    m_pSource->setToolTip(ToQString(LoadString(IDS_TIP_COPY_SOURCE)));
    m_pTargets->setToolTip(ToQString(LoadString(IDS_TIP_COPY_TARGETS)));
    m_pTargets->setMinimumHeight(90);
    m_pOk->setDefault(true);
    m_pOk->setEnabled(false);
    QPushButton* cancel = Button(this, "Cancel", "CancelButton", IDS_TOOLTIP_CLOSE_DIALOG);
    QPushButton* help = Button(this, "Help", "HelpButton", IDS_TOOLTIP_DIALOG_HELP);
    help->setEnabled(false);

    auto* form = new QFormLayout;
    form->addRow("Copy from:", m_pSource);
    form->addRow("Copy to:", m_pTargets);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {m_pOk, cancel, help})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedWidth(330);

    m_pSource->setCurrentIndex(m_Logic.GetSourceIndex());
    // Called directly because the signal is not connected yet; without this call the target list
    // would stay empty until the user changed the source.
    OnSelChangeSource();
    connect(m_pSource, &QComboBox::currentIndexChanged, this, [this] { OnSelChangeSource(); });
    connect(m_pTargets, &QListWidget::itemChanged, this, [this] { OnItemChangedTargets(); });
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnCopy(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Rebuilds the target list for the selected source. Checks made for the previous source are lost,
// which is why OK is disabled as well.
void CDlgCopyParameterSets::OnSelChangeSource()
{
    // A combo without a selection reports -1, which is replaced by 0 so that the logic gets no
    // negative index.
    m_Logic.SetSourceIndex(m_pSource->currentIndex() < 0 ? 0 : m_pSource->currentIndex());
    // Changing items already in the list emits itemChanged, which would run OnItemChangedTargets
    // several times for each item while the list is half built. Only the widget's signals are
    // blocked, not its model's, so the view still updates.
    const QSignalBlocker block(m_pTargets);
    m_pTargets->clear();
    m_pOk->setEnabled(false);
    const std::vector<std::string> names = CompareLists::GetSetNames(m_Logic.GetSetCount());
    for (int set : m_Logic.GetTargetSets())
    {
        // Set numbers start at 1 and names at 0, so set 2 uses names[1]. Passing the list as
        // parent inserts the item and makes the list its owner.
        auto* item = new QListWidgetItem(ToQString(names[static_cast<std::size_t>(set - 1)]), m_pTargets);
        // The set number is stored with the item because a row need not match it: with targets 1,
        // 3 and 4, row 1 holds set 3. OnCopy reads it back from here.
        item->setData(Qt::UserRole, set);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box only once it has a check state, so the unchecked state is set
        // explicitly.
        item->setCheckState(Qt::Unchecked);
    }
}

// Looks through all rows again at every change, so unchecking the last checked target disables OK.
void CDlgCopyParameterSets::OnItemChangedTargets()
{
    bool any = false;
    for (int row = 0; row < m_pTargets->count(); ++row)
        any = any || m_pTargets->item(row)->checkState() == Qt::Checked;
    m_pOk->setEnabled(any);
}

void CDlgCopyParameterSets::OnCopy()
{
    std::vector<int> targets;
    for (int row = 0; row < m_pTargets->count(); ++row)
        if (m_pTargets->item(row)->checkState() == Qt::Checked)
            targets.push_back(m_pTargets->item(row)->data(Qt::UserRole).toInt());
    if (!targets.empty())
    {
        const int count = m_Logic.Copy(targets);
        // A negative count is stored as 0, so GetCopiedCount never goes below 0 and the caller's
        // follow-up work is skipped. The message gets the unchanged count.
        m_nCopied = count > 0 ? count : 0;
        ShowMessage(CCopyParameterSetsLogic::GetResultText(count), MessageButtons::ok,
                    MessageIcon::information);
    }
    // Closes the dialog whatever the copy gave; the caller learns the outcome from GetCopiedCount.
    accept();
}

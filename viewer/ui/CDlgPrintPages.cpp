/*
 * Shows the displayed rows with the page breaks between them and lets the user add or remove
 * manual ones. Each list item carries a signed number that says what it is, and the buttons follow
 * the sign of the selected one. A change goes to the manager first, is paginated on the print
 * canvas and is then read back into a new list. The manager and the canvas are held by reference
 * and must outlive the dialog.
 */
#include "viewer/ui/CDlgPrintPages.h"

#include "viewer/CDatenVerwaltung.h"
#include "viewer/ValueText.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/ui/CViewerImages.h"
#include "viewer/ui/ViewerUiText.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <string>

using namespace Viewer;

namespace
{

// The page dialog's images: a row, an automatic and a manual page break.
constexpr int ROW_IMAGE = 0;
constexpr int AUTOMATIC_BREAK_IMAGE = 3;
constexpr int MANUAL_BREAK_IMAGE = 4;

} // namespace

CDlgPrintPages::CDlgPrintPages(CDatenVerwaltung& manager, CCanvas& printCanvas, QWidget* parent)
    : QDialog(parent), m_Manager(manager), m_Canvas(printCanvas), m_Insert(Text(IDS_INSERT_PAGE_BREAK)),
      m_Remove(Text(IDS_REMOVE_PAGE_BREAK)), m_Continue(Text(IDS_CONTINUE))
{
    setObjectName("CDlgPrintPages");
    setWindowTitle(Text(IDS_PRINT_PAGES_TITLE));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* heading = new QLabel(Text(IDS_PRINT_CHANNEL_COLUMN));
    left->addWidget(heading);
    m_List.setIconSize(QSize(16, 16));
    m_List.setMinimumWidth(250);
    m_List.setSelectionMode(QAbstractItemView::SingleSelection);
    left->addWidget(&m_List, 1);
    left->addWidget(&m_Count);
    layout->addLayout(left, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(&m_Continue);
    buttons->addSpacing(12);
    buttons->addWidget(&m_Insert);
    buttons->addWidget(&m_Remove);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    m_Continue.setDefault(true);

    connect(&m_List, &QListWidget::itemSelectionChanged, this, &CDlgPrintPages::OnSelection);
    connect(&m_Insert, &QPushButton::clicked, this, &CDlgPrintPages::InsertBreak);
    connect(&m_Remove, &QPushButton::clicked, this, &CDlgPrintPages::RemoveBreak);
    connect(&m_Continue, &QPushButton::clicked, this, &QDialog::accept);
    RefillPageList();
    resize(500, 420);
}

void CDlgPrintPages::RefillPageList()
{
    m_List.clear();
    m_PageCount = 0;
    // The new list has no selection, so neither button has an item to work on.
    m_Insert.setEnabled(false);
    m_Remove.setEnabled(false);
    auto add = [this](const QString& text, int image, int value)
    {
        auto* item = new QListWidgetItem(CViewerImages::PageIcon(image), text, &m_List);
        item->setData(ITEM_VALUE_ROLE, value);
    };
    const int rows = static_cast<int>(m_Manager.GetViews().size());
    for (int row = 0; row < rows; ++row)
    {
        // The manual break is tested first, so a row that also starts a page gets one break entry
        // and counts once.
        if (m_Manager.IsManualPageBreak(row))
        {
            ++m_PageCount;
            add(Text(IDS_MANUAL_PAGE_BREAK), MANUAL_BREAK_IMAGE, -(row + 1));
        }
        else if (m_Manager.IsPageStart(row))
        {
            ++m_PageCount;
            add(Text(IDS_AUTOMATIC_PAGE_BREAK), AUTOMATIC_BREAK_IMAGE, 0);
        }
        // A row without a text gets no item, though a break before it is still listed and counted.
        if (std::string text; m_Manager.GetRowText(row, text))
            add(ToQString(text), ROW_IMAGE, row + 1);
    }
    m_Count.setText(
        ToQString(ViewerText::Fill(LoadString(IDS_PAGES_TO_PRINT), {std::to_string(m_PageCount)})));
}

int CDlgPrintPages::SelectedValue() const
{
    const QList<QListWidgetItem*> selected = m_List.selectedItems();
    // No selection gives 0, the same as an automatic break, so OnSelection disables both buttons
    // for either.
    return selected.isEmpty() ? 0 : selected.front()->data(ITEM_VALUE_ROLE).toInt();
}

void CDlgPrintPages::OnSelection()
{
    const int value = SelectedValue();
    m_Insert.setEnabled(value > 0);
    m_Remove.setEnabled(value < 0);
}

void CDlgPrintPages::InsertBreak()
{
    const int value = SelectedValue();
    if (value <= 0)
        return;
    // The item value 3 stands for row 2. Paginate runs before the refill because RefillPageList
    // reads the breaks of the last pagination.
    m_Manager.AddManualPageBreak(value - 1);
    m_Manager.Paginate(&m_Canvas, false);
    RefillPageList();
}

void CDlgPrintPages::RemoveBreak()
{
    const int value = SelectedValue();
    if (value >= 0)
        return;
    // The break before row 2 has the value -3, and 3 - 1 gives the row again.
    m_Manager.RemoveManualPageBreak(-value - 1);
    m_Manager.Paginate(&m_Canvas, false);
    RefillPageList();
}

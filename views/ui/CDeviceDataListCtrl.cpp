/*
 * Shows a CDeviceDataList as a Qt table and passes the user's actions back to it. The cells stay
 * in the list: the model looks them up there whenever the view asks. When the list changes, it
 * calls the On... methods here, which have the model signal the view and then, for new columns or
 * rows, set the column widths again. Double-clicks and Enter go to the list, while a command
 * chosen from the context menu goes to the command handler. The list holds a pointer to this
 * control from the end of the constructor until the destructor.
 */
#include "views/ui/CDeviceDataListCtrl.h"

#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"

#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolTip>

// The rows of the list as Qt sees them; every question goes to the list.
class CDeviceDataListCtrl::CRowsModel : public QAbstractTableModel
{
public:
    // The control is also the Qt parent, which deletes the model, so the reference stays valid for
    // the model's use.
    CRowsModel(CDeviceDataListCtrl& control) : QAbstractTableModel(&control), m_Control(control) {}

    void Reset()
    {
        beginResetModel();
        m_nColumns = m_Control.m_List.GetColumnCount();
        endResetModel();
    }
    // Titles and widths alone need no new rows.
    void ColumnsChanged()
    {
        // A different number of columns needs a full reset, because the view has to rebuild its
        // sections. With the same number a header signal is enough, and scroll position and
        // selection are kept.
        if (m_nColumns != m_Control.m_List.GetColumnCount())
            Reset();
        else if (m_nColumns > 0)
            emit headerDataChanged(Qt::Horizontal, 0, m_nColumns - 1);
    }
    void RowsChanged(int first, int last)
    {
        // An empty range or a list without columns has no valid corner cells to report.
        if (first <= last && m_Control.m_List.GetColumnCount() > 0)
            emit dataChanged(index(first, 0), index(last, m_Control.m_List.GetColumnCount() - 1));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // Only the invisible root has rows; a cell has no children in a table.
        return parent.isValid() ? 0 : m_Control.m_List.GetRowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_Control.m_List.GetColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const CDeviceDataList& list = m_Control.m_List;
        // Checked against the list as it is now, so an index made for a longer list gets an empty
        // answer instead of reading past the end.
        if (!index.isValid() || index.row() >= list.GetRowCount() || index.column() >= list.GetColumnCount())
            return {};
        const dt_list_cell& cell = list.GetCell(index.row(), index.column());
        switch (role)
        {
        case Qt::DisplayRole:
            return ToQString(cell.text);
        case Qt::DecorationRole:
            // The image is an index into m_Images; a negative or too large one means no picture.
            if (cell.image >= 0 && static_cast<std::size_t>(cell.image) < m_Control.m_Images.size())
                return m_Control.m_Images[static_cast<std::size_t>(cell.image)];
            return {};
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section >= m_Control.m_List.GetColumnCount())
            return {};
        if (role == Qt::DisplayRole)
            return ToQString(m_Control.m_List.GetColumn(section).title);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return {};
    }

private:
    CDeviceDataListCtrl& m_Control;
    // The column count at the last reset, which ColumnsChanged compares with the list's present
    // one.
    int m_nColumns = 0;
};

CDeviceDataListCtrl::CDeviceDataListCtrl(CViewHost& host, QWidget* parent)
    : CDefaultListCtrl(parent), m_List(host), m_pRows(new CRowsModel(*this))
{
    setObjectName("DeviceDataList");
    // The order matters, since a cell's image number is the position in this vector.
    for (const std::uint32_t icon : CDeviceDataList::IMAGE_ICONS)
        m_Images.push_back(CUiResources::Icon(icon));
    setModel(m_pRows);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setIconSize(QSize(16, 16));
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for all rows lets GetCountPerPage and GetApproximateViewSize calculate
    // without asking each row.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Comes last, so that a call from the list finds the model and the images in place.
    m_List.SetWindow(this);
}

CDeviceDataListCtrl::~CDeviceDataListCtrl()
{
    // The list is a member and outlives this body, so it must let go of the window before the
    // control is taken apart.
    m_List.SetWindow(nullptr);
}

void CDeviceDataListCtrl::ApplyColumnWidths()
{
    for (int column = 0; column < m_List.GetColumnCount(); ++column)
        setColumnWidth(column, m_List.GetColumn(column).width);
}

void CDeviceDataListCtrl::OnColumnsChanged()
{
    // The model goes first, because a width can only be set on a column the view already knows.
    m_pRows->ColumnsChanged();
    ApplyColumnWidths();
}

void CDeviceDataListCtrl::OnRowsReset()
{
    m_pRows->Reset();
    ApplyColumnWidths();
}

void CDeviceDataListCtrl::OnRowsChanged(int first, int last)
{
    m_pRows->RowsChanged(first, last);
}

int CDeviceDataListCtrl::GetTopIndex() const
{
    // The row at the top edge of the viewport; rowAt gives -1 when there is none, which is
    // reported as 0.
    const int row = rowAt(0);
    return row < 0 ? 0 : row;
}

int CDeviceDataListCtrl::GetCountPerPage() const
{
    const int height = verticalHeader()->defaultSectionSize();
    // Whole rows only: 100 pixels with rows of 22 give 4. The result is at least 1, even in a very
    // low window.
    return height > 0 ? std::max(1, viewport()->height() / height) : 1;
}

int CDeviceDataListCtrl::GetTextWidth(std::string_view text) const
{
    // A cell keeps a margin either side of its text.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // The length is passed along because a string_view need not end in a zero. With a margin of 3,
    // a text 50 wide needs 50 + 6 + 2 = 58.
    return fontMetrics().horizontalAdvance(
               QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))) +
           2 * margin + 2;
}

// A row out of range is ignored. The current cell moves to column 0, so a following Enter
// activates that column.
void CDeviceDataListCtrl::SelectRow(int row)
{
    if (row < 0 || row >= m_List.GetRowCount())
        return;
    const QModelIndex index = m_pRows->index(row, 0);
    scrollTo(index);
    setCurrentIndex(index);
    selectRow(row);
}

// Gives the topmost selected row, or -1 when nothing is selected or the row lies past the end of
// the list.
int CDeviceDataListCtrl::GetSelectedRow() const
{
    const QModelIndexList rows =
        selectionModel() != nullptr ? selectionModel()->selectedRows() : QModelIndexList();
    int first = -1;
    for (const QModelIndex& index : rows)
        if (first < 0 || index.row() < first)
            first = index.row();
    return first < m_List.GetRowCount() ? first : -1;
}

void CDeviceDataListCtrl::SetHighlightColumn(int column)
{
    // Connects the list's window interface to the base control; without the class name the method
    // would call itself.
    CDefaultListCtrl::SetHighlightColumn(column);
}

QSize CDeviceDataListCtrl::GetApproximateViewSize() const
{
    int width = 0;
    for (int column = 0; column < m_List.GetColumnCount(); ++column)
        width += columnWidth(column);
    // With 20 rows of 22 and a header of 24 this is 464.
    const int height = horizontalHeader()->sizeHint().height() +
                       m_List.GetRowCount() * verticalHeader()->defaultSectionSize();
    return {width, height};
}

void CDeviceDataListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
    {
        // Without a current cell, Enter counts as column 0.
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        m_List.OnItemActivate(column);
        event->accept();
        return;
    }
    CDefaultListCtrl::keyPressEvent(event);
}

void CDeviceDataListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid())
    {
        CDefaultListCtrl::mouseDoubleClickEvent(event);
        return;
    }
    // OnItemActivate receives only the column, so the row is selected before the call.
    selectRow(index.row());
    m_List.OnItemActivate(index.column());
    event->accept();
}

void CDeviceDataListCtrl::OnImagesChanged()
{
    m_Images.clear();
    const std::vector<std::uint32_t>& icons = m_List.GetRowImages();
    // An empty vector from the list stands for the standard icons, the same ones the constructor
    // loads.
    for (const std::uint32_t icon : icons.empty()
                                        ? std::vector<std::uint32_t>(CDeviceDataList::IMAGE_ICONS.begin(),
                                                                     CDeviceDataList::IMAGE_ICONS.end())
                                        : icons)
        m_Images.push_back(CUiResources::Icon(icon));
    // No cell has changed, so a repaint is enough: the model hands out the new pictures as the
    // rows are drawn.
    viewport()->update();
}

void CDeviceDataListCtrl::SetToolbarButtonText(std::uint32_t id, const std::string& text)
{
    // Without a handler the text is dropped.
    if (m_ToolbarText)
        m_ToolbarText(id, text);
}

bool CDeviceDataListCtrl::FillContextMenu(QMenu& menu, int row) const
{
    dt_list_menu_state state;
    state.hasDiagramData = m_DiagramData;
    const std::vector<dt_menu_item> items = m_List.PreparePopupMenu(row, state);
    for (const dt_menu_item& item : items)
    {
        // An id of 0 marks a separator.
        if (item.id == 0)
        {
            menu.addSeparator();
            continue;
        }
        // The menu shows the pictures the commands have on the toolbars.
        QAction* action = menu.addAction(CUiResources::CommandIcon(item.id), ToQString(item.text));
        // contextMenuEvent reads the command id back from here once an entry is chosen.
        action->setData(item.id);
        action->setEnabled(item.enabled);
        if (item.isDefault)
            menu.setDefaultAction(action);
    }
    return !items.empty();
}

void CDeviceDataListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    QPoint point = event->globalPos();
    if (event->reason() == QContextMenuEvent::Keyboard)
    {
        // From the keyboard the menu opens beside the selected row.
        const int selected = GetSelectedRow();
        const QRect rect = selected >= 0 ? visualRect(m_pRows->index(selected, 0)) : QRect();
        // Without a selected row the rectangle is empty and its corner is 0, 0, so the menu opens
        // 20, 15 into the viewport.
        point = viewport()->mapToGlobal(rect.topLeft() + QPoint(20, 15));
    }
    else if (const QModelIndex index = indexAt(event->pos()); index.isValid())
    {
        // Selected first, because the menu below is filled for the row that GetSelectedRow
        // returns.
        selectRow(index.row());
        m_List.SetClickedColumn(index.column());
    }
    QMenu menu(this);
    menu.setObjectName("ListContextMenu");
    if (!FillContextMenu(menu, GetSelectedRow()))
        return;
    // Waits until the menu closes; the result is null when it was dismissed without a choice.
    const QAction* chosen = menu.exec(point);
    if (chosen != nullptr && m_CommandHandler)
        m_CommandHandler(chosen->data().toUInt());
}

bool CDeviceDataListCtrl::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return CDefaultListCtrl::viewportEvent(event);
    // The tip event comes through the viewport, so its position already fits indexAt.
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const std::string tip = index.isValid() ? m_List.GetInfoTip(index.row(), INFO_TIP_SIZE) : std::string();
    // An empty tip takes down one still showing from another row. The cell's rectangle passed
    // below makes Qt hide the tip when the mouse leaves that cell.
    if (tip.empty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), ToQString(tip), viewport(), visualRect(index), TIP_SHOWN_MS);
    return true;
}

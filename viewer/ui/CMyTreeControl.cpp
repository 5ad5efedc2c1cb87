/*
 * Wraps a Qt tree widget behind the handle-based tree interface: a handle is the item's address
 * cast to an integer, and 0 means no item or, for a parent, the top level. Dragging is done by
 * hand in the mouse handlers. A press notes the item, a long enough move starts the drag and grabs
 * mouse and keyboard, and later moves and the release are offered to the curve view first and then
 * tried on the tree. EndDrag undoes the grabs and the feedback and tells both partner and curve
 * view. The partner pointer may be null, in which case keys, popup menu and drags do nothing of
 * their own.
 */
#include "viewer/ui/CMyTreeControl.h"

#include "ui_common/UiText.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/ui/CDatenView.h"
#include "viewer/ui/CQtCanvas.h"
#include "viewer/ui/CViewerImages.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

namespace
{

// Holds the address of the item's dt_tree_data as an integer; the tree never frees what it points
// to.
constexpr int DATA_ROLE = Qt::UserRole;
// True while the item has a colour of its own; RefreshItemColours asks the partner only about
// these items.
constexpr int MARKED_ROLE = Qt::UserRole + 1;
// The drag image hangs 15 pixels right of and below the pointer.
const QPoint DRAG_IMAGE_OFFSET(15, 15);

// Qt reports the character a key yields rather than its place on the keyboard, so the shifted form
// (bar) and the dead form of the circumflex are accepted too.
bool IsKey220(int key)
{
    return key == Qt::Key_Backslash || key == Qt::Key_Bar || key == Qt::Key_AsciiCircum ||
           key == Qt::Key_Dead_Circumflex;
}

} // namespace

CMyTreeControl::CMyTreeControl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setIconSize(QSize(16, 16));
    setUniformRowHeights(true);
    // Qt's own drag and drop must stay off, or it would compete with the drag run by the mouse
    // handlers below.
    setDragEnabled(false);
    header()->setStretchLastSection(true);
}

CMyTreeControl::~CMyTreeControl() = default;

void CMyTreeControl::SetPartner(CDatenVerwaltung* partner)
{
    m_Partner = partner;
}

void CMyTreeControl::DeleteAllItems()
{
    // Qt deletes the items here, so handles given out earlier are dangling afterwards.
    clear();
}

TreeItem CMyTreeControl::InsertItem(TreeItem parent, const std::string& text, int image, dt_tree_data* data,
                                    std::optional<COLORREF> marker)
{
    // Either constructor appends the new item as the last child of its parent or of the top level.
    auto* item = parent != 0 ? new QTreeWidgetItem(ItemOf(parent)) : new QTreeWidgetItem(this);
    item->setText(0, ToQString(text));
    item->setIcon(0, CViewerImages::TreeIcon(image));
    item->setData(0, DATA_ROLE, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(data)));
    SetItemColour(item, marker);
    return HandleOf(item);
}

// Without a colour the text turns black and the mark is cleared, so later refreshes pass the item
// over.
void CMyTreeControl::SetItemColour(QTreeWidgetItem* item, std::optional<COLORREF> colour)
{
    item->setData(0, MARKED_ROLE, colour.has_value());
    item->setForeground(0, colour ? QBrush(ToQColor(*colour)) : QBrush(Qt::black));
}

void CMyTreeControl::DeleteItem(TreeItem item)
{
    // Deleting a QTreeWidgetItem takes it out of the tree together with its whole subtree, so the
    // children's handles die too. A handle of 0 does nothing.
    delete ItemOf(item);
}

void CMyTreeControl::Expand(TreeItem item)
{
    if (item != 0)
        ItemOf(item)->setExpanded(true);
}

bool CMyTreeControl::IsExpanded(TreeItem item) const
{
    return item != 0 && ItemOf(item)->isExpanded();
}

TreeItem CMyTreeControl::GetParent(TreeItem item) const
{
    // A top-level item has a null parent, which comes back as handle 0.
    return item != 0 ? HandleOf(ItemOf(item)->parent()) : 0;
}

std::vector<TreeItem> CMyTreeControl::GetChildren(TreeItem item) const
{
    std::vector<TreeItem> children;
    if (item == 0)
    {
        for (int i = 0; i < topLevelItemCount(); ++i)
            children.push_back(HandleOf(topLevelItem(i)));
        return children;
    }
    const QTreeWidgetItem* parent = ItemOf(item);
    for (int i = 0; i < parent->childCount(); ++i)
        children.push_back(HandleOf(parent->child(i)));
    return children;
}

dt_tree_data* CMyTreeControl::GetItemData(TreeItem item) const
{
    if (item == 0)
        return nullptr;
    return reinterpret_cast<dt_tree_data*>(ItemOf(item)->data(0, DATA_ROLE).value<quintptr>());
}

std::vector<TreeItem> CMyTreeControl::GetSelectedItems() const
{
    std::vector<TreeItem> items;
    for (const QTreeWidgetItem* item : selectedItems())
        items.push_back(HandleOf(item));
    return items;
}

TreeItem CMyTreeControl::GetCaretItem() const
{
    // The current item is the one with the keyboard focus; it need not be selected, and there may
    // be none, which gives 0.
    return HandleOf(currentItem());
}

void CMyTreeControl::RefreshItemColours()
{
    if (m_Partner == nullptr)
        return;
    // The iterator also visits items inside collapsed branches, so their colours are right when
    // they are expanded.
    for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it)
        if ((*it)->data(0, MARKED_ROLE).toBool())
            SetItemColour(*it, m_Partner->GetItemColour(HandleOf(*it)));
    viewport()->update();
}

// ---- Dragging channels out ----

void CMyTreeControl::mousePressEvent(QMouseEvent* event)
{
    // Pressing another button during a drag must not change the selection being dragged.
    if (m_Dragging)
        return;
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
    {
        m_Pressed = true;
        m_PressPosition = event->position().toPoint();
        // Null when the press hits empty space; mouseMoveEvent then starts no drag.
        m_DragStart = itemAt(m_PressPosition);
    }
}

void CMyTreeControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint global = event->globalPosition().toPoint();
    if (m_Dragging)
    {
        // The left button is up although no release arrived here, so the drag ends without a drop.
        if (!(event->buttons() & Qt::LeftButton))
        {
            EndDrag();
            return;
        }
        MoveDrag(global);
        return;
    }
    // The distance is the sum of both axes: with a start distance of 10, a move of 6 right and 4
    // down is enough.
    if (m_Pressed && m_DragStart != nullptr && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - m_PressPosition).manhattanLength() >=
            QApplication::startDragDistance())
    {
        BeginDrag(m_DragStart, global);
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CMyTreeControl::BeginDrag(QTreeWidgetItem* item, const QPoint& global)
{
    // Cleared before the partner is asked, so a refused drag is not tried again on each further
    // move until the next press.
    m_Pressed = false;
    if (m_Partner == nullptr)
        return;
    m_Partner->RememberItem(HandleOf(item));
    if (!m_Partner->BeginDrag(HandleOf(item)))
        return;
    m_DragImage = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_DragImage->setAttribute(Qt::WA_ShowWithoutActivating);
    // The label must not take the mouse events meant for the drag.
    m_DragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int count = static_cast<int>(m_Partner->GetDraggedEntries().size());
    // Three dragged entries show as the item's text followed by "(+2)".
    m_DragImage->setText(count > 1 ? QString("%1 (+%2)").arg(item->text(0)).arg(count - 1) : item->text(0));
    m_DragImage->setStyleSheet(
        "QLabel { background: rgba(255, 255, 255, 200); border: 1px solid gray; padding: 1px; }");
    m_DragImage->adjustSize();
    m_DragImage->move(global + DRAG_IMAGE_OFFSET);
    m_DragImage->show();
    m_Dragging = true;
    // With both grabs, moves and the release reach the tree even outside its window, and Escape
    // arrives in keyPressEvent.
    grabMouse();
    grabKeyboard();
    m_Partner->Drop(HandleOf(item), 0);
    m_Partner->SetDragging(true);
}

void CMyTreeControl::MoveDrag(const QPoint& global)
{
    // Over the curve view the data manager decides; it hides the tree's feedback.
    if (m_DropView != nullptr && m_DropView->DragMoveAt(global))
        return;
    if (m_DragImage)
    {
        // HideDragFeedback may have hidden the label while the pointer was over the curve view.
        m_DragImage->show();
        m_DragImage->move(global + DRAG_IMAGE_OFFSET);
    }
    QTreeWidgetItem* target = itemAt(viewport()->mapFromGlobal(global));
    if (target == nullptr)
        return;
    const bool allowed = m_Partner->MayDrop(HandleOf(m_DragStart), HandleOf(target));
    const int state = allowed ? 1 : 2;
    // The cursor is set only when the answer changes. HideDragFeedback resets the state to 0, so
    // the first item reached afterwards sets it anew.
    if (state != m_CursorState)
    {
        m_CursorState = state;
        setCursor(allowed ? CViewerImages::Cursor(1) : CViewerImages::Cursor(3));
    }
}

void CMyTreeControl::mouseReleaseEvent(QMouseEvent* event)
{
    m_Pressed = false;
    if (!m_Dragging)
    {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    // Releasing another button leaves the drag running.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint global = event->globalPosition().toPoint();
    // A drop into the curve view ends the drag through the data manager.
    if (m_DropView != nullptr && m_DropView->DragReleaseAt(global))
        return;
    QTreeWidgetItem* target = itemAt(viewport()->mapFromGlobal(global));
    if (target != nullptr && m_Partner->MayDrop(HandleOf(m_DragStart), HandleOf(target)))
        m_Partner->Drop(HandleOf(m_DragStart), HandleOf(target));
    EndDrag();
}

// Hides only the label and the cursor; the drag and its grabs go on, and MoveDrag brings the
// feedback back.
void CMyTreeControl::HideDragFeedback()
{
    if (!m_Dragging)
        return;
    if (m_DragImage)
        m_DragImage->hide();
    m_CursorState = 0;
    unsetCursor();
}

void CMyTreeControl::EndDrag()
{
    if (!m_Dragging)
        return;
    // Cleared before the partner and the curve view are told, so a call back into EndDrag returns
    // at once.
    m_Dragging = false;
    releaseMouse();
    releaseKeyboard();
    m_DragImage.reset();
    m_CursorState = 0;
    unsetCursor();
    if (m_Partner != nullptr)
        m_Partner->SetDragging(false);
    if (m_DropView != nullptr)
        m_DropView->DragEnded();
}

void CMyTreeControl::CancelDrag()
{
    EndDrag();
}

// ---- Keys and the popup menu ----

void CMyTreeControl::keyPressEvent(QKeyEvent* event)
{
    if (m_Dragging)
    {
        // While dragging, all other keys are swallowed. Auto-repeat is filtered out, so holding
        // the key reports one press.
        if (event->key() == Qt::Key_Escape && m_Partner != nullptr)
            m_Partner->OnEscape();
        else if (IsKey220(event->key()) && m_Partner != nullptr && !event->isAutoRepeat())
            m_Partner->OnKey220(true);
        return;
    }
    if (event->key() == Qt::Key_Delete && m_Partner != nullptr)
    {
        DeleteKey();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CMyTreeControl::keyReleaseEvent(QKeyEvent* event)
{
    if (m_Dragging && IsKey220(event->key()) && m_Partner != nullptr && !event->isAutoRepeat())
    {
        m_Partner->OnKey220(false);
        return;
    }
    QTreeWidget::keyReleaseEvent(event);
}

// The caller has checked the partner. Of three selected items, none with children leads to
// RemoveCaretSelection, three with children to RemoveSelectedChildren, and one or two to nothing,
// as a mixed selection is left alone.
void CMyTreeControl::DeleteKey()
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.size() > 1)
    {
        const auto withChildren = std::count_if(selected.begin(), selected.end(),
                                                [](const QTreeWidgetItem* i) { return i->childCount() > 0; });
        if (withChildren == 0)
            m_Partner->RemoveCaretSelection();
        else if (withChildren == selected.size())
            m_Partner->RemoveSelectedChildren();
        return;
    }
    QTreeWidgetItem* caret = currentItem();
    if (caret == nullptr)
        return;
    if (caret->childCount() > 0)
        m_Partner->RemoveTreeGroup(HandleOf(caret));
    else
    {
        // RemoveCaretSelection takes no argument, so the item is handed over beforehand.
        m_Partner->RememberItem(HandleOf(caret));
        m_Partner->RemoveCaretSelection();
    }
}

void CMyTreeControl::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_Partner == nullptr || m_Dragging)
        return;
    QTreeWidgetItem* item = itemAt(event->pos());
    if (item == nullptr)
        return;
    dt_popup_menu popup;
    if (!m_Partner->BuildTreePopupMenu(popup, HandleOf(item)))
        return;
    QMenu menu(this);
    for (const dt_popup_menu_item& entry : popup.items)
    {
        if (entry.IsSeparator())
        {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQString(entry.text));
        action->setData(entry.command);
        // Checkable only when checked, so an unchecked entry looks like a plain command.
        action->setCheckable(entry.checked);
        action->setChecked(entry.checked);
    }
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == nullptr)
        return;
    // The chosen action belongs to the local menu and is read while that still exists. A negative
    // result means there is no channel command to run.
    const int command = CDatenVerwaltung::ChannelCommandOf(chosen->data().toInt());
    if (command >= 0)
        m_Partner->ExecuteChannelCommand(command);
}

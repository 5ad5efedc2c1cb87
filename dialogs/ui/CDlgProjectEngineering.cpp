/*
 * Shows the data of the item selected in the device tree as an editable list with a column of
 * buttons beside it. Edits start from the button, a double click or Enter, and AfterEdit then asks
 * the recorded edit whether Apply becomes available or has to run at once. The dialog ends through
 * OnApply, which applies the recorded values, or through reject, which cancels them. An event
 * filter gives the dialog first say over the list's menu, copy and activation events. While
 * visible, the dialog is registered with the application, which receives the commands not handled
 * here.
 */
#include "dialogs/ui/CDlgProjectEngineering.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDlgPrintLines.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/CDeviceDataList.h"
#include "views/ListPrintLines.h"
#include "views/ui/CDeviceDataListCtrl.h"

#include <QtGui/QContextMenuEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace
{

// Apply, Edit..., Cancel and Help, one under the other beside the list.
constexpr int BUTTON_Y[] = {20, 50, 80, 110};

} // namespace

CDlgProjectEngineering::CDlgProjectEngineering(COmnivelApp& app, CNewFileHost& host, CListTreeBinding* tree,
                                               CValueEditDialogs* editDialogs, QWidget* parent)
    : QDialog(parent), m_App(app), m_pList(new CDeviceDataListCtrl(app, this)),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pApply(new QPushButton("Apply", this)),
      m_pEditButton(new QPushButton("Edit...", this)), m_pCancel(new QPushButton("Cancel", this)),
      m_pHelp(new QPushButton("Help", this))
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setObjectName("ProjectEngineeringDialog");
    m_pList->setObjectName("ProjectEngineeringList");
    m_pApply->setObjectName("ApplyButton");
    m_pEditButton->setObjectName("EditButton");
    m_pCancel->setObjectName("CancelButton");
    CDeviceDataList& list = m_pList->GetList();
    list.SetTree(tree);
    list.SetEditDialogs(editDialogs);
    // The objects build on each other: the recorded list refers to the list inside the control,
    // and the edit refers to the recorded list.
    m_pRecorded = std::make_unique<CDeviceDataRecordedList>(list);
    m_pEdit = std::make_unique<CRecordedValuesEdit>(CRecordedValuesEdit::Mode::projectEngineering, host,
                                                    *m_pRecorded);

    // The empty path takes the item selected in the device tree.
    list.FillList(app.GetModel(), std::string(), nullptr);
    list.RefreshList(true);
    list.SelectItem(0);
    m_pList->resizeColumnsToContents();
    m_pToolTip->AddDialogButtons(m_pApply, IDS_TOOLTIP_APPLY_AND_CLOSE, m_pCancel, m_pHelp);
    // Stays disabled until AfterEdit finds something to apply. Without auto-default, Apply doesn't
    // become the default button by getting the focus, so Edit keeps that role.
    m_pApply->setEnabled(false);
    m_pApply->setAutoDefault(false);
    m_pEditButton->setDefault(true);
    if (tree != nullptr && list.GetTreeItem() >= 0)
        setWindowTitle(ToQString(tree->GetItemPathText(list.GetTreeItem())));
    setWindowIcon(CUiResources::Icon(236));
    const QScreen* screen = QApplication::primaryScreen();
    // Without a primary screen, a height of 768 pixels is assumed.
    FitToList(screen != nullptr ? screen->geometry().height() : 768);

    // Both are needed: mouse events arrive at the viewport, key presses at the list itself.
    m_pList->viewport()->installEventFilter(this);
    m_pList->installEventFilter(this);
    connect(m_pApply, &QPushButton::clicked, this, &CDlgProjectEngineering::OnApply);
    connect(m_pEditButton, &QPushButton::clicked, this, &CDlgProjectEngineering::OnEditValue);
    connect(m_pCancel, &QPushButton::clicked, this, &CDlgProjectEngineering::reject);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
    // Ctrl+C is the application's command 32933, as the context menu names it (the list's own
    // Ctrl+C is taken in eventFilter).
    auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), this);
    // Limits the shortcut to the times when the focus is in this dialog or one of its child
    // widgets.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this,
            [this] { m_App.OnProjectEngineeringCommand(ID_PROJECT_COPY_SERVICE_INFO); });
    QApplication::restoreOverrideCursor();
}

// Unregisters here too, since the dialog may be destroyed without a hideEvent reaching this class.
// The filters are removed and the list is deleted now, because Qt would otherwise delete it as a
// child only after this class's members are gone.
CDlgProjectEngineering::~CDlgProjectEngineering()
{
    m_App.SetOpenProjectEngineering(nullptr);
    m_pList->viewport()->removeEventFilter(this);
    m_pList->removeEventFilter(this);
    delete m_pList;
}

// Computes the size that suits the list and keeps it in m_Fit as the base for later resizing. For
// a button 25 pixels high and a scroll bar of 16, the minimum height is 110 + 25 + 16 = 151.
void CDlgProjectEngineering::FitToList(int screenHeight)
{
    const QSize view = m_pList->GetApproximateViewSize();
    const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_Fit = CRecordedValuesEdit::FitToList(view.width(), view.height(), screenHeight, scroll, scroll);
    // A short list leaves the dialog no lower than its column of buttons.
    m_Fit.dialogHeight = std::max(m_Fit.dialogHeight, BUTTON_Y[3] + m_pHelp->sizeHint().height() + scroll);
    resize(m_Fit.dialogWidth, m_Fit.dialogHeight);
    // Needed besides resize, which sends no resizeEvent right away while the dialog is still
    // hidden.
    PlaceControls();
}

// Works with the difference from the fitted size. If the dialog is 50 pixels wider than fitted,
// the list grows by 50 and the buttons move right by 50; extra height goes to the list alone. The
// list's size stops at 0 when the dialog gets very small.
void CDlgProjectEngineering::PlaceControls()
{
    const int dx = width() - m_Fit.dialogWidth;
    const int dy = height() - m_Fit.dialogHeight;
    m_pList->setGeometry(0, 0, std::max(0, m_Fit.listWidth + dx), std::max(0, m_Fit.listHeight + dy));
    QPushButton* buttons[] = {m_pApply, m_pEditButton, m_pCancel, m_pHelp};
    for (int i = 0; i < 4; ++i)
        buttons[i]->setGeometry(m_Fit.buttonX + dx, BUTTON_Y[i], 80, buttons[i]->sizeHint().height());
}

void CDlgProjectEngineering::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    PlaceControls();
}

void CDlgProjectEngineering::OnEditValue()
{
    m_pList->GetList().EditSelectedValue();
    AfterEdit();
    m_pList->setFocus();
}

// Has to follow each edit. It enables Apply but doesn't disable it again, and it may close the
// dialog through OnApply.
void CDlgProjectEngineering::AfterEdit()
{
    if (m_pEdit->IsProjectApplyEnabled())
        m_pApply->setEnabled(true);
    if (m_pEdit->ShouldApplyAtOnce())
        OnApply();
}

// Without a selected row the name stays empty and the entry counts as not editable. The view
// "disable" rules out editing whatever the mode. An id of 0 stands for a separator; other ids go
// into the action's data, where ShowContextMenu reads them back.
void CDlgProjectEngineering::FillContextMenu(QMenu& menu) const
{
    CDeviceDataList& list = m_pList->GetList();
    const int row = list.GetSelectedRow();
    std::string name;
    bool editable = false;
    if (const CStandardListCtrlData* record = row >= 0 ? list.GetRowRecord(row) : nullptr)
    {
        name = list.GetCell(row, 0).text;
        // A descriptor without a mode is edited, as the value list reads it.
        const std::string& mode = record->descriptor.mode;
        editable = (mode == "edit" || mode.empty()) && record->descriptor.view != "disable";
    }
    for (const dt_menu_item& item :
         CRecordedValuesEdit::ProjectPopupMenu(name, editable, m_App.IsServiceInfoMode()))
    {
        if (item.id == 0)
        {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQString(item.text));
        action->setData(item.id);
        if (item.isDefault)
            menu.setDefaultAction(action);
    }
}

void CDlgProjectEngineering::CopyServiceInfo()
{
    m_pList->GetList().CopyServiceInfo();
}

void CDlgProjectEngineering::OnPrint()
{
    CDeviceDataList& list = m_pList->GetList();
    ListPrintLines::dt_list_print print;
    print.list = &list;
    print.title = ListPrintLines::GetPrintTitle(list.GetTreeItem() >= 0, ToUtf8(windowTitle()));
    CDlgPrintLines dialog(m_App.GetApplicationName(),
                          ListPrintLines::GetViewLines(print, m_App.GetDeviceDescription()),
                          LoadString(IDS_PRINT_EXPORT_FILE), this);
    dialog.exec();
}

// Printing is handled here because it needs this dialog's list and title.
void CDlgProjectEngineering::OnMenuCommand(std::uint32_t id)
{
    if (id == ID_FILE_PRINT)
        OnPrint();
    else
        m_App.OnProjectEngineeringCommand(id);
}

// Together with hideEvent this keeps the application's pointer set only while the dialog is shown.
void CDlgProjectEngineering::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_App.SetOpenProjectEngineering(this);
}

void CDlgProjectEngineering::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    m_App.SetOpenProjectEngineering(nullptr);
}

// The keyboard gives no useful mouse position, so the menu opens 20 pixels right of and 15 below
// the selected row's corner, or at (20, 15) in the viewport when no row is selected. A click on a
// row selects it first, because FillContextMenu describes the selected row; a click on empty space
// keeps the selection.
void CDlgProjectEngineering::ShowContextMenu(QObject* watched, QEvent* event)
{
    auto* context = static_cast<QContextMenuEvent*>(event);
    QPoint point = context->globalPos();
    if (context->reason() == QContextMenuEvent::Keyboard)
    {
        const int selected = m_pList->GetSelectedRow();
        const QRect rect =
            selected >= 0 ? m_pList->visualRect(m_pList->model()->index(selected, 0)) : QRect();
        point = m_pList->viewport()->mapToGlobal(rect.topLeft() + QPoint(20, 15));
    }
    else if (watched == m_pList->viewport())
    {
        if (const QModelIndex index = m_pList->indexAt(context->pos()); index.isValid())
            m_pList->SelectRow(index.row());
    }
    QMenu menu(this);
    menu.setObjectName("ProjectEngineeringMenu");
    FillContextMenu(menu);
    // exec returns null when the menu is closed without a choice.
    if (const QAction* chosen = menu.exec(point); chosen != nullptr)
        OnMenuCommand(chosen->data().toUInt());
}

// Returning true ends the event's handling, so neither the list nor the dialog sees it again.
bool CDlgProjectEngineering::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog's own menu instead of the value list's, whose transfers and saves have no
    // handler here.
    if (event->type() == QEvent::ContextMenu && (watched == m_pList || watched == m_pList->viewport()))
    {
        ShowContextMenu(watched, event);
        return true;
    }
    // The list's own copy of a cell gives way to the application's command, as the menu names it.
    if (watched == m_pList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
    {
        m_App.OnProjectEngineeringCommand(ID_PROJECT_COPY_SERVICE_INFO);
        return true;
    }
    // Enter must be consumed: if it went on to the dialog, it could also press the default Edit
    // button and start a second edit.
    const bool activation =
        (watched == m_pList->viewport() && event->type() == QEvent::MouseButtonDblClick) ||
        (watched == m_pList && event->type() == QEvent::KeyPress &&
         (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
          static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter));
    if (!activation)
        return QDialog::eventFilter(watched, event);
    // Activation goes to the value column, whichever column was double-clicked.
    m_pList->GetList().OnItemActivate(m_pList->GetList().GetValueColumn());
    AfterEdit();
    return true;
}

void CDlgProjectEngineering::OnApply()
{
    m_pEdit->Apply();
    accept();
}

// QDialog also sends Escape and the closing of the window here, so these cancel the recorded
// values just as the button does.
void CDlgProjectEngineering::reject()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pEdit->Cancel();
    QApplication::restoreOverrideCursor();
    QDialog::reject();
}

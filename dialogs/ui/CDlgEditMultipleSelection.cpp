/*
 * Builds the dialog with its two lists and passes the user's choices on to
 * CEditMultipleSelectionLogic, which holds both sets of entries and both selections. A move hands
 * the current row to the logic, lets it move the entry, and then rebuilds both lists from it, so
 * the widgets hold no data of their own. While the lists are rebuilt, m_bFilling mutes their row
 * signals, which would otherwise overwrite the selections kept in the logic. Helpers widen the
 * dialog to suit its longest entry and show cut entries as tips. The logic must be initialised
 * before the first fill, and the fill must come before the widths are measured.
 */
#include "dialogs/ui/CDlgEditMultipleSelection.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QHelpEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace
{

QPushButton* NewSelectionButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// The margin an item view keeps on either side of an entry's text.
int TextMargin(const QListWidget& list)
{
    // The style's focus margin plus one pixel, once for each side: a style margin of 2 gives 2 *
    // (2 + 1) = 6 pixels.
    return 2 * (list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1);
}

// The lists are narrow beside each other and value entry texts long: an entry the list cuts shows
// its whole text as a tip over it; an entry shown whole has none.
class CCutEntryTips : public QObject
{
public:
    // The list is the parent, so the filter is deleted together with it and callers need not keep
    // the pointer. The filter sits on the viewport because an item view gets its tip events there.
    explicit CCutEntryTips(QListWidget* list) : QObject(list), m_pList(list), m_pViewport(list->viewport())
    {
        m_pViewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the type is asked first: the filter also sees the events of a list being destroyed.
        if (event->type() != QEvent::ToolTip || watched != m_pViewport)
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = m_pList->indexAt(help->pos());
        const QRect rect = m_pList->visualRect(index);
        const QString text = index.data().toString();
        // Only the part of the entry inside the viewport counts, less the text margin. An entry
        // 200 pixels wide and fully in view with a margin of 6 leaves 194, so a text of 210 pixels
        // gets a tip and one of 190 does not.
        const int shown = rect.intersected(m_pViewport->rect()).width() - TextMargin(*m_pList);
        // Over the empty area below the last entry the index is invalid, and a tip still showing
        // from another entry is taken down.
        if (index.isValid() && m_pList->fontMetrics().horizontalAdvance(text) > shown)
            QToolTip::showText(help->globalPos(), text, m_pViewport, rect);
        else
            QToolTip::hideText();
        // The event counts as handled in both cases, so the view does not go on to show a tip of
        // its own.
        return true;
    }

private:
    QListWidget* m_pList;
    QWidget* m_pViewport;
};

// Widens the dialog so that both lists show their longest entry whole, as far as the screen allows;
// what stays too long is cut in the middle, where the entries' common beginning is.
void FitListsToEntries(QDialog& dialog, QListWidget& first, QListWidget& second)
{
    // Both lists are measured together and get the same target width, so the longest entry of
    // either one decides. With two empty lists it stays 0.
    int widest = 0;
    for (QListWidget* list : {&first, &second})
    {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setTextElideMode(Qt::ElideMiddle);
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
    }
    // The dialog has not been shown yet; without this the lists would not have their laid out
    // widths, and the comparison below would use meaningless numbers.
    dialog.layout()->activate();
    // Room for the text, its margins, the frame on both sides and a vertical scroll bar, which is
    // counted even if the list turns out not to need one.
    const int needed = widest + TextMargin(first) + 2 * first.frameWidth() +
                       first.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &first);
    // The narrower list sets the missing width, and lists that are already wide enough give 0.
    const int grow = std::max(0, needed - std::min(first.width(), second.width()));
    const QScreen* screen = dialog.screen() != nullptr ? dialog.screen() : QGuiApplication::primaryScreen();
    const int limit = screen != nullptr ? screen->availableGeometry().width() : dialog.width();
    // The missing width is added twice, once for each list. With 400 needed, 250 present and a
    // dialog of 620, grow is 150 and the dialog becomes 920, or as wide as the screen's available
    // area if that is less. The outer maximum keeps the dialog from shrinking on a screen narrower
    // than it already is.
    dialog.resize(std::max(dialog.width(), std::min(dialog.width() + 2 * grow, limit)), dialog.height());
}

} // namespace

// The widgets are created in the initialiser list as children of the dialog, which deletes them;
// only the logic is owned through a smart pointer. The list, the host and the application are
// passed as references and have to outlive the dialog.
CDlgEditMultipleSelection::CDlgEditMultipleSelection(COmnivelApp& app, CEditedValueList& list,
                                                     CValueEditHost& host, QWidget* parent)
    : QDialog(parent), m_pLogic(std::make_unique<CEditMultipleSelectionLogic>(list, host)),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pAvailable(new QListWidget(this)),
      m_pAdded(new QListWidget(this)), m_pAdd(NewSelectionButton(this, "AddButton", "&Add >>")),
      m_pRemove(NewSelectionButton(this, "RemoveButton", "<< &Remove")),
      m_pOk(NewSelectionButton(this, "OkButton", "OK")),
      m_pCancel(NewSelectionButton(this, "CancelButton", "Cancel")),
      m_pHelp(NewSelectionButton(this, "HelpButton", "Help"))
{
    setObjectName("EditMultipleSelectionDialog");
    // Override cursors are stacked, so this one needs the matching restore at the end of the
    // constructor; a return added in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pAvailable->setObjectName("AvailableList");
    m_pAdded->setObjectName("AddedList");
    new CCutEntryTips(m_pAvailable);
    new CCutEntryTips(m_pAdded);
    setWindowTitle(ToQString("Edit Multiple Assignment Value: " + m_pLogic->GetValueName()));
    m_pToolTip->AddToolWithDescription(m_pAdd, ToQString(LoadString(IDS_TIP_ADD_ASSIGNMENT)), true, 0);
    m_pToolTip->AddToolWithDescription(m_pRemove, ToQString(LoadString(IDS_TIP_REMOVE_ASSIGNMENT)), true, 0);
    m_pToolTip->AddDialogButtons(m_pOk, IDS_TOOLTIP_APPLY_AND_CLOSE, m_pCancel, m_pHelp);

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel("Available Assignments:", this), 0, 0);
    lists->addWidget(new QLabel("Currently added Assignments:", this), 0, 2);
    lists->addWidget(m_pAvailable, 1, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(m_pAdd);
    moves->addWidget(m_pRemove);
    moves->addStretch(1);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(m_pAdded, 1, 2);
    lists->setRowStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    buttons->addWidget(m_pHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(620, 360);
    m_pOk->setDefault(true);

    connect(m_pAdd, &QPushButton::clicked, this, &CDlgEditMultipleSelection::OnAdd);
    connect(m_pRemove, &QPushButton::clicked, this, &CDlgEditMultipleSelection::OnRemove);
    // The double clicked item is not passed on: OnAdd() and OnRemove() go by the list's current
    // row.
    connect(m_pAvailable, &QListWidget::itemDoubleClicked, this, &CDlgEditMultipleSelection::OnAdd);
    connect(m_pAdded, &QListWidget::itemDoubleClicked, this, &CDlgEditMultipleSelection::OnRemove);
    // Keeps the logic's selection in step with the list so that the buttons follow it. The row is
    // -1 when the list has no current entry.
    connect(m_pAvailable, &QListWidget::currentRowChanged, this,
            [this](int row)
            {
                if (!m_bFilling)
                {
                    m_pLogic->SelectAvailable(row);
                    UpdateButtons();
                }
            });
    connect(m_pAdded, &QListWidget::currentRowChanged, this,
            [this](int row)
            {
                if (!m_bFilling)
                {
                    m_pLogic->SelectAdded(row);
                    UpdateButtons();
                }
            });
    connect(m_pOk, &QPushButton::clicked, this, &CDlgEditMultipleSelection::OnOk);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });

    // The order matters: Init() prepares the logic, FillLists() shows its entries, and only then
    // are there texts to measure for the width.
    m_pLogic->Init();
    FillLists();
    FitListsToEntries(*this, *m_pAvailable, *m_pAdded);
    QApplication::restoreOverrideCursor();
}

CDlgEditMultipleSelection::~CDlgEditMultipleSelection() = default;

void CDlgEditMultipleSelection::FillLists()
{
    // Clearing, adding and selecting can all change the current row. Unmuted, the handlers would
    // pass these passing rows to the logic, and the selections read from it further down would be
    // lost.
    m_bFilling = true;
    m_pAvailable->clear();
    for (std::size_t i = 0; i < m_pLogic->GetAvailableCount(); ++i)
        m_pAvailable->addItem(ToQString(m_pLogic->GetEntryText(m_pLogic->GetAvailable(i))));
    m_pAdded->clear();
    for (const dt_value_entry& entry : m_pLogic->GetAdded())
        m_pAdded->addItem(ToQString(m_pLogic->GetEntryText(entry)));
    m_pAvailable->setCurrentRow(m_pLogic->GetAvailableSelection());
    m_pAdded->setCurrentRow(m_pLogic->GetAddedSelection());
    m_bFilling = false;
    // The muted handlers have not touched the buttons, so they are brought up to date here once
    // for the finished lists.
    UpdateButtons();
}

void CDlgEditMultipleSelection::UpdateButtons()
{
    m_pAdd->setEnabled(m_pLogic->CanAdd());
    m_pRemove->setEnabled(m_pLogic->CanRemove());
    m_pOk->setEnabled(m_pLogic->CanConfirm());
}

void CDlgEditMultipleSelection::OnAdd()
{
    // The row is handed over again just before the move, so the logic works on what the list shows
    // as current. FillLists() then shows the outcome, including the selections the logic has
    // chosen.
    m_pLogic->SelectAvailable(m_pAvailable->currentRow());
    m_pLogic->OnAdd();
    FillLists();
}

void CDlgEditMultipleSelection::OnRemove()
{
    m_pLogic->SelectAdded(m_pAdded->currentRow());
    m_pLogic->OnRemove();
    FillLists();
}

void CDlgEditMultipleSelection::OnOk()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_pLogic->OnOk();
    QApplication::restoreOverrideCursor();
    // The logic is told of the close only after accept() has ended the dialog; it is still owned
    // by this object, so it can be called here.
    accept();
    m_pLogic->AfterClose();
}

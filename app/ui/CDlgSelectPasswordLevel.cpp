/*
 * Offers the permitted access levels in a one-column table and passes the chosen one on for a
 * password change. Each row carries the index of its entry in m_Entries, since the rows are a
 * selection of the entries and the two numberings can differ. The selection switches the Change
 * button on and off, and the button and a double click end in the same method. Construction marks
 * the automatic refresh busy until the dialog is destroyed.
 */
#include "app/ui/CDlgSelectPasswordLevel.h"

#include "app/COmnivelApp.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/UiText.h"
#include "connection/CDeviceAccessManager.h"
#include "connection/PasswordDialogRules.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace
{

constexpr int NAME_COLUMN_WIDTH = 170;
// The row's position in the entry list.
constexpr int ENTRY_ROLE = Qt::UserRole + 1;

} // namespace

// The entries are copied into m_Entries, so the indices stored in the rows stay valid even if the
// caller's vector changes later.
CDlgSelectPasswordLevel::CDlgSelectPasswordLevel(COmnivelApp& app, CDeviceAccessManager& manager,
                                                 const std::vector<AccessControlEntry>& entries,
                                                 QWidget* parent)
    : QDialog(parent), m_App(app), m_Manager(manager), m_Entries(entries),
      m_bWasRefreshBusy(app.BeginRefresh()), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pRows(new QStandardItemModel(0, 1, this)), m_pList(new CDefaultListCtrl(this)),
      m_pChange(new QPushButton("Change Password...", this)), m_pClose(new QPushButton("Close", this)),
      m_pHelp(new QPushButton("Help", this))
{
    setObjectName("SelectPasswordLevelDialog");
    setWindowTitle("Change Password for Access Level");
    m_pToolTip->AddToolWithDescription(m_pList, ToQString(LoadString(IDS_TOOLTIP_ACCESS_LEVEL_LIST)), false,
                                       0);
    m_pToolTip->AddDialogButtons(m_pChange, IDS_TOOLTIP_CHANGE_LEVEL_PASSWORD, m_pClose, m_pHelp);

    m_pRows->setHorizontalHeaderLabels({ToQString(LoadString(IDS_COLUMN_NAME))});
    for (const std::size_t index :
         PasswordDialogRules::GetSelectableLevels(m_Entries, manager.IsDeviceChoiceMade()))
    {
        auto* item = new QStandardItem(ToQString(m_Entries[index].text));
        // If entries 0 and 2 are selectable, row 1 carries index 2 here.
        item->setData(static_cast<qulonglong>(index), ENTRY_ROLE);
        item->setEditable(false);
        m_pRows->appendRow(item);
    }
    m_pList->setModel(m_pRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setShowGrid(true);
    m_pList->setColumnWidth(0, NAME_COLUMN_WIDTH);
    FitListToRows();

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_pChange);
    buttons->addWidget(m_pClose);
    buttons->addStretch(1);
    buttons->addWidget(m_pHelp);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);

    m_pChange->setMinimumWidth(m_pChange->sizeHint().width() + 16);
    m_pChange->setDefault(true);
    m_pChange->setEnabled(false);
    // setModel gives the view a new selection model, so this connection has to follow it.
    connect(m_pList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_pChange->setEnabled(m_pList->selectionModel()->hasSelection()); });
    connect(m_pList, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index)
            {
                // A click with Ctrl can deselect the row, so a double click counts only if the row
                // is selected afterwards.
                if (m_pList->selectionModel()->isSelected(index))
                    OnChangePassword();
            });
    connect(m_pChange, &QPushButton::clicked, this, &CDlgSelectPasswordLevel::OnChangePassword);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this, [&app] { CProgramHelp::Show(app); });
    // Done after the connections, so that the selection turns the Change button on; with no rows
    // it stays off.
    if (m_pRows->rowCount() > 0)
        m_pList->selectRow(0);
    // Opens as small as the rows allow; it may grow.
    resize(minimumSizeHint());
}

CDlgSelectPasswordLevel::~CDlgSelectPasswordLevel()
{
    // The flag stays when whoever opened the dialog had set it.
    if (!m_bWasRefreshBusy)
        m_App.EndRefresh();
}

void CDlgSelectPasswordLevel::FitListToRows()
{
    // As tall as its rows, within the screen; as wide as its column.
    const QStyle* style = m_pList->style();
    const int scrollBar = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    // An empty list still gets the height of one row.
    const int rows = std::max(1, m_pRows->rowCount());
    // With a 24 pixel header, three rows of 30 and a 1 pixel frame this gives 24 + 90 + 2 = 116,
    // and 120 with the 4 added below.
    const int content = m_pList->horizontalHeader()->sizeHint().height() +
                        rows * m_pList->verticalHeader()->defaultSectionSize() + 2 * m_pList->frameWidth();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen != nullptr ? screen->geometry().height() : 768;
    // For a scroll bar of 17 pixels the minimum width is 207, and on a screen 768 high the minimum
    // height stops at 768 - 34 - 68 = 666; longer lists scroll.
    m_pList->setMinimumSize(NAME_COLUMN_WIDTH + 20 + scrollBar,
                            std::min(content + 4, screenHeight - 2 * scrollBar - 68));
}

void CDlgSelectPasswordLevel::OnChangePassword()
{
    const QModelIndexList selected = m_pList->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const auto index = static_cast<std::size_t>(selected.front().data(ENTRY_ROLE).toULongLong());
    // The level must be set first, because ChangeDevicePassword takes no argument that could name
    // it.
    m_Manager.SetSelectedLevel(m_Entries[index]);
    m_Manager.ChangeDevicePassword();
}

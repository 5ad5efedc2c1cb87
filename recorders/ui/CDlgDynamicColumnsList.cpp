/*
 * Builds one summary table when the dialog is constructed and shows it unchanged until the dialog
 * closes. m_Table collects the data, m_Rows carries it to the list control, and the window is then
 * sized from the resulting columns and rows. Printing goes back to m_Table for its lines, not to
 * the list control.
 */
#include "recorders/ui/CDlgDynamicColumnsList.h"

#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "recorders/ui/RecorderDialogSupport.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

using namespace RecorderDialogSupport;

namespace
{

// Topic that the Help button passes to CProgramHelp; it is the same whatever the table holds.
constexpr std::uint32_t HELP_CONTEXT = 98471;

} // namespace

CDlgDynamicColumnsList::CDlgDynamicColumnsList(COmnivelApp* app, CRecorderHost& host, CDeviceDataList& owner,
                                               CRecorderListCtrl& list, QWidget* parent)
    : QDialog(parent), m_pApp(app), m_Host(host), m_Refresh(host), m_Owner(owner), m_Table(host, owner, list),
      m_pToolTip(new CCustomToolTipCtrl(this)), m_pList(NewTable(this, "SummaryTable", &m_Rows)),
      m_pPrint(NewButton(this, "Print", "Print...")), m_pClose(NewButton(this, "Close", "Close")),
      m_pHelp(NewButton(this, "Help", "Help"))
{
    setObjectName("DynamicColumnsList");
    setWindowTitle(ToQString(LoadString(IDS_CAPTION_DYNAMIC_COLUMNS)));
    setSizeGripEnabled(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_pPrint, m_pClose, m_pHelp})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);
    m_pToolTip->AddToolWithDescription(m_pPrint, ToQString(LoadString(IDS_TOOLTIP_PRINT_DATA)), true,
                                       IDB_TOOLTIP_PRINT);
    m_pToolTip->AddDialogButtons(nullptr, 0, m_pClose, m_pHelp);
    connect(m_pPrint, &QPushButton::clicked, this, &CDlgDynamicColumnsList::OnPrint);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this,
            [this]
            {
                // Without an application object the Help button does nothing.
                if (m_pApp != nullptr)
                    CProgramHelp::Show(*m_pApp, HELP_CONTEXT);
            });

    // This must come first: the titles, rows, caption and print state below are all read from
    // m_Table after it has been filled.
    m_Table.FillSummaryTable();
    SetRows(m_Rows, m_Table.GetColumnTitles(), m_Table.GetRows());
    // With an empty caption the title set from the resources stays and no window icon is set here.
    if (!m_Table.GetCaption().empty())
    {
        setWindowTitle(ToQString(m_Table.GetCaption()));
        setWindowIcon(CUiResources::Icon(IDI_STATISTIC_SUMMARY));
    }
    AutoSizeColumns(*m_pList);
    m_pPrint->setEnabled(m_Table.CanPrint());

    // As large as the table, up to the screen.
    int width = m_pList->verticalScrollBar()->sizeHint().width() + 4;
    // The columns are measured only after AutoSizeColumns, so the sum uses their final widths.
    for (int column = 0; column < m_Rows.columnCount(); ++column)
        width += m_pList->columnWidth(column);
    int height = m_pList->horizontalHeader()->height() + 80;
    for (int row = 0; row < m_Rows.rowCount(); ++row)
        height += m_pList->rowHeight(row);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        // Width is limited as well, since the number of columns depends on the data. Forty columns
        // of 80 pixels with a 16 pixel scroll bar need 3220; a screen with 1920 available limits
        // that to 1800.
        width = std::min(width, screen->availableGeometry().width() - 120);
        height = std::min(height, screen->availableGeometry().height() - 160);
    }
    // A short table still gets 120 pixels of height, even where the screen limit came out lower.
    m_pList->setMinimumSize(width, std::max(height, 120));
    adjustSize();
}

void CDlgDynamicColumnsList::OnPrint()
{
    // The current window title is the printed caption, so the printout carries the same heading as
    // the dialog.
    ShowPrintLines(m_Host.GetApplicationName(),
                   m_Table.GetPrintLines(GetTreePathText(m_Owner), ToUtf8(windowTitle())), this);
}

/*
 * Shows the table that m_Logic prepares for the selected list row, and steps through the list from
 * there. Each step has two halves: m_Logic first moves and reads the record, then
 * ShowSelectedRecord copies its titles, rows, caption, icon and button states into the widgets.
 * The constructor runs the same two halves once and then sizes the dialog to that first record.
 * Printing asks m_Logic for the lines and takes the window title as their caption.
 */
#include "recorders/ui/CDlgAdditionalDeviceData.h"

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
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

using namespace RecorderDialogSupport;

// The table is created on the address of m_Rows, so m_Rows must stay declared before m_pList in
// the class, because members are initialised in that order.
CDlgAdditionalDeviceData::CDlgAdditionalDeviceData(COmnivelApp* app, CRecorderHost& host,
                                                   CDeviceDataList& owner, CRecorderListCtrl& list, int mode,
                                                   QWidget* parent)
    : QDialog(parent), m_pApp(app), m_Host(host), m_Refresh(host), m_Owner(owner),
      m_Logic(host, owner, list, mode), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pList(NewTable(this, "AdditionalDataList", &m_Rows)),
      m_pNext(NewButton(this, "Next", "Next", IDB_NEXT)),
      m_pPrevious(NewButton(this, "Previous", "Previous", IDB_PREVIOUS)),
      m_pPrint(NewButton(this, "Print", "Print...")), m_pClose(NewButton(this, "Close", "Close")),
      m_pHelp(NewButton(this, "Help", "Help"))
{
    setObjectName("AdditionalDeviceData");
    setWindowTitle(ToQString(LoadString(IDS_CAPTION_ADDITIONAL_DATA)));
    setSizeGripEnabled(true);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_pNext, m_pPrevious, m_pPrint, m_pClose, m_pHelp})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addLayout(buttons);

    m_pToolTip->AddToolWithDescription(m_pNext, ToQString(LoadString(IDS_TIP_NEXT_RECORD)), true, IDB_NEXT);
    m_pToolTip->AddToolWithDescription(m_pPrevious, ToQString(LoadString(IDS_TIP_PREVIOUS_RECORD)), true,
                                       IDB_PREVIOUS);
    m_pToolTip->AddToolWithDescription(m_pPrint, ToQString(LoadString(IDS_TOOLTIP_PRINT_DATA)), true,
                                       IDB_TOOLTIP_PRINT);
    m_pToolTip->AddToolWithDescription(m_pList, ToQString(LoadString(IDS_TIP_ADDITIONAL_DATA_LIST)), false,
                                       0);
    m_pToolTip->AddDialogButtons(nullptr, 0, m_pClose, m_pHelp);

    connect(m_pNext, &QPushButton::clicked, this,
            [this]
            {
                m_Logic.OnNext();
                ShowSelectedRecord();
            });
    connect(m_pPrevious, &QPushButton::clicked, this,
            [this]
            {
                m_Logic.OnPrevious();
                ShowSelectedRecord();
            });
    connect(m_pPrint, &QPushButton::clicked, this, &CDlgAdditionalDeviceData::OnPrint);
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this,
            [this]
            {
                // The application pointer may be null; Help then does nothing.
                if (m_pApp != nullptr)
                    CProgramHelp::Show(*m_pApp, m_Logic.GetHelpContext());
            });

    AddPageKeys(*this, *m_pNext, *m_pPrevious);

    // The first call has m_Logic read the record and the second shows it. SizeToContent comes last
    // because it measures the filled rows and columns.
    m_Logic.ShowSelectedRecord();
    ShowSelectedRecord();
    SizeToContent();
}

// Call this after each change in m_Logic; it moves nothing itself and only copies the current
// state into the widgets.
void CDlgAdditionalDeviceData::ShowSelectedRecord()
{
    std::vector<std::vector<std::string>> rows;
    for (const dt_additional_data_row& row : m_Logic.GetRows())
        rows.push_back({row.name, row.value, row.unit});
    SetRows(m_Rows, m_Logic.GetColumnTitles(), rows);
    // These widths are starting values; AutoSizeColumns runs after them and has the last word.
    m_pList->setColumnWidth(0, 160);
    m_pList->setColumnWidth(1, 100);
    m_pList->setColumnWidth(2, 70);
    AutoSizeColumns(*m_pList);
    // An empty caption or a zero icon leaves the present title or icon in place.
    if (!m_Logic.GetCaption().empty())
        setWindowTitle(ToQString(m_Logic.GetCaption()));
    if (m_Logic.GetIcon() != 0)
        setWindowIcon(CUiResources::Icon(m_Logic.GetIcon()));
    m_pNext->setEnabled(m_Logic.CanGoNext());
    m_pPrevious->setEnabled(m_Logic.CanGoPrevious());
    m_pPrint->setEnabled(m_Logic.CanPrint());
}

void CDlgAdditionalDeviceData::SizeToContent()
{
    // As large as the rows, up to the screen's height.
    m_pList->resizeRowsToContents();
    // Row heights are settled before they are added up below. With a 24 pixel header and ten rows
    // of 20, the height is 24 + 34 + 200 = 258.
    int width = m_pList->verticalScrollBar()->sizeHint().width() + 30;
    for (int column = 0; column < m_Rows.columnCount(); ++column)
        width += m_pList->columnWidth(column);
    int height = m_pList->horizontalHeader()->height() + 34;
    for (int row = 0; row < m_Rows.rowCount(); ++row)
        height += m_pList->rowHeight(row);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Sixty such rows would need 1258 pixels; a screen with 1040 available cuts that to 880.
    // Without a primary screen there is no upper limit.
    if (screen != nullptr)
        height = std::min(height, screen->availableGeometry().height() - 160);
    // The lower limit is applied after the screen limit and so wins over it. This is a minimum
    // size, so the user can enlarge the table but not shrink it below this.
    m_pList->setMinimumSize(width, std::max(height, 160));
    adjustSize();
}

void CDlgAdditionalDeviceData::OnPrint()
{
    const std::string caption = ToUtf8(windowTitle());
    ShowPrintLines(m_Host.GetApplicationName(), m_Logic.GetPrintLines(GetTreePathText(m_Owner), caption),
                   this);
}

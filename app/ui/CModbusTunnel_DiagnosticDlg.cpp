/*
 * Lists reported steps in a four-column table, one row for each report. Create has to run before
 * the first report, since the table has no columns until then. Closing only hides the window and
 * then tells the owner through the callback; reject is routed the same way.
 */
#include "app/ui/CModbusTunnel_DiagnosticDlg.h"

#include "app/COmnivelApp.h"
#include "app/ui/UiText.h"
#include "connection/MessageText.h"
#include "datamodel/CTimeUtilities.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace
{

struct dt_column
{
    std::uint32_t title;
    int width;
};

// The order is shared with the cell texts in SetConnectionReport and with the indexes used for the
// widths in Create, so a column moved here has to move there too.
const dt_column COLUMNS[] = {{IDS_COLUMN_STATUS, 210},
                             {IDS_COLUMN_SERVICE_NAME, 170},
                             {IDS_COLUMN_CURRENT_TIME, 140},
                             {IDS_COLUMN_DETAILS, 390}};

} // namespace

CModbusTunnel_DiagnosticDlg::CModbusTunnel_DiagnosticDlg(COmnivelApp& app, QWidget* owner,
                                                         std::function<void()> onClosed)
    : QDialog(owner, Qt::Window), m_App(app), m_OnClosed(std::move(onClosed)), m_pList(new QTableWidget(this))
{
    setObjectName("ModbusTunnelDiagnostic");
    setModal(false);
    setSizeGripEnabled(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

bool CModbusTunnel_DiagnosticDlg::Create()
{
    setWindowTitle(ToQString(RpcServicesFromDevice::FormatMessageText(LoadString(IDS_MODBUS_DIAGNOSTIC_TITLE),
                                                                      {m_App.GetApplicationName()})));
    m_pList->setColumnCount(static_cast<int>(std::size(COLUMNS)));
    QStringList titles;
    for (const dt_column& column : COLUMNS)
        titles << ToQString(LoadString(column.title));
    m_pList->setHorizontalHeaderLabels(titles);
    // The widths of the design, widened where this font would cut the longest status or the time.
    const QFontMetrics metrics = m_pList->fontMetrics();
    const int padding = 16;
    // If the sample status measures 230 pixels, 230 + 16 = 246 replaces the designed 210; at 180
    // the sum is 196 and 210 stays.
    const int widths[] = {
        std::max(COLUMNS[0].width,
                 metrics.horizontalAdvance("Modbus Management: (Proxy => Device)") + padding),
        COLUMNS[1].width,
        std::max(COLUMNS[2].width,
                 metrics.horizontalAdvance(ToQString(CTimeUtilities().GetCurrentDateTimeMs())) + padding),
        COLUMNS[3].width};
    for (int i = 0; i < static_cast<int>(std::size(COLUMNS)); ++i)
        m_pList->setColumnWidth(i, widths[i]);
    m_pList->setShowGrid(true);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setWordWrap(false);
    m_pList->verticalHeader()->hide();
    m_pList->verticalHeader()->setDefaultSectionSize(m_pList->fontMetrics().height() + 6);
    m_pList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pList->horizontalHeader()->setStretchLastSection(true);
    // The list follows all four edges of the window.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_pList);
    // The last column counts with its designed width because stretching ties its current width to
    // the window. With no column widened this gives 210 + 170 + 140 + 390 + 24 = 934.
    resize(m_pList->columnWidth(0) + m_pList->columnWidth(1) + m_pList->columnWidth(2) + COLUMNS[3].width +
               24,
           320);
    show();
    return isVisible();
}

void CModbusTunnel_DiagnosticDlg::SetConnectionReport(const std::string& status, const std::string& details)
{
    // An exception ends here in a log entry and does not reach the code that reports the step.
    try
    {
        std::string method;
        // Without a connected client the method cell stays empty.
        if (RpcServicesFromDevice::CRpcServicesFromDevice* client = m_App.GetConnectedRpcServices())
            method = client->GetCurrentMethodName();
        // Trimming comes before the row index is read: at 10000 rows the first goes, 9999 remain,
        // and the new row gets index 9999.
        if (m_pList->rowCount() >= ROW_LIMIT)
            m_pList->removeRow(0);
        const int row = m_pList->rowCount();
        m_pList->insertRow(row);
        const std::string texts[] = {status, method, CTimeUtilities().GetCurrentDateTimeMs(), details};
        for (int column = 0; column < 4; ++column)
        {
            // The table takes ownership of the item in setItem. The tooltip gives the full text
            // where the column cuts it.
            auto* item = new QTableWidgetItem(ToQString(texts[column]));
            item->setToolTip(item->text());
            m_pList->setItem(row, column, item);
        }
        m_pList->selectRow(row);
        m_pList->scrollToItem(m_pList->item(row, 0));
    }
    catch (...)
    {
        LOG_ERROR_(this) << "May be occur, if application is closingException thrown!";
    }
}

// The base version would hide the dialog without a close event, and the owner would not be told.
void CModbusTunnel_DiagnosticDlg::reject()
{
    close();
}

// The base handler is left out because it calls reject, which would call close again.
void CModbusTunnel_DiagnosticDlg::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Comes last, so no member is used after the owner has reacted to the closing.
    if (m_OnClosed)
        m_OnClosed();
}

/*
 * Collects service events as display-ready rows in a bounded queue. AddServiceEvent turns the
 * result code into text and icon, stamps the row with the clock, and makes room through
 * DropOldest, which counts what it removes.
 */
#include "connection/CDiagnosticRowLog.h"

#include "connection/CDeviceCommunicationUty.h"
#include "datamodel/CTimeUtilities.h"
#include "platform/StringIds.h"

// A limit of 0 is raised to 1, so a recorded event always has room.
CDiagnosticRowLog::CDiagnosticRowLog(std::size_t rowLimit, std::function<std::string()> clock)
    : m_RowLimit(rowLimit == 0 ? 1 : rowLimit), m_Clock(std::move(clock))
{
    if (!m_Clock)
        m_Clock = [] { return CTimeUtilities().GetCurrentDateTimeMs(); };
}

std::uint32_t CDiagnosticRowLog::GetIcon(int code)
{
    switch (code)
    {
    case 0:
        return IDI_RESULT_SEND_REQUEST;
    case 1:
        return IDI_RESULT_SUCCESS;
    case 2:
        return IDI_RESULT_TIMEOUT;
    case 3:
    case 7:
        return IDI_RESULT_FAULT;
    case 4:
        return IDI_RESULT_USER_ABORT;
    case 5:
        return IDI_RESULT_NO_RESPONSE;
    case 6:
        return IDI_RESULT_DISCONNECTED;
    default:
        return 0;
    }
}

bool CDiagnosticRowLog::AddServiceEvent(int code, const std::string& method, int elapsedMs,
                                        const std::string& details)
{
    if (!m_bRecording)
        return false;
    // Room is made before the row is added, so the limit is never exceeded: with a limit of 3 and
    // 3 rows, one goes, 2 stay and the new row makes 3.
    if (m_Rows.size() >= m_RowLimit)
        DropOldest();
    dt_row row;
    row.code = code;
    row.icon = GetIcon(code);
    row.status = DeviceCommunicationUty::CDeviceCommunicationUty::GetServiceResultText(code);
    row.method = method;
    // A call of 0 ms shows "0"; only negative values leave the column empty.
    row.processTime = elapsedMs < 0 ? std::string() : std::to_string(elapsedMs);
    row.currentTime = m_Clock();
    row.details = details;
    m_Rows.push_back(std::move(row));
    return true;
}

void CDiagnosticRowLog::Clear()
{
    m_Rows.clear();
    m_DroppedRows = 0;
}

void CDiagnosticRowLog::DropOldest()
{
    if (m_Rows.empty())
        return;
    m_Rows.pop_front();
    ++m_DroppedRows;
}

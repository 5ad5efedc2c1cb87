#pragma once

// The rows of the communication diagnostic window, without a window: two rows per device call, one
// when it is sent (code 0) and one when it ends with its result code, each with the outcome text
// and icon, the method, the milliseconds it took (empty for a request), the wall-clock time with
// milliseconds and the error details. Rows are added only while recording. The log keeps the most
// recent rows up to its bound, dropping the oldest, so a window left open for days cannot grow
// without end.

#include "platform/StringIds.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class CDiagnosticRowLog
{
public:
    static constexpr std::size_t DEFAULT_ROW_LIMIT = 10000;

    struct dt_row
    {
        int code = 0;
        std::uint32_t icon = 0; // 0 for an unknown code
        std::string status;
        std::string method;
        std::string processTime;
        std::string currentTime;
        std::string details;
    };

    // The columns: title text id and width.
    struct dt_column
    {
        std::uint32_t title;
        int width;
    };
    static constexpr dt_column COLUMNS[5] = {{IDS_COLUMN_STATUS, 140},
                                             {IDS_COLUMN_SERVICE_NAME, 180},
                                             {IDS_COLUMN_PROCESS_TIME, 100},
                                             {IDS_COLUMN_CURRENT_TIME, 150},
                                             {IDS_COLUMN_DETAILS, 240}};

    // clock gives the "Current Time" text; by default the local date and time with milliseconds.
    explicit CDiagnosticRowLog(std::size_t rowLimit = DEFAULT_ROW_LIMIT,
                               std::function<std::string()> clock = {});

    // Adds a row while recording; false when paused. elapsedMs -1 leaves the time empty.
    bool AddServiceEvent(int code, const std::string& method, int elapsedMs, const std::string& details);
    void Pause() { m_bRecording = false; }
    void Continue() { m_bRecording = true; }
    bool IsRecording() const { return m_bRecording; }
    void Clear();
    // Drops the first row (there is one); AddServiceEvent does so by itself when the log is full.
    void DropOldest();

    const std::deque<dt_row>& GetRows() const { return m_Rows; }
    std::size_t GetRowLimit() const { return m_RowLimit; }
    // The rows dropped at the front since the log was made or cleared, so a view can follow.
    std::size_t GetDroppedRows() const { return m_DroppedRows; }

    static std::uint32_t GetIcon(int code);

private:
    std::size_t m_RowLimit;
    std::function<std::string()> m_Clock;
    bool m_bRecording = true;
    std::deque<dt_row> m_Rows;
    std::size_t m_DroppedRows = 0;
};

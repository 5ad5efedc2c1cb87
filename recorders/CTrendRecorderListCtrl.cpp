/*
 * Lists the device's trend data sets and carries out receive and delete on a row. FillRecords
 * reads the data sets over RPC and stores them in m_Rows along with the visible rows; every row
 * operation then looks its record up there by row index and does nothing when there is none.
 * Receiving and deleting both ask first, inside a refresh bracket, and only a successful delete
 * fills the list again.
 */
#include "recorders/CTrendRecorderListCtrl.h"

#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CTimeUtilities.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/CRecorderUtilities.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <cstdlib>

// The column order must match the cell order that FillRecords returns for a row: entry count, then
// start time.
void CTrendRecorderListCtrl::AddColumns(CDeviceDataList& owner)
{
    owner.InsertColumn(0, LoadString(IDS_COLUMN_NUMBER_OF_ENTRIES), 120);
    owner.InsertColumn(1, LoadString(IDS_COLUMN_DATE_OF_RECORD_START), 150);
}

std::vector<dt_recorder_menu_entry> CTrendRecorderListCtrl::GetMenu() const
{
    return {
        {ID_RECEIVE_TREND_RECORD, "&Receive Trend Recorder", 0, true, true},
        {},
        {ID_REFRESH_TREND_RECORDER, "Re&fresh Trend Recorder"},
        {},
        {ID_DELETE_TREND_RECORD, "&Delete Trend Recorder", 0, false, true},
    };
}

bool CTrendRecorderListCtrl::GetRowRecord(const CDeviceDataList& owner, int row,
                                          dt_recorder_row& record) const
{
    const TrendRecordInfo* trend = m_Rows.Get(owner, row);
    if (trend == nullptr)
        return false;
    // Written only when the row has a record; on false the caller's record stays as it was.
    record = {trend->RecordNumber, trend->Time, trend->TimeText};
    return true;
}

void CTrendRecorderListCtrl::FillRecords(CDeviceDataList& owner)
{
    if (!BeginFill(owner))
        return;
    std::vector<TrendRecordInfo> records;
    // A failed read returns before Replace, so the existing rows and their records stay.
    if (!GetHost().GetRpcServices().GetTrendRecorderInfo(records))
        return;
    m_Rows.Replace(owner, records,
                   [](const TrendRecordInfo& record)
                   {
                       // A data set without entries has nothing to receive.
                       if (std::atoi(record.EntryCount.c_str()) <= 0)
                           return std::vector<std::string>{};
                       return std::vector<std::string>{record.EntryCount, record.TimeText};
                   });
    owner.SelectItem(0);
}

bool CTrendRecorderListCtrl::ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row)
{
    switch (id)
    {
    case ID_RECEIVE_TREND_RECORD:
        ReceiveRecord(owner, row);
        return true;
    case ID_DELETE_TREND_RECORD:
        DeleteRecords(owner, row);
        return true;
    // ID_REFRESH_TREND_RECORDER also ends here: the menu offers it, but false tells the caller it
    // was not handled.
    default:
        return false;
    }
}

void CTrendRecorderListCtrl::ReceiveRecord(CDeviceDataList& owner, int row)
{
    const TrendRecordInfo* found = m_Rows.Get(owner, row);
    if (found == nullptr)
        return;
    // A copy, so the question and the read do not depend on a pointer obtained from m_Rows.
    const TrendRecordInfo record = *found;
    CRecorderHost& host = GetHost();
    CRefreshBracket bracket(host);
    if (!AskYes(LoadString(IDS_RECEIVE_TREND_QUESTION), true))
        return;
    CRecorderWait wait(host);
    std::string data;
    if (!host.GetRpcServices().ReadTrendRecorderData(record.RecordNumber, data))
        return;
    wait.End();
    // A trend record is named after the moment it was received.
    CRecorderUtilities(host.GetParameterfileUtilities(), host.GetParameterFileHost())
        .SaveRecord(CFileUtilities::KIND_TREND_RECORD, CTimeUtilities().GetFileTimeStamp(), data, {});
}

void CTrendRecorderListCtrl::DeleteRecords(CDeviceDataList& owner, int row)
{
    const TrendRecordInfo* found = m_Rows.Get(owner, row);
    if (found == nullptr)
        return;
    // Copied because the refill after a successful delete replaces the records in m_Rows.
    const std::string number = found->RecordNumber;
    CRecorderHost& host = GetHost();
    CRefreshBracket bracket(host);
    // Access is requested only after a yes, since || stops at a refused question.
    if (!AskYes(LoadString(IDS_DELETE_TREND_QUESTION), false) || !AccessGranted("hmiTrendRecorder"))
        return;
    CRecorderWait wait(host);
    if (host.GetRpcServices().DeleteTrendRecorderData({number}))
    {
        FillRecords(owner);
        return;
    }
    // The wait ends before the message, which stays open until the user answers it.
    wait.End();
    ShowMessage(LoadString(IDS_CANNOT_DELETE_TREND), MessageButtons::ok);
}

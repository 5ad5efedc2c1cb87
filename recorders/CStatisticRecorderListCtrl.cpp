/*
 * Shows the statistic records and hands their summaries to the dialogs. FillRecords keeps the
 * records in m_Rows in step with the owner's rows, and the menu text, GetRowRecord and ShowSummary
 * find a row's record there. The dialogs receive the owner and this list itself, and can ask it
 * for the record behind a row. Nothing here deletes or saves.
 */
#include "recorders/CStatisticRecorderListCtrl.h"

#include "connection/CRpcServicesFromDevice.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

void CStatisticRecorderListCtrl::AddColumns(CDeviceDataList& owner)
{
    owner.InsertColumn(0, LoadString(IDS_COLUMN_DATE_OF_RECORD), 150);
    owner.InsertColumn(1, LoadString(IDS_COLUMN_NUMBER_OF_STARTS), 80);
}

std::vector<dt_recorder_menu_entry> CStatisticRecorderListCtrl::GetMenu() const
{
    return {
        {ID_RECEIVE_STATISTIC_SUMMARY, "Receive Statistic Recorder &Summary", IDS_MENU_STATISTIC_SUMMARY,
         true, true},
        {ID_RECEIVE_ALL_STATISTIC_SUMMARY, "Receive &ALL Statistic Recorder Summary"},
        {},
        {ID_REFRESH_STATISTIC_RECORDER, "Re&fresh Statistic Recorder"},
    };
}

// Replaces the record number of the base class with the date. An empty date counts as no record,
// which disables the row-bound summary command.
std::string CStatisticRecorderListCtrl::GetMenuRowText(const CDeviceDataList& owner, int row) const
{
    const StatisticRecordInfo* record = m_Rows.Get(owner, row);
    return record != nullptr ? record->TimeText : std::string();
}

bool CStatisticRecorderListCtrl::GetRowRecord(const CDeviceDataList& owner, int row,
                                              dt_recorder_row& record) const
{
    const StatisticRecordInfo* statistic = m_Rows.Get(owner, row);
    if (statistic == nullptr)
        return false;
    record = {statistic->RecordNumber, statistic->Time, statistic->TimeText};
    return true;
}

// Without a connection, or after a failed read, the rows and m_Rows both stay as they were.
void CStatisticRecorderListCtrl::FillRecords(CDeviceDataList& owner)
{
    if (!BeginFill(owner))
        return;
    std::vector<StatisticRecordInfo> records;
    if (!GetHost().GetRpcServices().GetStatisticRecorderInfo(records))
        return;
    const int selected = owner.GetSelectedRow();
    m_Rows.Replace(owner, records,
                   [](const StatisticRecordInfo& record) {
                       // Same order as in AddColumns: date, then number of starts.
                       return std::vector<std::string>{record.TimeText, record.Counter};
                   });
    Reselect(owner, selected);
}

// The refresh command returns false, which leaves it to the caller.
bool CStatisticRecorderListCtrl::ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row)
{
    switch (id)
    {
    case ID_RECEIVE_STATISTIC_SUMMARY:
        ShowSummary(owner, row);
        return true;
    case ID_RECEIVE_ALL_STATISTIC_SUMMARY:
        ShowSummaryTable(owner);
        return true;
    default:
        return false;
    }
}

// Does nothing without a record or without dialogs. The row is only checked here, not passed on.
void CStatisticRecorderListCtrl::ShowSummary(CDeviceDataList& owner, int row)
{
    if (m_Rows.Get(owner, row) == nullptr || GetDialogs() == nullptr)
        return;
    GetDialogs()->ShowAdditionalData(owner, *this, 2);
}

// Needs no selected row, as it covers the list as a whole.
void CStatisticRecorderListCtrl::ShowSummaryTable(CDeviceDataList& owner)
{
    if (GetDialogs() != nullptr)
        GetDialogs()->ShowSummaryTable(owner, *this);
}

/*
 * Reads the device's disturbance records into a list and runs the receive and delete commands on
 * them. FillRecords writes the visible cells into the owner list and, in step with them, one entry
 * per row into m_Rows. The commands look up their row in m_Rows and take the file name, record
 * number and compression flag for the device call from there, not from the cells. Two flags set by
 * the constructor decide which columns exist, so AddColumns and FillRecords have to test them in
 * the same way. A delete ends in a new fill, while receiving leaves the rows as they are.
 */
#include "recorders/CDisturbanceRecorderListCtrl.h"

#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CDataModelToHMI.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/CRecorderUtilities.h"
#include "parameterfiles/MessageText.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

using RpcServicesFromDevice::DisturbanceRecordInfo;

// Without a model the null test makes m_bGridFaultHidden false, so the grid-fault column is then
// shown.
CDisturbanceRecorderListCtrl::CDisturbanceRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs)
    : CRecorderListCtrl(host, dialogs), m_bOlderLine(host.IsConnectionTypeTML3SL()),
      m_bGridFaultHidden(host.GetModel() != nullptr && host.GetModel()->IsGridFaultCounterHidden())
{
}

void CDisturbanceRecorderListCtrl::AddColumns(CDeviceDataList& owner)
{
    // The running index leaves no gaps when a column is left out. With all columns the order is
    // number 0, fault 1, grid fault 2, date 3, size 4; with the grid fault hidden the date is 2
    // and the size 3; on the older line the date is 1 and the last.
    int column = 0;
    owner.InsertColumn(column++, LoadString(IDS_COLUMN_RECORD_NO), 80);
    if (!m_bOlderLine)
    {
        owner.InsertColumn(column++, LoadString(IDS_COLUMN_FAULT_NO), 80);
        if (!m_bGridFaultHidden)
            owner.InsertColumn(column++, LoadString(IDS_COLUMN_GRIDFAULT_NO), 80);
    }
    owner.InsertColumn(column++, LoadString(IDS_COLUMN_DATE_OF_RECORD), 150);
    if (!m_bOlderLine)
        owner.InsertColumn(column, LoadString(IDS_COLUMN_SIZE), 80);
}

std::vector<dt_recorder_menu_entry> CDisturbanceRecorderListCtrl::GetMenu() const
{
    // ExecuteCommand handles the receive and delete ids of this menu; for the refresh and help ids
    // it returns false.
    return {
        {ID_RECEIVE_DISTURBANCE_RECORDER, "&Receive Disturbance Recorder", IDS_MENU_RECEIVE_DISTURBANCE, true,
         true},
        {ID_RECEIVE_ALL_DISTURBANCE_RECORDER, "Receive A&ll Disturbance Recorder"},
        {},
        {ID_REFRESH_DISTURBANCE_RECORDER, "Re&fresh Disturbance Recorder"},
        {},
        {ID_DELETE_DISTURBANCE_RECORDER, "&Delete Disturbance Recorder", IDS_MENU_DELETE_DISTURBANCE, false,
         true},
        {ID_DELETE_ALL_DISTURBANCE_RECORDER, "Delete &All Disturbance Recorder"},
        {},
        {ID_HELP_DISTURBANCE_RECORDER, "&Help about Disturbance Recorder"},
    };
}

bool CDisturbanceRecorderListCtrl::GetRowRecord(const CDeviceDataList& owner, int row,
                                                dt_recorder_row& record) const
{
    // A row without an entry gives false and leaves the caller's record untouched.
    const CDisturbanceDataInfo* info = m_Rows.Get(owner, row);
    if (info == nullptr)
        return false;
    record = {info->RecordNumber, info->Time, info->TimeText};
    return true;
}

void CDisturbanceRecorderListCtrl::FillRecords(CDeviceDataList& owner)
{
    if (!BeginFill(owner))
        return;
    // The reply goes into a local vector first, so a failed call returns with the old rows and
    // their entries still in place.
    std::vector<DisturbanceRecordInfo> records;
    if (!GetHost().GetRpcServices().GetDisturbanceInfo(records))
        return;
    UpdateDeviceTime(owner, ID_DEVICE_TIME_DISTURBANCE, false);

    // The selection has to be read before the rows are deleted; Reselect gets it once the new rows
    // are in.
    const int selected = owner.GetSelectedRow();
    owner.DeleteAllRows();
    // Rows and entries are cleared together because a row index must find the same record in both.
    m_Rows.Clear();
    for (const DisturbanceRecordInfo& record : records)
    {
        // The new row goes to the end with the record number as its own text in column 0, so the
        // other cells start at column 1.
        const int row = owner.InsertRow(owner.GetRowCount(), record.RecordNumber, -1);
        int column = 1;
        // These tests mirror AddColumns. With the grid fault hidden, the fault number goes to 1,
        // the time to 2 and the size to 3; a test changed in one place only would put texts under
        // the wrong headers.
        if (!m_bOlderLine)
        {
            owner.SetCellText(row, column++, record.FaultNumber);
            if (!m_bGridFaultHidden)
                owner.SetCellText(row, column++, record.NetNumber);
        }
        owner.SetCellText(row, column++, record.TimeText);
        if (!m_bOlderLine)
            owner.SetCellText(row, column, record.Size);
        m_Rows.PushBack(std::make_shared<const CDisturbanceDataInfo>(CDisturbanceDataInfo{
            record.Filename, record.RecordNumber, record.Time, record.TimeText, record.Compressed}));
    }
    owner.NotifyRowsChanged();
    Reselect(owner, selected);
}

// The result tells whether the id belongs to this list, not whether the work succeeded: a receive
// that the user declines still returns true.
bool CDisturbanceRecorderListCtrl::ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row)
{
    switch (id)
    {
    case ID_RECEIVE_DISTURBANCE_RECORDER:
        ReceiveRecord(owner, row);
        return true;
    case ID_RECEIVE_ALL_DISTURBANCE_RECORDER:
        ReceiveAllRecords(owner);
        return true;
    case ID_DELETE_DISTURBANCE_RECORDER:
        // One row's delete needs a row with a record; -1 is Delete All.
        if (m_Rows.Get(owner, row) != nullptr)
            DeleteRecords(owner, row);
        return true;
    case ID_DELETE_ALL_DISTURBANCE_RECORDER:
        DeleteRecords(owner, -1);
        return true;
    default:
        return false;
    }
}

void CDisturbanceRecorderListCtrl::DeleteRecords(CDeviceDataList& owner, int row)
{
    CRecorderHost& host = GetHost();
    const CDisturbanceDataInfo* record = row >= 0 ? m_Rows.Get(owner, row) : nullptr;
    // This check keeps a row number without a record from going on with a null record, which the
    // code below takes as the order to delete everything.
    if (row >= 0 && record == nullptr)
        return;
    CRefreshBracket bracket(host);
    const std::string question =
        record == nullptr
            ? LoadString(IDS_DELETE_ALL_DISTURBANCE_QUESTION)
            : MessageText::Format(LoadString(IDS_DELETE_DISTURBANCE_QUESTION), {record->RecordNumber});
    if (!AskYes(question, false))
        return;
    // Access is asked for only after the user has confirmed, so a declined question never gets
    // this far.
    if (!m_bOlderLine && !AccessGranted("hmiDisturbanceRecorder"))
        return;
    CRecorderWait wait(host);
    std::vector<std::string> names;
    if (record != nullptr)
        names.push_back(record->Filename);
    else
    {
        // Delete All collects the file names from the entries of the rows shown, so a record the
        // list has not yet read is not among them.
        for (int i = 0; i < owner.GetRowCount(); ++i)
        {
            if (const CDisturbanceDataInfo* each = m_Rows.Get(owner, i))
                names.push_back(each->Filename);
        }
    }
    if (!host.GetRpcServices().DeleteDisturbanceData(names))
        ShowMessage(LoadString(IDS_CANNOT_DELETE_DISTURBANCE), MessageButtons::ok);
    // The list is read again after a failed delete too, so that it shows what the device still
    // holds. The fill clears m_Rows, so the record pointer must not be used after this call.
    FillRecords(owner);
}

void CDisturbanceRecorderListCtrl::ReceiveRecord(CDeviceDataList& owner, int row)
{
    const CDisturbanceDataInfo* found = m_Rows.Get(owner, row);
    if (found == nullptr)
        return;
    // The record stays with this operation even when a refresh replaces the rows meanwhile.
    const CDisturbanceDataInfo record = *found;
    CRecorderHost& host = GetHost();
    CRefreshBracket bracket(host);
    if (!AskYes(MessageText::Format(LoadString(IDS_RECEIVE_DISTURBANCE_QUESTION), {record.RecordNumber}),
                true))
        return;
    CRecorderWait wait(host);
    std::string data;
    std::string reference;
    // A failed read returns before anything is saved; the wait and the refresh bracket then end
    // with their scope.
    if (!host.GetRpcServices().ReadDisturbanceData(record.RecordNumber, record.Filename, record.Compressed,
                                                   data, reference))
        return;
    // Ending the wait here, and not at the return, limits it to the device read and keeps it off
    // while the record is saved.
    wait.End();
    CRecorderUtilities(host.GetParameterfileUtilities(), host.GetParameterFileHost())
        .SaveRecord(CFileUtilities::KIND_DISTURBANCE_RECORD, record.Time, data, reference);
}

void CDisturbanceRecorderListCtrl::ReceiveAllRecords(CDeviceDataList& owner)
{
    CRecorderHost& host = GetHost();
    CRefreshBracket bracket(host);
    // The recent folder goes into the dialog call, and the same string holds the chosen folder
    // afterwards. When the call returns false, the stored recent folder stays unchanged.
    std::string folder = host.GetRecentRecorderFolder();
    if (GetDialogs() == nullptr || !GetDialogs()->BrowseForFolder(folder, folder))
        return;
    // The choice is kept before the first read, so it is remembered even if no record can be
    // received.
    host.SetRecentRecorderFolder(folder);
    // The records as the rows show them now; the loop's own selection does not change them.
    std::vector<CDisturbanceDataInfo> records;
    for (int i = 0; i < owner.GetRowCount(); ++i)
    {
        if (const CDisturbanceDataInfo* each = m_Rows.Get(owner, i))
            records.push_back(*each);
    }
    int saved = 0;
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        // The index into records serves as the row number too. That holds because FillRecords
        // gives each row an entry, so no row is skipped while the copies are made.
        owner.SelectItem(static_cast<int>(i));
        CRecorderWait wait(host);
        std::string data;
        std::string reference;
        // The first failed read ends the loop, but what was saved before it still counts: if the
        // third of five reads fails, up to two records are reported. A failed save only leaves the
        // counter alone and the loop goes on.
        if (!host.GetRpcServices().ReadDisturbanceData(records[i].RecordNumber, records[i].Filename,
                                                       records[i].Compressed, data, reference))
            break;
        if (CRecorderUtilities(host.GetParameterfileUtilities(), host.GetParameterFileHost())
                .SaveRecordToFolder(CFileUtilities::KIND_DISTURBANCE_RECORD, folder, records[i].Time, data,
                                    reference))
            ++saved;
    }
    if (saved > 0 &&
        AskYes(MessageText::Format(LoadString(IDS_RECORDS_RECEIVED_QUESTION), {std::to_string(saved)}),
               false))
        host.OpenFolderInExplorer(folder);
}

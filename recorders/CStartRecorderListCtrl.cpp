/*
 * Fills its rows from the device and runs the commands on them: receive, summary, delete one,
 * delete all and open a saved file. FillRecords stores the records in m_Rows beside the owner's
 * rows, and the row commands look their record up there, so they work on the state of the last
 * successful fill. Receive and delete hold the refresh mark from before their question until they
 * return, and show the wait cursor only after a Yes. A successful delete fills the list again.
 */
#include "recorders/CStartRecorderListCtrl.h"

#include "connection/CRpcServicesFromDevice.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/CParameterFileHost.h"
#include "parameterfiles/CRecorderUtilities.h"
#include "parameterfiles/MessageText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

// Runs without a connection too, so it must not ask the device for anything. The order has to
// match the cell texts in FillRecords: number first, then date.
void CStartRecorderListCtrl::AddColumns(CDeviceDataList& owner)
{
    owner.InsertColumn(0, LoadString(IDS_COLUMN_RECORD_NO), 80);
    owner.InsertColumn(1, LoadString(IDS_COLUMN_DATE_OF_RECORD), 150);
}

std::vector<dt_recorder_menu_entry> CStartRecorderListCtrl::GetMenu() const
{
    // The two flags at the end of an entry are isDefault and rowBound. The default entry must stay
    // the command that OnDefaultAction runs. Delete All and Open are not row-bound and so stay
    // enabled when no record is selected.
    return {
        {ID_RECEIVE_START_RECORDER, "&Receive Start Recorder", IDS_MENU_RECEIVE_START, true, true},
        {ID_RECEIVE_START_SUMMARY, "Receive Start Recorder &Summary", IDS_MENU_START_SUMMARY, false, true},
        {},
        {ID_REFRESH_START_RECORDER, "Re&fresh Start Recorder"},
        {},
        {ID_DELETE_START_RECORDER, "&Delete Start Recorder", IDS_MENU_DELETE_START, false, true},
        {ID_DELETE_ALL_START_RECORDER, "Delete &All Start Recorder"},
        {},
        {ID_OPEN_START_RECORDER_FILE, "&Open Start Recorder File..."},
    };
}

bool CStartRecorderListCtrl::GetRowRecord(const CDeviceDataList& owner, int row,
                                          dt_recorder_row& record) const
{
    const StartRecordInfo* start = m_Rows.Get(owner, row);
    if (start == nullptr)
        return false;
    record = {start->RecordNumber, start->Time, start->TimeText};
    return true;
}

void CStartRecorderListCtrl::FillRecords(CDeviceDataList& owner)
{
    if (!BeginFill(owner))
        return;
    std::vector<StartRecordInfo> records;
    // A failed read is no empty recorder: the rows stay.
    if (!GetHost().GetRpcServices().GetStartRecorderInfo(records))
        return;
    // Read before Replace, which deletes the owner's rows and with them the selection.
    const int selected = owner.GetSelectedRow();
    m_Rows.Replace(owner, records,
                   [](const StartRecordInfo& record) {
                       // Two texts are returned for any record, so none is skipped; an empty
                       // vector would leave the record without a row.
                       return std::vector<std::string>{record.RecordNumber, record.TimeText};
                   });
    Reselect(owner, selected);
}

// True means the command was handled here, even if it found no record to work on. The refresh
// command is not handled here and returns false.
bool CStartRecorderListCtrl::ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row)
{
    switch (id)
    {
    case ID_RECEIVE_START_RECORDER:
        ReceiveRecord(owner, row);
        return true;
    case ID_RECEIVE_START_SUMMARY:
        ShowSummary(owner, row);
        return true;
    case ID_DELETE_START_RECORDER:
        // This check must stay: DeleteRecords takes a negative row as "all records", so a delete
        // without a selection would otherwise turn into Delete All.
        if (m_Rows.Get(owner, row) != nullptr)
            DeleteRecords(owner, row);
        return true;
    case ID_DELETE_ALL_START_RECORDER:
        DeleteRecords(owner, -1);
        return true;
    case ID_OPEN_START_RECORDER_FILE:
        OpenRecordFile();
        return true;
    default:
        return false;
    }
}

void CStartRecorderListCtrl::ReceiveRecord(CDeviceDataList& owner, int row)
{
    const StartRecordInfo* found = m_Rows.Get(owner, row);
    if (found == nullptr)
        return;
    // A copy, because the pointer leads into m_Rows and would dangle if the list were filled again
    // while the question is open.
    const StartRecordInfo record = *found;
    CRecorderHost& host = GetHost();
    CRefreshBracket bracket(host);
    if (!AskYes(MessageText::Format(LoadString(IDS_RECEIVE_START_QUESTION), {record.RecordNumber}), true))
        return;
    CRecorderWait wait(host);
    std::string data;
    if (!host.GetRpcServices().ReadStartRecorderData(record.RecordNumber, data))
    {
        // The wait cursor ends before the message box opens; the destructor's second End then does
        // nothing.
        wait.End();
        ShowMessage(MessageText::Format(LoadString(IDS_NO_START_RECORD), {record.RecordNumber}),
                    MessageButtons::ok);
        return;
    }
    wait.End();
    CRecorderUtilities(host.GetParameterfileUtilities(), host.GetParameterFileHost())
        .SaveRecord(CFileUtilities::KIND_START_RECORD, record.Time, data, {});
}

// Collects the record numbers and the question first, so that one path of asking, checking access
// and deleting serves both the single record and all of them.
void CStartRecorderListCtrl::DeleteRecords(CDeviceDataList& owner, int row)
{
    CRecorderHost& host = GetHost();
    std::vector<std::string> numbers;
    std::string question;
    if (row >= 0)
    {
        const StartRecordInfo* record = m_Rows.Get(owner, row);
        if (record == nullptr)
            return;
        numbers.push_back(record->RecordNumber);
        question = MessageText::Format(LoadString(IDS_DELETE_START_QUESTION), {record->RecordNumber});
    }
    else
    {
        // The numbers come from the rows as last filled, so a record the device has added since
        // then is not among them.
        for (int i = 0; i < owner.GetRowCount(); ++i)
        {
            if (const StartRecordInfo* record = m_Rows.Get(owner, i))
                numbers.push_back(record->RecordNumber);
        }
        question = LoadString(IDS_DELETE_ALL_START_QUESTION);
    }
    CRefreshBracket bracket(host);
    // Access is requested only after a Yes, since the second test is skipped on a No.
    if (!AskYes(question, false) || !AccessGranted("hmiStartRecorder"))
        return;
    CRecorderWait wait(host);
    if (host.GetRpcServices().DeleteStartRecorderData(numbers))
    {
        // Runs while the refresh mark and the wait cursor are still held. After a failed delete
        // the rows are left as they are.
        FillRecords(owner);
        return;
    }
    wait.End();
    ShowMessage(LoadString(IDS_CANNOT_DELETE_START), MessageButtons::ok);
}

void CStartRecorderListCtrl::ShowSummary(CDeviceDataList& owner, int row)
{
    if (m_Rows.Get(owner, row) == nullptr || GetDialogs() == nullptr)
        return;
    GetDialogs()->ShowAdditionalData(owner, *this, 1);
}

void CStartRecorderListCtrl::OpenRecordFile()
{
    CRecorderHost& host = GetHost();
    CParameterFileHost& files = host.GetParameterFileHost();
    std::string path;
    // A cancelled dialog and an empty path both end the command without a message.
    if (!files.ShowOpenFileDialog(
            CFileUtilities(files).GetOpenFileDialog({}, CFileUtilities::KIND_START_RECORD), path) ||
        path.empty())
        return;
    CRecorderUtilities(host.GetParameterfileUtilities(), files, path)
        .OfferToDisplayRecord(CFileUtilities::KIND_START_RECORD);
}

/*
 * Shows the device's fault records in a layout that depends on the connection and on the services
 * the device offers. AddColumns sets the alarm and the pickup-and-trip flags, and FillRecords
 * places its cells by them, so the columns have to be made before the first fill. Each successful
 * fill rebuilds the whole list and puts an empty row where the start-up number drops. Such a row
 * has a null entry in m_Rows, and the methods that take a row treat it as one without a record.
 */
#include "recorders/CFaultRecorderListCtrl.h"

#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <algorithm>

CFaultRecorderListCtrl::CFaultRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs)
    : CRecorderListCtrl(host, dialogs),
      m_bGridFaultHidden(host.GetModel() != nullptr && host.GetModel()->IsGridFaultCounterHidden())
{
}

void CFaultRecorderListCtrl::AddColumns(CDeviceDataList& owner)
{
    CRecorderHost& host = GetHost();
    RpcServicesFromDevice::CRpcServicesFromDevice& client = host.GetRpcServices();
    const bool zuLine = host.IsConnectionTypeZuLineV2();
    // HasAlarmRecorder is called only when zuLine is true, so on other connections the list has no
    // alarm column.
    m_bAlarmMode = zuLine && client.HasAlarmRecorder();
    m_bPickupAndTrip = client.IsServices140();
    std::string pickup = LoadString(IDS_COLUMN_PICKUP);
    std::string trip = LoadString(IDS_COLUMN_TRIP);
    int column = 0;
    if (m_bAlarmMode)
    {
        // The record number stays the row's text, but out of sight.
        owner.InsertColumn(column++, LoadString(IDS_COLUMN_RECORD_NO), 0);
        owner.InsertColumn(column++, LoadString(IDS_COLUMN_FAULT_NO), 80);
        owner.InsertColumn(column++, LoadString(IDS_COLUMN_ALARM_NO), 80);
        pickup = LoadString(IDS_COLUMN_ALARM_PICKUP);
        trip = LoadString(IDS_COLUMN_TRIP_ALARM);
    }
    else
    {
        owner.InsertColumn(column++, LoadString(IDS_COLUMN_RECORD_NO), 80);
        owner.InsertColumn(column++, LoadString(IDS_COLUMN_FAULT_NO), 80);
    }
    if (!m_bGridFaultHidden)
        owner.InsertColumn(column++, LoadString(IDS_COLUMN_GRIDFAULT_NO), 80);
    // In alarm mode with the grid fault shown, the columns are number 0, fault 1, alarm 2, grid
    // fault 3 and run time 4, then pickup 5 and trip 6 or the module name at 5. Without alarm mode
    // everything after the fault number moves one to the left.
    owner.InsertColumn(column++, LoadString(zuLine ? IDS_COLUMN_RUNTIME : IDS_COLUMN_DATE_OF_RECORD), 150);
    if (m_bPickupAndTrip)
    {
        owner.InsertColumn(column++, pickup, 80);
        owner.InsertColumn(column, trip, 80);
    }
    else
        owner.InsertColumn(column, LoadString(IDS_COLUMN_MODULE_NAME), 150);
}

std::vector<dt_recorder_menu_entry> CFaultRecorderListCtrl::GetMenu() const
{
    return {
        {ID_RECEIVE_MEASUREMENT_VALUES, "&Receive Measurement Values", IDS_MENU_RECEIVE_MEASUREMENTS, true,
         true},
        {},
        {ID_REFRESH_FAULT_RECORDER, "Re&fresh Fault Recorder"},
        {},
        {ID_HELP_FAULT_RECORDER, "&Help about Fault Recorder"},
    };
}

bool CFaultRecorderListCtrl::GetRowRecord(const CDeviceDataList& owner, int row,
                                          dt_recorder_row& record) const
{
    // Empty rows end here with false, so a caller that walks through all rows has to expect gaps.
    const FaultRecordInfo* fault = m_Rows.Get(owner, row);
    if (fault == nullptr)
        return false;
    record = {fault->RecordNumber, fault->Time, fault->TimeText};
    return true;
}

void CFaultRecorderListCtrl::FillRecords(CDeviceDataList& owner)
{
    if (!BeginFill(owner))
        return;
    RpcServicesFromDevice::CRpcServicesFromDevice& client = GetHost().GetRpcServices();
    std::vector<FaultRecordInfo> probe;
    // The records in probe are not shown; the call only decides whether the fill goes on.
    if (!client.GetFaultInfo(m_strNewestRecordNumber, probe))
        return;
    // The whole list; a failure here leaves the list as it was, as the first call's does.
    std::vector<FaultRecordInfo> records;
    if (!client.GetFaultInfo("", records))
        return;
    UpdateDeviceTime(owner, ID_DEVICE_TIME_FAULT, true);

    // The selected row is read before the rows go, because Reselect needs it after they have been
    // built again.
    const int selected = owner.GetSelectedRow();
    owner.DeleteAllRows();
    m_Rows.Clear();
    // Starting at 0 means that a first record with a start-up number of 0 or more gets no empty
    // row above it. The numbers 5, 5, 4 give one empty row, above the third record.
    int previous = 0;
    // An empty reply keeps the number from the last fill that brought records.
    if (!records.empty())
        m_strNewestRecordNumber = records.front().RecordNumber;
    for (const FaultRecordInfo& record : records)
    {
        // An empty row above the first record of a lower start-up.
        if (record.StartupNumber < previous)
        {
            owner.InsertRow(owner.GetRowCount(), std::string(), -1);
            // The null entry keeps m_Rows as long as the owner's rows; without it the rows below
            // would find the wrong record.
            m_Rows.PushBack(nullptr);
        }
        const int row = owner.InsertRow(owner.GetRowCount(), record.RecordNumber, -1);
        // The alarm list has a fault and an alarm number column: "F:12" is a fault number, another
        // letter an alarm number, a number without a colon a fault number. Every text after them
        // stands under its own header whichever number the row has.
        const int last = m_bAlarmMode ? 2 : 1;
        // In alarm mode "A:7" puts "7" into column 2 and leaves column 1 empty, while "F:12" puts
        // "12" into column 1. Without alarm mode column 2 is no number column, so "A:7" also puts
        // its "7" into column 1.
        const std::size_t colon = record.FaultNumber.find(':');
        if (colon == std::string::npos)
            owner.SetCellText(row, 1, record.FaultNumber);
        else
            owner.SetCellText(row, m_bAlarmMode && record.FaultNumber.substr(0, colon) != "F" ? 2 : 1,
                              record.FaultNumber.substr(colon + 1));
        // The index starts on the last number column and is raised before each use. In alarm mode
        // the grid-fault number lands in 3 and the time in 4, otherwise in 2 and 3; with the grid
        // fault hidden the time takes its place, as in AddColumns.
        int column = last;
        if (!m_bGridFaultHidden)
            owner.SetCellText(row, ++column, record.NetNumber);
        owner.SetCellText(row, ++column, record.TimeText);
        if (m_bPickupAndTrip)
        {
            owner.SetCellText(row, ++column, record.Pickup);
            owner.SetCellText(row, ++column, record.Trip);
        }
        else
            owner.SetCellText(row, ++column,
                              record.State.empty() ? record.Module : record.Module + " . " + record.State);
        m_Rows.PushBack(std::make_shared<const FaultRecordInfo>(record));
        previous = record.StartupNumber;
        // The maximum is not reset by a fill, so it also covers start-up numbers from earlier
        // fills.
        m_nLargestStartup = std::max(m_nLargestStartup, record.StartupNumber);
    }
    owner.NotifyRowsChanged();
    if (!records.empty())
        Reselect(owner, selected);
}

bool CFaultRecorderListCtrl::ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row)
{
    // Refresh and help are in this menu too, but only the measurement command is handled here;
    // other ids return false.
    if (id != ID_RECEIVE_MEASUREMENT_VALUES)
        return false;
    ShowAdditionalData(owner, row);
    return true;
}

void CFaultRecorderListCtrl::ShowAdditionalData(CDeviceDataList& owner, int row)
{
    // Empty rows stop here as well, so the command does nothing on them although ExecuteCommand
    // returns true.
    if (m_Rows.Get(owner, row) == nullptr || GetDialogs() == nullptr)
        return;
    GetDialogs()->ShowAdditionalData(owner, *this, 0);
}

#pragma once

// The start recorder list of the motor protection relays: the motor start records with their
// dates. A record is received and saved as a start record file (whose display the saving offers),
// its summary shown, deleted on the device; a saved start record file is opened from the
// workstation, also without a connection, which is why the list has its columns offline too.

#include "recorders/CRecorderListCtrl.h"

#include "connection/RecorderServiceTypes.h"

class CStartRecorderListCtrl : public CRecorderListCtrl
{
public:
    using StartRecordInfo = RpcServicesFromDevice::StartRecordInfo;

    CStartRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs) : CRecorderListCtrl(host, dialogs)
    {
    }

    void FillRecords(CDeviceDataList& owner) override;
    void OnDefaultAction(CDeviceDataList& owner, int row) override { ReceiveRecord(owner, row); }
    bool ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row) override;
    bool GetRowRecord(const CDeviceDataList& owner, int row, dt_recorder_row& record) const override;

    // Receives the row's record and saves it as a start record file (kind 5), which then offers
    // the viewer choice.
    void ReceiveRecord(CDeviceDataList& owner, int row);
    // Row -1 deletes the records of every row.
    void DeleteRecords(CDeviceDataList& owner, int row);
    void ShowSummary(CDeviceDataList& owner, int row);
    // A saved start record file picked on the workstation, offered for display.
    void OpenRecordFile();

protected:
    void AddColumns(CDeviceDataList& owner) override;
    bool ColumnsOffline() const override { return true; }
    std::vector<dt_recorder_menu_entry> GetMenu() const override;

private:
    CRowRecords<StartRecordInfo> m_Rows;
};

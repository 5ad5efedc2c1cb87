#pragma once

// The trend recorder list: the trend recorder's data sets that hold entries, with their number of
// entries and start date; a data set is received and saved as a trend record file, or deleted on
// the device.

#include "recorders/CRecorderListCtrl.h"

#include "connection/RecorderServiceTypes.h"

class CTrendRecorderListCtrl : public CRecorderListCtrl
{
public:
    using TrendRecordInfo = RpcServicesFromDevice::TrendRecordInfo;

    CTrendRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs) : CRecorderListCtrl(host, dialogs)
    {
    }

    void FillRecords(CDeviceDataList& owner) override;
    void OnDefaultAction(CDeviceDataList& owner, int row) override { ReceiveRecord(owner, row); }
    bool ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row) override;
    bool GetRowRecord(const CDeviceDataList& owner, int row, dt_recorder_row& record) const override;

    void ReceiveRecord(CDeviceDataList& owner, int row);
    void DeleteRecords(CDeviceDataList& owner, int row);

protected:
    void AddColumns(CDeviceDataList& owner) override;
    std::vector<dt_recorder_menu_entry> GetMenu() const override;

private:
    CRowRecords<TrendRecordInfo> m_Rows;
};

#pragma once

// The statistic recorder list of the motor protection relays: one row per statistic record with
// its date and number of starts; the summary of a record, and of all records as one table.

#include "recorders/CRecorderListCtrl.h"

#include "connection/RecorderServiceTypes.h"

class CStatisticRecorderListCtrl : public CRecorderListCtrl
{
public:
    using StatisticRecordInfo = RpcServicesFromDevice::StatisticRecordInfo;

    CStatisticRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs)
        : CRecorderListCtrl(host, dialogs)
    {
    }

    void FillRecords(CDeviceDataList& owner) override;
    void OnDefaultAction(CDeviceDataList& owner, int row) override { ShowSummary(owner, row); }
    bool ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row) override;
    bool GetRowRecord(const CDeviceDataList& owner, int row, dt_recorder_row& record) const override;

    void ShowSummary(CDeviceDataList& owner, int row);
    void ShowSummaryTable(CDeviceDataList& owner);

protected:
    void AddColumns(CDeviceDataList& owner) override;
    std::vector<dt_recorder_menu_entry> GetMenu() const override;
    // A statistic record is named by its date.
    std::string GetMenuRowText(const CDeviceDataList& owner, int row) const override;

private:
    CRowRecords<StatisticRecordInfo> m_Rows;
};

#pragma once

// The fault recorder list: one row per fault, re-read whole on every refresh, in three layouts
// (pickup and trip from services 1.40 on, module and state before, and the alarm recorder of the
// "ZU Line (V2)" relays, which mixes fault and alarm numbers), with an empty row above a record of
// a lower device start-up than the one before it. A fault's measured values open in the
// additional data dialog.

#include "recorders/CRecorderListCtrl.h"

#include "connection/RecorderServiceTypes.h"

class CFaultRecorderListCtrl : public CRecorderListCtrl
{
public:
    using FaultRecordInfo = RpcServicesFromDevice::FaultRecordInfo;

    CFaultRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs);

    void FillRecords(CDeviceDataList& owner) override;
    void OnDefaultAction(CDeviceDataList& owner, int row) override { ShowAdditionalData(owner, row); }
    bool ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row) override;
    bool GetRowRecord(const CDeviceDataList& owner, int row, dt_recorder_row& record) const override;

    void ShowAdditionalData(CDeviceDataList& owner, int row);
    const FaultRecordInfo* GetRecord(const CDeviceDataList& owner, int row) const
    {
        return m_Rows.Get(owner, row);
    }
    bool IsAlarmMode() const { return m_bAlarmMode; }
    bool HasPickupAndTrip() const { return m_bPickupAndTrip; }
    int GetLargestStartupNumber() const { return m_nLargestStartup; }

protected:
    void AddColumns(CDeviceDataList& owner) override;
    std::vector<dt_recorder_menu_entry> GetMenu() const override;

private:
    std::string m_strNewestRecordNumber;
    int m_nLargestStartup = 0;
    bool m_bGridFaultHidden;
    // The layout the columns were made for, fixed with them.
    bool m_bAlarmMode = false;
    bool m_bPickupAndTrip = false;
    CRowRecords<FaultRecordInfo> m_Rows;
};

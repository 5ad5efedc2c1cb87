#pragma once

// The disturbance recorder list: the device's disturbance records with their fault and grid-fault
// numbers, time and size; a record is received and saved as a recorder file (and shown in the
// viewer), all of them into a folder, or deleted on the device by its file name. The older serial
// line shows only the number and the date and deletes without an access check.

#include "recorders/CRecorderListCtrl.h"

class CDisturbanceRecorderListCtrl : public CRecorderListCtrl
{
public:
    // The record behind a row: what reading and deleting it needs.
    struct CDisturbanceDataInfo
    {
        std::string Filename;
        std::string RecordNumber;
        std::string Time;
        std::string TimeText;
        bool Compressed = false;
    };

    CDisturbanceRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs);

    void FillRecords(CDeviceDataList& owner) override;
    void OnDefaultAction(CDeviceDataList& owner, int row) override { ReceiveRecord(owner, row); }
    bool ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row) override;
    bool GetRowRecord(const CDeviceDataList& owner, int row, dt_recorder_row& record) const override;

    // Row -1 deletes every row's record.
    void DeleteRecords(CDeviceDataList& owner, int row);
    void ReceiveRecord(CDeviceDataList& owner, int row);
    void ReceiveAllRecords(CDeviceDataList& owner);

    const CDisturbanceDataInfo* GetRecord(const CDeviceDataList& owner, int row) const
    {
        return m_Rows.Get(owner, row);
    }
    bool IsOlderLine() const { return m_bOlderLine; }
    bool IsGridFaultHidden() const { return m_bGridFaultHidden; }

protected:
    void AddColumns(CDeviceDataList& owner) override;
    std::vector<dt_recorder_menu_entry> GetMenu() const override;

private:
    bool m_bOlderLine;
    bool m_bGridFaultHidden;
    // The records of the latest fill, one per row.
    CRowRecords<CDisturbanceDataInfo> m_Rows;
};

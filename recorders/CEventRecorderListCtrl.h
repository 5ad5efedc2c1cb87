#pragma once

// The event recorder list: the device's events newest first, read incrementally (each fill asks
// only for the events newer than the newest one seen and puts them above the rows as one block),
// at most EventRecordCacheLimit rows; the details of an event with its signal's help text, and in
// service-information mode the event's service information and the clearing of the list.

#include "recorders/CRecorderListCtrl.h"

#include "connection/RecorderServiceTypes.h"

class CEventRecorderListCtrl : public CRecorderListCtrl
{
public:
    using EventRecordInfo = RpcServicesFromDevice::EventRecordInfo;

    CEventRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs);

    void FillRecords(CDeviceDataList& owner) override;
    void OnDefaultAction(CDeviceDataList& owner, int row) override { ShowEventDetails(owner, row); }
    bool ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row) override;
    bool GetRowRecord(const CDeviceDataList& owner, int row, dt_recorder_row& record) const override;

    void ShowEventDetails(CDeviceDataList& owner, int row);
    // The event behind a row; null for none.
    const EventRecordInfo* GetRecord(const CDeviceDataList& owner, int row) const
    {
        return m_Rows.Get(owner, row);
    }
    const std::string& GetNewestRecordNumber() const { return m_strNewestRecordNumber; }
    bool IsGridFaultHidden() const { return m_bGridFaultHidden; }

protected:
    void AddColumns(CDeviceDataList& owner) override;
    std::vector<dt_recorder_menu_entry> GetMenu() const override;

private:
    std::string m_strNewestRecordNumber;
    bool m_bGridFaultHidden;
    CRowRecords<EventRecordInfo> m_Rows;
};

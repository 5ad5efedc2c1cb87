#pragma once

// The system and the security recorder list (category 0 and 1): the relay's self-supervision or
// security messages. Devices from services 1.70 on send categorised messages: a type column with
// icons, a display switch per category (applied to the messages of the last read, without a
// device call), an empty row above a message of a lower device start-up, the help text of a
// message; older devices get a plain list. Messages are deleted from a record number downwards.

#include "recorders/CRecorderListCtrl.h"

#include "connection/RecorderServiceTypes.h"

#include <array>

class CSystemRecorderListCtrl : public CRecorderListCtrl
{
public:
    using SystemRecorderMessage = RpcServicesFromDevice::SystemRecorderMessage;

    // The icons of the categorised list, in the order of its image indexes.
    static constexpr std::array<std::uint32_t, 5> IMAGE_ICONS = {515, 517, 516, 570, 571};

    CSystemRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs, int category);

    void FillRecords(CDeviceDataList& owner) override;
    void OnDefaultAction(CDeviceDataList& owner, int row) override { ShowMessageDetails(owner, row); }
    bool ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row) override;
    bool IsCategoryShown(std::uint32_t id) const override;
    bool GetRowRecord(const CDeviceDataList& owner, int row, dt_recorder_row& record) const override;

    void DeleteMessagesUpTo(CDeviceDataList& owner, int row);
    void ShowMessageDetails(CDeviceDataList& owner, int row);
    // Switches a category's display (32958 information, 32959 warnings, 32960 errors) and shows the
    // stored messages again.
    void ToggleCategory(CDeviceDataList& owner, std::uint32_t id);

    int GetCategory() const { return m_nCategory; }
    bool IsCategorized() const { return m_bCategorized; }
    const std::vector<SystemRecorderMessage>& GetMessages() const { return m_Messages; }
    const SystemRecorderMessage* GetRecord(const CDeviceDataList& owner, int row) const
    {
        return m_Rows.Get(owner, row);
    }

protected:
    void AddColumns(CDeviceDataList& owner) override;
    std::vector<dt_recorder_menu_entry> GetMenu() const override;

private:
    void FillPlainList(CDeviceDataList& owner);
    void FillCategorizedList(CDeviceDataList& owner);
    bool* CategoryFlag(std::uint32_t id);

    const int m_nCategory;
    bool m_bCategorized = false;
    bool m_bShowInformation = true;
    bool m_bShowWarnings = true;
    bool m_bShowErrors = true;
    std::vector<SystemRecorderMessage> m_Messages;
    CRowRecords<SystemRecorderMessage> m_Rows;
};

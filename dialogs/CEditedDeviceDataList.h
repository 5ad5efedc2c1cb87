/*
 * Adapts a concrete list control to the interface the dialog logic works on, so that logic needs
 * no knowledge of the window; the forward declaration keeps the control's header out of the files
 * that include this one.
 */
#pragma once

// The value list of a window as the edit dialogs see it.

#include "dialogs/CEditedValueList.h"

class CDeviceDataList;

class CEditedDeviceDataList : public CEditedValueList
{
public:
    explicit CEditedDeviceDataList(CDeviceDataList& list) : m_List(list) {}

    CDataModelToHMI* GetModel() const override;
    int GetSelectedRow() const override;
    int GetRowCount() const override;
    dt_parameter_info* GetRowDescriptor(int row) override;
    std::string GetCellText(int row, int column) const override;
    int GetValueColumn(int row) const override;
    int GetEditColumn() const override;
    void SelectItem(int row) override;
    void UpdateRow(int row, const dt_parameter_info& descriptor) override;
    void UpdateChangedRows(const std::map<std::string, std::vector<std::string>>& dependents) override;
    void UpdateOtherWindows() override;
    void RefreshValues() override;
    std::string GetSelectionText(int row, const std::string& raw) const override;
    void SetNodeMark(bool modified, bool marked) override;

private:
    // Borrowed, not owned: the list must outlive this adapter, and the reference cannot be bound
    // to another list later.
    CDeviceDataList& m_List;
};

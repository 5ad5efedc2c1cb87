#pragma once

// The value list as the edit dialogs see it: its selected row with the descriptor the row holds,
// its cells, and the updates a stored value asks of it (the row, the dependent rows, the other
// windows, the device values, the mark of its node in the device tree). The value list of a
// window implements it through CEditedDeviceDataList; tests hand in a fake.

#include "datamodel/DataModelTypes.h"

#include <map>
#include <string>
#include <vector>

class CDataModelToHMI;

class CEditedValueList
{
public:
    virtual ~CEditedValueList() = default;

    virtual CDataModelToHMI* GetModel() const = 0;
    // The first selected row; -1 when none is.
    virtual int GetSelectedRow() const = 0;
    virtual int GetRowCount() const = 0;
    // The descriptor a row holds; null for a row without one.
    virtual dt_parameter_info* GetRowDescriptor(int row) = 0;
    virtual std::string GetCellText(int row, int column) const = 0;
    // The column of the row's value, and the column being edited (the clicked adaptive-set column,
    // else the value column).
    virtual int GetValueColumn(int row) const = 0;
    virtual int GetEditColumn() const = 0;
    // Scrolls the row into view, selects and focuses it.
    virtual void SelectItem(int row) = 0;
    virtual void UpdateRow(int row, const dt_parameter_info& descriptor) = 0;
    virtual void UpdateChangedRows(const std::map<std::string, std::vector<std::string>>& dependents) = 0;
    virtual void UpdateOtherWindows() = 0;
    // Reads the list's device values again.
    virtual void RefreshValues() = 0;
    // The display text of a raw value in the row's selection.
    virtual std::string GetSelectionText(int row, const std::string& raw) const = 0;
    // The marks of the list's node in the device tree.
    virtual void SetNodeMark(bool modified, bool marked) = 0;

protected:
    CEditedValueList() = default;
    CEditedValueList(const CEditedValueList&) = default;
    CEditedValueList& operator=(const CEditedValueList&) = default;
};

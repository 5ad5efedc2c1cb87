/*
 * Answers the dialogs' questions about recorded values straight from the value list it refers to,
 * and passes the restore on to that list.
 */
#include "dialogs/CDeviceDataRecordedList.h"

#include "views/CDeviceDataList.h"

bool CDeviceDataRecordedList::HasChangedRecordedValues() const
{
    const std::vector<dt_value_entry>& recorded = m_List.GetCapturedValues();
    for (int row = 0; row < m_List.GetRowCount(); ++row)
    {
        const CStandardListCtrlData* record = m_List.GetRowRecord(row);
        if (record == nullptr)
            continue;
        const dt_parameter_info& d = record->descriptor;
        // Path and set must both match, since one path can hold a value per set. A row without a
        // recorded entry counts as unchanged, and rows without a record were skipped above.
        for (const dt_value_entry& entry : recorded)
            if (entry.path == d.valuePath && entry.set == d.setNumber && entry.value != d.value)
                return true;
    }
    return false;
}

bool CDeviceDataRecordedList::IsFileValueConfirmed() const
{
    return m_List.IsEditedByFileDialog();
}

void CDeviceDataRecordedList::RestoreRecordedValues()
{
    m_List.RestoreInitialValues();
}

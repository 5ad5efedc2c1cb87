#pragma once

// The value list of the configuration and project engineering dialogs as their logic sees it:
// its recorded values, the single-line page edit confirmed last, and writing the values back.

#include "dialogs/CRecordedValuesEdit.h"

class CDeviceDataList;

class CDeviceDataRecordedList : public CRecordedValueList
{
public:
    explicit CDeviceDataRecordedList(CDeviceDataList& list) : m_List(list) {}

    // A row whose value differs from the value recorded for its path and set.
    bool HasChangedRecordedValues() const override;
    bool IsFileValueConfirmed() const override;
    void RestoreRecordedValues() override;

private:
    CDeviceDataList& m_List;
};

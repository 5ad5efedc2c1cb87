#pragma once

// The edit dialogs a value list opens for its selected row: the dialog of a single value, of a DDI
// assignment and of a single-line page parameter, and the logic equation editor. The windows that
// implement them live above the lists; the program hands them to the lists at start-up. Each runs
// modally and writes what it stores into the model and the list's rows itself.

class CDeviceDataList;

class CValueEditDialogs
{
public:
    virtual ~CValueEditDialogs() = default;

    // The value of the selected row; set number 0 edits the default set.
    virtual void EditParameter(CDeviceDataList& list, int adaptiveSet) = 0;
    virtual void EditMultipleSelection(CDeviceDataList& list) = 0;
    // True when the dialog ended with OK.
    virtual bool EditFileParameter(CDeviceDataList& list, bool editable) = 0;
    virtual void OpenLogicEquationEditor(CDeviceDataList& list) = 0;

protected:
    CValueEditDialogs() = default;
    CValueEditDialogs(const CValueEditDialogs&) = default;
    CValueEditDialogs& operator=(const CValueEditDialogs&) = default;
};

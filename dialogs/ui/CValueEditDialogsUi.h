#pragma once

// The edit dialogs the value lists open, as the program makes them: the value dialog, the
// multiple-assignment dialog, the single-line diagram value dialog and the logic equation editor,
// modal over the list's window.

#include "dialogs/ui/CAppValueEditHost.h"
#include "views/CValueEditDialogs.h"

class COmnivelApp;
class QWidget;

class CValueEditDialogsUi : public CValueEditDialogs
{
public:
    explicit CValueEditDialogsUi(COmnivelApp& app) : m_App(app), m_Host(app) {}

    void EditParameter(CDeviceDataList& list, int adaptiveSet) override;
    void EditMultipleSelection(CDeviceDataList& list) override;
    bool EditFileParameter(CDeviceDataList& list, bool editable) override;
    void OpenLogicEquationEditor(CDeviceDataList& list) override;

private:
    COmnivelApp& m_App;
    CAppValueEditHost m_Host;
};

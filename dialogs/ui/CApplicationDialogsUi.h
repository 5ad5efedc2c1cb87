#pragma once

// The dialogs the application's commands open, as the windowed program makes them: the device
// family sheet of File New (with the device configuration of a new file), the device
// configuration of the loaded data and the project engineering dialog. Each runs modally; the
// edit dialogs of their value lists are the document windows' own.

#include "app/CApplicationDialogs.h"
#include "dialogs/ui/CAppNewFileHost.h"

class COmnivelApp;
class CDocumentTemplates;

class CApplicationDialogsUi : public CApplicationDialogs
{
public:
    CApplicationDialogsUi(COmnivelApp& app, CDocumentTemplates& templates);

    void RunNewFileSheet() override;
    void RunDeviceConfiguration() override;
    void RunProjectEngineering() override;
    void RunCompareParameterSets(int setNumber) override;
    void RunCopyParameterSets(int setNumber) override;
    void RunCompareWithFile() override;

private:
    bool RunNewFileConfiguration();

    COmnivelApp& m_App;
    CDocumentTemplates& m_Templates;
    CAppNewFileHost m_Host;
};

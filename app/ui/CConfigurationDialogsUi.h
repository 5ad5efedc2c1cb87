#pragma once

// The IEC 61850 and SCADA configuration commands of the value lists, as the program makes them: each
// command works with a support object of its own, and the send and the SCADA mapping open their
// dialogs modally over the active window.

#include "views/CConfigurationDialogs.h"

class COmnivelApp;

class CConfigurationDialogsUi : public CConfigurationDialogs
{
public:
    explicit CConfigurationDialogsUi(COmnivelApp& app) : m_App(app) {}

    void WriteIcdFile() override;
    void SendIec61850Configuration() override;
    void WriteScdExample() override;
    void OpenScadaConfiguration(const std::string& nodePath) override;

private:
    COmnivelApp& m_App;
};

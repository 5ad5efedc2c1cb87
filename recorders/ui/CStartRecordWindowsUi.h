#pragma once

// The start record windows of the program: the viewer choice (dialog 435) and the motor protection
// curve (dialog 434) over the loaded model, with the Trevalin plug-in of the program folder.

#include "app/CStartRecordWindows.h"
#include "recorders/CMotorProtectionCurveUtilities.h"

class COmnivelApp;
class CRecorderHost;
class QWidget;

class CStartRecordWindowsUi : public CStartRecordWindows, public CMotorCurveWindows
{
public:
    CStartRecordWindowsUi(COmnivelApp& app, CRecorderHost* host, QWidget* parent)
        : m_App(app), m_pHost(host), m_pParent(parent)
    {
    }

    int SelectStartRecordViewer(bool motorCurveEnabled) override;
    bool ShowMotorProtectionCurve(const std::filesystem::path& file,
                                  const std::vector<std::pair<std::string, std::string>>& objects) override;

    void ShowMessage(const std::string& text) override;
    void RunCurveDialog(CMotorProtectionCurveUtilities& utilities, const dt_motor_curve& recorded,
                        const std::vector<dt_motor_curve>& curves, const std::string& chartInfo,
                        const std::string& yTitle, const std::string& xTitle) override;

private:
    COmnivelApp& m_App;
    CRecorderHost* m_pHost;
    QWidget* m_pParent;
};

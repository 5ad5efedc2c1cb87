/*
 * Puts real windows behind the handling of motor start records. ShowMotorProtectionCurve gives the
 * utilities the loaded model and passes this object along as their CMotorCurveWindows, through
 * which they can come back to ShowMessage and RunCurveDialog.
 */
#include "recorders/ui/CStartRecordWindowsUi.h"

#include "app/COmnivelApp.h"
#include "platform/MessageBox.h"
#include "recorders/CMotorCurveSeries.h"
#include "recorders/ui/CDlgMotorProtectionCurve.h"
#include "recorders/ui/CDlgMotorStartRecordViewerSelection.h"

// The result of exec is not needed: the selection stays readable after the dialog closes and is 1
// for the viewer, 2 for the motor curve and 0 after Cancel.
int CStartRecordWindowsUi::SelectStartRecordViewer(bool motorCurveEnabled)
{
    CDlgMotorStartRecordViewerSelection dialog(motorCurveEnabled, m_App.GetViewerName(), m_pParent);
    dialog.exec();
    return dialog.GetSelection();
}

bool CStartRecordWindowsUi::ShowMotorProtectionCurve(
    const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& objects)
{
    CDataModelToHMI* model = m_App.GetModel();
    if (model == nullptr)
        return false;
    // Both objects live on the stack for the length of this call. The curve dialog holds a pointer
    // to the utilities, which stays valid because RunCurveDialog blocks until the dialog is
    // closed.
    CDataModelMotorCurveModel access(*model);
    CMotorProtectionCurveUtilities utilities(file.string(), objects, access);
    const COemResources& oem = m_App.GetOemResources();
    return utilities.ShowCurveWithStartRecord(
        m_App.GetProgramFolder(), m_App.GetLanguageCode(),
        CMotorProtectionCurveUtilities::MakeDecoderOptions(oem.m_strMakerName, oem.m_strProductFamily),
        *this);
}

void CStartRecordWindowsUi::ShowMessage(const std::string& text)
{
    ::ShowMessage(text, MessageButtons::ok, MessageIcon::warning,
                  m_App.GetOemResources().GetApplicationName());
}

void CStartRecordWindowsUi::RunCurveDialog(CMotorProtectionCurveUtilities& utilities,
                                           const dt_motor_curve& recorded,
                                           const std::vector<dt_motor_curve>& curves,
                                           const std::string& chartInfo, const std::string& yTitle,
                                           const std::string& xTitle)
{
    // Stays 0 when no model is loaded or its main attributes cannot be read.
    int sets = 0;
    if (dt_main_attributes attributes;
        m_App.GetModel() != nullptr && m_App.GetModel()->GetMainAttributes(attributes))
        sets = CMotorCurveSeries::ParameterSetCount(attributes.multiSets);
    CDlgMotorProtectionCurve dialog(&m_App, m_pHost, &utilities, recorded, curves, chartInfo, yTitle, xTitle,
                                    sets, nullptr);
    dialog.exec();
}

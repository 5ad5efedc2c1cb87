/*
 * Each of the four commands builds its worker or dialog on the stack, runs it to its end and drops
 * it, so no state but the application reference passes from one command to the next.
 */
#include "app/ui/CConfigurationDialogsUi.h"

#include "app/CIEC61850ConfigurationCheck.h"
#include "app/CIEC61850_Support.h"
#include "app/ui/CDlgIEC61850ConfigurationToDevice.h"
#include "app/ui/CDlgScadaConfiguration.h"

#include <QtWidgets/QApplication>

void CConfigurationDialogsUi::WriteIcdFile()
{
    CIEC61850_Support support(m_App);
    support.WriteICDDataToFile();
}

void CConfigurationDialogsUi::SendIec61850Configuration()
{
    CIEC61850_Support support(m_App);
    // This has to come before the send, which can then ask through it. Only a dialog closed as
    // accepted answers true.
    support.SetSendDialog(
        [](CIEC61850ConfigurationCheck& check)
        {
            CDlgIEC61850ConfigurationToDevice dialog(check, QApplication::activeWindow());
            return dialog.exec() == QDialog::Accepted;
        });
    support.SendSCDConfigurationToDevice({}, "v3.3");
}

void CConfigurationDialogsUi::WriteScdExample()
{
    CIEC61850_Support support(m_App);
    support.WriteSCDExample({});
}

void CConfigurationDialogsUi::OpenScadaConfiguration(const std::string& nodePath)
{
    CDlgScadaConfiguration dialog(m_App, nodePath, QApplication::activeWindow());
    dialog.exec();
}

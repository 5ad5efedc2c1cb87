#include "dialogs/ui/CApplicationDialogsUi.h"

#include "dialogs/ui/CDlgDeviceFamily_PropSheet.h"
#include "dialogs/ui/CDlgEditDeviceConfiguration.h"
#include "dialogs/ui/CDlgProjectEngineering.h"
#include "views/ui/CDeviceDataTree.h"
#include "views/ui/CDocumentTemplates.h"

#include <QtWidgets/QApplication>

CApplicationDialogsUi::CApplicationDialogsUi(COmnivelApp& app, CDocumentTemplates& templates)
    : m_App(app), m_Templates(templates), m_Host(app, [this] { return RunNewFileConfiguration(); })
{
}

void CApplicationDialogsUi::RunNewFileSheet()
{
    // The sheet has no parent window, as the command opens it.
    CDlgDeviceFamily_PropSheet sheet(m_App, m_Host, nullptr);
    sheet.exec();
}

bool CApplicationDialogsUi::RunNewFileConfiguration()
{
    CDlgEditDeviceConfiguration dialog(m_App, m_Host, true, m_Templates.GetEditDialogs(), nullptr);
    return dialog.exec() == QDialog::Accepted;
}

void CApplicationDialogsUi::RunDeviceConfiguration()
{
    CDlgEditDeviceConfiguration dialog(m_App, m_Host, false, m_Templates.GetEditDialogs(), nullptr);
    dialog.exec();
}

void CApplicationDialogsUi::RunProjectEngineering()
{
    CDlgProjectEngineering dialog(m_App, m_Host, m_Templates.GetTree(), m_Templates.GetEditDialogs(),
                                  QApplication::activeWindow());
    dialog.exec();
}

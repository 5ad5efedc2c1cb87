/*
 * Creates each dialog on the stack, runs it modally and then does the follow-up work in the
 * application that the dialog leaves to its caller. The new-file sheet and the configuration
 * dialogs share m_Host, which leads back to RunNewFileConfiguration for the configuration of a new
 * file. The compare and copy commands work directly on the loaded model instead.
 */
#include "dialogs/ui/CApplicationDialogsUi.h"

#include "app/COmnivelApp.h"
#include "dialogs/ui/CDlgCompareParameterSets.h"
#include "dialogs/ui/CDlgCompareParameterWithFile.h"
#include "dialogs/ui/CDlgDeviceFamily_PropSheet.h"
#include "dialogs/ui/CDlgEditDeviceConfiguration.h"
#include "dialogs/ui/CDlgProjectEngineering.h"
#include "views/ui/CDeviceDataTree.h"
#include "views/ui/CDocumentTemplates.h"

#include <QtWidgets/QApplication>

// The function given to m_Host captures this object's address, so the object must stay where it
// was built: a copy's host would still call the original.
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
    // Only an accepted dialog gives true; closing or cancelling it reports false to the host.
    return dialog.exec() == QDialog::Accepted;
}

void CApplicationDialogsUi::RunDeviceConfiguration()
{
    // The false marks loaded data, where RunNewFileConfiguration passes true. The dialog's result
    // is not needed here.
    CDlgEditDeviceConfiguration dialog(m_App, m_Host, false, m_Templates.GetEditDialogs(), nullptr);
    dialog.exec();
}

void CApplicationDialogsUi::RunProjectEngineering()
{
    CDlgProjectEngineering dialog(m_App, m_Host, m_Templates.GetTree(), m_Templates.GetEditDialogs(),
                                  QApplication::activeWindow());
    dialog.exec();
}

void CApplicationDialogsUi::RunCompareParameterSets(int setNumber)
{
    CDataModelToHMI* model = m_App.GetModel();
    // The dialog takes the model by reference, so without loaded data the command ends silently.
    if (model == nullptr)
        return;
    CDlgCompareParameterSets dialog(*model, setNumber, m_App.IsServiceInfoMode(), m_App.GetApplicationName(),
                                    QApplication::activeWindow());
    dialog.exec();
}

void CApplicationDialogsUi::RunCopyParameterSets(int setNumber)
{
    CDataModelToHMI* model = m_App.GetModel();
    if (model == nullptr)
        return;
    CDlgCopyParameterSets dialog(*model, setNumber, QApplication::activeWindow());
    dialog.exec();
    // The count decides, not the dialog's result, because the dialog also accepts after a copy
    // that changed nothing.
    if (dialog.GetCopiedCount() <= 0)
        return;
    m_App.CloseAllDocuments();
    m_App.RebuildTree();
    m_App.SetParametersModified();
}

void CApplicationDialogsUi::RunCompareWithFile()
{
    CDataModelToHMI* model = m_App.GetModel();
    if (model == nullptr)
        return;
    // The application is passed twice because it serves both as the parameter file host and as the
    // device model source.
    CDlgCompareParameterWithFile dialog(*model, m_App.GetParameterfileUtilities(), m_App, m_App,
                                        m_App.IsServiceInfoMode(), m_App.GetApplicationName(),
                                        QApplication::activeWindow());
    dialog.exec();
    // The dialog closes through reject even after applying values, so its result says nothing;
    // IsApplied does.
    if (!dialog.IsApplied())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Windows are closed before dependencies and tree are redone, so that none stays open on the
    // earlier state.
    m_App.CloseAllDocuments();
    model->ApplyDependencies(true);
    m_App.RebuildTree();
    m_App.SetParametersModified();
    QApplication::restoreOverrideCursor();
    m_App.SearchImplausibleValues(true, false);
}

/*
 * Each method wraps the caller's list in an object that lives for one call, builds a dialog on it
 * with the active window as parent, and blocks in exec until the dialog closes. Three of them
 * ignore how it ended; EditFileParameter alone reports it.
 */
#include "dialogs/ui/CValueEditDialogsUi.h"

#include "datamodel/CDataModelToHMI.h"
#include "dialogs/CEditedDeviceDataList.h"
#include "dialogs/ui/CAppSingleLineHost.h"
#include "dialogs/ui/CDlgEditFileParameter.h"
#include "dialogs/ui/CDlgEditMultipleSelection.h"
#include "dialogs/ui/CDlgEditParameter.h"
#include "dialogs/ui/CDlgLogicEquationEditor.h"
#include "views/CDeviceDataList.h"

#include <QtWidgets/QApplication>

void CValueEditDialogsUi::EditParameter(CDeviceDataList& list, int adaptiveSet)
{
    CEditedDeviceDataList edited(list);
    CDlgEditParameter dialog(m_App, edited, m_Host, adaptiveSet, QApplication::activeWindow());
    dialog.exec();
}

void CValueEditDialogsUi::EditMultipleSelection(CDeviceDataList& list)
{
    CEditedDeviceDataList edited(list);
    CDlgEditMultipleSelection dialog(m_App, edited, m_Host, QApplication::activeWindow());
    dialog.exec();
}

bool CValueEditDialogsUi::EditFileParameter(CDeviceDataList& list, bool editable)
{
    CEditedDeviceDataList edited(list);
    // Declared before the dialog and therefore destroyed after it, so the dialog has its host to
    // the end.
    CAppSingleLineHost host(m_App);
    CDlgEditFileParameter dialog(&m_App, host, edited, editable,
                                 CEditFileParameterLogic::FILE_KIND_SINGLE_LINE,
                                 QApplication::activeWindow());
    // Cancelling or closing the window gives false.
    return dialog.exec() == QDialog::Accepted;
}

void CValueEditDialogsUi::OpenLogicEquationEditor(CDeviceDataList& list)
{
    CEditedDeviceDataList edited(list);
    const CDataModelToHMI* model = list.GetModel();
    // Without a model the editor opens with an empty text; otherwise it starts from the text
    // stored at the list's node.
    const std::string text = model != nullptr ? model->GetText(list.GetNodePath()) : std::string();
    CDlgLogicEquationEditor dialog(edited, m_Host, list.GetNodePath(), text, QApplication::activeWindow());
    dialog.exec();
}

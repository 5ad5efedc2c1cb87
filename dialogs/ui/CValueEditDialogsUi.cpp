#include "dialogs/ui/CValueEditDialogsUi.h"

#include "dialogs/CEditedDeviceDataList.h"
#include "dialogs/ui/CDlgEditMultipleSelection.h"
#include "dialogs/ui/CDlgEditParameter.h"
#include "platform/MessageBox.h"

#include <QtWidgets/QApplication>

namespace
{

constexpr const char* NOT_AVAILABLE = "\"%s\" is not available in this version of the program.";

void ShowNotAvailable(const char* name)
{
    std::string text = NOT_AVAILABLE;
    text.replace(text.find("%s"), 2, name);
    ShowMessage(text, MessageButtons::ok, MessageIcon::information);
}

} // namespace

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

bool CValueEditDialogsUi::EditFileParameter(CDeviceDataList& /*list*/, bool /*editable*/)
{
    ShowNotAvailable("Single-line diagram value");
    return false;
}

void CValueEditDialogsUi::OpenLogicEquationEditor(CDeviceDataList& /*list*/)
{
    ShowNotAvailable("Visual Logic Equation Editor");
}

/*
 * Builds each window as a local object and runs it with exec, so a call returns once the user has
 * closed the window and the window is gone by then. The folder browser hands back a result; the
 * other windows work on the owner and list they are given by reference.
 */
#include "recorders/ui/CRecorderDialogsUi.h"

#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "recorders/ui/CDlgAdditionalDeviceData.h"
#include "recorders/ui/CDlgDynamicColumnsList.h"
#include "recorders/ui/CDlgEventRecorderDetails.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

// Prefers the active window, so that a window opened from another dialog lies over that dialog.
// Without an active window the main window takes its place.
QWidget* CRecorderDialogsUi::Parent() const
{
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active : m_pMainWindow;
}

bool CRecorderDialogsUi::BrowseForFolder(const std::string& initial, std::string& chosen)
{
    // The folder shown is named in the title as well, so the user sees where the records go.
    QFileDialog dialog(m_pMainWindow != nullptr ? m_pMainWindow : Parent(),
                       ToQString(initial.empty() ? LoadString(IDS_SELECT_RECORDER_FOLDER) : initial),
                       ToQString(initial));
    dialog.setObjectName("RecorderFolderDialog");
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // The caller's chosen is written on acceptance alone and keeps its old value after a cancel.
    // The check for an empty selection protects the front() below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    chosen = ToUtf8(dialog.selectedFiles().front());
    return true;
}

void CRecorderDialogsUi::ShowEventDetails(CDeviceDataList& owner, CEventRecorderListCtrl& list)
{
    CDlgEventRecorderDetails dialog(m_Host, owner, list, Parent());
    dialog.exec();
}

void CRecorderDialogsUi::ShowAdditionalData(CDeviceDataList& owner, CRecorderListCtrl& list, int mode)
{
    CDlgAdditionalDeviceData dialog(m_pApp, m_Host, owner, list, mode, Parent());
    // A fault record without measured values was reported; the dialog does not stay.
    if (dialog.IsWorthShowing())
        dialog.exec();
}

void CRecorderDialogsUi::ShowSummaryTable(CDeviceDataList& owner, CRecorderListCtrl& list)
{
    CDlgDynamicColumnsList dialog(m_pApp, m_Host, owner, list, Parent());
    dialog.exec();
}

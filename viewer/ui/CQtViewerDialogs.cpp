/*
 * Runs each modal dialog on the stack over m_Parent and turns its outcome into a return value.
 * Where values come back through references, they are assigned only after the dialog was accepted,
 * so a cancelled dialog leaves the caller's variables as they were. The export and page dialogs
 * instead receive the caller's objects themselves, and only their acceptance is reported here.
 */
#include "viewer/ui/CQtViewerDialogs.h"

#include "ui_common/CFileDialogFilter.h"
#include "ui_common/UiText.h"
#include "viewer/app/CFenwoldApp.h"
#include "viewer/ui/CDlgChannelColor.h"
#include "viewer/ui/CDlgChannelInfo.h"
#include "viewer/ui/CDlgExportAscii.h"
#include "viewer/ui/CDlgFaktor.h"
#include "viewer/ui/CDlgPrintPages.h"
#include "viewer/ui/CPropPrefs.h"
#include "viewer/ui/CQtCanvas.h"

#include <QtWidgets/QFileDialog>

bool CQtViewerDialogs::ShowOpenDialog(const std::string& title, const std::string& filter, std::string& path)
{
    QFileDialog dialog(m_Parent, ToQString(title));
    dialog.setObjectName("ViewerOpenDialog");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(CFileDialogFilter::ToQtFilters(ToQString(filter)));
    // A path passed in preselects that file; an empty one leaves the dialog without a selection.
    if (!path.empty())
        dialog.selectFile(ToQString(path));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().front().toStdString();
    return true;
}

bool CQtViewerDialogs::RunExportDialog(dt_export_dialog& data)
{
    CDlgExportAscii dialog(data, m_Parent);
    return dialog.exec() == QDialog::Accepted;
}

bool CQtViewerDialogs::RunColourDialog(const std::string& name, COLORREF& colour)
{
    CDlgChannelColor dialog(ToQString(name), ToQColor(colour), m_Parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    colour = ToColorRef(dialog.GetColour());
    return true;
}

bool CQtViewerDialogs::RunFactorDialog(double& factor, double& offset, int& delay)
{
    CDlgFaktor dialog(m_Parent);
    // The current values must be in the controls before exec, since accepting reads all three
    // back, changed or not.
    dialog.SetValues(factor, offset, delay);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    factor = dialog.GetFactor();
    offset = dialog.GetOffset();
    delay = dialog.GetDelay();
    return true;
}

void CQtViewerDialogs::ShowChannelInfo(CChannelBase& channel)
{
    CDlgChannelInfo dialog(channel, m_Parent);
    dialog.exec();
}

bool CQtViewerDialogs::RunPrintPagesDialog(CDatenVerwaltung& manager, CCanvas& canvas)
{
    CDlgPrintPages dialog(manager, canvas, m_Parent);
    return dialog.exec() == QDialog::Accepted;
}

bool CQtViewerDialogs::RunPreferences()
{
    // Preferences and language manager both come from the application, so without one the result
    // is the same as a cancel.
    if (m_App == nullptr)
        return false;
    CPreferences& preferences = m_App->GetPreferences();
    CPropPrefs sheet(preferences, m_App->GetLanguageManager(), m_Parent);
    if (sheet.exec() != QDialog::Accepted)
        return false;
    // The sheet was filled from this same record, which changes only here, after OK.
    sheet.WriteBack(preferences);
    // The language takes effect at the next start; the choice is stored now.
    if (const int language = sheet.GetSelectedLanguage();
        language >= 0 && m_App->GetLanguageManager() != nullptr)
    {
        // Index 0 is a valid choice; -1 means none was made and keeps the stored language. The
        // null test is needed because the sheet also opens without a language manager.
        m_App->ClearLanguageFromCommandLine();
        m_App->GetLanguageManager()->StoreSelectedLanguage(language);
    }
    return true;
}

// Closing, releasing and opening the document, and the plausibility checks around it.
#include "app/COmnivelApp.h"

#include "datamodel/CDataModelToHMI.h"
#include "platform/EntryPlogObject.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace
{

// Replaces only the first "%s" and does not search the inserted value again; a pattern without one
// comes back unchanged. With "Save %s?" and "a", at is 5, so the result is "Save " + "a" + "?".
std::string FormatText(const std::string& pattern, const std::string& value)
{
    const std::size_t at = pattern.find("%s");
    return at == std::string::npos ? pattern : pattern.substr(0, at) + value + pattern.substr(at + 2);
}

// The loop takes off every slash at the end, so "a/b//" gives "a/b", and "/" alone gives an empty
// string.
std::string WithoutTrailingSlash(std::string path)
{
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

// False means the document is still open, so a caller must stop there and load nothing over it.
// Receiving passes false for disconnect because it goes on to use the connection; the File
// commands New and Close pass true.
bool COmnivelApp::CloseActualDocument(bool disconnect)
{
    EntryPlogObject trace("COmnivelApp::CloseActualDocument");
    // A read of device values waits with the model in use: the document stays until it ends.
    if (m_bRefreshBusy)
    {
        LOG_WARNING_(this) << "The document is not closed while device values are read";
        return false;
    }
    // A new document is asked about even when nothing in it was modified. The loop repeats only
    // after a failed save; "no" and a successful save leave it by break, without testing this
    // condition again.
    while (m_ParameterfileUtilities.IsNewDocument() || m_bParametersModified)
    {
        const std::string question =
            m_ParameterfileUtilities.IsNewDocument()
                ? LoadString(IDS_SAVE_NEW_DATA)
                : FormatText(LoadString(IDS_SAVE_MODIFICATIONS), m_ParameterfileUtilities.GetTitle());
        dt_message message;
        message.text = question;
        message.buttons = MessageButtons::yes_no_cancel;
        message.icon = MessageIcon::question;
        message.defaultAnswer = DefaultAnswer(message.buttons);
        // The texts follow the order yes, no, cancel: Save is answered as yes and Don't save as
        // no, which is what the tests below rely on.
        message.buttonTexts = {LoadString(IDS_BUTTON_SAVE), LoadString(IDS_BUTTON_DONT_SAVE),
                               LoadString(IDS_BUTTON_CANCEL)};
        const MessageAnswer answer = ShowMessage(message);
        if (answer == MessageAnswer::cancel)
            return false;
        // A failed save asks again.
        if (answer == MessageAnswer::no || m_ParameterfileUtilities.SaveFile(false))
            break;
        // Only a person can answer otherwise; without one the document stays open, as Cancel
        // leaves it, instead of asking the same question for ever.
        if (!IsMessagePresenterInstalled())
        {
            LOG_ERROR_(this) << "The document could not be saved and stays open: "
                             << m_ParameterfileUtilities.GetTitle();
            return false;
        }
    }
    // Past this point nothing returns false. The document windows are closed before the data is
    // released, so that no list stays open over data that is gone.
    m_bParametersModified = false;
    m_bTransferAllRequired = false;
    CloseAllDocuments();
    ReleaseDocumentData();
    // Receiving from a device sets this to 1; GetTabState hands the value on to the windows.
    m_nDataOrigin = 0;
    ResetTree();
    m_ParameterfileUtilities.ClearDocument();
    UpdateTitle("");
    if (disconnect)
        Disconnect();
    return true;
}

// Drops the data only. The modified flags, the data origin, the tree and the title are reset by
// CloseActualDocument.
void COmnivelApp::ReleaseDocumentData()
{
    m_ParameterfileUtilities.ReleaseDocument();
    m_strParameterData.clear();
}

bool COmnivelApp::OpenDocumentFile(const std::filesystem::path& path)
{
    EntryPlogObject trace("COmnivelApp::OpenDocumentFile");
    if (!m_ParameterfileUtilities.CreateAndOpenFile(path))
        return false;
    // The tree is rebuilt first because the check then marks items in it. Implausible values do
    // not make the opening fail: the result is true either way.
    RebuildTree();
    CheckPlausibilityAfterOpen();
    return true;
}

// Returns true when implausible values were found, not when the check passed. Silent mode drops
// the message below, but the items are still marked.
bool COmnivelApp::CheckPlausibilityAfterOpen()
{
    if (!HasImplausibleValues())
        return false;
    if (!m_bSilent)
        ShowMessage(LoadString(IDS_DISCREPANCY_FOUND), MessageButtons::ok, MessageIcon::warning);
    if (m_pWindows != nullptr)
        m_pWindows->MarkImplausibleItems();
    if (const CDataModelToHMI* model = GetModel())
        CheckTypeCodePlausibility(model->GetImplausibleValues());
    return true;
}

// Shows one message at most: the first key that matches a type code value ends all three loops.
// The view path, the key of the map, plays no part.
void COmnivelApp::CheckTypeCodePlausibility(
    const std::map<std::string, std::vector<std::string>>& implausible)
{
    const CDataModelToHMI* model = GetModel();
    if (model == nullptr)
        return;
    std::vector<dt_value_entry> typeCode;
    model->GetTypeCodeValues(typeCode);
    for (const auto& [viewPath, keys] : implausible)
    {
        for (const std::string& key : keys)
        {
            for (const dt_value_entry& entry : typeCode)
            {
                // Only the entry's path is trimmed, so an entry "x/y/" matches the key "x/y".
                if (key == WithoutTrailingSlash(entry.path))
                {
                    ShowMessage(LoadString(IDS_TYPECODE_MISMATCH), MessageButtons::ok, MessageIcon::warning);
                    return;
                }
            }
        }
    }
}

// Runs a new search in the model, whereas CheckPlausibilityAfterOpen uses what is already known.
// False also covers the case that no device model is loaded.
bool COmnivelApp::SearchImplausibleValues(bool fromCommandLine, bool typeCodeGiven)
{
    BeginWait(LoadString(IDS_CHECK_PLAUSIBILITY));
    bool found = false;
    if (CDataModelToHMI* model = GetModel(); model != nullptr && model->HasDeviceModel())
    {
        std::map<std::string, std::vector<std::string>> implausible;
        // The search has to stand first, since it fills the map that the second condition looks
        // at.
        found =
            model->FindImplausibleValues(implausible, fromCommandLine, typeCodeGiven) && !implausible.empty();
    }
    // The wait ends before the message below, which would otherwise appear while the wait is still
    // on.
    EndWait();
    if (found && m_pWindows != nullptr)
        m_pWindows->MarkImplausibleItems();
    if (found && !m_bSilent)
        ShowMessage(LoadString(IDS_DISCREPANCY_AFTER_CHECK), MessageButtons::ok, MessageIcon::warning);
    return found;
}

/*
 * Carries out the decisions of the recorded-values dialog in its three modes: what may be edited,
 * what Apply and Cancel do, and how large the dialog gets. In modify mode Open must run first, as
 * IsApplyEnabled compares against the type code stored there. Confirmed changes lead to closing
 * the documents, rebuilding the tree and searching for implausible values; declined ones are
 * restored through m_List.
 */
#include "dialogs/CRecordedValuesEdit.h"

#include "datamodel/CDataModelToHMI.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/CDeviceDataList.h"

#include <algorithm>
#include <cmath>

void CRecordedValuesEdit::Open()
{
    if (m_Mode == Mode::modify)
        if (const CDataModelToHMI* model = m_Host.GetModel())
            m_InitialTypeCode = model->GetTypeCode();
}

bool CRecordedValuesEdit::IsEditable() const
{
    return m_Mode == Mode::projectEngineering || m_Host.GetDataOrigin() != 1;
}

bool CRecordedValuesEdit::IsApplyEnabled(const std::string& typeCode) const
{
    return m_Mode == Mode::newFile ? !typeCode.empty() : typeCode != m_InitialTypeCode;
}

void CRecordedValuesEdit::CompleteConfiguration()
{
    if (CDataModelToHMI* model = m_Host.GetModel())
        model->ApplyDependencies(true);
    m_Host.CloseAllDocuments();
    m_Host.RebuildTree();
    m_Host.SearchImplausibleValues(true, true);
}

void CRecordedValuesEdit::PutBack()
{
    // Read before the restore, which can change the answer. Only a configuration that was
    // implausible is completed again.
    const bool implausible = m_Host.HasImplausibleValues();
    m_List.RestoreRecordedValues();
    if (implausible)
        CompleteConfiguration();
}

CRecordedValuesEdit::Result CRecordedValuesEdit::Apply()
{
    switch (m_Mode)
    {
    case Mode::newFile:
        if (!m_Host.HasImplausibleValues())
            return Result::ok;
        CompleteConfiguration();
        // Asked again because completing the configuration may have resolved the implausible
        // values; the question comes up only if some remain.
        if (!m_Host.HasImplausibleValues())
            return Result::ok;
        {
            dt_message message;
            message.text = LoadString(IDS_TYPECODE_MISMATCH);
            message.buttons = MessageButtons::yes_no_cancel;
            message.icon = MessageIcon::warning;
            message.buttonTexts = {"&Abort", "&Retry", "&Ignore"};
            // Unattended, nobody can be asked: the file with its implausible values stays open
            // for a decision.
            message.defaultAnswer = MessageAnswer::yes;
            // Cancel stands for "&Ignore", the third button, and accepts the file; both other
            // answers keep the dialog open.
            return ShowMessage(message) == MessageAnswer::cancel ? Result::ok : Result::stay;
        }
    case Mode::modify:
        if (ShowMessage(LoadString(IDS_PROJECT_ENGINEERING_APPLY), MessageButtons::yes_no,
                        MessageIcon::question) == MessageAnswer::yes)
        {
            // The mode is set before CompleteConfiguration applies the dependencies, so that it is
            // in force for them.
            if (CDataModelToHMI* model = m_Host.GetModel())
                model->SetDependencyMode(1);
            if (!m_Host.IsNumericModelVersion())
                m_Host.SetTransferAllRequired();
            CompleteConfiguration();
        }
        else
        {
            PutBack();
        }
        return Result::ok;
    case Mode::projectEngineering:
        // A file value already confirmed skips the question. Unlike in modify mode, the
        // dependencies are not applied here.
        if (m_List.IsFileValueConfirmed() ||
            ShowMessage(LoadString(IDS_PROJECT_ENGINEERING_APPLY), MessageButtons::yes_no,
                        MessageIcon::question) == MessageAnswer::yes)
        {
            m_Host.CloseAllDocuments();
            m_Host.RebuildTree();
            m_Host.SearchImplausibleValues(true, false);
        }
        else
        {
            m_List.RestoreRecordedValues();
        }
        return Result::ok;
    }
    return Result::ok;
}

CRecordedValuesEdit::Result CRecordedValuesEdit::Cancel()
{
    // Each mode undoes its own work: a new file's data is released, otherwise the recorded values
    // are restored, and only modify may complete the configuration again.
    switch (m_Mode)
    {
    case Mode::newFile:
        m_Host.ReleaseDocumentData();
        break;
    case Mode::modify:
        PutBack();
        break;
    case Mode::projectEngineering:
        m_List.RestoreRecordedValues();
        break;
    }
    return Result::cancel;
}

dt_fit_layout CRecordedValuesEdit::FitToList(long long viewWidth, long long viewHeight, int screenHeight,
                                             int verticalScrollWidth, int verticalScrollHeight)
{
    // The view's size is taken as it is, never cut to 16 bits, so a long list meets the limit
    // instead of wrapping to a small or negative height.
    const long long limit =
        static_cast<long long>(std::trunc(0.7 * screenHeight - 68 - 2.0 * verticalScrollHeight));
    // Capping at 2^30 leaves room for the additions below within an int.
    const long long width = std::clamp(viewWidth, 0LL, 1LL << 30);
    const long long height = std::clamp(viewHeight, 0LL, 1LL << 30);
    dt_fit_layout layout;
    layout.listWidth = static_cast<int>(width + 30);
    // For a screen height of 1000 and a scroll height of 16 the limit is 700 - 68 - 32 = 600: a
    // view of 900 gets 600 instead of 934, one of 200 gets 234. On a very small screen the limit
    // turns negative and the list height becomes 0.
    layout.listHeight = static_cast<int>(std::max(0LL, std::min(height + 34, limit)));
    layout.dialogWidth = layout.listWidth + 100 + verticalScrollWidth;
    layout.dialogHeight = layout.listHeight + 2 * verticalScrollHeight;
    layout.buttonX = static_cast<int>(width + 35);
    return layout;
}

std::vector<dt_menu_item> CRecordedValuesEdit::ProjectPopupMenu(const std::string& name, bool editable,
                                                                bool serviceInfo)
{
    std::vector<dt_menu_item> items;
    items.push_back(CDeviceDataList::EditValueMenuItem(ID_PROJECT_MODIFY_PARAMETERS, name, editable));
    items.push_back({});
    items.push_back({ID_FILE_PRINT, "&Print...", false, true});
    if (serviceInfo)
        items.push_back(
            {ID_PROJECT_COPY_SERVICE_INFO, "&Copy Service Info into Clipboard\tCtrl+C", false, true});
    return items;
}

#include "dialogs/CEditMultipleSelectionLogic.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "dialogs/CEditedValueList.h"
#include "dialogs/CValueEditHost.h"
#include "parameterfiles/MessageText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <functional>
#include <unordered_set>

namespace
{

struct ValueEntryHash
{
    std::size_t operator()(const dt_value_entry& entry) const noexcept
    {
        // The path tells the entries of one list apart; equal paths with other values are rare and
        // told apart by the comparison.
        return std::hash<std::string>()(entry.path);
    }
};

// The entries of a list looked up where they are, without copies of their texts.
struct ValueEntryRefHash
{
    std::size_t operator()(const dt_value_entry* entry) const noexcept { return ValueEntryHash()(*entry); }
};

struct ValueEntryRefEqual
{
    bool operator()(const dt_value_entry* left, const dt_value_entry* right) const noexcept
    {
        return *left == *right;
    }
};

using ValueEntrySet = std::unordered_set<const dt_value_entry*, ValueEntryRefHash, ValueEntryRefEqual>;

ValueEntrySet MakeSet(const std::vector<dt_value_entry>& entries)
{
    ValueEntrySet set;
    set.reserve(entries.size());
    for (const dt_value_entry& entry : entries)
        set.insert(&entry);
    return set;
}

} // namespace

CEditMultipleSelectionLogic::CEditMultipleSelectionLogic(CEditedValueList& list, CValueEditHost& host)
    : m_List(list), m_Host(host)
{
    if (const int row = m_List.GetSelectedRow(); row >= 0)
    {
        if (const dt_parameter_info* d = m_List.GetRowDescriptor(row))
        {
            m_strEntryRef = d->entryRef;
            m_strValueName = d->shortText;
        }
    }
    m_bHoldsRefresh = !m_Host.BeginRefresh();
}

CEditMultipleSelectionLogic::~CEditMultipleSelectionLogic()
{
    if (m_bHoldsRefresh)
        m_Host.EndRefresh();
}

void CEditMultipleSelectionLogic::Init()
{
    CDataModelToHMI* model = m_List.GetModel();
    if (model == nullptr)
        return;
    dt_parameter_info descriptor;
    model->SetEntryRef(m_strEntryRef, descriptor);
    m_All = descriptor.ddiAll;
    m_Addable = descriptor.ddiFree;
    m_Assigned = descriptor.ddiAssigned;
    const ValueEntrySet assigned = MakeSet(m_Assigned);
    m_Items.clear();
    m_Items.reserve(m_All.size());
    for (const dt_value_entry& entry : m_All)
        m_Items.push_back({entry, assigned.count(&entry) != 0});
    FillAvailableList();
    m_Added = m_Assigned;
    m_nAddedSelection = -1;
    m_nAvailableSelection = m_Available.empty() ? -1 : 0;
}

std::string CEditMultipleSelectionLogic::GetEntryText(const dt_value_entry& entry) const
{
    return CDeviceData(m_List.GetModel()).GetValueEntryText(entry.path);
}

int CEditMultipleSelectionLogic::FindItemInList(const dt_value_entry& entry) const
{
    for (std::size_t i = 0; i < m_Items.size(); ++i)
    {
        if (m_Items[i].entry == entry)
            return static_cast<int>(i);
    }
    return -1;
}

void CEditMultipleSelectionLogic::FillAvailableList()
{
    const bool remembered =
        m_nAvailableSelection >= 0 && static_cast<std::size_t>(m_nAvailableSelection) < m_Available.size();
    const std::size_t rememberedItem =
        remembered ? m_Available[static_cast<std::size_t>(m_nAvailableSelection)] : 0;
    int selection = remembered ? m_nAvailableSelection : -1;
    m_Available.clear();
    for (std::size_t i = 0; i < m_Items.size(); ++i)
    {
        if (m_Items[i].added)
            continue;
        if (remembered && m_Items[i].entry == m_Items[rememberedItem].entry)
            selection = static_cast<int>(m_Available.size());
        m_Available.push_back(i);
    }
    if (selection < 0)
        selection = 0;
    // The entry that moved into the remembered place, or the last one when the list got shorter.
    if (static_cast<std::size_t>(selection) >= m_Available.size())
        selection = static_cast<int>(m_Available.size()) - 1;
    m_nAvailableSelection = selection;
}

void CEditMultipleSelectionLogic::OnAdd()
{
    m_bChanged = true;
    const int s = m_nAvailableSelection;
    if (s < 0 || static_cast<std::size_t>(s) >= m_Available.size())
        return;
    const dt_value_entry entry = m_Items[m_Available[static_cast<std::size_t>(s)]].entry;
    m_Added.push_back(entry);
    if (const int b = FindItemInList(entry); b >= 0)
        m_Items[static_cast<std::size_t>(b)].added = true;
    m_Available.erase(m_Available.begin() + s);
    if (m_Available.empty())
        m_nAvailableSelection = -1;
    else
        m_nAvailableSelection = static_cast<std::size_t>(s) < m_Available.size() ? s : 0;
}

void CEditMultipleSelectionLogic::OnRemove()
{
    m_bChanged = true;
    const int s = m_nAddedSelection;
    if (s < 0 || static_cast<std::size_t>(s) >= m_Added.size())
        return;
    if (const int a = FindItemInList(m_Added[static_cast<std::size_t>(s)]); a >= 0)
        m_Items[static_cast<std::size_t>(a)].added = false;
    FillAvailableList();
    m_Added.erase(m_Added.begin() + s);
    if (m_Added.empty())
        m_nAddedSelection = -1;
    else
        m_nAddedSelection = static_cast<std::size_t>(s) < m_Added.size() ? s : 0;
}

void CEditMultipleSelectionLogic::GetDifference(const std::vector<dt_value_entry>& added,
                                                const std::vector<dt_value_entry>& addable,
                                                const std::vector<dt_value_entry>& assigned,
                                                std::vector<dt_value_entry>& toAssign,
                                                std::vector<dt_value_entry>& toRelease)
{
    toAssign.clear();
    toRelease.clear();
    const ValueEntrySet mayAdd = MakeSet(addable);
    for (const dt_value_entry& entry : added)
    {
        if (mayAdd.count(&entry) != 0)
            toAssign.push_back(entry);
    }
    const ValueEntrySet kept = MakeSet(added);
    for (const dt_value_entry& entry : assigned)
    {
        if (kept.count(&entry) == 0)
            toRelease.push_back(entry);
    }
}

void CEditMultipleSelectionLogic::OnOk()
{
    std::vector<dt_value_entry> toAssign;
    std::vector<dt_value_entry> toRelease;
    GetDifference(m_Added, m_Addable, m_Assigned, toAssign, toRelease);
    CDataModelToHMI* model = m_List.GetModel();
    const int row = m_List.GetSelectedRow();
    const dt_parameter_info* d = row >= 0 ? m_List.GetRowDescriptor(row) : nullptr;
    if ((toAssign.empty() && toRelease.empty()) || model == nullptr || d == nullptr)
        return;
    const std::string valuePath = d->valuePath;
    const std::string setNumber = d->setNumber;
    const bool written = model->SetDdiAssignment(m_strEntryRef, toAssign, toRelease);
    if (dt_parameter_info fresh;
        model->GetCachedParameter(CDataModelToHMI::AppendDdiEntry(valuePath), setNumber, fresh))
        m_List.UpdateRow(row, fresh);
    if (!written)
    {
        ShowMessage(MessageText::Format(LoadString(IDS_ASSIGNMENT_NOT_STORED), {m_strValueName}),
                    MessageButtons::ok, MessageIcon::error);
        return;
    }
    m_List.SetNodeMark(true, false);
    m_Host.SetParametersModified();
}

void CEditMultipleSelectionLogic::AfterClose()
{
    m_List.UpdateOtherWindows();
}

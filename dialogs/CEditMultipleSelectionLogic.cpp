#include "dialogs/CEditMultipleSelectionLogic.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "dialogs/CEditedValueList.h"
#include "dialogs/CValueEditHost.h"
#include "parameterfiles/MessageText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

namespace
{

// The path tells the entries of one list apart; equal paths with other texts are rare and told
// apart by the comparison.
std::size_t HashOf(const dt_value_entry& entry) noexcept
{
    return std::hash<std::string_view>()(entry.path);
}

// The entries of one list looked up where they are: an open-addressed table of a tag of each
// entry's hash and its place in the list, in one block. A node-based set scatters one node per
// entry over the heap and reads the entries of a whole bucket to walk it; here an entry is read
// only when its tag matches, and the table of a 40,000-entry list stays in the cache.
class CValueEntryIndex
{
public:
    CValueEntryIndex(const std::vector<dt_value_entry>& entries, const std::vector<std::size_t>& hashes)
        : m_Entries(entries)
    {
        std::size_t capacity = 16;
        while (capacity < 2 * entries.size())
            capacity *= 2;
        m_Slots.assign(capacity, Slot{});
        m_Mask = capacity - 1;
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            std::size_t slot = hashes[i] & m_Mask;
            while (m_Slots[slot].place != 0)
                slot = (slot + 1) & m_Mask;
            m_Slots[slot] = {Tag(hashes[i]), static_cast<std::uint32_t>(i + 1)};
        }
    }

    bool Contains(const dt_value_entry& entry, std::size_t hash) const
    {
        const std::uint32_t tag = Tag(hash);
        for (std::size_t slot = hash & m_Mask; m_Slots[slot].place != 0; slot = (slot + 1) & m_Mask)
        {
            if (m_Slots[slot].tag == tag && m_Entries[m_Slots[slot].place - 1] == entry)
                return true;
        }
        return false;
    }

private:
    struct Slot
    {
        std::uint32_t tag = 0;
        // The entry's place in the list plus one; 0 for a free slot.
        std::uint32_t place = 0;
    };

    // The bits above the ones that choose the slot.
    static std::uint32_t Tag(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    const std::vector<dt_value_entry>& m_Entries;
    std::vector<Slot> m_Slots;
    std::size_t m_Mask = 0;
};

std::vector<std::size_t> HashesOf(const std::vector<dt_value_entry>& entries)
{
    std::vector<std::size_t> hashes;
    hashes.reserve(entries.size());
    for (const dt_value_entry& entry : entries)
        hashes.push_back(HashOf(entry));
    return hashes;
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
    const CValueEntryIndex assigned(m_Assigned, HashesOf(m_Assigned));
    m_Items.clear();
    m_Items.reserve(m_All.size());
    for (const dt_value_entry& entry : m_All)
        m_Items.push_back({entry, assigned.Contains(entry, HashOf(entry))});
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
                                                dt_assignment_difference& difference)
{
    difference.assign.clear();
    difference.release.clear();
    // Each entry of the added list is hashed and compared while it is in the cache; its hash is
    // kept for the index of the second pass.
    std::vector<std::size_t> addedHashes;
    addedHashes.reserve(added.size());
    const CValueEntryIndex mayAdd(addable, HashesOf(addable));
    for (std::size_t i = 0; i < added.size(); ++i)
    {
        addedHashes.push_back(HashOf(added[i]));
        if (mayAdd.Contains(added[i], addedHashes.back()))
            difference.assign.push_back(i);
    }
    const CValueEntryIndex kept(added, addedHashes);
    for (std::size_t i = 0; i < assigned.size(); ++i)
    {
        if (!kept.Contains(assigned[i], HashOf(assigned[i])))
            difference.release.push_back(i);
    }
}

void CEditMultipleSelectionLogic::OnOk()
{
    dt_assignment_difference difference;
    GetDifference(m_Added, m_Addable, m_Assigned, difference);
    CDataModelToHMI* model = m_List.GetModel();
    const int row = m_List.GetSelectedRow();
    const dt_parameter_info* d = row >= 0 ? m_List.GetRowDescriptor(row) : nullptr;
    if ((difference.assign.empty() && difference.release.empty()) || model == nullptr || d == nullptr)
        return;
    const std::string valuePath = d->valuePath;
    const std::string setNumber = d->setNumber;
    // OK ends the dialog: the entries move into the write instead of being copied.
    const auto take = [](std::vector<dt_value_entry>& from, const std::vector<std::size_t>& places)
    {
        std::vector<dt_value_entry> entries;
        entries.reserve(places.size());
        for (const std::size_t place : places)
            entries.push_back(std::move(from[place]));
        from.clear();
        return entries;
    };
    const std::vector<dt_value_entry> toAssign = take(m_Added, difference.assign);
    const std::vector<dt_value_entry> toRelease = take(m_Assigned, difference.release);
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

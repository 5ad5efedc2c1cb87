#pragma once

// What the multiple-assignment dialog shows and writes, without its window: the entries a DDI
// assignment may hold, split into the available ones and the ones added now, Add and Remove with
// the selections they leave, and on OK the one write of the difference to the state at opening.
// The automatic refresh is held while it lives.

#include "datamodel/DataModelTypes.h"

#include <cstddef>
#include <string>
#include <vector>

// The difference OK writes: the places, in the added list, of the entries to assign, and, in the
// assigned list, of the entries to release, each in its list's order.
struct dt_assignment_difference
{
    std::vector<std::size_t> assign;
    std::vector<std::size_t> release;
};

class CEditedValueList;
class CValueEditHost;

// One entry the assignment may hold, and whether it is in the added list.
struct dt_assignment_item
{
    dt_value_entry entry;
    bool added = false;
};

class CEditMultipleSelectionLogic
{
public:
    CEditMultipleSelectionLogic(CEditedValueList& list, CValueEditHost& host);
    ~CEditMultipleSelectionLogic();
    CEditMultipleSelectionLogic(const CEditMultipleSelectionLogic&) = delete;
    CEditMultipleSelectionLogic& operator=(const CEditMultipleSelectionLogic&) = delete;

    // Reads the assignment of the selected row; the caption's value name.
    void Init();
    const std::string& GetValueName() const { return m_strValueName; }

    // The entries of the two lists, in their order, and their selections (-1 for none).
    std::size_t GetAvailableCount() const { return m_Available.size(); }
    const dt_value_entry& GetAvailable(std::size_t index) const { return m_Items[m_Available[index]].entry; }
    const std::vector<dt_value_entry>& GetAdded() const { return m_Added; }
    int GetAvailableSelection() const { return m_nAvailableSelection; }
    int GetAddedSelection() const { return m_nAddedSelection; }
    void SelectAvailable(int index) { m_nAvailableSelection = index; }
    void SelectAdded(int index) { m_nAddedSelection = index; }
    // The text a list shows for an entry.
    std::string GetEntryText(const dt_value_entry& entry) const;

    void OnAdd();
    void OnRemove();
    bool CanAdd() const { return !m_Available.empty() && m_nAvailableSelection >= 0; }
    bool CanRemove() const { return !m_Added.empty() && m_nAddedSelection >= 0; }
    bool CanConfirm() const { return m_bChanged; }
    // The first item that is the same entry; -1 when none is.
    int FindItemInList(const dt_value_entry& entry) const;

    // OK: writes the difference once and hands the entries of the added and assigned lists to the
    // write (the lists are empty after it); then the dialog ends and AfterClose refreshes the windows.
    void OnOk();
    void AfterClose();

    // The entries of the added list that may be added, and the assigned entries no longer in it.
    static void GetDifference(const std::vector<dt_value_entry>& added,
                              const std::vector<dt_value_entry>& addable,
                              const std::vector<dt_value_entry>& assigned,
                              dt_assignment_difference& difference);

private:
    void FillAvailableList();

    CEditedValueList& m_List;
    CValueEditHost& m_Host;
    bool m_bHoldsRefresh = false;
    bool m_bChanged = false;
    std::string m_strEntryRef;
    std::string m_strValueName;
    std::vector<dt_value_entry> m_All;
    std::vector<dt_value_entry> m_Addable;
    std::vector<dt_value_entry> m_Assigned;
    std::vector<dt_assignment_item> m_Items;
    // The items the available list shows, by index.
    std::vector<std::size_t> m_Available;
    std::vector<dt_value_entry> m_Added;
    int m_nAvailableSelection = -1;
    int m_nAddedSelection = -1;
};

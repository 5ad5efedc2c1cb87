#pragma once

// The marks of the device tree's items: state 1 for an item that holds modified values, state 2 for
// implausible or found values, 0 for none. A collapsed branch shows the highest mark below it; an
// expanded item shows none of its own. The tree window paints the states; these are their rules.

#include "views/CTreeStructure.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class CTreeItemMarks
{
public:
    static constexpr std::uint8_t STATE_NONE = 0;
    static constexpr std::uint8_t STATE_MODIFIED = 1;
    static constexpr std::uint8_t STATE_MARKED = 2;

    // A new tree: every item without a mark.
    void SetTree(const dt_device_tree& tree);
    const CTreeStructure& GetStructure() const { return m_Structure; }

    std::uint8_t GetState(int node) const;
    void SetState(int node, std::uint8_t state);
    // State 2 when marked, else 1 when modified, else 0.
    void SetItemMark(int node, bool modified, bool marked);

    // State 1 for every item whose path is a key of the model's modification index (entry-list
    // path to the value keys changed through it); the items marked, in tree order, for the window
    // to expand and select.
    std::vector<int> MarkModifiedItems(const std::map<std::string, std::vector<std::string>>& entryListIndex);
    // State 2 for the first item (in pre-order from the root) of each path; the items found, in the
    // order of the paths.
    std::vector<int> MarkItems(const std::vector<std::string>& paths);
    // The first item of a path, in pre-order from the root; -1 when no item has it.
    int FindItemByPath(const std::string& path) const;
    // Every state 1 goes; state 2 stays.
    void ClearItemMarks();
    // A collapsed item takes the highest mark of its descendants (its own stays when they have
    // none); an expanded item loses its mark.
    void OnCollapse(int node);
    void OnExpand(int node);

private:
    void IndexPaths() const;

    CTreeStructure m_Structure;
    std::vector<std::string> m_Paths;
    std::vector<std::uint8_t> m_States;
    mutable std::unordered_map<std::string, int> m_FirstByPath;
    mutable bool m_bPathsIndexed = false;
};

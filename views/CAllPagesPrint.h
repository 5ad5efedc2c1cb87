#pragma once

// The print of the device tree: the values of the whole tree or of a branch, node after node. Each
// leaf gets its path lines (the texts from the root down, indented by "../" per level), then its
// value table: the state, name, value and unit of every entry that is not hidden. Folders print
// nothing of their own. The lines go to the print window like every other print of the program.

#include "datamodel/dt_print_data.h"
#include "views/CTreeStructure.h"

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class CDataModelToHMI;
class CViewHost;
struct dt_parameter_info;

class CAllPagesPrint
{
public:
    CAllPagesPrint(CViewHost& host, const dt_device_tree& tree, const CTreeStructure& structure);

    // The display path of an item for the range dialog: the texts from the root item down to it,
    // separated by "/".
    std::string GetSelectedItemPath(int item) const;
    // The lines of the branch below an item, the item first: the title line ("All parameters" for
    // the root item, else "Selected parameter"), then the path lines and the value table of every
    // leaf in pre-order.
    std::vector<dt_print_data> GetTreeItemLines(int item);

    // "modified" when the model's modification index holds the entry under its view path, else
    // empty.
    std::string GetModifiedState(const dt_parameter_info& descriptor);
    // "implausible" when the application reports implausible values and the model's map of them
    // holds the entry under its view path, else empty.
    std::string GetImplausibleState(const dt_parameter_info& descriptor);

private:
    void AddLine(std::int32_t kind, std::vector<std::string> cells);
    void AddPathLines(int item);
    void AddNodeValues(int item);
    std::string GetNodeText(int item) const;
    const std::string& GetNodePath(int item) const;
    void IndexOnce();
    // The keys "<view path>\n<value path>" of a map of entry lists to value paths.
    static std::unordered_set<std::string>
    IndexEntries(const std::map<std::string, std::vector<std::string>>& map);

    CViewHost& m_Host;
    CDataModelToHMI* m_pModel;
    const dt_device_tree& m_Tree;
    const CTreeStructure& m_Structure;
    dt_print_data m_Line;
    std::vector<dt_print_data> m_Lines;
    // Made on the first entry that needs them, once per print.
    std::unordered_set<std::string> m_Modified;
    std::unordered_set<std::string> m_Implausible;
    bool m_bIndexed = false;
};

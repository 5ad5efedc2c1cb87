/*
 * Turns a branch of the device tree into a flat list of print lines. GetTreeItemLines sets the
 * titles, then walks the branch and lets AddPathLines and AddNodeValues append the lines of each
 * leaf. Every line is a copy of the shared m_Line, so whatever is set there beforehand travels
 * with all lines that follow. The modified and implausible states are looked up in two key sets
 * that are filled together on first need and then kept for the life of the object.
 */
#include "views/CAllPagesPrint.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/CViewHost.h"

namespace
{

constexpr std::int32_t TREE_COLUMNS = 4;

// Nodes of other modes get their path lines and a spacer, but no table.
bool IsValueMode(std::string_view mode)
{
    return mode == "parameter" || mode == "measuredValues" || mode == "statisticValues" || mode == "appState";
}

// The line break keeps the two parts apart: without it "ab" + "c" and "a" + "bc" would give the
// same key. Filling and lookup must both use this function.
std::string EntryKey(std::string_view viewPath, std::string_view valuePath)
{
    std::string key(viewPath);
    key += '\n';
    key += valuePath;
    return key;
}

} // namespace

// The host, tree and structure are held by reference and must outlive this object. The model is
// fetched once here and may be null, which the methods check.
CAllPagesPrint::CAllPagesPrint(CViewHost& host, const dt_device_tree& tree, const CTreeStructure& structure)
    : m_Host(host), m_pModel(host.GetModel()), m_Tree(tree), m_Structure(structure)
{
    m_Line.printFlag = 1;
    m_Line.columnCount = TREE_COLUMNS;
}

const std::string& CAllPagesPrint::GetNodePath(int item) const
{
    // The result is a reference, so an item that is no node needs an empty string that outlives
    // the call.
    static const std::string NONE;
    return m_Structure.IsNode(item) ? m_Tree.nodes[static_cast<std::size_t>(item)].path : NONE;
}

std::string CAllPagesPrint::GetNodeText(int item) const
{
    return m_pModel != nullptr ? m_pModel->GetText(GetNodePath(item)) : std::string();
}

std::string CAllPagesPrint::GetSelectedItemPath(int item) const
{
    if (!m_Structure.IsNode(item))
        return {};
    std::string path = GetNodeText(item);
    // Walks upwards and puts each parent in front: "C", then "B/C", then "A/B/C".
    for (int parent = m_Structure.GetParent(item); parent >= 0; parent = m_Structure.GetParent(parent))
        path = GetNodeText(parent) + "/" + path;
    return path;
}

void CAllPagesPrint::AddLine(std::int32_t kind, std::vector<std::string> cells)
{
    m_Line.lineKind = kind;
    m_Line.cells = std::move(cells);
    m_Lines.push_back(m_Line);
}

std::vector<dt_print_data> CAllPagesPrint::GetTreeItemLines(int item)
{
    m_Lines.clear();
    m_Line.title =
        LoadString(item == m_Structure.GetRoot() ? IDS_PRINT_ALL_PARAMETERS : IDS_PRINT_SELECTED_PARAMETER);
    m_Line.subTitle = m_Host.GetDeviceDescription();
    // A line without cells that carries the titles; it is there even when the item is no node.
    AddLine(dt_print_data::LINE_DATA, {});
    if (m_Structure.IsNode(item))
    {
        for (const int node : m_Structure.GetBranch(item))
        {
            if (m_Structure.HasChildren(node))
                continue;
            AddPathLines(node);
            AddNodeValues(node);
        }
    }
    // Hands the lines over without a copy; the clear at the start makes the member usable for the
    // next call.
    return std::move(m_Lines);
}

void CAllPagesPrint::AddPathLines(int item)
{
    // From the top of the tree down to the item, one "../" more on each level.
    std::vector<int> chain;
    for (int node = item; node >= 0; node = m_Structure.GetParent(node))
        chain.push_back(node);
    std::string indent;
    for (auto node = chain.rbegin(); node != chain.rend(); ++node)
    {
        // For the chain A, B, C the first cells are "A", "../B" and "../../C"; the three empty
        // cells fill up the four columns.
        AddLine(dt_print_data::LINE_DATA, {indent + GetNodeText(*node), {}, {}, {}});
        indent += "../";
    }
}

void CAllPagesPrint::AddNodeValues(int item)
{
    AddLine(dt_print_data::LINE_SPACER, {});
    if (m_pModel == nullptr)
        return;
    CDataModelToHMI& model = *m_pModel;
    const std::string& path = GetNodePath(item);
    if (!IsValueMode(model.GetMode(path)))
        return;
    const bool withModule = model.GetViewExtension(path) == "withModuleNode";
    AddLine(dt_print_data::LINE_DATA,
            {LoadString(IDS_COLUMN_STATE), LoadString(withModule ? IDS_COLUMN_MODULE_NAME : IDS_COLUMN_NAME),
             LoadString(IDS_COLUMN_VALUE), LoadString(IDS_COLUMN_UNIT)});
    AddLine(dt_print_data::LINE_SPACER, {});

    const CDeviceData formatter(m_pModel, path);
    dt_parameter_info d;
    // The descriptor is reset before each further entry, so that no field of the previous one
    // shows through.
    for (bool more = model.GetFirstListEntry(path, d); more; d = {}, more = model.GetNextListEntry(path, d))
    {
        // What the node's list leaves out is not printed either: a function that is not installed,
        // licenced or projected has no settings to show.
        if (d.view == "hidden" || !d.moduleAvailable || !d.projected)
            continue;
        // Only one state is printed, the first that applies: not relevant, locked, implausible,
        // modified.
        std::string state;
        if (d.view == "disable")
            state = LoadString(IDS_STATE_NOT_RELEVANT);
        else if (d.mode == "noEdit")
            state = LoadString(IDS_STATE_LOCKED);
        else if (state = GetImplausibleState(d); state.empty())
            state = GetModifiedState(d);

        std::string name = d.shortText;
        if (withModule)
        {
            if (const std::string module = model.GetModuleText(d.modelPath, ""); !module.empty())
                name = module + " . " + name;
        }

        // A parameter file holds no measured or DDI values.
        std::string value;
        if (CDeviceData::IsValueSection(d.section) && d.nodeType != "ddiEntry")
            value = "?";
        else if (d.adaptive)
            value = formatter.FormatAdaptiveValues(d);
        else if (d.nodeType == "ddiEntry")
            value = formatter.FormatDdiAssignment(d.ddiAssigned);
        else
            value = formatter.FormatValue(d, d.value);
        AddLine(dt_print_data::LINE_DATA, {std::move(state), std::move(name), std::move(value), d.unit});
    }
    AddLine(dt_print_data::LINE_TABLE_END, {});
}

std::unordered_set<std::string>
CAllPagesPrint::IndexEntries(const std::map<std::string, std::vector<std::string>>& map)
{
    std::unordered_set<std::string> keys;
    for (const auto& [viewPath, valuePaths] : map)
    {
        for (const std::string& valuePath : valuePaths)
            keys.insert(EntryKey(viewPath, valuePath));
    }
    return keys;
}

void CAllPagesPrint::IndexOnce()
{
    if (m_bIndexed || m_pModel == nullptr)
        return;
    // Both sets are filled in one go, so either state query prepares the other; later changes in
    // the model do not reach them.
    m_Modified = IndexEntries(m_pModel->GetEntryListIndex());
    m_Implausible = IndexEntries(m_pModel->GetImplausibleValues());
    m_bIndexed = true;
}

std::string CAllPagesPrint::GetModifiedState(const dt_parameter_info& descriptor)
{
    if (m_pModel == nullptr)
        return {};
    IndexOnce();
    return m_Modified.count(EntryKey(descriptor.viewPath, descriptor.valuePath)) != 0
               ? LoadString(IDS_STATE_MODIFIED)
               : std::string();
}

std::string CAllPagesPrint::GetImplausibleState(const dt_parameter_info& descriptor)
{
    if (m_pModel == nullptr || !m_Host.HasImplausibleValues())
        return {};
    IndexOnce();
    return m_Implausible.count(EntryKey(descriptor.viewPath, descriptor.valuePath)) != 0
               ? LoadString(IDS_STATE_IMPLAUSIBLE)
               : std::string();
}

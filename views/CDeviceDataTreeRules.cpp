/*
 * Turns the texts a device tree node carries into what the tree shows and does: its icon, its path
 * text, the action on opening it and its context menu. Names are looked up in constant tables by
 * exact, case-sensitive comparison, and the image number links them: a name gives a number, and
 * IMAGE_ICONS gives the icon for it. No state is kept here between calls, but GetOpenAction works
 * on the model and can change its current entry list.
 */
#include "views/CDeviceDataTreeRules.h"

#include "datamodel/CDataModelToHMI.h"
#include "parameterfiles/MessageText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/CTreeStructure.h"

#include <array>
#include <utility>

namespace
{

// The icon of each image, in image order.
constexpr std::array<std::uint32_t, CDeviceDataTreeRules::IMAGE_COUNT> IMAGE_ICONS = {
    166, 168, 170, 162, 174, 173, 171, 172, 313, 319, 324, 180, 177, 178, 179, 208, 210, 213,
    214, 236, 215, 216, 217, 258, 257, 259, 292, 307, 430, 541, 559, 572, 574, 595, 601, 598};

// The type and style names with an image of their own; every other name gets image 2.
constexpr std::pair<std::string_view, int> IMAGE_NAMES[] = {
    {"folder", 0},
    {"root", 0},
    {"entryList", 2},
    {"measuredValues", 3},
    {"statisticValues", 4},
    {"disturbanceRecorder", 5},
    {"eventRecorder", 6},
    {"faultRecorder", 7},
    {"startRecorder", 8},
    {"trendRecorder", 9},
    {"statisticRecorder", 10},
    {"parameter", 11},
    {"iec61850", 11},
    {"digitalInput", 12},
    {"relay", 13},
    {"message", 14},
    {"led", 15},
    {"appState", 16},
    {"operatingData", 17},
    {"systemParameter", 18},
    {"projectEngineering", 19},
    {"projectEngineeringWithProjected", 19},
    {"protectionParameter", 20},
    {"logicFunctions", 21},
    {"controlParameter", 22},
    {"controlPage", 22},
    {"deviceParameter", 23},
    {"serviceParameter", 24},
    {"dateTime", 25},
    {"passWord", 26},
    {"tcpIpConfig", 27},
    {"systemAlarm", 28},
    {"systemRecorder", 29},
    {"scadaConfig", 30},
    {"security", 31},
    {"securityRecorder", 32},
};

// These numbers go on after 32, the last one in IMAGE_NAMES, and index the same IMAGE_ICONS, so
// diagramVector_IA gets 33 and with it icon 595. A style needs a row in DIAGRAM_DOCUMENTS as well,
// or its node has an image but opens as an unknown diagram.
constexpr std::pair<std::string_view, int> DIAGRAM_IMAGES[] = {
    {"diagramVector_IA", 33},
    {"diagramLCH", 34},
    {"diagramAmmeter", 35},
};

constexpr std::pair<std::string_view, std::uint32_t> DIAGRAM_DOCUMENTS[] = {
    {"diagramLCH", IDS_TEMPLATE_HISTOGRAM},
    {"diagramVector_IA", IDS_TEMPLATE_VECTOR},
    {"diagramAmmeter", IDS_TEMPLATE_GAUGE},
};

// In GetItemPathParts a style listed here cuts the path to the node's own text. GetOpenAction does
// not use this table; it tests for startRecorder by name.
constexpr std::string_view RECORDER_STYLES[] = {
    "eventRecorder", "faultRecorder",  "disturbanceRecorder", "startRecorder",
    "trendRecorder", "systemRecorder", "securityRecorder",    "statisticRecorder",
};

// The document name of a template string: its text after the first line break.
std::string DocumentName(std::uint32_t id)
{
    std::string text = LoadString(id);
    // Only the first break counts: "ab\ncd" gives "cd", and a text without a break is kept whole.
    // A text that ends at its first break gives an empty name, which GetOpenAction takes for an
    // unknown diagram.
    if (const std::size_t line = text.find('\n'); line != std::string::npos)
        text.erase(0, line + 1);
    return text;
}

} // namespace

int CDeviceDataTreeRules::GetImageIndexForType(std::string_view name)
{
    // The first match wins. An empty name matches no row and would give 2, which is why
    // GetNodeImage tests for empty texts before it calls.
    for (const auto& [known, image] : IMAGE_NAMES)
    {
        if (known == name)
            return image;
    }
    return IMAGE_ENTRY_LIST;
}

int CDeviceDataTreeRules::GetNodeImage(std::string_view type, std::string_view style,
                                       std::string_view diagramStyle)
{
    // With all three texts empty the node stays a folder. A style without a row still replaces a
    // known type: type "relay" with such a style gives 2, not 13.
    int image = IMAGE_FOLDER;
    if (!type.empty())
        image = GetImageIndexForType(type);
    if (!style.empty())
        image = GetImageIndexForType(style);
    if (!diagramStyle.empty())
    {
        // The reset drops the image found so far, so that an unknown diagram style does not keep
        // it. Type "parameter" with diagramLCH goes from 11 to 2 and then to 34.
        image = IMAGE_ENTRY_LIST;
        for (const auto& [known, diagramImage] : DIAGRAM_IMAGES)
        {
            if (known == diagramStyle)
                image = diagramImage;
        }
    }
    return image;
}

std::uint32_t CDeviceDataTreeRules::GetImageIcon(int image)
{
    // The range is tested before the cast, since a negative number would become a huge index.
    // Image 35 gives icon 598; -1 and 36 give 170, the icon that image 2 has too.
    return image >= 0 && image < IMAGE_COUNT ? IMAGE_ICONS[static_cast<std::size_t>(image)] : DEFAULT_ICON;
}

bool CDeviceDataTreeRules::IsRecorderStyle(std::string_view style)
{
    for (const std::string_view recorder : RECORDER_STYLES)
    {
        if (recorder == style)
            return true;
    }
    return false;
}

std::vector<std::string> CDeviceDataTreeRules::GetItemPathParts(const dt_device_tree& tree,
                                                                const CTreeStructure& structure, int node,
                                                                std::string_view style)
{
    std::vector<std::string> parts;
    // The same number indexes tree.nodes and the structure, so both must describe the same tree. A
    // number that is no node gives an empty list instead of an access outside the nodes.
    if (!structure.IsNode(node))
        return parts;
    // The node's own text goes in before any test for the root, so the root item asked for
    // directly does give its text. With R as root above A, B and C in line, node C gives A, B, C,
    // or only C for a recorder style.
    parts.push_back(tree.nodes[static_cast<std::size_t>(node)].text);
    if (IsRecorderStyle(style))
        return parts;
    // The root item's own text stays out.
    for (int parent = structure.GetParent(node); parent >= 0 && structure.GetParent(parent) >= 0;
         parent = structure.GetParent(parent))
        parts.insert(parts.begin(), tree.nodes[static_cast<std::size_t>(parent)].text);
    return parts;
}

std::string CDeviceDataTreeRules::GetItemPathText(const dt_device_tree& tree, const CTreeStructure& structure,
                                                  int node, std::string_view style)
{
    const std::vector<std::string> parts = GetItemPathParts(tree, structure, node, style);
    std::string text;
    // A "/" inside a node's text is not escaped, so GetItemPathParts is the one to use where the
    // parts must be told apart. An invalid node gives an empty text.
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : "/") + parts[i];
    return text;
}

std::string CDeviceDataTreeRules::GetDiagramDocumentName(std::string_view diagramStyle)
{
    for (const auto& [style, id] : DIAGRAM_DOCUMENTS)
    {
        if (style == diagramStyle)
            return DocumentName(id);
    }
    return {};
}

dt_tree_open CDeviceDataTreeRules::GetOpenAction(CDataModelToHMI& model, const std::string& path)
{
    dt_tree_open action;
    action.style = model.GetStyle(path);
    // A diagram returns before SelectEntryList is called. A diagram node without a diagram style
    // goes on below like any other node.
    if (model.GetType(path) == "diagram")
    {
        if (const std::string diagramStyle = model.GetDiagramStyle(path); !diagramStyle.empty())
        {
            action.needsConnection = true;
            action.documentName = GetDiagramDocumentName(diagramStyle);
            // The document name decides the kind, so it must be set first. An unknown diagram also
            // leaves with needsConnection set.
            action.kind =
                action.documentName.empty() ? TreeOpenKind::unknownDiagram : TreeOpenKind::diagramWindow;
            return action;
        }
    }
    // Entry lists (the parameters of a file) open without a connection.
    if (!model.SelectEntryList(path))
    {
        const std::string& style = action.style;
        // These styles can be opened only as entry lists. The return comes before needsConnection
        // is set, so no connection is asked for when there are no values to show.
        if (style == "controlParameter" || style == "logicFunctions" || style == "statisticValues")
        {
            action.kind = TreeOpenKind::valuesNotAvailable;
            return action;
        }
        // Only nodes that are no entry list get here, and of those startRecorder alone opens
        // without a connection.
        action.needsConnection = style != "startRecorder";
    }
    static constexpr std::pair<std::string_view, TreeOpenKind> DIALOGS[] = {
        {"projectEngineering", TreeOpenKind::projectEngineering},
        {"projectEngineeringWithProjected", TreeOpenKind::projectEngineering},
        {"dateTime", TreeOpenKind::dateTime},
        {"passWord", TreeOpenKind::password},
        {"tcpIpConfig", TreeOpenKind::tcpIpConfig},
        {"controlPage", TreeOpenKind::remoteControl},
    };
    // Only the kind changes here; needsConnection stays as decided above. A dateTime node that is
    // no entry list thus needs a connection, and a style without a row keeps listWindow.
    for (const auto& [style, kind] : DIALOGS)
    {
        if (style == action.style)
            action.kind = kind;
    }
    return action;
}

std::vector<dt_menu_item> CDeviceDataTreeRules::BuildContextMenu(const dt_tree_menu_state& state)
{
    // This one flag picks the texts and the default item, so exactly one item is the default: for
    // set 2 the compare command with "2" in its text, for 0 or less the display command.
    const bool withSet = state.selectedSet > 0;
    const std::string set = std::to_string(state.selectedSet);
    std::vector<dt_menu_item> items;
    // Enabled only for a leaf of a loaded model, yet it stays the default without a set number
    // even while disabled.
    items.push_back({ID_DISPLAY_VALUES,
                     state.leafText.empty()
                         ? "&Display Values"
                         : MessageText::Format(LoadString(IDS_MENU_DISPLAY_VALUES_OF), {state.leafText}),
                     !withSet, state.modelLoaded && state.leaf});
    // An empty element keeps id 0 from the struct's defaults and so becomes a separator.
    items.push_back({});
    items.push_back({ID_COMPARE_SELECTED_SET,
                     withSet ? MessageText::Format(LoadString(IDS_MENU_COMPARE_SET), {set})
                             : "&Compare selected Parameter Set...",
                     withSet, true});
    items.push_back({ID_COPY_SELECTED_SET,
                     withSet ? MessageText::Format(LoadString(IDS_MENU_COPY_SET), {set})
                             : "Cop&y selected Parameter Set...",
                     false, true});
    items.push_back({});
    items.push_back(
        {ID_TRANSFER_MODIFIED, "&Transfer only modified Parameters into the Device...", false, true});
    items.push_back({ID_TRANSFER_ALL, "Transfer &ALL Parameters into the Device...", false, true});
    items.push_back({});
    items.push_back({ID_FILE_SAVE,
                     state.fileName.empty()
                         ? "&Save\tCtrl+S"
                         : MessageText::Format(LoadString(IDS_MENU_SAVE_FILE), {state.fileName}),
                     false, true});
    items.push_back({ID_FILE_PRINT, "&Print...", false, true});
    items.push_back({});
    items.push_back({ID_PROPERTIES, "P&roperties...", false, true});
    if (state.serviceInfo)
        items.push_back({ID_EDIT_COPY, "&Copy Service Info into Clipboard", false, state.modelLoaded});
    return items;
}

#pragma once

// The rules of the device tree that need no window: the image of a node by its type, style and
// diagram style, the path text that titles a node's window, what opening a node does, and the
// items of the tree's context menu.

#include "views/dt_device_tree.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;
class CTreeStructure;

// What opening a node of the tree does.
enum class TreeOpenKind
{
    listWindow,         // the value list window of the node
    diagramWindow,      // the window of the document name given
    unknownDiagram,     // "Unknown Diagram type!"
    valuesNotAvailable, // "Values currently not available in this application!"
    projectEngineering,
    dateTime,
    password,
    tcpIpConfig,
    remoteControl,
};

struct dt_tree_open
{
    TreeOpenKind kind = TreeOpenKind::listWindow;
    // The connection must stand (or be made) first.
    bool needsConnection = false;
    // The document name of the diagram window's template.
    std::string documentName;
    // The node's style, which the item keeps for its window.
    std::string style;
};

// One item of a popup menu; id 0 is a separator.
struct dt_menu_item
{
    std::uint32_t id = 0;
    std::string text;
    bool isDefault = false;
    bool enabled = true;
};

// What the tree's context menu is adapted to.
struct dt_tree_menu_state
{
    // The item the menu is for has no children; its text.
    bool leaf = false;
    std::string leafText;
    // The name of the open parameter file; empty when none.
    std::string fileName;
    int selectedSet = 0;
    bool serviceInfo = false;
    bool modelLoaded = false;
};

class CDeviceDataTreeRules
{
public:
    static constexpr int IMAGE_COUNT = 36;
    static constexpr int IMAGE_FOLDER = 0;
    static constexpr int IMAGE_ENTRY_LIST = 2;
    static constexpr int IMAGE_TCP_IP_CONFIG = 27;
    // The icons of the item states (none, modified, marked); the first is never shown.
    static constexpr std::uint32_t STATE_ICONS[3] = {110, 111, 112};
    // The icon of an image beyond the list.
    static constexpr std::uint32_t DEFAULT_ICON = 170;

    // The image of a type or style name; 2 for every name without one of its own.
    static int GetImageIndexForType(std::string_view name);
    // The type's image, replaced by the style's when the node has a style, and by the diagram
    // style's (2 for an unknown one) when it has that.
    static int GetNodeImage(std::string_view type, std::string_view style, std::string_view diagramStyle);
    // The icon resource of an image.
    static std::uint32_t GetImageIcon(int image);

    // The recorder styles, whose windows are titled by the node's own text.
    static bool IsRecorderStyle(std::string_view style);
    // The text of the node, with the texts of its ancestors below the root item and "/" in front
    // of it unless the style is a recorder's.
    static std::string GetItemPathText(const dt_device_tree& tree, const CTreeStructure& structure, int node,
                                       std::string_view style);
    // The same texts one by one, the top first.
    static std::vector<std::string> GetItemPathParts(const dt_device_tree& tree,
                                                     const CTreeStructure& structure, int node,
                                                     std::string_view style);

    // What opening the node at a model path does. The entry-list test makes the node the model's
    // current entry list.
    static dt_tree_open GetOpenAction(CDataModelToHMI& model, const std::string& path);
    // The document name of a diagram style's window; empty for an unknown style.
    static std::string GetDiagramDocumentName(std::string_view diagramStyle);

    // The items of the context menu, adapted to the state. With a set number the set commands are
    // the default, else "Display Values".
    static std::vector<dt_menu_item> BuildContextMenu(const dt_tree_menu_state& state);
};

#pragma once

// The device tree as the tree bar shows it, built from the menu tree of the loaded device model:
// a list of nodes in depth-first document order, each with the index of its parent, its text, its
// image and the command id of its shortcut button, and the shortcut buttons of the first level.
// The window shows the list; nothing here needs a window, so the rules can be tested and measured
// on their own.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;

// One node of the device tree. Parents come before their children.
struct dt_tree_node
{
    int parent = -1;    // index in the list, -1 at the top level
    std::string text;   // UTF-8
    int image = 0;      // CDeviceTreeBuilder::IMAGE_*
    int shortcutId = 0; // the command of its shortcut button; 0 without one
    std::string path;   // the model path of the menu node
    std::string type;   // its "type" attribute
};

// A button of the shortcuts bar: it selects the first-level node with the same command id.
struct dt_shortcut_button
{
    int commandId = 0;
    std::uint32_t image = 0; // bitmap id of the shortcut picture
    std::string label;       // UTF-8
};

struct dt_device_tree
{
    std::vector<dt_tree_node> nodes;
    std::vector<dt_shortcut_button> shortcuts;
    std::string menuRoot;
};

// What the rules of the tree need of the application besides the model.
struct dt_tree_context
{
    bool serviceInfo = false;
    bool connected = false;
    // The connected device reported a RemoteControlVersion.
    bool remoteControl = false;
};

class CDeviceTreeBuilder
{
public:
    // Node images; IMAGE_NO_DATA is the one item of an empty tree.
    static constexpr int IMAGE_NO_DATA = 0;
    static constexpr int IMAGE_ROOT = 1;
    static constexpr int IMAGE_FOLDER = 2;
    static constexpr int IMAGE_ENTRY_LIST = 3;
    static constexpr int IMAGE_DIAGRAM = 4;
    static constexpr int IMAGE_VIEW_OBJECT = 5;
    static constexpr int IMAGE_CONTROL_PAGE = 6;
    static constexpr int IMAGE_COUNT = 7;

    // The command of the first shortcut button; the next ones count up from it.
    static constexpr int FIRST_SHORTCUT_ID = 32818;

    CDeviceTreeBuilder(CDataModelToHMI& model, dt_tree_context context);

    // The tree of the model's menu tree, with the empty folders removed. The model's current menu
    // path is left at the last node walked.
    dt_device_tree Build();

    // The bitmap of a first-level node's shortcut button by its style; 0 for none.
    static std::uint32_t GetShortcutImage(std::string_view style);
    // The image of a menu node by its type and mode.
    static int GetNodeImage(std::string_view type, std::string_view mode);
    // An entry list is hidden unless one of its entries is shown (available, projected and not of
    // the view "hidden"); an empty list is hidden.
    bool IsEntryListHidden(std::string_view path);
    // Removes every folder without children, again and again while a removal leaves another
    // folder empty, below the first node; their shortcut buttons go with the first-level ones.
    static void RemoveEmptyFolders(dt_device_tree& tree);

private:
    void InsertItems(int parent, const std::string& path, bool shortcut);
    bool IsShown(const std::string& path, const std::string& type, const std::string& mode);

    CDataModelToHMI& m_Model;
    dt_tree_context m_Context;
    dt_device_tree m_Tree;
    int m_NextShortcutId = FIRST_SHORTCUT_ID;
};

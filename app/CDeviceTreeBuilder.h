#pragma once

// The device tree as the tree bar shows it, built from the menu tree of the loaded device model:
// a list of nodes in depth-first document order, each with the index of its parent, its text, its
// image and the command id of its shortcut button, and the shortcut buttons of the first level.
// The window shows the list; nothing here needs a window, so the rules can be tested and measured
// on their own.

#include "platform/XmlKit.h"
#include "views/dt_device_tree.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;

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
    // The command of the first shortcut button; the next ones count up from it.
    static constexpr int FIRST_SHORTCUT_ID = 32818;

    CDeviceTreeBuilder(CDataModelToHMI& model, dt_tree_context context);

    // The tree of the model's menu tree, with the empty folders removed. The model's current menu
    // path is left at the last node walked.
    dt_device_tree Build();

    // The bitmap of a first-level node's shortcut button by its style; 0 for none.
    static std::uint32_t GetShortcutImage(std::string_view style);
    // An entry list is hidden unless one of its entries is shown (available, projected and not of
    // the view "hidden"); an empty list is hidden.
    bool IsEntryListHidden(std::string_view path);
    // Removes every folder without children, again and again while a removal leaves another
    // folder empty, below the first node; their shortcut buttons go with the first-level ones.
    static void RemoveEmptyFolders(dt_device_tree& tree);

private:
    // The menu node at the path (the model's element for it) and its subtree.
    void InsertItems(int parent, const std::string& path, pug::xml_node element, bool shortcut);
    // IsEntryListHidden of the list element the builder holds for the path.
    bool IsEntryListHidden(pug::xml_node list, std::string_view path);
    bool IsShown(const std::string& path, pug::xml_node element, const std::string& type,
                 const std::string& mode);
    pug::xml_node ElementAt(const std::string& path) const;

    CDataModelToHMI& m_Model;
    dt_tree_context m_Context;
    dt_device_tree m_Tree;
    int m_NextShortcutId = FIRST_SHORTCUT_ID;
    // The last menu path walked, which the model keeps as its current path.
    std::string m_LastWalked;
};

#pragma once

// The device tree as the tree bar shows it: the menu nodes of the loaded device model in
// depth-first document order, each with the index of its parent, its text, its image and the
// command id of its shortcut button, and the shortcut buttons of the first level. The builder
// (app/CDeviceTreeBuilder) makes it; the tree's rules, marks and prints read it.

#include <cstdint>
#include <string>
#include <vector>

// One node of the device tree. Parents come before their children.
struct dt_tree_node
{
    int parent = -1;    // index in the list, -1 at the top level
    std::string text;   // UTF-8
    int image = 0;      // CDeviceDataTreeRules image index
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

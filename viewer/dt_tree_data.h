#pragma once

// The data behind every item of the channel tree. The data manager owns these records; the tree
// control keeps a pointer to each in its item.

#include <cstdint>

class CChannelBase;

// A tree control's item; 0 for none (and for the root as a parent).
using TreeItem = std::uint64_t;

// What a tree item stands for.
enum TreeDataKind : int
{
    TREE_ANALOG = 1,                // an analog channel under "Analog channels"
    TREE_DIGITAL_CHANGED = 2,       // under "Digital channels (changed)"
    TREE_DIGITAL_STATIC = 3,        // under "Digital channels (static)"
    TREE_LOGICAL = 4,               // under "Logical channels"
    TREE_ANALOG_GROUP = 5,          // the group "Analog channels"
    TREE_DIGITAL_GROUP = 6,         // either digital group
    TREE_LOGICAL_GROUP = 7,         // the group "Logical channels"
    TREE_DISPLAYED_CHANNEL = 8,     // a channel under "Displayed channels"
    TREE_DISPLAYED_GROUP = 9,       // the group "Displayed channels"
    TREE_DISPLAYED_ANALOG_ROW = 10, // a displayed row of two or more analog channels
};

// The images of the tree's items, by their index in the control's image list.
enum TreeImage : int
{
    IMAGE_ANALOG = 0,
    IMAGE_ANALOG_ROW = 1,
    IMAGE_DIGITAL_CHANGED = 2,
    IMAGE_DIGITAL_STATIC_HIGH = 3,
    IMAGE_DIGITAL_STATIC_LOW = 4,
    IMAGE_LOGICAL = 5,
    IMAGE_ANALOG_GROUP = 6,
    IMAGE_DIGITAL_STATIC_GROUP = 7,
    IMAGE_DIGITAL_CHANGED_GROUP = 8,
    IMAGE_LOGICAL_GROUP = 9,
    IMAGE_DISPLAYED_GROUP = 10,
};

struct dt_tree_data
{
    TreeItem item = 0;                    // group items and displayed entries; 0 in the channel groups
    int kind = 0;                         // TreeDataKind
    CChannelBase* channel = nullptr;      // null for a group item
    CChannelBase* typedChannel = nullptr; // only the channel groups' items, which can be dragged
    int viewIndex = 0;                    // displayed entries: the index of their row
};

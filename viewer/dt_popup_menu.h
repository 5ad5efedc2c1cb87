#pragma once

// A popup menu as a list of items, which the tree control shows.

#include <string>
#include <vector>

struct dt_popup_menu_item
{
    std::string text; // empty for a separator
    int command = 0;
    bool checked = false;

    bool IsSeparator() const { return text.empty(); }
};

struct dt_popup_menu
{
    int resource = 0; // the menu the items were loaded from
    std::vector<dt_popup_menu_item> items;
};

#pragma once

// What the data manager asks of the channel tree control: items with their text, image, data and
// colour marker, the parent and children of an item, the selection and the expansion.

#include "viewer/CCanvas.h"
#include "viewer/dt_tree_data.h"

#include <optional>
#include <string>
#include <vector>

class CChannelTreeControl
{
public:
    virtual ~CChannelTreeControl() = default;

    virtual void DeleteAllItems() = 0;
    // Appends an item below parent (0: at the root); channel items carry a colour marker.
    virtual TreeItem InsertItem(TreeItem parent, const std::string& text, int image, dt_tree_data* data,
                                std::optional<COLORREF> marker) = 0;
    // The item with everything below it.
    virtual void DeleteItem(TreeItem item) = 0;
    virtual void Expand(TreeItem item) = 0;
    virtual bool IsExpanded(TreeItem item) const = 0;
    virtual TreeItem GetParent(TreeItem item) const = 0;
    virtual std::vector<TreeItem> GetChildren(TreeItem item) const = 0;
    virtual dt_tree_data* GetItemData(TreeItem item) const = 0;
    // In the order they were selected.
    virtual std::vector<TreeItem> GetSelectedItems() const = 0;
    virtual TreeItem GetCaretItem() const = 0;
    // The colour markers are read again from the items' channels.
    virtual void RefreshItemColours() = 0;

    // A drag out of the tree: its feedback hidden once the pointer is over the curve area, the
    // drag finished after a drop, or cancelled.
    virtual void HideDragFeedback() {}
    virtual void EndDrag() {}
    virtual void CancelDrag() {}

protected:
    CChannelTreeControl() = default;
    CChannelTreeControl(const CChannelTreeControl&) = default;
    CChannelTreeControl& operator=(const CChannelTreeControl&) = default;
};

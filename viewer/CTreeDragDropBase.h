#pragma once

// The operations of the data manager that the channel tree control calls: dragging channels out
// of the tree, the popup menu of an item and its colour, and the removal of displayed entries; with
// the header lines, the language and the company texts that the manager keeps.

#include "viewer/CCanvas.h"
#include "viewer/dt_popup_menu.h"
#include "viewer/dt_tree_data.h"

#include <string>

class CTreeDragDropBase
{
public:
    virtual ~CTreeDragDropBase() = default;

    // Collects the selected items that carry a channel of the channel groups; true when any.
    virtual bool BeginDrag(TreeItem item) = 0;
    // Nothing is dropped inside the tree.
    virtual bool MayDrop(TreeItem dragged, TreeItem target) = 0;
    virtual void Drop(TreeItem dragged, TreeItem target) = 0;
    // The manager keeps the mouse capture during a drag, not the tree.
    virtual bool PartnerKeepsCapture() = 0;
    virtual void SetDragging(bool dragging) = 0;
    virtual void RememberItem(TreeItem item) = 0;
    // The items of the item's popup menu; false for an item without one.
    virtual bool BuildTreePopupMenu(dt_popup_menu& menu, TreeItem item) = 0;
    // The colour of the item's channel; 0 without one.
    virtual COLORREF GetItemColour(TreeItem item) = 0;

    // False for an index of 8 or more.
    virtual bool SetHeaderLine(int index, const std::string& text) = 0;
    virtual std::string GetLanguage() const = 0;
    virtual void SetLanguage(const std::string& language) = 0;
    virtual std::string GetCompanyText() const = 0;
    virtual std::string GetCompanyName() const = 0;
    virtual std::string GetProductFamily() const = 0;

    // Every selected displayed entry.
    virtual void RemoveSelected(TreeItem item) = 0;
    // Every row below the item ("Displayed channels").
    virtual void RemoveGroup(TreeItem item) = 0;
    // The channels of an analog row's item.
    virtual void RemoveChildren(TreeItem item) = 0;
    // RemoveGroup for "Displayed channels", RemoveChildren for an analog row.
    virtual void RemoveTreeGroup(TreeItem item) = 0;
    // The children of every selected item that has a parent and children.
    virtual void RemoveSelectedChildren() = 0;

protected:
    CTreeDragDropBase() = default;
    CTreeDragDropBase(const CTreeDragDropBase&) = default;
    CTreeDragDropBase& operator=(const CTreeDragDropBase&) = default;
};

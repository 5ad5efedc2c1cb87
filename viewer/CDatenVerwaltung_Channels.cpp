// The channel set of the data manager: the channel tree with its data, the "Displayed channels"
// group that mirrors the displayed rows, their removal, the popup menus and channel commands, and
// the view pane the channel objects ask.
#include "viewer/CDatenVerwaltung.h"

#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "viewer/CChannelTreeControl.h"
#include "viewer/CViewerViews.h"
#include "viewer/ViewerStringIds.h"

#include <algorithm>
#include <cmath>

using namespace Viewer;

namespace
{

// The texts of the menu resources the channel popups are loaded from.
constexpr const char* MENU_TEXT_INFO = "Info";
constexpr const char* MENU_TEXT_COLOUR = "Color";
constexpr const char* MENU_TEXT_REMOVE_ALL = "Remove all";
constexpr const char* MENU_TEXT_REMOVE_GROUP = "Remove group";

// Must name the three kinds RebuildDisplayedGroup creates. That method drops its old records by
// this test, so a further displayed kind left out here would leave stale records behind in
// m_TreeData after each rebuild.
bool IsDisplayedKind(int kind)
{
    return kind == TREE_DISPLAYED_CHANNEL || kind == TREE_DISPLAYED_GROUP ||
           kind == TREE_DISPLAYED_ANALOG_ROW;
}

} // namespace

// ---- Tree ----

dt_tree_data* CDatenVerwaltung::NewTreeData(const dt_tree_data& data)
{
    // The record is held by pointer, so its address stays the same while the vector grows or other
    // records are erased. The tree items keep that address as their item data.
    m_TreeData.push_back(std::make_unique<dt_tree_data>(data));
    return m_TreeData.back().get();
}

int CDatenVerwaltung::StaticImage(const CChannelBase* channel) const
{
    // A channel that is no CDigitalChannel gets the low image, as does a digital one that is not
    // high at index 0.
    const auto* digital = dynamic_cast<const CDigitalChannel*>(channel);
    return digital != nullptr && digital->IsHighAt(0) ? IMAGE_DIGITAL_STATIC_HIGH : IMAGE_DIGITAL_STATIC_LOW;
}

// Adds one channel below parent, with its own record. A typed entry belongs to the channel set and
// can be dragged, since BeginDrag looks for typedChannel; an untyped one mirrors a displayed row
// and carries that row's index. Without a tree control the record is still made and the result is
// 0.
TreeItem CDatenVerwaltung::InsertChannelItem(TreeItem parent, CChannelBase* channel, int kind, int image,
                                             bool typed, int viewIndex)
{
    dt_tree_data* data = NewTreeData({0, kind, channel, typed ? channel : nullptr, viewIndex});
    CChannelTreeControl* tree = Tree();
    const TreeItem item =
        tree != nullptr ? tree->InsertItem(parent, channel->GetName(), image, data, channel->GetColour()) : 0;
    // Typed records keep item 0. EntryOf fills the handle into the copy it hands out, so readers
    // should go through it instead of relying on the stored field.
    if (!typed)
        data->item = item;
    return item;
}

void CDatenVerwaltung::BuildChannelTree()
{
    CChannelTreeControl* tree = Tree();
    // The items go before their records, because each item's data points into m_TreeData.
    if (tree != nullptr)
        tree->DeleteAllItems();
    m_TreeData.clear();
    // The old group item went with the rest of the tree. Without this reset RebuildDisplayedGroup
    // would query and delete a handle that no longer exists.
    m_DisplayedItem = 0;
    m_ReferenceChannel = nullptr;
    // Makes a top-level group whose record has no channel. Both digital groups share
    // TREE_DIGITAL_GROUP and differ just in text and image.
    auto group = [&](std::uint32_t text, int image, int kind)
    {
        dt_tree_data* data = NewTreeData({0, kind, nullptr, nullptr, 0});
        data->item = tree != nullptr ? tree->InsertItem(0, LoadString(text), image, data, std::nullopt) : 0;
        return data->item;
    };
    if (!m_AnalogChannels.empty())
    {
        const TreeItem parent = group(IDS_ANALOG_GROUP, IMAGE_ANALOG_GROUP, TREE_ANALOG_GROUP);
        // The view index 0 given to the channel set's entries is a filler and does not mean row 0.
        // Code that acts on rows has to tell by the kind, or the parent's kind, that an entry
        // stands for a displayed row.
        for (const auto& channel : m_AnalogChannels)
            InsertChannelItem(parent, channel.get(), TREE_ANALOG, IMAGE_ANALOG, true, 0);
    }
    if (!m_ChangedDigitalChannels.empty())
    {
        const TreeItem parent =
            group(IDS_DIGITAL_CHANGED_GROUP, IMAGE_DIGITAL_CHANGED_GROUP, TREE_DIGITAL_GROUP);
        for (const auto& channel : m_ChangedDigitalChannels)
            InsertChannelItem(parent, channel.get(), TREE_DIGITAL_CHANGED, IMAGE_DIGITAL_CHANGED, true, 0);
    }
    if (!m_StaticDigitalChannels.empty())
    {
        const TreeItem parent =
            group(IDS_DIGITAL_STATIC_GROUP, IMAGE_DIGITAL_STATIC_GROUP, TREE_DIGITAL_GROUP);
        for (const auto& channel : m_StaticDigitalChannels)
            InsertChannelItem(parent, channel.get(), TREE_DIGITAL_STATIC, StaticImage(channel.get()), true,
                              0);
    }
    if (!m_LogicalChannels.empty())
    {
        const TreeItem parent = group(IDS_LOGICAL_GROUP, IMAGE_LOGICAL_GROUP, TREE_LOGICAL_GROUP);
        for (const auto& channel : m_LogicalChannels)
            InsertChannelItem(parent, channel.get(), TREE_LOGICAL, IMAGE_LOGICAL, true, 0);
    }
    RebuildDisplayedGroup(0);
}

// Throws the group away and builds it anew from m_Views, so the view indices in its records fit
// the present rows. It has to run after rows are added, removed or reordered. The parameter is not
// used. With no rows there is no group and no reference channel.
void CDatenVerwaltung::RebuildDisplayedGroup(TreeItem)
{
    CChannelTreeControl* tree = Tree();
    // Read before the item is deleted, as the expanded state would be lost with it. It is put back
    // at the end if the new group has a child.
    const bool expanded = tree != nullptr && m_DisplayedItem != 0 && tree->IsExpanded(m_DisplayedItem);
    if (tree != nullptr && m_DisplayedItem != 0)
        tree->DeleteItem(m_DisplayedItem);
    // The group's data are exactly the records of the displayed kinds.
    std::erase_if(m_TreeData,
                  [](const std::unique_ptr<dt_tree_data>& data) { return IsDisplayedKind(data->kind); });
    m_DisplayedItem = 0;
    m_ReferenceChannel = nullptr;
    if (m_Views.empty())
        return;
    dt_tree_data* groupData = NewTreeData({0, TREE_DISPLAYED_GROUP, nullptr, nullptr, 0});
    m_DisplayedItem = tree != nullptr ? tree->InsertItem(0, LoadString(IDS_DISPLAYED_GROUP),
                                                         IMAGE_DISPLAYED_GROUP, groupData, std::nullopt)
                                      : 0;
    groupData->item = m_DisplayedItem;
    bool anyChild = false;
    // With the rows [A1, A2], [D1], the group gets an analog row item of index 0 holding A1 and
    // A2, and D1 directly below it with index 1. Rows without channels are left out, yet they
    // still count, so an index stays a position in m_Views.
    for (std::size_t i = 0; i < m_Views.size(); ++i)
    {
        const ChannelView& view = *m_Views[i];
        const int index = static_cast<int>(i);
        if (view.channels.empty())
            continue;
        TreeItem parent = m_DisplayedItem;
        // A row with a single analog channel needs no level of its own; its channel hangs directly
        // below the group. Code that walks the group therefore meets channels at two depths.
        if (view.kind == CHANNEL_ANALOG && view.channels.size() >= 2)
        {
            dt_tree_data* rowData = NewTreeData({0, TREE_DISPLAYED_ANALOG_ROW, nullptr, nullptr, index});
            parent = tree != nullptr ? tree->InsertItem(m_DisplayedItem, LoadString(IDS_ANALOG_GROUP),
                                                        IMAGE_ANALOG_ROW, rowData, std::nullopt)
                                     : 0;
            rowData->item = parent;
        }
        if (view.kind == CHANNEL_ANALOG)
        {
            for (CChannelBase* channel : view.channels)
                InsertChannelItem(parent, channel, TREE_DISPLAYED_CHANNEL, IMAGE_ANALOG, false, index);
        }
        else if (view.kind == CHANNEL_DIGITAL)
        {
            const auto* digital = dynamic_cast<const CDigitalChannel*>(view.channels[0]);
            // Two transitions or more count as changed. With none or one the channel gets the
            // static image of its level.
            const bool changed = digital != nullptr && digital->GetDigitalReader()->GetTransitionCount() >= 2;
            InsertChannelItem(parent, view.channels[0], TREE_DISPLAYED_CHANNEL,
                              changed ? IMAGE_DIGITAL_CHANGED : StaticImage(view.channels[0]), false, index);
        }
        else if (view.kind == CHANNEL_LOGICAL)
            InsertChannelItem(parent, view.channels[0], TREE_DISPLAYED_CHANNEL, IMAGE_LOGICAL, false, index);
        else
            continue;
        anyChild = true;
        // The first channel of the first row that got an item. DrawSliderLine converts samples to
        // positions through it, so it has to belong to a displayed row.
        if (m_ReferenceChannel == nullptr)
            m_ReferenceChannel = view.channels[0];
    }
    if (expanded && anyChild && tree != nullptr)
        tree->Expand(m_DisplayedItem);
}

// Hands out a copy, so the entry outlives a rebuild that frees the record behind it. Its item
// handle may be gone by then. Item 0, a missing tree and an item without data give no value.
std::optional<dt_tree_data> CDatenVerwaltung::EntryOf(TreeItem item)
{
    CChannelTreeControl* tree = Tree();
    const dt_tree_data* data = tree != nullptr && item != 0 ? tree->GetItemData(item) : nullptr;
    if (data == nullptr)
        return std::nullopt;
    dt_tree_data entry = *data;
    entry.item = item;
    return entry;
}

// ---- Removing ----

void CDatenVerwaltung::AddView(std::unique_ptr<ChannelView> view)
{
    if (view)
        m_Views.push_back(std::move(view));
}

// Takes the channel out of one row, both from its channels and its overlays, and drops the row
// once it is empty. Dropping it moves later rows up by one, so row indices held by the caller may
// be out of date afterwards. The result tells whether the channel was in the row.
bool CDatenVerwaltung::RemoveAnalogFromRow(CChannelBase* channel, int row)
{
    if (row < 0 || row >= static_cast<int>(m_Views.size()))
        return false;
    ChannelView& view = *m_Views[static_cast<std::size_t>(row)];
    const auto removed = std::erase(view.channels, channel);
    std::erase(view.overlayChannels, channel);
    if (view.channels.empty())
        m_Views.erase(m_Views.begin() + row);
    return removed > 0;
}

// Removes from m_Views only; the tree's records keep their old indices until AfterRemoval rebuilds
// the group. An analog channel leaves its row and the others in it stay, whereas a digital or
// logical row goes as a whole.
void CDatenVerwaltung::RemoveDisplayedEntry(dt_tree_data entry)
{
    if (entry.channel == nullptr || entry.viewIndex < 0 ||
        entry.viewIndex >= static_cast<int>(m_Views.size()))
        return;
    Views().BeginWaitCursor();
    if (entry.channel->GetKind() == CHANNEL_ANALOG)
        RemoveAnalogFromRow(entry.channel, entry.viewIndex);
    else
        m_Views.erase(m_Views.begin() + entry.viewIndex);
    // The row rectangles no longer match m_Views. The flag makes DrawCurveArea lay the rows out
    // again before it draws.
    m_Redraw = true;
    Views().RepaintCurveView();
    Views().EndWaitCursor();
}

void CDatenVerwaltung::RemoveEntries(const std::vector<dt_tree_data>& entries)
{
    // Each entry's row is taken by identity before anything is removed, so a row removed before it
    // never shifts an entry onto a neighbouring row.
    std::vector<std::pair<const ChannelView*, dt_tree_data>> targets;
    for (const dt_tree_data& entry : entries)
    {
        // Entries for groups and analog rows carry no channel and drop out here, so callers may
        // pass what they collected without sorting it first.
        if (entry.channel == nullptr || entry.channel->GetKind() == CHANNEL_RULER || entry.viewIndex < 0 ||
            entry.viewIndex >= static_cast<int>(m_Views.size()))
            continue;
        targets.emplace_back(m_Views[static_cast<std::size_t>(entry.viewIndex)].get(), entry);
    }
    for (auto& [view, entry] : targets)
    {
        const auto found = std::find_if(m_Views.begin(), m_Views.end(),
                                        [view = view](const std::unique_ptr<ChannelView>& row)
                                        { return row.get() == view; });
        // The row has already gone, for instance because the same entry came twice. The stored
        // pointer is just compared, not followed, so a freed row does no harm.
        if (found == m_Views.end())
            continue;
        // The index is worked out afresh for each entry. For entries of rows 0 and 1, removing row
        // 0 moves the second row to 0, and its entry is changed from 1 to 0 before use.
        entry.viewIndex = static_cast<int>(found - m_Views.begin());
        RemoveDisplayedEntry(entry);
    }
}

// Closes a removal: the displayed group and the measured values list are rebuilt from the rows
// that are left. It runs once after the whole batch, because rebuilding deletes the tree items the
// callers are still reading.
void CDatenVerwaltung::AfterRemoval()
{
    m_WorkspaceChanged = true;
    RebuildDisplayedGroup(0);
    RefreshMeasuredValuesList();
}

// Works on the tree's whole selection; the item passed in is not used.
void CDatenVerwaltung::RemoveSelected(TreeItem)
{
    CChannelTreeControl* tree = Tree();
    if (tree == nullptr)
        return;
    std::vector<dt_tree_data> entries;
    for (const TreeItem item : tree->GetSelectedItems())
    {
        const std::optional<dt_tree_data> parent = EntryOf(tree->GetParent(item));
        const std::optional<dt_tree_data> entry = EntryOf(item);
        // The parent's kind shows whether an entry stands for a displayed row. A channel selected
        // in the channel set has the filler index 0 and would otherwise take its channel or the
        // whole of row 0 away. A selected analog row item passes this test but has no channel, so
        // RemoveEntries leaves it out.
        if (entry && parent &&
            (parent->kind == TREE_DISPLAYED_GROUP || parent->kind == TREE_DISPLAYED_ANALOG_ROW))
            entries.push_back(*entry);
    }
    RemoveEntries(entries);
    AfterRemoval();
}

// Collects the entries below an item and removes their channels in one batch, without rebuilding
// the tree. With deep set it goes two levels down, which the displayed group needs to reach the
// channels inside analog rows.
void CDatenVerwaltung::RemoveRowsBelow(TreeItem item, bool deep)
{
    CChannelTreeControl* tree = Tree();
    if (tree == nullptr || item == 0)
        return;
    std::vector<dt_tree_data> entries;
    for (const TreeItem child : tree->GetChildren(item))
    {
        if (deep)
            for (const TreeItem grandchild : tree->GetChildren(child))
                if (const auto entry = EntryOf(grandchild))
                    entries.push_back(*entry);
        // The child is added in the deep case too, since a row with one channel hangs directly
        // below the group. An analog row item added here has no channel and is dropped by
        // RemoveEntries.
        if (const auto entry = EntryOf(child))
            entries.push_back(*entry);
    }
    RemoveEntries(entries);
}

// Meant for the displayed group, whose channels lie one or two levels down.
void CDatenVerwaltung::RemoveGroup(TreeItem item)
{
    RemoveRowsBelow(item, true);
    AfterRemoval();
}

// Meant for an analog row item, whose children are the channels themselves.
void CDatenVerwaltung::RemoveChildren(TreeItem item)
{
    RemoveRowsBelow(item, false);
    AfterRemoval();
}

// Picks the depth by the kind of the item. Other kinds, including the groups of the channel set,
// are left alone.
void CDatenVerwaltung::RemoveTreeGroup(TreeItem item)
{
    const std::optional<dt_tree_data> entry = EntryOf(item);
    if (!entry)
        return;
    if (entry->kind == TREE_DISPLAYED_GROUP)
        RemoveGroup(item);
    else if (entry->kind == TREE_DISPLAYED_ANALOG_ROW)
        RemoveChildren(item);
}

void CDatenVerwaltung::RemoveSelectedChildren()
{
    CChannelTreeControl* tree = Tree();
    if (tree == nullptr)
        return;
    std::vector<TreeItem> parents;
    for (const TreeItem item : tree->GetSelectedItems())
        if (tree->GetParent(item) != 0 && !tree->GetChildren(item).empty())
            parents.push_back(item);
    for (const TreeItem item : parents)
        RemoveRowsBelow(item, false);
    AfterRemoval();
}

// What goes is the selection, which need not be the caret item; the caret's entry is merely
// remembered.
void CDatenVerwaltung::RemoveCaretSelection()
{
    CChannelTreeControl* tree = Tree();
    if (tree == nullptr)
        return;
    m_PopupEntry = EntryOf(tree->GetCaretItem());
    RemoveSelected(tree->GetCaretItem());
}

// ---- Dragging, popups and commands ----

bool CDatenVerwaltung::BeginDrag(TreeItem)
{
    m_Dragged.clear();
    CChannelTreeControl* tree = Tree();
    if (tree == nullptr)
        return false;
    // typedChannel is set for entries of the channel set alone, so groups and the channels in the
    // displayed group cannot be dragged. If nothing else is selected, no drag begins.
    for (const TreeItem item : tree->GetSelectedItems())
        if (const auto entry = EntryOf(item); entry && entry->typedChannel != nullptr)
            m_Dragged.push_back(*entry);
    return !m_Dragged.empty();
}

// Clears the drop state both when a drag starts and when it ends, so no target from an earlier
// drag is carried over.
void CDatenVerwaltung::SetDragging(bool dragging)
{
    m_Dragging = dragging;
    m_DropIndex = -1;
    m_DropTarget = -1;
    m_DropHoverRow = -1;
}

// Fills the menu for an item and remembers its entry, which ExecuteChannelCommand later acts on.
// False means there is no menu: the item has no entry, or it is one of the channel set's groups.
bool CDatenVerwaltung::BuildTreePopupMenu(dt_popup_menu& menu, TreeItem item)
{
    menu.items.clear();
    m_PopupEntry = EntryOf(item);
    if (!m_PopupEntry)
        return false;
    const dt_tree_data& entry = *m_PopupEntry;
    const auto* digital = dynamic_cast<const CDigitalChannel*>(entry.channel);
    // Uses digital without a test, so it may be called only where the cast above succeeded. The
    // check mark shows the present inversion.
    auto invert = [&]
    {
        menu.items.push_back({});
        menu.items.push_back(
            {LoadString(IDS_INVERT_DIGITAL_CHANNEL), ID_INVERT_DIGITAL, digital->IsInverted()});
    };
    switch (entry.kind)
    {
    case TREE_ANALOG:
    case TREE_DIGITAL_CHANGED:
    case TREE_DIGITAL_STATIC:
    case TREE_LOGICAL:
    case TREE_DISPLAYED_CHANNEL:
        menu.resource = MENU_CHANNEL;
        menu.items = {
            {MENU_TEXT_INFO, ID_CHANNEL_INFO, false}, {}, {MENU_TEXT_COLOUR, ID_CHANNEL_COLOUR, false}};
        if (entry.kind == TREE_ANALOG)
        {
            menu.items.push_back({});
            menu.items.push_back({LoadString(IDS_EDIT_DISPLAY_FACTOR), ID_DISPLAY_FACTOR, false});
        }
        // A displayed channel may be of any sort, so its kind is not enough and the cast decides
        // whether it can be inverted.
        if ((entry.kind == TREE_DIGITAL_CHANGED || entry.kind == TREE_DIGITAL_STATIC ||
             entry.kind == TREE_DISPLAYED_CHANNEL) &&
            digital != nullptr)
            invert();
        // Copying and removing need a row, and only a displayed entry has a real row index.
        if (entry.kind == TREE_DISPLAYED_CHANNEL)
        {
            menu.items.push_back({});
            menu.items.push_back({LoadString(IDS_COPY), ID_COPY_ROW, false});
            menu.items.push_back({});
            menu.items.push_back({LoadString(IDS_REMOVE), ID_REMOVE, false});
        }
        return true;
    case TREE_DISPLAYED_GROUP:
        menu.resource = MENU_DISPLAYED_GROUP;
        menu.items = {{MENU_TEXT_REMOVE_ALL, ID_REMOVE_ALL, false}};
        return true;
    case TREE_DISPLAYED_ANALOG_ROW:
        menu.resource = MENU_ANALOG_ROW;
        menu.items = {{MENU_TEXT_REMOVE_GROUP, ID_REMOVE_GROUP, false}};
        return true;
    default:
        return false;
    }
}

// Gives 0 for an item without a channel, which is also the value of black, so the result does not
// tell the two apart.
COLORREF CDatenVerwaltung::GetItemColour(TreeItem item)
{
    const std::optional<dt_tree_data> entry = EntryOf(item);
    return entry && entry->channel != nullptr ? entry->channel->GetColour() : 0;
}

// Maps a menu id to a channel command; -1 stands for an id that is none of them.
int CDatenVerwaltung::ChannelCommandOf(int menuId)
{
    switch (menuId)
    {
    case ID_CHANNEL_INFO:
        return COMMAND_INFO;
    case ID_COPY_ROW:
        return COMMAND_COPY;
    case ID_CHANNEL_COLOUR:
        return COMMAND_COLOUR;
    case ID_DISPLAY_FACTOR:
        return COMMAND_DISPLAY_FACTOR;
    case ID_REMOVE:
        return COMMAND_REMOVE;
    case ID_REMOVE_ALL:
        return COMMAND_REMOVE_ALL;
    case ID_REMOVE_GROUP:
        return COMMAND_REMOVE_GROUP;
    case ID_INVERT_DIGITAL:
        return COMMAND_INVERT;
    default:
        return -1;
    }
}

void CDatenVerwaltung::ExecuteChannelCommand(int command)
{
    // The entry is copied and the member cleared before anything runs. It thus serves one command,
    // and a second one without a new popup does nothing. The removal commands rebuild the
    // displayed group, and the copy stays readable throughout.
    const std::optional<dt_tree_data> remembered = m_PopupEntry;
    m_PopupEntry.reset();
    if (!remembered)
        return;
    const dt_tree_data& entry = *remembered;
    CChannelBase* channel = entry.channel;
    switch (command)
    {
    case COMMAND_INFO:
        if (channel != nullptr)
            Dialogs().ShowChannelInfo(*channel);
        break;
    case COMMAND_COPY:
        if (channel != nullptr && channel->GetKind() != CHANNEL_RULER && entry.viewIndex >= 0 &&
            entry.viewIndex < static_cast<int>(m_Views.size()))
            Views().CopyRowToClipboard(entry.viewIndex);
        break;
    case COMMAND_COLOUR:
    {
        if (channel == nullptr)
            break;
        COLORREF colour = channel->GetColour();
        if (!Dialogs().RunColourDialog(channel->GetName(), colour))
            break;
        // A curve in the background colour could not be seen, so the choice is turned down before
        // the channel or the workspace flag is touched.
        if (colour == Views().GetWindowBackgroundColour())
        {
            ShowMessage(LoadString(IDS_COLOUR_EQUALS_BACKGROUND));
            break;
        }
        m_WorkspaceChanged = true;
        // Keeps the low 24 bits, which hold blue, green and red in a COLORREF: 0x02123456 becomes
        // 0x00123456.
        channel->SetColour(static_cast<std::int32_t>(colour & 0x00FFFFFF));
        if (CChannelTreeControl* tree = Tree())
            tree->RefreshItemColours();
        Views().RepaintCurveView();
        if (CMeasuredValuesList* list = Views().GetMeasuredValuesList())
            list->UpdateChannel(channel);
        break;
    }
    case COMMAND_DISPLAY_FACTOR:
    {
        auto* analog = dynamic_cast<CAnalogChannel*>(channel);
        if (analog == nullptr)
            break;
        // The dialog works on local copies, so cancelling leaves the channel as it was. Channels
        // that are not analog have been sorted out by the cast.
        double factor = analog->GetFactor();
        double offset = analog->GetOffset();
        int delay = analog->GetSampleOffset();
        if (!Dialogs().RunFactorDialog(factor, offset, delay))
            break;
        m_WorkspaceChanged = true;
        analog->SetFactor(factor);
        analog->SetOffset(offset);
        analog->SetSampleOffset(delay);
        if (CMeasuredValuesList* list = Views().GetMeasuredValuesList())
            list->RefreshValues();
        Views().RepaintCurveView();
        break;
    }
    case COMMAND_REMOVE:
        // Removes the tree's selection; RemoveSelected does not look at the item passed.
        RemoveSelected(entry.item);
        break;
    case COMMAND_REMOVE_ALL:
        RemoveGroup(entry.item);
        break;
    case COMMAND_REMOVE_GROUP:
        RemoveChildren(entry.item);
        break;
    case COMMAND_INVERT:
        if (auto* digital = dynamic_cast<CDigitalChannel*>(channel))
        {
            digital->SetInverted(!digital->IsInverted());
            Views().RepaintCurveView();
        }
        break;
    default:
        break;
    }
}

// ---- Questions about the channels ----

bool CDatenVerwaltung::GetRowText(int row, std::string& text) const
{
    // For a row out of range the caller's text is left as it was. A row without channels succeeds
    // with an empty text.
    if (row < 0 || row >= static_cast<int>(m_Views.size()))
        return false;
    text.clear();
    for (const CChannelBase* channel : m_Views[static_cast<std::size_t>(row)]->channels)
    {
        if (!text.empty())
            text += ", ";
        text += channel->GetName();
    }
    return true;
}

// The position counts within the list that holds the channel. With three changed channels, the
// first static one still gives 0, so the number alone does not tell which list it came from. A
// channel in neither list gives -1.
int CDatenVerwaltung::GetDigitalChannelIndex(const CChannelBase* channel) const
{
    for (const auto* list : {&m_ChangedDigitalChannels, &m_StaticDigitalChannels})
    {
        const auto found =
            std::find_if(list->begin(), list->end(),
                         [channel](const std::unique_ptr<CDigitalChannel>& c) { return c.get() == channel; });
        if (found != list->end())
            return static_cast<int>(found - list->begin());
    }
    return -1;
}

bool CDatenVerwaltung::GetAnalogRange(int index, double& minimum, double& maximum)
{
    minimum = maximum = 0.0;
    // Slot 0 of m_AllChannels is not counted, so index 0 means slot 1, the same numbering as the
    // list from FillExportChannelList. A negative index is turned away by the next test before the
    // position is used.
    const std::size_t position = static_cast<std::size_t>(index) + 1;
    if (index < 0 || position >= m_AllChannels.size())
        return false;
    auto* analog = dynamic_cast<CAnalogChannel*>(m_AllChannels[position]);
    return analog != nullptr && analog->GetEnvelope().GetRange(minimum, maximum);
}

// Names and preset states run side by side and must stay equally long: entry n of both belongs to
// slot n + 1 of m_AllChannels. The state is 1 for a channel found in a displayed row.
void CDatenVerwaltung::FillExportChannelList(dt_export_dialog& dialog) const
{
    dialog.names.clear();
    dialog.presetStates.clear();
    for (std::size_t i = 1; i < m_AllChannels.size(); ++i)
    {
        const CChannelBase* channel = m_AllChannels[i];
        const bool shown = std::any_of(m_Views.begin(), m_Views.end(),
                                       [channel](const std::unique_ptr<ChannelView>& view)
                                       {
                                           // Compares ids, not addresses, so a row counts as
                                           // showing the channel if it holds one with the same id.
                                           return std::any_of(view->channels.begin(), view->channels.end(),
                                                              [channel](const CChannelBase* c)
                                                              { return c->GetId() == channel->GetId(); });
                                       });
        dialog.names.push_back(channel->GetName());
        dialog.presetStates.push_back(shown ? 1 : 0);
    }
}

// Refills the list from the displayed rows in their order. Analog rows give all their channels,
// other rows their first one, just as DrawRow draws them.
void CDatenVerwaltung::RefreshMeasuredValuesList()
{
    CMeasuredValuesList* list = Views().GetMeasuredValuesList();
    if (list == nullptr)
        return;
    FileMetadataReader* header = m_Reader != nullptr ? m_Reader->GetMetadataReader() : nullptr;
    // Without a reader or its metadata the default offset is 0.
    list->SetDefaultOffset(header != nullptr ? header->GetDefaultOffset() : 0);
    list->Clear();
    for (const auto& view : m_Views)
    {
        if (view->channels.empty())
            continue;
        if (view->kind == CHANNEL_ANALOG)
            for (CChannelBase* channel : view->channels)
                list->AddChannel(channel);
        else
            list->AddChannel(view->channels[0]);
    }
}

// ---- The view pane ----

void CDatenVerwaltung::SetVisibleRange(int first, int last)
{
    m_FirstVisible = first;
    m_LastVisible = last;
}

void CDatenVerwaltung::ResetVisibleRange()
{
    const std::uint32_t count = m_Reader != nullptr ? m_Reader->GetSampleCount() : 0;
    m_FirstVisible = 0;
    // A recording of 4800 samples gives 0 to 4799. An empty one gives -1, which lies before the
    // first sample, so TimeToSample and ConfigureTimeScale see that there is no range. The cap
    // keeps a larger count within int.
    m_LastVisible = count == 0 ? -1 : static_cast<int>(std::min<std::uint32_t>(count - 1, INT32_MAX));
}

// Finds the visible sample nearest to a time given in milliseconds after the first visible one.
// With samples at 0, 1, 2 and 3 ms, 1.4 gives sample 1, the tie at 1.5 gives sample 2, and 5 gives
// the last, 3. Without a reader or a range it returns 0.
int CDatenVerwaltung::TimeToSample(double ms)
{
    if (m_Reader == nullptr || m_FirstVisible < 0 || m_LastVisible < m_FirstVisible)
        return 0;
    const auto time = [this](int sample)
    { return m_Reader->GetSampleTime(static_cast<std::uint32_t>(sample)); };
    const double target = time(m_FirstVisible) + ms;
    // The sample times rise: the nearest is one of the two around the target. Walking from the
    // first, a sample whose successor is not farther moves on, so a tie, and a run of equal times,
    // ends at the last of them.
    int low = m_FirstVisible, high = m_LastVisible;
    // Halves the range until low is the first sample later than the target. Samples equal to the
    // target are passed over, so the last of a run of equal times is the one before low.
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        if (time(middle) <= target)
            low = middle + 1;
        else
            high = middle;
    }
    // low: the first sample after the target, or the last sample.
    int candidate = low;
    // No visible sample is later than the target, so the last one is the nearest.
    if (time(low) <= target)
        return m_LastVisible;
    const double after = std::fabs(time(low) - target);
    // Strictly less, so a tie goes to the later sample. At the first visible sample there is none
    // before it to compare, which covers a negative time.
    if (low > m_FirstVisible && std::fabs(target - time(low - 1)) < after)
        return low - 1;
    // Samples of the same time as the one after the target go on to the last of them.
    while (candidate < m_LastVisible && time(candidate + 1) == time(candidate))
        ++candidate;
    return candidate;
}

void CDatenVerwaltung::ConfigureTimeScale(int left, int right, CCanvas* canvas)
{
    if (m_Reader == nullptr || m_LastVisible < m_FirstVisible || m_FirstVisible < 0)
        return;
    const double t0 = m_Reader->GetSampleTime(static_cast<std::uint32_t>(m_FirstVisible));
    const double t1 = m_Reader->GetSampleTime(static_cast<std::uint32_t>(m_LastVisible));
    // Ten wide letters serve as the spacing handed to the scale. They are measured in the font
    // currently set on the canvas, so the caller has to choose the font first, as LayoutRows does.
    // Without a canvas the spacing is 0.
    const int spacing = canvas != nullptr ? canvas->GetTextExtent("XXXXXXXXXX").cx : 0;
    m_TimeScale.SetupScale(t0, t1, right - left, spacing);
}

// Takes the widest axis among the channels, so one label width serves the rows together. With no
// channels it is 0.
void CDatenVerwaltung::ComputeLabelWidth(const std::vector<CChannelBase*>& channels, CCanvas* canvas)
{
    int width = 0;
    for (CChannelBase* channel : channels)
        width = std::max(width, channel->GetAxisWidth(canvas));
    m_TimeScale.SetLabelWidth(width);
}

/*
 * Implements the viewer's window interfaces without any window, so that the real logic runs
 * unchanged in a test. State sits in public fields: a test sets the answers before a call and
 * reads the traces after it. The canvas and the tree also keep the state their callers rely on,
 * such as the current pen and the parent of an item. The two functions at the end work on a real
 * data manager and let tests build and read displayed rows.
 */
#pragma once

// What the viewer's tests put in place of the windows: a canvas that records every call, a tree
// control held in memory, views, dialogs and preferences that answer as a test sets them.

#include "viewer/CCanvas.h"
#include "viewer/CChannelTreeControl.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/CViewerDialogs.h"
#include "viewer/CViewerPreferences.h"
#include "viewer/CViewerViews.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// Every drawing call as a text, lines with their pen.
class CRecordingCanvas : public CCanvas
{
public:
    // Holds the pen in force when the line was drawn; later pen changes do not alter it.
    struct dt_line
    {
        int x0, y0, x1, y1;
        dt_pen pen;
    };
    struct dt_text
    {
        int x, y;
        std::string text;
    };

    // Every character is charWidth wide and the text lineHeight high.
    int charWidth = 6;
    int lineHeight = 12;
    std::vector<dt_line> lines;
    std::vector<dt_text> texts;
    std::vector<dt_rect> rectangles;
    std::vector<dt_rect> ellipses;
    std::vector<std::string> calls;
    // Depth of open saves: 0 once each Save has had its Restore, negative after one Restore too
    // many.
    int saved = 0;

    void Save() override
    {
        ++saved;
        // Only the pen is saved; the drawing position stays where it is after a Restore.
        m_Stack.push_back(m_Pen);
    }
    void Restore() override
    {
        --saved;
        // Popping an empty vector is undefined. The surplus Restore still shows in the count.
        if (!m_Stack.empty())
        {
            m_Pen = m_Stack.back();
            m_Stack.pop_back();
        }
    }
    void SetPen(const dt_pen& pen) override { m_Pen = pen; }
    // Fonts, text colours and backgrounds leave no trace, so a test cannot check them here.
    void SetFont(const dt_log_font*) override {}
    void SetTextColour(COLORREF) override {}
    void SetTransparentBackground() override {}
    void SetOpaqueBackground(COLORREF) override {}
    void MoveTo(int x, int y) override
    {
        m_X = x;
        m_Y = y;
    }
    void LineTo(int x, int y) override
    {
        // The end becomes the next start: a move to (0,0) with lines to (5,0) and (5,5) records
        // two joined lines.
        lines.push_back({m_X, m_Y, x, y, m_Pen});
        m_X = x;
        m_Y = y;
    }
    void FillRectangle(const dt_rect& rectangle, COLORREF) override { rectangles.push_back(rectangle); }
    void Ellipse(const dt_rect& bounds, COLORREF) override { ellipses.push_back(bounds); }
    void DrawText(int x, int y, const std::string& text) override { texts.push_back({x, y, text}); }
    dt_size GetTextExtent(const std::string& text) override
    {
        // Counts bytes: "A1, A2" measures 36 by 12 with the default sizes, and a two-byte UTF-8
        // character counts twice.
        return {static_cast<int>(text.size()) * charWidth, lineHeight};
    }
    COLORREF GetSystemColour(SystemColour) override { return 0xFFFFFF; }

    // Forgets what was drawn but keeps the pen, the position and the save depth, so a second
    // drawing can be checked by itself.
    void Clear()
    {
        lines.clear();
        texts.clear();
        rectangles.clear();
        ellipses.clear();
    }
    bool HasText(const std::string& text) const
    {
        // The whole text must match, not a part of it.
        return std::any_of(texts.begin(), texts.end(), [&text](const dt_text& t) { return t.text == text; });
    }

private:
    dt_pen m_Pen;
    std::vector<dt_pen> m_Stack;
    int m_X = 0;
    int m_Y = 0;
};

// Items lie flat in a map and know only their parent; children are found by scanning. Each id in
// the order list must also be in the map, because lookups through the list throw otherwise.
class CFakeTree : public CChannelTreeControl
{
public:
    struct dt_item
    {
        TreeItem parent = 0;
        std::string text;
        int image = 0;
        // Belongs to the caller; deleting an item does not free it.
        dt_tree_data* data = nullptr;
        std::optional<COLORREF> marker;
        bool expanded = false;
    };

    std::map<TreeItem, dt_item> items;
    // Ids in the order of insertion, which is also the order of siblings.
    std::vector<TreeItem> order;
    std::vector<TreeItem> selected;
    TreeItem caret = 0;

    void DeleteAllItems() override
    {
        // The id counter runs on, so an id from before the clearing finds nothing instead of a new
        // item.
        items.clear();
        order.clear();
        selected.clear();
        caret = 0;
    }
    TreeItem InsertItem(TreeItem parent, const std::string& text, int image, dt_tree_data* data,
                        std::optional<COLORREF> marker) override
    {
        // Ids start at 101 and are not reused, which leaves 0 free for no item.
        const TreeItem item = ++m_Next;
        items[item] = {parent, text, image, data, marker, false};
        order.push_back(item);
        return item;
    }
    void DeleteItem(TreeItem item) override
    {
        // Children go first, to any depth. GetChildren returns a list of its own, so the recursion
        // may shrink the order while this loop runs.
        for (const TreeItem child : GetChildren(item))
            DeleteItem(child);
        items.erase(item);
        order.erase(std::remove(order.begin(), order.end(), item), order.end());
        selected.erase(std::remove(selected.begin(), selected.end(), item), selected.end());
    }
    void Expand(TreeItem item) override
    {
        // Without the test, the map would create an empty item that the order list does not know.
        if (items.count(item) != 0)
            items[item].expanded = true;
    }
    bool IsExpanded(TreeItem item) const override
    {
        const auto found = items.find(item);
        return found != items.end() && found->second.expanded;
    }
    TreeItem GetParent(TreeItem item) const override
    {
        const auto found = items.find(item);
        return found != items.end() ? found->second.parent : 0;
    }
    std::vector<TreeItem> GetChildren(TreeItem item) const override
    {
        std::vector<TreeItem> children;
        for (const TreeItem candidate : order)
            if (items.at(candidate).parent == item)
                children.push_back(candidate);
        return children;
    }
    dt_tree_data* GetItemData(TreeItem item) const override
    {
        const auto found = items.find(item);
        return found != items.end() ? found->second.data : nullptr;
    }
    std::vector<TreeItem> GetSelectedItems() const override { return selected; }
    TreeItem GetCaretItem() const override { return caret; }
    void RefreshItemColours() override {}

    // The first item with the text below parent (any parent for -1).
    TreeItem Find(const std::string& text, long long parent = -1) const
    {
        for (const TreeItem item : order)
        {
            // The parent comes in as a signed number so that -1 can mean any; 0 is a real filter
            // and matches only items inserted with parent 0.
            const dt_item& entry = items.at(item);
            if (entry.text == text && (parent < 0 || entry.parent == static_cast<TreeItem>(parent)))
                return item;
        }
        return 0;
    }
    std::vector<std::string> ChildTexts(TreeItem item) const
    {
        std::vector<std::string> texts;
        for (const TreeItem child : GetChildren(item))
            texts.push_back(items.at(child).text);
        return texts;
    }

private:
    TreeItem m_Next = 100;
};

class CFakeViews : public CViewerViews
{
public:
    // Null until a test sets it, as is the list; the fake owns neither.
    CChannelTreeControl* tree = nullptr;
    CMeasuredValuesList* list = nullptr;
    bool curveView = false;
    bool rulerView = false;
    int repaints = 0;
    int rulerRepaints = 0;
    std::vector<std::string> recent;
    std::string title;
    // Wait cursors still open: 0 when each begin has had its end.
    int waits = 0;
    dt_size client{1000, 600};
    dt_point scroll;
    int cursor = 0;
    bool capture = false;
    bool adjustCleared = false;
    // Three panes, 0 to 2; the index is not checked.
    std::string status[3];

    bool HasCurveView() const override { return curveView; }
    bool HasRulerView() const override { return rulerView; }
    void AddFileToRecentList(const std::string& path) override { recent.push_back(path); }
    void SetDocumentTitle(const std::string& text) override { title = text; }
    void RepaintCurveView() override { ++repaints; }
    void RepaintRulerView() override { ++rulerRepaints; }
    void BeginWaitCursor() override { ++waits; }
    void EndWaitCursor() override { --waits; }
    CChannelTreeControl* GetTreeControl() override { return tree; }
    CMeasuredValuesList* GetMeasuredValuesList() override { return list; }
    dt_size GetCurveViewClientSize() const override { return client; }
    dt_point GetCurveViewScrollPosition() const override { return scroll; }
    // Negative positions become 0, so (-5, 20) scrolls to (0, 20). There is no upper limit.
    void ScrollCurveViewTo(int x, int y) override { scroll = {std::max(x, 0), std::max(y, 0)}; }
    void SetCursorKind(int kind) override { cursor = kind; }
    void SetMouseCapture(bool on) override { capture = on; }
    void SetStatusText(int pane, const std::string& text) override { status[pane] = text; }
    void ClearAdjustXAxisToggle() override { adjustCleared = true; }
};

// The export dialog answered with the file and the chosen states a test sets.
class CFakeDialogs : public CViewerDialogs
{
public:
    // What the dialog returns. Its fields are filled in even when this is false.
    bool answer = true;
    std::string fileName;
    // Empty: the preset states are taken.
    std::vector<int> chosen;
    // Adds one state too many, for instance four where three were preset, to try how the caller
    // handles a count that does not fit.
    bool wrongCount = false;
    dt_export_dialog last;
    int exportDialogs = 0;

    bool RunExportDialog(dt_export_dialog& dialog) override
    {
        ++exportDialogs;
        dialog.fileName = fileName;
        dialog.chosenStates = chosen.empty() ? dialog.presetStates : chosen;
        if (wrongCount)
            dialog.chosenStates.push_back(1);
        // Copied after the changes, so a test sees the dialog as the caller gets it back.
        last = dialog;
        return answer;
    }
};

class CFakePreferences : public CViewerPreferences
{
public:
    int load = SN_AUTOMATIC;
    int save = SN_AUTOMATIC;
    // On by default, so a test that saves over a file must queue an answer or turn this off.
    bool askOverwrite = true;
    bool ansi = false;

    int width = DEFAULT_CHANNEL_WIDTH;
    int height = DEFAULT_ANALOG_HEIGHT;
    int fitWidth = DEFAULT_CHANNEL_WIDTH;
    int printHeight = DEFAULT_PRINT_ANALOG_HEIGHT;
    int margins[4] = {DEFAULT_PRINT_MARGINS[0], DEFAULT_PRINT_MARGINS[1], DEFAULT_PRINT_MARGINS[2],
                      DEFAULT_PRINT_MARGINS[3]};
    double horizontal = 1.0;
    double vertical = 1.0;

    int GetLoadViewSettings() const override { return load; }
    int GetSaveViewSettings() const override { return save; }
    bool GetAskBeforeOverwrite() const override { return askOverwrite; }
    bool GetDisplayAnsiDeviceNumbers() const override { return ansi; }
    // The factor applies to the stored width and the fraction is cut off: 25 at 1.5 gives 37. The
    // fit width is returned unscaled.
    int GetChannelWidthPixels() const override { return static_cast<int>(width * horizontal); }
    int GetAnalogHeightPixels() const override { return static_cast<int>(height * vertical); }
    int GetFitWidth() const override { return fitWidth; }
    void SetFitWidth(int value) override { fitWidth = value; }
    void GetDisplayFactors(double& h, double& v) const override
    {
        h = horizontal;
        v = vertical;
    }
    void SetDisplayFactors(double h, double v) override
    {
        horizontal = h;
        vertical = v;
    }
    void MultiplyDisplayFactors(double h, double v) override
    {
        // Factors build up: 2 followed by 1.5 gives 3, until they are set or reset.
        SetDisplayFactors(horizontal * h, vertical * v);
    }
    void ResetDisplayFactors() override { horizontal = vertical = 1.0; }
    // The index must be 0 to 3; it is not checked.
    int GetPrintMargin(int index) const override { return margins[index]; }
    int GetPrintAnalogHeight() const override { return printHeight; }
};

// The displayed rows as the manager's row texts give them.
inline std::vector<std::string> RowTexts(const CDatenVerwaltung& manager)
{
    std::vector<std::string> texts;
    for (int row = 0; row < static_cast<int>(manager.GetViews().size()); ++row)
    {
        // A fresh string for each row, so no text can carry over from the row before.
        std::string text;
        manager.GetRowText(row, text);
        texts.push_back(text);
    }
    return texts;
}

// Appends a displayed row of the channels.
inline void AddRow(CDatenVerwaltung& manager, std::initializer_list<CChannelBase*> channels)
{
    // The channels are added before the view passes to the manager, which owns it from then on.
    // Their order is the order in the row's text and in a saved file.
    auto view = std::make_unique<ChannelView>();
    for (CChannelBase* channel : channels)
        view->Add(channel);
    manager.AddView(std::move(view));
}

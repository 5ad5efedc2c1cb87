#pragma once

// What the data manager asks of the viewer's windows: the application's view toggles and recent
// files, the curve and ruler views, the channel tree, the measured-values list of the time slider
// and the wait cursor. Every operation does nothing by default, as when there is no window (the
// export program); the windowed program overrides them. Every call comes from the user-interface
// thread.

#include "viewer/CCanvas.h"

#include <string>

class CChannelBase;
class CChannelTreeControl;

// The list of the time slider's pane: one entry per displayed channel with its value at the
// slider's sample.
class CMeasuredValuesList
{
public:
    virtual ~CMeasuredValuesList() = default;
    virtual void SetDefaultOffset(int samples) = 0;
    virtual void Clear() = 0;
    virtual void AddChannel(CChannelBase* channel) = 0;
    virtual void UpdateChannel(CChannelBase* channel) = 0;
    // The values at the slider's sample again.
    virtual void RefreshValues() = 0;
    // The values at another sample.
    virtual void ShowValuesAt(int sample) = 0;
    virtual int GetChannelCount() const = 0;
    // The list's font after the preferences changed.
    virtual void ApplyFont(const dt_log_font&) {}

protected:
    CMeasuredValuesList() = default;
    CMeasuredValuesList(const CMeasuredValuesList&) = default;
    CMeasuredValuesList& operator=(const CMeasuredValuesList&) = default;
};

class CViewerViews
{
public:
    virtual ~CViewerViews() = default;

    // The application: the toggles of grid, sample points, time axis and axis stretching go off
    // and the time slider is hidden.
    virtual void ResetViewToggles() {}
    virtual void AddFileToRecentList(const std::string&) {}
    virtual void HideTimeSlider() {}

    virtual bool HasCurveView() const { return false; }
    // The file name the views show as the document's title.
    virtual void SetDocumentTitle(const std::string&) {}
    virtual void RepaintCurveView() {}
    virtual void RepaintRulerView() {}
    // The curve view copies the displayed row to the clipboard as a picture.
    virtual void CopyRowToClipboard(int) {}
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    virtual COLORREF GetWindowBackgroundColour() const { return 0xFFFFFF; }
    virtual COLORREF GetTooltipTextColour() const { return 0x000000; }

    // The curve view: its client size, its scroll position and range, the mouse cursor (0 default,
    // 1 add to row, 2 insert between rows, 3 no drop or zoom refused, 4 zoom, 5 pan, 6 move
    // slider), the mouse capture and the measured-value tooltip's switch.
    virtual dt_size GetCurveViewClientSize() const { return {}; }
    virtual dt_point GetCurveViewScrollPosition() const { return {}; }
    virtual void ScrollCurveViewTo(int, int) {}
    virtual void UpdateCurveViewScrollSizes() {}
    virtual void SetCursorKind(int) {}
    virtual void SetMouseCapture(bool) {}
    virtual void SetMeasuredValuesShown(bool) {}
    virtual bool HasRulerView() const { return false; }
    // The main frame's status panes 0 to 2.
    virtual void SetStatusText(int, const std::string&) {}
    // The application's "Adjust X-axis" toggle goes off (a zoom ends the fitted width).
    virtual void ClearAdjustXAxisToggle() {}

    // Null while the window does not exist.
    virtual CChannelTreeControl* GetTreeControl() { return nullptr; }
    virtual CMeasuredValuesList* GetMeasuredValuesList() { return nullptr; }

protected:
    CViewerViews() = default;
    CViewerViews(const CViewerViews&) = default;
    CViewerViews& operator=(const CViewerViews&) = default;
};

// Shows the views' wait cursor for a scope.
class CWaitCursor
{
public:
    explicit CWaitCursor(CViewerViews& views) : m_Views(views) { m_Views.BeginWaitCursor(); }
    ~CWaitCursor() { m_Views.EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    CViewerViews& m_Views;
};

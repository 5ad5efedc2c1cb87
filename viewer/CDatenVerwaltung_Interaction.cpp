// The mouse, keys and timers of the curve view as the data manager handles them: zooming by a
// rubber band and by the menu with its stack, panning, the stretch sliders, the time-slider
// marker, channels dropped from the tree, the status texts and the measured-value tooltip.
#include "viewer/CDatenVerwaltung.h"

#include "platform/Resources.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "viewer/CChannelTreeControl.h"
#include "viewer/CViewerPreferences.h"
#include "viewer/CViewerViews.h"
#include "viewer/ValueText.h"
#include "viewer/ViewerStringIds.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace Viewer;

namespace
{

// How near, in pixels, a click must come to a slider to take it.
constexpr int GRIP = 5;

// The kinds handed to SetCursorKind. The enumeration is unscoped, so its values convert to int
// without a cast.
enum Cursor : int
{
    CURSOR_DEFAULT = 0,
    CURSOR_ADD_TO_ROW = 1,
    CURSOR_INSERT = 2,
    CURSOR_REFUSED = 3,
    CURSOR_ZOOM = 4,
    CURSOR_PAN = 5,
    CURSOR_SLIDER = 6,
};

// The zoom factor of one direction of a rubber band: the client over the band, less what of the
// band covers the labels (or the header), corrected for that part.
double BandFactor(int position, int start, int extent, int base, int client, double keep, double share)
{
    const int cut = std::max(base - std::min(position, start), 0);
    const int band = std::abs(extent - cut);
    // The infinite factor makes the scroll limit test in OnMouseMove fail, so a band without
    // usable width or height is refused.
    if (band == 0 || client <= 0)
        return HUGE_VAL;
    // A 500-pixel band clear of the labels in a 1000-pixel client gives 1000 / 500 = 2. If 50
    // pixels of it lie over the labels, 950 / 450 = 2.11 is corrected by 0.86 + 0.14 * 500 / 1000
    // = 0.93 to 1.96.
    double factor = static_cast<double>(client - cut) / band;
    if (cut > 0)
        factor *= keep + share * extent / client;
    return factor;
}

} // namespace

// The factors of the last rubber band, which is not the current display scale; that is held by the
// preferences. A press of the left button and OriginalSize set both back to 1.
void CDatenVerwaltung::GetZoomFactors(double& horizontal, double& vertical) const
{
    horizontal = m_ZoomX;
    vertical = m_ZoomY;
}

// The sample under a pixel column, held inside the laid-out range, or -1 without a reference
// channel or a hit. Callers must test for a negative result before they store it.
int CDatenVerwaltung::SampleAtX(int x) const
{
    int sample = -1;
    if (m_ReferenceChannel == nullptr || !m_ReferenceChannel->XToSample(x, &sample, nullptr))
        return -1;
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined.
    return std::clamp(sample, m_LayoutFirst, std::max(m_LayoutFirst, m_LayoutLast));
}

// The comparison is strict, so a slider drawn at 200 is taken from 196 to 204.
bool CDatenVerwaltung::NearSample(int x, int sample) const
{
    int at = 0;
    return m_ReferenceChannel != nullptr && m_ReferenceChannel->SampleToX(sample, &at) &&
           std::abs(x - at) < GRIP;
}

// ---- Buttons ----

void CDatenVerwaltung::OnLeftButtonDown(int, int x, int y)
{
    // A press is offered to the stretch sliders, then to the time marker, and starts a rubber band
    // only if neither takes it. When both stretch sliders are within reach, the left one wins.
    if (m_AxisStretching && m_ReferenceChannel != nullptr)
    {
        if (NearSample(x, m_StretchLeft))
            m_DraggedSlider = 1;
        else if (NearSample(x, m_StretchRight))
            m_DraggedSlider = 2;
        if (m_DraggedSlider != 0)
            return;
    }
    if (m_TimeSliderMode && NearSample(x, m_MarkerSample))
    {
        m_DraggingMarker = true;
        return;
    }
    if (m_Views.empty())
        return;
    m_Selecting = true;
    m_RubberStart = {x, y};
    // The client size is kept from the press, so every factor of this band is measured against the
    // same window.
    m_RubberClient = Views().GetCurveViewClientSize();
    m_RubberBand = {x, y, x, y};
    m_ZoomAllowed = true;
    // Factors of exactly 1 stand for "no band yet"; EndRubberBand compares with 1.0 to tell a
    // plain click from a zoom.
    m_ZoomX = m_ZoomY = 1.0;
    Views().SetCursorKind(CURSOR_ZOOM);
}

void CDatenVerwaltung::OnLeftButtonUp(int, int, int)
{
    if (m_DraggedSlider != 0)
    {
        m_DraggedSlider = 0;
        Views().RepaintCurveView();
    }
    m_DraggingMarker = false;
    // The drop runs while the drag is still open, because it reads m_Dragged and the targets left
    // by the last OnMouseMove.
    if (m_Dragging)
    {
        DropTreeEntries();
        if (CChannelTreeControl* tree = Tree())
            tree->EndDrag();
        Views().SetCursorKind(CURSOR_DEFAULT);
        RefreshMeasuredValuesList();
    }
    m_Panning = false;
    if (m_Selecting)
        EndRubberBand();
}

// Ends the selection in one of three ways: a band beyond the scroll limit is dropped, a click
// without a band redraws with the adjusted X axis switched off, and a real band zooms.
void CDatenVerwaltung::EndRubberBand()
{
    m_Selecting = false;
    Views().SetMouseCapture(false);
    Views().SetCursorKind(CURSOR_DEFAULT);
    if (!m_ZoomAllowed)
    {
        Views().RepaintCurveView();
        return;
    }
    if (m_ZoomX == 1.0 && m_ZoomY == 1.0)
    {
        m_AdjustXAxis = false;
        Views().ClearAdjustXAxisToggle();
        m_Redraw = true;
        Views().RepaintCurveView();
        return;
    }
    // Scroll position and display factors are saved before the multiplication below, so ZoomOut
    // can return to exactly this view.
    const dt_point scroll = Views().GetCurveViewScrollPosition();
    double horizontal = 1.0, vertical = 1.0;
    Preferences().GetDisplayFactors(horizontal, vertical);
    m_ZoomStack.push_back({scroll.x, scroll.y, horizontal, vertical});
    m_ZoomPending = true;
    if (m_Preferences != nullptr)
        m_Preferences->MultiplyDisplayFactors(m_ZoomX, m_ZoomY);
    m_Redraw = true;
    m_AdjustXAxis = false;
    Views().ClearAdjustXAxisToggle();
    RepaintCurveAndRuler();
}

void CDatenVerwaltung::OnRightButtonDown(int, int x, int y)
{
    m_Panning = true;
    Views().SetMouseCapture(true);
    Views().SetCursorKind(CURSOR_PAN);
    const dt_point scroll = Views().GetCurveViewScrollPosition();
    // The mouse position includes the scroll offset; taking it away gives the place in the window.
    // At scroll 300 a press at 500 is remembered as 200, which stays comparable while the content
    // moves.
    m_PanLast = {x - scroll.x, y - scroll.y};
}

void CDatenVerwaltung::OnRightButtonUp(int, int, int)
{
    m_Panning = false;
    Views().SetMouseCapture(false);
    Views().SetCursorKind(CURSOR_DEFAULT);
}

// Gives up a drag or a rubber band without dropping or zooming. With m_Selecting cleared, the
// later release of the button no longer reaches EndRubberBand.
void CDatenVerwaltung::OnEscape()
{
    if (m_Dragging)
    {
        if (CChannelTreeControl* tree = Tree())
            tree->CancelDrag();
        SetDragging(false);
        Views().SetCursorKind(CURSOR_DEFAULT);
    }
    if (m_Selecting)
    {
        m_Selecting = false;
        Views().SetMouseCapture(false);
        Views().SetCursorKind(CURSOR_DEFAULT);
        Views().RepaintCurveView();
    }
}

// Keeps the key's state for DropTreeEntries, where it makes dragged analog channels share one new
// row.
void CDatenVerwaltung::OnKey220(bool down)
{
    m_Key220 = down;
}

// ---- Moving ----

void CDatenVerwaltung::MoveDraggedSlider(int x)
{
    const int sample = SampleAtX(x);
    if (sample < 0)
        return;
    // The sliders may be dragged past each other. Left and right are not swapped here;
    // StretchTimeAxis and UpdateStretchStatus sort them when they read them.
    if (m_DraggedSlider == 1)
        m_StretchLeft = sample;
    else
        m_StretchRight = sample;
    Views().RepaintCurveView();
    UpdateStretchStatus();
}

void CDatenVerwaltung::OnMouseMove(int, int x, int y)
{
    if (m_ViewsHost == nullptr || !m_ViewsHost->HasCurveView() || !m_FileLoaded)
        return;
    UpdateCursorSample(x, y);
    if (m_DraggedSlider != 0)
        MoveDraggedSlider(x);
    else if (!m_Panning && !m_Selecting && !m_Dragging && !m_DraggingMarker)
    {
        // The hover cursor is set just while nothing is being dragged, so it cannot overwrite the
        // cursor of a running action.
        const bool near =
            (m_AxisStretching && (NearSample(x, m_StretchLeft) || NearSample(x, m_StretchRight))) ||
            (m_TimeSliderMode && NearSample(x, m_MarkerSample));
        Views().SetCursorKind(near ? CURSOR_SLIDER : CURSOR_DEFAULT);
    }
    if (m_DraggingMarker)
    {
        const int sample = SampleAtX(x);
        // Moves within the same sample are ignored, which saves a repaint and a refill of the
        // value list for each pixel.
        if (sample >= 0 && sample != m_MarkerSample)
        {
            m_MarkerSample = sample;
            Views().RepaintCurveView();
            if (CMeasuredValuesList* list = Views().GetMeasuredValuesList())
                list->ShowValuesAt(sample);
        }
    }
    if (m_Dragging)
    {
        // Targets are cleared on each move, so the release acts on the last position alone. If the
        // height test below refuses, all three stay at -1 and nothing is dropped.
        m_DropTarget = -1;
        m_DropIndex = -1;
        m_DropHoverRow = -1;
        if (Preferences().GetAnalogHeightPixels() + m_TotalHeight > SCROLL_LIMIT)
            Views().SetCursorKind(CURSOR_REFUSED);
        else
        {
            if (CChannelTreeControl* tree = Tree())
                tree->HideDragFeedback();
            const int row = RowAt(x, y);
            if (row < 0)
            {
                // Between rows, the number of rows that end above the pointer is the insertion
                // index: with bottoms at 100 and 200, y = 205 gives 2, after both.
                const auto above = std::count_if(m_RowRectangles.begin(), m_RowRectangles.end(),
                                                 [y](const dt_rect& r) { return r.bottom < y; });
                // Without the limit a larger count would wrap in 16 bits and could turn negative,
                // which DropTreeEntries reads as no index.
                m_DropIndex = static_cast<std::int16_t>(std::min<long>(above, INT16_MAX));
                Views().SetCursorKind(CURSOR_INSERT);
            }
            else
            {
                // Set even when the row refuses the channels, since the drop into a joined row
                // uses it to insert below this row.
                m_DropHoverRow = row;
                const ChannelView& view = *m_Views[static_cast<std::size_t>(row)];
                const bool allAnalog = std::all_of(m_Dragged.begin(), m_Dragged.end(),
                                                   [](const dt_tree_data& entry)
                                                   { return entry.channel->GetKind() == CHANNEL_ANALOG; });
                const bool noneThere =
                    std::none_of(m_Dragged.begin(), m_Dragged.end(),
                                 [&view](const dt_tree_data& entry) {
                                     return std::find(view.channels.begin(), view.channels.end(),
                                                      entry.channel) != view.channels.end();
                                 });
                const bool accepted = allAnalog && view.kind == CHANNEL_ANALOG && noneThere;
                m_DropTarget = accepted ? row : -1;
                Views().SetCursorKind(accepted ? CURSOR_ADD_TO_ROW : CURSOR_REFUSED);
            }
        }
    }
    if (m_Panning)
    {
        const dt_point scroll = Views().GetCurveViewScrollPosition();
        const dt_size client = Views().GetCurveViewClientSize();
        const dt_point point{x - scroll.x, y - scroll.y};
        // The content follows the pointer. At scroll 300, moving from 200 to 180 in the window
        // gives 300 + 20 = 320. A step past the left or top edge stops at 0; one past the far edge
        // is dropped and the old position kept.
        int newX = std::max(scroll.x + (m_PanLast.x - point.x), 0);
        int newY = std::max(scroll.y + (m_PanLast.y - point.y), 0);
        if (newX + client.cx > GetCurveWidth() + 20)
            newX = scroll.x;
        if (newY + client.cy > m_TotalHeight)
            newY = scroll.y;
        Views().ScrollCurveViewTo(newX, newY);
        // The pointer moved with the content by what the view really scrolled.
        const dt_point moved = Views().GetCurveViewScrollPosition();
        m_PanLast = {x - moved.x, y - moved.y};
        Views().RepaintCurveView();
        Views().RepaintRulerView();
    }
    if (m_Selecting)
    {
        const int dx = std::abs(x - m_RubberStart.x);
        const int dy = std::abs(y - m_RubberStart.y);
        // A band needs extent in both directions. A purely horizontal or vertical drag from the
        // start keeps both factors at 1 and ends as a click.
        if (dx != 0 && dy != 0)
        {
            m_ZoomX = BandFactor(x, m_RubberStart.x, dx, m_TimeScale.GetLabelWidth() + LEFT_MARGIN,
                                 m_RubberClient.cx, 0.86, 0.14);
            m_ZoomY = BandFactor(y, m_RubberStart.y, dy, m_HeaderTextBottom, m_RubberClient.cy, 0.89, 0.11);
            m_RubberBand = {std::min(x, m_RubberStart.x), std::min(y, m_RubberStart.y),
                            std::max(x, m_RubberStart.x), std::max(y, m_RubberStart.y)};
            // The width with its 20 extra pixels and the height must both stay within the scroll
            // limit after the zoom. The release reads this result instead of testing again.
            m_ZoomAllowed =
                (GetCurveWidth() + 20) * m_ZoomX <= SCROLL_LIMIT && m_TotalHeight * m_ZoomY <= SCROLL_LIMIT;
            Views().SetCursorKind(m_ZoomAllowed ? CURSOR_ZOOM : CURSOR_REFUSED);
            Views().RepaintCurveView();
        }
    }
}

// ---- Dropping channels from the tree ----

void CDatenVerwaltung::DropTreeEntries()
{
    // all_of is true for an empty list, hence the separate test for emptiness.
    const bool allAnalog =
        !m_Dragged.empty() &&
        std::all_of(m_Dragged.begin(), m_Dragged.end(),
                    [](const dt_tree_data& entry) { return entry.channel->GetKind() == CHANNEL_ANALOG; });
    Views().BeginWaitCursor();
    bool changed = false;
    const auto insertAt = [this](int index)
    { return m_Views.begin() + std::clamp<int>(index, 0, static_cast<int>(m_Views.size())); };
    // Three cases in order of precedence: with the key held, all analog channels go into one new
    // row; over a gap, each channel gets a row of its own; over an accepted analog row, the
    // channels join it.
    if (allAnalog && m_Key220)
    {
        m_Key220 = false;
        // Over a row the joined row goes below it.
        const int index = m_DropIndex >= 0 ? m_DropIndex : m_DropHoverRow >= 0 ? m_DropHoverRow + 1 : -1;
        if (index >= 0)
        {
            auto view = std::make_unique<ChannelView>();
            for (const dt_tree_data& entry : m_Dragged)
                view->Add(entry.channel);
            m_Views.insert(insertAt(index), std::move(view));
            changed = true;
        }
    }
    else if (m_DropIndex >= 0)
    {
        // Each row is inserted at the same index, so going backwards keeps the dragged order: for
        // A and B at index 2, B goes in first and A then pushes it to 3.
        for (auto entry = m_Dragged.rbegin(); entry != m_Dragged.rend(); ++entry)
        {
            auto view = std::make_unique<ChannelView>();
            view->Add(entry->channel);
            m_Views.insert(insertAt(m_DropIndex), std::move(view));
        }
        changed = !m_Dragged.empty();
    }
    else if (allAnalog && m_DropTarget >= 0 && m_DropTarget < static_cast<int>(m_Views.size()) &&
             m_Views[static_cast<std::size_t>(m_DropTarget)]->kind == CHANNEL_ANALOG)
    {
        ChannelView& view = *m_Views[static_cast<std::size_t>(m_DropTarget)];
        // Looking up each channel just before adding it also skips one that occurs twice in the
        // dragged list.
        for (const dt_tree_data& entry : m_Dragged)
            if (std::find(view.channels.begin(), view.channels.end(), entry.channel) == view.channels.end())
                view.Add(entry.channel);
        changed = true;
    }
    if (changed)
    {
        m_Redraw = true;
        m_WorkspaceChanged = true;
        RebuildDisplayedGroup(0);
        Views().RepaintCurveView();
    }
    Views().EndWaitCursor();
}

// ---- Zoom ----

bool CDatenVerwaltung::CanZoomIn() const
{
    // The same limit as for the rubber band, with the fixed step in both directions. ZoomIn does
    // not test it, so a caller has to ask here first.
    return (GetCurveWidth() + 20) * m_ZoomStep <= SCROLL_LIMIT && m_TotalHeight * m_ZoomStep <= SCROLL_LIMIT;
}

void CDatenVerwaltung::ZoomIn()
{
    const dt_point scroll = Views().GetCurveViewScrollPosition();
    double horizontal = 1.0, vertical = 1.0;
    Preferences().GetDisplayFactors(horizontal, vertical);
    // The old view goes onto the stack before the factors change, as at the end of a rubber band;
    // ZoomOut undoes either kind one entry at a time.
    m_ZoomStack.push_back({scroll.x, scroll.y, horizontal, vertical});
    m_ZoomPending = true;
    m_RubberClient = Views().GetCurveViewClientSize();
    if (m_Preferences != nullptr)
        m_Preferences->MultiplyDisplayFactors(m_ZoomStep, m_ZoomStep);
    m_Redraw = true;
    m_AdjustXAxis = false;
    Views().ClearAdjustXAxisToggle();
    RepaintCurveAndRuler();
}

void CDatenVerwaltung::ZoomOut()
{
    // With an empty stack there is no earlier view to return to, and back() below would be
    // undefined.
    if (m_ViewsHost == nullptr || !m_ViewsHost->HasCurveView() || m_ZoomStack.empty())
        return;
    const dt_zoom zoom = m_ZoomStack.back();
    m_ZoomStack.pop_back();
    // The saved factors are set, not divided out, so no rounding error builds up over repeated
    // zooming.
    if (m_Preferences != nullptr)
        m_Preferences->SetDisplayFactors(zoom.horizontal, zoom.vertical);
    m_WorkspaceChanged = true;
    m_Redraw = true;
    m_ZoomPending = false;
    // The scroll range follows the factors before the position is restored.
    Views().UpdateCurveViewScrollSizes();
    Views().ScrollCurveViewTo(zoom.scrollX, zoom.scrollY);
    RepaintCurveAndRuler();
    UpdateStretchStatus();
}

void CDatenVerwaltung::OriginalSize()
{
    ResetVisibleRange();
    m_ZoomX = m_ZoomY = 1.0;
    if (m_Preferences != nullptr)
        m_Preferences->ResetDisplayFactors();
    m_WorkspaceChanged = true;
    m_Redraw = true;
    m_ZoomPending = true;
    // The saved views belong to the zoom just given up; ZoomOut does nothing until a new zoom adds
    // an entry.
    m_ZoomStack.clear();
    RepaintCurveAndRuler();
}

// ---- Stretching and the time slider ----

void CDatenVerwaltung::SetAxisStretching(bool on)
{
    m_AxisStretching = on;
    // Ends a slider drag in progress, so the next mouse move does not go on shifting a slider.
    m_DraggedSlider = 0;
    UpdateStretchStatus();
    Views().RepaintCurveView();
}

// Stores the positions unsorted and unchecked and repaints nothing. The methods that use them sort
// the pair and cope with negative samples.
void CDatenVerwaltung::SetStretchSliders(int left, int right)
{
    m_StretchLeft = left;
    m_StretchRight = right;
}

void CDatenVerwaltung::StretchTimeAxis()
{
    if (!m_AxisStretching || m_ReferenceChannel == nullptr)
        return;
    const int low = std::min(m_StretchLeft, m_StretchRight);
    const int high = std::max(m_StretchLeft, m_StretchRight);
    // The range must span at least 3 sample steps: sliders at 10 and 12 change nothing, 10 and 13
    // stretch the axis.
    if (high - low < 3)
        return;
    // Sliders that were dragged past each other are put back in order, so left is again the
    // smaller sample.
    m_StretchLeft = low;
    m_StretchRight = high;
    SetVisibleRange(low, high);
    m_WorkspaceChanged = true;
    m_Redraw = true;
    RepaintCurveAndRuler();
    UpdateStretchStatus();
}

void CDatenVerwaltung::UpdateStretchStatus()
{
    if (!m_AxisStretching || m_ReferenceChannel == nullptr)
    {
        Views().SetStatusText(1, " ");
        return;
    }
    const int low = std::min(m_StretchLeft, m_StretchRight);
    const int high = std::max(m_StretchLeft, m_StretchRight);
    // The lower bound of 0 comes before the cast, as a sample of -1 would otherwise become
    // 4294967295.
    const double lowTime = m_ReferenceChannel->GetSampleTime(static_cast<std::uint32_t>(std::max(low, 0)));
    const double highTime = m_ReferenceChannel->GetSampleTime(static_cast<std::uint32_t>(std::max(high, 0)));
    const std::vector<std::string> samples = {std::to_string(low), std::to_string(high),
                                              std::to_string(high - low)};
    if (m_TimeScale.IsValid())
        Views().SetStatusText(
            1, ViewerText::Fill(LoadString(IDS_STRETCH_STATUS),
                                {samples[0], samples[1], samples[2], m_TimeScale.FormatScaleTime(lowTime),
                                 m_TimeScale.FormatScaleTime(highTime),
                                 m_TimeScale.FormatScaleTime(highTime - lowTime)}));
    else
    {
        // "%5.2lf": two decimals, at least five characters.
        auto milliseconds = [](double value)
        {
            // "1.50" has four characters and gets one blank in front; longer texts stay as they
            // are.
            std::string text = ValueText::Fixed(value, 2);
            return std::string(text.size() < 5 ? 5 - text.size() : 0, ' ') + text;
        };
        Views().SetStatusText(1,
                              ViewerText::Fill(LoadString(IDS_STRETCH_STATUS_MS),
                                               {samples[0], samples[1], samples[2], milliseconds(lowTime),
                                                milliseconds(highTime), milliseconds(highTime - lowTime)}));
    }
}

void CDatenVerwaltung::SetTimeSlider(bool on)
{
    // Setting the current state again must not move the marker back to the first visible sample.
    if (on == m_TimeSliderMode)
        return;
    m_TimeSliderMode = on;
    if (on)
    {
        m_DraggingMarker = false;
        // The list is refreshed before it is asked for the values at the marker.
        RefreshMeasuredValuesList();
        m_MarkerSample = std::max(m_FirstVisible, 0);
        m_LastDrawnMarker = -1;
        if (CMeasuredValuesList* list = Views().GetMeasuredValuesList())
            list->ShowValuesAt(m_MarkerSample);
    }
    Views().RepaintCurveView();
}

// Returns the number of channels in the refreshed list, or 0 when there is no list.
int CDatenVerwaltung::RefreshTimeSliderPane()
{
    RefreshMeasuredValuesList();
    CMeasuredValuesList* list = Views().GetMeasuredValuesList();
    return list != nullptr ? list->GetChannelCount() : 0;
}

// ---- Status texts and the tooltip ----

void CDatenVerwaltung::UpdateCursorSample(int x, int y)
{
    if (m_ReferenceChannel == nullptr)
    {
        Views().SetStatusText(2, " ");
        return;
    }
    // The pointer counts only inside the plot area and between header and last row; anywhere else
    // the sample stays -1, which is then passed to the ruler as its marker.
    const bool inside = m_Ruler != nullptr && x >= m_ReferenceChannel->GetPlotLeft() &&
                        x <= m_ReferenceChannel->GetPlotLeft() + m_TimeScale.GetPlotWidth() &&
                        y >= m_HeaderHeight && y < m_RowsBottom;
    int sample = -1;
    if (inside && !m_ReferenceChannel->XToSample(x, &sample, nullptr))
        sample = -1;
    // The ruler is repainted just when its sample changes, not on every mouse move.
    if (m_Ruler != nullptr && sample != m_Ruler->GetMarkerSample())
    {
        m_Ruler->SetMarker(sample);
        Views().RepaintRulerView();
    }
}

void CDatenVerwaltung::ShowCursorStatus(int x, int y)
{
    if (m_ReferenceChannel == nullptr || !m_FileLoaded)
        return;
    UpdateCursorSample(x, y);
    // UpdateCursorSample leaves its result in the ruler's marker, so it must run first. Without a
    // ruler or a sample the status field is blanked.
    const int sample = m_Ruler != nullptr ? m_Ruler->GetMarkerSample() : -1;
    std::string time;
    if (sample < 0 || !m_ReferenceChannel->XToTimeText(x, 0, time))
    {
        Views().SetStatusText(2, " ");
        return;
    }
    Views().SetStatusText(2, ViewerText::Fill(LoadString(IDS_SAMPLE_STATUS), {std::to_string(sample), time}));
}

bool CDatenVerwaltung::BuildMeasuredValueTip(dt_point point, std::vector<std::string>& lines,
                                             std::vector<COLORREF>& colours)
{
    lines.clear();
    colours.clear();
    std::string time;
    // False means no tip at all. Later exits return true even with empty lists, for a place with a
    // time but no value to show.
    if (m_ReferenceChannel == nullptr || !m_FileLoaded || !m_ReferenceChannel->XToTimeText(point.x, 0, time))
        return false;
    const int row = RowAt(point.x, point.y);
    if (row < 0)
        return true;
    const ChannelView& view = *m_Views[static_cast<std::size_t>(row)];
    if (view.channels.empty())
        return true;
    // Texts and colours are added together, so both lists stay equally long and entry i of one
    // belongs to entry i of the other.
    auto add = [&lines, &colours](const std::string& text, COLORREF colour)
    {
        lines.push_back(text);
        colours.push_back(colour);
    };
    if (view.kind != CHANNEL_ANALOG)
    {
        CChannelBase* channel = view.channels[0];
        std::string value;
        if (channel->GetValueTextAtX(point.x, 0, value))
            add(channel->GetName() + " : " + value, channel->GetColour());
        return true;
    }
    // The channel nearest in time to the pointer gives the skew every value of the row is taken at.
    CChannelBase* reference = nullptr;
    // A channel must lie closer than this start value to become the reference. If none does, the
    // first channel of the row and its own skew are used.
    double nearest = 1000.0;
    double referenceSkew = 0.0;
    for (CChannelBase* channel : view.channels)
    {
        double skew = 0.0;
        const double distance = channel->GetTimeOffsetAtX(point.x, &skew);
        if (distance < nearest)
        {
            nearest = distance;
            reference = channel;
            referenceSkew = skew;
        }
    }
    if (reference == nullptr)
    {
        reference = view.channels[0];
        referenceSkew = reference->GetSkew();
    }
    // Cleared first, then set again below if another analog channel of the row lands on a
    // different sample than the first channel.
    reference->SetPreferNextSample(0);
    int firstSample = -1;
    view.channels[0]->XToSample(point.x, &firstSample, nullptr);
    for (std::size_t i = 0; i < view.channels.size(); ++i)
    {
        auto* analog = dynamic_cast<CAnalogChannel*>(view.channels[i]);
        if (analog == nullptr)
            continue;
        // The skew has to reach every analog channel before the loop below fetches the value
        // texts.
        analog->SetDefaultReferenceSkew(referenceSkew);
        int sample = -1;
        if (i > 0 && analog->XToSample(point.x, &sample, nullptr) && sample != firstSample)
            reference->SetPreferNextSample(1);
    }
    const COLORREF tipText = Views().GetTooltipTextColour();
    for (CChannelBase* channel : view.channels)
    {
        std::string value;
        if (!channel->GetValueTextAtX(point.x, 0, value))
            continue;
        std::string heading = "Interpolated";
        // referenceSkew was copied from one of these channels, so the exact comparison holds for
        // it. Channels with another skew keep the heading "Interpolated"; a single channel is
        // given its time.
        if (view.channels.size() == 1 || channel->GetSkew() == referenceSkew)
            channel->XToTimeText(point.x, 0, heading);
        add(heading, tipText);
        add(channel->GetName() + " : " + value, channel->GetColour());
    }
    // After the texts are built, the smallest skew magnitude of all analog channels, not just of
    // this row, is set as reference skew: 0.5, -0.3 and 0.2 give 0.2.
    double smallest = 100000.0;
    for (const auto& analog : m_AnalogChannels)
        smallest = std::min(smallest, std::fabs(analog->GetSkew()));
    if (!m_AnalogChannels.empty())
        m_AnalogChannels.front()->SetReferenceSkew(smallest);
    return true;
}

// The curve area of the data manager: the layout of the header lines and the displayed rows, their
// drawing with the sliders, the marker and the zoom rectangle, a row for the clipboard, the ruler
// pane, and the view switches that act on the channels.
#include "viewer/CDatenVerwaltung.h"

#include "viewer/CChannelTreeControl.h"
#include "viewer/CViewerPreferences.h"
#include "viewer/CViewerViews.h"

#include <algorithm>

namespace
{

// Height of a digital or logical row from the height of its text, larger when the time axis adds
// labels. The fraction is cut off: a text of 16 pixels gives 30 without the axis and 40 with it.
int DigitalHeight(CCanvas& canvas, const dt_log_font& font, bool timeAxis)
{
    canvas.Save();
    canvas.SetFont(&font);
    const int text = canvas.GetTextExtent(CDatenVerwaltung::ROW_TEXT).cy;
    canvas.Restore();
    return static_cast<int>(text * (timeAxis ? 2.5 : 1.9));
}

int TextHeight(CCanvas& canvas, const dt_log_font& font, const std::string& text)
{
    canvas.Save();
    canvas.SetFont(&font);
    const int height = canvas.GetTextExtent(text).cy;
    canvas.Restore();
    return height;
}

} // namespace

// With the adjusted x axis the width follows the view's size, otherwise it is the one set in the
// preferences.
int CDatenVerwaltung::GetCurveWidth() const
{
    return m_AdjustXAxis ? Preferences().GetFitWidth() : Preferences().GetChannelWidthPixels();
}

dt_size CDatenVerwaltung::GetScrollSize() const
{
    // The 20 pixels are those SetAdjustXAxis and OnCurveViewSize take off the client width. A view
    // 1000 wide gets curves of 980 and a scroll width of 1000 again, so fitted curves need no
    // sideways scrolling. The height is that of the last layout.
    return {GetCurveWidth() + 20, m_TotalHeight};
}

int CDatenVerwaltung::GetInitialCurveWidth() const
{
    const int width = m_ViewsHost != nullptr ? m_ViewsHost->GetCurveViewClientSize().cx - 20 : 0;
    // A view not laid out yet would give the curves no width at all.
    return width > 0 ? width : 800;
}

std::vector<CChannelBase*> CDatenVerwaltung::ShownChannels() const
{
    std::vector<CChannelBase*> channels;
    for (const auto& view : m_Views)
        channels.insert(channels.end(), view->channels.begin(), view->channels.end());
    return channels;
}

// Finds the row under a point. The right and bottom edges do not belong to a row, and the gap
// between two rows gives -1. So does a layout that no longer matches m_Views.
int CDatenVerwaltung::RowAt(int x, int y) const
{
    if (m_RowRectangles.size() != m_Views.size())
        return -1;
    for (std::size_t row = 0; row < m_RowRectangles.size(); ++row)
    {
        const dt_rect& r = m_RowRectangles[row];
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom)
            return static_cast<int>(row);
    }
    return -1;
}

// Works out the header height, the time scale and one rectangle per row, then passes the new size
// to the view. DrawCurveArea calls it when m_Redraw is set. Code that changes the rows, the fonts
// or the curve width has to set that flag.
bool CDatenVerwaltung::LayoutRows(CCanvas* canvas)
{
    if (canvas == nullptr)
        return false;
    const int lineHeight = TextHeight(*canvas, m_Fonts[3], GetHeaderLine(0));
    m_HeaderHeight = HEADER_LINES * lineHeight + 20;
    // The digital height is kept between layouts and measured again only on request, so a change
    // of font or time axis must set this flag along with m_Redraw.
    if (m_MeasureDigitalHeight)
    {
        m_DigitalRowHeight = DigitalHeight(*canvas, m_Fonts[2], m_TimeAxis);
        m_MeasureDigitalHeight = false;
    }
    ComputeLabelWidth(ShownChannels(), canvas);
    m_LayoutFirst = m_FirstVisible;
    m_LayoutLast = m_LastVisible;
    m_RowRectangles.clear();
    const int curveWidth = GetCurveWidth();
    canvas->Save();
    // ConfigureTimeScale measures its label spacing in the font set on the canvas, hence the font
    // is chosen first.
    canvas->SetFont(&m_Fonts[0]);
    ConfigureTimeScale(LEFT_MARGIN, curveWidth + LEFT_MARGIN, canvas);
    canvas->Restore();
    int y = m_HeaderHeight;
    for (const auto& view : m_Views)
    {
        int height = 0;
        if (view->kind == CHANNEL_ANALOG)
            height = Preferences().GetAnalogHeightPixels();
        else if (view->kind == CHANNEL_DIGITAL || view->kind == CHANNEL_LOGICAL)
            height = m_DigitalRowHeight;
        else
            continue;
        // With a header of 100, an analog row of 200 and a digital row of 30, the rectangles run
        // from 100 to 300 and from 310 to 340. The rows' bottom is then 350 and the total height
        // 360.
        m_RowRectangles.push_back({LEFT_MARGIN, y, curveWidth + LEFT_MARGIN, y + height});
        y += height + 10;
    }
    m_RowsBottom = y;
    m_TotalHeight = y + 10;
    // Comes after m_TotalHeight, which GetScrollSize reads, and before the scroll to the zoom
    // anchor, which needs the view's new range.
    Views().UpdateCurveViewScrollSizes();
    if (m_ZoomPending)
        ScrollToZoomAnchor();
    m_LabelWidth = m_TimeScale.GetLabelWidth();
    return true;
}

// After a zoom, scrolls so that the top left corner of the rubber band comes to the top left of
// the view. The factors go back to exactly 1.0 at the end, so the comparison with 1.0 is reliable
// and one zoom is not applied twice.
void CDatenVerwaltung::ScrollToZoomAnchor()
{
    const dt_point current = Views().GetCurveViewScrollPosition();
    if (m_ZoomX == 1.0 && m_ZoomY == 1.0)
    {
        // The view clamps the position to its new range.
        Views().ScrollCurveViewTo(current.x, current.y);
        Views().RepaintCurveView();
    }
    else if (!m_RowRectangles.empty())
    {
        const int base = m_TimeScale.GetLabelWidth() + LEFT_MARGIN;
        int x = m_RubberBand.left;
        // The margin and the labels do not grow with the zoom, so only the part beyond them is
        // scaled. With a base of 70, a left edge of 170 and a factor of 2, the new position is
        // 270.
        if (x > base)
            x = base + ToCanvasCoordinate((x - base) * m_ZoomX);
        int y = m_RubberBand.top;
        // The header text keeps its size, so the scaling starts below it. Its bottom edge comes
        // from the previous drawing, as DrawCurveArea sets it after the layout.
        if (y > m_HeaderTextBottom)
            y = m_HeaderTextBottom + ToCanvasCoordinate((y - m_HeaderTextBottom) * m_ZoomY);
        Views().ScrollCurveViewTo(std::max(x, 0), std::max(y, 0));
        Views().RepaintCurveView();
    }
    m_ZoomX = m_ZoomY = 1.0;
}

void CDatenVerwaltung::StackLabels(const ChannelView& view, int left, CCanvas* canvas)
{
    int x = left;
    for (CChannelBase* channel : view.channels)
    {
        auto* analog = dynamic_cast<CAnalogChannel*>(channel);
        if (analog == nullptr)
            continue;
        analog->SetLabelX(x);
        x += analog->GetLabelTextWidth(canvas);
    }
}

void CDatenVerwaltung::DrawRow(CCanvas* canvas, const ChannelView& view, const dt_rect& rectangle)
{
    if (view.channels.empty())
        return;
    if (view.kind == CHANNEL_ANALOG)
    {
        // The channels of the row lie over each other, their labels side by side.
        StackLabels(view, rectangle.left, canvas);
        for (CChannelBase* channel : view.channels)
            channel->Draw(canvas, rectangle);
    }
    else
        view.channels[0]->Draw(canvas, rectangle);
}

// Draws a vertical line at a sample, from below the header to the bottom of the rows. Without a
// reference channel, or when that channel cannot place the sample, nothing is drawn.
void CDatenVerwaltung::DrawSliderLine(CCanvas* canvas, int sample, const dt_pen& pen)
{
    int x = 0;
    if (m_ReferenceChannel == nullptr || !m_ReferenceChannel->SampleToX(sample, &x))
        return;
    canvas->Save();
    canvas->SetPen(pen);
    canvas->SetOpaqueBackground(canvas->GetSystemColour(COLOR_WINDOW));
    canvas->MoveTo(x, m_HeaderHeight);
    canvas->LineTo(x, m_RowsBottom);
    canvas->Restore();
}

void CDatenVerwaltung::DrawCurveArea(CCanvas* canvas)
{
    if (canvas == nullptr)
        return;
    if (m_Redraw)
    {
        if (!LayoutRows(canvas))
            return;
        m_Redraw = false;
    }
    canvas->Save();
    canvas->SetFont(&m_Fonts[3]);
    const int lineHeight = canvas->GetTextExtent(GetHeaderLine(0)).cy;
    for (int i = 0; i < HEADER_LINES; ++i)
        canvas->DrawText(LEFT_MARGIN, LEFT_MARGIN + i * lineHeight, GetHeaderLine(i));
    canvas->Restore();
    // LEFT_MARGIN serves as the top margin of the header as well. ScrollToZoomAnchor takes this
    // value as the point below which the zoom acts.
    m_HeaderTextBottom = LEFT_MARGIN + HEADER_LINES * lineHeight;

    // A row without a rectangle would put every later row into another's rectangle.
    if (m_RowRectangles.size() == m_Views.size())
    {
        for (std::size_t row = 0; row < m_Views.size(); ++row)
        {
            // The reference channel is drawn even when hidden: the sliders convert through it.
            const bool reference =
                !m_Views[row]->channels.empty() && m_Views[row]->channels[0] == m_ReferenceChannel;
            if (reference || canvas->IntersectsClip(m_RowRectangles[row]))
                DrawRow(canvas, *m_Views[row], m_RowRectangles[row]);
        }
    }
    if (m_ViewsHost != nullptr && m_ViewsHost->HasRulerView())
    {
        const int scroll = Views().GetCurveViewScrollPosition().x;
        // The ruler is repainted only when the sideways scroll position has changed, not with each
        // drawing of the curves.
        if (scroll != m_RulerScroll)
        {
            m_RulerScroll = scroll;
            Views().RepaintRulerView();
        }
    }
    // The sliders and the marker come after the rows, so they lie on top and use the positions the
    // reference channel has just been drawn with.
    if (m_AxisStretching)
    {
        DrawSliderLine(canvas, m_StretchLeft, m_BluePen);
        DrawSliderLine(canvas, m_StretchRight, m_RedPen);
    }
    if (m_TimeSliderMode)
    {
        DrawSliderLine(canvas, m_MarkerSample, m_GreenPen);
        m_LastDrawnMarker = m_MarkerSample;
    }
    if (m_Selecting && m_RubberBand.Width() != 0 && m_RubberBand.Height() != 0)
    {
        canvas->Save();
        canvas->SetPen({PenStyle::dotted, 1, 0x000000});
        canvas->SetTransparentBackground();
        // The first corner is repeated at the end because a polyline does not close itself. The
        // transparent background lets the curves show between the dots.
        const dt_point corners[] = {{m_RubberBand.left, m_RubberBand.top},
                                    {m_RubberBand.right, m_RubberBand.top},
                                    {m_RubberBand.right, m_RubberBand.bottom},
                                    {m_RubberBand.left, m_RubberBand.bottom},
                                    {m_RubberBand.left, m_RubberBand.top}};
        canvas->Polyline(corners, std::size(corners));
        canvas->Restore();
    }
}

// Draws one row at the origin of another canvas, in the size of the last layout: a row 800 wide
// from 310 to 340 gives an image of 800 by 30. If the layout does not match the rows, it fails and
// both sizes are 0.
bool CDatenVerwaltung::RenderRow(CCanvas* canvas, int row, int& width, int& height)
{
    width = height = 0;
    if (canvas == nullptr || m_RowRectangles.size() != m_Views.size() || row < 0 ||
        row >= static_cast<int>(m_Views.size()))
        return false;
    const dt_rect& rectangle = m_RowRectangles[static_cast<std::size_t>(row)];
    width = rectangle.Width();
    height = rectangle.Height();
    DrawRow(canvas, *m_Views[static_cast<std::size_t>(row)], {0, 0, width, height});
    // The channels' layout is the image's now: the view lays out again before it draws.
    m_Redraw = true;
    return true;
}

void CDatenVerwaltung::DrawRuler(CCanvas* canvas, const dt_rect& client)
{
    if (canvas == nullptr || m_Ruler == nullptr || m_Views.empty() || m_ViewsHost == nullptr ||
        !m_ViewsHost->HasCurveView() || !m_ViewsHost->HasRulerView())
        return;
    // The ruler pane has no sideways scrolling here; the ruler is shifted by the curve view's
    // position instead and has the curves' width, so its marks stand under the rows.
    const int left = LEFT_MARGIN - Views().GetCurveViewScrollPosition().x;
    m_Ruler->SetFont(&m_Fonts[0]);
    m_Ruler->Draw(canvas, {left, client.top, left + GetCurveWidth(), client.bottom});
}

void CDatenVerwaltung::RepaintCurveAndRuler()
{
    Views().RepaintCurveView();
    Views().RepaintRulerView();
}

void CDatenVerwaltung::SetGrid(bool on)
{
    m_Grid = on;
    for (CChannelBase* channel : m_AllChannels)
        if (channel != m_Ruler.get())
            channel->SetGrid(on);
    Views().RepaintCurveView();
}

void CDatenVerwaltung::SetSamplePoints(bool on)
{
    m_SamplePoints = on;
    for (CChannelBase* channel : m_AllChannels)
        channel->SetSamplePoints(on);
    Views().RepaintCurveView();
}

void CDatenVerwaltung::SetTimeAxis(bool on)
{
    m_TimeAxis = on;
    // The ruler always writes its labels; the rows write theirs while the time axis is shown.
    for (CChannelBase* channel : m_AllChannels)
        if (channel != m_Ruler.get())
            channel->SetTickLabels(on);
    m_Redraw = true;
    // The row height depends on the time axis, so the layout alone would go on using the old
    // height.
    m_MeasureDigitalHeight = true;
    Views().RepaintCurveView();
}

void CDatenVerwaltung::SetMeasuredValues(bool on)
{
    m_MeasuredValues = on;
    Views().SetMeasuredValuesShown(on);
}

void CDatenVerwaltung::SetDigitalOffset(bool on)
{
    m_DigitalOffset = on;
    Views().RepaintCurveView();
}

void CDatenVerwaltung::SetAdjustXAxis(bool on)
{
    m_AdjustXAxis = on;
    if (on && m_Preferences != nullptr)
    {
        const int width = Views().GetCurveViewClientSize().cx - 20;
        // A view without usable width leaves the last fitted width in place.
        if (width > 0)
            m_Preferences->SetFitWidth(width);
    }
    m_Redraw = true;
    Views().UpdateCurveViewScrollSizes();
    RepaintCurveAndRuler();
}

void CDatenVerwaltung::OnCurveViewSize()
{
    // A fixed curve width does not depend on the size of the view, so nothing has to be laid out
    // again.
    if (!m_AdjustXAxis)
        return;
    const int width = Views().GetCurveViewClientSize().cx - 20;
    if (width <= 0)
        return;
    if (m_Preferences != nullptr)
        m_Preferences->SetFitWidth(width);
    m_Redraw = true;
    Views().UpdateCurveViewScrollSizes();
    RepaintCurveAndRuler();
}

void CDatenVerwaltung::EditPreferences()
{
    if (!Dialogs().RunPreferences())
        return;
    // New preferences may change the fonts, and with them the digital row height. The fonts are
    // made first, since the next layout measures with them.
    MakeFonts(false);
    m_MeasureDigitalHeight = true;
    m_Redraw = true;
    RepaintCurveAndRuler();
    if (CMeasuredValuesList* list = Views().GetMeasuredValuesList())
        list->ApplyFont(Preferences().GetDisplayFont());
}

/*
 * Lays out and draws what the channel kinds share: the baseline, the time axis with its ticks, the
 * grid, and the conversions between samples, pixels and times. Draw fixes the geometry in
 * m_PlotLeft, m_Baseline and m_HalfHeight, lets the derived class draw its curve, and then adds
 * axis and grid; the other drawing methods and the conversions rely on these members. The visible
 * range and plot width come from the pane, sample times and skew from the reader channel. Either
 * may be missing, and the small accessors then return neutral values.
 */
#include "viewer/CChannelBase.h"

#include "recorder_reader/DisturbanceDataReader.h"
#include "viewer/DisturbanceViewpane.h"
#include "viewer/TimeAxisScale.h"

#include <algorithm>
#include <cmath>

namespace
{

// Colours in the 0x00BBGGRR order of COLORREF, so the first one is blue, not red.
constexpr COLORREF AUTOMATIC_COLOURS[] = {0xFF0000, 0x00AF00, 0x0000FF, 0x808000, 0x008080, 0x800080};
constexpr int TICK = 3;

} // namespace

CChannelBase::CChannelBase(int kind, ChannelMetadataReader* metadata, GenericChannelReader* channel,
                           DisturbanceViewpane* pane, bool halfTicks)
    : m_Kind(kind), m_SolidPen{PenStyle::solid, 1, 0}, m_DottedPen{PenStyle::dotted, 1, INVALID_COLOUR},
      m_Pane(pane), m_HalfTicks(halfTicks), m_Metadata(metadata), m_ReaderChannel(channel)
{
}

// The counter is static and thus shared by all channels: successive channels get different
// colours, and the seventh request starts again with the first.
COLORREF CChannelBase::NextAutomaticColour()
{
    static unsigned counter = 0;
    return AUTOMATIC_COLOURS[counter++ % std::size(AUTOMATIC_COLOURS)];
}

// A negative value asks for an automatic colour, and each such call moves on to the next one.
void CChannelBase::SetColour(std::int32_t colour)
{
    m_Colour = colour < 0 ? NextAutomaticColour() : static_cast<COLORREF>(colour);
}

std::string CChannelBase::GetName() const
{
    const char* name = m_Metadata != nullptr ? m_Metadata->GetName() : nullptr;
    return name != nullptr ? name : "";
}

// The default for a kind without raw values: it returns false and leaves the text as it was.
bool CChannelBase::GetRawValueText(std::uint32_t, std::string&)
{
    return false;
}

double CChannelBase::GetSampleTime(std::uint32_t sample) const
{
    const DisturbanceDataReader* reader = m_ReaderChannel != nullptr ? m_ReaderChannel->GetReader() : nullptr;
    return reader != nullptr ? reader->GetSampleTime(sample) : 0.0;
}

double CChannelBase::GetSkew() const
{
    return m_ReaderChannel != nullptr ? m_ReaderChannel->GetSkew() : 0.0;
}

std::uint32_t CChannelBase::GetTriggerSample() const
{
    const DisturbanceDataReader* reader = m_ReaderChannel != nullptr ? m_ReaderChannel->GetReader() : nullptr;
    return reader != nullptr ? reader->GetTriggerSample() : 0;
}

int CChannelBase::PlotWidth() const
{
    return m_Pane != nullptr ? m_Pane->GetPlotWidth() : 0;
}

int CChannelBase::FirstVisible() const
{
    return m_Pane != nullptr ? m_Pane->GetFirstVisible() : 0;
}

// Without a pane the result is -1, below FirstVisible's 0. That empty range makes Draw return
// early and PixelsPerMs give 0.
int CChannelBase::LastVisible() const
{
    return m_Pane != nullptr ? m_Pane->GetLastVisible() : -1;
}

// The plot width over the time between the first and last visible samples: 800 pixels for 200 ms
// give 4. An empty range, or times that yield no finite result, gives 0, which callers must test
// before they divide by it.
double CChannelBase::PixelsPerMs() const
{
    const int first = FirstVisible();
    const int last = LastVisible();
    if (first < 0 || last <= first)
        return 0.0;
    const double range =
        GetSampleTime(static_cast<std::uint32_t>(last)) - GetSampleTime(static_cast<std::uint32_t>(first));
    const double p = PlotWidth() / range;
    return range != 0.0 && std::isfinite(p) ? p : 0.0;
}

// Collects what placing samples needs, so the scale is worked out once and not per sample. The
// skew moves the left edge: 2 ms at 4 pixels per ms shift it 8 pixels to the left.
CChannelBase::dt_sample_axis CChannelBase::SampleAxis() const
{
    dt_sample_axis axis;
    axis.channel = this;
    axis.pixelsPerMs = PixelsPerMs();
    const int first = FirstVisible();
    axis.firstTime = GetSampleTime(static_cast<std::uint32_t>(first < 0 ? 0 : first));
    axis.left = m_PlotLeft - GetSkew() * axis.pixelsPerMs;
    return axis;
}

// The name shares its row with the tick labels. m_LabelLimit is therefore moved to 6 pixels past
// its end, and DrawTicks omits labels that would start before that.
void CChannelBase::DrawNameLabel(CCanvas& canvas, const dt_rect& band, const std::string& name)
{
    canvas.SetOpaqueBackground(canvas.GetSystemColour(COLOR_WINDOW));
    canvas.DrawText(band.left, m_Baseline + TICK, name);
    m_LabelLimit = band.left + canvas.GetTextExtent(name).cx + 6;
}

// Reserves GetLabelLines() text heights and centres the curve in the rest, half a text height
// above the bottom. A band of 100 with text 16 high and 2 lines leaves 68, so m_HalfHeight is 34
// and the baseline lies 42 above the bottom. Nothing is drawn when no height remains or no sample
// is visible.
void CChannelBase::Draw(CCanvas* canvas, const dt_rect& band)
{
    const int height = band.bottom - band.top;
    if (canvas == nullptr || height <= 0)
        return;
    canvas->Save();
    if (m_Font != nullptr)
        canvas->SetFont(m_Font);
    const int textHeight = canvas->GetTextExtent(GetName()).cy;
    canvas->Restore();
    const int curveHeight = textHeight > 0 ? height - static_cast<int>(GetLabelLines() * textHeight) : height;
    if (curveHeight <= 0 || LastVisible() < FirstVisible())
        return;
    m_HalfHeight = curveHeight / 2;
    m_Baseline = band.bottom - static_cast<int>(textHeight * 0.5) - m_HalfHeight;
    m_PlotLeft = band.left + (m_Pane != nullptr ? m_Pane->GetLabelWidth() : 0);
    // These lists and the label limit belong to one drawing and are reset before DrawCurve, which
    // may fill or move them.
    m_TickPositions.clear();
    m_GridRows.clear();
    m_LabelLimit = m_PlotLeft;
    DrawCurve(canvas, band);
    // The grid's vertical lines come from m_TickPositions, which only DrawTimeAxis fills, so the
    // axis has to run before the grid. It runs again afterwards to lie on top of the grid lines.
    if (m_Grid)
    {
        DrawTimeAxis(canvas);
        DrawGrid(canvas);
    }
    DrawTimeAxis(canvas);
}

// Draws the baseline solid where samples are valid and dotted where they are not. Each pass draws
// the range before the current position, up to where the current one starts. With ranges valid
// from 0, invalid from 50 and valid from 80, and 100 as the last visible sample, the line is solid
// to sample 49, dotted to 80 and solid to 100.
void CChannelBase::DrawBaseline(CCanvas* canvas)
{
    const int width = PlotWidth();
    const int first = FirstVisible();
    const int last = LastVisible();
    RangeMarker* marker = m_ReaderChannel != nullptr ? m_ReaderChannel->GetRangeMarker() : nullptr;
    canvas->MoveTo(m_PlotLeft, m_Baseline);
    if (marker == nullptr || !marker->HasInvalidRanges())
    {
        canvas->SetPen(m_SolidPen);
        canvas->LineTo(m_PlotLeft + width, m_Baseline);
        return;
    }
    RangeMarker::RangePosition begin = nullptr, end = nullptr;
    marker->RangesBegin(begin);
    marker->RangesEnd(end);
    for (RangeMarker::RangePosition at = begin; at != nullptr && at <= end; ++at)
    {
        if (at == begin)
        {
            canvas->SetPen((*at)->valid ? m_SolidPen : m_DottedPen);
            continue;
        }
        const ValidityRange& previous = **(at - 1);
        long long e = at == end ? last : (*at)->startSample;
        // An invalid range starts its dotted line at the last valid sample before it, so the
        // connection between the two is dotted as well.
        if (at != end && !(*at)->valid)
            --e;
        canvas->SetPen(previous.valid ? m_SolidPen : m_DottedPen);
        // A range that ends before the visible part is skipped; the position then stays at the
        // left edge for the next one.
        if (e >= first)
        {
            int x = m_PlotLeft;
            // When there is no usable time scale SampleToX fails and x keeps the left edge.
            SampleToX(static_cast<int>(std::min<long long>(e, last)), &x);
            canvas->LineTo(x, m_Baseline);
        }
        if (at == end)
            break;
    }
}

// Places ticks at whole multiples of the tick distance from the trigger, first to its right and
// then to its left. m_Pane is used unchecked, so the caller must have tested it, as DrawTimeAxis
// does.
void CChannelBase::DrawTicks(CCanvas* canvas, int rightLimit)
{
    const TimeAxisScale& scale = m_Pane->GetTimeScale();
    const double distance = scale.GetTickDistance();
    if (!(distance > 0.0) || !std::isfinite(distance))
        return;
    const int first = FirstVisible();
    const double p = PixelsPerMs();
    const double trigger =
        m_PlotLeft +
        (GetSampleTime(GetTriggerSample()) - GetSampleTime(static_cast<std::uint32_t>(first))) * p;
    auto tick = [&](double position, long long i)
    {
        const int x = ToCanvasCoordinate(position);
        canvas->MoveTo(x, m_Baseline - TICK);
        canvas->LineTo(x, m_Baseline + TICK);
        m_TickPositions.push_back(x);
        if (!m_TickLabels)
            return;
        const std::string label = scale.FormatTickLabel(static_cast<int>(std::min<long long>(i, INT32_MAX)));
        const dt_size size = canvas->GetTextExtent(label);
        const int left = x - size.cx / 2;
        // A label that would touch the channel name or pass the right limit is left out, while its
        // tick remains.
        if (left > m_LabelLimit && left + size.cx < rightLimit)
            canvas->DrawText(left, m_Baseline + TICK, label);
    };
    // The walks start at the first tick inside the plot, however far the trigger lies outside it.
    const double plotLeft = m_PlotLeft;
    // With the trigger at -950, the plot's left edge at 50 and a distance of 100, the walk starts
    // at i = 10, which lands on 50. The check inside the loop catches a start that rounding put
    // just outside.
    long long i = trigger < plotLeft ? static_cast<long long>(std::ceil((plotLeft - trigger) / distance)) : 0;
    for (; trigger + i * distance <= rightLimit; ++i)
        if (trigger + i * distance >= plotLeft)
            tick(trigger + i * distance, i);
    // Starts at 1 at the least, because the first walk already covers the trigger's own tick. With
    // the trigger at 1000, a limit of 750 and a distance of 100 it starts at 3, at position 700.
    i = trigger > rightLimit
            ? std::max(1LL, static_cast<long long>(std::ceil((trigger - rightLimit) / distance)))
            : 1;
    for (; trigger - i * distance >= plotLeft; ++i)
        if (trigger - i * distance <= rightLimit)
            tick(trigger - i * distance, i);
}

void CChannelBase::DrawTimeAxis(CCanvas* canvas)
{
    if (canvas == nullptr || m_Pane == nullptr || !m_Pane->GetTimeScale().IsValid())
        return;
    canvas->Save();
    canvas->SetPen(m_SolidPen);
    canvas->SetTransparentBackground();
    if (m_Font != nullptr)
        canvas->SetFont(m_Font);
    DrawBaseline(canvas);
    canvas->SetPen(m_SolidPen);
    const int width = PlotWidth();
    int rightLimit = m_PlotLeft + width;
    if (m_TickLabels)
    {
        const std::string unit = m_Pane->GetTimeScale().GetScaleUnitLabel();
        const int left = m_PlotLeft + width - canvas->GetTextExtent(unit).cx;
        canvas->DrawText(left, m_Baseline + TICK, unit);
        // The unit occupies the right end of the label row, so ticks and labels must stop where it
        // begins.
        rightLimit = left;
    }
    // With the grid on, Draw calls this method twice and the list still holds the first run's
    // ticks. Only those added from here on count, or the pairs below would contain duplicates.
    const std::size_t before = m_TickPositions.size();
    DrawTicks(canvas, rightLimit);
    if (m_HalfTicks && m_TickPositions.size() - before >= 2)
    {
        std::vector<int> ticks(m_TickPositions.begin() + static_cast<std::ptrdiff_t>(before),
                               m_TickPositions.end());
        // DrawTicks goes right from the trigger and then left, for example 300, 400, 200, 100, so
        // neighbours are adjacent only after sorting. The half ticks are not added to
        // m_TickPositions and so get no grid line.
        std::sort(ticks.begin(), ticks.end());
        for (std::size_t k = 1; k < ticks.size(); ++k)
        {
            const int middle = ticks[k - 1] + (ticks[k] - ticks[k - 1]) / 2;
            if (middle > m_PlotLeft && middle < rightLimit)
            {
                canvas->MoveTo(middle, m_Baseline - TICK);
                canvas->LineTo(middle, m_Baseline + TICK);
            }
        }
    }
    canvas->Restore();
}

void CChannelBase::DrawGrid(CCanvas* canvas)
{
    if (canvas == nullptr)
        return;
    canvas->Save();
    canvas->SetPen({PenStyle::dotted, 1, canvas->GetSystemColour(COLOR_GRAYTEXT)});
    canvas->SetTransparentBackground();
    const int width = PlotWidth();
    for (const int y : m_GridRows)
    {
        canvas->MoveTo(m_PlotLeft, y);
        canvas->LineTo(m_PlotLeft + width, y);
    }
    for (const int x : m_TickPositions)
    {
        canvas->MoveTo(x, m_Baseline - m_HalfHeight);
        canvas->LineTo(x, m_Baseline + m_HalfHeight);
    }
    canvas->Restore();
}

// Samples outside the visible range are pinned to the plot's edges, the last visible one to its
// final pixel column. These cases need no time scale; only a sample in between fails without one.
bool CChannelBase::SampleToX(int sample, int* x)
{
    if (x == nullptr)
        return false;
    const int first = FirstVisible();
    const int last = LastVisible();
    if (sample < first)
    {
        *x = m_PlotLeft;
        return true;
    }
    if (sample >= last)
    {
        *x = m_PlotLeft + PlotWidth() - 1;
        return true;
    }
    const double p = PixelsPerMs();
    if (!(p > 0.0))
        return false;
    *x = m_PlotLeft + ToCanvasCoordinate((GetSampleTime(static_cast<std::uint32_t>(sample)) -
                                          GetSampleTime(static_cast<std::uint32_t>(first))) *
                                         p);
    return true;
}

// Positions left or right of the plot give the first or last visible sample. Inside it, the
// distance from the left edge becomes milliseconds, 42 pixels at 4 per ms being 10.5, and the pane
// finds the sample. On failure neither output is written, and both may be null.
bool CChannelBase::XToSample(int x, int* sample, int* sample2)
{
    const int dx = x - m_PlotLeft;
    int result = 0;
    if (dx < 0)
        result = FirstVisible();
    else if (dx > PlotWidth())
        result = LastVisible();
    else
    {
        const double p = PixelsPerMs();
        if (!(p > 0.0) || m_Pane == nullptr)
            return false;
        result = m_Pane->TimeToSample(dx / p);
    }
    if (sample != nullptr)
        *sample = result;
    if (sample2 != nullptr)
        *sample2 = result;
    return true;
}

// A positive PixelsPerMs implies a pane, for without one the visible range is empty; m_Pane
// therefore needs no test of its own. The time shown is the channel's own, with its skew taken
// off.
bool CChannelBase::XToTimeText(int x, int, std::string& text)
{
    int sample = 0;
    if (!(PixelsPerMs() > 0.0) || !XToSample(x, &sample, nullptr) || sample < 0)
        return false;
    text =
        m_Pane->GetTimeScale().FormatScaleTime(GetSampleTime(static_cast<std::uint32_t>(sample)) - GetSkew());
    return true;
}

// A negative sample counts as time 0. Without a pane the text is emptied and the result is still
// true.
bool CChannelBase::GetSampleTimeText(int sample, std::string& text, bool withSkew)
{
    const double time = sample >= 0 ? GetSampleTime(static_cast<std::uint32_t>(sample)) : 0.0;
    text =
        m_Pane != nullptr ? m_Pane->GetTimeScale().FormatScaleTime(withSkew ? time - GetSkew() : time) : "";
    return true;
}

// Gives the distance in ms between the position x and the sample found there, after that sample is
// moved by the skew. At 10.5 ms from the left edge, with the sample at 10 ms and a skew of 0.2, it
// is |10.5 - 9.8| = 0.7. As an absolute value it suits comparing which channel's sample lies
// nearest.
double CChannelBase::GetTimeOffsetAtX(int x, double* skew)
{
    const double p = PixelsPerMs();
    const double m = p > 0.0 ? (x - m_PlotLeft) / p : 0.0;
    const int sample = m_Pane != nullptr ? m_Pane->TimeToSample(m) : 0;
    const int first = FirstVisible();
    const double offset = GetSampleTime(static_cast<std::uint32_t>(sample < 0 ? 0 : sample)) -
                          GetSampleTime(static_cast<std::uint32_t>(first < 0 ? 0 : first));
    if (skew != nullptr)
        *skew = GetSkew();
    return std::fabs(m - (offset - GetSkew()));
}

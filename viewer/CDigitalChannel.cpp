/*
 * Answers which state a two-state channel has at a sample and draws its runs as bars. The value
 * texts and IsHighAt go through StateAt, which finds the transition in force in the reader.
 * DrawCurve walks the transitions itself, from the one in force at the first visible sample, and
 * takes bar heights from BarHeight. Inversion changes only the drawing and the name label; the
 * texts and IsHighAt keep reporting the recorded state.
 */
#include "viewer/CDigitalChannel.h"

#include "platform/Resources.h"
#include "recorder_reader/DigitalChannelReader.h"
#include "viewer/DisturbanceViewpane.h"
#include "viewer/SampleColumns.h"
#include "viewer/ViewerStringIds.h"

#include <algorithm>

CDigitalChannel::CDigitalChannel(DigitalChannelReader* channel, DisturbanceViewpane* pane)
    : CChannelBase(CHANNEL_DIGITAL, channel != nullptr ? channel->GetMetadata() : nullptr, channel, pane,
                   false),
      m_Digital(channel)
{
}

// Leaves state untouched when it returns false, so callers must test the result before using it.
bool CDigitalChannel::StateAt(std::uint32_t sample, int& state) const
{
    if (m_Digital == nullptr || sample >= m_Digital->GetSampleCount())
        return false;
    TransitionalChannelReader::TransitionPosition position = nullptr, end = nullptr;
    m_Digital->FindAt(position, sample);
    m_Digital->End(end);
    if (position == nullptr || position == end)
        return false;
    state = DigitalChannelReader::TransitionAt(position).state;
    return true;
}

bool CDigitalChannel::IsHighAt(std::uint32_t sample) const
{
    int state = 0;
    return StateAt(sample, state) && state == DigitalTransition::HIGH;
}

bool CDigitalChannel::GetValueText(std::uint32_t sample, std::string& text)
{
    int state = 0;
    if (!StateAt(sample, state))
        return false;
    switch (state)
    {
    case DigitalTransition::UNDEFINED:
        text = LoadString(Viewer::IDS_UNKNOWN);
        return true;
    case DigitalTransition::LOW:
        text = LoadString(Viewer::IDS_OFF);
        return true;
    case DigitalTransition::HIGH:
        text = LoadString(Viewer::IDS_ON);
        return true;
    default:
        return false;
    }
}

bool CDigitalChannel::GetRawValueText(std::uint32_t sample, std::string& text)
{
    int state = 0;
    if (!StateAt(sample, state))
        return false;
    switch (state)
    {
    case DigitalTransition::UNDEFINED:
        text = "?";
        return true;
    case DigitalTransition::LOW:
        text = "0";
        return true;
    case DigitalTransition::HIGH:
        text = "1";
        return true;
    default:
        return false;
    }
}

bool CDigitalChannel::GetValueTextAtX(int x, int, std::string& text)
{
    int sample = 0;
    // A negative sample has to stop here: the cast below would turn -1 into 4294967295.
    if (!XToSample(x, &sample, nullptr) || sample < 0)
        return false;
    return GetValueText(static_cast<std::uint32_t>(sample), text);
}

// Inversion swaps high and low but leaves an undefined state as it is. With full = 12 and offset
// on, high gives 12, low 6 and undefined 3; with offset off only high has a bar and the others
// give 0.
int CDigitalChannel::BarHeight(int state, int full, bool offset) const
{
    const bool high = m_Inverted ? state == DigitalTransition::LOW : state == DigitalTransition::HIGH;
    const bool low = m_Inverted ? state == DigitalTransition::HIGH : state == DigitalTransition::LOW;
    if (high)
        return full;
    if (!offset)
        return 0;
    if (low)
        return full / 2;
    return state == DigitalTransition::UNDEFINED ? full / 4 : 0;
}

void CDigitalChannel::DrawCurve(CCanvas* canvas, const dt_rect& band)
{
    if (canvas == nullptr || m_Digital == nullptr)
        return;
    const COLORREF barColour = m_Colour != m_DefaultColour ? m_Colour : 0xD4D4D4;
    canvas->Save();
    // The font has to be set before the text is measured, because the height of the name becomes
    // the full bar height.
    if (m_Font != nullptr)
        canvas->SetFont(m_Font);
    const std::string name = (m_Inverted ? "!  " : "") + GetName();
    const int full = canvas->GetTextExtent(GetName()).cy;
    const std::uint32_t count = m_Digital->GetSampleCount();
    const int firstVisible = FirstVisible();
    const int lastVisible = LastVisible();
    if (count == 0 || firstVisible < 0 || lastVisible < firstVisible)
    {
        canvas->Restore();
        return;
    }
    const auto first = static_cast<std::uint32_t>(firstVisible);
    const auto last = std::min(static_cast<std::uint32_t>(lastVisible), count - 1);
    const bool offset = m_Pane != nullptr && m_Pane->GetDigitalOffset();
    const dt_sample_axis axis = SampleAxis();
    canvas->SetPen(m_SolidPen);
    // Fills upward from the baseline and outlines the left, top and right sides. With the baseline
    // at 200 and a height of 12 the top is at 188; with equal left and right edges the outline is
    // a single vertical stroke.
    auto bar = [&](int left, int right, int height)
    {
        const int top = m_Baseline - height;
        canvas->FillRectangle({left, top, right, m_Baseline}, barColour);
        canvas->MoveTo(left, m_Baseline);
        canvas->LineTo(left, top);
        canvas->LineTo(right, top);
        canvas->LineTo(right, m_Baseline);
    };
    TransitionalChannelReader::TransitionPosition position = nullptr, end = nullptr;
    m_Digital->FindAt(position, first);
    m_Digital->End(end);
    while (position != nullptr && position != end)
    {
        const DigitalTransition& run = DigitalChannelReader::TransitionAt(position);
        // The run in force at the first visible sample may have begun earlier, so its start is
        // moved into view: with first = 100, a run from sample 40 starts at 100.
        const auto start = static_cast<std::uint32_t>(std::clamp<std::int64_t>(run.startSample, first, last));
        const bool more =
            position + 1 != end &&
            DigitalChannelReader::TransitionAt(position + 1).startSample <= static_cast<std::int64_t>(last);
        // A bar reaches to the column where the next run begins, so neighbouring bars leave no
        // gap; the last visible run ends at the last sample.
        const auto stop =
            more ? static_cast<std::uint32_t>(DigitalChannelReader::TransitionAt(position + 1).startSample)
                 : last;
        const int xs = axis.Column(start);
        const int xe = axis.Column(stop);
        if (more && xe == xs)
        {
            // Several changes on one column are drawn once, as the highest of their bars; the
            // changes between are not visited one by one.
            const std::uint32_t columnEnd =
                LastSampleOnColumn(start, last, xs, [&axis](std::uint32_t s) { return axis.Column(s); });
            TransitionalChannelReader::TransitionPosition inForce = nullptr;
            m_Digital->FindAt(inForce, columnEnd);
            int height = 0;
            int walked = 0;
            // Looks at up to eight runs from the current one and then at the one in force at the
            // column's end, which bounds the work however many changes share the column.
            for (auto at = position; at != inForce && walked < 8; ++at, ++walked)
                height =
                    std::max(height, BarHeight(DigitalChannelReader::TransitionAt(at).state, full, offset));
            height =
                std::max(height, BarHeight(DigitalChannelReader::TransitionAt(inForce).state, full, offset));
            if (height > 0)
                bar(xs, xs, height);
            // Goes on with the run in force at the column's end, so that its part beyond this
            // column is still drawn; the increment keeps the loop from standing still.
            if (inForce == position)
                ++position;
            else
                position = inForce;
            continue;
        }
        const int height = BarHeight(run.state, full, offset);
        // A run without samples draws no bar.
        if (height > 0 && stop > start)
            bar(xs, xe, height);
        if (!more)
            break;
        ++position;
    }
    canvas->SetTextColour(m_Colour);
    DrawNameLabel(*canvas, band, name);
    canvas->Restore();
}

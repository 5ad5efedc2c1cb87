/*
 * Gives the text in force at a sample and draws the text states as boxes with their text inside.
 * GetValueTextAtX turns a column into a sample for GetValueText, which relies on the virtual
 * GetTextAt, so an override there changes the displayed value too. DrawCurve uses none of them: it
 * walks the reader's transitions across the visible samples.
 */
#include "viewer/CLogicalChannel.h"

#include "platform/Resources.h"
#include "recorder_reader/LogicalChannelReader.h"
#include "viewer/SampleColumns.h"
#include "viewer/ViewerStringIds.h"

#include <algorithm>

CLogicalChannel::CLogicalChannel(LogicalChannelReader* channel, DisturbanceViewpane* pane)
    : CChannelBase(CHANNEL_LOGICAL, channel != nullptr ? channel->GetMetadata() : nullptr, channel, pane,
                   false),
      m_Logical(channel)
{
}

// Clears the text first, so a missing reader or a sample without a transition yields an empty text
// rather than the caller's old one; the result is true in these cases as well.
bool CLogicalChannel::GetTextAt(std::uint32_t sample, std::string& text)
{
    text.clear();
    if (m_Logical == nullptr)
        return true;
    TransitionalChannelReader::TransitionPosition position = nullptr, end = nullptr;
    m_Logical->FindAt(position, sample);
    m_Logical->End(end);
    if (position != nullptr && position != end)
        text = LogicalChannelReader::TransitionAt(position).text;
    return true;
}

bool CLogicalChannel::GetValueText(std::uint32_t sample, std::string& text)
{
    GetTextAt(sample, text);
    if (text.empty())
        text = LoadString(Viewer::IDS_UNKNOWN);
    return true;
}

bool CLogicalChannel::GetValueTextAtX(int x, int, std::string& text)
{
    int sample = 0;
    if (!XToSample(x, &sample, nullptr) || sample < 0)
        return false;
    return GetValueText(static_cast<std::uint32_t>(sample), text);
}

void CLogicalChannel::DrawCurve(CCanvas* canvas, const dt_rect& band)
{
    if (canvas == nullptr || m_Logical == nullptr)
        return;
    canvas->Save();
    if (m_Font != nullptr)
        canvas->SetFont(m_Font);
    const std::string name = GetName();
    const int height = canvas->GetTextExtent(name).cy;
    const int slant = canvas->GetTextExtent("U").cx;
    // Drawn before the test for visible samples, so the name appears even when there is nothing to
    // plot.
    DrawNameLabel(*canvas, band, name);
    const std::uint32_t count = m_Logical->GetSampleCount();
    const int firstVisible = FirstVisible();
    const int lastVisible = LastVisible();
    if (count == 0 || firstVisible < 0 || lastVisible < firstVisible)
    {
        canvas->Restore();
        return;
    }
    const auto first = static_cast<std::uint32_t>(firstVisible);
    const auto last = std::min(static_cast<std::uint32_t>(lastVisible), count - 1);
    const dt_sample_axis axis = SampleAxis();
    const int top = m_Baseline - height;
    canvas->SetPen({PenStyle::solid, 1, m_Colour});
    canvas->SetTransparentBackground();
    TransitionalChannelReader::TransitionPosition begin = nullptr, position = nullptr, end = nullptr;
    m_Logical->Begin(begin);
    m_Logical->FindAt(position, first);
    m_Logical->End(end);
    while (position != nullptr && position != end)
    {
        const LogicalTransition& state = LogicalChannelReader::TransitionAt(position);
        // A state that began before the first visible sample starts at the plot's left edge with a
        // vertical side, as its change is out of view.
        const bool before = state.startSample < static_cast<std::int64_t>(first);
        const bool more =
            position + 1 != end &&
            LogicalChannelReader::TransitionAt(position + 1).startSample <= static_cast<std::int64_t>(last);
        const auto stop =
            more ? static_cast<std::uint32_t>(LogicalChannelReader::TransitionAt(position + 1).startSample)
                 : last;
        const int xs = before ? m_PlotLeft : axis.Column(static_cast<std::uint32_t>(state.startSample));
        int xe = axis.Column(stop);
        if (more && xe == xs && !before)
        {
            // Several changes on one column: one stroke, the changes between not visited.
            const std::uint32_t columnEnd =
                LastSampleOnColumn(static_cast<std::uint32_t>(state.startSample), last, xs,
                                   [&axis](std::uint32_t s) { return axis.Column(s); });
            TransitionalChannelReader::TransitionPosition inForce = nullptr;
            m_Logical->FindAt(inForce, columnEnd);
            if (xs < band.right)
            {
                canvas->MoveTo(xs, m_Baseline);
                canvas->LineTo(xs, top);
            }
            // Continues with the state in force at the column's end, which may extend beyond it;
            // stepping on when that is the current one ensures progress.
            position = inForce == position ? position + 1 : inForce;
            continue;
        }
        const bool cut = xe > band.right;
        if (cut)
            xe = band.right;
        // An undefined state (the readers' "-1") has no box.
        if (!state.text.empty() && state.text != "-1" && xs < band.right)
        {
            // Both slants must fit: with slant = 8, a box from 100 to 160 has its top from 108 to
            // 152, while a box under 16 wide gets upright sides. The record's first state has no
            // rising slant, and one that is cut off or last in view has no falling one.
            const bool wide = xe - xs >= 2 * slant;
            const bool rise = wide && !before && position != begin;
            const bool fall = wide && more && !cut;
            const int upperLeft = rise ? xs + slant : xs;
            const int upperRight = fall ? xe - slant : xe;
            canvas->MoveTo(xs, m_Baseline);
            canvas->LineTo(upperLeft, top);
            canvas->LineTo(upperRight, top);
            canvas->LineTo(xe, m_Baseline);
            const std::string& text = state.text;
            // Centres the text in the part of the top to the right of m_LabelLimit: between 108
            // and 152, a text 20 wide starts at 108 + (44 - 20) / 2 = 120. A text that does not
            // fit is left out.
            const int left = std::max(upperLeft, m_LabelLimit);
            const dt_size size = canvas->GetTextExtent(text);
            if (!text.empty() && size.cx < upperRight - left)
                canvas->DrawText(left + (upperRight - left - size.cx) / 2, m_Baseline - size.cy - 1, text);
        }
        if (!more)
            break;
        ++position;
    }
    canvas->Restore();
}

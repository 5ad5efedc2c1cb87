/*
 * Keeps two sequences in step: the listed channels, and the rows, where the fixed rows come first
 * and the channel rows follow in the order of adding. The first channel added builds the fixed
 * rows, later ones append one row each, and a new sample rewrites the value texts in place.
 * Whether there is a delay row is decided both when building and when filling, so the remote delay
 * must not change between zero and nonzero while channels are listed. RowsChanged tells a derived
 * class whether rows came or went, or just their contents changed.
 */
#include "viewer/CTimeSliderRows.h"

#include "platform/Resources.h"
#include "recorder_reader/GenericChannelReader.h"
#include "viewer/CChannelBase.h"
#include "viewer/ViewerStringIds.h"

#include <algorithm>

using namespace Viewer;

void CTimeSliderRows::Clear()
{
    m_Channels.clear();
    m_Rows.clear();
    m_FixedRows = 0;
    RowsChanged(true);
}

void CTimeSliderRows::AddChannel(CChannelBase* channel)
{
    if (channel == nullptr || std::find(m_Channels.begin(), m_Channels.end(), channel) != m_Channels.end())
        return;
    // The fixed rows wait for the first channel, so a list without channels stays empty. There are
    // 4 with a remote delay and 3 without.
    if (m_Channels.empty())
    {
        m_Rows.clear();
        m_Rows.push_back({LoadString(IDS_SLIDER_SAMPLE), {}, 0, false});
        if (m_RemoteDelay != 0)
            m_Rows.push_back({LoadString(IDS_SLIDER_REMOTE_DELAY), {}, 0, false});
        m_Rows.push_back({LoadString(IDS_SLIDER_TIME), {}, 0, false});
        m_Rows.push_back({SINGLE_SEPARATOR, {}, 0, true});
        m_FixedRows = static_cast<int>(m_Rows.size());
    }
    m_Channels.push_back(channel);
    m_Rows.push_back({channel->GetName(), {}, channel->GetColour(), false});
    RowsChanged(true);
}

void CTimeSliderRows::UpdateChannel(CChannelBase* channel)
{
    const auto found = std::find(m_Channels.begin(), m_Channels.end(), channel);
    if (found == m_Channels.end())
        return;
    // Channel i sits at row m_FixedRows + i: with 4 fixed rows the second channel is row 5.
    m_Rows[static_cast<std::size_t>(m_FixedRows + (found - m_Channels.begin()))].colour =
        channel->GetColour();
    RowsChanged(false);
}

void CTimeSliderRows::ShowValuesAt(int sample)
{
    m_Sample = sample;
    if (m_Channels.empty())
        return;
    CChannelBase& reference = *m_Channels.front();
    const int count = reference.GetReaderChannel() != nullptr
                          ? static_cast<int>(reference.GetReaderChannel()->GetSampleCount())
                          : 0;
    std::size_t row = 0;
    m_Rows[row++].value = std::to_string(sample);
    if (m_RemoteDelay != 0)
        m_Rows[row++].value = std::to_string(m_RemoteDelay);
    // The period after the sample; at the last sample the one before it, so that no time past the
    // recording is asked for.
    double period = 0.0;
    if (sample >= 0 && sample + 1 < count)
        period = reference.GetSampleTime(static_cast<std::uint32_t>(sample + 1)) -
                 reference.GetSampleTime(static_cast<std::uint32_t>(sample));
    else if (sample > 0 && sample + 1 == count)
        period = reference.GetSampleTime(static_cast<std::uint32_t>(sample)) -
                 reference.GetSampleTime(static_cast<std::uint32_t>(sample - 1));
    std::string time;
    reference.GetSampleTimeText(sample, time, false);
    m_Rows[row++].value = time;
    ++row; // the separator
    // Half a period is where a neighbouring sample becomes the nearer one. With a period of 1.0, a
    // skew of 0.6 selects sample + 1, -0.6 selects sample - 1 and 0.4 keeps the sample.
    const double half = period * 0.5;
    for (CChannelBase* channel : m_Channels)
    {
        // The sample nearest in time once the channel's skew is taken into account.
        const double skew = channel->GetSkew();
        int shown = sample;
        if (skew <= 0.0 && -skew >= half)
            shown = std::max(sample - 1, 0);
        else if (skew > 0.0 && skew >= half)
            shown = std::min(sample + 1, count);
        channel->SetUseReferenceSkew(true);
        std::string value;
        // A channel without a text at the sample shows none, not the value of another sample.
        if (shown < 0 || !channel->GetValueText(static_cast<std::uint32_t>(shown), value))
            value.clear();
        channel->SetUseReferenceSkew(false);
        m_Rows[row++].value = value;
    }
    RowsChanged(false);
}

bool CTimeSliderRows::IsSeparator(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_Rows.size()))
        return false;
    const std::string& label = m_Rows[static_cast<std::size_t>(row)].label;
    return label == SINGLE_SEPARATOR || label == DOUBLE_SEPARATOR;
}

int CTimeSliderRows::SkipSeparators(int row, bool downwards) const
{
    if (!IsSeparator(row))
        return row;
    const int rows = static_cast<int>(m_Rows.size());
    // The first pass searches in the key's direction, the second the opposite way. With the
    // separator at row 3, a key down lands on row 4 and a key up on row 2.
    for (const int step : {downwards ? 1 : -1, downwards ? -1 : 1})
        for (int candidate = row + step; candidate >= 0 && candidate < rows; candidate += step)
            if (!IsSeparator(candidate))
                return candidate;
    return row;
}

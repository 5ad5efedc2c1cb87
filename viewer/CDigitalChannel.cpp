#include "viewer/CDigitalChannel.h"

#include "platform/Resources.h"
#include "recorder_reader/DigitalChannelReader.h"
#include "viewer/ViewerStringIds.h"

CDigitalChannel::CDigitalChannel(DigitalChannelReader* channel, DisturbanceViewpane* pane)
    : CChannelBase(CHANNEL_DIGITAL, channel != nullptr ? channel->GetMetadata() : nullptr, channel, pane,
                   false),
      m_Digital(channel)
{
}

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
    if (!XToSample(x, &sample, nullptr) || sample < 0)
        return false;
    return GetValueText(static_cast<std::uint32_t>(sample), text);
}

void CDigitalChannel::DrawCurve(CCanvas*, const dt_rect&) {}

#include "viewer/CLogicalChannel.h"

#include "platform/Resources.h"
#include "recorder_reader/LogicalChannelReader.h"
#include "viewer/ViewerStringIds.h"

CLogicalChannel::CLogicalChannel(LogicalChannelReader* channel, DisturbanceViewpane* pane)
    : CChannelBase(CHANNEL_LOGICAL, channel != nullptr ? channel->GetMetadata() : nullptr, channel, pane,
                   false),
      m_Logical(channel)
{
}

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

void CLogicalChannel::DrawCurve(CCanvas*, const dt_rect&) {}

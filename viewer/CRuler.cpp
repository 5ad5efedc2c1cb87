/*
 * Places and draws the ruler's cursor marker. SetMarker stores the sample and works out the
 * marker's rectangle before any drawing; DrawCurve draws the marker line and replaces that
 * rectangle with the one it drew, keeping a copy as the previous one.
 */
#include "viewer/CRuler.h"

// The base is built on the two members below before they exist; it only keeps their addresses.
CRuler::CRuler(DisturbanceDataReader* reader, DisturbanceViewpane* pane)
    : CChannelBase(CHANNEL_RULER, &m_RulerMetadata, &m_RulerReader, pane, true),
      m_RulerReader(&m_RulerMetadata, reader)
{
    m_TickLabels = true;
}

void CRuler::SetMarker(int sample)
{
    m_MarkerSample = sample;
    const int first = FirstVisible();
    const int last = LastVisible();
    // The last visible sample counts as outside, so last - first is at least 1 in the division
    // below.
    if (sample < first || sample >= last || first == last)
    {
        m_MarkerRectangle = {};
        return;
    }
    const int x =
        m_PlotLeft + static_cast<int>(static_cast<long long>(sample - first) * PlotWidth() / (last - first));
    m_MarkerRectangle = {x - 2, m_Baseline - 14, x + 2, m_Baseline + 2};
}

void CRuler::DrawCurve(CCanvas* canvas, const dt_rect&)
{
    const int first = FirstVisible();
    const int last = LastVisible();
    if (canvas == nullptr || !m_MarkerShown || m_MarkerSample < first || m_MarkerSample >= last)
        return;
    // The position follows the sample times here, while SetMarker spaces samples evenly by index.
    const int x = ToCanvasCoordinate(m_PlotLeft + (GetSampleTime(static_cast<std::uint32_t>(m_MarkerSample)) -
                                                   GetSampleTime(static_cast<std::uint32_t>(first))) *
                                                      PixelsPerMs());
    canvas->Save();
    canvas->SetPen({PenStyle::solid, 3, m_MarkerColour});
    canvas->MoveTo(x, m_Baseline - 12);
    canvas->LineTo(x, m_Baseline);
    canvas->Restore();
    m_MarkerRectangle = {x - 2, m_Baseline - 14, x + 2, m_Baseline + 2};
    m_PreviousMarkerRectangle = m_MarkerRectangle;
}

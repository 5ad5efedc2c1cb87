#include "viewer/CRuler.h"

// The base is built on the two members below before they exist; it only keeps their addresses.
CRuler::CRuler(DisturbanceDataReader* reader, DisturbanceViewpane* pane)
    : CChannelBase(CHANNEL_RULER, &m_RulerMetadata, &m_RulerReader, pane, true),
      m_RulerReader(&m_RulerMetadata, reader)
{
    m_TickLabels = true;
}

void CRuler::DrawCurve(CCanvas*, const dt_rect&) {}

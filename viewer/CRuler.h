#pragma once

// The time ruler: a channel without a recorded signal that draws the time axis with its labels
// and the marker of the cursor sample. It carries its own reader channel and metadata.

#include "viewer/CChannelBase.h"
#include "viewer/RulerMetadataContainer.h"
#include "viewer/RulerReader.h"

class CRuler : public CChannelBase
{
public:
    CRuler(DisturbanceDataReader* reader, DisturbanceViewpane* pane);

    int GetAxisWidth(CCanvas*) override { return 0; }
    int GetLabelHeight(CCanvas*) override { return 0; }
    bool GetValueText(std::uint32_t, std::string&) override { return false; }
    bool GetValueTextAtX(int, int, std::string&) override { return false; }
    bool GetRawValueText(std::uint32_t, std::string&) override { return false; }
    void DrawCurve(CCanvas* canvas, const dt_rect& band) override;

    // The cursor marker on the sample; -1 or a sample outside the visible range shows none.
    void SetMarker(int sample);
    // Drawing without the marker (a printed ruler).
    void SetMarkerShown(bool shown) { m_MarkerShown = shown; }

    const dt_rect& GetMarkerRectangle() const { return m_MarkerRectangle; }
    const dt_rect& GetPreviousMarkerRectangle() const { return m_PreviousMarkerRectangle; }
    int GetMarkerSample() const { return m_MarkerSample; }
    COLORREF GetMarkerColour() const { return m_MarkerColour; }

private:
    dt_rect m_MarkerRectangle;
    dt_rect m_PreviousMarkerRectangle;
    int m_MarkerSample = 0;
    COLORREF m_MarkerColour = 0x0000FF;
    bool m_MarkerShown = true;
    RulerMetadataContainer m_RulerMetadata;
    RulerReader m_RulerReader;
};

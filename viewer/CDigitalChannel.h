#pragma once

// A two-state channel: "On", "Off" or "Unknown" at a sample, inverted on demand, drawn as bars
// for its runs of one state.

#include "viewer/CChannelBase.h"

class DigitalChannelReader;

class CDigitalChannel : public CChannelBase
{
public:
    CDigitalChannel(DigitalChannelReader* channel, DisturbanceViewpane* pane);

    int GetAxisWidth(CCanvas*) override { return 0; }
    int GetLabelHeight(CCanvas*) override { return 0; }
    bool GetValueText(std::uint32_t sample, std::string& text) override;
    bool GetValueTextAtX(int x, int ignored, std::string& text) override;
    // "1", "0" or "?".
    bool GetRawValueText(std::uint32_t sample, std::string& text) override;
    void DrawCurve(CCanvas* canvas, const dt_rect& band) override;

    // Inside the channel and high there.
    bool IsHighAt(std::uint32_t sample) const;
    bool IsInverted() const { return m_Inverted; }
    void SetInverted(bool inverted) { m_Inverted = inverted; }
    DigitalChannelReader* GetDigitalReader() const { return m_Digital; }

private:
    // The state in force at the sample; false outside the channel or without a record.
    bool StateAt(std::uint32_t sample, int& state) const;
    // The bar height of a state; 0 where the state draws no bar.
    int BarHeight(int state, int full, bool offset) const;

    DigitalChannelReader* m_Digital;
    bool m_Inverted = false;
};

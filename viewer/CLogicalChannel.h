#pragma once

// A text-valued channel: the text of the state in force at a sample.

#include "viewer/CChannelBase.h"

class LogicalChannelReader;

class CLogicalChannel : public CChannelBase
{
public:
    CLogicalChannel(LogicalChannelReader* channel, DisturbanceViewpane* pane);

    int GetAxisWidth(CCanvas*) override { return 0; }
    int GetLabelHeight(CCanvas*) override { return 0; }
    // The state's text, "Unknown" for an empty one; always true.
    bool GetValueText(std::uint32_t sample, std::string& text) override;
    bool GetValueTextAtX(int x, int ignored, std::string& text) override;
    void DrawCurve(CCanvas* canvas, const dt_rect& band) override;
    // The state's text as it is, empty included.
    virtual bool GetTextAt(std::uint32_t sample, std::string& text);

    LogicalChannelReader* GetLogicalReader() const { return m_Logical; }

private:
    LogicalChannelReader* m_Logical;
};

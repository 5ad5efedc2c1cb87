#pragma once

// What the channel objects, the ruler and the time scale ask of the data manager: the visible
// sample range, the shared time scale with its plot and label widths, and the recording's reader.

#include <vector>

class CCanvas;
class CChannelBase;
class DisturbanceDataReader;
class TimeAxisScale;

class DisturbanceViewpane
{
public:
    virtual ~DisturbanceViewpane() = default;

    virtual void SetVisibleRange(int first, int last) = 0;
    // The whole recording.
    virtual void ResetVisibleRange() = 0;
    virtual int GetFirstVisible() = 0;
    virtual int GetLastVisible() = 0;
    // The visible sample whose time lies nearest the given milliseconds after the first visible
    // sample; a tie goes to the later sample. 0 when the range is empty.
    virtual int TimeToSample(double ms) = 0;
    virtual TimeAxisScale& GetTimeScale() = 0;
    virtual int GetPlotWidth() = 0;
    // Sets the time scale up for a band from left to right on the canvas: the times of the visible
    // range, the width and the width of ten capital X as the least tick distance.
    virtual void ConfigureTimeScale(int left, int right, CCanvas* canvas) = 0;
    virtual int GetLabelWidth() = 0;
    // The widest value-axis label of the channels becomes the time scale's label width.
    virtual void ComputeLabelWidth(const std::vector<CChannelBase*>& channels, CCanvas* canvas) = 0;
    virtual DisturbanceDataReader* GetDisturbanceReader() = 0;
    // Whether digital channels also draw bars for their low and undefined states.
    virtual bool GetDigitalOffset() { return false; }

protected:
    DisturbanceViewpane() = default;
    DisturbanceViewpane(const DisturbanceViewpane&) = default;
    DisturbanceViewpane& operator=(const DisturbanceViewpane&) = default;
};

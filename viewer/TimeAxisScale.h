#pragma once

// The one time axis every channel shares: the label column and plot widths, the display unit of
// the visible time range and a tick step that keeps the ticks at least a given distance apart.

#include "viewer/TimeUnitConverter.h"
#include "viewer/dt_scale_step.h"

#include <memory>
#include <string>

class TimeAxisScale
{
public:
    explicit TimeAxisScale(std::unique_ptr<TimeUnitConverter> converter);

    // Times of the first and last visible sample, the width of the band area with its label
    // column, the least distance of two ticks in pixels.
    void SetupScale(double t0, double t1, int totalWidth, int minimumTickSpacing);
    // i steps from the trigger, with the step's decimals.
    std::string FormatTickLabel(int i) const;
    std::string GetScaleUnitLabel() const;
    std::string FormatScaleTime(double ms) const;

    int GetLabelWidth() const { return m_LabelWidth; }
    void SetLabelWidth(int width) { m_LabelWidth = width; }
    int GetPlotWidth() const { return m_PlotWidth; }
    // Pixels per display unit; 0 for a zero range.
    double GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    double GetRange() const { return m_Range; }
    const dt_scale_step& GetTickStep() const { return m_TickStep; }
    // The distance of two ticks in pixels.
    double GetTickDistance() const { return m_TickStep.step * m_PixelsPerUnit; }
    bool IsValid() const { return m_Valid; }
    const TimeUnitConverter& GetConverter() const { return *m_Converter; }

private:
    int m_LabelWidth = 0;
    int m_PlotWidth = 0;
    double m_PixelsPerUnit = 0.0;
    double m_Range = 0.0;
    dt_scale_step m_TickStep;
    std::unique_ptr<TimeUnitConverter> m_Converter;
    bool m_Valid = false;
};

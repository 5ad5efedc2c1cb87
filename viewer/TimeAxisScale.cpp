#include "viewer/TimeAxisScale.h"

#include "viewer/ValueText.h"

#include <cmath>

TimeAxisScale::TimeAxisScale(std::unique_ptr<TimeUnitConverter> converter)
    : m_TickStep(ScaleSteps()[0]),
      m_Converter(converter ? std::move(converter) : std::make_unique<TimeUnitConverter>())
{
}

void TimeAxisScale::SetupScale(double t0, double t1, int totalWidth, int minimumTickSpacing)
{
    m_PlotWidth = totalWidth - m_LabelWidth;
    m_Range = t1 - t0;
    m_Converter->ChooseUnit(t0, t1);
    // A zero range has no finite scale: its axis draws no ticks and the step stays.
    const double units = m_Converter->Convert(m_Range);
    m_PixelsPerUnit = units != 0.0 && std::isfinite(units) ? m_PlotWidth / units : 0.0;
    // Ticks at least a pixel apart, so that an axis never draws more ticks than it has pixels.
    const double spacing = minimumTickSpacing < 1 ? 1.0 : minimumTickSpacing;
    for (const dt_scale_step& entry : ScaleSteps())
    {
        if (std::trunc(m_PixelsPerUnit * entry.step) >= spacing)
        {
            m_TickStep = entry;
            break;
        }
    }
    m_Valid = true;
}

std::string TimeAxisScale::FormatTickLabel(int i) const
{
    return ValueText::Fixed(i * m_TickStep.step, m_TickStep.decimals);
}

std::string TimeAxisScale::GetScaleUnitLabel() const
{
    return m_Converter->GetUnitLabel();
}

std::string TimeAxisScale::FormatScaleTime(double ms) const
{
    return m_Converter->FormatTime(ms, m_TickStep.decimals);
}

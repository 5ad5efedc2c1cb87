#pragma once

// The time units of the time axis: milliseconds, seconds, minutes, hours and days, chosen by half
// the visible range (10 of a unit make its threshold).

#include "viewer/BaseUnitConverter.h"

#include <array>

struct dt_time_unit
{
    int index = 0;
    double threshold = 0.0; // ms
    double msPerUnit = 1.0;
    char name[8] = "ms";
};

class TimeUnitConverter : public BaseUnitConverter
{
public:
    static constexpr int UNIT_COUNT = 5;
    static const std::array<dt_time_unit, UNIT_COUNT>& Units();

    TimeUnitConverter();

    // A zero range keeps the current unit.
    void ChooseUnit(double t0, double t1) override;
    double Convert(double ms) const override;
    // "[ms]", "[s]" and so on.
    std::string GetUnitLabel() const override;
    // The ms unit with the decimals asked for (-1: whole milliseconds); seconds with three decimals;
    // minutes and hours as whole parts before the seconds; days as whole days.
    std::string FormatTime(double ms, int decimals) const override;

    const dt_time_unit& GetCurrentUnit() const { return m_Current; }

private:
    dt_time_unit m_Current;
    int m_UnitCount = UNIT_COUNT;
};

#pragma once

// A display unit for a range of values: the unit chosen for the range, the conversion of a value
// into it, its label and the text of a value in it.

#include <string>

class BaseUnitConverter
{
public:
    virtual ~BaseUnitConverter() = default;
    virtual void ChooseUnit(double t0, double t1) = 0;
    virtual double Convert(double value) const = 0;
    virtual std::string GetUnitLabel() const = 0;
    virtual std::string FormatTime(double value, int decimals) const = 0;

protected:
    BaseUnitConverter() = default;
    BaseUnitConverter(const BaseUnitConverter&) = default;
    BaseUnitConverter& operator=(const BaseUnitConverter&) = default;
};

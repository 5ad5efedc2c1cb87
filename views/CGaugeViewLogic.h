#pragma once

// The measurement-device gauge without its window: which measured values of a node it shows (the
// average current, its maximum and the invalid flag), the scale the presentation mode of the
// device gives, and where the needles stand after each read. The window paints what this holds.

#include "views/CDiagramViewLogic.h"

#include <string>
#include <string_view>

class CGaugeViewLogic : public CDiagramViewLogic
{
public:
    static constexpr double OVER_RANGE = 1.03;
    static constexpr double INITIAL_SCALE_MAXIMUM = 1.2;
    static constexpr double INITIAL_STEP_BASE = 10.0;
    static constexpr int MAX_FAILED_MODES = 10;

    // One needle pair: the value shown (held at the over-range mark) and the unit of its label.
    struct dt_pointer
    {
        double value = 0.0;
    };

    // What the scale of the presentation mode gives.
    struct dt_scale
    {
        bool determined = false;
        double maximum = INITIAL_SCALE_MAXIMUM;
        double stepBase = INITIAL_STEP_BASE;
    };

    explicit CGaugeViewLogic(CViewHost& host) : CDiagramViewLogic(host) {}

    // Finds the average, maximum and invalid-flag entries of the node ("values" diagram structure,
    // else the node's own entry list); false, with nothing kept, unless average and maximum are there.
    bool ReadDiagramEntries(const std::string& nodePath);
    // True when an entry of the node's list that is not hidden is one of the three values.
    static bool HasDiagramData(CDataModelToHMI& model, const std::string& nodePath);

    // The scale for the device's presentation mode ("Relative", "Primary", "Secondary"); the
    // previous maximum and step base where the mode gives none.
    dt_scale GetScaleMaximum(double previousStepBase);
    // The value of a mapped model element: from the device for a measured value, else the model's
    // value of set 0; empty without a mapping.
    std::string GetMappedValue(std::string_view name);

    // Determines the scale, reads the values and moves the needles; false when the view went
    // while the read waited.
    bool RefreshValues();
    // Moves the pointer to the value of a device text ("130.5 A"); "?" keeps it and the last unit.
    void UpdatePointer(std::string_view text, dt_pointer& pointer, std::string& unit);

    double GetScaleMaximumValue() const { return m_dScaleMaximum; }
    double GetRangeMaximum() const { return OVER_RANGE * m_dScaleMaximum; }
    double GetStep() const { return m_dStepBase / 10.0; }
    const dt_pointer& GetAverage() const { return m_Average; }
    const dt_pointer& GetMaximum() const { return m_Maximum; }
    std::string GetAverageLabel() const;
    std::string GetMaximumLabel() const;
    const std::string& GetAverageName() const { return m_strAverageName; }
    const std::string& GetMaximumName() const { return m_strMaximumName; }
    // The invalid flag was "true" or the last read failed: the meter is greyed.
    bool IsGreyed() const { return m_bInvalid || !m_bLive; }
    int GetFailedModeCount() const { return m_nFailedModes; }

private:
    std::string m_strAverageName;
    std::string m_strMaximumName;
    std::string m_strAverageUnit;
    std::string m_strMaximumUnit;
    // The last unit seen in any value of this window.
    std::string m_strLastUnit;
    dt_pointer m_Average;
    dt_pointer m_Maximum;
    double m_dScaleMaximum = INITIAL_SCALE_MAXIMUM;
    double m_dStepBase = INITIAL_STEP_BASE;
    int m_nFailedModes = 0;
    bool m_bInvalid = false;
};

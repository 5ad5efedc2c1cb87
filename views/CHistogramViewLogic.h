#pragma once

// The load histogram without its window: the ten bands of a node, the twelve steps they are drawn
// as, the largest value seen since the window opened and the break of the time axis it gives.

#include "views/CDiagramViewLogic.h"

#include <array>
#include <string>
#include <vector>

class CHistogramViewLogic : public CDiagramViewLogic
{
public:
    static constexpr std::size_t BANDS = 10;
    static constexpr double BREAK_START = 1010.0;
    static constexpr double BREAK_GAP = 100.0;
    static const std::array<const char*, BANDS> BAND_NAMES;

    struct dt_point
    {
        std::string label;
        double value = 0.0;
    };

    explicit CHistogramViewLogic(CViewHost& host) : CDiagramViewLogic(host) {}

    // Finds the entry of every band ("values" diagram structure, else the node's own entries);
    // false, with nothing kept, unless all ten are there.
    bool ReadDiagramEntries(const std::string& nodePath);
    // True when an entry of the node's list that is not hidden names one of the bands.
    static bool HasDiagramData(CDataModelToHMI& model, const std::string& nodePath);

    // Reads the ten bands and makes the twelve points; a failed read keeps them. False when the
    // view went while the read waited.
    bool RefreshValues();
    // The twelve points of ten band texts: the first band twice and the last again, labelled " ",
    // the others "0.4" to "1.2"; the largest value takes any larger one.
    void SetBandValues(const std::vector<std::string>& texts);

    const std::vector<dt_point>& GetPoints() const { return m_Points; }
    double GetLargestValue() const { return m_dLargest; }
    // The break of the time axis, from 1010 to the largest value minus 100; false while that end
    // does not lie above the start (the axis is drawn unbroken then).
    bool GetScaleBreak(double& from, double& to) const;

private:
    std::vector<dt_point> m_Points;
    double m_dLargest = 0.0;
};

#pragma once

// The phasor diagram without its window: the magnitude and angle entries of the three phase
// currents of a node, the series they make and the phasor of each phase after every read.

#include "views/CDiagramViewLogic.h"

#include <array>
#include <cstdint>
#include <string>

class CVectorViewLogic : public CDiagramViewLogic
{
public:
    static constexpr std::size_t PHASES = 3;

    struct dt_phase_series
    {
        std::string name;     // magnitude name "/" angle name
        std::uint32_t colour; // 0xRRGGBB
    };
    struct dt_phasor
    {
        double magnitude = 0.0;
        double angle = 0.0; // degrees
    };

    explicit CVectorViewLogic(CViewHost& host) : CDiagramViewLogic(host) {}

    // Finds magnitude and angle of each phase below the node ("L1" to "L3" diagram structures,
    // else the node's own entries); false, with nothing kept, unless every phase has both.
    bool ReadDiagramEntries(const std::string& nodePath);
    // Decided by the third phase: true when the node lists "IA1L3" or "IA1L3phi", not hidden.
    static bool HasDiagramData(CDataModelToHMI& model, const std::string& nodePath);

    // Reads the six values and moves the phasors; a failed read keeps them. False when the view
    // went while the read waited.
    bool RefreshValues();

    const std::vector<dt_phase_series>& GetSeries() const { return m_Series; }
    // The phasors of the last successful read; empty before one.
    const std::vector<dt_phasor>& GetPhasors() const { return m_Phasors; }

private:
    std::vector<dt_phase_series> m_Series;
    std::vector<dt_phasor> m_Phasors;
    std::int32_t m_nColourCounter = 0;
};

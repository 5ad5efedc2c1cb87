/*
 * Finds the magnitude and angle entries of three phases, makes one named and coloured series of
 * each pair and turns the read texts into phasors. ReadDiagramEntries appends the value keys as
 * magnitude, angle, phase by phase. RefreshValues relies on exactly that order when it pairs the
 * values again.
 */
#include "views/CVectorViewLogic.h"

#include "datamodel/CDataModelToHMI.h"
#include "views/CViewHost.h"
#include "views/DiagramValues.h"

#include <algorithm>

namespace
{

// The diagram structure of a phase and the element names by which its two entries are recognised.
struct dt_phase
{
    const char* element;
    const char* magnitude;
    const char* angle;
};

constexpr std::array<dt_phase, CVectorViewLogic::PHASES> PHASE_TABLE = {{
    {"L1", "IA1L1", "IA1L1phi"},
    {"L2", "IA1L2", "IA1L2phi"},
    {"L3", "IA1L3", "IA1L3phi"},
}};

constexpr std::array<std::uint32_t, CVectorViewLogic::PHASES> COLOURS = {
    0x800000, // Maroon
    0x006400, // DarkGreen
    0x4169E1, // RoyalBlue
};

} // namespace

bool CVectorViewLogic::ReadDiagramEntries(const std::string& nodePath)
{
    CDataModelToHMI* model = m_Host.GetModel();
    if (model == nullptr || nodePath.empty())
        return false;
    // Also serves as the switch of the loop: once it is "entryList", no further structure is asked
    // for, even if a later phase has one.
    std::string type = "diaStruct";
    std::vector<dt_parameter_info> kept;
    for (const dt_phase& phase : PHASE_TABLE)
    {
        std::string element =
            type == "diaStruct" ? model->GetDiagramStructure(nodePath, phase.element) : std::string();
        if (element.empty())
        {
            // Once one phase has no structure of its own, every later one uses the node's entries.
            element = nodePath;
            type = "entryList";
        }
        std::vector<dt_parameter_info> entries = GetKeptEntries(*model, element, type);
        kept.insert(kept.end(), std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    }
    struct dt_found
    {
        std::string magnitudePath, magnitudeName, anglePath, angleName;
    };
    std::array<dt_found, PHASES> found;
    for (std::size_t i = 0; i < PHASES; ++i)
    {
        // The search covers the entries of all phases and does not stop at a match, so the last
        // entry of a name wins.
        for (const dt_parameter_info& entry : kept)
        {
            if (entry.elementName == PHASE_TABLE[i].magnitude)
            {
                found[i].magnitudePath = entry.valuePath;
                found[i].magnitudeName = entry.shortText;
            }
            else if (entry.elementName == PHASE_TABLE[i].angle)
            {
                found[i].anglePath = entry.valuePath;
                found[i].angleName = entry.shortText;
            }
        }
        // A phase is complete with both of its values.
        if (found[i].magnitudePath.empty() || found[i].anglePath.empty())
            return false;
    }
    // Members change only from here on, after all phases proved complete; the early returns above
    // leave the object as it was.
    for (const dt_found& phase : found)
    {
        // Keeps the index within COLOURS: the counter runs 0, 1, 2, and at 3 the next series
        // starts again with colour 0.
        const std::int32_t index =
            m_nColourCounter >= static_cast<std::int32_t>(PHASES) ? 0 : m_nColourCounter;
        m_nColourCounter = index + 1;
        m_Series.push_back(
            {phase.magnitudeName + "/" + phase.angleName, COLOURS[static_cast<std::size_t>(index)]});
        // Magnitude before angle: swapping these two lines would swap the two numbers of each
        // phasor.
        m_ValueKeys.push_back(model->StripRootPath(phase.magnitudePath));
        m_ValueKeys.push_back(model->StripRootPath(phase.anglePath));
    }
    m_strNodePath = nodePath;
    return true;
}

// Looks at names only; ReadDiagramEntries can still return false for a node that passes here.
bool CVectorViewLogic::HasDiagramData(CDataModelToHMI& model, const std::string& nodePath)
{
    const std::vector<std::string> names = GetKeptListNames(model, nodePath);
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name) { return name == "IA1L3" || name == "IA1L3phi"; });
}

bool CVectorViewLogic::RefreshValues()
{
    std::vector<std::string> values;
    const ReadResult result = ReadValues(values);
    // Tested first, before any member is touched, because the view went while the read waited.
    if (result == ReadResult::gone)
        return false;
    // Without keys nothing was read, so the live flag and the phasors stay as they are.
    if (result == ReadResult::noKeys)
        return true;
    m_bLive = result == ReadResult::read;
    if (!m_bLive)
        return true;
    m_Phasors.clear();
    // Takes the values in pairs: "12.5", "30" becomes magnitude 12.5 and angle 30. A value left
    // without a partner is dropped, and a text without a number counts as 0.0.
    for (std::size_t i = 0; i + 1 < values.size() && m_Phasors.size() < PHASES; i += 2)
        m_Phasors.push_back(
            {DiagramValues::ReadDecimal(values[i]), DiagramValues::ReadDecimal(values[i + 1])});
    return true;
}

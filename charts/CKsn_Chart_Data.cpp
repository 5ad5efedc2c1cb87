// The chart manager: the kind table, identifying the kinds of a function, the chart objects, the
// calculation with the combined kinds and the lists of the add-or-remove-curves dialog.
#include "charts/CKsn_Chart_Data.h"

#include "charts/CDataModelChartAccess.h"
#include "charts/CDifferentialProtectionCharts.h"
#include "charts/CGroundFaultDirectionCharts.h"
#include "charts/CLoadBlinderCharts.h"
#include "charts/CLossOfExcitationCharts.h"
#include "charts/COutOfStepCharts.h"
#include "charts/COverExcitationCharts.h"
#include "charts/COvercurrentDifferentialProtectionCharts.h"
#include "charts/CPhaseDistanceCharts.h"
#include "charts/CThermalOverloadCharts.h"
#include "charts/CTimeOvercurrentCharts.h"
#include "charts/CUnbalancedCharts.h"
#include "charts/CUserDefinedPointsCharts.h"
#include "charts/CVoltageRestraintCharts.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Log.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace
{

// The kind numbers used here are the ones CreateCharts, ChartOfKind and ReadSettings switch on, so
// a new row needs a case in each of them.
std::vector<dt_chart_kind> BuildKindTable()
{
    const std::vector<std::string> outOfStepPaths = {
        "MultiSet/Zone/Mho/PsImpRch", "MultiSet/Zone/Mho/PsImpAng", "MultiSet/Zone/Mho/OfsImpRch",
        "MultiSet/Zone/Mho/OfsImpAng"};
    const std::vector<std::string> overcurrentTripPaths = {"MultiSet/Fct/Char", "MultiSet/Fct/DEFT/t"};
    const std::vector<std::string> overcurrentResetPaths = {"MultiSet/Fct/INV/ResetMode"};
    // Two sides with seven polygon settings each, then four mho settings: any of these 18 paths
    // identifies a distance function.
    std::vector<std::string> distancePaths;
    for (const char* side : {"Ps", "Ng"})
    {
        for (const char* name :
             {"ImpRch", "ImpAng", "ImpRchAng1", "ImpRchAng2", "RisRch", "RisAng1", "RisAng2"})
            distancePaths.push_back(std::string("MultiSet/Fct/Polygon/") + side + name);
    }
    for (const char* name : {"PsImpRch", "PsImpAng", "OfsImpRch", "OfsImpAng"})
        distancePaths.push_back(std::string("MultiSet/Fct/Mho/") + name);

    // The columns are kind, setting paths, class, alternative class, document groups, and lowest
    // and highest diagram version. An empty group list accepts every group, while {""} accepts
    // only a module without one; that separates kind 8 from 9 and kind 10 from 12, which share
    // class and some or all paths. As the rows stand, no entry matches two of them, so their order
    // does not matter.
    return {
        {7, {"MultiSet/LVRTProfile/Vstart"}, "LVRT", "", {}, "1", "1"},
        {19, {"MultiSet/VCharacteristics/Vstart"}, "VProtection", "", {}, "1", "1"},
        {0, {"SingleSet/Fct/BreakerCurve/CurveSettings/Point1/Current1"}, "BreakerWear", "", {}, "1", "1"},
        {14, overcurrentTripPaths, "Pdoc", "zuPDOC", {}, "1", "2"},
        {15, overcurrentResetPaths, "Pdoc", "zuPDOC", {}, "1", "2"},
        {1, overcurrentTripPaths, "Edoc", "zuEDOC", {}, "1", "2"},
        {2, overcurrentResetPaths, "Edoc", "zuEDOC", {}, "1", "2"},
        {6, {"MultiSet/Fct/LOE_ZP"}, "LossOfExcitation", "", {}, "1", "1"},
        {16, {"MultiSet/Fct/VrestrainedMAX"}, "Pdoc", "", {}, "1", "2"},
        {3, {"MultiSet/Fct/Id_min"}, "Id", "", {}, "1", "2"},
        {4, {"MultiSet/Fct/Ide_min"}, "Ide", "", {}, "1", "2"},
        {18, {"MultiSet/Fct/K"}, "ThermalOverload", "", {}, "1", "1"},
        {9,
         {"MultiSet/Fct/INV/K", "MultiSet/Fct/INV/Tmax", "MultiSet/Fct/INV/Tmin", "MultiSet/Fct/I2FLA"},
         "NPSI",
         "",
         {"46G_DEFT", "46G_INV"},
         "1",
         "1"},
        {8,
         {"MultiSet/Fct/INV/K", "MultiSet/Fct/Char", "MultiSet/Fct/I2", "MultiSet/Fct/I2FLA",
          "MultiSet/Fct/DEFT/t"},
         "NPSI",
         "",
         {""},
         "1",
         "1"},
        {11, {"MultiSet/Fct/CurveShape", "MultiSet/Fct/TimeMultiplier"}, "OverExcitation", "", {}, "1", "1"},
        {13, distancePaths, "PDIS", "", {}, "1", "1"},
        {10, outOfStepPaths, "OutOfStep", "", {""}, "1", "1"},
        {12, outOfStepPaths, "OutOfStep", "", {"PSB"}, "1", "1"},
        {5,
         {"MultiSet/Fct/RisLoad", "MultiSet/Fct/PsAngLoad", "MultiSet/Fct/NgAngLoad"},
         "LoadBlinder",
         "",
         {},
         "1",
         "1"},
        {20, {"MultiSet/Fct/Vgt", "MultiSet/Fct/t"}, "OCDProt", "", {}, "1", "1"},
        {21, {"MultiSet/Fct/Vgt", "MultiSet/Fct/t"}, "OCDSV", "", {}, "1", "1"},
        {22, {"SingleSet/Directional/PhaseSystemMTA"}, "VT_2_1", "", {}, "1", "1"},
        {23, {"SingleSet/Directional/IRDirCtrl"}, "VT_2_1", "", {}, "1", "1"},
        {24, {"SingleSet/Directional/IXDirCtrl"}, "VT_2_1", "", {}, "1", "1"},
    };
}

bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// The copy into a string supplies the terminating null that strtoll needs and a view may lack.
// "12abc" gives 12, a leading minus sign is honoured, and "99999999999" is held to 2147483647.
int CKsn_Chart_Data::LeadingInt(std::string_view text)
{
    // The leading decimal digits (0 without any), held to the range of int however many there are.
    const long long value = std::strtoll(std::string(text).c_str(), nullptr, 10);
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Built on the first call and kept for the rest of the program, so the reference stays valid.
const std::vector<dt_chart_kind>& CKsn_Chart_Data::KindTable()
{
    static const std::vector<dt_chart_kind> table = BuildKindTable();
    return table;
}

// The manager is its own owner. A chart object replaces the pointer with the manager, so the
// selection getters work the same from either.
CKsn_Chart_Data::CKsn_Chart_Data() : m_pOwner(this), m_KindTable(KindTable()) {}

CKsn_Chart_Data::~CKsn_Chart_Data() = default;

// Wraps the data model in an access object that this manager owns, because the other overload
// keeps just a raw pointer to what it is given.
bool CKsn_Chart_Data::Initialize(CDataModelToHMI* model, std::string_view functionPath)
{
    if (model == nullptr)
        return false;
    m_pOwnedAccess = std::make_unique<CDataModelChartAccess>(*model);
    return Initialize(m_pOwnedAccess.get(), functionPath);
}

// Fails without a model, when no entry of the function has a chart kind, or when the kind is out
// of range. The model is not owned here and must outlive the use of this object.
bool CKsn_Chart_Data::Initialize(CChartModelAccess* model, std::string_view functionPath)
{
    m_pModel = model;
    m_FunctionPath = functionPath;
    if (m_pModel == nullptr)
        return false;
    IdentifyKinds();
    if (m_MatchedKinds.empty())
        return false;
    return CreateCharts();
}

// Walks the visible list entries of the function and collects each matching kind once. The order
// of the entries, not of the kind table, decides which is current: if the characteristic of a
// "Pdoc" function is listed before its reset mode, kind 14 becomes current and 15 is merely added
// to the matched kinds.
void CKsn_Chart_Data::IdentifyKinds()
{
    dt_parameter_info entry;
    for (bool more = m_pModel->GetFirstListEntry(m_FunctionPath, entry); more;
         more = m_pModel->GetNextListEntry(m_FunctionPath, entry))
    {
        if (entry.view == "hidden")
            continue;
        dt_module_info module;
        if (!m_pModel->GetModuleInfo(entry.modelPath, module))
            continue;
        dt_chart_kind row;
        if (!MatchKind(entry.modelPath, module, row))
            continue;
        const bool known =
            std::any_of(m_MatchedKinds.begin(), m_MatchedKinds.end(),
                        [&](const dt_chart_kind& matched) { return matched.kind == row.kind; });
        if (!known)
            m_MatchedKinds.push_back(row);
        // A further entry of the first kind takes it again; a second kind never replaces the first.
        if (m_MatchedKinds.size() == 1)
        {
            m_CurrentKind = m_MatchedKinds.front();
            m_CurrentFunction = module;
        }
    }
}

// A module without a version is accepted. Otherwise the leading number must lie within the row's
// limits, both included: for "1" to "2", the text "2.5" counts as 2 and passes, while text without
// digits counts as 0 and fails.
bool CKsn_Chart_Data::IsVersionAccepted(const dt_chart_kind& kind, const std::string& versionDiagram)
{
    if (versionDiagram.empty())
        return true;
    const int version = LeadingInt(versionDiagram);
    return version >= LeadingInt(kind.minimumVersion) && version <= LeadingInt(kind.maximumVersion);
}

// Class, version, document group and path must all fit. The path test is for equality: a module of
// class "Id" at path P is kind 3 for the entry P/MultiSet/Fct/Id_min and for no other entry. The
// output row is left untouched when nothing matches.
bool CKsn_Chart_Data::MatchKind(const std::string& entryPath, const dt_module_info& module,
                                dt_chart_kind& row) const
{
    bool matched = false;
    // The last matching row wins.
    for (const dt_chart_kind& kind : m_KindTable)
    {
        // The check for an empty alternative keeps a module without a class name from matching the
        // rows that have no alternative.
        if (module.mdm != kind.className &&
            (kind.alternativeClassName.empty() || module.mdm != kind.alternativeClassName))
            continue;
        if (!IsVersionAccepted(kind, module.versionDiagram))
            continue;
        if (!kind.docGroups.empty() && !Contains(kind.docGroups, module.docGroup))
            continue;
        const bool onPath =
            std::any_of(kind.settingPaths.begin(), kind.settingPaths.end(),
                        [&](const std::string& suffix) { return entryPath == module.path + "/" + suffix; });
        if (onPath)
        {
            row = kind;
            matched = true;
        }
    }
    return matched;
}

// May be called again at no cost: a chart object that exists is kept, and ReadSettings relies on
// this. The cast to unsigned turns a negative kind into a large number, so one comparison rejects
// both ends. A kind in range without a case still returns true, and ChartOfKind then gives null.
bool CKsn_Chart_Data::CreateCharts()
{
    if (static_cast<unsigned>(m_CurrentKind.kind) > 24U)
        return false;
    CKsn_Chart_Data* owner = this;
    // Takes the chart class from the type of the pointer, so one lambda serves all the members.
    // Each chart is handed this manager as its owner.
    const auto make = [owner](auto& pointer)
    {
        using Chart = typename std::remove_reference_t<decltype(pointer)>::element_type;
        if (!pointer)
            pointer = std::make_unique<Chart>(owner);
    };
    switch (m_CurrentKind.kind)
    {
    case 0:
    case 7:
    case 19:
        make(m_pUserDefinedPointsCharts);
        break;
    case 1:
    case 2:
    case 14:
    case 15:
        make(m_pTimeOvercurrentCharts);
        break;
    case 3:
    case 4:
        make(m_pDifferentialProtectionCharts);
        break;
    // These three kinds can be drawn in one diagram, so all three objects are made: PartnersOfKind
    // hands out their pointers and they are used without a null check.
    case 5:
    case 12:
    case 13:
        make(m_pPhaseDistanceCharts);
        make(m_pLoadBlinderCharts);
        make(m_pOutOfStepCharts);
        break;
    case 6:
        make(m_pLossOfExcitationCharts);
        break;
    case 8:
    case 9:
        make(m_pUnbalancedCharts);
        break;
    case 10:
        make(m_pOutOfStepCharts);
        break;
    case 11:
        make(m_pOverExcitationCharts);
        break;
    case 16:
        make(m_pVoltageRestraintCharts);
        break;
    case 18:
        make(m_pThermalOverloadCharts);
        break;
    case 20:
    case 21:
        make(m_pOvercurrentDifferentialCharts);
        break;
    case 22:
    case 23:
    case 24:
        make(m_pGroundFaultDirectionCharts);
        break;
    default:
        break;
    }
    return true;
}

// Gives the object that draws the kind itself, still owned by the manager. Kinds 5, 12 and 13
// create the same three objects but each has a different main one; kind 12 shares its object with
// kind 10.
CKsn_Chart_Data* CKsn_Chart_Data::ChartOfKind(int kind) const
{
    switch (kind)
    {
    case 0:
    case 7:
    case 19:
        return m_pUserDefinedPointsCharts.get();
    case 1:
    case 2:
    case 14:
    case 15:
        return m_pTimeOvercurrentCharts.get();
    case 3:
    case 4:
        return m_pDifferentialProtectionCharts.get();
    case 5:
        return m_pLoadBlinderCharts.get();
    case 6:
        return m_pLossOfExcitationCharts.get();
    case 8:
    case 9:
        return m_pUnbalancedCharts.get();
    case 10:
    case 12:
        return m_pOutOfStepCharts.get();
    case 11:
        return m_pOverExcitationCharts.get();
    case 13:
        return m_pPhaseDistanceCharts.get();
    case 16:
        return m_pVoltageRestraintCharts.get();
    case 18:
        return m_pThermalOverloadCharts.get();
    case 20:
    case 21:
        return m_pOvercurrentDifferentialCharts.get();
    case 22:
    case 23:
    case 24:
        return m_pGroundFaultDirectionCharts.get();
    default:
        return nullptr;
    }
}

// The order matters: CalculateCharts stores one flag per partner in m_PartnerHasPoints, and
// MergeAxisScale matches flags to partners by position. The class name is what the user's
// selection is searched for.
std::vector<CKsn_Chart_Data::Partner> CKsn_Chart_Data::PartnersOfKind(int kind) const
{
    switch (kind)
    {
    case 5:
        return {{m_pPhaseDistanceCharts.get(), "PDIS"}, {m_pOutOfStepCharts.get(), "OutOfStep"}};
    case 12:
        return {{m_pPhaseDistanceCharts.get(), "PDIS"}, {m_pLoadBlinderCharts.get(), "LoadBlinder"}};
    case 13:
        return {{m_pLoadBlinderCharts.get(), "LoadBlinder"}, {m_pOutOfStepCharts.get(), "OutOfStep"}};
    default:
        return {};
    }
}

// Needs a model, which CalculateCharts checks before calling. The set number is cleared first, so
// a failed lookup cannot leave the one from an earlier round. The main chart then reads the
// current function, and for kinds 5, 12 and 13 the partners read the selected curves.
void CKsn_Chart_Data::ReadSettings()
{
    CreateCharts();
    m_CurrentSetNumber.clear();
    m_pModel->GetSetNumber(m_FunctionPath, m_CurrentSetNumber);
    const int kind = m_CurrentKind.kind;
    const dt_module_info& function = m_CurrentFunction;
    // A partner is cleared before it is read for the selection, so that a partner whose class is
    // selected but which reads nothing draws nothing instead of the curves of an earlier round.
    const auto readPartners = [&](bool distance, bool loadBlinder, bool outOfStep)
    {
        if (distance)
            m_pPhaseDistanceCharts->ClearSettings();
        if (loadBlinder)
            m_pLoadBlinderCharts->ClearSettings();
        if (outOfStep)
            m_pOutOfStepCharts->ClearSettings();
        for (const dt_module_info& curve : m_SelectedCurves)
        {
            // A selected curve of the main chart's own class falls through here, since its flag is
            // false. An out-of-step curve must also be of group "PSB", the same condition
            // GetAvailableCharts uses when it offers one.
            if (distance && curve.mdm == "PDIS")
                m_pPhaseDistanceCharts->ReadSettings(kind, curve);
            else if (loadBlinder && curve.mdm == "LoadBlinder")
                m_pLoadBlinderCharts->ReadSettings(kind, curve);
            else if (outOfStep && curve.mdm == "OutOfStep" && curve.docGroup == "PSB")
                m_pOutOfStepCharts->ReadSettings(kind, curve);
        }
    };
    switch (kind)
    {
    case 0:
    case 7:
    case 19:
        m_pUserDefinedPointsCharts->ReadSettings(kind);
        break;
    case 1:
    case 2:
    case 14:
    case 15:
        m_pTimeOvercurrentCharts->ReadSettings(kind);
        break;
    case 3:
    case 4:
        m_pDifferentialProtectionCharts->ReadSettings(kind);
        break;
    case 5:
        m_pLoadBlinderCharts->ReadSettings(5, function);
        readPartners(true, false, true);
        break;
    case 6:
        m_pLossOfExcitationCharts->ReadSettings(6);
        break;
    case 8:
    case 9:
        m_pUnbalancedCharts->ReadSettings(kind);
        break;
    case 10:
        m_pOutOfStepCharts->ReadSettings(10, function);
        break;
    case 11:
        m_pOverExcitationCharts->ReadSettings(11);
        break;
    case 12:
        m_pOutOfStepCharts->ReadSettings(12, function);
        readPartners(true, true, false);
        break;
    case 13:
        m_pPhaseDistanceCharts->ReadSettings(13, function);
        readPartners(false, true, true);
        break;
    case 16:
        m_pVoltageRestraintCharts->ReadSettings(16);
        break;
    case 18:
        m_pThermalOverloadCharts->ReadSettings(18);
        break;
    case 20:
    case 21:
        m_pOvercurrentDifferentialCharts->ReadSettings(kind, function);
        break;
    case 22:
    case 23:
    case 24:
        m_pGroundFaultDirectionCharts->ReadSettings(kind);
        break;
    default:
        break;
    }
}

namespace
{

bool HasPoints(const std::vector<dt_chart_curve>& curves)
{
    return std::any_of(curves.begin(), curves.end(),
                       [](const dt_chart_curve& curve) { return !curve.points.empty(); });
}

} // namespace

// Clears the results of the last round, rereads the settings, lets the main chart draw and then
// adds the curves of the selected partners. All charts append to the one vector, main chart first.
// The return value is that of the main chart alone, so partner curves may be present even when it
// is false.
bool CKsn_Chart_Data::CalculateCharts(std::vector<dt_chart_curve>& curves)
{
    curves.clear();
    m_TextLabels.clear();
    m_Reasons.clear();
    m_PartnerHasPoints.clear();
    const int kind = m_CurrentKind.kind;
    if (m_pModel == nullptr || static_cast<unsigned>(kind) > 24U)
        return false;
    ReadSettings();
    CKsn_Chart_Data* chart = ChartOfKind(kind);
    if (chart == nullptr)
        return false;

    const bool result = chart->CalculateCharts(curves);
    for (const Partner& partner : PartnersOfKind(kind))
    {
        bool drawn = false;
        if (IsCurveSelected(partner.className))
        {
            // A vector of its own lets HasPoints judge this partner's curves without those already
            // collected.
            std::vector<dt_chart_curve> added;
            partner.chart->CalculateCharts(added);
            drawn = HasPoints(added);
            curves.insert(curves.end(), added.begin(), added.end());
        }
        // Pushed for an unselected partner too, so that positions stay in step with
        // PartnersOfKind.
        m_PartnerHasPoints.push_back(drawn);
    }
    for (const std::string& reason : m_Reasons)
        LOG_WARNING_(this) << reason;
    return result;
}

// Starts from the main chart's axis and widens it to take in each partner that drew points: -10 to
// 10 with a partner at -4 to 25 becomes -10 to 25. Scaling, title and the other axis fields stay
// those of the main chart. Before the first CalculateCharts there are no flags, so partners are
// left out.
bool CKsn_Chart_Data::MergeAxisScale(bool (CKsn_Chart_Data::*slot)(dt_chart_axis&), dt_chart_axis& axis)
{
    CKsn_Chart_Data* chart = ChartOfKind(m_CurrentKind.kind);
    if (chart == nullptr)
        return false;
    // Calling a virtual function through a member pointer still dispatches on the object, so this
    // reaches the chart's own override.
    const bool result = (chart->*slot)(axis);
    const std::vector<Partner> partners = PartnersOfKind(m_CurrentKind.kind);
    for (std::size_t i = 0; i < partners.size() && i < m_PartnerHasPoints.size(); ++i)
    {
        if (!m_PartnerHasPoints[i])
            continue;
        dt_chart_axis added;
        (partners[i].chart->*slot)(added);
        axis.maximum = std::max(axis.maximum, added.maximum);
        axis.minimum = std::min(axis.minimum, added.minimum);
    }
    return result;
}

bool CKsn_Chart_Data::GetXAxisScale(dt_chart_axis& axis)
{
    return MergeAxisScale(&CKsn_Chart_Data::GetXAxisScale, axis);
}

bool CKsn_Chart_Data::GetYAxisScale(dt_chart_axis& axis)
{
    return MergeAxisScale(&CKsn_Chart_Data::GetYAxisScale, axis);
}

// Offers active modules of a class, except the current function, whose version fits the current
// kind; partner classes are held to that same version range. With sameDocGroupAsKind the groups
// come from the kind: a "46G_DEFT" function of kind 9 is also offered "46G_INV" modules. Otherwise
// the group must equal docGroup, where an empty text asks for modules without a group.
void CKsn_Chart_Data::AppendModules(std::string_view mdm, bool sameDocGroupAsKind, std::string_view docGroup,
                                    std::vector<dt_module_info>& charts)
{
    std::vector<dt_module_info> modules;
    m_pModel->GetModules(mdm, modules);
    for (const dt_module_info& module : modules)
    {
        if (!module.active || module.path == m_CurrentFunction.path ||
            !IsVersionAccepted(m_CurrentKind, module.versionDiagram))
            continue;
        bool passes = true;
        if (!sameDocGroupAsKind)
            passes = module.docGroup == docGroup;
        else if (!m_CurrentKind.docGroups.empty())
            passes = m_CurrentFunction.docGroup.empty() ? module.docGroup.empty()
                                                        : Contains(m_CurrentKind.docGroups, module.docGroup);
        if (passes)
            charts.push_back(module);
    }
}

// Lists the curves that can be added to the diagram: first the function's own class, then the
// classes its kind can be combined with. A function found under the alternative class, such as
// "zuPDOC", is offered modules of that class and not of "Pdoc".
bool CKsn_Chart_Data::GetAvailableCharts(std::vector<dt_module_info>& charts)
{
    charts.clear();
    if (m_pModel == nullptr)
        return false;
    const dt_chart_kind& kind = m_CurrentKind;
    const std::string& className =
        !kind.alternativeClassName.empty() && m_CurrentFunction.mdm == kind.alternativeClassName
            ? kind.alternativeClassName
            : kind.className;
    AppendModules(className, true, "", charts);
    switch (kind.kind)
    {
    case 5:
        AppendModules("PDIS", false, "", charts);
        AppendModules("OutOfStep", false, "PSB", charts);
        break;
    case 12:
        AppendModules("PDIS", false, "", charts);
        AppendModules("LoadBlinder", false, "", charts);
        break;
    case 13:
        AppendModules("LoadBlinder", false, "", charts);
        AppendModules("OutOfStep", false, "PSB", charts);
        break;
    // Kinds 20 and 21 offer each other's class but have no partner entry, because one chart object
    // serves both.
    case 20:
        AppendModules("OCDSV", false, "", charts);
        break;
    case 21:
        AppendModules("OCDProt", false, "", charts);
        break;
    default:
        break;
    }
    return !charts.empty();
}

// Depends on the set number that ReadSettings stores, so it gives false before the first
// calculation. With "4" sets and current set 2 the list is 1, 3, 4; with a single set that is
// current it is empty and the result false.
bool CKsn_Chart_Data::GetOtherSetNumbers(std::vector<int>& sets)
{
    sets.clear();
    if (m_pModel == nullptr || m_CurrentSetNumber.empty() || m_CurrentSetNumber == "0")
        return false;
    dt_main_attributes attributes;
    if (!m_pModel->GetMainAttributes(attributes))
        return false;
    // A damaged "multiSets" must not make a list of millions.
    const int count = std::min(LeadingInt(attributes.multiSets), MAX_PARAMETER_SETS);
    const int current = LeadingInt(m_CurrentSetNumber);
    for (int set = 1; set <= count; ++set)
    {
        if (set != current)
            sets.push_back(set);
    }
    return !sets.empty();
}

// Replaces the whole selection. Nothing is redrawn here: the curves change with the next
// CalculateCharts, which reads the settings again.
void CKsn_Chart_Data::SetSelection(const std::vector<dt_module_info>& curves, const std::vector<int>& sets)
{
    m_SelectedCurves = curves;
    m_SelectedSets = sets;
}

// Reads the owner's list, because a chart object's own copy is not the one SetSelection fills on
// the manager. False means that nothing is selected.
bool CKsn_Chart_Data::GetSelectedCharts(std::vector<dt_module_info>& curves) const
{
    curves.clear();
    const CKsn_Chart_Data& owner = *m_pOwner;
    curves = owner.m_SelectedCurves;
    return !curves.empty();
}

bool CKsn_Chart_Data::GetSelectedSets(std::vector<int>& sets) const
{
    sets.clear();
    const CKsn_Chart_Data& owner = *m_pOwner;
    sets = owner.m_SelectedSets;
    return !sets.empty();
}

// Compares the class alone, not the document group, so a selected curve of the class counts even
// if ReadSettings passes it over for its group.
bool CKsn_Chart_Data::IsCurveSelected(std::string_view className) const
{
    const CKsn_Chart_Data& owner = *m_pOwner;
    return std::any_of(owner.m_SelectedCurves.begin(), owner.m_SelectedCurves.end(),
                       [&](const dt_module_info& curve) { return curve.mdm == className; });
}

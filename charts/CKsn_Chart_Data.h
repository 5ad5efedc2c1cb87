#pragma once

// The chart manager: it identifies the chart kinds of one protection function from a fixed kind
// table, creates the chart objects a kind needs, lets them re-read their settings and compute
// their curves, merges the curves and axes of the combined kinds and offers what the
// add-or-remove-curves dialog lists.
//
// The same class is the base of every chart class. A chart object keeps a pointer to the manager
// that created it (its owner) and reaches the model, the current function, the selection and the
// helpers below only through it; the manager parts of a chart object stay unused.
//
// Settings that make a formula meaningless give no curve: the chart class says why (GetReasons,
// and one WARN line of the log each). No coordinate that leaves a chart class is infinite or not a
// number; the largest finite double (CHART_OPEN_END) stands for an open end.

#include "charts/CChartModelAccess.h"
#include "charts/ChartTypes.h"
#include "datamodel/DataModelTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;
class CTimeOvercurrentCharts;
class CUserDefinedPointsCharts;
class CLossOfExcitationCharts;
class CVoltageRestraintCharts;
class CDifferentialProtectionCharts;
class CThermalOverloadCharts;
class CUnbalancedCharts;
class COverExcitationCharts;
class CPhaseDistanceCharts;
class COutOfStepCharts;
class CLoadBlinderCharts;
class COvercurrentDifferentialProtectionCharts;
class CGroundFaultDirectionCharts;

class CKsn_Chart_Data
{
public:
    CKsn_Chart_Data();
    CKsn_Chart_Data(const CKsn_Chart_Data&) = delete;
    CKsn_Chart_Data& operator=(const CKsn_Chart_Data&) = delete;
    virtual ~CKsn_Chart_Data();

    // The axis scales of the current kind after CalculateCharts; false when the kind has no chart.
    virtual bool GetXAxisScale(dt_chart_axis& axis);
    virtual bool GetYAxisScale(dt_chart_axis& axis);

    // ---- The manager ----

    // Identifies the kinds of the function whose entry list is at the menu path and creates the
    // chart objects of the current kind; false when the function has no chart. The model (or the
    // access over it) is not owned and outlives the manager.
    bool Initialize(CDataModelToHMI* model, std::string_view functionPath);
    bool Initialize(CChartModelAccess* model, std::string_view functionPath);

    // Re-reads every setting and computes the curves of the current kind with those its combined
    // kinds add; true when the chart of the current kind produced curves. A chart class appends
    // the curves of the settings it read last.
    virtual bool CalculateCharts(std::vector<dt_chart_curve>& curves);

    void GetTextLabels(std::vector<dt_chart_label>& labels) const { labels = m_TextLabels; }
    // Why settings of the last calculation gave no curve (or no part of one), one text each.
    const std::vector<std::string>& GetReasons() const { return m_Reasons; }

    const std::vector<dt_chart_kind>& GetMatchedKinds() const { return m_MatchedKinds; }
    const dt_chart_kind& GetCurrentKind() const { return m_CurrentKind; }
    // The view selects a kind by handing a copy of one matched row.
    void SetCurrentKind(const dt_chart_kind& kind) { m_CurrentKind = kind; }
    const dt_module_info& GetCurrentFunction() const { return m_CurrentFunction; }
    const std::string& GetCurrentSetNumber() const { return m_CurrentSetNumber; }
    bool GetAlwaysShowLabels() const { return m_AlwaysShowLabels; }
    void SetAlwaysShowLabels() { m_AlwaysShowLabels = true; }
    bool GetAdaptiveValuesInUse() const { return m_AdaptiveValuesInUse; }

    // The further functions whose curves can be added, and the other parameter-set numbers.
    bool GetAvailableCharts(std::vector<dt_module_info>& charts);
    bool GetOtherSetNumbers(std::vector<int>& sets);
    void SetSelection(const std::vector<dt_module_info>& curves, const std::vector<int>& sets);
    bool GetSelectedCharts(std::vector<dt_module_info>& curves) const;
    bool GetSelectedSets(std::vector<int>& sets) const;

    // The fixed kind table: the 24 rows of the kinds 0 to 24 but 17, built once.
    static const std::vector<dt_chart_kind>& KindTable();

    // ---- Helpers of the chart classes, called on the owner ----

    static void JoinSettingPath(std::string& path, std::string_view modulePath, std::string_view suffix);
    // Calls `read` for what a chart draws of a function: the function at the current set, each
    // selected curve that `accept` takes (all when it is empty) at the current set, and the
    // function at each selected set.
    void ForEachCurveSource(const dt_module_info& function,
                            const std::function<bool(const dt_module_info&)>& accept,
                            const std::function<void(const dt_module_info&, const std::string&)>& read);
    // Appends the value of one setting (one record per adaptive set in use besides the default);
    // false, appending nothing, when the model does not know the path.
    bool ReadSetting(const std::string& path, const std::string& curveName, const std::string& setNumber,
                     std::vector<dt_chart_setting>& settings);
    // The same for a setting of a function: the path joined to the function's, the records
    // named and paired by the function.
    bool ReadFunctionSetting(const dt_module_info& function, std::string_view suffix,
                             const std::string& setNumber, std::vector<dt_chart_setting>& settings);
    bool ReadSettingValue(const std::string& path, const std::string& setNumber, double& value,
                          int adaptiveSet);
    bool IsSettingShown(const std::string& path, const std::string& setNumber);
    bool HasSettingValue(const std::string& path, const std::string& setNumber);

    // The first record of the set and curve; an empty record when the list has none of them.
    static dt_chart_setting FindSetting(const std::vector<dt_chart_setting>& settings,
                                        const std::string& setNumber, const std::string& curveName);
    // The record of a curve's own function and set: the one of its adaptive set, else the plain
    // value (adaptive set 0), which serves every adaptive set; null when there is none.
    static const dt_chart_setting* FindCurveSetting(const std::vector<dt_chart_setting>& settings,
                                                    const dt_chart_setting& curve);
    // What one read of a chart class covers: a function at a set (the key of its curves).
    static dt_chart_setting MakeSource(const dt_module_info& function, const std::string& setNumber);
    // One key per curve: for each source read (in order, each once) that any of the lists holds a
    // record of, one key for the default values and one for each further adaptive set they hold.
    static std::vector<dt_chart_setting>
    CurveKeys(const std::vector<dt_chart_setting>& sources,
              const std::vector<const std::vector<dt_chart_setting>*>& lists);

    static void GetPointRange(const std::vector<dt_chart_point>& points, dt_chart_range& range);
    static bool IsEmptyRange(const dt_chart_range& range) { return range.minX > range.maxX; }
    static double GetMargin(double value, double percent);
    void SetCurveLabel(const dt_chart_setting& setting, dt_chart_curve& curve) const;
    void AddTextLabel(const dt_chart_label& label) { m_pOwner->m_TextLabels.push_back(label); }
    bool IsCurveSelected(std::string_view className) const;

    // The text of one curve's settings for a reason: its name, set and adaptive set.
    static std::string CurveText(const dt_chart_setting& curve);
    void AddReason(const dt_chart_setting& curve, const std::string& why);

    // The integer value of a text's leading decimal digits (a version, a set count), 0 without any.
    static int LeadingInt(std::string_view text);
    // A value text as the C library reads it: the longest number at its start, 0 without one.
    static double ToDouble(const std::string& text);
    // The value of a curve's own record of a setting, 0 when it has none.
    static double CurveValue(const std::vector<dt_chart_setting>& settings, const dt_chart_setting& curve);
    static std::string CurveText(const std::vector<dt_chart_setting>& settings,
                                 const dt_chart_setting& curve);

    // False, with a reason, when a value that a formula needs is not a finite number, or not
    // above 0 where it must be.
    bool RequireFinite(const dt_chart_setting& curve, std::string_view name, double value);
    bool RequirePositive(const dt_chart_setting& curve, std::string_view name, double value);
    // False, with a reason, when a point of the curve is not finite: such a curve is dropped.
    bool RequireFinitePoints(const dt_chart_setting& curve, const dt_chart_curve& result);
    // An axis record with limits that are not finite gets the largest finite ones.
    static void KeepFinite(dt_chart_axis& axis);

    CChartModelAccess* GetModel() const { return m_pModel; }

    // The most parameter sets GetOtherSetNumbers lists.
    static constexpr int MAX_PARAMETER_SETS = 64;

protected:
    // The owner of a chart object: the manager that created it.
    CKsn_Chart_Data* m_pOwner = nullptr;

private:
    void IdentifyKinds();
    bool MatchKind(const std::string& entryPath, const dt_module_info& module, dt_chart_kind& row) const;
    static bool IsVersionAccepted(const dt_chart_kind& kind, const std::string& versionDiagram);
    bool CreateCharts();
    void ReadSettings();
    // The chart object of the current kind's own curves.
    CKsn_Chart_Data* ChartOfKind(int kind) const;
    // The combined kinds' further charts with the class that must be selected for each.
    struct Partner
    {
        CKsn_Chart_Data* chart;
        const char* className;
    };
    std::vector<Partner> PartnersOfKind(int kind) const;
    // One axis slot of the current kind's chart, widened by the same slot of each partner that drew.
    bool MergeAxisScale(bool (CKsn_Chart_Data::*slot)(dt_chart_axis&), dt_chart_axis& axis);
    void AppendModules(std::string_view mdm, bool sameDocGroupAsKind, std::string_view docGroup,
                       std::vector<dt_module_info>& charts);

    const std::vector<dt_chart_kind>& m_KindTable;
    std::vector<dt_chart_kind> m_MatchedKinds;

    std::unique_ptr<CTimeOvercurrentCharts> m_pTimeOvercurrentCharts;
    std::unique_ptr<CUserDefinedPointsCharts> m_pUserDefinedPointsCharts;
    std::unique_ptr<CLossOfExcitationCharts> m_pLossOfExcitationCharts;
    std::unique_ptr<CVoltageRestraintCharts> m_pVoltageRestraintCharts;
    std::unique_ptr<CDifferentialProtectionCharts> m_pDifferentialProtectionCharts;
    std::unique_ptr<CThermalOverloadCharts> m_pThermalOverloadCharts;
    std::unique_ptr<CUnbalancedCharts> m_pUnbalancedCharts;
    std::unique_ptr<COverExcitationCharts> m_pOverExcitationCharts;
    std::unique_ptr<CPhaseDistanceCharts> m_pPhaseDistanceCharts;
    std::unique_ptr<COutOfStepCharts> m_pOutOfStepCharts;
    std::unique_ptr<CLoadBlinderCharts> m_pLoadBlinderCharts;
    std::unique_ptr<COvercurrentDifferentialProtectionCharts> m_pOvercurrentDifferentialCharts;
    std::unique_ptr<CGroundFaultDirectionCharts> m_pGroundFaultDirectionCharts;

    CChartModelAccess* m_pModel = nullptr;
    std::unique_ptr<CChartModelAccess> m_pOwnedAccess;
    dt_chart_kind m_CurrentKind;
    std::string m_CurrentSetNumber;
    dt_module_info m_CurrentFunction;
    std::string m_FunctionPath;
    std::vector<dt_module_info> m_SelectedCurves;
    std::vector<int> m_SelectedSets;
    std::vector<dt_chart_label> m_TextLabels;
    std::vector<std::string> m_Reasons;
    // The partners of the last calculation that drew points, in the order of PartnersOfKind.
    std::vector<bool> m_PartnerHasPoints;
    bool m_AlwaysShowLabels = false;
    bool m_AdaptiveValuesInUse = false;
};

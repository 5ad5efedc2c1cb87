// The chart manager: the kind table, identifying a function's kinds, the combined kinds, the lists
// of the add-or-remove-curves dialog, the setting helpers and the reasons.
#include "ChartTestSupport.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>

using ChartTestSupport::Chart;

namespace
{

// Reduces the matched kinds to their numbers and keeps the manager's order, so that a comparison
// checks the order of the matches as well as the choice.
std::vector<int> Kinds(const CKsn_Chart_Data& manager)
{
    std::vector<int> kinds;
    for (const dt_chart_kind& kind : manager.GetMatchedKinds())
        kinds.push_back(kind.kind);
    return kinds;
}

// The name serves as both the last part of the path and the text, so a test can recognise a
// function by either. The defaults describe an available module of version 1 without a doc group;
// a test passes just what it wants to vary.
dt_module_info Module(const std::string& name, const std::string& mdm, const std::string& docGroup = "",
                      const std::string& versionDiagram = "1", bool active = true)
{
    dt_module_info module;
    module.path = "/root/MDM/" + name;
    module.text = name;
    module.mdm = mdm;
    module.docGroup = docGroup;
    module.versionDiagram = versionDiagram;
    module.active = active;
    return module;
}

// An entry list of one module; a suffix with a leading "!" is a hidden entry.
std::string AddEntries(CChartSettingsTable& table, const dt_module_info& module,
                       const std::vector<std::string>& suffixes)
{
    table.AddModule(module);
    std::vector<std::string> entries;
    for (std::string suffix : suffixes)
    {
        const bool hidden = suffix.starts_with('!');
        // The mark is taken off before the path is built, so a hidden entry has the same path as a
        // shown one and differs in its view alone.
        if (hidden)
            suffix.erase(0, 1);
        entries.push_back(module.path + "/" + suffix);
        CChartSettingsTable::Setting setting;
        setting.value = "1";
        setting.view = hidden ? "hidden" : "";
        table.SetSetting(entries.back(), "*", setting);
    }
    const std::string menu = "/root/HMI/Menu/Set1/" + module.text;
    // The menu path is what a test hands to Initialize, which gets from it to the entries and from
    // them to the module.
    table.AddEntryList(menu, "1", entries);
    return menu;
}

// One function to identify and the kinds expected of it. The entries stand in list order and the
// kinds in the order of their first match; an empty kinds list means that Initialize has to fail.
struct IdentifyCase
{
    // Printed with a failed check, since all cases run through the same lines.
    const char* what;
    const char* mdm;
    const char* docGroup;
    const char* versionDiagram;
    std::vector<std::string> entries;
    std::vector<int> kinds;
};

} // namespace

// The numbers 0 to 24 are 25, and without 17 they are 24. That count is expected both of the rows
// and of the set of their numbers, and as a set drops duplicates, equal counts mean that no kind
// has two rows. A new kind has to change these figures.
TEST(ChartKindTable, HoldsTheKindsZeroToTwentyFourButSeventeenOnceEach)
{
    std::set<int> kinds;
    for (const dt_chart_kind& row : CKsn_Chart_Data::KindTable())
        kinds.insert(row.kind);
    EXPECT_EQ(CKsn_Chart_Data::KindTable().size(), 24u);
    EXPECT_EQ(kinds.size(), 24u);
    EXPECT_EQ(kinds.count(17), 0u);
    // A std::set is sorted, so its last element is the largest kind.
    EXPECT_EQ(*kinds.rbegin(), 24);
    // Built once: every manager and chart object shares the same rows.
    EXPECT_EQ(&CKsn_Chart_Data::KindTable(), &CKsn_Chart_Data::KindTable());
}

// A kind needs a match in class, doc group, version and entry path together, and each case varies
// one or more of these. The order of the result follows the entry list and not the kind table:
// Char before ResetMode gives 1, 2 for the earth function, and the reverse gives 2, 1. A further
// entry of a kind already found adds nothing, as the case with Char and DEFT/t shows, which gives
// 14 once.
TEST(ChartKinds, AreIdentifiedByClassDocGroupVersionAndEntryPath)
{
    const std::vector<IdentifyCase> cases = {
        {"earth: trip then reset",
         "Edoc",
         "",
         "1",
         {"MultiSet/Fct/Char", "MultiSet/Fct/INV/ResetMode"},
         {1, 2}},
        {"earth: reset first",
         "Edoc",
         "",
         "1",
         {"MultiSet/Fct/INV/ResetMode", "MultiSet/Fct/DEFT/t"},
         {2, 1}},
        {"further line class",
         "zuPDOC",
         "",
         "2",
         {"MultiSet/Fct/DEFT/t", "MultiSet/Fct/INV/ResetMode"},
         {14, 15}},
        {"kind found once", "Pdoc", "", "1", {"MultiSet/Fct/Char", "MultiSet/Fct/DEFT/t"}, {14}},
        {"voltage restrained",
         "Pdoc",
         "",
         "",
         {"MultiSet/Fct/VrestrainedMAX", "MultiSet/Fct/Char"},
         {16, 14}},
        {"NPSI without doc group", "NPSI", "", "1", {"MultiSet/Fct/INV/K"}, {8}},
        {"NPSI 46G_INV", "NPSI", "46G_INV", "1", {"MultiSet/Fct/INV/K"}, {9}},
        {"NPSI 46G_DEFT", "NPSI", "46G_DEFT", "1", {"MultiSet/Fct/I2FLA"}, {9}},
        {"NPSI of another doc group", "NPSI", "46Q", "1", {"MultiSet/Fct/INV/K", "MultiSet/Fct/Char"}, {}},
        {"out of step", "OutOfStep", "", "1", {"MultiSet/Zone/Mho/PsImpRch"}, {10}},
        {"power swing blocking", "OutOfStep", "PSB", "1", {"MultiSet/Zone/Mho/OfsImpAng"}, {12}},
        {"hidden entries select nothing",
         "Edoc",
         "",
         "1",
         {"!MultiSet/Fct/Char", "MultiSet/Fct/INV/ResetMode"},
         {2}},
        {"only hidden entries", "LossOfExcitation", "", "1", {"!MultiSet/Fct/LOE_ZP"}, {}},
        {"version 3", "Pdoc", "", "3", {"MultiSet/Fct/Char"}, {}},
        {"version 2 on a row up to 1", "LossOfExcitation", "", "2", {"MultiSet/Fct/LOE_ZP"}, {}},
        {"version 2 on a row up to 2", "Id", "", "2", {"MultiSet/Fct/Id_min"}, {3}},
        {"no version matches every row", "ThermalOverload", "", "", {"MultiSet/Fct/K"}, {18}},
        {"version text without digits", "ThermalOverload", "", "v", {"MultiSet/Fct/K"}, {}},
        {"a path of another kind's class", "Ide", "", "1", {"MultiSet/Fct/Id_min"}, {}},
        {"direction modes",
         "VT_2_1",
         "",
         "1",
         {"SingleSet/Directional/IXDirCtrl", "SingleSet/Directional/PhaseSystemMTA",
          "SingleSet/Directional/IRDirCtrl"},
         {24, 22, 23}},
        {"OCDSV", "OCDSV", "", "1", {"MultiSet/Fct/t"}, {21}},
        {"an entry beside the kind's paths", "LoadBlinder", "", "1", {"MultiSet/Fct/Other"}, {}},
    };
    // Table and manager are new for each case, so no module or match of one case can reach the
    // next.
    for (const IdentifyCase& test : cases)
    {
        CChartSettingsTable table;
        const std::string menu =
            AddEntries(table, Module("F", test.mdm, test.docGroup, test.versionDiagram), test.entries);
        CKsn_Chart_Data manager;
        // The result has to agree with the list of kinds in both directions: true with at least
        // one match, false with none.
        EXPECT_EQ(manager.Initialize(&table, menu), !test.kinds.empty()) << test.what;
        EXPECT_EQ(Kinds(manager), test.kinds) << test.what;
        if (!test.kinds.empty())
        {
            // The first match becomes the current kind, so the entry list also decides which chart
            // is the main one.
            EXPECT_EQ(manager.GetCurrentKind().kind, test.kinds.front()) << test.what;
            EXPECT_EQ(manager.GetCurrentFunction().path, "/root/MDM/F") << test.what;
        }
    }
}

// The ways to end up without a chart: a menu path without an entry list, a null model, and an
// entry whose module is not in the table. Each has to give false and not a crash.
TEST(ChartKinds, AFunctionWithoutEntryListOrModuleHasNoChart)
{
    CChartSettingsTable table;
    CKsn_Chart_Data manager;
    EXPECT_FALSE(manager.Initialize(&table, "/root/HMI/Menu/Set1/None"));
    // The casts pick the overload; a bare nullptr would fit both pointer types and be ambiguous.
    EXPECT_FALSE(manager.Initialize(static_cast<CChartModelAccess*>(nullptr), "/x"));
    EXPECT_FALSE(manager.Initialize(static_cast<CDataModelToHMI*>(nullptr), "/x"));
    // An entry no module holds is passed over.
    table.AddEntryList("/root/HMI/Menu/Set1/Loose", "1", {"/root/MDM/Nowhere/MultiSet/Fct/Char"});
    // A manager of its own, so the failed calls above have no part in this result.
    CKsn_Chart_Data loose;
    EXPECT_FALSE(loose.Initialize(&table, "/root/HMI/Menu/Set1/Loose"));
    std::vector<dt_chart_curve> curves;
    // After a failed Initialize the manager can still be called: the calculation and the axis
    // query both answer false.
    EXPECT_FALSE(loose.CalculateCharts(curves));
    dt_chart_axis axis;
    EXPECT_FALSE(loose.GetXAxisScale(axis));
}

// Two functions of one class share an entry list. In list order the entries give kind 14 for
// First, 14 for Second, 15 for First and 14 for Second. The second entry moves the current
// function to Second; the third adds kind 15 but leaves the function, because 15 is not the first
// kind found. The result is kinds 14, 15 with Second as the function.
TEST(ChartKinds, AFurtherEntryOfTheFirstKindTakesItsFunctionButASecondKindNeverReplacesIt)
{
    CChartSettingsTable table;
    const dt_module_info first = Module("First", "Pdoc");
    const dt_module_info second = Module("Second", "Pdoc");
    table.AddModule(first);
    table.AddModule(second);
    table.AddEntryList("/root/HMI/Menu/Set1/Mixed", "1",
                       {first.path + "/MultiSet/Fct/Char", second.path + "/MultiSet/Fct/DEFT/t",
                        first.path + "/MultiSet/Fct/INV/ResetMode", second.path + "/MultiSet/Fct/Char"});
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, "/root/HMI/Menu/Set1/Mixed"));
    EXPECT_EQ(Kinds(manager), (std::vector<int>{14, 15}));
    EXPECT_EQ(manager.GetCurrentKind().kind, 14);
    EXPECT_EQ(manager.GetCurrentFunction().path, second.path);
}

// Kind 14 covers both classes, Pdoc and zuPDOC, so the kind number alone cannot decide what is
// offered. The chart of a zuPDOC function has to list zuPDOC functions and the chart of a Pdoc
// function those of Pdoc.
TEST(ChartKinds, TheFurtherLineClassOffersOnlyItsOwnFunctions)
{
    CChartSettingsTable table;
    const std::string further = AddEntries(table, Module("Z1", "zuPDOC"), {"MultiSet/Fct/Char"});
    const std::string plain = AddEntries(table, Module("P1", "Pdoc"), {"MultiSet/Fct/Char"});
    table.AddModule(Module("Z2", "zuPDOC"));
    table.AddModule(Module("Z3", "zuPDOC", "", "2"));
    table.AddModule(Module("Z4", "zuPDOC", "", "3"));
    table.AddModule(Module("Z5", "zuPDOC", "", "1", false));
    table.AddModule(Module("P2", "Pdoc", "", ""));
    // Opens the chart of a menu path with a new manager and returns the texts of the functions it
    // offers. It also checks that the return value of GetAvailableCharts says whether the list has
    // entries.
    const auto offered = [&](const std::string& menu)
    {
        CKsn_Chart_Data manager;
        EXPECT_TRUE(manager.Initialize(&table, menu));
        std::vector<dt_module_info> available;
        const bool any = manager.GetAvailableCharts(available);
        EXPECT_EQ(any, !available.empty());
        std::vector<std::string> names;
        for (const dt_module_info& module : available)
            names.push_back(module.text);
        return names;
    };
    // Z3's version 2 lies in the row's range, Z4's 3 does not; Z5 is not available.
    EXPECT_EQ(offered(further), (std::vector<std::string>{"Z2", "Z3"}));
    // P2 has no version text and is still offered, as an empty version passes the range check. P1
    // is missing because it is the chart's own function.
    EXPECT_EQ(offered(plain), (std::vector<std::string>{"P2"}));
}

// Kinds 8 and 9 share the class NPSI, and the doc group tells them apart: none for 8, 46G_INV or
// 46G_DEFT for 9. Q1 with 46Q belongs to neither and must appear in neither list.
TEST(ChartKinds, TheDocGroupDecidesWhichFunctionsOfTheClassAreOffered)
{
    CChartSettingsTable table;
    const std::string npsi = ChartFixture::AddFunction(table, 8, "N1", {}, "N1");
    const std::string generator = ChartFixture::AddFunction(table, 9, "G1", {}, "G1", "1", "46G_INV");
    table.AddModule(Module("N2", "NPSI"));
    table.AddModule(Module("G2", "NPSI", "46G_DEFT"));
    table.AddModule(Module("Q1", "NPSI", "46Q"));
    const auto offered = [&](const std::string& menu)
    {
        CKsn_Chart_Data manager;
        EXPECT_TRUE(manager.Initialize(&table, menu));
        std::vector<dt_module_info> available;
        manager.GetAvailableCharts(available);
        std::vector<std::string> names;
        for (const dt_module_info& module : available)
            names.push_back(module.text);
        return names;
    };
    EXPECT_EQ(offered(npsi), (std::vector<std::string>{"N2"}));
    // G1 has 46G_INV and G2 has 46G_DEFT: what counts is that both groups belong to kind 9, not
    // that they are equal.
    EXPECT_EQ(offered(generator), (std::vector<std::string>{"G2"}));
}

// The numbers come from the model's count of sets, given as text, less the set whose chart is
// open. An empty count, a count of 1 and a function with settings outside the sets all leave
// nothing to offer.
TEST(ChartKinds, OtherSetNumbersLeaveOutTheCurrentSetAndStopAtTheMostSets)
{
    // Builds a relay with the given count of sets, opens the chart in the given current set and
    // returns the other sets. With singleSet the function is one of kind 22, whose entries lie
    // under SingleSet, and the current set is not used.
    const auto others = [](const std::string& current, const std::string& multiSets, bool singleSet = false)
    {
        CChartSettingsTable table;
        table.SetMultiSets(multiSets);
        const int kind = singleSet ? 22 : 18;
        const std::string menu =
            ChartFixture::AddFunction(table, kind, "F", ChartFixture::GoodSettings(kind).settings);
        if (!singleSet)
        {
            std::vector<std::string> entries;
            for (const std::string& suffix : ChartFixture::ClassOfKind(kind).suffixes)
                entries.push_back("/root/MDM/F/" + suffix);
            // Registers the same menu again with the wanted current set, which then counts in
            // place of the one from AddFunction.
            table.AddEntryList(menu, current, entries);
        }
        CKsn_Chart_Data manager;
        EXPECT_TRUE(manager.Initialize(&table, menu));
        std::vector<dt_chart_curve> curves;
        // The sets are asked for after a calculation, the order in which the chart window and its
        // dialog work.
        manager.CalculateCharts(curves);
        std::vector<int> sets;
        const bool any = manager.GetOtherSetNumbers(sets);
        EXPECT_EQ(any, !sets.empty());
        return sets;
    };
    // Sets 1 to 4 without the current set 2.
    EXPECT_EQ(others("2", "4"), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(others("1", "1"), std::vector<int>{});
    EXPECT_EQ(others("1", ""), std::vector<int>{});
    EXPECT_EQ(others("1", "4", true), std::vector<int>{});
    // The count is larger than a 32-bit int can hold, so it must be limited and not wrapped. The
    // sets then run from 1 to MAX_PARAMETER_SETS without 3, which is one fewer than the limit, and
    // the last one is the limit itself.
    const std::vector<int> capped = others("3", "4000000000");
    ASSERT_EQ(capped.size(), static_cast<std::size_t>(CKsn_Chart_Data::MAX_PARAMETER_SETS - 1));
    EXPECT_EQ(capped.back(), CKsn_Chart_Data::MAX_PARAMETER_SETS);
}

// A distance chart can take in load blinders and power swing blocking. Partners are offered first
// and drawn once selected, and a partner widens the axes if it gave a curve. The axes of the chart
// alone are recorded first and serve as the reference for each later selection.
TEST(ChartKinds, CombinedKindsAddOnlySelectedPartnersAndMergeTheAxesOfThoseThatDrew)
{
    CChartSettingsTable table;
    const std::string menu =
        ChartFixture::AddFunction(table, 13, "Zone1", ChartFixture::GoodSettings(13).settings, "Zone1");
    // The reach of 200 is chosen to lie outside the zone's own axes, so a merged axis can be told
    // from an unmerged one.
    ChartFixture::AddFunction(
        table, 5, "LB1",
        {"MultiSet/Fct/RisLoad=200", "MultiSet/Fct/PsAngLoad=30", "MultiSet/Fct/NgAngLoad=-30"}, "LB1");
    ChartFixture::AddFunction(table, 12, "PSB1", ChartFixture::GoodSettings(12).settings, "PSB1");
    ChartFixture::AddFunction(table, 10, "OOS1", ChartFixture::GoodSettings(10).settings, "OOS1");
    // A load blinder without settings: selected, it draws nothing.
    ChartFixture::AddFunction(table, 5, "LB2", {}, "LB2");

    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    std::vector<dt_module_info> available;
    ASSERT_TRUE(manager.GetAvailableCharts(available));
    std::vector<std::string> names;
    for (const dt_module_info& module : available)
        names.push_back(module.text);
    // Plain out-of-step functions are not offered to the distance chart, power swing blocking is.
    EXPECT_EQ(names, (std::vector<std::string>{"LB1", "LB2", "PSB1"}));

    // No selection has been made yet, so this is the zone's curve and x axis without partners.
    std::vector<dt_chart_curve> alone;
    ASSERT_TRUE(manager.CalculateCharts(alone));
    dt_chart_axis aloneX;
    manager.GetXAxisScale(aloneX);
    ASSERT_EQ(alone.size(), 1u);

    // Selects the named functions from the offered list and calculates again. The selection keeps
    // the order of the offered list, not that of the names passed in, and an empty list of names
    // removes the earlier selection.
    const auto select = [&](const std::vector<std::string>& which)
    {
        std::vector<dt_module_info> chosen;
        for (const dt_module_info& module : available)
        {
            if (std::find(which.begin(), which.end(), module.text) != which.end())
                chosen.push_back(module);
        }
        manager.SetSelection(chosen, {});
        std::vector<dt_chart_curve> curves;
        EXPECT_TRUE(manager.CalculateCharts(curves));
        return curves;
    };
    // LB2 is selected but has no settings. The count stays at the zone's one curve, and both axis
    // limits have to match the reference exactly: the axis of a partner without a curve must not
    // be merged.
    std::vector<dt_chart_curve> curves = select({"LB2"});
    EXPECT_EQ(curves.size(), 1u);
    dt_chart_axis axis;
    manager.GetXAxisScale(axis);
    EXPECT_EQ(axis.minimum, aloneX.minimum);
    EXPECT_EQ(axis.maximum, aloneX.maximum);

    curves = select({"LB1", "PSB1"});
    // The main curve comes first and the partners follow: one zone, one load blinder, one power
    // swing blocking.
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[1].name, "LB1");
    EXPECT_EQ(curves[2].name, "PSB1");
    manager.GetXAxisScale(axis);
    // The load blinder reaches 200 on both sides of the origin, and the margin carries the limits
    // beyond that.
    EXPECT_GT(axis.maximum, 200.0);
    EXPECT_LT(axis.minimum, -200.0);
    EXPECT_GT(axis.maximum, aloneX.maximum);

    // Deselected again, the partners add nothing and leave the axes alone.
    curves = select({});
    EXPECT_EQ(curves.size(), 1u);
    manager.GetXAxisScale(axis);
    EXPECT_EQ(axis.maximum, aloneX.maximum);
}

// The combination also works from the partners' side. The load blinder is offered the zone and
// then the power swing blocking; the power swing chart is offered the zone and then the load
// blinder. The order is fixed by kind, as the zone comes first although it was added to the table
// last.
TEST(ChartKinds, LoadBlinderAndPowerSwingChartsAddTheirPartners)
{
    CChartSettingsTable table;
    const std::string loadBlinder =
        ChartFixture::AddFunction(table, 5, "LB1", ChartFixture::GoodSettings(5).settings, "LB1");
    const std::string swing =
        ChartFixture::AddFunction(table, 12, "PSB1", ChartFixture::GoodSettings(12).settings, "PSB1");
    ChartFixture::AddFunction(table, 13, "Zone1", ChartFixture::GoodSettings(13).settings, "Zone1");
    for (const auto& [menu, partners] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {loadBlinder, {"Zone1", "PSB1"}}, {swing, {"Zone1", "LB1"}}})
    {
        CKsn_Chart_Data manager;
        ASSERT_TRUE(manager.Initialize(&table, menu));
        std::vector<dt_module_info> available;
        manager.GetAvailableCharts(available);
        std::vector<std::string> names;
        for (const dt_module_info& module : available)
            names.push_back(module.text);
        EXPECT_EQ(names, partners) << menu;
        // Everything offered is selected, so three curves are due: the chart's own and two
        // partners.
        manager.SetSelection(available, {});
        std::vector<dt_chart_curve> curves;
        ASSERT_TRUE(manager.CalculateCharts(curves));
        ASSERT_EQ(curves.size(), 3u) << menu;
        // Index 0 is the chart's own curve, so partner n stands at curve n + 1.
        EXPECT_EQ(curves[1].name, partners[0]);
        EXPECT_EQ(curves[2].name, partners[1]);
        EXPECT_TRUE(ChartTestSupport::AllFinite(curves));
    }
}

// The current function is drawn for its own set, then the selected functions, then the current
// function again for the selected sets. With one function and one set selected that makes three
// curves, not four: TOL2 is not drawn for set 3.
TEST(ChartKinds, SelectedSetsAndCurvesAddCurvesOfTheirOwnSettings)
{
    CChartSettingsTable table;
    // The suffix @3 gives a value for set 3. IB and K have no such value, so their plain ones
    // serve set 3 too.
    const std::string menu = ChartFixture::AddFunction(
        table, 18, "TOL1",
        {"MultiSet/Fct/IB=1", "MultiSet/Fct/K=1.1", "MultiSet/Fct/Tw=100", "MultiSet/Fct/Tw@3=400"}, "TOL1");
    ChartFixture::AddFunction(table, 18, "TOL2",
                              {"MultiSet/Fct/IB=2", "MultiSet/Fct/K=1", "MultiSet/Fct/Tw=50"}, "TOL2");
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    std::vector<dt_module_info> available;
    ASSERT_TRUE(manager.GetAvailableCharts(available));
    manager.SetSelection(available, {3});
    std::vector<dt_module_info> selected;
    std::vector<int> sets;
    EXPECT_TRUE(manager.GetSelectedCharts(selected));
    EXPECT_TRUE(manager.GetSelectedSets(sets));
    std::vector<dt_chart_curve> curves;
    ASSERT_TRUE(manager.CalculateCharts(curves));
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].name, "TOL1");
    EXPECT_EQ(curves[0].setNumber, "1");
    EXPECT_EQ(curves[1].name, "TOL2");
    EXPECT_EQ(curves[2].name, "TOL1");
    EXPECT_EQ(curves[2].setNumber, "3");
    // The time constant of set 3 is four times that of set 1: so is every time of its curve.
    ASSERT_FALSE(curves[2].points.empty());
    // Both curves share IB and K, so at the same point they differ by the time constant alone: 400
    // / 100 = 4.
    EXPECT_DOUBLE_EQ(curves[2].points[5].y, 4.0 * curves[0].points[5].y);

    manager.SetSelection({}, {});
    // The getters return false when nothing is selected, and this one also empties the list passed
    // in, which still holds TOL2 from above.
    EXPECT_FALSE(manager.GetSelectedCharts(selected));
    EXPECT_TRUE(selected.empty());
    EXPECT_FALSE(manager.GetSelectedSets(sets));
}

// A curve is drawn for the plain values and for each adaptive set in use. A setting without
// adaptive values, here K, gives its plain value to all of them.
TEST(ChartSettings, AdaptiveSetsInUseGiveRecordsAndAPlainSettingServesEach)
{
    CChartSettingsTable table;
    // The first value is the plain one and the next ones belong to adaptive sets 1, 2 and 3; the
    // asterisk marks a set in use. IB is thus 1, or 2 in set 1 and 4 in set 3, while set 2 with
    // its 3 gives no curve.
    const std::string menu = ChartFixture::AddFunction(
        table, 18, "TOL1",
        {"MultiSet/Fct/IB=1|2*|3|4*", "MultiSet/Fct/K=1", "MultiSet/Fct/Tw=100|300*|500|700*"}, "TOL1");
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    // The flag is found out while the settings are read, so it is still false before the first
    // calculation.
    EXPECT_FALSE(manager.GetAdaptiveValuesInUse());
    std::vector<dt_chart_curve> curves;
    ASSERT_TRUE(manager.CalculateCharts(curves));
    EXPECT_TRUE(manager.GetAdaptiveValuesInUse());
    ASSERT_EQ(curves.size(), 3u);
    EXPECT_EQ(curves[0].adaptiveSet, 0);
    EXPECT_EQ(curves[1].adaptiveSet, 1);
    EXPECT_EQ(curves[2].adaptiveSet, 3);
    for (const dt_chart_curve& curve : curves)
        EXPECT_TRUE(curve.adaptiveValuesInUse);
    // Adaptive set 3: IB 4, K 1 (plain), Tw 700; the curve starts above the pickup IB * K.
    ASSERT_FALSE(curves[2].points.empty());
    EXPECT_GT(curves[2].points.front().x, 4.0);
    const double x = curves[2].points.front().x;
    // The time is Tw * ln(x² / (x² - (IB * K)²)), and with IB 4 and K 1 the square is 16. The
    // curve has to begin above x = 4, where the divisor would be 0.
    EXPECT_DOUBLE_EQ(curves[2].points.front().y, 700.0 * std::log(x * x / (x * x - 16.0)));

    double value = 0.0;
    // Asked for by number, adaptive set 2 gives its 500 although it is not in use. Set 9 does not
    // exist, and the plain 100 is given instead.
    EXPECT_TRUE(manager.ReadSettingValue("/root/MDM/TOL1/MultiSet/Fct/Tw", "1", value, 2));
    EXPECT_EQ(value, 500.0);
    EXPECT_TRUE(manager.ReadSettingValue("/root/MDM/TOL1/MultiSet/Fct/Tw", "1", value, 9));
    EXPECT_EQ(value, 100.0);
    EXPECT_TRUE(manager.ReadSettingValue("/root/MDM/TOL1/MultiSet/Fct/K", "1", value, 2));
    EXPECT_EQ(value, 1.0);
    // A path without a setting also answers true and overwrites the 1 from the last call with 0.
    // The return value therefore does not tell whether the setting exists; ReadSetting answers
    // false in that case.
    EXPECT_TRUE(manager.ReadSettingValue("/root/MDM/TOL1/MultiSet/Fct/None", "1", value, 0));
    EXPECT_EQ(value, 0.0);
}

// Two separate questions: whether a setting is shown, and whether it has a value to use. Ies has a
// value although it is not shown, while tMin is without one.
TEST(ChartSettings, ShownAndDocumentedFollowTheDescriptor)
{
    CChartSettingsTable table;
    // A leading exclamation mark makes the setting hidden, and a leading tilde makes
    // HasSettingValue answer false for it.
    const std::string menu =
        ChartFixture::AddFunction(table, 1, "E1",
                                  {"MultiSet/Fct/Ie=1", "MultiSet/Fct/Char=NINV", "MultiSet/Fct/Ies=!0.1",
                                   "MultiSet/Fct/INV/tMin=~0.2"},
                                  "E1");
    // The view "disable" has to count as not shown, just like "hidden". AddFunction is not used
    // for it, so the record is put into the table by hand.
    CChartSettingsTable::Setting disabled;
    disabled.value = "1";
    disabled.view = "disable";
    table.SetSetting("/root/MDM/E1/MultiSet/Fct/DEFT/t", "*", disabled);
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    EXPECT_TRUE(manager.IsSettingShown("/root/MDM/E1/MultiSet/Fct/Ie", "1"));
    EXPECT_FALSE(manager.IsSettingShown("/root/MDM/E1/MultiSet/Fct/Ies", "1"));
    EXPECT_FALSE(manager.IsSettingShown("/root/MDM/E1/MultiSet/Fct/DEFT/t", "1"));
    EXPECT_FALSE(manager.IsSettingShown("/root/MDM/E1/MultiSet/Fct/None", "1"));
    EXPECT_TRUE(manager.HasSettingValue("/root/MDM/E1/MultiSet/Fct/Ies", "1"));
    EXPECT_FALSE(manager.HasSettingValue("/root/MDM/E1/MultiSet/Fct/INV/tMin", "1"));
    EXPECT_FALSE(manager.HasSettingValue("/root/MDM/E1/MultiSet/Fct/None", "1"));
    std::vector<dt_chart_setting> records;
    // A missing setting adds no record, so the list cannot gain an empty entry that a chart class
    // would take for a value of 0.
    EXPECT_FALSE(manager.ReadSetting("/root/MDM/E1/MultiSet/Fct/None", "E1", "1", records));
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(manager.ReadSetting("/root/MDM/E1/MultiSet/Fct/Ie", "E1", "1", records));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value, "1");
    EXPECT_EQ(records[0].shortText, "Ie");
    // The curve name is the one passed to the call.
    EXPECT_EQ(records[0].curveName, "E1");
}

// Covers two lookups. FindSetting goes by set number and curve name and gives an empty record when
// nothing fits. FindCurveSetting goes by function path, set number and adaptive set and gives a
// null pointer, so its callers have to check the result before they use it.
TEST(ChartSettings, FindSettingTakesTheFirstMatchAndNeverAnotherFunctionsRecord)
{
    std::vector<dt_chart_setting> settings(3);
    // The fields are value, short text, curve name, set number, adaptive set and function path.
    // The second and third record differ in value and adaptive set alone.
    settings[0] = {"10", "Z", "Zone1", "1", 0, "/root/MDM/Zone1"};
    settings[1] = {"20", "Z", "Zone2", "1", 0, "/root/MDM/Zone2"};
    settings[2] = {"30", "Z", "Zone2", "1", 1, "/root/MDM/Zone2"};
    // Both Zone2 records fit, and the one that stands first wins: 20, not 30.
    EXPECT_EQ(CKsn_Chart_Data::FindSetting(settings, "1", "Zone2").value, "20");
    const dt_chart_setting missing = CKsn_Chart_Data::FindSetting(settings, "2", "Zone1");
    EXPECT_TRUE(missing.value.empty());
    EXPECT_TRUE(missing.curveName.empty());
    EXPECT_EQ(missing.adaptiveSet, 0);
    EXPECT_TRUE(CKsn_Chart_Data::FindSetting({}, "1", "Zone1").value.empty());

    // Per curve: the record of its adaptive set, else the plain one of its function and set.
    dt_chart_setting curve{"", "", "Zone2", "1", 1, "/root/MDM/Zone2"};
    ASSERT_NE(CKsn_Chart_Data::FindCurveSetting(settings, curve), nullptr);
    EXPECT_EQ(CKsn_Chart_Data::FindCurveSetting(settings, curve)->value, "30");
    // No record has adaptive set 2, so the plain record of the same function and set is taken.
    curve.adaptiveSet = 2;
    EXPECT_EQ(CKsn_Chart_Data::FindCurveSetting(settings, curve)->value, "20");
    // There is no such step back for the set number: a record of set 1 must not stand in for set
    // 2.
    curve.setNumber = "2";
    EXPECT_EQ(CKsn_Chart_Data::FindCurveSetting(settings, curve), nullptr);
}

TEST(ChartSettings, HelpersOfTheChartClasses)
{
    dt_chart_range range;
    // Without points the range is inverted, with the minimum at the largest double and the maximum
    // at its negative. A first point then replaces all four limits, and IsEmptyRange can tell this
    // state from a real range.
    CKsn_Chart_Data::GetPointRange({}, range);
    EXPECT_EQ(range.minX, std::numeric_limits<double>::max());
    EXPECT_EQ(range.minY, std::numeric_limits<double>::max());
    EXPECT_EQ(range.maxX, -std::numeric_limits<double>::max());
    EXPECT_EQ(range.maxY, -std::numeric_limits<double>::max());
    EXPECT_TRUE(CKsn_Chart_Data::IsEmptyRange(range));
    // The limits are taken for x and y separately, from (1, -2) and (-3, 4), and the mark for a
    // new segment plays no part. The result of the call before is not carried over.
    CKsn_Chart_Data::GetPointRange({{1, -2, false}, {-3, 4, true}}, range);
    EXPECT_EQ(range.minX, -3);
    EXPECT_EQ(range.minY, -2);
    EXPECT_EQ(range.maxX, 1);
    EXPECT_EQ(range.maxY, 4);
    // The margin is positive for a negative value too, so subtracting it from a minimum and adding
    // it to a maximum both widen the axis.
    EXPECT_EQ(CKsn_Chart_Data::GetMargin(-20, 50), 10);
    std::string path;
    CKsn_Chart_Data::JoinSettingPath(path, "/root/MDM/F", "MultiSet/Fct/I");
    EXPECT_EQ(path, "/root/MDM/F/MultiSet/Fct/I");
    // The number ends where the text stops being one, so a unit behind it does no harm; text
    // without a number gives 0.
    EXPECT_EQ(CKsn_Chart_Data::ToDouble("1.5e2 A"), 150.0);
    EXPECT_EQ(CKsn_Chart_Data::ToDouble("abc"), 0.0);
    // A number too large for a double becomes infinity, which the checks for finite values can
    // then reject with a reason.
    EXPECT_TRUE(std::isinf(CKsn_Chart_Data::ToDouble("1e999")));
}

namespace
{

// Keeps a copy of the warning lines and drops the other severities, so a test can compare the
// number of warnings with the number of reasons. The copy is needed because a string_view does not
// own its text.
class CollectingSink : public Log::CLogSink
{
public:
    void Write(Log::Severity severity, std::string_view line) override
    {
        if (severity == Log::Severity::warning)
            warnings.emplace_back(line);
    }
    std::vector<std::string> warnings;
};

} // namespace

// Each rejected curve leaves one reason in the manager and one warning in the log, and the reason
// names the curve, the set, the adaptive set if there is one, the setting and its value. The list
// describes the last calculation alone.
TEST(ChartReasons, EachReasonIsOneWarningAndTheNextCalculationStartsAfresh)
{
    CChartSettingsTable table;
    // The plain IB is 0 and adaptive set 1, in use, is nan: two curves are due, and they fail for
    // different reasons.
    const std::string menu = ChartFixture::AddFunction(
        table, 18, "TOL1", {"MultiSet/Fct/IB=0|nan*", "MultiSet/Fct/K=1", "MultiSet/Fct/Tw=10"}, "Thermal 1");
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(&table, menu));
    // Held as a shared_ptr so that the test can still read the warnings after the log has let go
    // of the sink.
    auto sink = std::make_shared<CollectingSink>();
    Log::AddSink(sink);
    std::vector<dt_chart_curve> curves;
    EXPECT_FALSE(manager.CalculateCharts(curves));
    // Taken out before the checks: a failed ASSERT leaves the test at once and would leave the
    // sink registered for the tests that follow.
    Log::RemoveSink(sink);
    EXPECT_TRUE(curves.empty());
    ASSERT_EQ(manager.GetReasons().size(), 2u);
    EXPECT_EQ(manager.GetReasons()[0], "Thermal 1, set 1: IB 0 is not above 0: no curve");
    EXPECT_EQ(manager.GetReasons()[1],
              "Thermal 1, set 1, adaptive set 1: IB nan is not a finite number: no curve");
    ASSERT_EQ(sink->warnings.size(), 2u);
    // Looked for inside the line, as the log may put more around the reason.
    EXPECT_NE(sink->warnings[0].find(manager.GetReasons()[0]), std::string::npos);
    EXPECT_NE(sink->warnings[1].find(manager.GetReasons()[1]), std::string::npos);

    // The new value has to replace the adaptive nan as well, or the second calculation would still
    // give a reason.
    table.SetValue("/root/MDM/TOL1/MultiSet/Fct/IB", "1");
    EXPECT_TRUE(manager.CalculateCharts(curves));
    EXPECT_TRUE(manager.GetReasons().empty());
}

// For each kind listed, one setting at a time is replaced by a meaningless value while the others
// stay good. The lists named positive and finite in the fixture say which rule a setting is under.
// A new kind has to be added to the loop and given its good settings.
TEST(ChartReasons, MeaninglessRequiredSettingsGiveNoCurveAndAReason)
{
    for (const int kind : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 21, 22, 23, 24})
    {
        const ChartFixture::KindSettings good = ChartFixture::GoodSettings(kind);
        {
            // The unchanged settings have to draw without a reason first; otherwise a reason found
            // below could not be put down to the changed value.
            Chart chart(kind, good.settings);
            ASSERT_TRUE(chart.initialised) << kind;
            EXPECT_TRUE(chart.Calculate()) << kind;
            EXPECT_TRUE(chart.manager.GetReasons().empty())
                << kind << ": " << chart.manager.GetReasons().front();
        }
        // Calculates with one setting replaced and expects a reason, finite curve points and
        // finite axes, whatever the value. The number of curves is returned because what is
        // expected of it depends on the list the setting is from.
        const auto check = [&](const std::string& suffix, const char* value)
        {
            Chart chart(kind, ChartTestSupport::With(good.settings, suffix + "=" + value));
            chart.Calculate();
            const std::string what = std::to_string(kind) + " " + suffix + "=" + value;
            EXPECT_FALSE(chart.manager.GetReasons().empty()) << what;
            EXPECT_TRUE(ChartTestSupport::AllFinite(chart.curves)) << what;
            EXPECT_TRUE(ChartTestSupport::AxisFinite(chart.XAxis())) << what;
            EXPECT_TRUE(ChartTestSupport::AxisFinite(chart.YAxis())) << what;
            return chart.curves.size();
        };
        // Zero, a negative number, nan and infinity from text or from overflow all have to
        // suppress the curve.
        for (const std::string& suffix : good.positive)
        {
            for (const char* value : {"0", "-1", "nan", "inf", "1e999", "-1e999"})
                EXPECT_EQ(check(suffix, value), 0u) << kind << " " << suffix << "=" << value;
        }
        // These settings may be zero or negative, so the values tried are the non-finite ones. The
        // number of curves is not compared here; the reason and the finite results are what
        // counts.
        for (const std::string& suffix : good.finite)
        {
            for (const char* value : {"nan", "inf", "1e999", "-inf"})
                check(suffix, value);
        }
    }
}

// A characteristic the kind does not know must be named in the reason and not be replaced by some
// default curve.
TEST(ChartReasons, UnknownCharacteristicsGiveNoCurveAndAReason)
{
    for (const auto& [kind, suffix] : std::vector<std::pair<int, std::string>>{
             {14, "MultiSet/Fct/Char"}, {1, "MultiSet/Fct/Char"}, {8, "MultiSet/Fct/Char"}})
    {
        Chart chart(kind,
                    ChartTestSupport::With(ChartFixture::GoodSettings(kind).settings, suffix + "=XINV"));
        EXPECT_FALSE(chart.Calculate()) << kind;
        // Exactly one reason: the unknown name must not lead to further messages about the
        // settings that depend on it.
        ASSERT_EQ(chart.manager.GetReasons().size(), 1u) << kind;
        EXPECT_NE(chart.manager.GetReasons()[0].find("\"XINV\" is unknown"), std::string::npos);
    }
    // A definite-time stage has no exponential reset.
    Chart reset(15,
                ChartTestSupport::With(ChartFixture::GoodSettings(15).settings, "MultiSet/Fct/Char=DEFT"));
    // DEFT is a known characteristic, so this reason is another one than that for XINV, although
    // again no curve comes out.
    EXPECT_FALSE(reset.Calculate());
    ASSERT_EQ(reset.manager.GetReasons().size(), 1u);
    EXPECT_NE(reset.manager.GetReasons()[0].find("no exponential reset"), std::string::npos);
}

// Goes through the whole kind table, so it also takes in kinds 0, 7 and 19, which the loop over
// good settings leaves out, and a new row is covered without a change here.
TEST(ChartReasons, EveryKindWithoutSettingsDrawsNothingOnFiniteAxes)
{
    for (const dt_chart_kind& row : CKsn_Chart_Data::KindTable())
    {
        Chart chart(row.kind, {});
        // The kind's paths are on the fixture's entry list even without values.
        ASSERT_TRUE(chart.initialised) << row.kind;
        // A kind is identified by its paths and not by values, so an empty function still gets the
        // right chart.
        EXPECT_EQ(chart.manager.GetCurrentKind().kind, row.kind);
        chart.Calculate();
        EXPECT_TRUE(ChartTestSupport::AllFinite(chart.curves)) << row.kind;
        // The axes are asked for after a calculation without settings. For kind 16, for example,
        // m_XMaximum stays 0 and the x axis runs from 0 to 1, so the view still gets a usable
        // span.
        const dt_chart_axis x = chart.XAxis();
        const dt_chart_axis y = chart.YAxis();
        EXPECT_TRUE(ChartTestSupport::AxisFinite(x)) << row.kind << " " << x.minimum << " " << x.maximum;
        EXPECT_TRUE(ChartTestSupport::AxisFinite(y)) << row.kind << " " << y.minimum << " " << y.maximum;
    }
}

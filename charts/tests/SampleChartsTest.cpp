// The chart functions of the sample relay, charted from its parameter file through the model
// object: every kind found, every curve finite and without reasons, with the four sets.
#include "ChartTestSupport.h"
#include "containers/CParameterContainer.h"
#include "datamodel/CDataModelToHMI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{

// The trailing slash matters: the tests append node names such as Set1/Pdoc1 directly.
const char* const MENU = "/root/HMI/Menu/Characteristics/";

// The model is loaded once and shared by the tests of the suite, while each test builds its own
// CKsn_Chart_Data on it. A test that changed the model would change the input of those that run
// after it.
class SampleChartsTest : public ::testing::Test
{
protected:
    // The container yields three texts, and the device model goes in first because the language
    // texts and the parameter values are loaded into that same object. The assertions return from
    // this function at the first failure, so no later step runs on a half-loaded model.
    static void SetUpTestSuite()
    {
        CParameterContainer container;
        std::string modelText;
        std::string parameterText;
        std::string languageText;
        ASSERT_TRUE(container.Open(std::string(KESTRION_SOURCE_DIR) +
                                   "/samples/parameterfiles/KSR-F400_V1.20.KsnPara"));
        ASSERT_TRUE(container.GetDeviceModel(modelText));
        ASSERT_TRUE(container.GetParameter(parameterText));
        ASSERT_TRUE(container.GetDeviceModelLanguage("ENG", languageText));
        s_Model = std::make_unique<CDataModelToHMI>();
        dt_load_result result;
        ASSERT_TRUE(s_Model->LoadDeviceModel(modelText, result)) << result.text;
        ASSERT_EQ(s_Model->LoadLanguageModel(languageText).code, LoadCode::ok);
        std::string device;
        // A parameter document reports success with a code of its own and not with LoadCode::ok,
        // so a check for ok would fail here.
        ASSERT_EQ(s_Model->LoadParameterFile(parameterText, device).code, LoadCode::document_of_device);
    }
    // Releasing the model here destroys it right after the suite's last test and not among the
    // static objects at program exit.
    static void TearDownTestSuite() { s_Model.reset(); }

    static std::unique_ptr<CDataModelToHMI> s_Model;
};

std::unique_ptr<CDataModelToHMI> SampleChartsTest::s_Model;

// The order of the matches is kept, so the comparison with the expected list checks it too: Pdoc2
// must give 16 before 14 and 15.
std::vector<int> SampleKinds(const CKsn_Chart_Data& manager)
{
    std::vector<int> kinds;
    for (const dt_chart_kind& kind : manager.GetMatchedKinds())
        kinds.push_back(kind.kind);
    return kinds;
}

} // namespace

TEST_F(SampleChartsTest, EveryChartFunctionDrawsItsKindsWithTheOtherSets)
{
    struct Case
    {
        const char* node;
        std::vector<int> kinds;
        // Curves of the current set; each further set adds as many.
        std::size_t curvesPerSet;
    };
    // The kinds stand in the order in which they are matched. A curvesPerSet of 0, as for VT21,
    // switches off the check for a minimum number of curves; the other checks still apply.
    const std::vector<Case> cases = {
        {"Set1/Pdoc1", {14, 15}, 1},
        {"Set1/Pdoc2", {16, 14, 15}, 1},
        {"Set1/Edoc1", {1, 2}, 1},
        {"Set1/Edoc2", {1, 2}, 1},
        {"Set1/Id1", {3}, 1},
        {"Set1/Ide1", {4}, 1},
        {"Set1/LOE1", {6}, 1},
        {"Set1/NPSI1", {8}, 1},
        {"Set1/NPSI2", {9}, 1},
        {"Set1/NPSI3", {9}, 1},
        {"Set1/OEX1", {11}, 1},
        {"Set1/TOL1", {18}, 1},
        {"Set1/PDIS1", {13}, 1},
        {"Set1/PDIS2", {13}, 1},
        {"Set1/PDIS3", {13}, 1},
        {"Set1/OOS1", {10}, 1},
        {"Set1/PSB1", {12}, 1},
        {"Set1/LB1", {5}, 1},
        {"Set1/OCDProt1", {20}, 1},
        {"Set1/OCDSV1", {21}, 1},
        {"Set1/LVRT1", {7}, 1},
        {"Set1/VProt1", {19}, 1},
        {"Common/VT21", {22, 23, 24}, 0},
        {"Common/BW1", {0}, 1},
    };
    for (const Case& test : cases)
    {
        const std::string node = std::string(MENU) + test.node;
        CKsn_Chart_Data manager;
        ASSERT_TRUE(manager.Initialize(s_Model.get(), node)) << node;
        EXPECT_EQ(SampleKinds(manager), test.kinds) << node;
        // The loop walks a copy of the list, so that nothing the manager does in SetCurrentKind or
        // in a calculation can disturb the iteration.
        for (const dt_chart_kind& kind : std::vector<dt_chart_kind>(manager.GetMatchedKinds()))
        {
            manager.SetCurrentKind(kind);
            std::vector<dt_chart_curve> curves;
            // The manager serves all kinds of a node, and the pass before ended with the other
            // sets selected. They have to go first, or they would count into the number of curves
            // drawn alone.
            manager.SetSelection({}, {});
            ASSERT_TRUE(manager.CalculateCharts(curves)) << node << " kind " << kind.kind;
            std::vector<int> others;
            manager.GetOtherSetNumbers(others);
            // Set number "0" stands for a function without setting sets, which has no others to
            // offer. Otherwise the current set is 1 of four, which leaves 2, 3 and 4. The number
            // is read after a calculation because it is known only then.
            const bool multiSet = manager.GetCurrentSetNumber() != "0";
            EXPECT_EQ(others, multiSet ? std::vector<int>({2, 3, 4}) : std::vector<int>()) << node;
            const std::size_t alone = curves.size();
            if (test.curvesPerSet != 0)
            {
                EXPECT_GE(alone, test.curvesPerSet) << node;
            }
            manager.SetSelection({}, others);
            ASSERT_TRUE(manager.CalculateCharts(curves)) << node << " kind " << kind.kind;
            // One curve alone and three other sets make 1 * (1 + 3) = 4, and without other sets
            // the number stays as it was. This also requires the second calculation to replace the
            // contents of the vector and not to append to them.
            EXPECT_EQ(curves.size(), alone * (1 + others.size())) << node << " kind " << kind.kind;
            EXPECT_TRUE(ChartTestSupport::AllFinite(curves)) << node;
            // The message is built only when the expectation fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(manager.GetReasons().empty()) << node << ": " << manager.GetReasons().front();
            for (const dt_chart_curve& curve : curves)
            {
                EXPECT_FALSE(curve.points.empty()) << node << " kind " << kind.kind;
                // A name that begins with a bracket counts as one for which no display text was
                // found.
                EXPECT_TRUE(!curve.name.empty() && curve.name.front() != '[')
                    << "no display text: " << curve.name;
            }
            dt_chart_axis x;
            dt_chart_axis y;
            manager.GetXAxisScale(x);
            manager.GetYAxisScale(y);
            EXPECT_TRUE(ChartTestSupport::AxisFinite(x) && ChartTestSupport::AxisFinite(y)) << node;
        }
    }
}

TEST_F(SampleChartsTest, SetTwoHasOtherOvercurrentAndDistanceValues)
{
    // The kind is the one the manager chooses in Initialize. The lambda returns a value, so it has
    // to use EXPECT_TRUE: the ASSERT macros work only in functions that return void.
    const auto curvesOf = [&](const std::string& node)
    {
        CKsn_Chart_Data manager;
        EXPECT_TRUE(manager.Initialize(s_Model.get(), std::string(MENU) + node));
        manager.SetSelection({}, {2});
        std::vector<dt_chart_curve> curves;
        manager.CalculateCharts(curves);
        return curves;
    };
    for (const char* node :
         {"Set1/Pdoc1", "Set1/Edoc1", "Set1/Edoc2", "Set1/PDIS1", "Set1/PDIS2", "Set1/PDIS3"})
    {
        const std::vector<dt_chart_curve> curves = curvesOf(node);
        // The current set comes first and set 2 second. The assertion has to stop the test here
        // because both elements are read below.
        ASSERT_EQ(curves.size(), 2u) << node;
        EXPECT_EQ(curves[1].setNumber, "2");
        // The sizes are compared first because std::equal reads as many points from the second
        // curve as the first one has. Only a curve with the same number of points and the same
        // coordinates counts as equal, and that must not happen.
        EXPECT_NE(curves[0].points.size() == curves[1].points.size() &&
                      std::equal(curves[0].points.begin(), curves[0].points.end(), curves[1].points.begin(),
                                 [](const dt_chart_point& a, const dt_chart_point& b)
                                 { return a.x == b.x && a.y == b.y; }),
                  true)
            << node;
    }
}

TEST_F(SampleChartsTest, TheVoltageRestrainedFunctionHasAnAdaptivePickupInUse)
{
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(s_Model.get(), std::string(MENU) + "Set1/Pdoc2"));
    // The kinds of Pdoc2 are 16, 14 and 15 in this order, so index 1 selects kind 14.
    manager.SetCurrentKind(manager.GetMatchedKinds()[1]);
    std::vector<dt_chart_curve> curves;
    ASSERT_TRUE(manager.CalculateCharts(curves));
    EXPECT_TRUE(manager.GetAdaptiveValuesInUse());
    // No other set is selected, so the second curve comes from the adaptive pickup alone.
    ASSERT_EQ(curves.size(), 2u);
    EXPECT_EQ(curves[1].adaptiveSet, 1);
    EXPECT_TRUE(curves[1].adaptiveValuesInUse);
    // The pickup of adaptive set 1 is 2.00, the default's 1.50: the curves start a step above.
    EXPECT_DOUBLE_EQ(curves[0].points.front().x, 1.6);
    EXPECT_DOUBLE_EQ(curves[1].points.front().x, 2.1);

    std::vector<dt_module_info> available;
    ASSERT_TRUE(manager.GetAvailableCharts(available));
    ASSERT_EQ(available.size(), 1u);
    EXPECT_EQ(available[0].path, "/root/MDM/Pdoc1");
}

TEST_F(SampleChartsTest, TheDistanceZoneDrawsItsPartnersOnMergedAxes)
{
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(s_Model.get(), std::string(MENU) + "Set1/PDIS1"));
    std::vector<dt_module_info> available;
    ASSERT_TRUE(manager.GetAvailableCharts(available));
    std::vector<std::string> paths;
    for (const dt_module_info& module : available)
        paths.push_back(module.path);
    // The function itself is not offered as its own partner, and the comparison fixes the order as
    // well: the other two zones, then the load blinder, then PSB1.
    EXPECT_EQ(paths, (std::vector<std::string>{"/root/MDM/PDIS2", "/root/MDM/PDIS3", "/root/MDM/LB1",
                                               "/root/MDM/PSB1"}));
    manager.SetSelection(available, {});
    std::vector<dt_chart_curve> curves;
    ASSERT_TRUE(manager.CalculateCharts(curves));
    // The zone's own curve and one for each of the four partners.
    ASSERT_EQ(curves.size(), 5u);
    dt_chart_axis x;
    manager.GetXAxisScale(x);
    // The load blinder's 40 ohms with half again.
    EXPECT_EQ(x.maximum, 60.0);
    EXPECT_TRUE(ChartTestSupport::AllFinite(curves));
}

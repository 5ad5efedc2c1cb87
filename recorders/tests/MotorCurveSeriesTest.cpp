// The motor curve dialog's series without a window: rows, visibility, markers and set changes.

#include "recorders/CMotorCurveSeries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace
{
// Parameter table with values per parameter set, so that a test can let one set differ from the
// others.
class CSetTable : public CMotorCurveModel
{
public:
    std::map<std::pair<std::string, std::string>, std::string> values;
    bool GetParameterValue(std::string_view path, std::string& value, std::string_view setNumber) override
    {
        // The exact set is tried first and "*" is the fallback for all sets. A test overrides a
        // single set by adding one entry and leaves the common value in place.
        auto found = values.find({std::string(path), std::string(setNumber)});
        if (found == values.end())
            found = values.find({std::string(path), "*"});
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }
    bool GetModuleInfo(std::string_view path, dt_module_info& info) override
    {
        // The name ends in the last character of the path, so a path ending in 1 gives "Element
        // 1". An empty path would make substr throw.
        info.text = "Element " + std::string(path.substr(path.size() - 1));
        info.active = true;
        return true;
    }
    std::int32_t GetPathHash(std::string_view) override { return 0; }
};

class MotorCurveSeriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* key : {"IOC", "FLA1", "CTprim1", "LRC1", "LRTC1", "UTC1"})
            m_Objects.emplace_back(key, std::string("/M/") + key);
        m_Table.values = {{{"/M/IOC", "*"}, "0.1"}, {{"/M/FLA1", "*"}, "100"}, {{"/M/CTprim1", "*"}, "200"},
                          {{"/M/LRC1", "*"}, "6"},  {{"/M/LRTC1", "*"}, "10"}, {{"/M/UTC1", "*"}, "1.1"}};
        for (int n = 1; n <= 3; ++n)
        {
            const std::string g = std::to_string(n);
            m_Objects.emplace_back("PickupI" + g, "/M/PickupI" + g);
            m_Objects.emplace_back("ActiveI" + g, "/M/ActiveI" + g);
            // Pickups of 2, 4 and 6 keep the three elements apart.
            m_Table.values[{"/M/PickupI" + g, "*"}] = std::to_string(2 * n);
            m_Table.values[{"/M/ActiveI" + g, "*"}] = "true";
        }
        // In set 2 element 2 is switched off.
        m_Table.values[{"/M/ActiveI2", "2"}] = "false";
    }

    CSetTable m_Table;
    CMotorProtectionCurveUtilities::ObjectList m_Objects;
};

TEST_F(MotorCurveSeriesTest, RowsMarkersAndSetChanges)
{
    // The series gets a pointer to this object, so it is declared first and outlives the series.
    CMotorProtectionCurveUtilities utilities("", m_Objects, m_Table);
    std::vector<dt_motor_curve> curves;
    utilities.CalculateCurves(1, curves);
    ASSERT_EQ(curves.size(), 3u);
    dt_motor_curve recorded;
    recorded.name = "Start Curve (IMotor)";
    const double inf = std::numeric_limits<double>::infinity();
    // One point for each reason to be dropped: negative time, time 0, multiple 0 and an infinite
    // multiple. Only those at 0.002 and 0.004 remain.
    recorded.points = {{-0.002, 1}, {0, 6}, {0.001, 0}, {0.002, 6}, {0.003, inf}, {0.004, 5.5}};
    CMotorCurveSeries series(&utilities, recorded, curves);

    // The recorded start is series 0 without a row; only positive, finite points are drawn.
    ASSERT_EQ(series.GetSeries().size(), 4u);
    EXPECT_EQ(series.GetRowCount(), 3);
    EXPECT_EQ(series.GetRowName(0), "Element 1");
    ASSERT_EQ(series.GetSeries()[0].points.size(), 2u);
    EXPECT_EQ(series.GetSeries()[0].points[0].time, 0.002);

    series.SetRowVisible(1, false);
    // Row 1 is series 2, because the recorded start takes index 0 and has no row.
    EXPECT_FALSE(series.GetSeries()[2].visible);
    EXPECT_TRUE(series.GetSeries()[1].visible);
    series.SetShowMarkers(true);
    // Switching the markers must not bring a hidden row back.
    EXPECT_FALSE(series.IsRowVisible(1));

    // Set 2: element 2 has no stage there; every row shows again.
    const std::vector<dt_curve_point> before = series.GetSeries()[2].points;
    // The argument counts from 0, so 1 selects set 2. The points were copied beforehand because
    // this call recalculates them.
    series.SelectParameterSet(1);
    ASSERT_EQ(series.GetRowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(series.IsRowVisible(row)) << row;
    EXPECT_NE(series.GetSeries()[2].points.size(), before.size());
    // The recorded start does not depend on the set and keeps its two points.
    EXPECT_EQ(series.GetSeries()[0].points.size(), 2u);
    // Unlike row visibility, the marker setting survives the change of set.
    EXPECT_TRUE(series.GetShowMarkers());
}

TEST(MotorCurveSeries, ParameterSetCount)
{
    // Empty, non-numeric and negative texts all count as 0 sets.
    for (const auto& [text, count] :
         std::vector<std::pair<std::string, int>>{{"4", 4}, {"", 0}, {"x", 0}, {"-2", 0}, {"1", 1}})
        EXPECT_EQ(CMotorCurveSeries::ParameterSetCount(text), count) << text;
}
} // namespace

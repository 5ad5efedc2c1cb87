// The motor protection curve dialog on the offscreen platform: the recorded start as series 0
// without a row, rows hiding and showing settings curves, markers, a parameter set change and the
// empty combo box of a model without parameter sets; a picture goes to shots/.

#include "recorders/ui/CDlgMotorProtectionCurve.h"
#include "recorders/ui/CDlgMotorStartRecordViewerSelection.h"
#include "recorders/ui/CMotorCurveChart.h"

#include "WindowTestSupport.h"

#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
// A model made of a plain table, so a test decides each parameter value, and for which parameter
// set it holds, without loading a device model.
class CSetTable : public CMotorCurveModel
{
public:
    // Keyed by path and set number; the set "*" stands for every set without an entry of its own.
    std::map<std::pair<std::string, std::string>, std::string> values;
    bool GetParameterValue(std::string_view path, std::string& value, std::string_view setNumber) override
    {
        // The exact set goes before "*". For /M/ActiveI2 the fixture's table gives "false" in set
        // 2 and "true" in set 1. An unknown path returns false and leaves value as it was.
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
        // Takes the last character of the path as the number, so a path ending in 2 becomes
        // "Overcurrent I2>". The path must not be empty, as substr would throw.
        info.text = "Overcurrent I" + std::string(path.substr(path.size() - 1)) + ">";
        info.active = true;
        return true;
    }
    std::int32_t GetPathHash(std::string_view) override { return 0; }
};

class MotorCurveWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The object list leads from a key to a path and the table from that path to a value, so a
        // new key needs an entry in both.
        for (const char* key : {"IOC", "FLA1", "CTprim1", "LRC1", "LRTC1", "UTC1"})
            m_Objects.emplace_back(key, std::string("/M/") + key);
        m_Table.values = {{{"/M/IOC", "*"}, "0.1"}, {{"/M/FLA1", "*"}, "100"}, {{"/M/CTprim1", "*"}, "200"},
                          {{"/M/LRC1", "*"}, "6"},  {{"/M/LRTC1", "*"}, "10"}, {{"/M/UTC1", "*"}, "1.1"}};
        // Three protection elements with the pickups 3, 6 and 9, active in every set at first.
        for (int n = 1; n <= 3; ++n)
        {
            const std::string g = std::to_string(n);
            m_Objects.emplace_back("PickupI" + g, "/M/PickupI" + g);
            m_Objects.emplace_back("ActiveI" + g, "/M/ActiveI" + g);
            m_Table.values[{"/M/PickupI" + g, "*"}] = std::to_string(3 * n);
            m_Table.values[{"/M/ActiveI" + g, "*"}] = "true";
        }
        // Switches element 2 off in set 2 alone. This is the difference by which the test
        // recognises that a change of set has computed the curves again.
        m_Table.values[{"/M/ActiveI2", "2"}] = "false";
        // A start: 6 x FLA for four seconds, then the current falls to the full-load current.
        for (int s = -20; s < 600; ++s)
        {
            // 620 points 10 ms apart, from -0.2 to 5.99 seconds, 20 of them before time zero. The
            // multiple sinks from 6.06 to about 4.8 and drops to 1 at four seconds.
            const double t = s * 0.01;
            m_Recorded.points.push_back({t, t < 4 ? 6.0 - 0.3 * t : 1.0});
        }
        m_Recorded.name = "Start Curve (Motor current IM)";
        // Pure red, which the pixel count at the end of the first test looks for.
        m_Recorded.colour = {1, 0, 0, 1};
    }

    // Computes the curves of set 1 and opens the dialog without application and host. The dialog
    // keeps the pointer to the utilities, so a test must declare them before the dialog to have
    // them destroyed after it.
    std::unique_ptr<CDlgMotorProtectionCurve> Open(CMotorProtectionCurveUtilities& utilities, int sets)
    {
        std::vector<dt_motor_curve> curves;
        utilities.CalculateCurves(1, curves);
        return std::make_unique<CDlgMotorProtectionCurve>(
            nullptr, nullptr, &utilities, m_Recorded, curves,
            "/tmp/KSR-M200_SN0000042_2026_12_17__10_00_00.KsnSr\r\nKSR-M200   1.00\r\n[Speed 2 active] = 0",
            "Time in seconds", "Multiple of Full Load Ampere", sets);
    }

    CSetTable m_Table;
    CMotorProtectionCurveUtilities::ObjectList m_Objects;
    dt_motor_curve m_Recorded;
};

TEST_F(MotorCurveWindowTest, RowsMarkersAndParameterSets)
{
    CMotorProtectionCurveUtilities utilities("", m_Objects, m_Table);
    auto dialog = Open(utilities, 4);
    dialog->show();
    QListWidget& list = *dialog->GetCurveList();
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0)->text(), "Overcurrent I1>");
    EXPECT_EQ(dialog->GetParameterSetCombo()->count(), 4);
    // The box counts from 0 and the sets from 1, so index 1 is set 2.
    EXPECT_EQ(dialog->GetParameterSetCombo()->itemText(1), "Parameter Set 2");
    SaveShot(*dialog, "motor_protection_curve");

    // Row 1 is series 2; the markers keep it hidden.
    list.item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(dialog->GetSeries().GetSeries()[2].visible);
    // The recorded start takes index 0, which shifts each row by one against its series. Checking
    // the neighbour as well would reveal a row that acts on the wrong series.
    EXPECT_TRUE(dialog->GetSeries().GetSeries()[1].visible);
    dialog->GetMarkersCheck()->setChecked(true);
    EXPECT_TRUE(dialog->GetSeries().GetShowMarkers());
    EXPECT_FALSE(dialog->GetSeries().GetSeries()[2].visible);
    EXPECT_EQ(list.item(1)->checkState(), Qt::Unchecked);
    SaveShot(*dialog, "motor_protection_curve_markers");

    // Set 2 computes again and ticks every row.
    const std::size_t before = dialog->GetSeries().GetSeries()[2].points.size();
    // Row 1 is still unticked here, so finding it ticked afterwards proves that the list was built
    // anew. Element 2 is inactive in set 2, and its series must therefore have a different number
    // of points.
    dialog->GetParameterSetCombo()->setCurrentIndex(1);
    ASSERT_EQ(list.count(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.item(row)->checkState(), Qt::Checked) << row;
    EXPECT_TRUE(dialog->GetSeries().GetSeries()[2].visible);
    EXPECT_NE(dialog->GetSeries().GetSeries()[2].points.size(), before);
    // Only the settings curves depend on the set; the recorded start has to keep its place at
    // index 0.
    EXPECT_EQ(dialog->GetSeries().GetSeries()[0].name, m_Recorded.name);

    // The recorded start is painted in red.
    const QImage image = dialog->GetChart()->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++red;
    // The red sample line in the legend covers about 40 pixels at a pixel ratio of 1, so passing
    // 50 takes the curve itself.
    EXPECT_GT(red, 50);
}

// Without parameter sets the curves are still computed and listed; just the choice of the set has
// no entries.
TEST_F(MotorCurveWindowTest, NoParameterSetsLeavesTheComboEmpty)
{
    CMotorProtectionCurveUtilities utilities("", m_Objects, m_Table);
    auto dialog = Open(utilities, CMotorCurveSeries::ParameterSetCount(""));
    dialog->show();
    EXPECT_EQ(dialog->GetParameterSetCombo()->count(), 0);
    EXPECT_EQ(dialog->GetCurveList()->count(), 3);
}

TEST(MotorStartRecordViewerSelection, ChoicesWithAndWithoutViewObjects)
{
    {
        CDlgMotorStartRecordViewerSelection dialog(false, "Sablon");
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Select Recorder File Viewer");
        EXPECT_EQ(dialog.GetViewerText()->text(), "Display with application \"Sablon\"");
        EXPECT_FALSE(dialog.GetMotorCurveButton()->isEnabled());
        EXPECT_FALSE(dialog.GetMotorCurveText()->isEnabled());
        SaveShot(dialog, "select_recorder_file_viewer_no_curve");
        dialog.GetCancelButton()->click();
        // Read after the click has closed the dialog, in the same order as SelectStartRecordViewer
        // does it.
        EXPECT_EQ(dialog.GetSelection(), 0);
    }
    // The first number picks the button to click, 1 for the viewer and 2 for the motor curve, and
    // the second is the selection expected from it. Each round needs a new dialog, because the
    // click closes it.
    for (const auto& [button, selection] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}})
    {
        CDlgMotorStartRecordViewerSelection dialog(true, "Sablon");
        dialog.show();
        EXPECT_TRUE(dialog.GetMotorCurveButton()->isEnabled());
        if (button == 2)
            SaveShot(dialog, "select_recorder_file_viewer");
        (button == 1 ? dialog.GetViewerButton() : dialog.GetMotorCurveButton())->click();
        EXPECT_EQ(dialog.GetSelection(), selection);
        EXPECT_FALSE(dialog.isVisible());
    }
}
} // namespace

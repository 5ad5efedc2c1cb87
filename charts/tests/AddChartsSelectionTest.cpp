// What the add-or-remove-curves dialog lists and hands back, from the sample relay's chart
// functions: the other sets, the functions of the same kind, pre-checked rows, Apply in row order.
#include "ChartTestSupport.h"
#include "charts/CAddChartsSelection.h"
#include "charts/CKsn_Chart_Data.h"
#include "containers/CParameterContainer.h"
#include "datamodel/CDataModelToHMI.h"

#include <gtest/gtest.h>

namespace
{

std::unique_ptr<CDataModelToHMI> LoadSample()
{
    CParameterContainer container;
    std::string modelText;
    std::string parameterText;
    std::string languageText;
    EXPECT_TRUE(
        container.Open(std::string(KESTRION_SOURCE_DIR) + "/samples/parameterfiles/KSR-F400_V1.20.KsnPara"));
    container.GetDeviceModel(modelText);
    container.GetParameter(parameterText);
    container.GetDeviceModelLanguage("ENG", languageText);
    auto model = std::make_unique<CDataModelToHMI>();
    dt_load_result result;
    EXPECT_TRUE(model->LoadDeviceModel(modelText, result)) << result.text;
    model->LoadLanguageModel(languageText);
    std::string device;
    model->LoadParameterFile(parameterText, device);
    return model;
}

} // namespace

TEST(AddChartsSelectionTest, RowsChecksAndApply)
{
    const std::unique_ptr<CDataModelToHMI> model = LoadSample();
    CKsn_Chart_Data manager;
    ASSERT_TRUE(manager.Initialize(model.get(), "/root/HMI/Menu/Characteristics/Set1/PDIS1"));
    // As the chart window has drawn it before the dialog opens.
    std::vector<dt_chart_curve> drawn;
    manager.CalculateCharts(drawn);
    CAddChartsSelection selection;
    selection.Load(manager);
    ASSERT_EQ(selection.GetSetRows().size(), 3u);
    EXPECT_EQ(selection.GetSetRows()[0].text, "Parameter Set 2");
    EXPECT_FALSE(selection.GetSetRows()[0].checked);
    // The other distance zones of the relay.
    ASSERT_GE(selection.GetCurveRows().size(), 2u);

    // Apply: the checked rows in row order; then the manager's selection pre-checks them.
    selection.Apply({false, true}, {true, false, true});
    std::vector<dt_module_info> curves;
    std::vector<int> sets;
    selection.GetSelection(curves, sets);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].text, selection.GetCurveRows()[1].text);
    EXPECT_EQ(sets, (std::vector<int>{2, 4}));
    manager.SetSelection(curves, sets);
    selection.Load(manager);
    EXPECT_TRUE(selection.GetCurveRows()[1].checked);
    EXPECT_FALSE(selection.GetCurveRows()[0].checked);
    EXPECT_TRUE(selection.GetSetRows()[0].checked && !selection.GetSetRows()[1].checked &&
                selection.GetSetRows()[2].checked);
    // Nothing checked clears the selection.
    selection.Apply({}, {});
    selection.GetSelection(curves, sets);
    EXPECT_TRUE(curves.empty() && sets.empty());

    // A function without parameter sets: no set rows.
    CKsn_Chart_Data common;
    ASSERT_TRUE(common.Initialize(model.get(), "/root/HMI/Menu/Characteristics/Common/BW1"));
    common.CalculateCharts(drawn);
    selection.Load(common);
    EXPECT_TRUE(selection.GetSetRows().empty());
}

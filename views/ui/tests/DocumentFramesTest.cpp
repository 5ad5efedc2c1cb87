// The frames of the document windows with stand-in diagram views: the list frame's diagram
// buttons, the chart frame's curve-type selector and label switch, the gauge's one size, View
// Parameter List of a diagram window, the templates without a view, and the windows' icons.
#include "ViewsUiTestSupport.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/StringIds.h"
#include "views/ui/CDocumentView.h"
#include "views/ui/CMDIChildDiagramFrames.h"
#include "views/ui/CMDIChildListCtrlData.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolBar>

namespace
{

// What a diagram view was asked to do.
struct dt_view_calls
{
    std::vector<int> curveTypes;
    int rebuilds = 0;
    int copies = 0;
    int addRemove = 0;
    std::vector<bool> labels;
};

// A diagram view that draws nothing: it shows the item the tree opened it for and notes its calls.
class CFakeDiagramView : public CDiagramView
{
public:
    CFakeDiagramView(CMDIChildFrame& frame, dt_view_calls& calls, int curveTypes, bool labels)
        : m_Frame(frame), m_Calls(calls), m_nCurveTypes(curveTypes), m_bLabels(labels),
          m_Widget(new QLabel("diagram")), m_nItem(frame.GetTemplates().GetTree()->GetCurrentItem())
    {
    }
    ~CFakeDiagramView() override { delete m_Widget; }

    QWidget* GetWidget() override { return m_Widget; }
    int GetTreeItem() const override { return m_nItem; }
    void OnInitialUpdate() override
    {
        if (auto* chart = dynamic_cast<CMDIChildChartData*>(&m_Frame))
            for (int type = 0; type < m_nCurveTypes; ++type)
                chart->SetToolbarComboItem("Curve " + std::to_string(type + 1));
    }
    void CopyToClipboard() override { ++m_Calls.copies; }
    void RebuildChart() override { ++m_Calls.rebuilds; }
    void SelectCurveType(int index) override { m_Calls.curveTypes.push_back(index); }
    void OnAddRemoveCurves() override { ++m_Calls.addRemove; }
    void ShowTextLabels(bool show) override { m_Calls.labels.push_back(show); }
    bool AreTextLabelsAvailable() const override { return m_bLabels; }

private:
    CMDIChildFrame& m_Frame;
    dt_view_calls& m_Calls;
    int m_nCurveTypes;
    bool m_bLabels;
    QLabel* m_Widget;
    int m_nItem;
};

class DocumentFramesTest : public ViewsFrameTest
{
protected:
    void StartWithSample() { ASSERT_TRUE(Start({"/file:" + CopyOfSample().string()})); }

    // A view factory for the kind; the nodes at the paths have the kind's data.
    void Register(DocumentKind kind, std::vector<std::string> dataPaths, int curveTypes = 0,
                  bool labels = false)
    {
        m_Templates->SetViewFactory(
            kind, {[this, curveTypes, labels](CMDIChildFrame& frame)
                   { return std::make_unique<CFakeDiagramView>(frame, m_Calls, curveTypes, labels); },
                   [dataPaths](CDataModelToHMI&, const std::string& path)
                   { return std::find(dataPaths.begin(), dataPaths.end(), path) != dataPaths.end(); }});
    }

    static std::vector<std::uint32_t> Buttons(const CMDIChildFrame& frame)
    {
        std::vector<std::uint32_t> ids;
        for (QAction* action : frame.GetToolBar()->actions())
            if (!action->isSeparator() && action->isVisible())
                ids.push_back(action->data().toUInt());
        return ids;
    }

    const std::string& PathOf(int item) const { return Tree().GetItemData(item)->GetPath(); }

    dt_view_calls m_Calls;
};

TEST_F(DocumentFramesTest, AListWithChartDataOpensItsChartWhoseSelectorAndSwitchFollowTheView)
{
    StartWithSample();
    const int first = FindItem({PROTECTION, "Parameter set 1", "I> - ANSI 50/51"});
    const int second = FindItem({PROTECTION, "Parameter set 2", "I> - ANSI 50/51"});
    Register(DocumentKind::chart, {PathOf(first), PathOf(second)}, 3, false);

    DoubleClick(first);
    DoubleClick(second);
    auto* list = dynamic_cast<CMDIChildListCtrlData*>(m_Templates->GetActiveFrame());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetToolbarId(), ListToolbar::CHART);
    EXPECT_EQ(Buttons(*list),
              (std::vector<std::uint32_t>{ID_MODIFY_PARAMETERS, ID_FILE_PRINT, ID_VIEW_CHARACTERISTIC}));

    // The chart of the second list's node, then again: the same window comes to the front.
    list->OnCommand(ID_VIEW_CHARACTERISTIC);
    auto* chart = dynamic_cast<CMDIChildChartData*>(m_Templates->GetActiveFrame());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetTreeItem(), second);
    m_Templates->ActivateFrame(*list);
    list->OnCommand(ID_VIEW_CHARACTERISTIC);
    EXPECT_EQ(m_Templates->GetActiveFrame(), chart);
    EXPECT_EQ(m_Templates->GetFrames(DocumentKind::chart).size(), 1u);
    EXPECT_FALSE(chart->windowIcon().isNull());

    // Three curve types: the selector is enabled with the first chosen; the second rebuilds.
    QComboBox* combo = chart->GetCurveTypeCombo();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 0);
    chart->UpdateCommands();
    EXPECT_TRUE(combo->isEnabled());
    m_Calls = {};
    combo->setCurrentIndex(1);
    EXPECT_EQ(m_Calls.curveTypes, std::vector<int>{1});
    EXPECT_EQ(m_Calls.rebuilds, 1);
    // No text labels: the switch is off and disabled although it is set.
    EXPECT_TRUE(chart->GetTextLabels());
    QAction* labels = chart->GetToolBarAction(ID_TEXT_LABELS);
    EXPECT_FALSE(labels->isEnabled());
    EXPECT_FALSE(labels->isChecked());
    chart->OnCommand(ID_CHART_COPY);
    chart->OnCommand(ID_ADD_REMOVE_CURVES);
    EXPECT_EQ(m_Calls.copies, 1);
    EXPECT_EQ(m_Calls.addRemove, 1);
    // The chart's list: the window of the second node.
    chart->OnCommand(ID_VIEW_PARAMETER_LIST);
    EXPECT_EQ(m_Templates->GetActiveFrame(), list);
}

TEST_F(DocumentFramesTest, AChartWithOneCurveTypeHasItsSelectorDisabledAndLabelsSwitchWhenAvailable)
{
    StartWithSample();
    const int item = FindItem({PROTECTION, "Parameter set 1", "I> - ANSI 50/51"});
    Register(DocumentKind::chart, {PathOf(item)}, 1, true);
    Tree().SetCurrentItem(item);
    auto* chart = dynamic_cast<CMDIChildChartData*>(m_Templates->OpenDocument(DocumentKind::chart));
    ASSERT_NE(chart, nullptr);
    chart->UpdateCommands();
    EXPECT_EQ(chart->GetCurveTypeCombo()->count(), 1);
    EXPECT_FALSE(chart->GetCurveTypeCombo()->isEnabled());
    QAction* labels = chart->GetToolBarAction(ID_TEXT_LABELS);
    EXPECT_TRUE(labels->isEnabled());
    EXPECT_TRUE(labels->isChecked());
    labels->trigger();
    EXPECT_EQ(m_Calls.labels, std::vector<bool>{false});
    EXPECT_FALSE(labels->isChecked());
    SaveShot(*chart, "chart_frame");
}

TEST_F(DocumentFramesTest, TheGaugeHasOneSizeAndItsParameterListIsTheSiblingThatLinksBack)
{
    StartWithSample();
    const int ammeter = FindItem({MEASUREMENT, "Ammeter with drag pointer"});
    const int average = FindItem({MEASUREMENT, "Average current"});
    ASSERT_EQ(Tree().GetNextSibling(ammeter), average);
    Register(DocumentKind::gauge, {PathOf(ammeter)});
    Tree().SetCurrentItem(ammeter);
    auto* gauge = dynamic_cast<CMDIChildGaugeData*>(m_Templates->OpenDocument(DocumentKind::gauge));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->minimumSize(), QSize(CMDIChildGaugeData::WIDTH, CMDIChildGaugeData::HEIGHT));
    EXPECT_EQ(gauge->maximumSize(), QSize(CMDIChildGaugeData::WIDTH, CMDIChildGaugeData::HEIGHT));
    EXPECT_EQ(gauge->GetParameterListItem(), average);
    gauge->OnCommand(ID_GAUGE_COPY);
    EXPECT_EQ(m_Calls.copies, 1);
    gauge->OnCommand(ID_VIEW_PARAMETER_LIST);
    CViewListCtrlData* view = ActiveList();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetTreeItem(), average);

    // A diagram whose next node does not link back to it has no list.
    Register(DocumentKind::vector, {PathOf(average)});
    Tree().SetCurrentItem(average);
    auto* vector = dynamic_cast<CMDIChildDiagramFrame*>(m_Templates->OpenDocument(DocumentKind::vector));
    ASSERT_NE(vector, nullptr);
    // A list node is its own parameter list.
    EXPECT_EQ(vector->GetParameterListItem(), average);
}

TEST_F(DocumentFramesTest, ATemplateWithoutItsViewSaysItIsNotAvailable)
{
    StartWithSample();
    Tree().SetCurrentItem(FindItem({MEASUREMENT, "Ammeter with drag pointer"}));
    m_Messages.Clear();
    EXPECT_EQ(m_Templates->OpenDocument(DocumentKind::histogram), nullptr);
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{
                                      "\"Histogram view\" is not available in this version of the program."});
    EXPECT_EQ(m_Templates->GetDocumentCount(), 0u);
}

} // namespace

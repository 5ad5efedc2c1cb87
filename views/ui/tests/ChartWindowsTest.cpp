// The chart window with the sample relay's chart functions, opened as a person opens them: the
// function's list window, then View Characteristic. Every curve type of every function is drawn
// and its picture saved under shots/ with the plot rectangle and axis limits beside it; python
// maps points of the curves itself and finds their colours there. The position under the mouse,
// a changed pickup, the copy, the one-page PDF, Add/Remove Curves, the label switch, a curve the
// settings cannot give, and the window's end with its model. Refresh reaches every open diagram
// window.
#include "CPeerProcess.h"
#include "ViewsUiTestSupport.h"
#include "WindowTestSupport.h"
#include "app/ui/CDlgPrintLines.h"
#include "charts/ui/CDlgAddCharts.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/StringIds.h"
#include "views/ui/CChartCtrl.h"
#include "views/ui/CDeviceDataListCtrl.h"
#include "views/ui/CDiagramViews.h"
#include "views/ui/CMDIChildDiagramFrames.h"
#include "views/ui/CViewChartData.h"
#include "views/ui/CViewListCtrlData.h"

#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <cstdio>
#include <fstream>
#include <set>

namespace
{

namespace fs = std::filesystem;
using CChartPresentation::dt_axis;

// Completed by a short node name: "Set1/Pdoc1" becomes
// "/root/HMI/Menu/Characteristics/Set1/Pdoc1".
const char* const MENU = "/root/HMI/Menu/Characteristics/";

// Fixture for the chart tests. OpenChart goes through the real windows and returns the view, Save
// writes the picture and its geometry, and CheckPicture hands both to python. Save has to run
// before CheckPicture with the same name, because the second reads the text file the first wrote.
class ChartWindowsTest : public ViewsFrameTest
{
protected:
    void SetUp() override
    {
        ViewsFrameTest::SetUp();
        // The diagram views are registered before the application starts with the sample, so that
        // its nodes can open them. The start gets a copy, as one test writes parameters.
        CDiagramViews::Register(*m_Templates);
        ASSERT_TRUE(Start({"/file:" + CopyOfSample().string()}));
    }
    void TearDown() override
    {
        // The dialog function is static and outlives the test. One left installed would act in the
        // next test and refer to a local variable that is gone.
        CViewChartData::SetCurveDialog({});
        ViewsFrameTest::TearDown();
    }

    // Walks the tree's nodes by index, which is also the item number, and returns the first whose
    // path matches exactly, or -1. Items without data are passed over.
    int ItemOfPath(const std::string& path) const
    {
        const std::size_t count = m_Frame->GetTreeBar()->GetModel().GetTree().nodes.size();
        for (std::size_t item = 0; item < count; ++item)
        {
            const CDeviceData* data = Tree().GetItemData(static_cast<int>(item));
            if (data != nullptr && data->GetPath() == path)
                return static_cast<int>(item);
        }
        return -1;
    }

    // The function's list window, then View Characteristic from its toolbar.
    CViewChartData* OpenChart(const std::string& node)
    {
        // Failures here are EXPECTs with a null return, because ASSERT cannot be used in a
        // function that returns a value. Callers assert on the pointer instead.
        const int item = ItemOfPath(MENU + node);
        EXPECT_GE(item, 0) << node;
        if (item < 0)
            return nullptr;
        DoubleClick(item);
        // The double click must have brought a list window to the front; its toolbar holds the
        // command, so any other active window ends the attempt.
        CMDIChildFrame* list = m_Templates->GetActiveFrame();
        if (list == nullptr || list->GetKind() != DocumentKind::list)
            return nullptr;
        QAction* action = list->GetToolBarAction(ID_VIEW_CHARACTERISTIC);
        EXPECT_TRUE(action != nullptr && action->isVisible() && action->isEnabled()) << node;
        if (action == nullptr)
            return nullptr;
        action->trigger();
        QApplication::processEvents();
        return ActiveChart();
    }

    // Null both when no window is active and when the active one shows another kind of view, such
    // as the list.
    CViewChartData* ActiveChart() const
    {
        CMDIChildFrame* frame = m_Templates->GetActiveFrame();
        return frame != nullptr ? dynamic_cast<CViewChartData*>(frame->GetView()) : nullptr;
    }

    static CMDIChildChartData& FrameOf(CViewChartData& view)
    {
        // The view's widget sits two levels below its frame. The cast is dereferenced unchecked,
        // so a change in that nesting has to be followed here.
        return *dynamic_cast<CMDIChildChartData*>(view.GetWidget()->parentWidget()->parentWidget());
    }

    // The chart alone as a PNG with its plot and axes beside it, and the whole window for a person.
    static fs::path Save(CViewChartData& view, CMDIChildFrame& frame, const std::string& name)
    {
        // Taken first, while the labels are still as the user would see them.
        SaveShot(frame, name);
        // Python looks at the curves without the labels that may lie on them.
        const fs::path picture = fs::path(KESTRION_UI_SHOTS) / (name + "_chart.png");
        CChartCtrl& chart = view.GetChart();
        // The label state is remembered and put back after the grab, so that saving a picture does
        // not change what the test checks next.
        const bool labels = dynamic_cast<CMDIChildChartData&>(frame).GetTextLabels();
        view.ShowTextLabels(false);
        chart.grab().save(QString::fromStdString(picture.string()));
        view.ShowTextLabels(labels);
        // Plot rectangle and axes are both asked for the widget's own rectangle, the one just
        // grabbed, so pixels and values in the text file fit the picture.
        const QRectF plot = chart.PlotRect(QRectF(chart.rect()));
        dt_axis x;
        dt_axis y;
        chart.DrawnAxes(QRectF(chart.rect()), x, y);
        std::ofstream frameFile(fs::path(KESTRION_UI_SHOTS) / (name + ".txt"));
        // Seventeen significant digits bring a double through text unchanged.
        frameFile.precision(17);
        // Three lines: the plot's left, top, width and height, then for each axis the logarithmic
        // flag, minimum and maximum. A logarithmic x axis from 0.5 to 100 is written as "x 1 0.5
        // 100".
        frameFile << "plot " << plot.left() << ' ' << plot.top() << ' ' << plot.width() << ' '
                  << plot.height() << "\nx " << x.logarithmic << ' ' << x.min << ' ' << x.max << "\ny "
                  << y.logarithmic << ' ' << y.min << ' ' << y.max << '\n';
        return picture;
    }

    // Python finds the first series' colour at the middle point of its first piece.
    static void CheckPicture(CViewChartData& view, const fs::path& picture, const std::string& name)
    {
        const auto& series = view.GetChart().GetSeries();
        ASSERT_FALSE(series.empty()) << name;
        // The script gets the picture, the geometry file and then three arguments for each curve:
        // x, y and colour.
        std::vector<std::string> arguments = {picture.string(),
                                              (fs::path(KESTRION_UI_SHOTS) / (name + ".txt")).string()};
        // At most the first two series are looked for. One without points adds no arguments.
        for (std::size_t i = 0; i < std::min<std::size_t>(series.size(), 2); ++i)
        {
            if (series[i].pieces.empty() || series[i].pieces.front().empty())
                continue;
            const auto& piece = series[i].pieces.front();
            // With five points this is index 2, the true middle; with two points it is index 1,
            // the end of the line.
            const auto& point = piece[piece.size() / 2];
            char colour[8];
            // Six hex digits and the terminator fit the buffer, so 0xFF8000 becomes "FF8000". The
            // colour must stay within 24 bits: a value with a fourth byte set would be cut after
            // seven digits.
            std::snprintf(colour, sizeof colour, "%06X", series[i].rgb);
            arguments.insert(arguments.end(), {std::to_string(point.x), std::to_string(point.y), colour});
        }
        CPeerProcess peer("chart_pictures.py", arguments);
        // Comparing the whole output puts whatever else the script prints into the failure
        // message.
        EXPECT_EQ(peer.ReadAll(), "ok\n") << name;
    }

    // Runs a shell command and returns its standard output. The exit status is dropped and a pipe
    // that cannot be opened gives an empty string, so callers notice a failure by the words they
    // do not find.
    static std::string Text(const std::string& command)
    {
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r"))
        {
            char buffer[4096];
            // Reads until fread returns 0. The buffer has no terminator, hence the append with a
            // length.
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
                out.append(buffer, n);
            ::pclose(pipe);
        }
        return out;
    }
};

// True when every point is finite and within the chart's set limits. Each limit has a margin of a
// millionth of itself plus 1e-9, the latter for limits of 0: an axis from 0 to 100 accepts about
// -0.000000001 to 100.0001. NaN needs the isfinite test, since its comparisons are all false and
// would let it pass. A chart without points passes too, so the caller checks for series
// separately.
bool InsideAxes(const CChartCtrl& chart)
{
    const dt_axis& x = chart.GetXAxis();
    const dt_axis& y = chart.GetYAxis();
    for (const auto& series : chart.GetSeries())
        for (const auto& piece : series.pieces)
            for (const auto& point : piece)
                if (!std::isfinite(point.x) || !std::isfinite(point.y) ||
                    point.x < x.min - 1e-6 * std::fabs(x.min) - 1e-9 ||
                    point.x > x.max + 1e-6 * std::fabs(x.max) + 1e-9 ||
                    point.y < y.min - 1e-6 * std::fabs(y.min) - 1e-9 ||
                    point.y > y.max + 1e-6 * std::fabs(y.max) + 1e-9)
                    return false;
    return true;
}

} // namespace

// Goes through twenty nodes and every entry of their curve type lists, and collects the kinds
// drawn. The comparison at the end shows whether the sample still covers them all.
TEST_F(ChartWindowsTest, EveryChartFunctionDrawsEveryCurveTypeWithAPicture)
{
    const std::vector<std::string> nodes = {
        "Set1/Pdoc1",    "Set1/Pdoc2",  "Set1/Edoc1", "Set1/Id1",    "Set1/Ide1",   "Set1/LOE1", "Set1/NPSI1",
        "Set1/NPSI2",    "Set1/OEX1",   "Set1/TOL1",  "Set1/PDIS1",  "Set1/OOS1",   "Set1/PSB1", "Set1/LB1",
        "Set1/OCDProt1", "Set1/OCDSV1", "Set1/LVRT1", "Set1/VProt1", "Common/VT21", "Common/BW1"};
    std::set<int> kinds;
    for (const std::string& node : nodes)
    {
        CViewChartData* view = OpenChart(node);
        ASSERT_NE(view, nullptr) << node;
        CMDIChildChartData& frame = FrameOf(*view);
        EXPECT_EQ(frame.windowTitle().toStdString(), Tree().GetItemPathText(view->GetTreeItem())) << node;
        QComboBox* combo = frame.GetCurveTypeCombo();
        ASSERT_GE(combo->count(), 1) << node;
        // With a single curve type there is nothing to choose, so the box must be disabled.
        EXPECT_EQ(combo->isEnabled(), combo->count() > 1) << node;
        std::uint32_t firstColour = 0;
        for (int index = 0; index < combo->count(); ++index)
        {
            // Qt reports no change when the index is already current, so a chart that opens on
            // entry 0 is checked there as it was opened.
            combo->setCurrentIndex(index);
            QApplication::processEvents();
            const int kind = view->GetCurrentKind();
            kinds.insert(kind);
            // The part after the slash names the files: kind 13 of "Set1/PDIS1" gives
            // "chart_kind13_PDIS1".
            const std::string name =
                "chart_kind" + std::to_string(kind) + "_" + node.substr(node.find('/') + 1);
            EXPECT_EQ(view->GetChart().GetTitle().toStdString(), CChartPresentation::ChartTitle(kind))
                << name;
            EXPECT_FALSE(view->GetChart().GetSeries().empty()) << name;
            // The message is evaluated only when the check fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(view->GetChart().GetMissingCurves().empty())
                << name << ": " << view->GetChart().GetMissingCurves().front().toStdString();
            EXPECT_TRUE(InsideAxes(view->GetChart())) << name;
            if (index == 0)
                firstColour = view->GetChart().GetSeries().front().rgb;
            // Save is an argument here and therefore finishes, text file included, before
            // CheckPicture starts.
            CheckPicture(*view, Save(*view, frame, name), name);
            if (CChartPresentation::IsImpedancePlane(kind))
            {
                // One ohm as long on both axes.
                dt_axis x;
                dt_axis y;
                CChartCtrl& chart = view->GetChart();
                const QRectF plot = chart.PlotRect(QRectF(chart.rect()));
                chart.DrawnAxes(QRectF(chart.rect()), x, y);
                // Compares ohms per pixel. With 40 ohms across 400 pixels, a plot 300 pixels high
                // must span 30 ohms. The drawn axes are used, as they belong to this plot
                // rectangle, and the tolerance grows with the span.
                EXPECT_NEAR((x.max - x.min) / plot.width(), (y.max - y.min) / plot.height(),
                            1e-9 * (x.max - x.min))
                    << name;
            }
            if (CChartPresentation::IsDirectionDiagram(kind))
            {
                const QRectF plot = view->GetChart().PlotRect(QRectF(view->GetChart().rect()));
                // A direction diagram needs a square plot and an x axis centred on zero, for
                // example from -10 to 10.
                EXPECT_DOUBLE_EQ(plot.width(), plot.height()) << name;
                EXPECT_EQ(view->GetChart().GetXAxis().min, -view->GetChart().GetXAxis().max) << name;
            }
        }
        // Back to the first curve type: its colours start again as they did.
        combo->setCurrentIndex(0);
        // Only a node with several curve types has really switched away and back, which is what
        // the colour comparison is about.
        if (combo->count() > 1)
        {
            EXPECT_EQ(view->GetChart().GetSeries().front().rgb, firstColour) << node;
        }
        // Closed before the next node, so the windows do not pile up. Neither view nor frame is
        // used after this.
        frame.close();
        QApplication::processEvents();
    }
    // Every kind but 17, which no sample function has (the thermal model is drawn by kind 18).
    std::set<int> expected;
    for (int kind = 0; kind <= 24; ++kind)
        if (kind != 17)
            expected.insert(kind);
    // Comparing sets catches both a kind that was never drawn and one outside the expected range.
    EXPECT_EQ(kinds, expected);
}

// One chart window per node: the toolbar and the list's context menu both lead to the view that is
// already open, and the chart's own command leads back to the list of the same node.
TEST_F(ChartWindowsTest, ReopeningActivatesTheChartOfTheNodeAndViewParameterListReturns)
{
    CViewChartData* view = OpenChart("Set1/Pdoc1");
    ASSERT_NE(view, nullptr);
    CMDIChildChartData& frame = FrameOf(*view);
    // The same pointer proves that the second opening created no new view.
    ASSERT_EQ(OpenChart("Set1/Pdoc1"), view);
    EXPECT_EQ(m_Templates->GetFrames(DocumentKind::chart).size(), 1u);
    frame.OnCommand(ID_VIEW_PARAMETER_LIST);
    QApplication::processEvents();
    ASSERT_NE(m_Templates->GetActiveListView(), nullptr);
    EXPECT_EQ(m_Templates->GetActiveFrame()->GetTreeItem(), view->GetTreeItem());
    // The list's context menu offers it too, and it comes to the same window.
    {
        QMenu menu;
        ASSERT_TRUE(m_Templates->GetActiveListView()->GetListCtrl().FillContextMenu(menu, 0));
        QAction* characteristic = nullptr;
        // The text is compared with its ampersand, which marks the shortcut letter and is part of
        // the action's text.
        for (QAction* action : menu.actions())
            if (action->text() == "&View Characteristic")
                characteristic = action;
        ASSERT_NE(characteristic, nullptr);
        // The command the menu returns goes to the list's frame.
        m_Templates->GetActiveFrame()->OnCommand(characteristic->data().toUInt());
        QApplication::processEvents();
        // Again the first view, so the menu's command activated the open window.
        EXPECT_EQ(ActiveChart(), view);
        EXPECT_EQ(m_Templates->GetFrames(DocumentKind::chart).size(), 1u);
    }
    // A node without a characteristic offers none.
    DoubleClick(FindItem({"Measurement - Measured values and demand", "Currents"}));
    {
        QMenu menu;
        m_Templates->GetActiveListView()->GetListCtrl().FillContextMenu(menu, 0);
        for (QAction* action : menu.actions())
            EXPECT_NE(action->text(), "&View Characteristic");
    }
    DoubleClick(FindItem({"Measurement - Measured values and demand", "Currents"}));
    if (CMDIChildFrame* list = m_Templates->GetActiveFrame();
        list != nullptr && list->GetKind() == DocumentKind::list)
    {
        QAction* action = list->GetToolBarAction(ID_VIEW_CHARACTERISTIC);
        // Absent, hidden and disabled all count as not offered.
        EXPECT_TRUE(action == nullptr || !action->isVisible() || !action->isEnabled());
    }
}

// Follows one chart through its outputs and then through parameter changes. The chart reference
// stays in use to the end, since a rebuild redraws the same control.
TEST_F(ChartWindowsTest, MousePositionCopyPdfAndAChangedPickup)
{
    CViewChartData* view = OpenChart("Set1/Pdoc1");
    ASSERT_NE(view, nullptr);
    CChartCtrl& chart = view->GetChart();
    const dt_axis x = chart.GetXAxis();
    // The geometric mean below is the middle of the axis only on a logarithmic scale.
    ASSERT_TRUE(x.logarithmic);
    // The middle of a decade under the mouse.
    const double wantX = std::sqrt(x.min * x.max);
    // The middle on screen depends on the scale: from 1 to 100 it is 10 on a logarithmic axis and
    // 50.5 on a linear one.
    const QPointF at = chart.MapFromValues(wantX, chart.GetYAxis().logarithmic
                                                      ? std::sqrt(chart.GetYAxis().min * chart.GetYAxis().max)
                                                      : (chart.GetYAxis().min + chart.GetYAxis().max) / 2);
    // The position is rounded to whole pixels, so the value shown can be slightly off; the check
    // below allows 2 percent.
    QTest::mouseMove(&chart, at.toPoint());
    QApplication::processEvents();
    const std::string text = view->GetMousePosition().text().toStdString();
    // Searching backwards from position 0 tests for a prefix. Its five characters are skipped
    // before the number is parsed, and stod stops after the X value.
    ASSERT_EQ(text.rfind("X/Y: ", 0), 0u) << text;
    EXPECT_NEAR(std::stod(text.substr(5)), wantX, wantX * 0.02) << text;

    // The copy is the picture of the chart.
    FrameOf(*view).OnCommand(ID_CHART_COPY);
    const QImage copied = QGuiApplication::clipboard()->image();
    // Both images are brought to the same pixel format first, as a different format alone would
    // make them unequal.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              chart.grab().toImage().convertToFormat(QImage::Format_RGB32));

    // File > Print shows the chart as one page of the print layer, which writes it as PDF:
    // pdftotext reads the title, the axis names, the legend and the page's foot.
    const fs::path pdf = fs::path(KESTRION_UI_SHOTS) / "chart_print.pdf";
    // The handler has to be in place before the print command, which shows a modal dialog. It
    // works inside that dialog and closes it with reject; Done then tells that it ran.
    CModalScript script;
    script.OnDialog<CDlgPrintLines>(
        [&](CDlgPrintLines& print)
        {
            EXPECT_EQ(print.GetPreviewPageCount(), 1);
            // Asks whether the button would show within its dialog, whatever the state of the
            // dialog itself.
            EXPECT_FALSE(print.GetExportButton()->isVisibleTo(&print));
            EXPECT_TRUE(print.WritePdf(QString::fromStdString(pdf.string())));
            SaveShot(print, "chart_print_preview");
            print.reject();
        });
    FrameOf(*view).OnCommand(ID_FILE_PRINT);
    ASSERT_TRUE(script.Done());
    CPeerProcess pages("pdf_pages.py", {pdf.string()});
    EXPECT_EQ(pages.ReadLine(), "1 True True");
    // The final dash sends the text to standard output, where Text collects it. The quotes keep a
    // path with spaces in one piece.
    const std::string words = Text("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(words.find("Trip Overcurrent"), std::string::npos) << words;
    for (const dt_axis* axis : {&chart.GetXAxis(), &chart.GetYAxis()})
    {
        // Only the part of the axis name before the first double space is looked for. Without one,
        // find returns npos and the whole name is taken. An empty name would be found in any text,
        // hence the assertion.
        const std::string name = axis->name.substr(0, axis->name.find("  "));
        ASSERT_FALSE(name.empty());
        EXPECT_NE(words.find(name), std::string::npos) << name << " in " << words;
    }
    // Four characters are enough and avoid the line break that a series name can contain, as the
    // curve names of added sets do.
    EXPECT_NE(words.find(chart.GetSeries().front().name.substr(0, 4)), std::string::npos) << words;
    EXPECT_NE(words.find("Page 1 of 1"), std::string::npos) << words;
    EXPECT_NE(words.find(m_App->GetApplicationName()), std::string::npos) << words;

    // A doubled pickup moves the curve to the right; the other windows' update redraws it.
    const std::string path = "/root/MDM/Pdoc1/MultiSet/Fct/I";
    std::string pickup;
    // The x value of the curve's first point serves as the measure of where the curve lies.
    const double before = chart.GetSeries().front().pieces.front().front().x;
    CDataModelToHMI& model = *m_App->GetModel();
    const std::string node = Tree().GetItemData(view->GetTreeItem())->GetPath();
    if (model.GetParameterValue(path, true, pickup, "1"))
    {
        // Written to set 1, the one just read. A pickup of 1 becomes "2.000000", and the curve's
        // start must move by more than half; the exact factor of 2 is not demanded.
        ASSERT_TRUE(model.SetParameter(std::to_string(2 * std::stod(pickup)), path, "1", node, ""));
        m_Templates->RebuildCharts();
        EXPECT_GT(chart.GetSeries().front().pieces.front().front().x, before * 1.5);
        // A pickup of 0 gives no curve, and the chart says so.
        ASSERT_TRUE(model.SetParameter("0", path, "1", node, ""));
        m_Templates->RebuildCharts();
        EXPECT_FALSE(chart.GetMissingCurves().empty());
        // The EXPECT above does not end the test, so front() needs its own guard.
        if (!chart.GetMissingCurves().empty())
        {
            EXPECT_EQ(chart.GetMissingCurves().front().left(9), "No curve:");
        }
        SaveShot(FrameOf(*view), "chart_no_curve");
    }
    else
    {
        // Without this, a pickup that cannot be read would let the test pass with nothing checked.
        ADD_FAILURE() << "no pickup at " << path;
    }
}

// Replaces the dialog by a function, so this test covers only what the view does with the answer.
// The real dialog has its own test below.
TEST_F(ChartWindowsTest, AddRemoveCurvesAppliesTheChosenSetsAndCancelChangesNothing)
{
    CViewChartData* view = OpenChart("Set1/PDIS1");
    ASSERT_NE(view, nullptr);
    const std::size_t alone = view->GetChart().GetSeries().size();
    bool apply = true;
    // Chooses all other sets and no other curves. The result is held by reference: setting apply
    // to false later makes the same function answer as Cancel does.
    CViewChartData::SetCurveDialog(
        [&apply](QWidget*, CKsn_Chart_Data& manager, std::vector<dt_module_info>& curves,
                 std::vector<int>& sets)
        {
            manager.GetOtherSetNumbers(sets);
            curves.clear();
            return apply;
        });
    FrameOf(*view).OnCommand(ID_ADD_REMOVE_CURVES);
    // The node's own set and three more, each with as many series as the chart had alone: 2 series
    // would become 8.
    EXPECT_EQ(view->GetChart().GetSeries().size(), alone * 4);
    std::vector<int> sets;
    view->GetManager().GetSelectedSets(sets);
    // The node's own set 1 is not among the selected ones, although it is still drawn.
    EXPECT_EQ(sets, (std::vector<int>{2, 3, 4}));
    bool namesSets = false;
    for (const auto& series : view->GetChart().GetSeries())
        namesSets = namesSets || series.name.find("\nSet 4") != std::string::npos;
    EXPECT_TRUE(namesSets);
    // With several curves no labels.
    EXPECT_TRUE(view->GetChart().GetLabels().empty());
    SaveShot(FrameOf(*view), "chart_kind13_PDIS1_sets");
    apply = false;
    FrameOf(*view).OnCommand(ID_ADD_REMOVE_CURVES);
    EXPECT_EQ(view->GetChart().GetSeries().size(), alone * 4);
}

// Needs a chart that offers labels and starts with them on. The command is sent twice, so both
// directions are checked, and the button must follow what the chart shows.
TEST_F(ChartWindowsTest, TheLabelSwitchWhileLabelsAreAvailable)
{
    CViewChartData* view = OpenChart("Common/VT21");
    ASSERT_NE(view, nullptr);
    CMDIChildChartData& frame = FrameOf(*view);
    QAction* labels = frame.GetToolBarAction(ID_TEXT_LABELS);
    ASSERT_NE(labels, nullptr);
    // Without labels on offer the checks below would mean nothing, so the test ends here in that
    // case.
    ASSERT_TRUE(view->AreTextLabelsAvailable());
    EXPECT_TRUE(labels->isEnabled());
    EXPECT_TRUE(labels->isChecked());
    EXPECT_FALSE(view->GetChart().GetLabels().empty());
    frame.OnCommand(ID_TEXT_LABELS);
    EXPECT_TRUE(view->GetChart().GetLabels().empty());
    EXPECT_FALSE(labels->isChecked());
    SaveShot(frame, "chart_kind22_VT21_labels_off");
    frame.OnCommand(ID_TEXT_LABELS);
    EXPECT_FALSE(view->GetChart().GetLabels().empty());
}

// Closing the document must take the chart window along, as its view draws from the model that
// goes away.
TEST_F(ChartWindowsTest, TheWindowClosesWithItsModel)
{
    // A QPointer turns null when its object is deleted, so the frame can be asked about after the
    // close.
    QPointer<CMDIChildFrame> frame = m_Templates->GetActiveFrame();
    CViewChartData* view = OpenChart("Set1/LB1");
    ASSERT_NE(view, nullptr);
    frame = &FrameOf(*view);
    Command(ID_FILE_CLOSE);
    QApplication::processEvents();
    // The frame may already be deleted or still be waiting for its end; both are accepted.
    EXPECT_TRUE(frame.isNull() || frame->IsClosing());
    EXPECT_EQ(m_App->GetModel(), nullptr);
}

// Uses the real dialog, opened three times: Apply, Cancel and Escape. While it is open the refresh
// has to be held, and each way out has to release it.
TEST_F(ChartWindowsTest, TheDialogOffersTheOtherSetsAndHoldsTheRefreshForItsLife)
{
    CViewChartData* view = OpenChart("Set1/Pdoc1");
    ASSERT_NE(view, nullptr);
    CMDIChildChartData& frame = FrameOf(*view);
    const std::size_t alone = view->GetChart().GetSeries().size();
    CModalScript script;
    bool busy = false;
    // Sets 2 to 4 ticked, then Apply.
    script.OnDialog<CDlgAddCharts>(
        [&](CDlgAddCharts& dialog)
        {
            // Read while the dialog is open and checked after it has closed, when the refresh must
            // be free again.
            busy = m_App->IsRefreshBusy();
            EXPECT_EQ(dialog.windowTitle(), "Add or Remove Curves");
            QListWidget* sets = dialog.GetSetList();
            // The node belongs to set 1, so the rows stand for sets 2 to 4: row 0 is set 2.
            ASSERT_EQ(sets->count(), 3);
            EXPECT_EQ(sets->item(0)->text(), "Parameter Set 2");
            for (int row = 0; row < sets->count(); ++row)
            {
                EXPECT_EQ(sets->item(row)->checkState(), Qt::Unchecked);
                sets->item(row)->setCheckState(Qt::Checked);
            }
            SaveShot(dialog, "chart_add_remove_curves");
            dialog.GetApplyButton()->click();
        });
    frame.OnCommand(ID_ADD_REMOVE_CURVES);
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(busy);
    EXPECT_FALSE(m_App->IsRefreshBusy());
    EXPECT_EQ(view->GetChart().GetSeries().size(), alone * 4);
    SaveShot(frame, "chart_kind14_Pdoc1_sets");

    // Opened again: the sets are checked; Cancel and Escape change nothing and release the refresh.
    script.OnDialog<CDlgAddCharts>(
        [&](CDlgAddCharts& dialog)
        {
            for (int row = 0; row < dialog.GetSetList()->count(); ++row)
            {
                // The ticks come from the sets the chart now draws, so the earlier Apply shows
                // here. They are then removed to give Cancel something to discard.
                EXPECT_EQ(dialog.GetSetList()->item(row)->checkState(), Qt::Checked);
                dialog.GetSetList()->item(row)->setCheckState(Qt::Unchecked);
            }
            dialog.GetCancelButton()->click();
        });
    frame.OnCommand(ID_ADD_REMOVE_CURVES);
    EXPECT_FALSE(m_App->IsRefreshBusy());
    script.OnDialog<CDlgAddCharts>(
        [&](CDlgAddCharts& dialog)
        {
            // One set is unticked before Escape, so that this way out has a change to drop as
            // well.
            dialog.GetSetList()->item(0)->setCheckState(Qt::Unchecked);
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
    frame.OnCommand(ID_ADD_REMOVE_CURVES);
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(m_App->IsRefreshBusy());
    // Had Cancel applied its change, only the node's own curves would be left; had Escape, three
    // sets' worth instead of four.
    EXPECT_EQ(view->GetChart().GetSeries().size(), alone * 4);
}

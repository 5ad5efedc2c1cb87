// The gauge, phasor and histogram windows against the simulated relay and the sample model's
// measurement folder: each opens from the device tree and from a value list's frame, reads its
// values in one GetValue at opening and at every refresh, greys when the relay is gone, and drops
// what a read gives once its window was closed. Pictures of each go to shots/; python finds the
// first phasor along its angle in one of them.
#include "CPeerProcess.h"
#include "ViewsUiTestSupport.h"
#include "WindowTestSupport.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/StringIds.h"
#include "views/ui/CDiagramViews.h"
#include "views/ui/CGaugeWidget.h"
#include "views/ui/CMDIChildDiagramFrames.h"
#include "views/ui/CPlotWidget.h"
#include "views/ui/CViewGaugeData.h"
#include "views/ui/CViewHistogramData.h"
#include "views/ui/CViewVectorData.h"

#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtWidgets/QLabel>

#include <algorithm>

namespace
{

const QColor LIGHT_GRAY(0xD3, 0xD3, 0xD3);

class DiagramWindowsTest : public ViewsFrameTest
{
protected:
    void SetUp() override
    {
        ViewsFrameTest::SetUp();
        CDiagramViews::Register(*m_Templates);
    }

    void TearDown() override
    {
        m_Watch.stop();
        ViewsFrameTest::TearDown();
        m_Relay.reset();
    }

    // The relay with its options, the program connected to it and its data received.
    void StartWithRelay(const std::string& address, std::vector<std::string> options = {})
    {
        m_Relay = StartRelaySimulator(address, std::move(options));
        ASSERT_NE(m_Relay, nullptr);
        ASSERT_TRUE(Start({"/TcpIp:" + address}));
        QObject::connect(&m_Watch, &QTimer::timeout, [this] { ReadRelay(); });
        m_Watch.start(5);
        Command(ID_RECEIVE_PARAMETER);
        ASSERT_NE(m_App->GetModel(), nullptr) << ::testing::PrintToString(m_Messages.Texts());
        ASSERT_TRUE(m_App->IsConnected());
        m_Messages.Clear();
    }

    void ReadRelay()
    {
        if (!m_Relay)
            return;
        for (std::string line = m_Relay->ReadLine(std::chrono::milliseconds(0)); !line.empty();
             line = m_Relay->ReadLine(std::chrono::milliseconds(0)))
        {
            if (line.rfind("call ", 0) != 0)
                continue;
            const std::size_t blank = line.find(' ', 5);
            const std::string method = line.substr(5, blank - 5);
            if (method.substr(method.find('.') + 1) == "GetValue")
                m_GetValues.push_back(std::count(line.begin() + static_cast<long>(blank), line.end(), '"') /
                                      2);
        }
    }

    // The number of ids of each GetValue since the last time they were taken.
    std::vector<long> TakeGetValues()
    {
        QTest::qWait(100);
        ReadRelay();
        return std::exchange(m_GetValues, {});
    }

    CMDIChildFrame* ActiveFrame() const { return m_Templates->GetActiveFrame(); }

    template <typename View> View* ActiveView() const
    {
        CMDIChildFrame* frame = ActiveFrame();
        return frame != nullptr ? dynamic_cast<View*>(frame->GetView()) : nullptr;
    }

    // Opens the list window of the item and runs a command of its frame's toolbar.
    void FromList(int item, std::uint32_t command)
    {
        DoubleClick(item);
        CMDIChildFrame* list = ActiveFrame();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetKind(), DocumentKind::list);
        QAction* action = list->GetToolBarAction(command);
        ASSERT_NE(action, nullptr) << command;
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QApplication::processEvents();
    }

    std::unique_ptr<CPeerProcess> m_Relay;
    QTimer m_Watch;
    std::vector<long> m_GetValues;
};

TEST_F(DiagramWindowsTest, GaugeMovesItsNeedlesAndGreysWhenTheRelayGoes)
{
    StartWithRelay("127.0.40.1", {"--sequence", "Meas/Values/Iavg=240.0 A|300.0 A|600.0 A", "--sequence",
                                  "Meas/Values/Imax=320.0 A|410.0 A", "--sequence",
                                  "Meas/Values/Iavg_invalid=false|false|true"});
    const int ammeter = FindItem({MEASUREMENT, "Ammeter with drag pointer"});
    TakeGetValues();
    DoubleClick(ammeter);
    auto* gauge = ActiveView<CViewGaugeData>();
    ASSERT_NE(gauge, nullptr);
    CMDIChildFrame* frame = ActiveFrame();
    EXPECT_EQ(frame->size(), QSize(CMDIChildGaugeData::WIDTH, CMDIChildGaugeData::HEIGHT));
    EXPECT_EQ(frame->windowTitle().toStdString(), Tree().GetItemPathText(ammeter));
    EXPECT_TRUE(m_Messages.Texts().empty());
    // One GetValue of average, maximum and invalid flag; "Primary" with 400 A: 480.0001.
    EXPECT_EQ(TakeGetValues(), std::vector<long>{3});
    EXPECT_NEAR(gauge->GetGauge().GetRangeMaximum(), 494.400103, 1e-9);
    EXPECT_DOUBLE_EQ(gauge->GetGauge().GetPointer(0).value, 240.0);
    EXPECT_DOUBLE_EQ(gauge->GetGauge().GetPointer(3).value, 320.0);
    EXPECT_EQ(gauge->GetGauge().GetPointer(0).colour, QColor(Qt::black));
    EXPECT_EQ(gauge->GetGauge().GetPointer(2).colour, QColor(0xCD, 0x5C, 0x5C));
    EXPECT_EQ(gauge->GetGauge().GetLabel(0).text.toStdString(), "Average current / A");
    SaveShot(*frame, "gauge");

    // F5 moves the needles; a value over the scale stands at the over-range mark, greyed when the
    // relay says the value is invalid.
    Command(ID_REFRESH);
    EXPECT_DOUBLE_EQ(gauge->GetGauge().GetPointer(1).value, 300.0);
    EXPECT_DOUBLE_EQ(gauge->GetGauge().GetPointer(2).value, 410.0);
    Command(ID_REFRESH);
    EXPECT_NEAR(gauge->GetGauge().GetPointer(0).value, 494.400103, 1e-9);
    EXPECT_EQ(gauge->GetGauge().GetPointer(0).colour, LIGHT_GRAY);
    EXPECT_EQ(TakeGetValues(), (std::vector<long>{3, 3}));

    // Opening again activates the window; from the list of the node the diagram links with, a
    // window of that list's node opens, titled after it.
    DoubleClick(ammeter);
    EXPECT_EQ(m_Templates->GetFrames(DocumentKind::gauge).size(), 1u);
    const int demand = FindItem({MEASUREMENT, "Average current"});
    FromList(demand, ID_VIEW_MEASUREMENT_DEVICE);
    ASSERT_EQ(m_Templates->GetFrames(DocumentKind::gauge).size(), 2u);
    EXPECT_EQ(ActiveFrame()->windowTitle().toStdString(), Tree().GetItemPathText(demand));
    EXPECT_EQ(ActiveFrame()->GetTreeItem(), demand);

    // The relay gone: the read fails and the meter greys at once, needles where they were.
    auto* second = ActiveView<CViewGaugeData>();
    ASSERT_NE(second, nullptr);
    const double average = second->GetGauge().GetPointer(0).value;
    m_Relay.reset();
    Command(ID_REFRESH);
    EXPECT_EQ(second->GetGauge().GetPointer(0).colour, LIGHT_GRAY);
    EXPECT_EQ(second->GetGauge().GetPointer(2).colour, LIGHT_GRAY);
    EXPECT_DOUBLE_EQ(second->GetGauge().GetPointer(0).value, average);
    SaveShot(*ActiveFrame(), "gauge_greyed");

    // The copy button puts the meter on the clipboard.
    QApplication::clipboard()->clear();
    ActiveFrame()->OnCommand(ID_GAUGE_COPY);
    EXPECT_FALSE(QApplication::clipboard()->pixmap().isNull());
}

TEST_F(DiagramWindowsTest, GaugeWithoutItsValuesShowsAnEmptyMeter)
{
    StartWithRelay("127.0.40.2");
    // The tree's current item lists other values and no list window is active.
    Tree().SetCurrentItem(FindItem({MEASUREMENT, "Power"}));
    TakeGetValues();
    m_Templates->OpenDocument(DocumentKind::gauge);
    EXPECT_EQ(m_Messages.Texts(),
              std::vector<std::string>{"Can't display Ammeter correctly. Just display an empty default view, "
                                       "because expected data in DM aren't available."});
    ASSERT_EQ(m_Templates->GetFrames(DocumentKind::gauge).size(), 1u);
    auto* gauge = ActiveView<CViewGaugeData>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(gauge->GetLogic().GetValueKeys().empty());
    // A refresh without keys asks the relay nothing.
    Command(ID_REFRESH);
    EXPECT_TRUE(TakeGetValues().empty());
    // Close with the gauge window active acts on the received data, and every window goes.
    m_Messages.Clear();
    m_Messages.QueueAnswer(MessageAnswer::no);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{"Save new data to a file?"});
    EXPECT_EQ(m_Templates->GetDocumentCount(), 0u);
}

TEST_F(DiagramWindowsTest, PhasorsFollowTheRelay)
{
    StartWithRelay("127.0.40.3",
                   {"--sequence", "Meas/Values/IA1L1=100.0 A|80.0 A", "--sequence",
                    "Meas/Values/IA1L1phi=-120.0|-90.0", "--sequence", "Meas/Values/IA1L2=90.0 A",
                    "--sequence", "Meas/Values/IA1L2phi=120.0", "--sequence", "Meas/Values/IA1L3=95.0 A",
                    "--sequence", "Meas/Values/IA1L3phi=0.0"});
    const int vector = FindItem({MEASUREMENT, "Phase vectors"});
    TakeGetValues();
    DoubleClick(vector);
    auto* view = ActiveView<CViewVectorData>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TakeGetValues(), std::vector<long>{6});
    EXPECT_EQ(ActiveFrame()->windowTitle().toStdString(), Tree().GetItemPathText(vector));
    CPlotWidget& chart = view->GetChart();
    ASSERT_EQ(chart.GetSeries().size(), 3u);
    EXPECT_EQ(chart.GetSeries()[0].name.toStdString(), "IL1/phi IL1");
    EXPECT_EQ(chart.GetSeries()[0].colour, QColor(0x80, 0x00, 0x00));
    ASSERT_EQ(chart.GetSeries()[0].points.size(), 1u);
    EXPECT_EQ(chart.GetSeries()[0].points[0], QPointF(-120.0, 100.0));
    // The window fits its chart.
    EXPECT_GE(chart.width(), chart.sizeHint().width() - 2);
    SaveShot(*ActiveFrame(), "phasors");

    // Python finds the Maroon vector along -120 degrees, and not along +120.
    const std::string picture = Path("phasors.png").string();
    ASSERT_TRUE(chart.grab().save(QString::fromStdString(picture)));
    const QPointF centre = chart.MapFromValues(0.0, 0.0);
    const QPointF end = chart.MapFromValues(-120.0, 100.0);
    const std::string length = std::to_string(std::hypot(end.x() - centre.x(), end.y() - centre.y()));
    for (const auto& [angle, found] : {std::pair{"-120", true}, std::pair{"150", false}})
    {
        CPeerProcess ray("png_ray.py", {picture, std::to_string(centre.x()), std::to_string(centre.y()),
                                        angle, length, "800000"});
        const std::string line = ray.ReadLine(std::chrono::seconds(20));
        EXPECT_EQ(ray.Wait(std::chrono::seconds(20)), found ? 0 : 1) << angle << ": " << line;
    }

    // F5 moves the first phasor; the mouse over the chart shows magnitude and angle.
    Command(ID_REFRESH);
    EXPECT_EQ(chart.GetSeries()[0].points[0], QPointF(-90.0, 80.0));
    const QPoint point = chart.MapFromValues(0.0, 50.0).toPoint();
    QMouseEvent move(QEvent::MouseMove, QPointF(point), chart.mapToGlobal(QPointF(point)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    const QStringList parts = view->GetMousePosition().text().split(" / ");
    ASSERT_EQ(parts.size(), 2);
    EXPECT_NEAR(parts[0].toDouble(), 50.0, 3.0);
    EXPECT_TRUE(parts[1].toDouble() < 3.0 || parts[1].toDouble() > 357.0) << parts[1].toStdString();

    // From the list the diagram links with, a window of the list's node. The command needs the
    // relay, so it comes before the relay goes.
    CMDIChildFrame* first = ActiveFrame();
    const int phases = FindItem({MEASUREMENT, "Phase currents and angles"});
    FromList(phases, ID_VIEW_PHASE_VECTOR);
    EXPECT_EQ(m_Templates->GetFrames(DocumentKind::vector).size(), 2u);
    EXPECT_EQ(ActiveFrame()->GetTreeItem(), phases);

    // The relay gone: the last phasors stay, greyed.
    m_Templates->ActivateFrame(*first);
    m_Relay.reset();
    Command(ID_REFRESH);
    EXPECT_TRUE(chart.IsGreyed());
    EXPECT_EQ(chart.GetSeries()[0].points[0], QPointF(-90.0, 80.0));
    SaveShot(*ActiveFrame(), "phasors_greyed");
}

TEST_F(DiagramWindowsTest, HistogramStepsAndItsBrokenTimeAxis)
{
    std::vector<std::string> options;
    const std::vector<std::string> bands = {"h_00", "h_40", "h_50",  "h_60",  "h_70",
                                            "h_80", "h_90", "h_100", "h_110", "h_120"};
    for (std::size_t i = 0; i < bands.size(); ++i)
    {
        const std::string value = std::to_string(40 + 60 * static_cast<int>(i));
        options.insert(options.end(), {"--sequence", "Meas/Values/" + bands[i] + "=" +
                                                         (i == 2 ? value + "|2400|300" : value)});
    }
    StartWithRelay("127.0.40.4", options);
    // Room for a window twice as wide as a phasor chart.
    m_Frame->resize(1900, 1000);
    QApplication::processEvents();
    const int histogram = FindItem({MEASUREMENT, "Load histogram"});
    TakeGetValues();
    DoubleClick(histogram);
    auto* view = ActiveView<CViewHistogramData>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TakeGetValues(), std::vector<long>{10});
    CPlotWidget& chart = view->GetChart();
    ASSERT_EQ(chart.GetSeries().size(), 1u);
    EXPECT_EQ(chart.GetSeries()[0].points.size(), 12u);
    EXPECT_EQ(chart.GetSeries()[0].colour, QColor(0x40, 0x89, 0xBD));
    EXPECT_EQ(chart.GetXAxis().name, QString("I/In  ") + QChar(0x2B95));
    EXPECT_EQ(chart.GetYAxis().name, QString("t/d  ") + QChar(0x2B95));
    EXPECT_FALSE(chart.HasScaleBreak()); // largest value 580: unbroken
    // Twice as wide as a phasor chart.
    EXPECT_GE(chart.width(), 2 * CPlotWidget(CPlotWidget::Mode::polar).sizeHint().width() - 4);
    SaveShot(*ActiveFrame(), "histogram");

    Command(ID_REFRESH);
    EXPECT_TRUE(chart.HasScaleBreak());
    EXPECT_DOUBLE_EQ(chart.GetSeries()[0].points[3].y(), 2400.0);
    SaveShot(*ActiveFrame(), "histogram_broken");
    // A smaller refresh keeps the break at the largest value seen.
    Command(ID_REFRESH);
    EXPECT_TRUE(chart.HasScaleBreak());
    EXPECT_DOUBLE_EQ(chart.GetSeries()[0].points[3].y(), 300.0);
    EXPECT_EQ(view->GetLogic().GetLargestValue(), 2400.0);

    m_Relay.reset();
    Command(ID_REFRESH);
    EXPECT_TRUE(chart.IsGreyed());
    EXPECT_DOUBLE_EQ(chart.GetSeries()[0].points[3].y(), 300.0);

    const int load = FindItem({MEASUREMENT, "Load bands"});
    FromList(load, ID_VIEW_HISTOGRAM);
    EXPECT_EQ(m_Templates->GetFrames(DocumentKind::histogram).size(), 2u);
    EXPECT_EQ(ActiveFrame()->windowTitle().toStdString(), Tree().GetItemPathText(load));
}

TEST_F(DiagramWindowsTest, AWindowClosedWhileItsReadWaitsDropsTheResult)
{
    StartWithRelay("127.0.40.5");
    for (const char* node : {"Ammeter with drag pointer", "Phase vectors", "Load histogram"})
    {
        DoubleClick(FindItem({MEASUREMENT, node}));
        QPointer<CMDIChildFrame> frame = ActiveFrame();
        ASSERT_FALSE(frame.isNull()) << node;
        ASSERT_TRUE(m_Relay->WriteLine("hostile slow=1@GetValue"));
        QTest::qWait(200);
        bool closed = true;
        std::size_t windows = 1;
        QTimer::singleShot(300,
                           [&]
                           {
                               closed = frame->close();
                               windows = m_Templates->GetDocumentCount();
                           });
        Command(ID_REFRESH);
        EXPECT_FALSE(closed) << node;
        EXPECT_EQ(windows, 0u) << node;
        EXPECT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }, 5000)) << node;
        ASSERT_TRUE(m_Relay->WriteLine("calm"));
        QTest::qWait(200);
    }
    EXPECT_EQ(m_Templates->GetDocumentCount(), 0u);
    EXPECT_TRUE(m_App->IsConnected());
}

} // namespace

TEST_F(DiagramWindowsTest, RefreshReadsEveryOpenDiagramWindowAndTheActiveListOnly)
{
    StartWithRelay("127.0.41.1");
    DoubleClick(FindItem({MEASUREMENT, "Ammeter with drag pointer"}));
    DoubleClick(FindItem({MEASUREMENT, "Phase vectors"}));
    DoubleClick(FindItem({MEASUREMENT, "Load histogram"}));
    ASSERT_EQ(m_Templates->GetFrames(DocumentKind::gauge).size(), 1u);
    ASSERT_EQ(m_Templates->GetFrames(DocumentKind::vector).size(), 1u);
    ASSERT_EQ(m_Templates->GetFrames(DocumentKind::histogram).size(), 1u);
    // Two list windows; the second is the active one.
    DoubleClick(FindItem({MEASUREMENT, "Average current"}));
    DoubleClick(FindItem({MEASUREMENT, "Phase currents and angles"}));
    ASSERT_EQ(ActiveFrame()->GetKind(), DocumentKind::list);
    TakeGetValues();

    // F5: the active list, then the gauge (3 keys), the phasors (6) and the histogram (10); the
    // list behind the active one is not read.
    Command(ID_REFRESH);
    std::vector<long> reads = TakeGetValues();
    ASSERT_EQ(reads.size(), 4u) << ::testing::PrintToString(reads);
    EXPECT_EQ(std::vector<long>(reads.begin() + 1, reads.end()), (std::vector<long>{3, 6, 10}));

    // With the phasor window active it is read once.
    m_Templates->ActivateFrame(*m_Templates->GetFrames(DocumentKind::vector).front());
    Command(ID_REFRESH);
    EXPECT_EQ(TakeGetValues(), (std::vector<long>{6, 3, 10}));
}

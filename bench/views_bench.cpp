// The value lists of a generated relay with 5,000 and 20,000 rows a list (tools/gen_model.py
// --list-rows), without windows:
//   BM_OpenSettingsList   filling the settings list, as opening its window does, with every fourth
//                         value modified (images, marks and adaptive columns to work out);
//   BM_RefreshMeasured    one refresh of the measured list from a relay on the loopback address (our
//                         own XmlRpcServer answering "12.5 A" to every key): all rows, as the
//                         refresh command reads them, against the rows of one screen page, as the
//                         automatic refresh does; each reports the device call's share;
//   BM_GetValueAlone      the same device call for every row without the list, its floor.
// Compare the sizes (20k/5k about 4 means linear) and the page refresh with the full one.
// The gauge, phasor and histogram views (kind 0, 1, 2) of views/tests/DiagramFixture.h:
//   BM_DiagramRefresh     one refresh of the view's logic from the same loopback relay;
//   BM_DiagramGetValue    the bare GetValue of the same keys, its floor (within 1.3x expected);
//   BM_DiagramPaint       painting the meter or chart into an image at one and at four times the
//                         area (scale 1 and 2), offscreen (about 4x expected).
#include "bench/BenchRpcHost.h"
#include "bench/BenchSupport.h"
#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "views/CDeviceDataList.h"
#include "views/CGaugeViewLogic.h"
#include "views/CHistogramViewLogic.h"
#include "views/CVectorViewLogic.h"
#include "views/CViewHost.h"
#include "views/tests/DiagramFixture.h"
#include "views/ui/CGaugeWidget.h"
#include "views/ui/CPlotWidget.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using RpcServicesFromDevice::CRpcServicesFromDevice;
using XmlRpc::XmlRpcValue;

namespace
{

// Handed both to the server thread and to the client's Connect, so the two ends of the loopback
// connection agree.
constexpr const char* ADDRESS = "127.0.0.122";
// Sets the page height of CPageWindow and also enters the rows_read counter of the page refresh,
// so both follow a change here.
constexpr int PAGE_ROWS = 30;

// A model together with the outcome of its loading, so that a failed load is remembered as well as
// a good one.
struct ListRelay
{
    CDataModelToHMI model;
    // Stays false until both model parts are loaded and the parameter document is generated.
    bool ok = false;
};

// A smoke run takes 100 rows whatever the benchmark's argument, so its 5,000 and 20,000 cases then
// share one small model.
int Rows(const benchmark::State& state)
{
    return BenchSupport::IsSmokeRun() ? 100 : static_cast<int>(state.range(0));
}

// The model of `rows` rows a list with a new parameter document, generated and loaded once a size.
ListRelay& LoadRelay(int rows)
{
    // The benchmark library calls a benchmark function several times while it looks for an
    // iteration count, so the models are kept here by row count. Changes made to a model stay
    // visible to later benchmarks of the same size.
    static std::map<int, std::unique_ptr<ListRelay>> loaded;
    std::unique_ptr<ListRelay>& slot = loaded[rows];
    if (slot)
        return *slot;
    // The slot is filled before the generator runs. When that throws, a later call for this size
    // finds a relay with ok false and returns it, without starting the generator again.
    slot = std::make_unique<ListRelay>();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kestrion-bench-list-" + std::to_string(rows) + ".dm");
    // A file left by an earlier run is taken as it is. After a change to the generator, delete it
    // from the temporary directory, or the old rows are measured.
    if (!std::filesystem::exists(file))
    {
        // The generator writes to a .part file, which gets its final name only after success. An
        // interrupted run therefore leaves nothing that the exists test above would take for a
        // complete model. The quotes keep paths with spaces in one piece.
        const std::string command = "python3 '" + std::string(KESTRION_SOURCE_DIR) +
                                    "/tools/gen_model.py' --list-rows " + std::to_string(rows) + " --out '" +
                                    file.string() + ".part' && mv '" + file.string() + ".part' '" +
                                    file.string() + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("gen_model.py failed");
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    dt_load_result result;
    // The order counts: the chain stops at the first failure, and the parameter document is
    // generated only from a model whose device and language parts are both loaded. The two parts
    // come from the same text.
    slot->ok = slot->model.LoadDeviceModel(text, result) &&
               slot->model.LoadLanguageModel(text).code == LoadCode::ok &&
               slot->model.GenerateParameterFile("views bench", "2026-12-17", 0);
    return *slot;
}

// The benchmark's model; null, and the benchmark skipped, when it did not load.
CDataModelToHMI* LoadedModel(benchmark::State& state)
{
    ListRelay& relay = LoadRelay(Rows(state));
    if (relay.ok)
        return &relay.model;
    // SkipWithError does not leave the calling function. The null return tells the benchmark to do
    // so before it touches the model.
    state.SkipWithError("model did not load");
    return nullptr;
}

std::string ListPath(const CDataModelToHMI& model, const char* list)
{
    return model.GetMenuTreeRoot() + "/Lists/" + list;
}

// A page of rows from the middle of the list, as a scrolled window shows them.
class CPageWindow : public CDeviceDataListWindow
{
public:
    // The notifications do nothing, so the benchmarks time the list's own work and no drawing.
    void OnColumnsChanged() override {}
    void OnRowsReset() override {}
    void OnRowsChanged(int, int) override {}
    int GetTopIndex() const override { return top; }
    int GetCountPerPage() const override { return PAGE_ROWS; }
    // Seven units a byte stand in for font metrics, so column widths cost next to nothing and come
    // out the same everywhere: "12.5" is 28 wide.
    int GetTextWidth(std::string_view text) const override { return static_cast<int>(text.size()) * 7; }
    void SelectRow(int) override {}
    int GetSelectedRow() const override { return -1; }
    void SetHighlightColumn(int) override {}

    // Zero while a list is filled; BM_RefreshMeasured moves it to the middle before its timed
    // loop.
    int top = 0;
};

// The relay: "12.5 A" for every requested value.
class CMeasuringRelay : public XmlRpc::XmlRpcServerMethod
{
public:
    // The base class receives the server of the thread object, which therefore has to be
    // constructed first.
    explicit CMeasuringRelay(BenchSupport::CBenchServerThread& thread)
        : XmlRpcServerMethod("Value_B.GetValue", &thread.Server())
    {
    }
    void execute(XmlRpcValue& params, XmlRpcValue& result) override
    {
        // The answer depends on the number of parameters alone and does not look at the keys, so
        // the relay's own work stays small and its result has one entry for each element received.
        XmlRpcValue::ValueArray values(params.asArray().size(), XmlRpcValue(std::string("12.5 A")));
        result = XmlRpcValue(std::move(values));
    }
};

// The application as the lists see it: connected through the device service client, the time
// of its device calls summed.
class CBenchViewHost : public CViewHost
{
public:
    // A null client stands for an application that is not connected: IsConnected gives false and
    // device reads fail at once.
    CBenchViewHost(CDataModelToHMI& model, CRpcServicesFromDevice* client) : m_Model(model), m_pClient(client)
    {
    }

    CDataModelToHMI* GetModel() const override { return &m_Model; }
    bool IsConnected() const override { return m_pClient != nullptr; }
    bool IsAutoRefreshEnabled() const override { return autoRefresh; }
    std::string GetProductLine() const override { return "ZU_Line_V2"; }
    bool BeginDeviceRead() override { return true; }
    void EndDeviceRead() override {}
    bool ReadDeviceValues(const std::vector<std::string>& keys, std::vector<std::string>& values,
                          bool full) override
    {
        // Without a client the read fails before the values or the summed time are touched.
        if (m_pClient == nullptr)
            return false;
        // The clock encloses little more than the client's call, and a failed call counts too.
        // What the list does with the values afterwards stays outside, which is what makes the
        // device share meaningful.
        const auto start = std::chrono::steady_clock::now();
        values.clear();
        const bool read = m_pClient->GetValue(keys, values, full);
        callSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return read;
    }
    bool ProceedConnection() override { return IsConnected(); }
    bool GetSinglelinePageName(std::string&) override { return false; }
    bool IsServiceInfoMode() const override { return false; }
    std::string GetListItemInfo(const dt_parameter_info&) const override { return {}; }
    std::string GetTreeItemInfo(const std::string&) const override { return {}; }
    bool CopyParameterInfo(const std::vector<dt_parameter_info>&, const std::string&,
                           const dt_parameter_info&, int) override
    {
        return false;
    }
    std::string GetApplicationName() const override { return "Quarrow"; }
    std::string GetDeviceDescription() const override { return {}; }
    bool HasImplausibleValues() const override { return false; }
    std::string GetParameterFileName() const override { return {}; }

    bool autoRefresh = false;
    // Grows with each device read and is not reset here; a benchmark sets it to zero when its
    // timed part begins.
    double callSeconds = 0;

private:
    // Neither the model nor the client is owned; both have to outlive the host.
    CDataModelToHMI& m_Model;
    CRpcServicesFromDevice* m_pClient;
};

// The loopback relay and the client connected to it.
struct LoopbackRelay
{
    explicit LoopbackRelay(CDataModelToHMI& model)
        : thread(ADDRESS), relay(thread), rpcHost("LAN", &model), client(rpcHost)
    {
        // The server is started before the client connects, and the port is asked for only after
        // the start.
        thread.Start();
        client.Connect("LAN", ADDRESS, false, thread.Port());
    }
    // The destructor body runs before the members are destroyed, so the server is stopped while
    // the relay method it calls still exists.
    ~LoopbackRelay() { thread.Stop(); }

    // The order of these members is part of the design: they are constructed from top to bottom
    // and destroyed in reverse. The relay needs the thread's server, and the client needs the host
    // above it.
    BenchSupport::CBenchServerThread thread;
    CMeasuringRelay relay;
    BenchSupport::CBenchHost rpcHost;
    CRpcServicesFromDevice client;
};

void BM_OpenSettingsList(benchmark::State& state)
{
    CDataModelToHMI* const loaded = LoadedModel(state);
    if (loaded == nullptr)
        return;
    CDataModelToHMI& model = *loaded;
    const std::string path = ListPath(model, "Settings");
    // Every fourth float a new value, as an edited file has them.
    static bool modified = false;
    if (!modified)
    {
        const int rows = Rows(state);
        for (int row = 0; row < rows; row += 12)
        {
            char name[16];
            // The row number is padded to five digits, so row 12 becomes S00012; the buffer has
            // room for this and the closing zero.
            std::snprintf(name, sizeof name, "S%05d", row);
            model.SetParameter("1.23", std::string("/root/MDM/Lists/Settings/") + name, "0", path, "");
        }
        modified = true;
    }
    // No client is passed, so opening the list is timed without device calls.
    CBenchViewHost host(model, nullptr);
    CPageWindow window;
    int rowCount = 0;
    for (auto _ : state)
    {
        // The list is constructed inside the loop, so each iteration pays for a complete opening
        // rather than for refilling a list that already has its rows.
        CDeviceDataList list(host);
        list.SetWindow(&window);
        const CDeviceData item(&model, path);
        list.FillList(&model, item.GetPath(), &item);
        list.ReloadList(true, true);
        rowCount = list.GetRowCount();
        benchmark::DoNotOptimize(rowCount);
    }
    state.counters["rows"] = rowCount;
    // The two flags together turn the row count into time per row: rows times iterations divided
    // by the measured time, then inverted. With 20,000 rows and 10 ms an iteration it shows 500
    // ns.
    state.counters["per_row"] =
        benchmark::Counter(static_cast<double>(rowCount),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenSettingsList)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Argument 1: 0 every row, 1 the page on screen with the automatic refresh.
void BM_RefreshMeasured(benchmark::State& state)
{
    CDataModelToHMI* const loaded = LoadedModel(state);
    if (loaded == nullptr)
        return;
    CDataModelToHMI& model = *loaded;
    LoopbackRelay loopback(model);
    CBenchViewHost host(model, &loopback.client);
    CPageWindow window;
    CDeviceDataList list(host);
    list.SetWindow(&window);
    const CDeviceData item(&model, ListPath(model, "Measured"));
    list.FillList(&model, item.GetPath(), &item);
    list.ReloadList(true, true);
    // Proves before timing that the relay's answers reached the list. The cell holds "12.5"
    // without the unit, although the relay sends "12.5 A".
    if (list.GetCell(0, list.GetValueColumn()).text != "12.5")
    {
        state.SkipWithError("the relay's values did not arrive");
        return;
    }
    // With 5,000 rows the page starts at row 2,500, so the page case reads from inside the list
    // and not from its start.
    window.top = list.GetRowCount() / 2;
    // Switched on only now, so the filling above ran without automatic refresh in both cases.
    host.autoRefresh = state.range(1) != 0;
    // Drops the time of the reads made while filling, which would otherwise raise call_share.
    host.callSeconds = 0;
    // A separate steady clock runs over the whole loop because callSeconds is measured the same
    // way. The share is a quotient of the two: 0.6 s of calls in 0.8 s gives 0.75.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        list.RefreshValues(false);
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Worked out, not counted during the run: 31 for the page of 30 rows, otherwise the whole
    // list. It has to be adapted when the list changes which rows it reads.
    state.counters["rows_read"] = host.autoRefresh ? PAGE_ROWS + 1 : list.GetRowCount();
    state.counters["call_share"] = total > 0 ? host.callSeconds / total : 0;
}
BENCHMARK(BM_RefreshMeasured)
    ->ArgsProduct({{5000, 20000}, {0, 1}})
    ->ArgNames({"rows", "page"})
    ->Unit(benchmark::kMillisecond);

void BM_GetValueAlone(benchmark::State& state)
{
    CDataModelToHMI* const loaded = LoadedModel(state);
    if (loaded == nullptr)
        return;
    CDataModelToHMI& model = *loaded;
    LoopbackRelay loopback(model);
    std::vector<std::string> keys;
    // The keys are built before the loop, so the timing holds the call alone. Row 7 gives
    // MDM/Lists/Values/M00007.
    for (int row = 0; row < Rows(state); ++row)
    {
        char name[16];
        std::snprintf(name, sizeof name, "M%05d", row);
        keys.push_back(std::string("MDM/Lists/Values/") + name);
    }
    std::vector<std::string> values;
    for (auto _ : state)
    {
        // Emptied each time, so the size comparison below sees the answers of this call only.
        values.clear();
        if (!loopback.client.GetValue(keys, values, true) || values.size() != keys.size())
            state.SkipWithError("the read failed");
    }
    state.counters["rows_read"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_GetValueAlone)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The diagram fixture's model, loaded once.
CDataModelToHMI* DiagramModel(benchmark::State& state)
{
    // The model has to stand before the flag, whose initialiser loads it. That initialiser runs
    // once, so a failed load is not repeated and later callers are skipped as well.
    static CDataModelToHMI model;
    static const bool loaded = DiagramFixture::LoadModel(model, DiagramFixture::Model());
    if (!loaded)
        state.SkipWithError("the diagram model did not load");
    return loaded ? &model : nullptr;
}

// Gives null when the view finds no diagram entries under its menu path, which the callers report.
// Kind 0 is the gauge, 1 the phasor view, and any other value falls through to the histogram.
std::unique_ptr<CDiagramViewLogic> DiagramLogic(CViewHost& host, CDataModelToHMI& model, std::int64_t kind)
{
    const std::string root = model.GetMenuTreeRoot() + "/Measurement/";
    if (kind == 0)
    {
        auto gauge = std::make_unique<CGaugeViewLogic>(host);
        return gauge->ReadDiagramEntries(root + "Ammeter") ? std::move(gauge) : nullptr;
    }
    if (kind == 1)
    {
        auto vector = std::make_unique<CVectorViewLogic>(host);
        return vector->ReadDiagramEntries(root + "Vector") ? std::move(vector) : nullptr;
    }
    auto histogram = std::make_unique<CHistogramViewLogic>(host);
    return histogram->ReadDiagramEntries(root + "LCH") ? std::move(histogram) : nullptr;
}

// The casts are not checked: `kind` must be the value DiagramLogic was given for this object, or
// the behaviour is undefined.
bool Refresh(CDiagramViewLogic& logic, std::int64_t kind)
{
    if (kind == 0)
        return static_cast<CGaugeViewLogic&>(logic).RefreshValues();
    if (kind == 1)
        return static_cast<CVectorViewLogic&>(logic).RefreshValues();
    return static_cast<CHistogramViewLogic&>(logic).RefreshValues();
}

void BM_DiagramRefresh(benchmark::State& state)
{
    CDataModelToHMI* const model = DiagramModel(state);
    if (model == nullptr)
        return;
    // Declared before the host and the logic, so it is destroyed after them and the client pointer
    // in the host stays valid throughout.
    LoopbackRelay loopback(*model);
    CBenchViewHost host(*model, &loopback.client);
    const std::unique_ptr<CDiagramViewLogic> logic = DiagramLogic(host, *model, state.range(0));
    if (!logic)
    {
        state.SkipWithError("no diagram entries");
        return;
    }
    // A refresh counts as good only if it also leaves the view live, so a view without live values
    // is not timed as a success.
    for (auto _ : state)
        if (!Refresh(*logic, state.range(0)) || !logic->IsLive())
            state.SkipWithError("the read failed");
    state.counters["keys"] = static_cast<double>(logic->GetValueKeys().size());
}
// Real time is used because the server answers on its own thread; the processor time of the
// calling thread would leave out the wait for it.
BENCHMARK(BM_DiagramRefresh)->DenseRange(0, 2)->ArgName("kind")->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_DiagramGetValue(benchmark::State& state)
{
    CDataModelToHMI* const model = DiagramModel(state);
    if (model == nullptr)
        return;
    LoopbackRelay loopback(*model);
    CBenchViewHost host(*model, &loopback.client);
    const std::unique_ptr<CDiagramViewLogic> logic = DiagramLogic(host, *model, state.range(0));
    if (!logic)
    {
        state.SkipWithError("no diagram entries");
        return;
    }
    // The logic serves only to name the keys and is not refreshed here, so this loop sends the
    // same keys as BM_DiagramRefresh without the view's work.
    const std::vector<std::string> keys = logic->GetValueKeys();
    std::vector<std::string> values;
    for (auto _ : state)
    {
        values.clear();
        if (!loopback.client.GetValue(keys, values) || values.size() != keys.size())
            state.SkipWithError("the read failed");
    }
}
BENCHMARK(BM_DiagramGetValue)
    ->DenseRange(0, 2)
    ->ArgName("kind")
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

QApplication& OffscreenApplication()
{
    // QApplication keeps references to argc and argv for its whole life, so these must be static
    // and not locals of the function.
    static int argc = 1;
    static char name[] = "views_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* application = []
    {
        // Qt reads the platform name while the application object is constructed, so the variable
        // has to be set first. The benchmark then needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The object is not deleted, so no Qt shutdown runs among the destructors of other static
        // objects.
        return new QApplication(argc, argv);
    }();
    return *application;
}

// Argument 0: the kind; argument 1: the scale of the widget's sides.
void BM_DiagramPaint(benchmark::State& state)
{
    // Qt requires the application object before the first widget is constructed.
    OffscreenApplication();
    const int scale = static_cast<int>(state.range(1));
    std::unique_ptr<QWidget> widget;
    if (state.range(0) == 0)
    {
        auto gauge = std::make_unique<CGaugeWidget>();
        gauge->SetRange(494.400103, 40.0);
        gauge->SetPointer(0, {240.0, Qt::black, 1.0, 1.0});
        gauge->SetPointer(1, {240.0, Qt::black, 0.87, 5.0});
        gauge->SetPointer(2, {320.0, QColor(0xCD, 0x5C, 0x5C), 1.0, 1.0});
        gauge->SetPointer(3, {320.0, QColor(0xCD, 0x5C, 0x5C), 0.84, 3.0});
        gauge->SetLabel(0, {"Average current / A", Qt::black});
        gauge->SetLabel(1, {"Maximum average current / A", QColor(0xCD, 0x5C, 0x5C)});
        widget = std::move(gauge);
    }
    else if (state.range(0) == 1)
    {
        auto chart = std::make_unique<CPlotWidget>(CPlotWidget::Mode::polar);
        CPlotWidget::dt_axis angle;
        angle.fixedMin = angle.fixedMax = true;
        angle.max = 360.0;
        // Steps of 30 over a full turn of 360 give twelve divisions.
        angle.step = 30.0;
        chart->SetXAxis(angle);
        // Three phasors of one point each, given as angle and length and 120 degrees apart.
        chart->SetSeries({{"IL1/phi IL1", QColor(0x80, 0, 0), {{-120.0, 100.0}}, true},
                          {"IL2/phi IL2", QColor(0, 0x64, 0), {{120.0, 90.0}}, true},
                          {"IL3/phi IL3", QColor(0x41, 0x69, 0xE1), {{0.0, 95.0}}, true}});
        widget = std::move(chart);
    }
    else
    {
        auto chart = std::make_unique<CPlotWidget>(CPlotWidget::Mode::steppedBars);
        CPlotWidget::dt_series bars{{}, QColor(0x40, 0x89, 0xBD), {}, false};
        std::vector<QString> labels;
        for (int i = 0; i < 12; ++i)
        {
            // The bars rise from 40 to 480 in steps of 40, except the fourth, which stands at 2400
            // and gives the scale break something to cut.
            bars.points.emplace_back(i, i == 3 ? 2400.0 : 40.0 * (i + 1));
            // The first two and the last category get a blank label; the others run from 0.4 at
            // index 2 to 1.2 at index 10.
            labels.push_back(i < 2 || i == 11 ? " " : QString::number(0.2 + 0.1 * i, 'f', 1));
        }
        chart->SetCategories(std::move(labels));
        chart->SetSeries({std::move(bars)});
        // The break lies between the tallest ordinary bar, 480, and the one of 2400, so it removes
        // empty height only.
        chart->SetScaleBreak(1010.0, 2300.0);
        widget = std::move(chart);
    }
    // Both sides are scaled, so scale 2 has four times the pixels: the gauge goes from 330 x 330 =
    // 108,900 to 660 x 660 = 435,600.
    const QSize size = (state.range(0) == 0 ? QSize(330, 330) : widget->sizeHint()) * scale;
    widget->resize(size);
    // Allocated once outside the loop, so only painting is timed. Premultiplied ARGB is a format
    // Qt's raster painter handles without converting each pixel.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
    {
        // Paints straight into the image, so the widget need not be shown and no event loop has to
        // run.
        widget->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["pixels"] = static_cast<double>(size.width()) * size.height();
}
BENCHMARK(BM_DiagramPaint)
    ->ArgsProduct({{0, 1, 2}, {1, 2}})
    ->ArgNames({"kind", "scale"})
    ->Unit(benchmark::kMicrosecond);

} // namespace

// The macro defines main, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();

// Drawing the viewer's curve area on a QPainter (an image of the offscreen platform), against the
// floors of the same run:
// - a redraw of 8 analog and 8 digital rows of a reader that computes its values, at 10k, 1M and
//   10M samples, over the whole recording and over 1 % of it (the visible range moved by a sample
//   each time, so that every redraw builds its curves again), against one 1,600-point polyline per
//   row on the same painter (10M at most twice 10k: the cost follows the columns);
// - opening a recording until its first drawing in a curve view of 1,000 pixels height, every
//   analog channel in a row of its own by the filter "*" (the rows below the view wait for their
//   first scroll into it, as in the window): containers of tools/gen_recording.py (32 traces) and COMTRADE
//   files of tools/gen_comtrade.py (64 BINARY channels), 250k and 1M samples, against the plug-in's create
//   alone (at most 1.5 times, linear in the samples).
#include "bench/BenchSupport.h"

#include "TestRecording.h"

#include "containers/CRecorderContainer.h"
#include "datamodel/TextConversion.h"
#include "platform/MessageBox.h"
#include "recorder_reader/ReaderExports.h"
#include "viewer/CChannelFilters.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/CViewerPreferences.h"
#include "viewer/ChannelView.h"
#include "viewer/ui/CQtCanvas.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

constexpr int ROWS_OF_EACH_KIND = 8;
constexpr int PLOT_WIDTH = 1600;

class CQuietPresenter : public CMessagePresenter
{
public:
    std::string last;
    MessageAnswer Present(const dt_message& message) override
    {
        last = message.text;
        return message.defaultAnswer;
    }
};

// A curve area 1,600 pixels wide; with a filter, the automatic display puts the matching analog
// channels in rows.
class CBenchPreferences : public CViewerPreferences
{
public:
    explicit CBenchPreferences(std::string filter = {}) : m_Filter(std::move(filter)) {}
    bool GetAutomaticDisplay() const override { return !m_Filter.empty(); }
    std::string GetDefaultAnalogFilter() const override { return m_Filter; }
    int GetChannelWidthPixels() const override { return PLOT_WIDTH; }
    int GetFitWidth() const override { return PLOT_WIDTH; }

private:
    std::string m_Filter;
};

// An image for the curve area, cleared and painted on; as the curve view, it paints only the rows
// that lie in it.
class CCurveImage
{
public:
    // The height of all 16 rows of the redraws; a window's curve view is about 1,000 pixels high.
    static constexpr int ALL_ROWS = 400 + 2 * ROWS_OF_EACH_KIND * 220;
    static constexpr int WINDOW = 1000;

    explicit CCurveImage(int height) : m_Image(PLOT_WIDTH + 400, height, QImage::Format_RGB32) {}
    void Draw(CDatenVerwaltung& manager)
    {
        m_Image.fill(Qt::white);
        QPainter painter(&m_Image);
        CQtCanvas canvas(painter);
        canvas.SetClip(m_Image.rect());
        manager.DrawCurveArea(&canvas);
    }
    QImage& Image() { return m_Image; }

private:
    QImage m_Image;
};

// The values the computed channels gave, to tell what a redraw reads.
std::uint64_t g_ValuesRead = 0;

// 8 computed analog channels and 8 digital ones.
dt_test_recording DrawRecording(std::uint32_t samples)
{
    dt_test_recording recording;
    recording.sampleCount = samples;
    recording.period = 0.25;
    recording.device = "DEVICE :   Bench   R1";
    for (int c = 0; c < ROWS_OF_EACH_KIND; ++c)
    {
        dt_test_analog analog;
        analog.name = "I" + std::to_string(c + 1);
        analog.unit = "A";
        analog.peak = 1000.0;
        analog.compute = [c](std::uint32_t s)
        {
            ++g_ValuesRead;
            return 1000.0 * std::sin(static_cast<double>(s) * 0.0785 + c) + static_cast<double>(s % 7);
        };
        analog.computedCount = samples;
        recording.analog.push_back(analog);
        dt_test_digital digital;
        digital.name = "Trip " + std::to_string(c + 1);
        // About 5,000 changes whatever the length: several on a column at every size.
        const std::int64_t spacing = std::max<std::int64_t>(2, samples / 5000) + c;
        for (std::int64_t s = 0; s < samples; s += spacing)
            digital.changes.push_back({s, (s / spacing) % 2 == 0 ? 1 : 2});
        recording.digital.push_back(digital);
    }
    return recording;
}

struct dt_draw_fixture
{
    explicit dt_draw_fixture(std::uint32_t samples) : reader(DrawRecording(samples))
    {
        manager.SetPreferences(&preferences);
        if (manager.AttachReader(&reader) != 0)
            throw std::runtime_error("the reader was not attached");
        for (const auto& channel : manager.GetAnalogChannels())
        {
            auto view = std::make_unique<ChannelView>();
            view->Add(channel.get());
            manager.AddView(std::move(view));
        }
        for (const auto& channel : manager.GetChangedDigitalChannels())
        {
            auto view = std::make_unique<ChannelView>();
            view->Add(channel.get());
            manager.AddView(std::move(view));
        }
    }
    CBenchPreferences preferences;
    CTestReader reader;
    CDatenVerwaltung manager;
};

// arg 0: samples; arg 1: the visible part in percent.
void BM_Redraw(benchmark::State& state)
{
    const auto samples = static_cast<std::uint32_t>(state.range(0));
    dt_draw_fixture fixture(samples);
    CCurveImage image(CCurveImage::ALL_ROWS);
    const int span = static_cast<int>(static_cast<std::int64_t>(samples - 2) * state.range(1) / 100);
    const int first = static_cast<int>((samples - 2 - static_cast<std::uint32_t>(span)) / 2);
    // The envelopes are built at the first drawing, as when the recording was opened.
    fixture.manager.SetVisibleRange(first, first + span);
    image.Draw(fixture.manager);
    int shift = 1;
    g_ValuesRead = 0;
    for (auto _ : state)
    {
        fixture.manager.SetVisibleRange(first + shift, first + shift + span);
        fixture.manager.SetRedraw(true);
        shift ^= 1;
        image.Draw(fixture.manager);
    }
    if (fixture.manager.GetViews().size() != 2 * ROWS_OF_EACH_KIND)
        state.SkipWithError("the rows were not made");
    state.counters["rows"] = static_cast<double>(fixture.manager.GetViews().size());
    state.counters["samples_shown"] = span + 1;
    state.counters["values_read"] =
        static_cast<double>(g_ValuesRead) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

// One polyline of 1,600 points per row, on the same image.
void BM_PolylineFloor(benchmark::State& state)
{
    CCurveImage image(CCurveImage::ALL_ROWS);
    dt_draw_fixture fixture(1000);
    image.Draw(fixture.manager);
    std::vector<QPoint> points(PLOT_WIDTH);
    for (auto _ : state)
    {
        image.Image().fill(Qt::white);
        QPainter painter(&image.Image());
        painter.setPen(QPen(Qt::red, 0));
        for (int row = 0; row < 2 * ROWS_OF_EACH_KIND; ++row)
        {
            for (int x = 0; x < PLOT_WIDTH; ++x)
                points[static_cast<std::size_t>(x)] =
                    QPoint(200 + x, 300 + row * 220 + static_cast<int>(90.0 * std::sin((x + row) * 0.0785)));
            painter.drawPolyline(points.data(), PLOT_WIDTH);
        }
    }
}

// ---- Open until the first drawing ----

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string TemporaryBase(const std::string& name)
{
    return (fs::temp_directory_path() / ("kestrion-bench-draw-" + name + "-" + std::to_string(::getpid())))
        .string();
}

const BenchSupport::CTemporaryFiles g_Files("kestrion-bench-draw-");

void Run(const std::string& command)
{
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

enum class Kind
{
    container,
    comtrade,
};

// The recording of the kind and samples, made once; the path the viewer opens.
const std::string& Recording(Kind kind, int samples)
{
    static std::map<std::pair<Kind, int>, std::string> made;
    auto [it, added] = made.try_emplace({kind, samples});
    if (!added)
        return it->second;
    const std::string tools = std::string(KESTRION_SOURCE_DIR) + "/tools/";
    if (kind == Kind::comtrade)
    {
        const std::string base = TemporaryBase("comtrade-" + std::to_string(samples));
        Run("python3 '" + tools + "gen_comtrade.py' --samples " + std::to_string(samples) +
            " --analog 64 --digital 0 --type BINARY --out '" + base + "'");
        it->second = base + ".cfg";
        return it->second;
    }
    const std::string xml = TemporaryBase("recording-" + std::to_string(samples)) + ".xml";
    Run("python3 '" + tools + "gen_recording.py' --traces 32 --samples " + std::to_string(samples) +
        " --digital 8 --events 200 --out '" + xml + "'");
    const fs::path models = fs::path(KESTRION_SOURCE_DIR) / "samples" / "devicemodels";
    const std::string model = ReadFile(models / "KSR-F400_V1.20.dm");
    it->second = TemporaryBase("container-" + std::to_string(samples)) + ".KsnDr";
    CRecorderContainer container;
    if (!container.Create(it->second, "Kestrion, 1.0.0", "20260105 09:30:00",
                          {{"DeviceModel", model}, {"DeviceModel_L_ENG", model}}) ||
        !container.AddRecorderData(ReadFile(xml)) || !container.Close())
        throw std::runtime_error(container.GetErrorText());
    fs::remove(xml);
    return it->second;
}

Kind KindOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? Kind::container : Kind::comtrade;
}

int Samples(const benchmark::State& state)
{
    return static_cast<int>(BenchSupport::Scaled(static_cast<std::size_t>(state.range(1))));
}

// arg 0: 0 a container, 1 COMTRADE; arg 1: samples.
void BM_OpenAndFirstDrawing(benchmark::State& state)
{
    const Kind kind = KindOf(state);
    const std::string& path = Recording(kind, Samples(state));
    const std::size_t analog = kind == Kind::comtrade ? 64 : 32;
    CQuietPresenter messages;
    CMessagePresenter* previous = SetMessagePresenter(&messages);
    CBenchPreferences preferences("*");
    CChannelFilters filters;
    CCurveImage image(CCurveImage::WINDOW);
    {
        CDatenVerwaltung manager;
        manager.SetPreferences(&preferences);
        manager.SetFilterEngine(&filters);
        manager.SetProgramFolder(VIEWER_BENCH_PROGRAM_DIR);
        for (auto _ : state)
        {
            if (!manager.OpenRecorderFile(path) || manager.GetAnalogChannels().size() != analog ||
                manager.GetViews().size() != analog)
            {
                state.SkipWithError(
                    ("not opened in rows: " + std::to_string(manager.GetAnalogChannels().size()) +
                     " channels, " + std::to_string(manager.GetViews().size()) + " rows " + messages.last)
                        .c_str());
                break;
            }
            image.Draw(manager);
        }
        manager.ClearData();
    }
    SetMessagePresenter(previous);
    state.counters["samples"] = Samples(state);
}

void BM_PluginCreateAlone(benchmark::State& state)
{
    const Kind kind = KindOf(state);
    const std::string& path = Recording(kind, Samples(state));
    const std::string plugin =
        std::string(VIEWER_BENCH_PROGRAM_DIR) + (kind == Kind::comtrade ? "/Mardusk.so" : "/Trevalin.so");
    void* handle = ::dlopen(plugin.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        state.SkipWithError("the plug-in was not loaded");
        return;
    }
    auto create =
        reinterpret_cast<CreateDisturbanceDataReaderInstanceFunction>(::dlsym(handle, CREATE_READER_EXPORT));
    auto free =
        reinterpret_cast<FreeDisturbanceDataReaderInstanceFunction>(::dlsym(handle, FREE_READER_EXPORT));
    // The COMTRADE plug-in is given the configuration file without its extension, as the viewer does.
    const std::u16string name = Utf8ToWide(kind == Kind::comtrade ? path.substr(0, path.size() - 4) : path);
    DisturbanceDataReader* reader = nullptr;
    for (auto _ : state)
    {
        free(reader);
        reader = nullptr;
        if (!create(&reader, name.c_str(), "ENG", u"") || reader == nullptr)
        {
            state.SkipWithError("not created");
            break;
        }
    }
    free(reader);
    ::dlclose(handle);
    state.counters["samples"] = Samples(state);
}

} // namespace

int main(int argc, char** argv)
{
    // As in the viewer core's benchmark: freed memory stays with the process, so that both sides of
    // a comparison find their pages touched.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 2047 * 1024 * 1024);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const std::int64_t largest = BenchSupport::IsSmokeRun() ? 200000 : 10000000;
    auto* redraw = benchmark::RegisterBenchmark("BM_Redraw", BM_Redraw)->Unit(benchmark::kMillisecond);
    for (const std::int64_t samples : {std::int64_t{10000}, std::int64_t{1000000}, largest})
        for (const std::int64_t percent : {100, 1})
            redraw->Args({samples, percent});
    benchmark::RegisterBenchmark("BM_PolylineFloor", BM_PolylineFloor)->Unit(benchmark::kMillisecond);
    for (auto* bench : {benchmark::RegisterBenchmark("BM_OpenAndFirstDrawing", BM_OpenAndFirstDrawing),
                        benchmark::RegisterBenchmark("BM_PluginCreateAlone", BM_PluginCreateAlone)})
        bench->Args({0, 250000})
            ->Args({0, 1000000})
            ->Args({1, 250000})
            ->Args({1, 1000000})
            ->Unit(benchmark::kMillisecond)
            ->Iterations(BenchSupport::IsSmokeRun() ? 1 : 3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

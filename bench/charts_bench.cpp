// The characteristic charts: every chart of the sample relay (Initialize and CalculateCharts through
// the model object) with one and four sets, the setting reads of those runs replayed alone, and
// against plain loops of the same formulas in the same run: the NINV curve's band grid and the
// circle's root loop. Also a distance chart of 3 and 12 zones and Mho circles of 10, 1,000 and
// 100,000 ohms. Every benchmark reports points per second.
#include "ChartFixture.h"
#include "bench/BenchSupport.h"
#include "charts/CDataModelChartAccess.h"
#include "charts/CKsn_Chart_Data.h"
#include "containers/CParameterContainer.h"
#include "datamodel/CDataModelToHMI.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

const char* const NODES[] = {"Set1/Pdoc1", "Set1/Pdoc2",  "Set1/Edoc1",  "Set1/Edoc2",    "Set1/Id1",
                             "Set1/Ide1",  "Set1/LOE1",   "Set1/NPSI1",  "Set1/NPSI2",    "Set1/NPSI3",
                             "Set1/OEX1",  "Set1/TOL1",   "Set1/PDIS1",  "Set1/PDIS2",    "Set1/PDIS3",
                             "Set1/OOS1",  "Set1/PSB1",   "Set1/LB1",    "Set1/OCDProt1", "Set1/OCDSV1",
                             "Set1/LVRT1", "Set1/VProt1", "Common/VT21", "Common/BW1"};

// The points of one iteration, and the points per second.
void ReportPoints(benchmark::State& state, std::size_t points)
{
    state.counters["points"] = static_cast<double>(points);
    state.counters["points/s"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate);
}

// CalculateCharts of an initialised chart, with the points of all its curves.
void TimeCalculation(benchmark::State& state, CKsn_Chart_Data& manager)
{
    std::size_t points = 0;
    for (auto _ : state)
    {
        std::vector<dt_chart_curve> result;
        manager.CalculateCharts(result);
        points = 0;
        for (const dt_chart_curve& curve : result)
            points += curve.points.size();
        benchmark::DoNotOptimize(points);
    }
    ReportPoints(state, points);
}

// The sample relay with its parameter file, loaded once.
CDataModelToHMI& SampleRelay()
{
    static const std::unique_ptr<CDataModelToHMI> model = []
    {
        CParameterContainer container;
        std::string modelText;
        std::string parameterText;
        std::string languageText;
        if (!container.Open(std::string(KESTRION_SOURCE_DIR) +
                            "/samples/parameterfiles/KSR-F400_V1.20.KsnPara") ||
            !container.GetDeviceModel(modelText) || !container.GetParameter(parameterText))
            throw std::runtime_error("the sample parameter file does not open");
        auto loaded = std::make_unique<CDataModelToHMI>();
        dt_load_result result;
        std::string device;
        if (!loaded->LoadDeviceModel(modelText, result) ||
            loaded->LoadParameterFile(parameterText, device).code != LoadCode::document_of_device)
            throw std::runtime_error("the sample relay does not load");
        if (container.GetDeviceModelLanguage("ENG", languageText))
            loaded->LoadLanguageModel(languageText);
        return loaded;
    }();
    return *model;
}

// The model access of the charts, recording the setting reads it answers.
class CRecordingAccess : public CDataModelChartAccess
{
public:
    using CDataModelChartAccess::CDataModelChartAccess;
    struct Read
    {
        std::string path;
        std::string set;
        bool document;
    };
    bool GetParameter(std::string_view path, std::string_view setNumber,
                      dt_parameter_info& descriptor) override
    {
        if (m_Recording)
            m_Reads.push_back({std::string(path), std::string(setNumber), false});
        return CDataModelChartAccess::GetParameter(path, setNumber, descriptor);
    }
    bool HasParameterValue(std::string_view path, std::string_view setNumber) override
    {
        if (m_Recording)
            m_Reads.push_back({std::string(path), std::string(setNumber), true});
        return CDataModelChartAccess::HasParameterValue(path, setNumber);
    }
    void StartRecording() { m_Recording = true; }
    const std::vector<Read>& Reads() const { return m_Reads; }

private:
    bool m_Recording = false;
    std::vector<Read> m_Reads;
};

// Charts every function of the sample in every kind it has, with the other sets when `sets` is 4;
// returns the points drawn.
std::size_t ChartSample(CChartModelAccess& access, int sets)
{
    std::size_t points = 0;
    for (const char* node : NODES)
    {
        CKsn_Chart_Data manager;
        if (!manager.Initialize(&access, std::string("/root/HMI/Menu/Characteristics/") + node))
            throw std::runtime_error(std::string("no chart at ") + node);
        for (const dt_chart_kind& kind : std::vector<dt_chart_kind>(manager.GetMatchedKinds()))
        {
            manager.SetCurrentKind(kind);
            std::vector<int> others;
            std::vector<dt_chart_curve> curves;
            if (sets > 1)
            {
                manager.CalculateCharts(curves);
                manager.GetOtherSetNumbers(others);
                others.resize(std::min<std::size_t>(others.size(), static_cast<std::size_t>(sets - 1)));
            }
            manager.SetSelection({}, others);
            manager.CalculateCharts(curves);
            for (const dt_chart_curve& curve : curves)
                points += curve.points.size();
            dt_chart_axis axis;
            manager.GetXAxisScale(axis);
            manager.GetYAxisScale(axis);
        }
    }
    return points;
}

void BM_SampleCharts(benchmark::State& state)
{
    CDataModelChartAccess access(SampleRelay());
    const int sets = static_cast<int>(state.range(0));
    std::size_t points = 0;
    for (auto _ : state)
    {
        points = ChartSample(access, sets);
        benchmark::DoNotOptimize(points);
    }
    ReportPoints(state, points);
}
BENCHMARK(BM_SampleCharts)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// The setting reads of one run of BM_SampleCharts, replayed against the model alone.
void BM_SampleSettingReads(benchmark::State& state)
{
    CRecordingAccess recorder(SampleRelay());
    recorder.StartRecording();
    const std::size_t points = ChartSample(recorder, static_cast<int>(state.range(0)));
    CDataModelChartAccess access(SampleRelay());
    for (auto _ : state)
    {
        for (const CRecordingAccess::Read& read : recorder.Reads())
        {
            if (read.document)
                benchmark::DoNotOptimize(access.HasParameterValue(read.path, read.set));
            else
            {
                dt_parameter_info descriptor;
                benchmark::DoNotOptimize(access.GetParameter(read.path, read.set, descriptor));
            }
        }
    }
    state.counters["reads"] = static_cast<double>(recorder.Reads().size());
    ReportPoints(state, points);
}
BENCHMARK(BM_SampleSettingReads)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// ---- The NINV curve: the chart against a plain loop of its formula and band grid ----

// Pickups 1.00, 1.01, ... as adaptive sets in use of one function: one curve each.
std::string AdaptivePickups(int curves)
{
    std::string value = "1.00";
    for (int i = 1; i < curves; ++i)
        value += "|" + std::to_string(1.0 + 0.01 * i) + "*";
    return value;
}

void BM_NinvChart(benchmark::State& state)
{
    const int curves = static_cast<int>(state.range(0));
    CChartSettingsTable table;
    const std::string menu =
        ChartFixture::AddFunction(table, 14, "P1",
                                  {"MultiSet/Fct/I=" + AdaptivePickups(curves), "MultiSet/Fct/Char=NINV",
                                   "MultiSet/Fct/INV/tChar=0.1"});
    CKsn_Chart_Data manager;
    if (!manager.Initialize(&table, menu))
        throw std::runtime_error("no chart");
    TimeCalculation(state, manager);
}
BENCHMARK(BM_NinvChart)->Arg(16)->Arg(64);

// The same points: the band grid above each pickup, the NINV time and the end at 40.
void BM_NinvPlainLoop(benchmark::State& state)
{
    const int curves = static_cast<int>(state.range(0));
    std::size_t points = 0;
    for (auto _ : state)
    {
        std::vector<std::vector<dt_chart_point>> result(static_cast<std::size_t>(curves));
        points = 0;
        for (int c = 0; c < curves; ++c)
        {
            const double p = 1.0 + 0.01 * c;
            std::vector<dt_chart_point>& curve = result[static_cast<std::size_t>(c)];
            const auto add = [&](double x) {
                curve.push_back({x, 0.14 / (std::pow(x / p, 0.02) - 1.0) * 0.1, false});
            };
            double x = p;
            for (int i = 1; i <= 10; ++i)
                add(x = p + i * 0.1);
            for (double whole = std::floor(x + 1.0); whole < 40.0; whole += 1.0)
                add(whole);
            points += curve.size();
        }
        benchmark::DoNotOptimize(result);
    }
    ReportPoints(state, points);
}
BENCHMARK(BM_NinvPlainLoop)->Arg(16)->Arg(64);

// ---- Circles: a Mho zone against the plain root loop ----

void BM_MhoCircleChart(benchmark::State& state)
{
    const double diameter = static_cast<double>(state.range(0));
    CChartSettingsTable table;
    const std::string menu = ChartFixture::AddFunction(
        table, 13, "Z1",
        {"MultiSet/Fct/ImpChrSelection=Mho", "MultiSet/Fct/Mho/PsImpRch=" + std::to_string(diameter),
         "MultiSet/Fct/Mho/PsImpAng=90", "MultiSet/Fct/Mho/OfsImpRch=0", "MultiSet/Fct/Mho/OfsImpAng=0"});
    CKsn_Chart_Data manager;
    if (!manager.Initialize(&table, menu))
        throw std::runtime_error("no chart");
    TimeCalculation(state, manager);
}
BENCHMARK(BM_MhoCircleChart)->Arg(10)->Arg(1000)->Arg(100000);

// Both halves of the circle at the chart's step, with the square root of r^2 - x^2.
void BM_CirclePlainLoop(benchmark::State& state)
{
    const double d = static_cast<double>(state.range(0));
    const double r = d / 2.0;
    const double s = std::max(std::min(d / 1000.0, 0.1), d / 10000.0);
    const auto steps = static_cast<std::size_t>(d / s) + 1;
    std::size_t points = 0;
    for (auto _ : state)
    {
        std::vector<dt_chart_point> circle;
        circle.reserve(2 * steps + 1);
        for (std::size_t i = 0; i < steps; ++i)
        {
            const double x = -r + static_cast<double>(i) * s;
            circle.push_back({x, r + std::sqrt(std::max(0.0, r * r - x * x)), false});
        }
        for (std::size_t i = 0; i < steps; ++i)
        {
            const double x = r - static_cast<double>(i) * s;
            circle.push_back({x, r - std::sqrt(std::max(0.0, r * r - x * x)), false});
        }
        circle.push_back({-r, r, false});
        points = circle.size();
        benchmark::DoNotOptimize(circle);
    }
    ReportPoints(state, points);
}
BENCHMARK(BM_CirclePlainLoop)->Arg(10)->Arg(1000)->Arg(100000);

// ---- A distance chart of several zones, polygons and Mho circles by turns ----

void BM_DistanceZones(benchmark::State& state)
{
    const int zones = static_cast<int>(state.range(0));
    CChartSettingsTable table;
    std::string menu;
    for (int z = 1; z <= zones; ++z)
    {
        std::vector<std::string> settings = ChartFixture::GoodSettings(13).settings;
        const double reach = 5.0 * z;
        if (z % 2 == 0)
            settings = {"MultiSet/Fct/ImpChrSelection=Mho",
                        "MultiSet/Fct/Mho/PsImpRch=" + std::to_string(reach), "MultiSet/Fct/Mho/PsImpAng=75",
                        "MultiSet/Fct/Mho/OfsImpRch=1", "MultiSet/Fct/Mho/OfsImpAng=255"};
        else
            settings.push_back("MultiSet/Fct/Polygon/PsImpRch=" + std::to_string(reach));
        const std::string name = "Z" + std::to_string(z);
        const std::string zone = ChartFixture::AddFunction(table, 13, name, settings, name);
        if (z == 1)
            menu = zone;
    }
    CKsn_Chart_Data manager;
    if (!manager.Initialize(&table, menu))
        throw std::runtime_error("no chart");
    std::vector<dt_module_info> available;
    manager.GetAvailableCharts(available);
    manager.SetSelection(available, {});
    TimeCalculation(state, manager);
}
BENCHMARK(BM_DistanceZones)->Arg(3)->Arg(12);

} // namespace

// The circles of 1,000 ohms and more are vectors of hundreds of kilobytes, allocated and freed on
// every run; with glibc's adaptive thresholds some runs would pay the page faults of memory given
// back to the system and others not. Fixed thresholds give each benchmark the same heap.
int main(int argc, char** argv)
{
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

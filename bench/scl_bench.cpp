// The SCL library on generated SCDs of 50 and 200 IEDs that subscribe to their neighbours
// (tools/gen_scd.py, written at build time): the schema stage against xmllint checking the same
// file against the same schema in the same run, and one device's extraction (CID, KsnExt and the
// checks, from a loaded SCD) against the pugixml parse of the SCD text, so that the growth from 50
// to 200 IEDs shows beside the growth of the parse.
#include "bench/BenchSupport.h"
#include "iec61850/LoggerEngine.h"
#include "iec61850/ScdConfigurator.h"
#include "iec61850/ScdFile.h"
#include "iec61850/SclSchemaValidator.h"
#include "iec61850/SclSettings.h"
#include "platform/ProcessLauncher.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{

std::filesystem::path ScdPath(const benchmark::State& state)
{
    return std::filesystem::path(SCL_BENCH_DATA) / ("scd_" + std::to_string(state.range(0)) + ".scd");
}

const std::string& ScdText(const benchmark::State& state)
{
    static std::map<long, std::string> texts;
    std::string& text = texts[state.range(0)];
    if (text.empty())
    {
        std::ifstream in(ScdPath(state), std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (text.empty())
        throw std::runtime_error("no generated SCD at " + ScdPath(state).string());
    return text;
}

const std::string& SchemaLocation()
{
    static const std::string location = std::string(SCL_SCHEMA_DIR) + "/v3.3/SCL.xsd";
    return location;
}

// Nothing printed, only warnings and errors stored, an empty log.
void QuietLog()
{
    IEC61850::LoggerEngine& log = IEC61850::LoggerEngine::GetInstance();
    log.Clear();
    log.SetThreshold(0, INT_MAX);
    log.SetThreshold(1, IEC61850::ML_WARNING);
    log.SetThreshold(2, INT_MAX);
}

void Counters(benchmark::State& state)
{
    state.counters["ieds"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(ScdText(state).size());
}

void BM_ValidateSchema(benchmark::State& state)
{
    SclSettings::GetInstance();
    const std::string& text = ScdText(state);
    QuietLog();
    for (auto _ : state)
    {
        if (SclSchemaValidator(text, SchemaLocation()).Validate())
            state.SkipWithError("the generated SCD is not schema-valid");
        IEC61850::LoggerEngine::GetInstance().Clear();
    }
    Counters(state);
}
BENCHMARK(BM_ValidateSchema)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FloorXmllint(benchmark::State& state)
{
    ScdText(state);
    const std::filesystem::path xmllint = FindProgramOnPath("xmllint");
    if (xmllint.empty())
    {
        state.SkipWithError("xmllint is not on the PATH");
        return;
    }
    const std::vector<std::string> arguments = {"--noout",  "--nonet",        "--quiet",
                                                "--schema", SchemaLocation(), ScdPath(state).string()};
    for (auto _ : state)
    {
        std::string error;
        if (RunProgram(xmllint, arguments, error) != 0)
            state.SkipWithError("xmllint refused the generated SCD");
    }
    Counters(state);
}
BENCHMARK(BM_FloorXmllint)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExtractOneDevice(benchmark::State& state)
{
    SclSettings::GetInstance();
    QuietLog();
    const std::string& text = ScdText(state);
    const ScdFile scd(text, false, SchemaLocation());
    for (auto _ : state)
    {
        const ScdConfigurator configurator(scd, "10.0.0.1", "", "", 1);
        if (configurator.m_status.HasError() || configurator.m_extensionText.empty())
            state.SkipWithError("the extraction failed");
        benchmark::DoNotOptimize(configurator.m_configurationText.data());
        IEC61850::LoggerEngine::GetInstance().Clear();
    }
    Counters(state);
}
BENCHMARK(BM_ExtractOneDevice)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FloorPugixmlParse(benchmark::State& state)
{
    const std::string& text = ScdText(state);
    for (auto _ : state)
    {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
    }
    Counters(state);
}
BENCHMARK(BM_FloorPugixmlParse)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

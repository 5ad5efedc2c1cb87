// The recorded start of a start record of 100,000 and 400,000 samples read through the Trevalin
// plug-in, beside the plug-in's create call on the same file, and a parameter set change of six
// definite-time groups.
#include "datamodel/TextConversion.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "recorder_reader/ReaderExports.h"
#include "recorders/CMotorProtectionCurveUtilities.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace
{
// StartRecordFile writes both ids into the record and GetPathHash returns them for the matching
// paths. The two sides must agree, or the recorded channels can't be matched to the model.
constexpr int CURRENT_ID = 4711;
constexpr int SPEED_ID = 815;

// Stands in for the device model with a plain map. The transparent std::less<> lets find take a
// string_view without building a std::string for each lookup.
class CBenchModel : public CMotorCurveModel
{
public:
    std::map<std::string, std::string, std::less<>> values;
    // The last argument is ignored, so a path gives the same text whatever is passed there. An
    // unknown path returns false and leaves value untouched.
    bool GetParameterValue(std::string_view path, std::string& value, std::string_view) override
    {
        const auto found = values.find(path);
        if (found == values.end())
            return false;
        value = found->second;
        return true;
    }
    // Reports success for whatever path it is given, with an active module whose text is the path
    // itself.
    bool GetModuleInfo(std::string_view path, dt_module_info& info) override
    {
        info.text = std::string(path);
        info.active = true;
        return true;
    }
    // Paths other than the two recorded channels get 0, which matches neither id in the record.
    std::int32_t GetPathHash(std::string_view path) override
    {
        return path == "/M/Channel" ? CURRENT_ID : path == "/M/Speed2" ? SPEED_ID : 0;
    }
};

// Writes the record once per sample count into the temp directory and returns its path. The name
// carries only the count, so after changing the text generated here, delete the old files or they
// will be used again.
std::filesystem::path StartRecordFile(int samples)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("motor-curve-bench-" + std::to_string(samples) + ".KsnSr");
    if (std::filesystem::exists(path))
        return path;
    // Speed2 starts at 0 in the state image and the event list is empty, so the record holds no
    // change of it.
    std::ofstream out(path);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DistRecord><DistHeader><Common>"
           "<Device Name=\"KSR-M200\" Version=\"1.00\"/>"
           "<Timing sampleDuration=\"0.001\" timeAdjust1=\"1\" "
           "timeAdjust2=\"1000000\"/></Common><AnalogHeader>"
           "<Analog id=\""
        << CURRENT_ID
        << "\" _key=\"MDM/Motor/IM\" _unit=\"A\" unitId=\"7\"><Scale scaleFactor=\"0.01\" scaleOffset=\"0\"/>"
           "</Analog></AnalogHeader><DigitalHeader><Digital id=\""
        << SPEED_ID
        << "\" _key=\"MDM/Motor/Speed2\" normalState=\"0\"/></DigitalHeader></DistHeader><DistData>"
        << "<Common><Trigger timeCount=\"1600000000000000\" timeOffset=\"1\" timeSample=\"1100\"/></Common>"
        << "<StateImage><Data id=\"" << SPEED_ID << "\" value=\"0\"/></StateImage><Events/><Traces><Trace>"
        << "<TGeneral id=\"" << CURRENT_ID << "\" numberOfSample=\"" << samples
        << "\"/><Data sampleCount=\"1000\" values=\"";
    // The raw current falls in a straight line from 60000 towards 10000. With 100000 samples,
    // sample 50000 is 35000 and the last is 10001, or 600 down to 100.01 after the scale factor of
    // 0.01. The LL matters because 99999 * 50000 exceeds a 32-bit int.
    for (int s = 0; s < samples; ++s)
        out << (s ? " " : "") << 60000 - (s * 50000LL) / samples;
    out << "\"/></Trace></Traces></DistData></DistRecord>\n";
    return path;
}

// Owns the loaded library. The two function pointers are valid only until the destructor closes
// the handle, so readers have to be freed before that.
struct CPlugin
{
    CPlugin()
        : handle(::dlopen(TREVALIN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)),
          create(reinterpret_cast<CreateDisturbanceDataReaderInstanceFunction>(
              ::dlsym(handle, CREATE_READER_EXPORT))),
          free(reinterpret_cast<FreeDisturbanceDataReaderInstanceFunction>(
              ::dlsym(handle, FREE_READER_EXPORT)))
    {
    }
    ~CPlugin() { ::dlclose(handle); }
    // Must stay declared before the two pointers: members are initialised in declaration order,
    // and both dlsym calls use the handle.
    void* handle;
    CreateDisturbanceDataReaderInstanceFunction create;
    FreeDisturbanceDataReaderInstanceFunction free;
};

CPlugin& Plugin()
{
    // Loaded on the first call and shared by the reader benchmarks until the process exits.
    static CPlugin plugin;
    return plugin;
}

// Times create and free as a pair, since each round gives its reader back. The record is written
// before the loop and is not part of the figure.
void BM_CreateReader(benchmark::State& state)
{
    const std::u16string path = Utf8ToWide(StartRecordFile(static_cast<int>(state.range(0))).string());
    for (auto _ : state)
    {
        DisturbanceDataReader* reader = nullptr;
        if (!Plugin().create(&reader, path.c_str(), "ENG", u""))
            state.SkipWithError("not opened");
        Plugin().free(reader);
    }
}

// One reader is opened before the loop and freed after it, so only ReadStartRecord is timed.
void BM_ReadStartRecord(benchmark::State& state)
{
    const std::filesystem::path file = StartRecordFile(static_cast<int>(state.range(0)));
    const std::u16string path = Utf8ToWide(file.string());
    DisturbanceDataReader* reader = nullptr;
    if (!Plugin().create(&reader, path.c_str(), "ENG", u""))
    {
        state.SkipWithError("not opened");
        return;
    }
    CBenchModel model;
    model.values["/M/FLA1"] = "100";
    // Links the names to model paths: FLA1 has its value in the map, while Speed2 and Channel lead
    // through GetPathHash to the ids in the record.
    CMotorProtectionCurveUtilities utilities(
        file.string(), {{"FLA1", "/M/FLA1"}, {"Speed2", "/M/Speed2"}, {"Channel", "/M/Channel"}}, model);
    for (auto _ : state)
    {
        // A new curve each round keeps points of the previous read out of the result.
        dt_motor_curve recorded;
        utilities.ReadStartRecord(*reader, recorded);
        benchmark::DoNotOptimize(recorded.points.data());
    }
    // Counts samples as items, so the rates for 100000 and 400000 can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Plugin().free(reader);
}

// Needs neither plug-in nor record: the curves are calculated from the map's values alone.
void BM_ParameterSetChange(benchmark::State& state)
{
    CBenchModel model;
    CMotorProtectionCurveUtilities::ObjectList objects;
    for (const auto& [key, value] : std::map<std::string, std::string>{{"IOC", "0.1"},
                                                                       {"FLA1", "100"},
                                                                       {"CTprim1", "200"},
                                                                       {"LRC1", "6"},
                                                                       {"LRTC1", "10"},
                                                                       {"UTC1", "1.1"},
                                                                       {"kFactorFc", "false"}})
    {
        objects.emplace_back(key, "/M/" + key);
        model.values["/M/" + key] = value;
    }
    // Adds three entries for each of the six groups, such as PickupI1 = 2 up to PickupI6 = 7,
    // which makes 25 objects with the seven above.
    for (int n = 1; n <= 6; ++n)
        for (const auto& [stem, value] : std::map<std::string, std::string>{
                 {"PickupI", std::to_string(n + 1)}, {"ActiveI", "true"}, {"CharI", "DEFT"}})
        {
            objects.emplace_back(stem + std::to_string(n), "/M/" + stem + std::to_string(n));
            model.values["/M/" + stem + std::to_string(n)] = value;
        }
    CMotorProtectionCurveUtilities utilities("", objects, model);
    std::vector<dt_motor_curve> curves;
    int set = 1;
    for (auto _ : state)
    {
        utilities.CalculateCurves(set, curves);
        // Runs through 1, 2, 3, 4 and back to 1 (4 % 4 + 1), so no call asks for the same set as
        // the one before it.
        set = set % 4 + 1;
        benchmark::DoNotOptimize(curves.data());
    }
}
} // namespace

BENCHMARK(BM_CreateReader)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStartRecord)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParameterSetChange)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

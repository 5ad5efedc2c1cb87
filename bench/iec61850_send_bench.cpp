// The unattended send of an SCD's configuration to a loopback relay (relay_sim.py) on generated
// SCDs of 50 and 200 IEDs that also hold the sample relay's IED: the whole send as
// /iec61850SendConfig does it, split into the check (schema, SCD, ICD/IID, extraction), the
// compression of the two texts and the device call, against the SCL library's check alone
// (load and extract with a ready IID) in the same run.
#include "CPeerProcess.h"
#include "ScopedEnvironment.h"
#include "app/CIEC61850ConfigurationCheck.h"
#include "app/CIEC61850_Support.h"
#include "app/COmnivelApp.h"
#include "connection/CRpcServicesFromDevice.h"
#include "iec61850/SclSettings.h"
#include "platform/ProgramPaths.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistryHive.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{

const std::string RELAY_ADDRESS = "127.0.49.3";
const std::string RELAY_IP = "192.168.0.10";
const std::string VERSION = "v3.3";

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = []
    {
        auto path = std::filesystem::temp_directory_path() /
                    ("kestrion-iec61850-send-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// The generated SCD with the sample's relay IED and the bay controller it subscribes to, their
// access points and templates added.
std::filesystem::path MergedScd(long ieds)
{
    const std::filesystem::path path = Folder() / ("scd_" + std::to_string(ieds) + "_relay.scd");
    if (std::filesystem::exists(path))
        return path;
    pugi::xml_document generated;
    pugi::xml_document sample;
    const std::string generatedPath = std::string(SCL_BENCH_DATA) + "/scd_" + std::to_string(ieds) + ".scd";
    if (!generated.load_file(generatedPath.c_str()) || !sample.load_file(IEC61850_BENCH_SAMPLE_SCD))
        throw std::runtime_error("the SCDs to merge did not load");
    pugi::xml_node scl = generated.child("SCL");
    pugi::xml_node sampleScl = sample.child("SCL");
    pugi::xml_node subnetwork = scl.child("Communication").child("SubNetwork");
    pugi::xml_node templates = scl.child("DataTypeTemplates");
    // The relay's IED and the bay controller whose GOOSE it subscribes to.
    for (const char* name : {"BCU_Q1", "KSR_Q1"})
    {
        subnetwork.prepend_copy(sampleScl.child("Communication")
                                    .child("SubNetwork")
                                    .find_child_by_attribute("ConnectedAP", "iedName", name));
        scl.insert_copy_before(sampleScl.find_child_by_attribute("IED", "name", name), templates);
    }
    // The relay's templates first, each before the generated ones of its kind, so that the schema's
    // order stays and a lookup by class finds the relay's own.
    std::map<std::string, pugi::xml_node> firstOfKind;
    for (pugi::xml_node type : templates.children())
        firstOfKind.emplace(type.name(), type);
    for (pugi::xml_node type : sampleScl.child("DataTypeTemplates").children())
    {
        const auto first = firstOfKind.find(type.name());
        if (first != firstOfKind.end())
            templates.insert_copy_before(type, first->second);
        else
            templates.append_copy(type);
    }
    if (!generated.save_file(path.c_str(), "\t", pugi::format_default, pugi::encoding_utf8))
        throw std::runtime_error("the merged SCD was not written");
    return path;
}

// One application for the whole run, connected to the loopback relay with the sample file.
struct dt_fixture
{
    CScopedEnvironment environment;
    std::unique_ptr<CPeerProcess> relay;
    // Reads what the relay prints of every call: once the pipe fills, the relay would block
    // before its answer and the call would time out.
    std::thread drain;
    std::unique_ptr<COmnivelApp> app;
};

dt_fixture& Fixture()
{
    static dt_fixture* fixture = []
    {
        auto* made = new dt_fixture;
        made->environment.Set("XDG_CONFIG_HOME", (Folder() / "config").string());
        made->environment.Set("XDG_DATA_HOME", (Folder() / "data").string());
        made->environment.Set("XDG_STATE_HOME", (Folder() / "state").string());
        made->environment.Set("QUARROW_PASSWORD", "secret");
        made->relay = std::make_unique<CPeerProcess>(
            "relay_sim.py", std::vector<std::string>{"--address", RELAY_ADDRESS, "--port", "0", "--lifetime",
                                                     "900", "--max-calls", "1000000"});
        const std::string port = made->relay->Started() ? made->relay->ReadLineStartingWith("port ") : "";
        if (port.empty())
            throw std::runtime_error("relay_sim.py did not start");
        made->drain = std::thread(
            [relay = made->relay.get()]
            {
                while (!relay->ReadLine(std::chrono::hours(1)).empty())
                {
                }
            });
        made->drain.detach();
        CRegistryChanges changes;
        changes.SetDword("Software\\Vok\\Kestrion\\Omnivel\\Settings", "TcpIpPort",
                         static_cast<std::uint32_t>(std::stoul(port)));
        if (!CRegistryHive::User().Commit(changes, nullptr))
            throw std::runtime_error("the settings were not written");
        // The check reads the schemas from the program folder, as the installed program does.
        std::error_code ignored;
        std::filesystem::create_directory_symlink(SCL_SCHEMA_DIR, ProgramFolder() / "SCL_Schema", ignored);
        const std::filesystem::path file = Folder() / "feeder.KsnPara";
        std::filesystem::copy_file(IEC61850_BENCH_PARAMETER_FILE, file,
                                   std::filesystem::copy_options::overwrite_existing);
        made->app = std::make_unique<COmnivelApp>();
        const std::string fileOption = "/file:" + file.string();
        const std::string addressOption = "/TcpIp:" + RELAY_ADDRESS;
        const char* argv[] = {"Quarrow", fileOption.c_str(), addressOption.c_str(), "/silent"};
        if (!made->app->InitInstance(4, argv) || !made->app->Connect())
            throw std::runtime_error("the application did not connect to the relay");
        return made;
    }();
    return *fixture;
}

void Counters(benchmark::State& state, const std::filesystem::path& scd)
{
    state.counters["ieds"] = static_cast<double>(state.range(0) + 2);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(scd));
}

void BM_SendWhole(benchmark::State& state)
{
    dt_fixture& fixture = Fixture();
    const std::filesystem::path scd = MergedScd(state.range(0));
    for (auto _ : state)
    {
        if (!CIEC61850_Support(*fixture.app).SendSCDConfigurationToDevice(scd.string(), VERSION))
            state.SkipWithError("the send failed");
    }
    Counters(state, scd);
}

void BM_SendCheck(benchmark::State& state)
{
    dt_fixture& fixture = Fixture();
    const std::filesystem::path scd = MergedScd(state.range(0));
    CIEC61850_Support support(*fixture.app);
    for (auto _ : state)
    {
        CIEC61850ConfigurationCheck check(support, RELAY_IP, false);
        if (!check.LoadAndValidate(scd.string(), VERSION))
            state.SkipWithError("the check failed");
    }
    Counters(state, scd);
}

// The texts of one check, kept for the compression and the call.
const CIEC61850ConfigurationCheck::dt_device_config& Texts(long ieds)
{
    static std::map<long, CIEC61850ConfigurationCheck::dt_device_config> texts;
    auto found = texts.find(ieds);
    if (found == texts.end())
    {
        CIEC61850_Support support(*Fixture().app);
        CIEC61850ConfigurationCheck check(support, RELAY_IP, false);
        if (!check.LoadAndValidate(MergedScd(ieds).string(), VERSION))
            throw std::runtime_error("the check failed: " + support.GetFirstErrorText());
        found = texts.emplace(ieds, check.GetDeviceConfig()).first;
    }
    return found->second;
}

void BM_SendCompression(benchmark::State& state)
{
    const auto& texts = Texts(state.range(0));
    for (auto _ : state)
    {
        std::string data;
        std::string extendedData;
        if (!CompressForDevice(texts.configurationText, data) ||
            !CompressForDevice(texts.extensionText, extendedData))
            state.SkipWithError("the compression failed");
        benchmark::DoNotOptimize(data.data());
    }
    state.counters["text_bytes"] =
        static_cast<double>(texts.configurationText.size() + texts.extensionText.size());
    Counters(state, MergedScd(state.range(0)));
}

void BM_SendCall(benchmark::State& state)
{
    dt_fixture& fixture = Fixture();
    const auto& texts = Texts(state.range(0));
    std::string data;
    std::string extendedData;
    CompressForDevice(texts.configurationText, data);
    CompressForDevice(texts.extensionText, extendedData);
    for (auto _ : state)
    {
        bool accepted = false;
        if (!fixture.app->GetRpcServices().SetIec61850Configuration(data, extendedData, accepted) ||
            !accepted)
            state.SkipWithError("the relay refused the configuration");
    }
    state.counters["sent_bytes"] = static_cast<double>(data.size() + extendedData.size());
    Counters(state, MergedScd(state.range(0)));
}

// The library alone: schema, SCD and extraction with the IID made once beforehand.
void BM_FloorLibraryCheck(benchmark::State& state)
{
    dt_fixture& fixture = Fixture();
    const std::filesystem::path scd = MergedScd(state.range(0));
    const std::string text = ReadBytes(scd);
    CIEC61850_Support support(*fixture.app);
    support.SetSclVersion(VERSION);
    std::string icdText;
    std::string iidText;
    if (!support.CreateICDAndIIDText(VERSION, icdText, iidText))
    {
        state.SkipWithError("no IID");
        return;
    }
    SclSettings& scl = SclSettings::GetInstance();
    scl.SetSchemaLocation(std::string(SCL_SCHEMA_DIR) + "/" + VERSION + "/SCL.xsd");
    for (auto _ : state)
    {
        scl.ResetLog();
        scl.LoadSCD(text);
        if (!scl.HasSCD() || !scl.ExtractDeviceConfig(RELAY_IP, iidText).IsOK())
            state.SkipWithError("the library's check failed");
    }
    Counters(state, scd);
}

BENCHMARK(BM_SendWhole)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SendCheck)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SendCompression)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SendCall)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorLibraryCheck)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

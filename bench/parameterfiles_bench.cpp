// The parameter-file service on the generated models of 10,000 and 40,000 parameters. Opening a
// parameter container as the program does (CreateAndOpenFile: syntax check, model, language
// variant, parameter document, check blocks) against the floor of the same run: opening and
// verifying the container, loading its model and loading its parameter document, nothing else.
// Run at both sizes, so that work growing faster than the file shows in the ratio.
#include "bench/BenchSupport.h"
#include "bench/GeneratedRelay.h"
#include "containers/CParameterContainer.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/tests/SampleParameterDocument.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "parameterfiles/tests/CFakeDeviceModelSource.h"
#include "parameterfiles/tests/CFakeParameterFileHost.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace
{

// Keeps the last message, so that a run that fails stops with it instead of measuring nothing.
class CKeptMessage : public CMessagePresenter
{
public:
    CKeptMessage() : m_Previous(SetMessagePresenter(this)) {}
    ~CKeptMessage() override { SetMessagePresenter(m_Previous); }
    CKeptMessage(const CKeptMessage&) = delete;
    CKeptMessage& operator=(const CKeptMessage&) = delete;
    MessageAnswer Present(const dt_message& message) override
    {
        m_Last = message.text;
        return message.defaultAnswer;
    }
    std::string m_Last;

private:
    CMessagePresenter* m_Previous;
};

const fs::path& Folder()
{
    static const struct Holder
    {
        fs::path path = fs::temp_directory_path() / ("parameterfiles-bench-" + std::to_string(::getpid()));
        Holder() { fs::create_directories(path / "models"); }
        ~Holder()
        {
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } holder;
    return holder.path;
}

struct dt_open_input
{
    std::string model;
    std::string language;
    std::string parameter;
    fs::path container;
};

// A parameter container of the generated model with its German variant, written once per size.
const dt_open_input& OpenInput(int parameters)
{
    static std::map<int, dt_open_input> inputs;
    auto [it, added] = inputs.try_emplace(parameters);
    dt_open_input& input = it->second;
    if (!added)
        return input;
    input.model = BenchSupport::GeneratedModelText(parameters);
    input.language = BenchSupport::GeneratedModelText(parameters, true);
    input.parameter = SampleParameterDocument::BuildText(input.model);
    input.container = Folder() / ("open_" + std::to_string(parameters) + ".KsnPara");
    CParameterContainer container;
    container.Create(input.container, "Kestrion, 1.0.0", "20260105 09:30:00");
    container.AddParameter(input.parameter);
    container.AddDeviceModel(input.model);
    container.AddDeviceModelLanguage("deu", input.language);
    container.Close();
    return input;
}

void BM_CreateAndOpenFile(benchmark::State& state)
{
    const dt_open_input& input = OpenInput(BenchSupport::Parameters(state));
    CKeptMessage messages;
    CFakeParameterFileHost host;
    CFakeDeviceModelSource device;
    CParameterfileUtilities service(host, device);
    host.m_pService = &service;
    host.m_ModelFolder = Folder() / "models" / "";
    for (auto _ : state)
    {
        if (!service.CreateAndOpenFile(input.container))
        {
            state.SkipWithError(messages.m_Last.c_str());
            break;
        }
    }
    state.counters["parameters"] = BenchSupport::Parameters(state);
}

// What opening cannot do without: the container opened and verified, its model loaded and its
// parameter document loaded into that model.
void BM_OpenFloor(benchmark::State& state)
{
    const dt_open_input& input = OpenInput(BenchSupport::Parameters(state));
    CKeptMessage messages;
    for (auto _ : state)
    {
        CParameterContainer container;
        std::string parameter;
        std::string model;
        if (!container.Open(input.container) || !container.GetParameter(parameter) ||
            !container.GetDeviceModel(model))
        {
            state.SkipWithError(messages.m_Last.c_str());
            break;
        }
        CDataModelToHMI loaded;
        dt_load_result result;
        std::string device;
        if (!loaded.LoadDeviceModel(model, result) ||
            loaded.LoadParameterFile(parameter, device).code != LoadCode::document_of_device)
        {
            state.SkipWithError("the generated model did not load");
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["parameters"] = BenchSupport::Parameters(state);
}

} // namespace

BENCHMARK(BM_CreateAndOpenFile)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloor)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The parameter-file service on the generated models of 10,000 and 40,000 parameters, each figure
// against a floor of the same run and at both sizes, so that work growing faster than the file
// shows in the ratio:
// - opening a parameter container as the program does (CreateAndOpenFile: syntax check, model,
//   language variant, parameter document, check blocks) against opening and verifying the
//   container, loading its model and loading its parameter document, nothing else;
// - converting the opened data to the generated next version of its model (tools/gen_model.py
//   --next-version) against loading that model and making its new parameter document;
// - saving the opened container in place (SaveFile) against writing a container of the same texts.
#include "bench/BenchSupport.h"
#include "bench/GeneratedRelay.h"
#include "containers/CParameterContainer.h"
#include "datamodel/CDataModelToHMI.h"
#include "SampleParameterDocument.h"
#include "parameterfiles/CConvertParameter.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "CFakeDeviceModelSource.h"
#include "CFakeParameterFileHost.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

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

// The generated next version of the model, written once per size into the repository folder.
const fs::path& NextVersionFile(int parameters)
{
    static std::map<int, fs::path> files;
    fs::path& file = files[parameters];
    if (!file.empty())
        return file;
    file = Folder() / "models" / ("KSR-S" + std::to_string(parameters) + "_V1.1.dm");
    const std::string command = "python3 '" + std::string(KESTRION_SOURCE_DIR) +
                                "/tools/gen_model.py' --parameters " + std::to_string(parameters) +
                                " --next-version --out '" + file.string() + "'";
    if (std::system(command.c_str()) != 0)
        file.clear();
    return file;
}

// The service with the opened container of the generated model.
struct dt_opened_service
{
    CKeptMessage messages;
    CFakeParameterFileHost host;
    CFakeDeviceModelSource device;
    CParameterfileUtilities service{host, device};

    explicit dt_opened_service(const dt_open_input& input)
    {
        host.m_pService = &service;
        host.m_ModelFolder = Folder() / "models" / "";
        m_Input = &input;
    }
    bool Open() { return service.CreateAndOpenFile(m_Input->container); }

private:
    const dt_open_input* m_Input;
};

void BM_Convert(benchmark::State& state)
{
    const int parameters = BenchSupport::Parameters(state);
    const dt_open_input& input = OpenInput(parameters);
    const fs::path& next = NextVersionFile(parameters);
    dt_opened_service opened(input);
    std::size_t values = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        if (next.empty() || !opened.Open())
        {
            state.SkipWithError(next.empty() ? "gen_model.py --next-version failed"
                                             : opened.messages.m_Last.c_str());
            break;
        }
        CConvertParameter converter(opened.service, opened.host);
        std::vector<dt_device_model_file> models;
        converter.GetNewerDeviceModels(models);
        const auto target =
            std::find_if(models.begin(), models.end(),
                         [](const dt_device_model_file& file) { return file.version == "1.1"; });
        state.ResumeTiming();
        if (target == models.end() || !converter.Convert(*target))
        {
            state.SkipWithError(opened.messages.m_Last.empty() ? "no next version listed"
                                                               : opened.messages.m_Last.c_str());
            break;
        }
        values = static_cast<std::size_t>(converter.GetConvertedCount());
    }
    state.counters["parameters"] = parameters;
    state.counters["carried"] = static_cast<double>(values);
}

// What a conversion cannot do without: the target model loaded and its new parameter document made.
void BM_ConvertFloor(benchmark::State& state)
{
    const int parameters = BenchSupport::Parameters(state);
    OpenInput(parameters);
    const fs::path& next = NextVersionFile(parameters);
    for (auto _ : state)
    {
        CDeviceModelRepository repository;
        dt_load_result result;
        if (next.empty() || !repository.LoadModelFile(next, result) ||
            !repository.GetFirstMember()->GenerateParameterFile("Kestrion, 1.0.0", "20260105 09:30:00", 0))
        {
            state.SkipWithError("the next version did not load");
            break;
        }
        benchmark::DoNotOptimize(repository);
    }
    state.counters["parameters"] = parameters;
}

void BM_SaveFile(benchmark::State& state)
{
    const dt_open_input& input = OpenInput(BenchSupport::Parameters(state));
    dt_opened_service opened(input);
    if (!opened.Open())
    {
        state.SkipWithError(opened.messages.m_Last.c_str());
        return;
    }
    for (auto _ : state)
    {
        if (!opened.service.SaveFile(false))
        {
            state.SkipWithError(opened.messages.m_Last.c_str());
            break;
        }
    }
    state.counters["parameters"] = BenchSupport::Parameters(state);
}

// The container write of the same texts: parameter document, model and language variant.
void BM_SaveFloor(benchmark::State& state)
{
    const dt_open_input& input = OpenInput(BenchSupport::Parameters(state));
    const fs::path path = Folder() / "floor.KsnPara";
    for (auto _ : state)
    {
        CParameterContainer container;
        container.Create(path, "Kestrion, 1.0.0", "20260105 09:30:00");
        container.AddParameter(input.parameter);
        container.AddDeviceModel(input.model);
        container.AddDeviceModelLanguage("deu", input.language);
        if (!container.Close())
        {
            state.SkipWithError(container.GetErrorText().c_str());
            break;
        }
    }
    state.counters["parameters"] = BenchSupport::Parameters(state);
}

} // namespace

BENCHMARK(BM_CreateAndOpenFile)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFloor)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Convert)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertFloor)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFile)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFloor)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// The parameter container against libzip alone: opening and verifying against extracting the same
// entries plus one MD5 over them, and writing against libzip writing the same entries. The models
// of 10,000 and 40,000 parameters (with language variant and parameter document) are generated at
// build time by tools/gen_model.py and tools/make_sample_container.py.
#include "bench/BenchSupport.h"
#include "containers/CParameterContainer.h"
#include "platform/MessageBox.h"

#include <benchmark/benchmark.h>
#include <mbedtls/md5.h>
#include <zip.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

struct dt_bench_input
{
    std::string parameter;
    std::string model;
    std::string language;
    fs::path container; // written once by our code
};

// A file that cannot be opened gives an empty string, not an error; Usable relies on this to
// detect missing data. Binary mode keeps the bytes as they are on disk.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Keeps the message of a failed open, so that the run stops with it instead of measuring nothing.
class CFailingPresenter : public CMessagePresenter
{
public:
    // Answers with the message's own default, so a failing Open continues without a user. A later
    // message replaces an earlier one, and the benchmark reports the last.
    MessageAnswer Present(const dt_message& message) override
    {
        m_Last = message.text;
        return message.defaultAnswer;
    }
    std::string m_Last;
};

const fs::path& Folder()
{
    // Created on the first call and removed with its contents when static objects are destroyed at
    // exit. The process number keeps simultaneous runs apart.
    static const struct Holder
    {
        fs::path path = fs::temp_directory_path() / ("containers-bench-" + std::to_string(::getpid()));
        Holder() { fs::create_directories(path); }
        ~Holder()
        {
            // The overload with an error code does not throw on a file system error; an exception
            // leaving a destructor would end the process.
            std::error_code ignored;
            fs::remove_all(path, ignored);
        }
    } holder;
    return holder.path;
}

// Loads the texts and writes the container on the first request for a size, then hands out the
// same entry. References into a std::map stay valid when other sizes are added, so callers may
// keep theirs.
const dt_bench_input& Input(int parameters)
{
    static std::map<int, dt_bench_input> inputs;
    auto [it, added] = inputs.try_emplace(parameters);
    // The entry exists before its files are read, so missing data is not looked for again: later
    // benchmarks of that size get the same empty texts and are stopped by Usable.
    if (added)
    {
        const fs::path data = CONTAINERS_BENCH_DATA;
        const std::string n = std::to_string(parameters);
        dt_bench_input& input = it->second;
        input.parameter = ReadFile(data / ("parameter_" + n + ".xml"));
        input.model = ReadFile(data / ("model_" + n + ".dm"));
        input.language = ReadFile(data / ("model_" + n + ".dm_L_DEU"));
        input.container = Folder() / ("read_" + n + ".KsnPara");
        CParameterContainer container;
        container.Create(input.container, "Kestrion, 1.0.0", "20260105 09:30:00");
        container.AddParameter(input.parameter);
        container.AddDeviceModel(input.model);
        container.AddDeviceModelLanguage("deu", input.language);
        container.Close();
    }
    return it->second;
}

// Call this before the timing loop. On false the error is already set on the state, and the caller
// only has to return.
bool Usable(benchmark::State& state, const dt_bench_input& input)
{
    if (input.model.empty() || input.parameter.empty() || !fs::exists(input.container))
    {
        state.SkipWithError("benchmark data missing: build the containers_bench_data target");
        return false;
    }
    return true;
}

// Counts the uncompressed size of the three texts, not the size of the archive, so the rates of
// all four benchmarks can be compared directly. Texts of 1, 8 and 1 MB over 5 iterations count as
// 50 MB.
void SetBytes(benchmark::State& state, const dt_bench_input& input)
{
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) *
        static_cast<std::int64_t>(input.parameter.size() + input.model.size() + input.language.size()));
}

void BM_ContainerOpenVerify(benchmark::State& state)
{
    const dt_bench_input& input = Input(static_cast<int>(state.range(0)));
    if (!Usable(state, input))
        return;
    CFailingPresenter presenter;
    // The presenter is a local object, so the previous one must be put back before this function
    // ends. That is why a failed open leaves the loop with break and not with return.
    CMessagePresenter* previous = SetMessagePresenter(&presenter);
    for (auto _ : state)
    {
        CParameterContainer container;
        if (!container.Open(input.container))
        {
            state.SkipWithError(presenter.m_Last.c_str());
            break;
        }
        benchmark::DoNotOptimize(container);
    }
    SetMessagePresenter(previous);
    SetBytes(state, input);
}

// Every entry extracted into memory, read to its end, and one MD5 over the data entries.
void BM_LibzipExtractMd5(benchmark::State& state)
{
    const dt_bench_input& input = Input(static_cast<int>(state.range(0)));
    if (!Usable(state, input))
        return;
    for (auto _ : state)
    {
        int error = 0;
        zip_t* archive = zip_open(input.container.c_str(), ZIP_RDONLY, &error);
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        std::vector<std::string> entries(static_cast<std::size_t>(count));
        for (zip_int64_t i = 0; i < count; ++i)
        {
            zip_stat_t st;
            zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
            std::string& bytes = entries[static_cast<std::size_t>(i)];
            // Sized to the uncompressed length from the directory, so that a single read can take
            // the whole entry.
            bytes.resize(st.size);
            zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
            zip_fread(file, bytes.data(), bytes.size());
            zip_fclose(file);
        }
        zip_close(archive);
        mbedtls_md5_context md5;
        unsigned char digest[16];
        mbedtls_md5_init(&md5);
        mbedtls_md5_starts_ret(&md5);
        // Leaves the last entry out of the hash: of four entries, those at index 0 to 2 go in.
        // Adding 1 on the left instead of subtracting it from the unsigned size keeps an empty
        // list from wrapping round to a huge count.
        for (std::size_t i = 0; i + 1 < entries.size(); ++i)
            mbedtls_md5_update_ret(&md5, reinterpret_cast<const unsigned char*>(entries[i].data()),
                                   entries[i].size());
        mbedtls_md5_finish_ret(&md5, digest);
        mbedtls_md5_free(&md5);
        benchmark::DoNotOptimize(digest);
    }
    SetBytes(state, input);
}

void BM_ContainerWrite(benchmark::State& state)
{
    const dt_bench_input& input = Input(static_cast<int>(state.range(0)));
    if (!Usable(state, input))
        return;
    const fs::path path = Folder() / "write.KsnPara";
    for (auto _ : state)
    {
        CParameterContainer container;
        container.Create(path, "Kestrion, 1.0.0", "20260105 09:30:00");
        container.AddParameter(input.parameter);
        container.AddDeviceModel(input.model);
        container.AddDeviceModelLanguage("deu", input.language);
        // Closing belongs to the measured work, and its result decides whether the run counts. The
        // error text is fetched while the container still exists.
        if (!container.Close())
        {
            state.SkipWithError(container.GetErrorText().c_str());
            break;
        }
    }
    SetBytes(state, input);
}

// The same entries and the MetaData text, deflated by libzip straight into the file.
void BM_LibzipWrite(benchmark::State& state)
{
    const dt_bench_input& input = Input(static_cast<int>(state.range(0)));
    if (!Usable(state, input))
        return;
    const std::string meta(250, 'm');
    const fs::path path = Folder() / "libzip.zip";
    for (auto _ : state)
    {
        int error = 0;
        // Truncating drops the archive of the previous iteration; otherwise the entry names would
        // already be there and adding them again would fail.
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        const std::pair<const char*, const std::string*> entries[] = {{"Parameter", &input.parameter},
                                                                      {"DeviceModel", &input.model},
                                                                      {"DeviceModel_l_deu", &input.language},
                                                                      {"MetaData", &meta}};
        for (const auto& [name, bytes] : entries)
        {
            // With 0 as the last argument libzip neither copies nor frees the bytes. It reads them
            // only in zip_close, so the texts and meta must live until then.
            zip_source_t* source = zip_source_buffer(archive, bytes->data(), bytes->size(), 0);
            const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
            // Level 0 selects the default deflate level of libzip, not storing without
            // compression.
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
        }
        // The compression and the writing happen here, so this call carries most of the cost.
        // After a failure the archive is still open, and zip_discard has to release it.
        if (zip_close(archive) != 0)
        {
            state.SkipWithError("zip_close failed");
            zip_discard(archive);
            break;
        }
    }
    SetBytes(state, input);
}

} // namespace

// Large entries are allocated and freed on every run; with glibc's adaptive thresholds the first
// benchmark would pay page faults that later ones do not. Fixed thresholds give each the same heap.
int main(int argc, char** argv)
{
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
    // N and 4N show how the cost grows; the smoke run only proves that each one starts.
    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        {"BM_ContainerOpenVerify", BM_ContainerOpenVerify},
        {"BM_LibzipExtractMd5", BM_LibzipExtractMd5},
        {"BM_ContainerWrite", BM_ContainerWrite},
        {"BM_LibzipWrite", BM_LibzipWrite}};
    // Registration happens at run time so that the smoke test can choose the sizes, and it must
    // come before RunSpecifiedBenchmarks. A cost that grows linearly takes about four times as
    // long at 40,000 as at 10,000.
    for (const auto& [name, function] : benchmarks)
    {
        auto* registered = benchmark::RegisterBenchmark(name, function);
        registered->Arg(10000)->Unit(benchmark::kMillisecond);
        if (!BenchSupport::IsSmokeRun())
            registered->Arg(40000);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize removes the options it knows from argv; anything left over, such as a mistyped
    // option, ends the program with 1 before a benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

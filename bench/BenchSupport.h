#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace BenchSupport
{

inline bool IsSmokeRun()
{
    return std::getenv("KESTRION_BENCH_SMOKE") != nullptr;
}

// The ctest smoke run (KESTRION_BENCH_SMOKE set) only proves that a benchmark starts: it works
// on a sixty-fourth of the data.
inline std::size_t Scaled(std::size_t size)
{
    return IsSmokeRun() ? size / 64 : size;
}

// The text of the synthetic device model of `parameters` parameters that tools/gen_model.py
// writes, generated once per run into the temporary folder.
inline std::string GeneratedModelText(int parameters, bool language = false)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("kestrion-bench-model-" + std::to_string(parameters) + (language ? "-language" : "") + ".dm");
    if (!std::filesystem::exists(file))
    {
        const std::string command = "python3 '" + std::string(KESTRION_SOURCE_DIR) +
                                    "/tools/gen_model.py' --parameters " + std::to_string(parameters) +
                                    (language ? " --language" : "") + " --out '" + file.string() +
                                    ".part' && mv '" + file.string() + ".part' '" + file.string() + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("gen_model.py failed");
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Removes, when the run ends, the files of the temporary folder whose names begin with the prefix and
// carry this process's id followed by a point (prefix...-<pid>.ext).
class CTemporaryFiles
{
public:
    explicit CTemporaryFiles(std::string prefix) : m_Prefix(std::move(prefix)) {}
    CTemporaryFiles(const CTemporaryFiles&) = delete;
    CTemporaryFiles& operator=(const CTemporaryFiles&) = delete;
    ~CTemporaryFiles()
    {
        std::error_code ignored;
        const std::string own = "-" + std::to_string(::getpid()) + ".";
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::temp_directory_path(), ignored))
        {
            const std::string name = entry.path().filename().string();
            if (name.rfind(m_Prefix, 0) == 0 && name.find(own) != std::string::npos)
                std::filesystem::remove(entry.path(), ignored);
        }
    }

private:
    std::string m_Prefix;
};

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"); -1 when missing.
inline long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::string(field).size()));
    }
    return -1;
}

// The peak memory of one opening is measured in a process of its own, this program started again
// as `<program> --peak-memory-of PATH`, so that no heap of earlier runs serves it. The child calls
// PrintPeakGrowth around its opening; the parent reads the growth in bytes, -1 on failure.
inline double PeakGrowthOfChild(const std::string& path)
{
    const std::string command =
        "/proc/" + std::to_string(::getpid()) + "/exe --peak-memory-of '" + path + "'";
    std::FILE* child = ::popen(command.c_str(), "r");
    long kilobytes = -1;
    if (child == nullptr || std::fscanf(child, "%ld", &kilobytes) != 1)
        kilobytes = -1;
    if (child != nullptr)
        ::pclose(child);
    return kilobytes < 0 ? -1.0 : static_cast<double>(kilobytes) * 1024.0;
}

inline bool IsPeakMemoryChild(int argc, char** argv)
{
    return argc == 3 && std::string(argv[1]) == "--peak-memory-of";
}

// Runs the opening and prints how far it raised the peak resident memory; the child's exit code.
template <typename Open> int PrintPeakGrowth(Open open)
{
    const long before = StatusKilobytes("VmRSS:");
    if (!open())
        return 1;
    std::printf("%ld\n", StatusKilobytes("VmHWM:") - before);
    return 0;
}

} // namespace BenchSupport

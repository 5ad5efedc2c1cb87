#pragma once

#include <cstddef>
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

} // namespace BenchSupport

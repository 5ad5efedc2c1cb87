#pragma once

#include <cstddef>
#include <cstdlib>

namespace BenchSupport
{

// The ctest smoke run (KESTRION_BENCH_SMOKE set) only proves that a benchmark starts: it works
// on a sixty-fourth of the data.
inline std::size_t Scaled(std::size_t size)
{
    return std::getenv("KESTRION_BENCH_SMOKE") != nullptr ? size / 64 : size;
}

} // namespace BenchSupport

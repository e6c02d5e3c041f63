// The main function of a benchmark that needs the platform's program (fonts, devices): it runs
// the registered benchmarks inside RunHeadlessProgram. Included by exactly one file of each
// benchmark program.
#pragma once

#include <benchmark/benchmark.h>

#include "platform/program.h"

namespace headless_bench {

inline int argc = 0;
inline char** argv = nullptr;

inline int RunBenchmarks(HINSTANCE, HINSTANCE, const char*, int)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace headless_bench

int main(int argc, char** argv)
{
    headless_bench::argc = argc;
    headless_bench::argv = argv;
    return RunHeadlessProgram(argc, argv, headless_bench::RunBenchmarks);
}

#pragma once
// With VELMO_BENCH_ITERATIONS=n in the environment a benchmark runs exactly n iterations once,
// so that an instruction count (valgrind --tool=callgrind) compares two builds whatever the
// machine's load: run it at n and at 2n and take the difference.
//
//   BENCHMARK(BM_Something)->Apply(FixedIterationsFromEnvironment);

#include <benchmark/benchmark.h>

#include <cstdlib>

inline void FixedIterationsFromEnvironment(benchmark::internal::Benchmark* benchmark)
{
    const char* text = std::getenv("VELMO_BENCH_ITERATIONS");
    const long n = text ? std::strtol(text, nullptr, 10) : 0;
    if (n > 0)
        benchmark->Iterations(n);
}

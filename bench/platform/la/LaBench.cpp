// Cost of a lookup (the catalogue makes about a hundred at start-up, the panes some per paint)
// and of reading the program's language file.

#include "platform/la/La.h"
#include "platform/la/LaFile.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LaGetStrTranslated(benchmark::State& state)
{
    LaInit(LA_PROGRAM_FILE, LA_DEFAULT_PASSWORD, 1031);
    for (auto _ : state)
        benchmark::DoNotOptimize(LaGetStr("Triangulum Australe - the Southern Triangle"));
}
BENCHMARK(BM_LaGetStrTranslated);

void BM_LaGetStrUntranslated(benchmark::State& state)
{
    LaInit(LA_PROGRAM_FILE, LA_DEFAULT_PASSWORD, 1031);
    for (auto _ : state)
        benchmark::DoNotOptimize(LaGetStr("A text without translation"));
}
BENCHMARK(BM_LaGetStrUntranslated);

void BM_ReadLanguageFile(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(velmo::la::ReadLanguageFile(LA_PROGRAM_FILE, LA_DEFAULT_PASSWORD));
}
BENCHMARK(BM_ReadLanguageFile);

}  // namespace

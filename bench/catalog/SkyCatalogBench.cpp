// Start-up work of the sky catalogue: Fill, FillDedications and one SetMagnitudeLimit.

#include <benchmark/benchmark.h>

#include <memory>

#include "catalog/SkyCatalog.h"

namespace {

// Bytes the filled catalogue holds: the object itself plus the heap of strings longer than
// the small-string buffer.
size_t HeapBytes(const CString& text)
{
    const std::string& s = text.Str();
    return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

size_t StringHeap(const CSkyCatalog& cat)
{
    size_t bytes = 0;
    for (int i = 0; i < MAX_STARS; ++i)
        bytes += HeapBytes(cat.m_strSpectrum[i]) + HeapBytes(cat.m_strDesignation[i]) +
                 HeapBytes(cat.m_strProperName[i]) + HeapBytes(cat.m_strDedName[i]) + HeapBytes(cat.m_strDedMessage[i]);
    for (int i = 0; i < MAX_CONSTELLATIONS; ++i)
        bytes += HeapBytes(cat.m_strConstellation[i]);
    for (int i = 0; i < MAX_MESSIER; ++i)
        bytes +=
            HeapBytes(cat.m_strMessierType[i]) + HeapBytes(cat.m_strMessierSize[i]) + HeapBytes(cat.m_strMessierNGC[i]);
    return bytes;
}

void BM_StartUpFill(benchmark::State& state)
{
    std::unique_ptr<CSkyCatalog> cat;
    for (auto _ : state)
    {
        state.PauseTiming();
        cat = std::make_unique<CSkyCatalog>();
        state.ResumeTiming();
        cat->Fill();
        cat->FillDedications();
        benchmark::DoNotOptimize(cat->SetMagnitudeLimit(6.0));
        state.PauseTiming();
        cat.reset();
        state.ResumeTiming();
    }
    auto filled = std::make_unique<CSkyCatalog>();
    filled->Fill();
    filled->FillDedications();
    const size_t heap = StringHeap(*filled);
    state.counters["object_bytes"] = static_cast<double>(sizeof(CSkyCatalog));
    state.counters["string_heap_bytes"] = static_cast<double>(heap);
    state.counters["total_bytes"] = static_cast<double>(sizeof(CSkyCatalog) + heap);
}
BENCHMARK(BM_StartUpFill)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_MagnitudeLimit(benchmark::State& state)
{
    auto cat = std::make_unique<CSkyCatalog>();
    cat->Fill();
    double limit = 5.2;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(cat->SetMagnitudeLimit(limit));
        limit = limit < 6.7 ? limit + 0.1 : 5.2;
    }
}
BENCHMARK(BM_MagnitudeLimit)->Unit(benchmark::kMicrosecond);

}  // namespace

// What one click of "计算配合比" costs over fields held in memory.
#include "field_table.h"
#include "mix_proportion.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vendrasil;

// First click on the initial texts: all four steps run. The copy of the
// initial fields is part of each iteration.
void FirstClick(benchmark::State& state)
{
    const MemoryFieldTexts initial(InitialTexts());
    for (auto _ : state) {
        MemoryFieldTexts fields = initial;
        CalculateMixProportion(fields);
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(FirstClick);

// A later click: the steps find their fields filled; only the two table rows
// are rewritten.
void RepeatedClick(benchmark::State& state)
{
    MemoryFieldTexts fields(InitialTexts());
    CalculateMixProportion(fields);
    for (auto _ : state) {
        CalculateMixProportion(fields);
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(RepeatedClick);

} // namespace

#pragma once
// Growth of one step between two sizes, both timed in turn every iteration,
// so neither size keeps the caches warm for its own next round: the counter
// "ratio" is the larger size's summed time over the smaller's (linear growth
// gives the ratio of the sizes).

#include <benchmark/benchmark.h>

// smallSeconds() and largeSeconds() each run the step once and return the
// seconds it took; the benchmark is registered with UseManualTime().
template <class Small, class Large>
void timeGrowthInTurn(benchmark::State& state, Small&& smallSeconds, Large&& largeSeconds) {
    double taken[2] = {0, 0};
    for (auto _ : state) {
        const double small = smallSeconds();
        const double large = largeSeconds();
        taken[0] += small;
        taken[1] += large;
        state.SetIterationTime(small + large);
    }
    state.counters["ratio"] = taken[1] / taken[0];
}

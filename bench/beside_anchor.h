#pragma once
// A step timed beside its anchor, both in turn every iteration: this host's
// speed drifts within minutes, so the two are compared pair by pair rather
// than run after run. Counters: "ratio" is the anchor's summed time over the
// step's (above 1, the step is the faster), "median_pair" the median of the
// single pairs' ratios. The benchmark's own time is the step's; repetitions
// give one ratio per round.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// stepSeconds() and anchorSeconds() each run their work once and return the
// seconds it took, for the same amount of work; register with UseManualTime().
template <class Step, class Anchor>
void timeBesideAnchor(benchmark::State& state, Step&& stepSeconds, Anchor&& anchorSeconds) {
    double taken[2] = {0, 0};
    std::vector<double> pairs;
    for (auto _ : state) {
        const double step = stepSeconds();
        const double anchor = anchorSeconds();
        taken[0] += step;
        taken[1] += anchor;
        pairs.push_back(anchor / step);
        state.SetIterationTime(step);
    }
    if (pairs.empty()) return;
    std::sort(pairs.begin(), pairs.end());
    state.counters["ratio"] = taken[1] / taken[0];
    state.counters["median_pair"] = pairs[pairs.size() / 2];
}

// Receiving hostile shapes of 2 MiB under the gateway's limits (refused
// before parsing) and the largest lists the API carries (taken), next to the
// walk that estimates their parsed size.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "api/factory.h"
#include "api/tests/receive_shapes.h"

namespace {

using namespace QuenbyMessages;

// Both the size the shapes are built to and the cap BM_Receive sets for Arg(0), so none of these
// texts is longer than the cap.
constexpr std::size_t kTwoMiB = 2 * 1024 * 1024;

// These wrappers fix the size, which gives functions without arguments that can be passed as
// template arguments.
std::string EmptyObjects() { return Testing::EmptyObjectsText(kTwoMiB); }
std::string Zeros() { return Testing::ZeroGainsText(kTwoMiB); }
std::string DeepNesting() { return Testing::DeepNestingText(kTwoMiB); }
std::string LongString() { return Testing::LongStringText(kTwoMiB); }
std::string ManyMembers() { return Testing::ManyMembersText(kTwoMiB); }
// The same number of records as the largest catalogue in the gateway flood benchmark.
std::string FullIntercomResources() { return Testing::ResourceListText(13967); }

template <std::string (*kMake)()>
void BM_Receive(benchmark::State& state) {
    const std::string text = kMake();
    Limits limits;
    limits.maxMessageBytes = 64 * 1024 * 1024;
    // Arg(0) keeps the 2 MiB cap on messages without a file; any other argument raises it to the
    // 64 MiB of the overall limit.
    limits.maxMessageBytesWithoutFile = state.range(0) ? limits.maxMessageBytes : kTwoMiB;
    for (auto _ : state) benchmark::DoNotOptimize(ParseQuenbyMessage(text, limits));
    // Counts the whole text even when it is refused before parsing, so the rate of a refused shape
    // is not a parsing speed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <std::string (*kMake)()>
void BM_Estimate(benchmark::State& state) {
    // Made once, outside the loop, so that the walk alone is timed.
    const std::string text = kMake();
    for (auto _ : state) benchmark::DoNotOptimize(EstimateParsedBytes(text, SIZE_MAX));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_Receive<EmptyObjects>)->Name("BM_ReceiveEmptyObjects")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Receive<Zeros>)->Name("BM_ReceiveZeros")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Receive<DeepNesting>)->Name("BM_ReceiveDeepNesting")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Receive<LongString>)->Name("BM_ReceiveLongString")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Receive<ManyMembers>)->Name("BM_ReceiveManyMembers")->Arg(0)->Unit(benchmark::kMillisecond);
// A full intercom's resource list passes 2 MiB: taken here without the gateway's cap.
BENCHMARK(BM_Receive<FullIntercomResources>)
    ->Name("BM_ReceiveFullIntercomResources")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
// The same text as BM_ReceiveFullIntercomResources, so the two times show how much of receiving it
// is the estimate.
BENCHMARK(BM_Estimate<FullIntercomResources>)->Name("BM_EstimateFullIntercomResources")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Estimate<LongString>)->Name("BM_EstimateLongString")->Unit(benchmark::kMillisecond);

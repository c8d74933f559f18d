// Receiving hostile shapes of 2 MiB under the gateway's limits (refused
// before parsing) and the largest lists the API carries (taken), next to the
// walk that estimates their parsed size.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "api/factory.h"
#include "api/resource_messages.h"

namespace {

using namespace QuenbyMessages;

constexpr std::size_t kTwoMiB = 2 * 1024 * 1024;

std::string Repeat(std::string_view head, std::string_view item, std::string_view tail, std::size_t bytes) {
    std::string text(head);
    for (bool first = true; text.size() + item.size() + tail.size() + 1 <= bytes; first = false) {
        if (!first) text += ',';
        text += item;
    }
    text += tail;
    return text;
}

std::string EmptyObjects() { return Repeat("[", "{}", "]", kTwoMiB); }
std::string Zeros() { return Repeat(R"({"messageType":3,"port":{"crossPointGains":[)", "0", "]}}", kTwoMiB); }
std::string DeepNesting() {
    return Repeat(R"({"messageType":2,"x":[)", std::string(60, '[') + std::string(60, ']'), "]}", kTwoMiB);
}
std::string LongString() { return R"({"messageType":2,"x":")" + std::string(kTwoMiB - 24, 'a') + "\"}"; }
std::string ManyMembers() {
    std::string text = R"({"messageType":2)";
    for (int i = 0; text.size() + 16 < kTwoMiB; ++i) text += ",\"" + std::to_string(i) + "\":0";
    return text + "}";
}

std::string ResourceList(int count) {
    std::vector<Data::Resource> resources;
    for (int i = 0; i < count; ++i) {
        Data::Resource resource(i % 2400, 0, i % 15);
        const std::string n = std::to_string(i);
        resource.GetAlphas().SetAlpha4(("P" + n).substr(0, 4));
        resource.GetAlphas().SetAlpha8("PORT" + n);
        resource.GetAlphas().SetAlpha8U("Port " + n);
        resource.SetDescription("Desk " + n);
        resource.SetLatch(Data::EnabledFlag(true, false));
        resources.push_back(std::move(resource));
    }
    ResourceListResponse response;
    response.SetResource(std::move(resources));
    return WriteQuenbyMessage(response);
}
std::string FullIntercomResources() { return ResourceList(13967); }

template <std::string (*kMake)()>
void BM_Receive(benchmark::State& state) {
    const std::string text = kMake();
    Limits limits;
    limits.maxMessageBytes = 64 * 1024 * 1024;
    limits.maxMessageBytesWithoutFile = state.range(0) ? limits.maxMessageBytes : kTwoMiB;
    for (auto _ : state) benchmark::DoNotOptimize(ParseQuenbyMessage(text, limits));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <std::string (*kMake)()>
void BM_Estimate(benchmark::State& state) {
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
BENCHMARK(BM_Estimate<FullIntercomResources>)->Name("BM_EstimateFullIntercomResources")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Estimate<LongString>)->Name("BM_EstimateLongString")->Unit(benchmark::kMillisecond);

// The full duplicate-name check of a large intercom: 2048 ports and 2048
// input alphas, every other checked list filled to its largest count (999 of
// party lines, IFBs, special lists, ISOs, UPL resources, assignment groups and
// IFB special lists, 256 relays), four alphas and four trunked alphas each,
// one name in fifty repeated elsewhere. The indexed check is what the gateway
// runs; the list-by-list walk is the reference it replaces.

#include <benchmark/benchmark.h>

#include "gateway/model/tests/duplicate_check_reference.h"
#include "gateway/model/tests/function_fixture.h"

#include <memory>

namespace {

using namespace ArdoVizedo::Model;
using namespace ArdoVizedo::Model::Testing;
namespace Capability = Tessel::Model::Capability;

std::unique_ptr<Layers> largeIntercom() {
    auto layers = std::make_unique<Layers>(std::initializer_list<std::int16_t>{
        Capability::TRUNK_INSPECT, Capability::UNICODE_ALPHAS, Capability::MORE_RESOURCES});
    Tessel::Model::IntercomConfigurationModel options;
    options.useInputAlphas = true;
    options.enableUnicodeAlphas = true;
    layers->root.updateConfiguration(options);
    const std::pair<std::uint8_t, std::uint16_t> lists[] = {
        {Types::Port, 2048},           {Types::InputAlpha, 2048}, {Types::PartyLine, 999}, {Types::IFB, 999},
        {Types::SpecialList, 999},     {Types::Relay, 256},       {Types::ISO, 999},       {Types::UPLResource, 999},
        {Types::AssignmentGroup, 999}, {Types::IFBSL, 999},
    };
    std::uint32_t serial = 0;
    for (const auto& [type, count] : lists) {
        Tessel::Model::FunctionListModel list(type);
        list.functionCount = count;
        for (std::uint16_t index = 0; index < count; ++index, ++serial) {
            // Every fiftieth function repeats a name from far away.
            const std::uint32_t name = serial % 50 == 0 ? serial / 3 : serial;
            Tessel::Model::FunctionModel function(type, index);
            const std::string number = std::to_string(name);
            function.alpha(1).text = number.substr(0, 4);
            function.alpha(2).text = "F" + number;
            function.alpha(3).text = "FUNC" + number;
            function.alpha(4).text = "Func " + number;
            function.trunkedAlpha(3).text = "T" + number;
            list.functions.emplace(index, function);
        }
        layers->root.setFunctionList(0, list);
    }
    return layers;
}

void FullDuplicateCheckIndexed(benchmark::State& state) {
    const auto layers = largeIntercom();
    for (auto _ : state) benchmark::DoNotOptimize(layers->root.matrix(0)->FindDuplicateAlphas());
}
BENCHMARK(FullDuplicateCheckIndexed)->Unit(benchmark::kMillisecond);

void FullDuplicateCheckListByList(benchmark::State& state) {
    const auto layers = largeIntercom();
    for (auto _ : state) benchmark::DoNotOptimize(findDuplicateAlphasListByList(layers->root));
}
BENCHMARK(FullDuplicateCheckListByList)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

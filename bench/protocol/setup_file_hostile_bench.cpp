// Reading and writing back the hostile setup-file shapes whose sizes the
// reader's tests check: counts beyond the format's ports and lists, a lone
// record at the highest index, panels per 4-byte entry, unknown blocks
// repeated. Times only; what is kept and written is the tests' concern.
#include "protocol/file/setup_file.h"
#include "protocol/file/tests/file_test_support.h"
#include "protocol/model/configuration_model_set.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Tessel::File;
using namespace Tessel::File::Testing;
using Tessel::Model::ConfigurationModelSet;

struct Shape {
    const char* name;
    std::string (*blocks)();
};

std::string repeatedUnknownBlocks() {
    std::string blocks;
    for (int i = 0; i < 100; ++i) blocks += fullBlock(123, 60000, 1, 'x');
    return blocks;
}

const Shape kShapes[] = {
    {"TrimsOf23200Ports", [] { return fullBlock(19, 23200, 2); }},
    {"CrosspointRowsOf23200Ports", [] { return fullBlock(21, 23200, 2); }},
    {"PortsOf23200Ports", [] { return fullBlock(5, 23200, 8); }},
    {"EveryPortAndThePartyLineAtTheTop", [] { return fullBlock(19, 2400, 2) + lastEntryBlock(6, 999, 261); }},
    {"PortAtTheTopWithItsCrosspoints", [] { return lastEntryBlock(19, 2400, 2) + lastEntryBlock(21, 2400, 2400); }},
    {"PanelsOfEveryPort", [] { return fullBlock(121, 2400, 4); }},
    {"PanelsBeyondThePorts", [] { return fullBlock(121, 60000, 4); }},
    {"OneByteEntriesOfAnUnknownBlock", [] { return fullBlock(123, 60000, 1, 'x'); }},
    {"UnknownBlockRepeated", repeatedUnknownBlocks},
};

void readShape(benchmark::State& state, const Shape& shape) {
    const std::string file = usualHeader("5.2.0") + shape.blocks();
    for (auto _ : state) {
        ConfigurationModelSet set;
        benchmark::DoNotOptimize(readSetupFile(set, file));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}

// What a read kept, written back: bounded by the model, not by the indexes.
void writeShape(benchmark::State& state, const Shape& shape) {
    ConfigurationModelSet set;
    (void)readSetupFile(set, usualHeader("5.2.0") + shape.blocks());
    std::string written;
    for (auto _ : state) benchmark::DoNotOptimize(writeSetupFile(set, written));
    state.counters["written_bytes"] = static_cast<double>(written.size());
}

const bool kRegistered = [] {
    for (const Shape& shape : kShapes) {
        benchmark::RegisterBenchmark((std::string("BM_ReadHostile/") + shape.name).c_str(), readShape, shape)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_WriteHostile/") + shape.name).c_str(), writeShape, shape)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace

// Setup-file read and write of an intercom at scale 1 to 16: at 16, 2048
// ports and a full set of resources, every list proportionally smaller below
// it; every name form filled (three narrow alphas and their trunked forms,
// the wide alpha pair, narrow, wide and extended descriptions). Each size is
// timed beside the plain SSE2 block loop of the frame benchmarks over as many
// bytes ("ratio": the file's bytes per second over the loop's, pair by pair),
// as this host's own speed moves with its load; the growth benchmarks time
// scales 1 and 16 in turn for the cost per byte at 16 over that at 1
// ("per_byte_ratio"), which should not grow with the scale.
#include "bench/beside_anchor.h"
#include "bench/growth_in_turn.h"
#include "bench/protocol/sse2_escape_loop.h"
#include "protocol/file/setup_file.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/configuration_model_set.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Tessel::File::readSetupFile;
using Tessel::File::SetupFileReadResult;
using Tessel::File::writeSetupFile;
using Tessel::Model::ConfigurationModelSet;
using Tessel::Model::FunctionKeyEntry;
using Tessel::Model::FunctionModel;

void nameFunction(FunctionModel& function) {
    const std::string number = std::to_string(function.functionIndex());
    for (std::uint8_t size = 1; size <= 3; ++size) {
        function.alpha(size).text = "P" + number;
        function.trunkedAlpha(size).text = "T" + number;
    }
    function.alpha(4).text = "\xC3\x89"
                             "cran " +
                             number;
    function.trunkedAlpha(4).text = "Tr " + number;
    function.description() = "Description of " + number;
    function.unicodeDescription() = "Unicode description \xE2\x82\xAC " + number;
    function.extendedDescription() = "Extended description " + number;
    function.localScroll() = true;
    function.latchDisable() = false;
}

/// With resourceLists false only the names are filled: the resource-list
/// entries are a few hundred bytes that stand for thousands of per-port
/// model entries, so they dominate reading on their own.
ConfigurationModelSet largeIntercom(bool resourceLists, std::uint16_t scale) {
    const auto scaled = [scale](unsigned count) { return static_cast<std::uint16_t>(count * scale / 16); };
    const std::uint16_t portCount = scaled(2048);
    const std::uint16_t listCount = scaled(256);
    ConfigurationModelSet set;
    // The reader refuses a file whose capabilities conflict with what this
    // system needs, so the synthetic intercom has every required one.
    for (const auto& [capability, kind] : Tessel::Model::capabilityRequirements()) {
        if (kind == Tessel::Model::CapabilityRequirementKind::Required) set.capabilities.set(capability, true);
    }
    for (const std::int16_t capability : {61, 73, 75, 165}) set.capabilities.set(capability, true);
    set.header.setVersion("1.0.3");
    set.header.setCreator(Tessel::File::SetupFileCreator::Product);
    set.header.setFileKind('F');
    set.configuration.portCount = portCount;
    set.configuration.partyLineCount = listCount;
    set.configuration.settingF = 1;
    struct TypeSize {
        std::uint8_t type;
        std::uint16_t count;
    };
    auto& lists = set.functionLists(0);
    for (const TypeSize t : {TypeSize{0, portCount}, TypeSize{1, listCount}, TypeSize{2, listCount},
                             TypeSize{3, listCount}, TypeSize{4, listCount}, TypeSize{5, listCount},
                             TypeSize{9, listCount}, TypeSize{13, scaled(128)}, TypeSize{14, scaled(64)}}) {
        auto& list = ConfigurationModelSet::functionList(lists, t.type);
        for (std::uint16_t i = 0; i < t.count; ++i)
            nameFunction(list.functions.try_emplace(i, t.type, i).first->second);
    }
    if (!resourceLists) return set;
    for (std::uint16_t i = 0; i < listCount; ++i) {
        auto& line = set.partyLines.try_emplace(i, i).first->second;
        for (std::uint16_t p = 0; p < 16; ++p)
            line.members.update(static_cast<std::uint16_t>((i * 8 + p) % portCount), [](auto& m) { m.talk = 1; });
        auto& ifb = set.ifbs.try_emplace(i, i).first->second;
        ifb.input = i;
        ifb.output = static_cast<std::uint16_t>(i + 1);
        set.specialLists[i].members[i] = 1;
    }
    for (std::uint16_t i = 0; i < scaled(64); ++i) set.ifbSpecialLists[i].members[i] = 1;
    for (std::uint16_t i = 0; i < scaled(128); ++i) {
        std::vector<FunctionKeyEntry> members;
        for (std::uint16_t m = 0; m < 20; ++m) members.emplace_back(0, 0, static_cast<std::uint16_t>(i + m));
        set.assignmentGroups.try_emplace(i, i).first->second.members = members;
    }
    return set;
}

/// One intercom's file, written and read again and again.
class SetupFileRun {
public:
    SetupFileRun(bool resourceLists, std::uint16_t scale) : set_(largeIntercom(resourceLists, scale)) {
        ok_ = static_cast<bool>(writeSetupFile(set_, bytes_));
    }
    bool ok() const { return ok_; }
    std::size_t fileBytes() const { return bytes_.size(); }
    double writeSeconds() {
        const auto started = std::chrono::steady_clock::now();
        ok_ &= static_cast<bool>(writeSetupFile(set_, bytes_));
        benchmark::DoNotOptimize(bytes_.data());
        return bench_anchor::secondsSince(started);
    }
    double readSeconds() {
        auto set = std::make_unique<ConfigurationModelSet>();
        const auto started = std::chrono::steady_clock::now();
        ok_ &= readSetupFile(*set, bytes_) == SetupFileReadResult::Ok;
        benchmark::DoNotOptimize(set->matrices.size());
        const double seconds = bench_anchor::secondsSince(started);
        // Releasing the model is the owner's cost, not the reader's.
        set.reset();
        return seconds;
    }

private:
    ConfigurationModelSet set_;
    std::string bytes_;
    bool ok_ = false;
};

void setFileCounters(benchmark::State& state, const SetupFileRun& run) {
    if (!run.ok()) state.SkipWithError("the file did not write or read back");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * run.fileBytes()));
    state.counters["file_bytes"] = static_cast<double>(run.fileBytes());
}

template <double (SetupFileRun::*Step)()>
void timeBesideLoop(benchmark::State& state) {
    SetupFileRun run(state.range(0) != 0, static_cast<std::uint16_t>(state.range(1)));
    bench_anchor::Sse2EscapeLoop anchor(bench_anchor::randomPayloads(8, 2048));
    timeBesideAnchor(
        state, [&] { return (run.*Step)(); }, [&] { return anchor.escapeBytesSeconds(run.fileBytes()); });
    setFileCounters(state, run);
}

template <double (SetupFileRun::*Step)()>
void timeScalesInTurn(benchmark::State& state) {
    SetupFileRun small(state.range(0) != 0, 1);
    SetupFileRun large(state.range(0) != 0, 16);
    timeGrowthInTurn(
        state, [&] { return (small.*Step)(); }, [&] { return (large.*Step)(); });
    state.counters["per_byte_ratio"] =
        state.counters["ratio"] * static_cast<double>(small.fileBytes()) / static_cast<double>(large.fileBytes());
    if (!small.ok() || !large.ok()) state.SkipWithError("the file did not write or read back");
}

void BM_WriteSetupFile(benchmark::State& state) { timeBesideLoop<&SetupFileRun::writeSeconds>(state); }
BENCHMARK(BM_WriteSetupFile)
    ->ArgNames({"resourceLists", "scale"})
    ->ArgsProduct({{0, 1}, {1, 2, 4, 8, 16}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ReadSetupFile(benchmark::State& state) { timeBesideLoop<&SetupFileRun::readSeconds>(state); }
BENCHMARK(BM_ReadSetupFile)
    ->ArgNames({"resourceLists", "scale"})
    ->ArgsProduct({{0, 1}, {1, 2, 4, 8, 16}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_WriteSetupFileGrowth(benchmark::State& state) { timeScalesInTurn<&SetupFileRun::writeSeconds>(state); }
BENCHMARK(BM_WriteSetupFileGrowth)->ArgName("resourceLists")->Arg(0)->Arg(1)->UseManualTime();

void BM_ReadSetupFileGrowth(benchmark::State& state) { timeScalesInTurn<&SetupFileRun::readSeconds>(state); }
BENCHMARK(BM_ReadSetupFileGrowth)->ArgName("resourceLists")->Arg(0)->Arg(1)->UseManualTime();

} // namespace

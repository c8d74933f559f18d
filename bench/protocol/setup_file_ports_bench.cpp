// Setup-file read and write of a large intercom's per-port and device
// blocks: 1024 ports with keypanel data (4 pages of 16 keys), crosspoint
// gains for every port pair, party-line gains, VOX and network settings,
// plus devices and panels of every family.
#include "protocol/file/setup_file.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/configuration_model_set.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using Tessel::Model::ConfigurationModelSet;

// Builds one large model in memory and times writing it to a string and reading that string back.
// Both benchmarks start from the same deterministic model, so the reader's input is exactly what
// the writer produces for it. The model is filled before timing starts, and a failed write or read
// is reported as a benchmark error. Throughput is counted in bytes of the finished file.
constexpr std::uint16_t ports = 1024;
constexpr std::uint16_t partyLines = 128;

// Crosspoint gains dominate the entry count: 1024 * 1024 = 1,048,576, against 1024 * 128 = 131,072
// party-line gains and 1024 * 4 * 16 = 65,536 keys.
ConfigurationModelSet portHeavyIntercom() {
    ConfigurationModelSet set;
    for (const auto& [index, kind] : Tessel::Model::capabilityRequirements())
        set.capabilities.set(index, kind == Tessel::Model::CapabilityRequirementKind::Required);
    // Runs after the loop above, which sets each listed capability to true or false, so an index
    // found in both ends up true.
    for (const std::int16_t index : {18, 39, 50, 55, 74, 83, 89, 90, 94, 99, 100, 112, 118, 121, 149, 173})
        set.capabilities.set(index, true);
    set.header.setVersion("1.0.3");
    set.header.setFileKind('F');
    set.header.setCreator(Tessel::File::SetupFileCreator::Product);
    auto& config = set.configuration;
    config.portCount = ports;
    config.partyLineCount = partyLines;
    config.keypanelsPerPort = 4;
    auto& portFunctions = ConfigurationModelSet::functionList(set.functionLists(0), 0).functions;
    for (std::uint16_t p = 0; p < ports; ++p) {
        portFunctions.try_emplace(p, 0, p);
        auto& port = set.ports.try_emplace(p, p).first->second;
        std::map<std::uint16_t, std::uint8_t> crosspoints;
        // Keys rise steadily, so the end hint makes each insertion constant time on average. Gains
        // cycle through 152 to 231: k = 79 gives 231 and k = 80 starts again at 152.
        for (std::uint16_t k = 0; k < ports; ++k)
            crosspoints.emplace_hint(crosspoints.end(), k, static_cast<std::uint8_t>(152 + k % 80));
        port.crossPointGains = std::move(crosspoints);
        std::map<std::uint16_t, std::uint8_t> lineGains;
        for (std::uint16_t k = 0; k < partyLines; ++k) lineGains.emplace_hint(lineGains.end(), k, 192);
        port.partyLineGains = std::move(lineGains);
        port.voxEnabled = 1;
        for (std::uint8_t page = 0; page < 4; ++page) {
            for (std::uint8_t key = 0; key < 16; ++key) {
                Tessel::Model::KeyLevelRecord talk(0, 0);
                talk.functionType = 1;
                talk.functionIndex = key;
                // Every key gets one level, whose function index equals the key number, so the 16
                // keys of a page differ while all pages and ports repeat the same pattern.
                port.pages[page].keyOrCreate(key).levels.push_back(talk);
            }
        }
    }
    // Each entry refers to its own index, so all 256 differ.
    for (std::uint16_t i = 0; i < 256; ++i) {
        set.dims.try_emplace(i, i).first->second.members = std::map<std::uint16_t, bool>{{i, true}};
        set.xptfis.try_emplace(i, i).first->second.forces.set(i);
        set.tallies.try_emplace(i, i).first->second.name = "tally " + std::to_string(i);
        set.gessa32s.try_emplace(i, i);
        set.tovin102s.try_emplace(i, i);
    }
    return set;
}

void BM_WritePortHeavyFile(benchmark::State& state) {
    ConfigurationModelSet set = portHeavyIntercom();
    std::string bytes;
    for (auto _ : state) {
        if (!Tessel::File::writeSetupFile(set, bytes)) state.SkipWithError("write failed");
        benchmark::DoNotOptimize(bytes.data());
    }
    // The string holds the last file written; its size times the iterations gives the total, as
    // the unchanged model is written each time.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WritePortHeavyFile)->Unit(benchmark::kMillisecond);

void BM_ReadPortHeavyFile(benchmark::State& state) {
    ConfigurationModelSet source = portHeavyIntercom();
    std::string bytes;
    // Written once, outside the timed loop; without a file there is nothing to read, so the
    // benchmark ends here on failure.
    if (!Tessel::File::writeSetupFile(source, bytes)) {
        state.SkipWithError("write failed");
        return;
    }
    for (auto _ : state) {
        // A fresh model per pass keeps one read from building on the last. Its construction and
        // destruction fall within the measured time.
        ConfigurationModelSet set;
        const auto result = Tessel::File::readSetupFile(set, bytes);
        if (result != Tessel::File::SetupFileReadResult::Ok) {
            state.SkipWithError(("read failed: " + std::to_string(static_cast<int>(result))).c_str());
            // SkipWithError does not leave the loop by itself.
            break;
        }
        benchmark::DoNotOptimize(set.ports.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadPortHeavyFile)->Unit(benchmark::kMillisecond);

} // namespace

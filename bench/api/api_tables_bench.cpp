// Encode and decode of the large tables of the device views: the port
// allocation of 8 frames of 256 ports and the firmware view of 2048 ports.

#include <benchmark/benchmark.h>

#include <string>

#include "api/configuration_messages.h"
#include "api/factory.h"
#include "api/firmware_messages.h"

namespace {

using namespace QuenbyMessages;

// Together with the ports per frame this gives the 2048 ports of the firmware view.
constexpr int kFrames = 8;
constexpr int kPortsPerFrame = 256;

PortAllocationTableResponse MakePortAllocation() {
    Data::FrameMapping mapping;
    for (int f = 0; f < kFrames; ++f) {
        Data::Frame frame;
        // Frames count from 1 and get addresses ending in 1 to 8, while the ports inside a frame
        // count from 0.
        frame.SetFrameIndex(f + 1);
        frame.SetType(7);
        frame.SetFrameIP("10.0.0." + std::to_string(f + 1));
        frame.SetPortCount(kPortsPerFrame);
        frame.SetAvailableConnectionTypes({1, 3, 4, 5, 6, 7});
        std::vector<Data::PortAllocationEntry> rows;
        for (int p = 0; p < kPortsPerFrame; ++p) {
            Data::PortAllocationEntry row(p);
            // Connections run through 0 to 7 and every fifth row is reserved, 52 of the 256, so
            // the rows are not all alike.
            row.SetConnection(p % 8);
            row.SetAllocationIndex(p);
            row.SetReserve(p % 5 == 0);
            row.SetWarning(0);
            rows.push_back(row);
        }
        frame.SetPortAllocationTable(rows);
        // The frame is copied into the mapping, so its table must be set before this line; a later
        // change to `frame` would not reach the message.
        mapping.GetFrames().push_back(frame);
    }
    return PortAllocationTableResponse(mapping);
}

KeyPanelFirmwareResponse MakeFirmwareView() {
    std::vector<Data::Port> ports;
    // Ports are numbered straight through all frames, from 0 to 2047.
    for (int p = 0; p < kFrames * kPortsPerFrame; ++p) {
        Data::Port port(p);
        // Every third port is offline, starting with port 0.
        port.SetOnline(p % 3 != 0);
        Data::KeyPanelInfo panel(0);
        panel.SetDetectedKeypanelType(12);
        panel.SetDetectedKeypanelTypeText("Panel 12");
        port.SetKeyPanelInfo({panel});
        // Gives ten different versions, "2.4.0" to "2.4.9", repeated over the ports.
        port.SetFirmwareVersion("2.4." + std::to_string(p % 10));
        ports.push_back(port);
    }
    KeyPanelFirmwareResponse response;
    response.SetPorts(ports);
    return response;
}

// The maker is passed as an argument, and the message's class follows from what it returns. The
// message is built once, before timing; no byte rate is reported here, unlike in Decode.
template <class Make>
void Encode(benchmark::State& state, Make make) {
    auto message = make();
    for (auto _ : state) benchmark::DoNotOptimize(WriteQuenbyMessage(message));
}

template <class Make>
void Decode(benchmark::State& state, Make make) {
    auto message = make();
    // The text comes from the library's own writer and is made before the loop, so the loop times
    // reading alone.
    const std::string text = WriteQuenbyMessage(message);
    for (auto _ : state) benchmark::DoNotOptimize(ParseQuenbyMessage(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// BENCHMARK needs a function that takes just the state, so these wrappers bind each maker and give
// the reports a plain name.
void BM_EncodePortAllocation(benchmark::State& state) { Encode(state, MakePortAllocation); }
void BM_DecodePortAllocation(benchmark::State& state) { Decode(state, MakePortAllocation); }
void BM_EncodeFirmwareView(benchmark::State& state) { Encode(state, MakeFirmwareView); }
void BM_DecodeFirmwareView(benchmark::State& state) { Decode(state, MakeFirmwareView); }

} // namespace

BENCHMARK(BM_EncodePortAllocation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodePortAllocation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeFirmwareView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeFirmwareView)->Unit(benchmark::kMillisecond);

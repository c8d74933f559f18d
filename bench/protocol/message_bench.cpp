// Frame encode and decode: framing alone (escape, checksum, unescape) of a
// 2 KB payload beside a plain copy, an alpha set of 144 names, and small
// requests.

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/factory.h"
#include "protocol/messages/session_control_messages.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kPayloadBytes = 2048;

std::vector<std::uint8_t> randomPayload() {
    std::mt19937 random(42);
    std::vector<std::uint8_t> bytes(kPayloadBytes);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

/// A message that carries a byte run as its payload.
class BlobMessage final : public Tessel::TesselMessage {
public:
    explicit BlobMessage(const std::vector<std::uint8_t>* payload) : TesselMessage(222), payload_(payload) {}
    BlobMessage(const std::uint8_t* bytes, std::size_t length) : TesselMessage(bytes, length) {}
    bool WritePayload(Tessel::WriteCursor& c) const override {
        Tessel::writeBytes(c, *payload_);
        return true;
    }
    bool ReadPayload(Tessel::ReadCursor& c) override {
        Tessel::readBytes(c, read.data(), read.size());
        return c.ok();
    }
    std::vector<std::uint8_t> read = std::vector<std::uint8_t>(kPayloadBytes);

private:
    const std::vector<std::uint8_t>* payload_ = nullptr;
};

void BM_PlainCopy(benchmark::State& state) {
    const auto payload = randomPayload();
    std::vector<std::uint8_t> frame(Tessel::kMaxFrameSize);
    std::vector<std::uint8_t> back(kPayloadBytes);
    for (auto _ : state) {
        std::memcpy(frame.data(), payload.data(), payload.size());
        benchmark::ClobberMemory();
        std::memcpy(back.data(), frame.data(), payload.size());
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayloadBytes));
}
BENCHMARK(BM_PlainCopy);

void BM_Framing2KB(benchmark::State& state) {
    const auto payload = randomPayload();
    BlobMessage out(&payload);
    for (auto _ : state) {
        out.Serialize();
        BlobMessage in(out.data(), out.size());
        if (!in.Deserialize()) {
            state.SkipWithError("frame did not decode");
        }
        benchmark::DoNotOptimize(in.read.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kPayloadBytes));
}
BENCHMARK(BM_Framing2KB);

Tessel::Message::AlphaSet alphaSetOf144() {
    Tessel::Message::AlphaSet set;
    set.SetKeyAssignmentFunctionType(0);
    set.SetAlphaSize(1);
    set.SetRange(0, 144);
    for (std::uint16_t i = 0; i < 144; ++i) {
        set.SetAlpha(i, "P" + std::to_string(i));
    }
    return set;
}

void BM_AlphaSetEncode144(benchmark::State& state) {
    auto set = alphaSetOf144();
    for (auto _ : state) {
        set.Serialize();
        benchmark::DoNotOptimize(set.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AlphaSetEncode144);

void BM_AlphaReplyDecode144(benchmark::State& state) {
    // A reply of 144 four-character names, read after its request's parameters.
    std::vector<std::uint8_t> frame{0xD5, 0x00, 0x01, 0x09, 0x00, 0x00, 0x00, 0x90};
    for (int i = 0; i < 144; ++i) {
        const std::string name = "N" + std::to_string(100 + i);
        frame.insert(frame.end(), name.begin(), name.end());
    }
    frame.push_back(0x00);
    frame.push_back(0xDD);
    Tessel::Message::AlphaRequest request(0, 0, 1);
    request.setRange(0, 144);
    for (auto _ : state) {
        auto reply = Tessel::createMessage(frame.data(), frame.size());
        reply->copyParameters(request);
        if (!reply->Deserialize()) {
            state.SkipWithError("reply did not decode");
        }
        benchmark::DoNotOptimize(reply.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AlphaReplyDecode144);

void BM_SmallRequestRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        Tessel::Message::AlphaRequest request(0, 2, 1);
        request.setRange(0, 144);
        request.setSession(0x0102);
        request.Serialize();
        auto back = Tessel::createMessage(request.data(), request.size());
        back->Deserialize();
        benchmark::DoNotOptimize(back.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SmallRequestRoundTrip);

void BM_ActivateQueryRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        Tessel::Message::ActivateQuery query;
        query.Serialize();
        auto back = Tessel::createMessage(query.data(), query.size());
        back->Deserialize();
        benchmark::DoNotOptimize(back.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ActivateQueryRoundTrip);

} // namespace

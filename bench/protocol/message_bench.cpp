// Frame encode and decode: framing alone (escape, checksum, unescape) of a
// 2 KB payload, written, read and both, each beside the plain SSE2 block loop
// of the same payload and beside a plain copy; an alpha set of 144 names, and
// small requests.

#include "bench/beside_anchor.h"
#include "bench/protocol/sse2_escape_loop.h"
#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/factory.h"
#include "protocol/messages/session_control_messages.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kPayloadBytes = 2048;
// Frames per timed pair: short enough that both halves of a pair meet the
// host in the same state.
constexpr std::size_t kFramesPerPair = 32;
constexpr std::size_t kPayloads = 8;

/// A message that carries a byte run as its payload, and reads one into a
/// buffer it is given.
class BlobMessage final : public Tessel::TesselMessage {
public:
    explicit BlobMessage(std::vector<std::uint8_t>* readInto) : TesselMessage(222), readInto_(readInto) {}
    BlobMessage(const std::uint8_t* bytes, std::size_t length, std::vector<std::uint8_t>* readInto)
        : TesselMessage(bytes, length), readInto_(readInto) {}
    void setPayload(const std::vector<std::uint8_t>* payload) { payload_ = payload; }
    bool WritePayload(Tessel::WriteCursor& c) const override {
        Tessel::writeBytes(c, *payload_);
        return true;
    }
    bool ReadPayload(Tessel::ReadCursor& c) override {
        Tessel::readBytes(c, readInto_->data(), readInto_->size());
        return c.ok();
    }

private:
    const std::vector<std::uint8_t>* payload_ = nullptr;
    std::vector<std::uint8_t>* readInto_;
};

/// The codec's side of a pair, holding its buffers as the anchor does: the
/// writer one message it fills with each payload in turn, the round trip one
/// message more that receives each frame, as a caller that keeps its
/// messages does, and every read one buffer it reads into. The reader alone
/// deserialises frames its messages hold already (a frame may be read more
/// than once), as the anchor unescapes each payload's escaped bytes.
class FrameCodec {
public:
    explicit FrameCodec(const std::vector<std::vector<std::uint8_t>>& payloads) : payloads_(payloads) {
        for (const auto& payload : payloads) {
            out_.setPayload(&payload);
            ok_ &= out_.Serialize();
            frames_.push_back(std::make_unique<BlobMessage>(out_.data(), out_.size(), &read_));
        }
    }
    bool ok() const { return ok_; }
    double writeSeconds() {
        const auto started = std::chrono::steady_clock::now();
        for (std::size_t f = 0; f < kFramesPerPair; ++f) {
            ok_ &= write(f);
            benchmark::DoNotOptimize(out_.data());
        }
        return bench_anchor::secondsSince(started);
    }
    double readSeconds() {
        const auto started = std::chrono::steady_clock::now();
        for (std::size_t f = 0; f < kFramesPerPair; ++f) read(*frames_[f % frames_.size()]);
        return bench_anchor::secondsSince(started);
    }
    double roundTripSeconds() {
        const auto started = std::chrono::steady_clock::now();
        for (std::size_t f = 0; f < kFramesPerPair; ++f) {
            ok_ &= write(f);
            in_.receive(out_.data(), out_.size());
            read(in_);
        }
        return bench_anchor::secondsSince(started);
    }

private:
    bool write(std::size_t f) {
        out_.setPayload(&payloads_[f % payloads_.size()]);
        return out_.Serialize();
    }
    void read(BlobMessage& message) {
        ok_ &= message.Deserialize();
        benchmark::DoNotOptimize(read_.data());
        benchmark::ClobberMemory();
    }

    const std::vector<std::vector<std::uint8_t>>& payloads_;
    std::vector<std::uint8_t> read_ = std::vector<std::uint8_t>(kPayloadBytes);
    BlobMessage out_{&read_};
    BlobMessage in_{&read_};
    std::vector<std::unique_ptr<BlobMessage>> frames_;
    bool ok_ = true;
};

/// Both sides of every pair carry the same payloads.
struct FramePair {
    std::vector<std::vector<std::uint8_t>> payloads = bench_anchor::randomPayloads(kPayloads, kPayloadBytes);
    FrameCodec codec{payloads};
    bench_anchor::Sse2EscapeLoop anchor{payloads};
};

void setFrameCounters(benchmark::State& state, const FrameCodec& codec) {
    if (!codec.ok()) state.SkipWithError("a frame did not encode or decode");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFramesPerPair * kPayloadBytes));
}

void BM_PlainCopy(benchmark::State& state) {
    const auto payload = bench_anchor::randomPayloads(1, kPayloadBytes).front();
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

// The anchor alone, for its bytes per second in the report.
void BM_Sse2BlockLoop2KB(benchmark::State& state) {
    bench_anchor::Sse2EscapeLoop anchor(bench_anchor::randomPayloads(kPayloads, kPayloadBytes));
    for (auto _ : state) state.SetIterationTime(anchor.escapeSeconds(kFramesPerPair));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFramesPerPair * kPayloadBytes));
}
BENCHMARK(BM_Sse2BlockLoop2KB)->UseManualTime();

// Serialize and Deserialize beside the anchor's escape and unescape.
void BM_Framing2KB(benchmark::State& state) {
    FramePair pair;
    timeBesideAnchor(
        state, [&] { return pair.codec.roundTripSeconds(); },
        [&] { return pair.anchor.escapeSeconds(kFramesPerPair); });
    setFrameCounters(state, pair.codec);
}
BENCHMARK(BM_Framing2KB)->UseManualTime();

void BM_FrameWrite2KB(benchmark::State& state) {
    FramePair pair;
    timeBesideAnchor(
        state, [&] { return pair.codec.writeSeconds(); },
        [&] { return pair.anchor.escapeSeconds(kFramesPerPair, false); });
    setFrameCounters(state, pair.codec);
}
BENCHMARK(BM_FrameWrite2KB)->UseManualTime();

void BM_FrameRead2KB(benchmark::State& state) {
    FramePair pair;
    timeBesideAnchor(
        state, [&] { return pair.codec.readSeconds(); }, [&] { return pair.anchor.unescapeSeconds(kFramesPerPair); });
    setFrameCounters(state, pair.codec);
}
BENCHMARK(BM_FrameRead2KB)->UseManualTime();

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

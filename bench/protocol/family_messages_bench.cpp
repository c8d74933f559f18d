// Encode and decode of the larger per-port and per-key messages: a key
// restriction set over 16 ports and its reply, and a description reply.

#include "protocol/messages/description_messages.h"
#include "protocol/messages/key_bits_messages.h"
#include "protocol/messages/port_setting_messages.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Tessel::Message;

// Times one encode and three decodes, with messages and frames built before the loop so that just
// Serialize or Deserialize is measured. Each decode wraps a hand-made payload in a frame, opens a
// reply message on it and copies in the request's parameters, because the payload itself carries
// no range. The same reply object is then deserialised on every pass.
std::vector<std::uint8_t> frameAround(std::uint16_t type, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> f;
    f.reserve(payload.size() + 8);
    // These six bytes and the two closing ones make up the 8 reserved above. Bits 8 and 9 of the
    // type go to bits 4 and 5 of the fifth byte: 0x142 would give 0x42 and then 0x10, while a type
    // below 256 gives 0 there.
    for (const std::uint8_t b :
         {std::uint8_t{0xD5}, std::uint8_t{0x00}, std::uint8_t{0x01}, static_cast<std::uint8_t>(type),
          static_cast<std::uint8_t>((type >> 4) & 0x30), std::uint8_t{0x00}}) {
        f.push_back(b);
    }
    for (const std::uint8_t b : payload) {
        f.push_back(b);
    }
    f.push_back(0x00);
    f.push_back(0xDD);
    return f;
}

void BM_KeyRestrictedSetEncode(benchmark::State& state) {
    KeyRestrictedSet set;
    set.SetRange(0, 16);
    set.SetPageCount(4);
    set.SetKeyCount(32);
    for (std::uint16_t port = 0; port < 16; ++port) {
        for (std::uint8_t page = 0; page < 4; ++page) {
            // Keys 0, 3, ... 30 are 11 per page, so 16 * 4 * 11 = 704 keys are set, with listen at
            // 1 on the odd ones.
            for (std::uint8_t key = 0; key < 32; key += 3) {
                set.SetTalkKey(port, page, key, 1);
                set.SetListenKey(port, page, key, key % 2);
            }
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.Serialize());
    }
}
BENCHMARK(BM_KeyRestrictedSetEncode);

void BM_KeyRestrictedReplyDecode(benchmark::State& state) {
    KeyRestrictedRequest request;
    request.SetRange(0, 16);
    request.SetPageCount(4);
    request.SetKeyCount(32);
    // Two bits for each of 16 * 4 * 32 = 2048 keys come to 512 bytes.
    std::vector<std::uint8_t> payload(512);
    for (std::size_t i = 0; i < payload.size(); ++i) {
        // The mask keeps each byte below 0x80, clear of the 0xD5 and 0xDD that open and close the
        // frame, as frameAround escapes nothing.
        payload[i] = static_cast<std::uint8_t>(i * 7 & 0x7F);
    }
    const auto bytes = frameAround(25, payload);
    KeyRestrictedRequest reply(bytes.data(), bytes.size());
    reply.copyParameters(request);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reply.Deserialize());
    }
}
BENCHMARK(BM_KeyRestrictedReplyDecode);

void BM_DescriptionReplyDecode(benchmark::State& state) {
    FastDescriptionRequest request;
    request.SetFunctionType(0);
    request.SetRange(0, 20);
    request.SetUnicode(true);
    // These three bytes have 20 bits set, as many as the range has entries.
    std::vector<std::uint8_t> payload = {0xFF, 0xFF, 0x0F};
    for (int i = 0; i < 20; ++i) {
        for (int u = 0; u < 24; ++u) {
            payload.push_back(0x00);
            // Each entry is 24 two-byte units, high byte first: "A" to "J", then 14 spaces.
            payload.push_back(u < 10 ? static_cast<std::uint8_t>('A' + u) : 0x20);
        }
    }
    const auto bytes = frameAround(202, payload);
    FastDescriptionRequest reply(bytes.data(), bytes.size());
    reply.copyParameters(request);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reply.Deserialize());
    }
}
BENCHMARK(BM_DescriptionReplyDecode);

void BM_ToneReplyDecode(benchmark::State& state) {
    ToneRequest request;
    request.SetRange(0, 1024);
    // 128 bytes hold one bit for each of the 1024 ports, every second one set.
    const auto bytes = frameAround(21, std::vector<std::uint8_t>(128, 0x55));
    ToneRequest reply(bytes.data(), bytes.size());
    reply.copyParameters(request);
    for (auto _ : state) {
        benchmark::DoNotOptimize(reply.Deserialize());
    }
}
BENCHMARK(BM_ToneReplyDecode);

} // namespace

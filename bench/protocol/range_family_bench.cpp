// Range families: a party line membership reply for 1024 ports (two bits per
// port), an IFB listen source set of 256 entries, and a special list member
// reply for 1024 ports (one bit per port).

#include "protocol/messages/ifb_messages.h"
#include "protocol/messages/party_line_messages.h"
#include "protocol/messages/special_list_messages.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Tessel::Message;

constexpr std::uint16_t kPorts = 1024;

/// A received frame of `type` around an unescaped payload (bytes kept plain).
std::vector<std::uint8_t> replyFrame(std::uint16_t type, std::size_t payloadBytes, std::uint8_t fill) {
    std::vector<std::uint8_t> f{
        0xD5, 0x00, 0x01, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>((type >> 4) & 0x30), 0x00};
    f.insert(f.end(), payloadBytes, fill);
    f.push_back(0x00);
    f.push_back(0xDD);
    return f;
}

void BM_PartyLineMemberReply(benchmark::State& state) {
    PartyLineRequestExtended request;
    request.SetFunctionIndex(3);
    request.SetRange(0, kPorts);
    const auto frame = replyFrame(143, kPorts / 4, 0x1B);
    for (auto _ : state) {
        PartyLineRequestExtended reply(frame.data(), frame.size());
        reply.copyParameters(request);
        benchmark::DoNotOptimize(reply.Deserialize());
        benchmark::DoNotOptimize(reply.GetMemberStates().size());
    }
}
BENCHMARK(BM_PartyLineMemberReply);

void BM_SpecialListMemberReply(benchmark::State& state) {
    SpecialListRequestExtended request;
    request.SetFunctionIndex(3);
    request.SetRange(0, kPorts);
    const auto frame = replyFrame(145, kPorts / 8, 0x55);
    for (auto _ : state) {
        SpecialListRequestExtended reply(frame.data(), frame.size());
        reply.copyParameters(request);
        benchmark::DoNotOptimize(reply.Deserialize());
    }
}
BENCHMARK(BM_SpecialListMemberReply);

void BM_IFBListenSourceSetEncode(benchmark::State& state) {
    IFBListenSourceSet set;
    set.SetRange(0, 256);
    for (std::uint16_t i = 0; i < 256; ++i) {
        set.SetListenSource(i, static_cast<std::uint16_t>(i * 3));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.Serialize());
    }
}
BENCHMARK(BM_IFBListenSourceSetEncode);

} // namespace

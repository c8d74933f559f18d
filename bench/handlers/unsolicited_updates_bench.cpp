// 200,000 updates the gateway may send unasked, of each kind whose index or
// list it names, inside the connected intercom's sizes and outside them:
// the whole flood's time per update and the largest single delivery's time
// ("largestDeliveryMs", at most 100 ms), with the entities left afterwards.
#include "bench/handlers/bench_application.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/party_line_model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace tavro_desktopclient;
using Client = QuenbyApiClient;
using bench::parsed;
using Clock = std::chrono::steady_clock;

constexpr int kUpdates = 200000;
constexpr int kPartyLines = 64;

struct Flood {
    const char* name;
    std::function<void(bench::StartedHandlers&, int count)> prepareAndDeliver;
};

// Connected to an intercom of 4,096 ports and 64 party lines.
struct Connected : bench::StartedHandlers {
    Connected() {
        dispatcher.dispatch(IntercomConnectAction{QStringLiteral("10.0.0.5")});
        dispatcher.dispatch(parsed<Client::IntercomConnectResponseAction>(
            R"({"messageType": 29, "status": 4, "data": {"portCount": 4096, "resourceCounts": {"partyLineCount": )" +
            std::to_string(kPartyLines) + "}}}"));
        dispatcher.dispatch(
            parsed<Client::MatrixListResponseAction>(R"({"messageType": 39, "matrix": [{"matrixIndex": 0}]})"));
    }
    template <class T>
    int count() const {
        return static_cast<int>(context.findAll<T>([](T*) { return true; }).size());
    }
};

template <class TAction>
std::vector<TAction> messages(int count, const std::function<std::string(int)>& text) {
    std::vector<TAction> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) made.push_back(parsed<TAction>(text(i)));
    return made;
}

std::string matrixUpdate(int index) {
    return R"({"messageType": 45, "matrix": {"matrixIndex": )" + std::to_string(index) +
           R"(, "alphas": {"alpha4": "M)" + std::to_string(index % 1000) + R"("}}})";
}

std::string partyLineUpdate(int index) {
    return R"({"messageType": 62, "pl": {"index": )" + std::to_string(index) + "}}";
}

std::string intercomList(int i) {
    return R"({"messageType": 12, "detectedDevices": [{"ipAddress": "10.)" + std::to_string(i / 65536) + "." +
           std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + R"(", "name": "F"}]})";
}

template <class TAction>
void deliver(benchmark::State& state, Connected& handlers, const std::vector<TAction>& flood) {
    Clock::duration largest{};
    const Clock::time_point start = Clock::now();
    for (const TAction& action : flood) {
        const Clock::time_point before = Clock::now();
        handlers.dispatcher.dispatch(action);
        largest = std::max(largest, Clock::now() - before);
    }
    const double total = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(total);
    state.counters["largestDeliveryMs"] = std::chrono::duration<double, std::milli>(largest).count();
    state.counters["perUpdateUs"] = total * 1e6 / static_cast<double>(flood.size());
}

void BM_Flood(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Connected handlers;
        switch (kind) {
        case 0:
            deliver(state, handlers, messages<Client::MatrixResourceUpdateAction>(kUpdates, [](int i) {
                        return matrixUpdate(i % 256);
                    }));
            break;
        case 1:
            deliver(state, handlers, messages<Client::MatrixResourceUpdateAction>(kUpdates, [](int i) {
                        return matrixUpdate(256 + i);
                    }));
            break;
        case 2:
            deliver(state, handlers, messages<Client::PartyLineUpdateAction>(kUpdates, [](int i) {
                        return partyLineUpdate(i % kPartyLines);
                    }));
            break;
        case 3:
            deliver(state, handlers, messages<Client::PartyLineUpdateAction>(kUpdates, [](int i) {
                        return partyLineUpdate(kPartyLines + i);
                    }));
            break;
        default: deliver(state, handlers, messages<Client::IntercomListResponseAction>(kUpdates, intercomList)); break;
        }
        state.counters["matrices"] = handlers.count<MatrixResource>();
        state.counters["partyLines"] = handlers.count<PartyLineModel>();
        state.counters["intercoms"] = handlers.count<IntercomDevice>();
    }
    static const char* const names[] = {"matrix updates in range", "matrix updates out of range",
                                        "party line updates in range", "party line updates out of range",
                                        "intercom query answers, all new"};
    state.SetLabel(names[kind]);
}
BENCHMARK(BM_Flood)->DenseRange(0, 4)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

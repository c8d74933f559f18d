// 200,000 updates the gateway may send unasked, of each kind whose index or
// list it names, inside the connected intercom's sizes and outside them:
// the whole flood's time per update and the largest single delivery's time
// ("largestDeliveryMs", at most 100 ms), with the entities left afterwards.
// Port updates and name updates over a catalogue of 10,000 resources are
// timed alike: a name update should cost at most twice a port update.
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

// Enough to go round each range many times: 3,125 updates for each of the 64 party lines, and 50
// for each of the catalogue's 4,000 ports.
constexpr int kUpdates = 200000;
// Both the size announced in the connect answer and the border between the party line kinds:
// indices 0 to 63 are in range, 64 and up outside it.
constexpr int kPartyLines = 64;
constexpr int kCatalogue = 10000;
// The catalogue's ports (bench::resourceRecords: two fifths of its records).
constexpr int kCataloguePorts = kCatalogue * 2 / 5;

struct Flood {
    const char* name;
    std::function<void(bench::StartedHandlers&, int count)> prepareAndDeliver;
};

// Connected to an intercom of 4,096 ports and 64 party lines.
struct Connected : bench::StartedHandlers {
    Connected() {
        // The order matters: the connect request, then its answer with the sizes, then the matrix
        // list, so that matrix 0 and the sizes have been delivered before the first update of a
        // flood.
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

// Parses the whole flood up front, calling text once for each i from 0 to count - 1. TAction
// cannot be deduced and is named by the caller; count must not be negative, as it is cast to an
// unsigned size.
template <class TAction>
std::vector<TAction> messages(int count, const std::function<std::string(int)>& text) {
    std::vector<TAction> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) made.push_back(parsed<TAction>(text(i)));
    return made;
}

std::string matrixUpdate(int index) {
    // The name wraps at 1,000 and so stays within four characters: index 1256 is sent with the
    // name M256. The index itself is sent whole.
    return R"({"messageType": 45, "matrix": {"matrixIndex": )" + std::to_string(index) +
           R"(, "alphas": {"alpha4": "M)" + std::to_string(index % 1000) + R"("}}})";
}

std::string partyLineUpdate(int index) {
    return R"({"messageType": 62, "pl": {"index": )" + std::to_string(index) + "}}";
}

std::string portUpdate(int index) {
    return R"({"messageType": 44, "port": {"portIndex": )" + std::to_string(index) + "}}";
}

// A port's new name, as the frame echoes a rename.
std::string nameUpdate(int index, int round) {
    // The name changes with the round, not with the port, so each pass over the ports renames
    // every one of them. Update 4,001 is port 1 in round 1 and carries N1 and N1-LONG; the last
    // round, 49, gives N49-LONG, eight characters.
    const std::string name = "N" + std::to_string(round % 1000);
    return R"({"messageType": 4, "resourceUpdate": {"resourceIndex": )" + std::to_string(index) +
           R"(, "matrixIndex": 0, "resourceType": 0, "alphas": {"alpha4": ")" + name + R"(", "alpha8": ")" + name +
           R"(-LONG"}}})";
}

std::string intercomList(int i) {
    // Splits i into the last three parts of the address, so every i below 200,000 gives a
    // different device: 70,000 becomes 1, 17 and 112.
    return R"({"messageType": 12, "detectedDevices": [{"ipAddress": "10.)" + std::to_string(i / 65536) + "." +
           std::to_string(i / 256 % 256) + "." + std::to_string(i % 256) + R"(", "name": "F"}]})";
}

// Connected with the catalogue of kCatalogue resources loaded.
struct ConnectedWithCatalogue : bench::StartedHandlers {
    ConnectedWithCatalogue() { bench::connectWithCatalogue(dispatcher, kCatalogue); }
};

// Times only the dispatching: the messages are parsed before the call. The handlers need no more
// than a dispatcher member, and the flood must not be empty, since the time per update divides by
// its size.
template <class TAction, class Handlers>
void deliver(benchmark::State& state, Handlers& handlers, const std::vector<TAction>& flood) {
    // The braces start the maximum at zero; without them it would be indeterminate.
    Clock::duration largest{};
    const Clock::time_point start = Clock::now();
    for (const TAction& action : flood) {
        const Clock::time_point before = Clock::now();
        handlers.dispatcher.dispatch(action);
        largest = std::max(largest, Clock::now() - before);
    }
    // Taken round the whole loop, so it includes the clock reads for each delivery. A total of 0.4
    // s over 200,000 updates is reported as 2 microseconds each.
    const double total = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(total);
    state.counters["largestDeliveryMs"] = std::chrono::duration<double, std::milli>(largest).count();
    state.counters["perUpdateUs"] = total * 1e6 / static_cast<double>(flood.size());
}

void BM_Flood(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Fresh handlers for each iteration, so no entities carry over. Building them is outside
        // the manual time.
        Connected handlers;
        switch (kind) {
        case 0:
            deliver(state, handlers, messages<Client::MatrixResourceUpdateAction>(kUpdates, [](int i) {
                        return matrixUpdate(i % 256);
                    }));
            break;
        case 1:
            deliver(state, handlers, messages<Client::MatrixResourceUpdateAction>(kUpdates, [](int i) {
                        // Indices 256 to 200,255, none of them repeated.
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
        case 4: deliver(state, handlers, messages<Client::IntercomListResponseAction>(kUpdates, intercomList)); break;
        case 5: {
            // Kinds 5 and 6 run on their own handlers with the catalogue loaded and go round the
            // same 4,000 ports in the same order, which keeps their times comparable.
            ConnectedWithCatalogue named;
            deliver(state, named, messages<Client::PortUpdateAction>(kUpdates, [](int i) {
                        return portUpdate(i % kCataloguePorts);
                    }));
            break;
        }
        default: {
            ConnectedWithCatalogue named;
            deliver(state, named, messages<Client::ResourceUpdateAction>(kUpdates, [](int i) {
                        return nameUpdate(i % kCataloguePorts, i / kCataloguePorts);
                    }));
            break;
        }
        }
        state.counters["matrices"] = handlers.count<MatrixResource>();
        state.counters["partyLines"] = handlers.count<PartyLineModel>();
        state.counters["intercoms"] = handlers.count<IntercomDevice>();
    }
    // Indexed by kind without a bounds check: the order must follow the switch, and a new kind
    // needs a case, a label here and a wider range below.
    static const char* const names[] = {"matrix updates in range",         "matrix updates out of range",
                                        "party line updates in range",     "party line updates out of range",
                                        "intercom query answers, all new", "port updates over a catalogue",
                                        "name updates over a catalogue"};
    state.SetLabel(names[kind]);
}
// DenseRange includes both ends, giving seven kinds. With one iteration the counters describe
// exactly one flood.
BENCHMARK(BM_Flood)->DenseRange(0, 6)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

// Time from connect to a complete population of a 2400-port emulated frame
// (every file parameter asked for and answered, the device tables collected
// into a model set), beside the number of requests that took times a bare
// request/response round trip over the same transport in the same run.
// "ratio" is the first over the second; "traffic_ratio" leaves out what the
// collection adds after the last request (it looks at the collections once
// per 200 ms cycle). The session's pause between the messages of a
// connected burst is the frame's breathing time, not the session's cost: it
// is taken out, as in the session benchmark.

#include "bench/comm/bare_client.h"
#include "gateway/comm/configuration_population.h"
#include "gateway/comm/poll_request_lists.h"
#include "gateway/comm/tessel_session.h"
#include "protocol/model/comm_log.h"
#include "testing/frame-emulator/device_tables.h"
#include "testing/frame-emulator/frame_emulator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <set>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;
using ArdoComm::TesselSession;
using CommBench::waitUntil;
using Tessel::Model::ConfigurationModelSet;
namespace Type = Tessel::Model::IntercomDefinitions;

constexpr std::uint16_t kPorts = 2400;
constexpr std::uint16_t kRelays = 32;
constexpr std::uint16_t kIsos = 16;
constexpr std::uint16_t kUplResources = 8;
constexpr std::uint16_t kDims = 4;

/// The request types the emulator answers itself or from its device tables;
/// every other type of the file-parameter list is answered with zeros.
const std::set<std::uint16_t> kAnsweredByTheFrame = {9, 96, 98, 137, 141, 153, 155, 163, 202, 219, 276, 298, 307};

ArdoTesting::EmulatedIntercom largeFrame() {
    ArdoTesting::EmulatedIntercom frame;
    auto& id = frame.identity;
    id.portCount = kPorts;
    id.idWord2 = id.idWord3 = kPorts;
    id.partyLineCount = 32;
    id.ifbCount = 32;
    id.specialListCount = 16;
    id.relayCount = kRelays;
    id.isoCount = kIsos;
    id.uplResourceCount = kUplResources;
    id.dimCount = kDims;
    id.pageCount = 1;
    // The third alpha-size counter is the tally count to the configuration.
    frame.alphaSizeCounters[3] = 0;
    return frame;
}

ArdoTesting::EmulatedDevices largeFrameDevices() {
    ArdoTesting::EmulatedDevices devices;
    for (std::uint16_t i = 0; i < kRelays; ++i) {
        devices.relays[i] = {i, static_cast<std::uint16_t>(i + 1)};
    }
    for (std::uint16_t i = 0; i < kIsos; ++i) {
        devices.isos[i] = i;
    }
    for (std::uint16_t i = 0; i < kUplResources; ++i) {
        devices.uplResources[i] = {i, 1, true};
    }
    for (std::uint16_t i = 0; i < kDims; ++i) {
        devices.dims[i] = {std::vector<bool>(kPorts, i % 2 == 0), "DIM" + std::to_string(i + 1), 300};
    }
    return devices;
}

/// The set the gateway's model hands to the collection: the counts and the
/// functions whose records a setup file holds.
ConfigurationModelSet targetSet() {
    ConfigurationModelSet set;
    set.configuration.portCount = kPorts;
    set.configuration.gpiOutputCount = kRelays;
    set.configuration.isoCount = kIsos;
    set.configuration.uplResourceCount = kUplResources;
    set.configuration.interpanelDimCount = kDims;
    for (const auto& [type, count] :
         {std::pair{Type::Relay, kRelays}, {Type::ISO, kIsos}, {Type::UPLResource, kUplResources}}) {
        auto& list = ConfigurationModelSet::functionList(set.functionLists(0), type);
        for (std::uint16_t index = 0; index < count; ++index) {
            list.functions.try_emplace(index, type, index);
        }
    }
    return set;
}

bool loggedIn(const TesselSession& session) {
    return session.state() == ArdoComm::SessionState::Connected &&
           session.loginState() == ArdoComm::LoginState::Complete;
}

/// The file-parameter list the session will send for the frame.
ArdoComm::MessageList fileParameterRequests(TesselSession& session) {
    ArdoComm::MessageList list;
    ArdoComm::AppendAllFileParameterRequests(list, ArdoComm::ReadPollInputs(session.intercom().Configuration(), {}));
    return list;
}

/// Requests of each type in a list.
std::map<std::uint16_t, std::size_t> typeCounts(const ArdoComm::MessageList& list) {
    std::map<std::uint16_t, std::size_t> counts;
    for (const auto& request : list) {
        ++counts[request->messageType()];
    }
    return counts;
}

/// The frame was asked for every request of the list. Reads the frame's
/// counts only: copying its whole request list would hold the frame up
/// while it answers the session, and never while it answers the bare loop.
bool askedForAll(const ArdoTesting::FrameEmulator& frame, const std::map<std::uint16_t, std::size_t>& list) {
    const auto received = frame.receivedCounts();
    return std::all_of(list.begin(), list.end(), [&](const auto& entry) {
        const auto found = received.find(entry.first);
        return found != received.end() && found->second >= entry.second;
    });
}

void PopulationOfALargeFrame(benchmark::State& state) {
    Tessel::setCommLogLevel("warning");
    ArdoTesting::FrameEmulator frame(largeFrame());
    ArdoTesting::answerDeviceRequests(frame, largeFrameDevices());
    const auto endpoint = *ArdoComm::Endpoint::parse("127.0.0.1", frame.start());
    ArdoComm::SessionTiming timing;
    timing.burstGap = {};

    // Learn the list once, so every type it holds gets an answer.
    std::map<std::uint16_t, std::size_t> listCounts;
    {
        TesselSession session(endpoint, timing);
        session.Start();
        if (!waitUntil([&] { return loggedIn(session); }, 10s)) {
            state.SkipWithError("the session did not connect");
            return;
        }
        listCounts = typeCounts(fileParameterRequests(session));
        std::vector<std::uint16_t> zeroTypes;
        for (const auto& [type, count] : listCounts) {
            if (!kAnsweredByTheFrame.contains(type)) {
                zeroTypes.push_back(type);
            }
        }
        ArdoTesting::answerWithZeros(frame, zeroTypes);
        session.Stop();
    }

    CommBench::BareClient bare(endpoint);
    bare.Start();
    const auto probe = CommBench::activateQueryBytes();

    Seconds trafficTime{};
    Seconds populationTime{};
    Seconds bareTime{};
    double requests = 0;
    for (auto _ : state) {
        frame.clearReceived();
        const auto start = Clock::now();
        TesselSession session(endpoint, timing);
        session.Start();
        if (!waitUntil([&] { return loggedIn(session); }, 10s)) {
            state.SkipWithError("the session did not connect");
            return;
        }
        auto& configuration = session.intercom().Configuration();
        configuration.ClearCollectedConfiguration();
        session.subscriptions().RequestView(ArdoComm::Subscription(ArdoComm::View::AllFileParameters, 0));
        ConfigurationModelSet target = targetSet();
        const ArdoComm::ConfigurationSource source(configuration);
        ArdoComm::ConfigurationPopulation population(source);
        // The collection waits in its cycles while the traffic is timed here.
        auto collected = std::async(std::launch::async, [&] {
            const bool complete = population.Populate(target);
            return std::pair{complete, Clock::now()};
        });
        // Looked at every 10 ms: the look copies the emulator's request list.
        const bool answered = waitUntil([&] { return askedForAll(frame, listCounts); }, 60s, 10ms);
        const auto trafficEnd = Clock::now();
        const auto [complete, collectedAt] = collected.get();
        const auto sent = frame.received().size();
        session.Stop();
        if (!complete || !answered || target.dims.size() != kDims) {
            state.SkipWithError("the population did not complete");
            return;
        }
        trafficTime += trafficEnd - start;
        populationTime += std::max(trafficEnd, collectedAt) - start;
        requests += static_cast<double>(sent);
        const auto bareStart = Clock::now();
        for (std::size_t i = 0; i < sent; ++i) {
            bare.roundTrip(probe);
        }
        bareTime += Clock::now() - bareStart;
    }
    state.counters["requests"] = requests / static_cast<double>(state.iterations());
    const auto perIteration = [&](Seconds total) { return total.count() / static_cast<double>(state.iterations()); };
    state.counters["traffic_s"] = perIteration(trafficTime);
    state.counters["population_s"] = perIteration(populationTime);
    state.counters["bare_s"] = perIteration(bareTime);
    state.counters["traffic_ratio"] = trafficTime.count() / bareTime.count();
    state.counters["ratio"] = populationTime.count() / bareTime.count();
}

BENCHMARK(PopulationOfALargeFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

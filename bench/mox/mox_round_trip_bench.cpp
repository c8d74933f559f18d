// Request/response round trips on loopback against the echo peer: through
// the Mox client (the request written by the owner's thread or queued for the
// worker, reader on the worker thread, session, queued hand-over to the
// owner's thread, handler lookup) and through a bare DEALER that writes
// and reads the same frames itself, each alone and both in turn. Target: the
// client costs at most 1.4x the bare loop.
#include "bench/beside_anchor.h"
#include "framework/mox/mox_client.h"
#include "framework/mox/mox_transport.h"
#include "testing/mox-peer/mox_echo_peer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <zmq.hpp>

#include <chrono>

namespace {

using dravikclient::MoxClient;
using dravikclient::MoxRequest;
using dravikclient::MoxResponse;

double secondsSince(std::chrono::steady_clock::time_point started) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "mox_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

class QueryingClient : public MoxClient {
public:
    using MoxClient::MoxClient;
    void query(const std::function<void(const MoxResponse&)>& handler) {
        MoxRequest request;
        configureTarget(request, dravikcommon::MoxMethod::Get, QLatin1String("status"));
        configureData(request, QByteArrayLiteral("0123456789abcdef"));
        addIncomingResponseHandler(configureResponse(request), handler);
        send(std::move(request));
    }
};

/// A started client on the peer, with one event loop for every round trip;
/// a response lost for 5 s ends the wait.
class ClientRoundTrips {
public:
    explicit ClientRoundTrips(const std::string& endpoint)
        : transport_(dravikclient::moxCreateZmqTransport(QString::fromStdString(endpoint))), client_(nullptr, nullptr) {
        client_.setTransport(transport_.data());
        client_.start();
        QObject::connect(&guard_, &QTimer::timeout, &loop_, [this] {
            if (deadline_.hasExpired()) loop_.quit();
        });
        guard_.start(1000);
    }
    ~ClientRoundTrips() { client_.stop(); }

    bool roundTrip() {
        bool answered = false;
        deadline_.setRemainingTime(5000);
        client_.query([&](const MoxResponse&) {
            answered = true;
            loop_.quit();
        });
        loop_.exec();
        return answered;
    }

private:
    QSharedPointer<dravikclient::MoxTransport> transport_;
    QueryingClient client_;
    QEventLoop loop_;
    QDeadlineTimer deadline_;
    QTimer guard_;
};

/// The same nine request frames and seven response frames, by hand.
class BareRoundTrips {
public:
    explicit BareRoundTrips(const std::string& endpoint) : dealer_(context_, zmq::socket_type::dealer) {
        dealer_.set(zmq::sockopt::linger, 0);
        dealer_.connect(endpoint);
    }

    void roundTrip() {
        for (std::size_t i = 0; i < std::size(frames_); ++i)
            dealer_.send(zmq::buffer(*frames_[i]),
                         i + 1 < std::size(frames_) ? zmq::send_flags::sndmore : zmq::send_flags::none);
        bool more = true;
        while (more) {
            zmq::message_t frame;
            (void)dealer_.recv(frame);
            more = frame.more();
            benchmark::DoNotOptimize(frame.data());
        }
    }

private:
    zmq::context_t context_{1};
    zmq::socket_t dealer_;
    const std::string head_ = std::string(1, '\x02');
    const std::string kind_ = std::string(1, '\x01');
    const std::string method_ = std::string(1, '\x01');
    const std::string id_ = std::string(16, '\x42');
    const std::string target_ = "status";
    const std::string subTarget_;
    const std::string flag_ = std::string(1, '\x01');
    const std::string length_ = std::string("\x10\0\0\0\0\0\0\0", 8);
    const std::string data_ = "0123456789abcdef";
    const std::string* const frames_[9] = {&head_,      &kind_, &method_, &id_,  &target_,
                                           &subTarget_, &flag_, &length_, &data_};
};

void clientRoundTrip(benchmark::State& state) {
    application();
    ardo::testing::MoxEchoPeer peer;
    ClientRoundTrips client(peer.endpoint());
    for (auto _ : state) {
        if (!client.roundTrip()) {
            state.SkipWithError("no response within 5 s");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(clientRoundTrip)->UseRealTime();

void bareDealerRoundTrip(benchmark::State& state) {
    ardo::testing::MoxEchoPeer peer;
    BareRoundTrips bare(peer.endpoint());
    for (auto _ : state) bare.roundTrip();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bareDealerRoundTrip)->UseRealTime();

// Both on one peer, in pairs of short runs: "client_over_bare" is the
// client's summed time over the bare loop's, "median_pair_client_over_bare"
// the median pair's.
void clientBesideBareLoop(benchmark::State& state) {
    constexpr int roundTripsPerHalf = 16;
    application();
    ardo::testing::MoxEchoPeer peer;
    ClientRoundTrips client(peer.endpoint());
    BareRoundTrips bare(peer.endpoint());
    bool answered = true;
    timeBesideAnchor(
        state,
        [&] {
            const auto started = std::chrono::steady_clock::now();
            for (int k = 0; k < roundTripsPerHalf; ++k) answered &= client.roundTrip();
            return secondsSince(started);
        },
        [&] {
            const auto started = std::chrono::steady_clock::now();
            for (int k = 0; k < roundTripsPerHalf; ++k) bare.roundTrip();
            return secondsSince(started);
        });
    if (!answered) state.SkipWithError("no response within 5 s");
    state.counters["client_over_bare"] = 1.0 / state.counters["ratio"];
    state.counters["median_pair_client_over_bare"] = 1.0 / state.counters["median_pair"];
    state.SetItemsProcessed(state.iterations() * roundTripsPerHalf);
}
BENCHMARK(clientBesideBareLoop)->UseManualTime();

} // namespace

// Request/response round trips on loopback against the echo peer: through
// the Mox client (queue, worker thread, reader, session, queued hand-over to
// the owner's thread, handler lookup) and through a bare DEALER that writes
// and reads the same frames itself. Target: the client costs at most 1.5x
// the bare loop.
#include "framework/mox/mox_client.h"
#include "framework/mox/mox_transport.h"
#include "testing/mox-peer/mox_echo_peer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <zmq.hpp>

namespace {

using dravikclient::MoxClient;
using dravikclient::MoxRequest;
using dravikclient::MoxResponse;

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

void clientRoundTrip(benchmark::State& state) {
    application();
    ardo::testing::MoxEchoPeer peer;
    const auto transport = dravikclient::moxCreateZmqTransport(QString::fromStdString(peer.endpoint()));
    QueryingClient client(nullptr, nullptr);
    client.setTransport(transport.data());
    client.start();
    // One event loop per run; a lost response ends the run after 5 s.
    QEventLoop loop;
    QDeadlineTimer deadline;
    bool answered = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
        if (deadline.hasExpired()) loop.quit();
    });
    guard.start(1000);
    for (auto _ : state) {
        answered = false;
        deadline.setRemainingTime(5000);
        client.query([&](const MoxResponse&) {
            answered = true;
            loop.quit();
        });
        loop.exec();
        if (!answered) {
            state.SkipWithError("no response within 5 s");
            break;
        }
    }
    client.stop();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(clientRoundTrip)->UseRealTime();

// The same nine request frames and seven response frames, by hand.
void bareDealerRoundTrip(benchmark::State& state) {
    ardo::testing::MoxEchoPeer peer;
    zmq::context_t context(1);
    zmq::socket_t dealer(context, zmq::socket_type::dealer);
    dealer.set(zmq::sockopt::linger, 0);
    dealer.connect(peer.endpoint());
    const std::string head(1, '\x02');
    const std::string kind(1, '\x01');
    const std::string method(1, '\x01');
    const std::string id(16, '\x42');
    const std::string flag(1, '\x01');
    const std::string data = "0123456789abcdef";
    const std::string length("\x10\0\0\0\0\0\0\0", 8);
    const std::string* frames[] = {&head, &kind, &method, &id, nullptr, nullptr, &flag, &length, &data};
    const std::string target = "status";
    const std::string subTarget;
    frames[4] = &target;
    frames[5] = &subTarget;
    for (auto _ : state) {
        for (std::size_t i = 0; i < std::size(frames); ++i)
            dealer.send(zmq::buffer(*frames[i]),
                        i + 1 < std::size(frames) ? zmq::send_flags::sndmore : zmq::send_flags::none);
        bool more = true;
        while (more) {
            zmq::message_t frame;
            (void)dealer.recv(frame);
            more = frame.more();
            benchmark::DoNotOptimize(frame.data());
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(bareDealerRoundTrip)->UseRealTime();

} // namespace

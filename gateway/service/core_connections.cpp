// The core's side of a connection's life: the session made when it opens,
// its waits cancelled at once when it closes and the requests it sent still
// waiting dropped, the session removed after the one being worked.

#include <Poco/Logger.h>

#include <cstdint>
#include <string>
#include <vector>

#include "gateway/service/gateway_core.h"
#include "gateway/service/outgoing_updates.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

// A frame mapping holds at most 256 frames and 256 redundant frames.
constexpr std::size_t kMaxProbedAddresses = 512;

} // namespace

void GatewayCore::OnConnectionOpened(const ConnectionHandle& connection) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    // The server says "Connection opened." with the count, folded with the
    // others, so that a flood of connections cannot fill the log.
    CreateSession(connection);
}

void GatewayCore::CreateSession(const ConnectionHandle& connection) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    if (FindSession(connection)) return;
    auto session = std::make_shared<QuenbyClient>(
        connection, [this](std::function<void()> task) { Post(std::move(task)); },
        [this, connection](std::function<void()> task) {
            Post(connection, [this, connection, task = std::move(task)] {
                // The reports of the intercom a connection chose (its
                // connect result first) are its lines too, folded by its
                // address like its requests'.
                const bool logged = requestLines_.Admit(connection, RequestLogFolding::kSessionReports,
                                                        RequestLogFolding::Clock::now());
                RunRequest(connection, Model::WaitProbe::Scope::Anywhere, [this, connection, logged, task] {
                    const RequestLogFolding::Scope folding(requestLines_, connection, logged);
                    task();
                });
            });
        });
    SessionEntry entry{session, {}, server_.LoadOf(connection), {}};
    entry.tokens.push_back(
        session->GetFrameAddressesEvent().Subscribe([this](const std::vector<std::uint32_t>& addresses) {
            if (addresses.size() > kMaxProbedAddresses) {
                log_.warning("Warning: " + std::to_string(addresses.size()) + " frame addresses to probe; none probed");
                return;
            }
            discovery_.DiscoverAddresses(addresses);
        }));
    SubscribeOutgoingUpdates(*this, connection, *session, entry.tokens);
    {
        const ArdoThreads::MutexLock lock(sessionsMutex_);
        sessions_.emplace(connection, std::move(entry));
    }
    cancelTable_.Add(connection, session->GetCancelToken());
}

void GatewayCore::OnConnectionClosing(const ConnectionHandle& connection) {
    try {
        if (const std::shared_ptr<CancelToken> token = cancelTable_.Find(connection)) {
            server_.Report(connection, "cancelling", "Client disconnecting: Cancelling active requests...");
            token->CancelAll();
            // Nothing may re-arm it before the session goes.
            cancelTable_.Remove(connection);
        }
    } catch (const std::exception& error) {
        log_.error(std::string("  Error: ArdoVizedo: cancelling a closing connection's requests: ") + error.what());
    }
    // What it asked for and was not worked yet has no one to answer: its
    // requests go, and their share of its backlog with them.
    loop_.EndLane(connection, [this, connection] { OnConnectionClosed(connection); });
}

void GatewayCore::OnConnectionClosed(const ConnectionHandle& connection) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    // What its intercom client says as it stops is still its lines.
    const RequestLogFolding::PeerLines lines(requestLines_, connection);
    setIntercomRequests_.erase(connection); // a resolution still running finds no one to answer
    parked_.Drop(connection);
    requestLines_.Close(connection);
    std::shared_ptr<QuenbyClient> session = FindSession(connection);
    if (!session) return;
    session->ReleaseSubscriptions();
    SessionEntry entry;
    {
        const ArdoThreads::MutexLock lock(sessionsMutex_);
        const auto found = sessions_.find(connection);
        entry = std::move(found->second);
        sessions_.erase(found);
    }
    cancelTable_.Remove(connection);
    session.reset();
    EndSession(entry);
    LeaveIntercom(entry.admitted);
    StopDiscoveryIfUnused();
}

void GatewayCore::CompleteCancelOperation(const ConnectionHandle& connection) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    if (const std::shared_ptr<QuenbyClient> session = FindSession(connection)) {
        session->GetChangeHandler().ResetCancellation(connection);
    }
}

} // namespace ArdoVizedo

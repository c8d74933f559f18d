// What the core does for all sessions at once or on a session's behalf:
// choosing the intercom client a set-intercom address names, pausing and
// resuming the live clients around a machine's sleep, and running the frame
// discovery while someone asks for it.

#include <Poco/Logger.h>

#include <boost/asio/ip/tcp.hpp>

#include <utility>

#include "api/names.h"
#include "api/query_messages.h"
#include "api/session_messages.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/clients/virtual_intercom_factory.h"
#include "gateway/comm/endpoint.h"
#include "gateway/model/message_conversions.h"
#include "gateway/service/gateway_core.h"
#include "gateway/service/logging_setup.h"
#include "gateway/service/network_utilities.h"
#include "gateway/service/test_time_scale.h"
#include "gateway/sessions/quenby_client.h"
#include "gateway/sessions/session_memory.h"

namespace ArdoVizedo {

namespace {

constexpr std::int32_t kSleep = 0;
constexpr std::int32_t kWake = 1;

// A live client whose model waits for the frame's data as long as the tests
// ask (ARDO_TEST_DATA_WAIT_SCALE); the production waits otherwise.
std::shared_ptr<Client> WithTestDataWaits(std::shared_ptr<IntercomClient> client) {
    const double scale = TestDataWaitScale();
    if (scale < 1.0)
        client->GetIntercomConfiguration().waitControl()->setSecondLength(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(scale)));
    return client;
}

} // namespace

void GatewayCore::SetIntercom(const ConnectionHandle& connection, const QuenbyMessages::SetIntercomRequest& request) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    const std::uint64_t number = ++lastSetIntercomRequest_;
    setIntercomRequests_[connection] = number;
    const std::string address = request.GetIntercomIP();
    std::shared_ptr<Client> client;
    bool resolve = false;
    try {
        client = MakeIntercomClient(address, resolve);
    } catch (const std::exception& error) {
        log_.error(std::string("  Error: ArdoVizedo: cannot make the intercom client: ") + error.what());
    }
    if (resolve) {
        // A slow resolver holds only this request, never the worker.
        resolver_.Start(address, ArdoComm::kFramePort, [this, connection, number, address](auto endpoints) {
            Post([this, connection, number, address, endpoints = std::move(endpoints)] {
                std::shared_ptr<Client> resolved;
                try {
                    resolved = ClientForEndpoints(address, endpoints);
                } catch (const std::exception& error) {
                    log_.error(std::string("  Error: ArdoVizedo: cannot make the intercom client: ") + error.what());
                }
                FinishSetIntercom(connection, number, address, std::move(resolved));
            });
        });
        return;
    }
    FinishSetIntercom(connection, number, address, std::move(client));
}

void GatewayCore::FinishSetIntercom(const ConnectionHandle& connection, std::uint64_t request,
                                    const std::string& address, std::shared_ptr<Client> client) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    const auto latest = setIntercomRequests_.find(connection);
    if (latest == setIntercomRequests_.end() || latest->second != request) return; // superseded, or gone
    if (!client) {
        setIntercomRequests_.erase(latest);
        RefuseIntercom(connection, QuenbyMessages::IntercomState::UnableToConnect);
        return;
    }
    // Admitted by what it will hold, reserved before its model fills: a
    // simulated intercom as the largest simulated one, a live one by the
    // size the sessions before it learnt or, for a first one, estimated.
    IntercomSizes::Admission admission;
    const bool live = !client->IsSimulated();
    if (live) {
        admission = intercomSizes_.Ask(address, EstimateIntercomBytes(kFirstLiveIntercomPorts));
        if (admission.wait) {
            intercomSizes_.Wait(address, [this, connection, request, address, client] {
                Post(connection, [this, connection, request, address, client] {
                    FinishSetIntercom(connection, request, address, client);
                });
            });
            return;
        }
    } else {
        admission.bytes = kSimulatedIntercomBytes;
    }
    setIntercomRequests_.erase(latest);
    // The desktop says the gateway has no room now, and may try again.
    if (!RoomForSession(connection, address, admission.bytes)) {
        RefuseIntercom(connection, QuenbyMessages::IntercomState::NoRoom);
        return;
    }
    const std::shared_ptr<QuenbyClient> session = FindSession(connection);
    if (!session) return; // the client goes unstarted
    SessionEntry::Admitted before;
    std::shared_ptr<ConnectionLoad> load;
    {
        const ArdoThreads::MutexLock lock(sessionsMutex_);
        const auto found = sessions_.find(connection);
        if (found == sessions_.end()) return;
        before = std::exchange(found->second.admitted, {});
        if (live) found->second.admitted = {address, client.get(), admission.bytes, admission.learning};
        load = found->second.load;
    }
    if (live) intercomSizes_.Join(address, admission.learning);
    LeaveIntercom(before);
    // Held from now, so that the next admission counts it.
    if (load) load->SessionHeld(admission.bytes);
    // The lines of the client and of the threads it starts are the connection's.
    const RequestLogFolding::PeerLines lines(requestLines_, connection);
    session->SetClient(client);
    // The answer follows when the client's session first settles.
    client->Start();
}

void GatewayCore::RefuseIntercom(const ConnectionHandle& connection, QuenbyMessages::IntercomState state) {
    QuenbyMessages::SetIntercomResponse response;
    response.SetStatus(static_cast<int>(state));
    SendMessage(connection, response);
}

ArdoComm::SessionTiming GatewayCore::LiveSessionTiming() const {
    return options_.sessionTiming.value_or(ArdoComm::SessionTiming{}.scaled(TestTimeScale()));
}

std::shared_ptr<Client> GatewayCore::MakeIntercomClient(const std::string& address, bool& resolve) {
    resolve = false;
    if (address.empty()) return nullptr;
    // A simulated intercom's name is no address: it is taken before any parsing.
    if (std::shared_ptr<Client> simulated = CreateVirtualIntercomClient(address)) return simulated;
    if (const std::optional<std::uint32_t> ipv4 = NetworkUtilities::TryParseIPv4(address)) {
        if (*ipv4 == 0) return nullptr;
        return WithTestDataWaits(std::make_shared<IntercomClient>(*ipv4, LiveSessionTiming()));
    }
    resolve = true;
    return nullptr;
}

std::shared_ptr<Client> GatewayCore::ClientForEndpoints(const std::string& address,
                                                        const HostResolver::Endpoints& endpoints) {
    // Frames speak IPv4 only: the first IPv4 answer is the frame.
    for (const auto& endpoint : endpoints) {
        if (endpoint.address().is_v4()) {
            return WithTestDataWaits(std::make_shared<IntercomClient>(
                ArdoComm::Endpoint::v4(endpoint.address().to_v4().to_uint(), endpoint.port()), LiveSessionTiming()));
        }
    }
    if (!endpoints.empty()) {
        log_.warning("Warning: " + EscapeControlCharacters(address) + " has no IPv4 address");
    }
    return nullptr;
}

void GatewayCore::OnPowerEvent(std::int32_t code) {
    if (code != kSleep && code != kWake) return;
    Post([this, code] {
        log_.information(code == kSleep ? "Sleep detected: Pausing sessions" : "Wake detected: Resuming sessions");
        PauseOrResumeClients(code == kSleep);
    });
}

void GatewayCore::PauseOrResumeClients(bool pause) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    for (const std::shared_ptr<QuenbyClient>& session : Sessions()) {
        IntercomClient* live = session->GetLiveClient();
        if (live == nullptr) continue;
        const RequestLogFolding::PeerLines lines(requestLines_, session->GetConnection());
        if (pause) {
            live->Pause();
        } else {
            live->Start();
        }
    }
}

void GatewayCore::StopDiscoveryIfUnused() {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    for (const std::shared_ptr<QuenbyClient>& session : Sessions()) {
        if (session->IsQuerying()) return;
    }
    discovery_.Stop();
}

void GatewayCore::OnFrameDiscovered(const ArdoComm::FrameDiscoveryData& data) {
    // The sessions and their models belong to the worker.
    Post([this, data] { DeliverDiscoveryResult(data); });
}

void GatewayCore::DeliverDiscoveryResult(const ArdoComm::FrameDiscoveryData& data) {
    ARDO_ASSERT_THREAD(IsOnWorkerOrIdle(), "worker");
    QuenbyMessages::IntercomQueryResponse response;
    response.SetDetectedDevices({Model::toDetectedDevice(data)});
    for (const std::shared_ptr<QuenbyClient>& session : Sessions()) {
        if (session->IsQuerying()) SendMessage(session->GetConnection(), response);
        if (Model::IntercomConfiguration* configuration = session->GetClientConfig()) {
            configuration->frameTable().applyDiscoveryData(data);
        }
    }
}

} // namespace ArdoVizedo

#include "gateway/sessions/quenby_client.h"

#include <Poco/Logger.h>

#include <algorithm>

#include "api/query_messages.h"
#include "api/session_messages.h"
#include "gateway/clients/client.h"
#include "gateway/clients/intercom_client.h"
#include "gateway/model/wait_probe.h"

namespace ArdoVizedo {

namespace {

using ConnectionState = QuenbyClient::ConnectionState;
using AuthorizationState = QuenbyClient::AuthorizationState;

bool IsSettled(ConnectionState connection, AuthorizationState authorization) {
    if (connection == ConnectionState::Uninitialized || connection == ConnectionState::Trying) return false;
    return connection != ConnectionState::Connected ||
           (authorization != AuthorizationState::Unknown && authorization != AuthorizationState::Working);
}

// Runs work that crossed a thread boundary: a failure is logged and dropped
// here, never thrown into the thread that runs it. Logs through the logger
// itself, so it needs nothing of a session that may be gone.
// With `letParkedPass`, a wait that parks the work (its turn runs again,
// see Model::WaitProbe) leaves it all the same.
template <bool letParkedPass = false, class Work>
void AtBoundary(const char* what, Work&& work) noexcept(!letParkedPass) {
    try {
        work();
    } catch (const Model::ParkedWait&) {
        if constexpr (letParkedPass) throw;
    } catch (const std::exception& error) {
        try {
            Poco::Logger::get(PocoLogger::kGatewayLogger)
                .error(std::string("ArdoVizedo::QuenbyClient ") + what + ": " + error.what());
        } catch (...) {
        }
    } catch (...) {
    }
}

} // namespace

QuenbyClient::QuenbyClient(ConnectionHandle connection, Model::TaskPoster toWorker, Model::TaskPoster inTurn)
    : connection_(std::move(connection)), toWorker_(std::move(toWorker)),
      inTurn_(inTurn ? std::move(inTurn) : toWorker_) {}

QuenbyClient::~QuenbyClient() {
    AtBoundary("teardown", [&] { ReleaseClient(); });
}

void QuenbyClient::PostToWorker(std::function<void()> task) const {
    if (toWorker_) {
        toWorker_(std::move(task));
    } else {
        task();
    }
}

IntercomClient* QuenbyClient::GetLiveClient() const { return dynamic_cast<IntercomClient*>(client_.get()); }

// ---- client and configuration ---------------------------------------------------------------

void QuenbyClient::ReleaseClient() {
    liveReporter_ = nullptr;
    eventTokens_.clear();
    const std::shared_ptr<IntercomClient> live = std::dynamic_pointer_cast<IntercomClient>(client_);
    if (client_) {
        if (live) {
            for (const auto& subscription : subscriptions_) live->Unsubscribe(subscription);
        }
        subscriptions_.clear();
    }
    cancelToken_->Disarm();
    // Its threads end before the history and then the configuration that
    // its events and the history's actions reach go.
    if (live) live->Stop();
    configured_ = false;
    configuration_.reset();
    client_.reset();
}

void QuenbyClient::SetClient(std::shared_ptr<Client> client) {
    ReleaseClient();
    loginPending_ = false;
    structureChanged_ = false;
    capabilitiesChanged_ = false;
    pendingChangesDropped_ = false;
    reportedStatus_ = kNoReportedStatus;
    connectResultPending_ = client != nullptr;
    client_ = std::move(client);
    if (!client_) return;
    const std::shared_ptr<IntercomClient> live = std::dynamic_pointer_cast<IntercomClient>(client_);
    cancelToken_->Arm(client_->GetIntercomConfiguration().waitControl(), live);
    if (live) SubscribeToLiveClient(live);
}

void QuenbyClient::SubscribeToLiveClient(const std::shared_ptr<IntercomClient>& live) {
    // The reports come on the client's threads: read the states there, then
    // hand them to the worker with weak handles of this session and of the
    // client. A report from a client the session has let go is dropped there.
    const std::weak_ptr<QuenbyClient> self = weak_from_this();
    const std::weak_ptr<Client> reporter = live;
    IntercomClient* source = live.get(); // alive while it reports
    // In turn with the session's requests: a report the client sent after
    // another one never overtakes it while that one is parked.
    auto deliver = [post = inTurn_, self, reporter](auto work) {
        auto task = [self, reporter, work = std::move(work)] {
            const auto session = self.lock();
            if (!session || !session->client_ || session->client_ != reporter.lock()) return;
            AtBoundary("live client report", [&] { work(*session); });
        };
        if (post) {
            post(std::move(task));
        } else {
            task();
        }
    };
    liveReporter_ = source;
    eventTokens_.push_back(live->GetSessionStatusChangedEvent().Subscribe([post = inTurn_, self, reporter, source] {
        AtBoundary("session state report", [&] {
            const ConnectionState connection = source->GetSessionState();
            const AuthorizationState authorization = source->GetAuthState();
            const auto session = self.lock();
            if (!session) return;
            const bool sent = session->SendStatusAtOnce(source, connection, authorization);
            if (!sent) ++session->statePostsWaiting_;
            auto task = [self, reporter, connection, authorization, sent] {
                const auto target = self.lock();
                if (!target) return;
                if (target->client_ && target->client_ == reporter.lock()) {
                    // Its wait for the configuration's data may park the
                    // report with the session's requests; it runs again.
                    AtBoundary<true>("live client report",
                                     [&] { target->OnIntercomSessionStateChanged(connection, authorization, sent); });
                }
                // Only now may later reports overtake the worker.
                if (!sent) --target->statePostsWaiting_;
            };
            if (post) {
                post(std::move(task));
            } else {
                task();
            }
        });
    }));
    eventTokens_.push_back(live->GetSecurePasswordHashNeededEvent().Subscribe(
        [deliver](ArdoComm::SecureAuthenticationModel& authentication) {
            AtBoundary("secure authentication report", [&] {
                deliver(
                    [authentication](QuenbyClient& session) { session.OnSecurePasswordHashNeeded(authentication); });
            });
        }));
}

Model::IntercomConfiguration* QuenbyClient::ClientConfigWhenReady() {
    ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
    if (!configuration_) {
        // Nothing has been changed before a request's configuration exists:
        // the request may be parked here and run again.
        const Model::ParkingPoint parkingPoint;
        BuildClientConfig();
    }
    return configuration_.get();
}

bool QuenbyClient::CreateClientConfig() {
    ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
    if (configuration_) return false;
    return BuildClientConfig();
}

bool QuenbyClient::BuildClientConfig() {
    if (!client_) return false;
    Model::IntercomConfiguration& root = client_->GetIntercomConfiguration();
    if (!root.waitForConfigurationData()) {
        if (!root.isCancelled())
            logStream().error() << "\r\nError: data not yet ready to construct client" << std::endl;
        return false;
    }
    configuration_.replace(std::make_unique<Model::IntercomConfiguration>(&root, toWorker_));
    cancelToken_->SetConfigured(true);
    configured_ = true;
    Model::IntercomConfiguration& configuration = *configuration_.get();
    // The configuration raises its events on the worker, and the tokens go
    // before the configuration does.
    auto keep = [this](auto token) { eventTokens_.push_back(std::move(token)); };
    keep(configuration.configurationChanged().Subscribe([this] { OnStructureChanged(); }));
    keep(configuration.capabilitiesChanged().Subscribe([this] { OnCapabilitiesChanged(); }));
    keep(configuration.portChanged().Subscribe([this](const auto* parameters) { OnPortChanged(parameters); }));
    keep(configuration.keyPanelUpdate().Subscribe([this](auto* update) { OnKeyPanelUpdate(update); }));
    keep(configuration.keyChanged().Subscribe([this](auto* parameters) { OnKeyChanged(parameters); }));
    keep(configuration.functionListChanged().Subscribe(
        [this](const Model::FunctionList* list, int count) { OnFunctionListChanged(list, count); }));
    keep(configuration.resourceChanged().Subscribe([this](auto* parameters) { OnResourceChanged(parameters); }));
    keep(configuration.partyLineChanged().Subscribe(
        [this](std::uint16_t index, auto* model) { OnPartyLineChanged(index, model); }));
    keep(configuration.ifbChanged().Subscribe([this](auto* parameters) { OnIFBChanged(parameters); }));
    keep(configuration.specialListChanged().Subscribe(
        [this](std::uint16_t index, auto* model) { OnSpecialListChanged(index, model); }));
    keep(configuration.ifbSpecialListChanged().Subscribe(
        [this](std::uint16_t index, auto* model) { OnIFBSpecialListChanged(index, model); }));
    keep(configuration.assignmentGroupChanged().Subscribe(
        [this](std::uint16_t index, auto* model) { OnAssignmentGroupChanged(index, model); }));
    keep(configuration.colorsChanged().Subscribe([this](const auto& colors) { OnColorChanged(colors); }));
    return true;
}

bool QuenbyClient::SendStatusAtOnce(const IntercomClient* reporter, ConnectionState connection,
                                    AuthorizationState authorization) {
    if (reporter != liveReporter_.load() || statePostsWaiting_.load() > 0) return false;
    if (IsSettled(connection, authorization) && connectResultPending_.load()) return false;
    if (connection == ConnectionState::Connected && !configured_.load()) return false;
    sessionState_.Emit(*this, connection, authorization);
    return true;
}

void QuenbyClient::OnIntercomSessionStateChanged(ConnectionState connection, AuthorizationState authorization,
                                                 bool statusSent) {
    ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
    if (GetLiveClient() == nullptr) return;
    // Logged once when the report is parked on the configuration's data.
    if (Model::WaitProbe::takeStep()) {
        logStream().information() << "ArdoVizedo::QuenbyClient::OnIntercomSessionStateChanged: (ConnectionState="
                                  << connection << ", AuthState=" << authorization << ")" << std::endl;
    }
    if (!configuration_ && connection == ConnectionState::Connected) BuildClientConfig();
    if (IsSettled(connection, authorization) && connectResultPending_.exchange(false)) {
        connectResult_.Emit(*this, connection, authorization);
    } else if (!statusSent) {
        sessionState_.Emit(*this, connection, authorization);
    }
    const bool loginEnded =
        authorization == AuthorizationState::Complete || authorization == AuthorizationState::InvalidAuth;
    if (connection == ConnectionState::Connected && loginEnded && loginPending_.exchange(false)) {
        loginResult_.Emit(*this, authorization);
    }
}

void QuenbyClient::OnSecurePasswordHashNeeded(const ArdoComm::SecureAuthenticationModel& authentication) {
    ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
    secureAuthentication_.Emit(*this, authentication);
}

void QuenbyClient::ProcessLogin(const QuenbyMessages::LoginRequest& request) {
    ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
    if (IntercomClient* live = GetLiveClient()) {
        loginPending_ = true;
        live->ProcessLogin(request);
    }
}

void QuenbyClient::ProcessSetUsername(const std::string& userName) {
    ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
    if (IntercomClient* live = GetLiveClient()) live->ProcessSetUsername(userName);
}

void QuenbyClient::CancelActiveRequests() { cancelToken_->CancelQueuedRequests(); }

// ---- views ------------------------------------------------------------------------------------

void QuenbyClient::RequestView(ArdoComm::View view, std::uint16_t parameter) {
    ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
    if (!Model::WaitProbe::takeStep()) return; // asked when the request first ran
    if (IntercomClient* live = GetLiveClient()) live->RequestView(ArdoComm::Subscription(view, parameter));
}

void QuenbyClient::RequestView(ArdoComm::View view) { RequestView(view, 0); }

bool QuenbyClient::Subscribe(const ArdoComm::Subscription& subscription) {
    ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
    // Subscribed when the request first ran, before it was parked.
    if (!Model::WaitProbe::takeStep()) return client_ != nullptr;
    return AddSubscription(subscription);
}

bool QuenbyClient::AddSubscription(const ArdoComm::Subscription& subscription) {
    if (!client_) return false;
    if (IntercomClient* live = GetLiveClient()) {
        live->Subscribe(subscription);
        subscriptions_.push_back(subscription);
    }
    return true;
}

bool QuenbyClient::Subscribe(ArdoComm::View view) { return Subscribe(view, 0); }

bool QuenbyClient::Subscribe(ArdoComm::View view, std::uint16_t parameter) {
    return Subscribe(ArdoComm::Subscription(view, parameter));
}

bool QuenbyClient::SubscribeFunctions() { return Subscribe(ArdoComm::View::Functions); }

bool QuenbyClient::SubscribeDescriptions() { return Subscribe(ArdoComm::View::Descriptions); }

bool QuenbyClient::SubscribePort(std::uint16_t port) { return Subscribe(ArdoComm::View::Port, port); }

bool QuenbyClient::SubscribePortOnce(std::uint16_t port) {
    ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
    const ArdoComm::Subscription subscription(ArdoComm::View::Port, port);
    if (!Model::WaitProbe::takeStep() ||
        std::find(subscriptions_.begin(), subscriptions_.end(), subscription) != subscriptions_.end()) {
        return client_ != nullptr;
    }
    return AddSubscription(subscription);
}

void QuenbyClient::Unsubscribe(ArdoComm::View view, std::uint16_t parameter) {
    ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
    IntercomClient* live = GetLiveClient();
    const auto found = std::find(subscriptions_.begin(), subscriptions_.end(), ArdoComm::Subscription(view, parameter));
    if (live == nullptr || found == subscriptions_.end()) return;
    live->Unsubscribe(*found);
    subscriptions_.erase(found);
}

void QuenbyClient::ReleaseSubscriptions() {
    ARDO_ASSERT_THREAD(worker_.IsOwnThread(), "session's worker");
    if (!client_) return;
    if (IntercomClient* live = GetLiveClient()) {
        for (const auto& subscription : subscriptions_) live->Unsubscribe(subscription);
    }
    subscriptions_.clear();
}

// ---- the configuration's events ------------------------------------------------------------------

void QuenbyClient::OnResourceChanged(Model::ResourceChangedEventParameters* parameters) {
    resourceChanged_.Emit(*this, parameters);
}

void QuenbyClient::OnStructureChanged() { structureChanged_ = true; }

void QuenbyClient::OnCapabilitiesChanged() { capabilitiesChanged_ = true; }

void QuenbyClient::OnPortChanged(const Model::PortChangedEventParameters* parameters) {
    portChanged_.Emit(*this, parameters);
}

void QuenbyClient::OnKeyChanged(Model::KeyChangedEventParameters* parameters) { keyChanged_.Emit(*this, parameters); }

void QuenbyClient::OnFunctionListChanged(const Model::FunctionList* list, int count) {
    if (list == nullptr || list->matrix() == nullptr || list->matrix()->GetMatrixIndex() != 0) return;
    // The SPCL count comes from the identification and again, as 0, from its
    // alpha reply: the two take turns on every read of an unchanged frame.
    // The desktop is never shown SPCLs, so their list changes no structure it holds.
    if (list->functionType() == Tessel::Model::IntercomDefinitions::SPCL) return;
    structureChanged_ = true;
    if (count > 0) pendingChangesDropped_ = true;
}

void QuenbyClient::OnPartyLineChanged(std::uint16_t index, Tessel::Model::PartyLineModel* model) {
    partyLineChanged_.Emit(*this, index, model);
}

void QuenbyClient::OnIFBChanged(Model::IFBChangedEventParameters* parameters) { ifbChanged_.Emit(*this, parameters); }

void QuenbyClient::OnSpecialListChanged(std::uint16_t index, Tessel::Model::SpecialListModel* model) {
    specialListChanged_.Emit(*this, index, model);
}

void QuenbyClient::OnIFBSpecialListChanged(std::uint16_t index, Tessel::Model::IFBSpecialListModel* model) {
    ifbSpecialListChanged_.Emit(*this, index, model);
}

void QuenbyClient::OnAssignmentGroupChanged(std::uint16_t index, Tessel::Model::AssignmentGroupModel* model) {
    assignmentGroupChanged_.Emit(*this, index, model);
}

void QuenbyClient::OnColorChanged(const Model::IntercomColorModel& colors) { colorChanged_.Emit(*this, colors); }

void QuenbyClient::OnKeyPanelUpdate(QuenbyMessages::KeyPanelUpdate* update) { keyPanelUpdate_.Emit(*this, update); }

} // namespace ArdoVizedo

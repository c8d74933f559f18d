/*
 * Connects a live frame's protocol session with the gateway's requests. The constructor subscribes
 * to the session's events, and from then on the handlers keep the two session states, the login
 * records and the apply outcomes up to date. Changes go out through SendMessage and
 * ApplyPendingChanges, and WaitForApplyResult then matches the outcome by its number. Waiting for
 * an outcome or for the frame's blocks either blocks the worker or, inside a wait probe, throws
 * ParkedWait and relies on the request being run again, so progress is kept in members between
 * runs. CancelActiveRequests has to reach both forms of both waits.
 */
#include "gateway/clients/intercom_client.h"

#include "api/base64.h"
#include "api/log_text.h"
#include "api/session_messages.h"
#include "gateway/comm/configuration_population.h"
#include "gateway/comm/tessel_session.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/intercom_updates_binding.h"
#include "gateway/model/wait_probe.h"

#include <openssl/crypto.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace ArdoVizedo {

namespace {

// Runs in the initializer list for address_, which is declared before session_, so an endpoint
// without an IPv4 address throws before any session is created.
std::uint32_t ipv4Of(const ArdoComm::Endpoint& frame) {
    const auto address = frame.v4Address();
    if (!address) throw std::invalid_argument("bad address cast");
    return *address;
}

/// The request's password (or hash) bytes; none when its Base64 text does
/// not decode. The copy of the text is wiped.
std::optional<ArdoComm::SecretBytes> passwordOf(const QuenbyMessages::LoginRequest& request) {
    // The text counts up to its first NUL: "YWJj" followed by padding NULs decodes as "abc".
    // Without a NUL, find gives npos and the whole text is taken.
    std::string text = request.GetPassword();
    auto decoded = QuenbyMessages::Base64DecodeChecked(std::string_view(text).substr(0, text.find('\0')));
    // Wiped before the result is looked at, so text that failed to decode is wiped too. The
    // decoder reads a view into this string, so the wipe cannot come earlier.
    OPENSSL_cleanse(text.data(), text.size());
    if (!decoded) return std::nullopt;
    return ArdoComm::SecretBytes(std::move(*decoded));
}

} // namespace

// The collection source is built on the session's configuration, so session_ has to stay declared
// before collectionSource_. The subscribed lambdas hold this, which ties them to the life of
// eventSubscriptions_.
IntercomClient::IntercomClient(const ArdoComm::Endpoint& frame, const ArdoComm::SessionTiming& timing)
    : Client(LiveIntercom), address_(ipv4Of(frame)), timing_(timing),
      session_(std::make_unique<ArdoComm::TesselSession>(frame, timing)),
      collectionSource_(std::make_unique<ArdoComm::ConfigurationSource>(session_->intercom().Configuration())) {
    eventSubscriptions_.push_back(
        session_->statusEvent().Subscribe([this](const ArdoComm::SessionModel& status) { OnSessionStatus(status); }));
    eventSubscriptions_.push_back(
        session_->applyFinishedEvent().Subscribe([this](ArdoComm::TesselSession::ApplyOutcome outcome) {
            std::function<void()> wake;
            {
                const std::lock_guard lock(applyLock_);
                // Refused applies are counted like the others, because a waiter compares this
                // count with the number it expects.
                ++applyOutcomes_;
                lastApplyRefused_ = outcome == ArdoComm::TesselSession::ApplyOutcome::Refused;
                // Taking the wake out under the lock means that an outcome and a cancel arriving
                // together call it once, not twice.
                wake = std::exchange(applyWake_, nullptr);
            }
            applyFinished_.notify_all();
            if (wake) wake();
        }));
    eventSubscriptions_.push_back(session_->passwordHashNeededEvent().Subscribe(
        [this](const ArdoComm::SecureAuthenticationModel& request) { OnSecurePasswordHashNeeded(request); }));
    for (auto& token :
         Model::subscribeRootToIntercom(session_->intercom().Configuration(), GetIntercomConfiguration())) {
        eventSubscriptions_.push_back(std::move(token));
    }
}

IntercomClient::IntercomClient(std::uint32_t address, const ArdoComm::SessionTiming& timing)
    : IntercomClient(ArdoComm::Endpoint::v4(address), timing) {}

// Members go in reverse order of declaration, so population_ and collectionSource_ are gone before
// the session whose configuration they read.
IntercomClient::~IntercomClient() {
    eventSubscriptions_.clear();
    session_->Stop();
}

void IntercomClient::Start() { session_->Start(); }

void IntercomClient::ApplyPendingChanges() {
    // Held across the session call so that an outcome reported at once on the I/O thread is not
    // counted before its number is set. With 3 outcomes so far this apply awaits number 4; were
    // the outcome counted first, it would await number 5 and run into the deadline. The call must
    // not report an outcome on this same thread, as the subscriber takes this lock too.
    const std::lock_guard lock(applyLock_);
    applyWaitCancelled_ = false;
    // The outcome after those already reported answers this apply.
    awaitedOutcome_ = session_->ApplyPendingChanges() ? applyOutcomes_ + 1 : 0;
    // Set once per apply, so a parked request that runs again meets the same deadline and does not
    // start a new one.
    applyDeadline_ = std::chrono::steady_clock::now() + timing_.applyStopWait;
}

// Each answer given for a sent apply resets awaitedOutcome_ to 0, so asking again without a new
// apply gives Applied. Parking leaves the number in place, and the next run picks up the same
// wait.
Client::ApplyResult IntercomClient::WaitForApplyResult() {
    std::unique_lock lock(applyLock_);
    if (awaitedOutcome_ == 0) return ApplyResult::Applied; // nothing was sent
    // The cancel flag stays set until the next ApplyPendingChanges, so a cancel that came before
    // the wait began ends it as well.
    const auto ended = [this] { return applyOutcomes_ >= awaitedOutcome_ || applyWaitCancelled_; };
    bool finished = ended();
    if (!finished) {
        const Model::WaitProbe* probe = Model::WaitProbe::current();
        if (probe == nullptr || !probe->parksHere()) {
            finished = applyFinished_.wait_until(lock, applyDeadline_, ended);
        } else if (probe->mode() == Model::WaitProbe::Mode::Park && std::chrono::steady_clock::now() < applyDeadline_) {
            // The worker goes on; the outcome or a cancel runs the request again.
            applyWake_ = probe->wake();
            throw Model::ParkedWait{nullptr, applyDeadline_, &applyFinished_};
        }
    }
    // A request that goes on must not be woken later by the wake of an earlier park.
    applyWake_ = nullptr;
    if (!finished && !applyWaitCancelled_) {
        // Unlocked: the outcome's subscriber takes applyLock_ on the I/O thread.
        lock.unlock();
        const bool withdrawn = session_->WithdrawApply();
        lock.lock();
        // An outcome that came meanwhile tells what the frame made of it.
        if (withdrawn && applyOutcomes_ < awaitedOutcome_) {
            awaitedOutcome_ = 0;
            return ApplyResult::Withdrawn;
        }
    }
    // Checked by number and not by why the wait ended: a cancelled wait whose outcome is already
    // in still reports it.
    const bool known = applyOutcomes_ >= awaitedOutcome_;
    awaitedOutcome_ = 0;
    if (!known) return ApplyResult::NotYetKnown;
    return lastApplyRefused_ ? ApplyResult::Refused : ApplyResult::Applied;
}

void IntercomClient::DiscardRefusedChanges() { session_->DiscardRefusedChanges(); }

void IntercomClient::SendMessage(std::unique_ptr<ArdoComm::Change> change) {
    if (change) session_->SubmitChange(std::move(change));
}

void IntercomClient::Stop() {
    ReleaseEventSubscriptions();
    session_->Stop();
}

void IntercomClient::RequestView(const ArdoComm::Subscription& subscription) {
    session_->subscriptions().RequestView(subscription);
}

void IntercomClient::ReleaseEventSubscriptions() { eventSubscriptions_.clear(); }

// A field that is not set in the record leaves the stored state alone. The exchange returns the
// previous state, so a repeated status raises no event.
void IntercomClient::OnSessionStatus(const ArdoComm::SessionModel& status) {
    bool changed = false;
    if (status.connectionState.isSet()) {
        const ConnectionState state = status.connectionState.value();
        changed = connectionState_.exchange(state) != state;
        // A conflict record without requirements keeps the texts of the one before. The texts are
        // stored before the event below, so its subscribers find them.
        if (state == ConnectionState::CapabilityConflict && !status.capabilityConflicts.empty()) {
            const std::lock_guard lock(loginLock_);
            capabilityConflicts_.clear();
            for (const auto& requirement : status.capabilityConflicts) {
                capabilityConflicts_.push_back(requirement.toString());
            }
        }
    }
    if (status.authorizationState.isSet()) {
        const AuthorizationState state = status.authorizationState.value();
        // The exchange stands left of the "or" on purpose: the other way round, a changed
        // connection state would skip it and lose the new authorization state.
        changed = authorizationState_.exchange(state) != state || changed;
    }
    if (changed) sessionStatusChanged_.Emit();
}

void IntercomClient::Subscribe(const ArdoComm::Subscription& subscription) {
    session_->subscriptions().AddSubscription(subscription);
}

void IntercomClient::Unsubscribe(const ArdoComm::Subscription& subscription) {
    session_->subscriptions().RemoveSubscription(subscription);
}

void IntercomClient::CancelActiveRequests() {
    session_->ClearQueue();
    std::function<void()> wake;
    {
        const std::lock_guard lock(applyLock_);
        // Set under the lock, so a waiter that has just tested its condition cannot fall asleep
        // and miss the cancel.
        applyWaitCancelled_ = true;
        wake = std::exchange(applyWake_, nullptr);
    }
    applyFinished_.notify_all();
    if (wake) wake();
    {
        const std::lock_guard lock(populationLock_);
        if (population_ != nullptr) population_->Cancel();
    }
    // A collection parked on the frame's data runs again and sees the cancel.
    session_->intercom().DataWake().fire();
}

void IntercomClient::Pause() { session_->Pause(); }

std::vector<std::string> IntercomClient::GetCapabilityConflicts() const {
    const std::lock_guard lock(loginLock_);
    return capabilityConflicts_;
}

void IntercomClient::ProcessSetUsername(const std::string& userName) {
    if (userName.empty()) {
        logStream().information()
            << "ArdoVizedo::IntercomClient::ProcessSetUsername: Username is empty. Ignoring request." << std::endl;
        return;
    }
    if (authorizationState_.load() != AuthorizationState::Complete) {
        {
            const std::lock_guard lock(loginLock_);
            secureAuthentication_.clear();
            secureAuthentication_.userName = userName;
        }
        session_->SetUsername(userName);
        return;
    }
    // Logged in already: the same user is asked for the hash again.
    ArdoComm::SecureAuthenticationModel current;
    {
        const std::lock_guard lock(loginLock_);
        // Once logged in, a different name is dropped here without a log entry and the running
        // login stays.
        if (userName != secureAuthentication_.userName) return;
        current = secureAuthentication_;
    }
    // Subscribers get a non-const reference, so they are given a copy; what they change does not
    // reach the stored record.
    securePasswordHashNeeded_.Emit(current);
}

// Joins the frame's token with the name kept by ProcessSetUsername. A request for any other name,
// such as one replaced in the meantime, is logged and dropped before it can alter the record.
void IntercomClient::OnSecurePasswordHashNeeded(const ArdoComm::SecureAuthenticationModel& request) {
    ArdoComm::SecureAuthenticationModel current;
    {
        const std::lock_guard lock(loginLock_);
        if (request.userName != secureAuthentication_.userName) {
            logStream().error() << "ArdoVizedo::IntercomClient::OnSecurePasswordHashNeeded: Error: Usernames do not "
                                   "match. Local="
                                << QuenbyMessages::EscapeLogText(secureAuthentication_.userName)
                                << " Intercom=" << QuenbyMessages::EscapeLogText(request.userName) << std::endl;
            return;
        }
        secureAuthentication_.setLoginToken(request.loginToken());
        // Made once and then kept: a repeated request brings a new frame token but leaves the
        // client's own token as it was.
        if (secureAuthentication_.clientLoginToken().empty()) secureAuthentication_.generateClientLoginToken();
        current = secureAuthentication_;
    }
    securePasswordHashNeeded_.Emit(current);
}

void IntercomClient::ProcessLogin(const QuenbyMessages::LoginRequest& request) {
    static constexpr const char* where = "ArdoVizedo::IntercomClient::ProcessLogin";
    if (request.GetUsername().empty()) {
        logStream().information() << where << ": Login Username is empty. Ignoring request." << std::endl;
        return;
    }
    // A password that does not decode is refused rather than sent as an empty one.
    auto secret = passwordOf(request);
    if (!secret) {
        logStream().error() << where << ": Error: Login password is not valid Base64. Ignoring request." << std::endl;
        return;
    }
    // Compares text, so the desktop has to write the address just as AddressText does.
    const bool sameIntercom = request.GetIntercomIP() == AddressText();
    if (request.GetIsSecure()) {
        ArdoComm::SecureAuthenticationModel parameters;
        {
            const std::lock_guard lock(loginLock_);
            // The secure way needs ProcessSetUsername first, since the hash belongs to the name
            // and tokens stored there.
            if (!sameIntercom || request.GetUsername() != secureAuthentication_.userName) {
                logStream().error() << where << ": Error: Login Username/Intercom does not match Session Login/Intercom"
                                    << std::endl;
                return;
            }
            parameters = secureAuthentication_;
        }
        // The hash goes into the local copy only; secureAuthentication_ never receives it here.
        parameters.setHash(*secret);
        session_->SetSecureSessionParameters(parameters);
        return;
    }
    if (!sameIntercom) {
        logStream().error() << where << ": Error: Login address does not match intercom" << std::endl;
        return;
    }
    ArdoComm::InsecureAuthenticationModel credentials;
    {
        const std::lock_guard lock(loginLock_);
        login_.userName = request.GetUsername();
        credentials.userName = login_.userName;
    }
    credentials.password = std::move(*secret);
    session_->SetInsecureCredentials(credentials);
}

bool IntercomClient::RetrieveNonExposedModels(Tessel::Model::ConfigurationModelSet& set) {
    const Model::WaitProbe* probe = Model::WaitProbe::current();
    const bool parks = probe != nullptr && probe->parksHere();
    std::shared_ptr<ArdoComm::ConfigurationPopulation> population;
    {
        const std::lock_guard lock(populationLock_);
        // Run again after it was parked, the request goes on with its collection.
        if (Model::WaitProbe::takeStep() || population_ == nullptr || !parks) {
            using std::chrono::duration_cast;
            using std::chrono::milliseconds;
            population_ = std::make_shared<ArdoComm::ConfigurationPopulation>(
                *collectionSource_, ArdoComm::PopulationSettings{duration_cast<milliseconds>(timing_.populationCycle),
                                                                 duration_cast<milliseconds>(timing_.populationLimit)});
        }
        // This second owner keeps the collection alive while it runs without the lock, and
        // population_ still lets a cancel reach it.
        population = population_;
    }
    bool complete = false;
    if (parks) {
        using Progress = ArdoComm::ConfigurationPopulation::Progress;
        Progress progress = population->Advance(set);
        if (progress == Progress::Waiting) {
            session_->intercom().DataWake().arm(probe->wake());
            // Armed first: a block that came before the arming is seen here.
            progress = population->Advance(set);
        }
        if (progress == Progress::Waiting) {
            // Leaves population_ set, which is how the next run finds the collection and goes on
            // with it.
            throw Model::ParkedWait{GetIntercomConfiguration().waitControl(), population->WaitEnd(),
                                    population->WaitId()};
        }
        complete = progress == Progress::Complete;
    } else {
        complete = population->Populate(set);
    }
    const std::lock_guard lock(populationLock_);
    // Resets only the collection that ended here; another one put in its place stays.
    if (population_ == population) population_.reset();
    return complete;
}

void IntercomClient::ClearNonExposedModels() { session_->intercom().Configuration().ClearCollectedConfiguration(); }

std::string IntercomClient::AddressText() const { return ArdoComm::Endpoint::v4(address_).addressText(); }

} // namespace ArdoVizedo

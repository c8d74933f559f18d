#pragma once
// The client of a live intercom frame reached over UDP. It owns the frame's
// protocol session, follows the session's connection and authorization
// states, carries the desktop user's login to the session and binds the
// session's configuration events to its model's update operations (which
// log and drop a record they cannot take). The simulated intercoms derive
// from it.
//
// Threads:
// - The worker runs the requests: the login steps, SendMessage,
//   ApplyPendingChanges, WaitForApplyResult, DiscardRefusedChanges, the view
//   operations, Start, Stop and the getters.
//   Pause and the resuming Start run where the core's sleep and wake
//   handling runs; CancelActiveRequests may come from the websocket server
//   thread.
// - The session's events run on the thread that raises them: the status
//   event on whichever thread changes the session state, the password-hash
//   event and the configuration events on the UDP I/O thread. The client's
//   own two events are raised on that same thread, without a lock held.
// - applyLock_ guards the apply outcomes: written on the UDP I/O thread,
//   waited for on the worker, cancelled from any thread; and the wake of a
//   request parked on the outcome, armed on the worker and called on the
//   thread that reports the outcome or cancels, outside the lock.
// - The two states are atomics. loginLock_ guards the two login records and
//   the capability conflict texts; it is never held while calling into the
//   session or raising an event. populationLock_ guards the collection of
//   the blocks the model does not hold, running or parked, so that a cancel
//   can reach it; the collection itself runs on the worker. The event
//   subscriptions are touched on the owner's thread only
//   (the constructor, Stop, ReleaseEventSubscriptions, the destructor).
// - Passwords and hashes are handed to the session and wiped here; they are
//   never logged.

#include "gateway/clients/client.h"
#include "gateway/comm/authentication_models.h"
#include "gateway/comm/endpoint.h"
#include "gateway/comm/event_publisher.h"
#include "gateway/comm/session_model.h"
#include "gateway/comm/session_timing.h"
#include "gateway/comm/subscription.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace QuenbyMessages {
class LoginRequest;
}

namespace Tessel::Model {
struct ConfigurationModelSet;
}

namespace ArdoComm {
class ConfigurationPopulation;
class ConfigurationSource;
class TesselSession;
} // namespace ArdoComm

namespace ArdoVizedo {

class IntercomClient : public Client {
public:
    using ConnectionState = ArdoComm::SessionModel::ConnectionState;
    using AuthorizationState = ArdoComm::SessionModel::AuthorizationState;

    /// The frame at an IPv4 endpoint; std::invalid_argument "bad address
    /// cast" for any other. The session is created, not started.
    explicit IntercomClient(const ArdoComm::Endpoint& frame, const ArdoComm::SessionTiming& timing = {});
    /// The frame at an IPv4 address (first octet in the high byte), port 27410.
    explicit IntercomClient(std::uint32_t address, const ArdoComm::SessionTiming& timing = {});
    /// Ends the event subscriptions, then stops the session and its threads.
    ~IntercomClient() override;

    /// Starts the session, or resumes it after Pause.
    void Start() override;
    void ApplyPendingChanges() override;
    /// Waits for the end of the apply sequence that the last
    /// ApplyPendingChanges started, at most as long as a stop waits for one
    /// from that start; a cancel ends the wait (NotYetKnown). An apply that
    /// has not reached the frame by the end of the wait is withdrawn. Where
    /// the wait may park (Model::WaitProbe) it parks instead of blocking,
    /// and the outcome or a cancel wakes the request.
    ApplyResult WaitForApplyResult() override;
    void DiscardRefusedChanges() override;
    /// A record to be sent at once is sent now; any other waits for the next apply.
    void SendMessage(std::unique_ptr<ArdoComm::Change> change) override;
    /// Ends the event subscriptions, so nothing reaches this client any more,
    /// then stops the session.
    virtual void Stop();
    virtual ConnectionState GetSessionState() const { return connectionState_.load(); }
    virtual AuthorizationState GetAuthState() const { return authorizationState_.load(); }
    /// Sends the view's poll messages once.
    virtual void RequestView(const ArdoComm::Subscription& subscription);
    virtual void ReleaseEventSubscriptions();
    /// Takes the session's status record; raises SessionStatusChanged when a state changed.
    virtual void OnSessionStatus(const ArdoComm::SessionModel& status);

    /// Adds a view subscription (polled from now on) or drops one.
    virtual void Subscribe(const ArdoComm::Subscription& subscription);
    virtual void Unsubscribe(const ArdoComm::Subscription& subscription);
    /// Discards every queued request not yet sent, and ends a running or
    /// parked RetrieveNonExposedModels. Any thread.
    virtual void CancelActiveRequests();
    /// Stops the session's threads; Start resumes.
    void Pause();

    std::uint32_t GetAddress() const { return address_; }
    std::vector<std::string> GetCapabilityConflicts() const;
    EventPublisher<>& GetSessionStatusChangedEvent() { return sessionStatusChanged_; }
    EventPublisher<ArdoComm::SecureAuthenticationModel&>& GetSecurePasswordHashNeededEvent() {
        return securePasswordHashNeeded_;
    }

    /// The user name the desktop logs in with; starts a secure login over.
    void ProcessSetUsername(const std::string& userName);
    /// The desktop's login: the password (insecure) or the hash (secure), as Base64.
    void ProcessLogin(const QuenbyMessages::LoginRequest& request);

    /// Collects from the frame every block the model does not hold into the
    /// set; false when one did not arrive in time or the collection was cancelled.
    /// In a wait probe a block that has not come parks the request
    /// (Model::ParkedWait) until the frame's next message, a cancel or the
    /// block's time-out; run again, the request goes on with the collection
    /// where it stopped, into the same set.
    virtual bool RetrieveNonExposedModels(Tessel::Model::ConfigurationModelSet& set);
    /// Forgets the collected blocks, so the next collection waits for fresh ones.
    void ClearNonExposedModels();

protected:
    ArdoComm::TesselSession& session() { return *session_; }

private:
    void OnSecurePasswordHashNeeded(const ArdoComm::SecureAuthenticationModel& request);
    /// The frame's address as dotted text, as the desktop names it.
    std::string AddressText() const;

    const std::uint32_t address_;
    const ArdoComm::SessionTiming timing_;
    const std::unique_ptr<ArdoComm::TesselSession> session_;
    EventPublisher<> sessionStatusChanged_;
    EventPublisher<ArdoComm::SecureAuthenticationModel&> securePasswordHashNeeded_;
    EventTokenList eventSubscriptions_;
    std::atomic<ConnectionState> connectionState_{ConnectionState::Uninitialized};
    std::atomic<AuthorizationState> authorizationState_{AuthorizationState::Unknown};

    mutable std::mutex loginLock_;
    ArdoComm::InsecureAuthenticationModel login_;
    ArdoComm::SecureAuthenticationModel secureAuthentication_;
    std::vector<std::string> capabilityConflicts_;

    // Guarded by applyLock_: the apply outcomes the session reported (I/O
    // thread) and the one the worker waits for.
    std::mutex applyLock_;
    std::condition_variable applyFinished_;
    std::uint64_t applyOutcomes_ = 0;
    std::uint64_t awaitedOutcome_ = 0; ///< 0: no apply waits for its outcome
    bool lastApplyRefused_ = false;
    bool applyWaitCancelled_ = false;
    std::chrono::steady_clock::time_point applyDeadline_;
    std::function<void()> applyWake_; ///< a parked wait's; called outside the lock

    const std::unique_ptr<ArdoComm::ConfigurationSource> collectionSource_;
    std::mutex populationLock_;
    std::shared_ptr<ArdoComm::ConfigurationPopulation> population_;
};

} // namespace ArdoVizedo

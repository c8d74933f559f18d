#pragma once
// The protocol session with one frame: sends one message at a time, matches
// each reply by its message number, resends on silence and starts over after
// a longer one, logs in, keeps the link alive, and runs the apply sequence
// that sends pending changes under exclusive control of the frame. Every
// received message is applied to the session's Intercom.
//
// Threads and locks:
// - the owner's thread (the gateway's worker): Start, Stop, Pause,
//   ApplyPendingChanges, DiscardRefusedChanges, WithdrawApply, SubmitChange,
//   ClearQueue, the credential setters;
// - the session worker: every step of the state machine and every send,
//   except the next message of a burst without a gap, which the I/O thread
//   sends on the reply (under queueLock_, while the worker waits);
// - the transport's I/O thread: ProcessReceivedData and every reply handler.
// queueLock_ guards the send queue (the worker holds it for a whole step;
// its waits release it) and the worker's wake flag; stateLock_ guards the
// state, the login state, the credentials and the apply bookkeeping;
// sentLock_ guards the sent list. Order: queueLock_, stateLock_, sentLock_;
// applyDoneLock_ is held only by Stop's wait and to signal it, nothing is
// taken under it. Published records are queued under stateLock_ and raised
// once no session lock is held, in the order they were made; subscribers
// must not call back into the session. The counter maps of the reads are
// touched on the I/O thread only. The apply outcome is raised on the I/O
// thread once no session lock is held.

#include "gateway/comm/change.h"
#include "gateway/comm/event_publisher.h"
#include "gateway/comm/intercom.h"
#include "gateway/comm/session_login_state.h"
#include "gateway/comm/session_model.h"
#include "gateway/comm/session_states.h"
#include "gateway/comm/session_timing.h"
#include "gateway/comm/subscription_manager.h"
#include "gateway/comm/udp_transport.h"
#include "protocol/model/comm_log.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace Tessel::Message {
class AlphaCounterRequest;
class AlphaCounterRequestExtended;
class AlphaRequest;
class DescriptionCounterRequest;
class ExclusiveControlClear;
class FastDescriptionRequest;
class LoginLogout;
class SingleByteRequest;
} // namespace Tessel::Message

namespace ArdoComm {

class TesselSession : public UDPTransport, private SubscriptionHost {
public:
    using Message = Tessel::TesselMessage;
    using MessagePtr = std::unique_ptr<Message>;
    /// How an apply sequence ended once the frame released control.
    enum class ApplyOutcome { Applied, Refused };

    explicit TesselSession(const Endpoint& frame, const SessionTiming& timing = {});
    ~TesselSession() override;

    /// Starts the transport and the worker and connects; nothing while running.
    void Start() override;
    /// Waits (bounded) for a running apply sequence, disconnects, joins the
    /// worker, forgets the session and stops the transport.
    void Stop() override;
    /// Disconnects and stops like Stop without waiting and without
    /// forgetting what was learnt; Start resumes.
    void Pause();
    /// Forgets the session with the frame and what was learnt about it.
    void Reset();

    /// Sends the Intercom's pending changes under exclusive control, now when
    /// the session is connected and logged in, else once it is. False when
    /// nothing is pending (no outcome follows).
    bool ApplyPendingChanges();
    /// After a refused apply: forgets its batch and records, whose changes
    /// the owner still holds and hands over again. Nothing while an apply
    /// runs or is asked for.
    void DiscardRefusedChanges();
    /// Takes back an apply that waits for the frame (asked for, or cut off
    /// and waiting to go again once connected) with every pending change:
    /// none of it goes to the frame from now on. False, and nothing taken
    /// back, while an apply sequence runs: the frame's answer decides it.
    bool WithdrawApply();
    /// Sends an immediate change at once; any other waits for the next apply.
    void SubmitChange(std::unique_ptr<Change> change);

    /// `lock`: take the queue lock (callers that hold it pass false); `wake`:
    /// wake the worker when the queue was empty.
    void Enqueue(MessagePtr message, bool lock = true, bool wake = true);
    void EnqueueFront(MessagePtr message, bool lock = true, bool wake = true);
    /// Puts the messages at the head of the queue in their order.
    void EnqueueFront(MessageList messages, bool lock, bool wake);
    void ClearQueue(bool lock = true);

    void SetUsername(const std::string& name);
    void SetInsecureCredentials(const InsecureAuthenticationModel& credentials);
    void SetSecureSessionParameters(const SecureAuthenticationModel& parameters);
    Intercom& intercom() { return intercom_; }
    /// The views the clients follow and their polls.
    SubscriptionManager& subscriptions() { return subscriptions_; }
    EventPublisher<const SessionModel&>& statusEvent() { return statusEvent_; }
    EventPublisher<const SecureAuthenticationModel&>& passwordHashNeededEvent() { return passwordHashNeededEvent_; }
    /// Raised when an apply sequence ends with the release of control.
    EventPublisher<ApplyOutcome>& applyFinishedEvent() { return applyFinishedEvent_; }
    SessionState state() const { return state_.load(); }
    LoginState loginState() const { return loginState_.load(); }
    std::uint16_t sessionId() const { return sessionId_.load(); }

    void ProcessReceivedData(const std::uint8_t* data, std::size_t size) override;

private:
    // What the subscriptions reach through the session.
    PollInputs ReadPollInputs() const override;
    void EnqueueFront(MessageList requests) override;
    void FillTarnelPortTable() override;
    std::string LogPrefix() const override { return logPrefix_; }

    using Clock = std::chrono::steady_clock;
    using QueueLock = std::unique_lock<std::mutex>;

    // Worker and state machine.
    void WorkerThread();
    bool RunStateStep(QueueLock& queue, Clock::time_point deadline);
    bool RunStateAction(QueueLock& queue, std::unique_lock<std::mutex>& state, Clock::time_point deadline);
    bool RunConnectedStep(QueueLock& queue, Clock::time_point deadline);
    void QueueKeepAlive(QueueLock& queue, Clock::time_point deadline);
    bool ConnectedBurstShouldEnd() const;
    /// Sends the next change message; an activation among them moves on to its queries.
    bool SendChangeMessage();
    /// The head of the queue is a copy of a message the frame has not answered.
    bool ResendQueued() const;
    void WakeWorker(bool lock);
    /// A reply came (I/O thread): while the worker waits in a burst without
    /// a gap, the next message goes out from here at once, a wake-up less
    /// per request; otherwise the worker is woken.
    void ContinueBurstOrWake();
    /// Lets the worker end at its next wake-up.
    void EndWorker();
    std::string ResendLast();
    void SetState(SessionState state, bool lock);
    void SetLoginState(LoginState state);
    void FlushPublications();
    void NoteInterruptedApply(SessionState from, SessionState to);
    void StartApplyLocked();

    // Traffic.
    bool SendNextMessage();
    bool PrepareMessage(MessagePtr& message);
    bool Transmit(Message& message);
    void RemoveSentMessages(std::uint16_t number, bool lock);
    void PruneSentMessages();
    /// Logs, once per granted session, a reply whose session field is another.
    void NoteSessionField(const Message& message);
    bool ProcessReply(Message& message);
    /// The frame refused (NAK) the request a reply answers.
    void HandleRefusal(MessagePtr request);
    /// A refused set ends the apply: its messages leave the queue, control
    /// is released and the changes stay pending.
    void StopRefusedApply(const Message& request);
    /// Puts the reads the frame refused back into the queue, at most once per
    /// reply time-out (worker, queueLock_ held).
    void RequeueRefusedReads();
    /// Connected again: every followed view is read anew (worker, queueLock_ held).
    void RefreshViews();
    void React(Message& message, bool matched);
    /// Moves to `to` when the state is one of `from` (a reply answers only its own step).
    void MoveState(std::initializer_list<SessionState> from, SessionState to);
    void OnMachineStatusChanged(std::uint16_t index, bool status);

    // Reads.
    void ProcessSingleByteRequest(const Tessel::Message::SingleByteRequest& reply, bool matched);
    void RequestMatrixNames(MessageList& list) const;
    /// Queues the request for the next chunk of a chain, if any.
    void RequestNextChunk(MessagePtr next, const char* handler);
    void ProcessAlphaRequest(const Tessel::Message::AlphaRequest& reply);
    void ProcessFastDescriptionRequest(const Tessel::Message::FastDescriptionRequest& reply);
    void ProcessAlphaCounters(const Tessel::Message::AlphaCounterRequest& reply);
    void ProcessAlphaCountersExtended(const Tessel::Message::AlphaCounterRequestExtended& reply);
    void ProcessDescriptionCounters(const Tessel::Message::DescriptionCounterRequest& reply);

    // Login.
    void ProcessExclusiveControlClear(const Tessel::Message::ExclusiveControlClear& reply);
    void ProcessLoginLogout(const Tessel::Message::LoginLogout& reply);
    bool RunLoginStep(QueueLock& queue, std::unique_lock<std::mutex>& state, Clock::time_point deadline);

    bool LogEnabled(Tessel::CommLogLevel level) const;
    void Log(Tessel::CommLogLevel level, const std::string& text) const;

    const SessionTiming timing_;
    const std::string logPrefix_;
    Intercom intercom_;

    // Guarded by stateLock_.
    mutable std::mutex stateLock_;
    SessionLoginState credentials_;
    std::vector<SessionModel> publications_;
    bool publishing_ = false;
    /// Clones of the messages of the apply being sent (closed by its
    /// activation), kept until the frame has released control so that an
    /// apply cut off by a reset or disconnect is sent again whole.
    MessageList applyBatch_;
    bool applyBatchReplicates_ = false;
    /// The frame refused one of the apply's sets: control is being released.
    bool applyRefused_ = false;
    /// The next connected step reads every followed view again (set by every
    /// new connection attempt).
    bool refreshViews_ = false;
    /// When the frame last said it has no session free: the next request
    /// waits a reply time-out from then.
    Clock::time_point sessionsRefusedAt_{};
    /// The number of the connection request whose reply granted the session.
    std::uint16_t grantNumber_ = 0;
    /// An apply waits for the session to be connected and logged in
    /// (written under stateLock_, read by the worker's waits).
    std::atomic<bool> applyRequested_{false};

    std::atomic<SessionState> state_{SessionState::Idle};
    std::atomic<LoginState> loginState_{LoginState::Unknown};
    std::atomic<std::uint16_t> sessionId_{0xFFFF};
    std::atomic<bool> running_{false};
    std::atomic<bool> pausing_{false};
    /// Start was called once: a session never started (a simulated
    /// intercom's) has talked to no frame, and its stop says nothing.
    std::atomic<bool> everStarted_{false};
    /// The frame answers the extended identification request.
    std::atomic<bool> newIdSupported_{false};

    // Guarded by queueLock_.
    std::mutex queueLock_;
    std::condition_variable workerCondition_;
    bool wakeFlag_ = false;
    std::deque<MessagePtr> sendQueue_;
    /// Under queueLock_: by the worker, or by the I/O thread carrying a burst on.
    std::uint16_t nextMessageNumber_ = 0;
    /// The worker waits for a reply inside a burst without a gap (set and
    /// cleared by the worker around that wait).
    bool burstWaiting_ = false;
    /// Messages the I/O thread sent while the worker waited in a burst.
    std::uint64_t burstCarried_ = 0;
    Clock::time_point burstCarriedAt_{}; ///< when the last of them went out
    int workerTimeouts_ = 0;             ///< worker only: silent seconds in a row
    /// The apply's change messages still queued (erased as they leave the queue).
    std::set<const Message*> applyQueued_;
    /// Reads the frame refused, asked again once refusedReadsDue_ has passed.
    MessageList refusedReads_;
    Clock::time_point refusedReadsDue_{}; ///< under queueLock_
    bool activationSent_ = false;         ///< under queueLock_, as nextMessageNumber_
    std::thread worker_;                  ///< owner's thread only

    // Guarded by sentLock_.
    mutable std::mutex sentLock_;
    std::vector<MessagePtr> sentMessages_;
    /// The number of the last message sent whose reply has not come yet,
    /// or -1 (written under sentLock_, read by the worker's waits).
    std::atomic<int> awaitedReply_{-1};

    std::mutex applyDoneLock_;
    std::condition_variable applyDoneCondition_;

    std::atomic<std::uint32_t> failureCount_{0}; ///< I/O thread

    // Last change counters seen; I/O thread only.
    std::map<std::uint8_t, std::uint16_t> alphaSizeCounters_;
    std::map<std::pair<std::uint8_t, std::uint8_t>, std::uint16_t> extendedAlphaCounters_;
    std::map<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>, std::uint16_t> alphaCounters_;
    std::optional<std::uint16_t> descriptionCounter_;
    std::map<std::pair<std::uint8_t, std::uint32_t>, std::uint16_t> descriptionCounters_;
    std::atomic<bool> capabilitiesNeeded_{true};
    /// A reply with another session field was logged for the granted session.
    std::atomic<bool> foreignSessionLogged_{false};

    SubscriptionManager subscriptions_{*this};
    EventPublisher<const SessionModel&> statusEvent_;
    EventPublisher<const SecureAuthenticationModel&> passwordHashNeededEvent_;
    EventPublisher<ApplyOutcome> applyFinishedEvent_;
    EventTokenList intercomEventHandles_;
};

} // namespace ArdoComm

// The session's life cycle, its worker and the step machine over its states.

#include "gateway/comm/tessel_session.h"

#include "common/thread_log_owner.h"
#include "protocol/messages/identification_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/session_control_messages.h"
#include "protocol/model/comm_log.h"
#include "protocol/model/enumerations.h"

#include <exception>
#include <sstream>

namespace ArdoComm {
namespace {

using Level = Tessel::CommLogLevel;

using namespace Tessel::Message;

template <typename State>
std::string textOf(State state) {
    std::ostringstream os;
    os << state;
    return os.str();
}

/// A copy to send again; the replicate message keeps no clone of its own.
std::unique_ptr<Tessel::TesselMessage> cloneForResend(const Tessel::TesselMessage& message) {
    if (message.messageType() == ReplicateApply::kType) {
        return std::make_unique<ReplicateApply>();
    }
    return message.Clone();
}

} // namespace

TesselSession::TesselSession(const Endpoint& frame, const SessionTiming& timing)
    : UDPTransport(frame), timing_(timing),
      logPrefix_("TesselSession<" + frame.addressText() + ":" + std::to_string(frame.port()) + ">: "),
      intercom_(frame) {
    sentMessages_.reserve(20);
    intercomEventHandles_.push_back(intercom_.MachineStatuses().machineStatusChanged.Subscribe(
        [this](std::uint16_t index, bool status) { OnMachineStatusChanged(index, status); }));
}

TesselSession::~TesselSession() { Stop(); }

bool TesselSession::LogEnabled(Level level) const { return Tessel::commLogEnabled(level); }

void TesselSession::Log(Level level, const std::string& text) const {
    if (LogEnabled(level)) {
        Tessel::commLog(level, logPrefix_ + text);
    }
}

// ---- life cycle ---------------------------------------------------------------

void TesselSession::Start() {
    everStarted_ = true;
    UDPTransport::Start();
    {
        std::unique_lock state(stateLock_);
        if (running_.load() || state_.load() > SessionState::DeviceInStandbyMode) {
            return; // a worker runs already
        }
        if (worker_.joinable()) {
            worker_.join(); // ended by the frame's disconnect: only the handle is left
        }
        Log(Level::Debug, "starting...");
        running_ = true;
        pausing_ = false;
        try {
            // Its lines are those of whoever started it (a desktop's, folded as its).
            worker_ = std::thread([this, owner = ArdoThreads::LogOwner::Current()] {
                const ArdoThreads::LogOwner::Adopted lines(owner);
                WorkerThread();
            });
        } catch (...) {
            running_ = false; // the thread library's error reaches the caller; a later Start may try again
            throw;
        }
        SetState(SessionState::Connecting, false);
    }
    WakeWorker(true);
    FlushPublications();
}

void TesselSession::Stop() {
    const bool started = everStarted_.load();
    if (started) Log(Level::Debug, "stopping...");
    pausing_ = true;
    if (isApplyState(state_.load())) {
        Log(Level::Information, "Stop() delayed, waiting for SendChanges completion...");
        std::unique_lock done(applyDoneLock_);
        applyDoneCondition_.wait_for(done, timing_.applyStopWait, [this] { return !isApplyState(state_.load()); });
        Log(Level::Information, "SendChanges completed: stopping session...");
    }
    {
        std::unique_lock state(stateLock_);
        if (state_.load() >= SessionState::Initializing && running_.load()) {
            Log(Level::Information, "Stop() - Setting SessionState to Disconnecting...");
            SetState(SessionState::Disconnecting, false);
        } else {
            running_ = false;
        }
    }
    WakeWorker(true);
    if (worker_.joinable()) {
        worker_.join();
    }
    Reset();
    UDPTransport::Stop();
    if (started) Log(Level::Information, "stopped");
}

void TesselSession::Pause() {
    const bool started = everStarted_.load();
    if (started) Log(Level::Debug, "pausing...");
    pausing_ = true;
    {
        std::unique_lock state(stateLock_);
        if (state_.load() < SessionState::Initializing || !running_.load()) {
            running_ = false;
        } else {
            SetState(SessionState::Disconnecting, false);
        }
    }
    WakeWorker(true);
    if (worker_.joinable()) {
        worker_.join();
    }
    UDPTransport::Stop();
    FlushPublications();
    if (started) Log(Level::Information, "paused");
}

void TesselSession::Reset() {
    if (everStarted_.load() && LogEnabled(Level::Debug)) {
        std::lock_guard sent(sentLock_);
        Log(Level::Debug, "Reset(): { SentMessages.Count=" + std::to_string(sentMessages_.size()) + " }");
    }
    sessionId_ = 0xFFFF;
    {
        std::lock_guard queue(queueLock_);
        ClearQueue(false);
        refusedReads_.clear();
    }
    {
        std::lock_guard sent(sentLock_);
        sentMessages_.clear();
        awaitedReply_ = -1;
    }
    subscriptions_.Clear();
    {
        std::lock_guard state(stateLock_);
        credentials_.clearLogin();
        if (!applyBatch_.empty()) {
            Log(Level::Warning, "Reset(): the changes of an unfinished apply sequence are dropped");
        }
        applyBatch_.clear();
        applyRefused_ = false;
        applyRequested_ = false;
        SetState(SessionState::Idle, false);
        SetLoginState(LoginState::Unknown);
    }
    intercom_.ReceivedMessages().clear();
    intercom_.Configuration().Capabilities().Reset();
    FlushPublications();
}

PollInputs TesselSession::ReadPollInputs() const {
    return ArdoComm::ReadPollInputs(intercom_.Configuration(), intercom_.MachineStatuses().onlineStates());
}

void TesselSession::EnqueueFront(MessageList requests) { EnqueueFront(std::move(requests), true, true); }

void TesselSession::FillTarnelPortTable() { intercom_.Configuration().ApplyTarnelPortAllocation(); }

// ---- publishing ------------------------------------------------------------------

void TesselSession::SetState(SessionState next, bool lock) {
    std::unique_lock state(stateLock_, std::defer_lock);
    if (lock) {
        state.lock();
    }
    const SessionState previous = state_.exchange(next);
    NoteInterruptedApply(previous, next);
    if (isApplyState(previous) && !isApplyState(next)) {
        { std::lock_guard done(applyDoneLock_); }
        applyDoneCondition_.notify_all(); // a Stop may wait for this
    }
    const auto shown = connectionStateOf(next);
    if (connectionStateOf(previous) == shown) {
        return;
    }
    Log(Level::Information, "SessionState=" + textOf(shown));
    std::vector<Tessel::Model::CapabilityRequirement> conflicts;
    if (shown == SessionModel::ConnectionState::CapabilityConflict) {
        Tessel::Model::CapabilityCheckResult result;
        intercom_.Configuration().Capabilities().Conflicts(result, true);
        conflicts = std::move(result.conflicts);
    }
    publications_.push_back(SessionModel::connection(shown, std::move(conflicts)));
}

void TesselSession::SetLoginState(LoginState next) {
    const LoginState previous = loginState_.exchange(next);
    if (authorizationStateOf(previous) == authorizationStateOf(next)) {
        return;
    }
    Log(Level::Information, "AuthState=" + textOf(authorizationStateOf(next)));
    publications_.push_back(SessionModel::authorization(authorizationStateOf(next)));
}

void TesselSession::FlushPublications() {
    std::unique_lock state(stateLock_);
    if (publishing_) {
        return; // the thread that publishes takes these too, in order
    }
    publishing_ = true;
    while (!publications_.empty()) {
        std::vector<SessionModel> batch;
        batch.swap(publications_);
        state.unlock();
        for (const SessionModel& record : batch) {
            try {
                statusEvent_.Emit(record);
            } catch (const std::exception& e) {
                Log(Level::Error, std::string("status subscriber failed: ") + e.what());
            } catch (...) {
                Log(Level::Error, "status subscriber failed");
            }
        }
        state.lock();
    }
    publishing_ = false;
}

void TesselSession::NoteInterruptedApply(SessionState from, SessionState to) {
    if (isApplyState(from) && !isApplyState(to) && to != SessionState::Connected) {
        applyRequested_ = true;
        Log(Level::Warning, "Apply sequence interrupted: its changes are sent again once connected");
    }
}

// ---- worker ------------------------------------------------------------------------

void TesselSession::EndWorker() {
    {
        std::lock_guard queue(queueLock_);
        running_ = false;
    }
    workerCondition_.notify_one();
}

void TesselSession::ContinueBurstOrWake() {
    {
        std::lock_guard queue(queueLock_);
        if (burstWaiting_ && awaitedReply_.load() < 0 && !ConnectedBurstShouldEnd() && SendNextMessage()) {
            ++burstCarried_;
            burstCarriedAt_ = Clock::now();
            return;
        }
        wakeFlag_ = true;
    }
    workerCondition_.notify_one();
}

void TesselSession::WakeWorker(bool lock) {
    if (lock) {
        std::lock_guard queue(queueLock_);
        wakeFlag_ = true;
    } else {
        wakeFlag_ = true;
    }
    workerCondition_.notify_one();
}

std::string TesselSession::ResendLast() {
    std::lock_guard sent(sentLock_);
    if (sentMessages_.empty()) {
        return ": Unable to resend last message: sent message queue is empty";
    }
    MessagePtr clone = sentMessages_.back()->Clone();
    if (!clone) {
        return ": Unable to resend last message: Clone() returned null";
    }
    const std::string note = ": Re-queuing last message (" + clone->ToString() + ")";
    clone->setKeepSequenceNumber(true);
    sendQueue_.push_front(std::move(clone));
    sentMessages_.pop_back();
    awaitedReply_ = -1; // the copy is awaited once it is sent
    return note;
}

void TesselSession::WorkerThread() {
    Log(Level::Information, "Worker thread started");
    QueueLock queue(queueLock_);
    int& timeouts = workerTimeouts_; // a reset clears it, wherever it came from
    timeouts = 0;
    while (running_.load()) {
        const auto deadline = Clock::now() + timing_.replyTimeout;
        // A wake-up counts as an answer only once the awaited reply came.
        const bool woken = workerCondition_.wait_until(
            queue, deadline, [this] { return (wakeFlag_ && awaitedReply_.load() < 0) || !running_.load(); });
        if (!running_.load()) {
            break;
        }
        if (woken) {
            timeouts = 0;
        } else if (timeouts == 0) {
            timeouts = 1;
        } else if (timeouts < 3) {
            const std::string note = ResendLast();
            Log(Level::Warning, "timedout (attempt " + std::to_string(timeouts + 1) + ")" + note);
            ++timeouts;
        } else {
            Log(Level::Warning, "timedout (attempt 4)");
            timeouts = 0;
            std::unique_lock state(stateLock_);
            if (pausing_.load()) {
                // The frame has gone: a stop or pause waits no longer for its answer.
                running_ = false;
                break;
            }
            if (state_.load() != SessionState::Idle && state_.load() != SessionState::Disconnecting) {
                SetState(SessionState::Resetting, false);
            }
        }
        wakeFlag_ = false;
        RunStateStep(queue, deadline);
        queue.unlock();
        FlushPublications();
        queue.lock();
    }
    queue.unlock();
    FlushPublications();
    Log(Level::Information, "Worker thread ended");
}

bool TesselSession::RunStateStep(QueueLock& queue, Clock::time_point deadline) {
    for (;;) {
        std::unique_lock state(stateLock_);
        if (RunStateAction(queue, state, deadline)) {
            return true;
        }
    }
}

bool TesselSession::RunStateAction(QueueLock& queue, std::unique_lock<std::mutex>& state, Clock::time_point deadline) {
    const auto head = [this](MessagePtr message) { EnqueueFront(std::move(message), false, false); };
    switch (state_.load()) {
    case SessionState::Idle: return true;
    case SessionState::AwaitingControlCleared:
        // A release whose reply was lost goes again like any request.
        if (awaitedReply_.load() < 0 && ResendQueued()) {
            return SendNextMessage();
        }
        return true;
    case SessionState::Resetting:
        sessionId_ = 0xFFFF;
        capabilitiesNeeded_ = true;
        // One silence, one reset: the silent seconds before it count no more.
        workerTimeouts_ = 0;
        sendQueue_.clear();
        applyQueued_.clear();
        refusedReads_.clear(); // the new connection reads every followed view anew
        {
            std::lock_guard sent(sentLock_);
            sentMessages_.clear();
            awaitedReply_ = -1;
        }
        intercom_.ReceivedMessages().clear();
        intercom_.Configuration().Capabilities().Reset();
        SetState(SessionState::Connecting, false);
        SetLoginState(LoginState::Unknown);
        return true;
    case SessionState::Connecting:
        SetState(SessionState::AwaitingSession, false);
        refreshViews_ = true;
        sessionId_ = 0xFFFF;
        SetLoginState(LoginState::Unknown);
        head(std::make_unique<EstablishConnection>());
        return SendNextMessage();
    case SessionState::AwaitingSession: SetState(SessionState::Connecting, false); return SendNextMessage();
    case SessionState::SessionGranted:
        SetState(SessionState::Initializing, false);
        head(std::make_unique<SingleByteRequest>(SingleByteRequest::IDRequest));
        return SendNextMessage();
    case SessionState::Initializing: {
        const bool complete =
            intercom_.ReceivedMessages().alphasReceived(0, Tessel::Model::IntercomDefinitions::MatrixName) &&
            intercom_.Configuration().Identity().frameAddress.has_value() &&
            intercom_.Configuration().Capabilities().IsKnown();
        if (complete) {
            SetState(SessionState::Connected, false);
            return false;
        }
        if (SendNextMessage()) {
            return true;
        }
        SetState(SessionState::SessionGranted, false);
        return false;
    }
    case SessionState::CapabilityConflict: SetState(SessionState::Disconnecting, false); return false;
    case SessionState::NoSessionsAvailable:
        // Asked again one reply time-out after the refusal, staying in this
        // state: the frame is not flooded and the state changes only when
        // the answer does.
        if (ResendQueued()) {
            return SendNextMessage();
        }
        if (Clock::now() - sessionsRefusedAt_ < timing_.replyTimeout) {
            return true;
        }
        sessionsRefusedAt_ = Clock::now();
        sessionId_ = 0xFFFF;
        head(std::make_unique<EstablishConnection>());
        return SendNextMessage();
    case SessionState::DeviceInStandbyMode:
        SetState(SessionState::Idle, false);
        head(std::make_unique<IPParametersRequest>());
        return SendNextMessage();
    case SessionState::Connected: return RunLoginStep(queue, state, deadline);
    case SessionState::Disconnecting:
        if (applyRequested_) {
            sendQueue_.clear(); // the rest of a cut-off apply must not reach the frame unguarded
        }
        SetState(SessionState::Idle, false);
        head(std::make_unique<SingleByteRequest>(SingleByteRequest::Disconnect));
        return SendNextMessage();
    case SessionState::RequestExclusiveControl:
        SetState(SessionState::AwaitingExclusiveControl, false);
        head(std::make_unique<ExclusiveControlRequest>());
        return SendNextMessage();
    case SessionState::AwaitingExclusiveControl: SetState(SessionState::RequestExclusiveControl, false); return false;
    case SessionState::RequestAbortAll:
        SetState(SessionState::AwaitingAbortAll, false);
        head(std::make_unique<AbortAll>());
        return SendNextMessage();
    case SessionState::AwaitingAbortAll: SetState(SessionState::RequestAbortAll, false); return false;
    case SessionState::BuildChanges: {
        MessageList changes;
        if (!applyBatch_.empty()) {
            for (const auto& message : applyBatch_) {
                if (auto copy = cloneForResend(*message)) {
                    changes.push_back(std::move(copy));
                }
            }
        } else if (intercom_.HasPendingChanges()) {
            changes = intercom_.BuildChangeMessages();
            for (const auto& message : changes) {
                if (auto copy = cloneForResend(*message)) {
                    applyBatch_.push_back(std::move(copy));
                }
            }
        }
        if (changes.empty()) {
            SetState(SessionState::ClearExclusiveControl, false);
            return false;
        }
        if (applyBatchReplicates_) {
            changes.insert(changes.begin(), std::make_unique<ReplicateStart>());
        }
        for (const auto& message : changes) {
            applyQueued_.insert(message.get());
        }
        EnqueueFront(std::move(changes), false, false);
        SetState(SessionState::SendChanges, false);
        SendChangeMessage();
        return true;
    }
    case SessionState::SendChanges:
        // One change at a time: while the frame has not answered, nothing else goes out.
        if (awaitedReply_.load() >= 0) {
            return true;
        }
        if (SendChangeMessage()) {
            return true;
        }
        SetState(SessionState::ClearExclusiveControl, false); // nothing left and no activation to wait for
        return false;
    case SessionState::QueryActivation:
        // Activation is asked about only once the frame has answered it.
        if (awaitedReply_.load() >= 0) {
            return true;
        }
        if (ResendQueued()) {
            return SendChangeMessage();
        }
        head(std::make_unique<ActivateQuery>());
        return SendNextMessage();
    case SessionState::ClearExclusiveControl:
        SetState(SessionState::AwaitingControlCleared, false);
        head(std::make_unique<ExclusiveControlClear>());
        return SendNextMessage();
    }
    return true;
}

bool TesselSession::ResendQueued() const {
    return !sendQueue_.empty() && sendQueue_.front() && sendQueue_.front()->keepSequenceNumber();
}

bool TesselSession::SendChangeMessage() {
    activationSent_ = false;
    const bool sent = SendNextMessage();
    if (activationSent_) {
        activationSent_ = false;
        SetState(SessionState::QueryActivation, false);
    }
    return sent;
}

bool TesselSession::ConnectedBurstShouldEnd() const {
    return !running_.load() || pausing_.load() || state_.load() != SessionState::Connected ||
           loginState_.load() != LoginState::Complete || applyRequested_;
}

bool TesselSession::RunConnectedStep(QueueLock& queue, Clock::time_point deadline) {
    RequeueRefusedReads();
    MessageList due;
    subscriptions_.CollectDuePolls(due, subscriptionClockNow());
    for (auto& message : due) {
        sendQueue_.push_back(std::move(message));
    }
    wakeFlag_ = false;
    bool idle = !SendNextMessage();
    int timeouts = 0;
    while (running_.load() && !idle) {
        const auto answered = [this] { return wakeFlag_ && awaitedReply_.load() < 0; };
        auto due = Clock::now() + timing_.burstReplyTimeout;
        for (;;) {
            // Without a gap the reply's own thread sends the next message
            // while the worker sleeps here (ContinueBurstOrWake); the silence
            // is then counted from the last message it sent.
            const std::uint64_t carried = burstCarried_;
            burstWaiting_ = timing_.burstGap == SessionTiming::Duration::zero();
            workerCondition_.wait_until(queue, due, [&] { return answered() || ConnectedBurstShouldEnd(); });
            burstWaiting_ = false;
            if (burstCarried_ == carried || answered() || ConnectedBurstShouldEnd()) {
                break;
            }
            timeouts = 0;
            due = burstCarriedAt_ + timing_.burstReplyTimeout;
        }
        if (ConnectedBurstShouldEnd()) {
            break;
        }
        if (answered()) {
            wakeFlag_ = false;
            timeouts = 0;
            // A wake-up during the gap does not shorten it.
            if (timing_.burstGap > SessionTiming::Duration::zero()) {
                workerCondition_.wait_for(queue, timing_.burstGap, [this] { return ConnectedBurstShouldEnd(); });
            }
            if (ConnectedBurstShouldEnd()) {
                break;
            }
            idle = !SendNextMessage();
        } else if (timeouts == 0) {
            timeouts = 1;
        } else if (timeouts < 7) {
            const std::string note = ResendLast();
            Log(Level::Warning, "timedout (attempt " + std::to_string(timeouts + 1) + ")" + note);
            SendNextMessage();
            ++timeouts;
        } else {
            Log(Level::Warning, "timedout (attempt 8)");
            workerTimeouts_ = 0; // one silence, one reset: the worker's count starts over too
            SetState(SessionState::Resetting, true);
            return true;
        }
    }
    QueueKeepAlive(queue, deadline);
    if (running_.load() && !wakeFlag_) {
        SendNextMessage();
    }
    return true; // also when nothing went out: the worker waits for its next second
}

void TesselSession::QueueKeepAlive(QueueLock& queue, Clock::time_point deadline) {
    // Queued traffic keeps the link alive by itself.
    if (wakeFlag_ || !running_.load() || pausing_.load() || !sendQueue_.empty()) {
        return;
    }
    workerCondition_.wait_until(queue, deadline, [this] { return wakeFlag_ || !running_.load(); });
    if (!wakeFlag_ && running_.load()) {
        sendQueue_.push_back(std::make_unique<SingleByteRequest>(SingleByteRequest::IDRequest));
    }
}

} // namespace ArdoComm

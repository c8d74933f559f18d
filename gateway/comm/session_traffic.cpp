// The session's traffic: the send queue, message numbers, the sent list and
// the path of a received datagram to its request and its reaction.

#include "gateway/comm/tessel_session.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/factory.h"
#include "protocol/messages/function_attribute_messages.h"
#include "protocol/messages/identification_messages.h"
#include "protocol/messages/key_assignment_messages.h"
#include "protocol/messages/key_label_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/session_control_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"
#include "protocol/model/capabilities.h"
#include "protocol/model/comm_log.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <set>

namespace ArdoComm {
namespace {

using Level = Tessel::CommLogLevel;

using namespace Tessel::Message;
using Tessel::TesselMessage;

constexpr std::uint16_t kNumberSpace = 2048;
constexpr std::uint16_t kSentWindow = 10;
constexpr std::uint16_t kNoSessions = 0xFFFF;
constexpr std::uint16_t kStandby = 0xFFFE;

namespace Capability = Tessel::Model::Capability;

/// The reads that fill the function lists: one the frame refuses is asked
/// again later, so no list stays incomplete because of it.
bool isFunctionDataRead(std::uint16_t type) {
    static constexpr std::array kReads{AlphaRequest::kType,
                                       AliasRequest::kType,
                                       FastDescriptionRequest::kType,
                                       FunctionRestrictionRequest::kType,
                                       KeyAssignmentLatchDisableRequest::kType,
                                       KeyAssignmentColorRequest::kType,
                                       MatrixFunctionColorRequest::kType};
    return std::find(kReads.begin(), kReads.end(), type) != kReads.end();
}

/// The messages of the apply sequence itself, which its own steps repeat.
bool isApplyControl(std::uint16_t type) {
    static constexpr std::array kControl{ExclusiveControlRequest::kType, AbortAll::kType, ActivateQuery::kType,
                                         ExclusiveControlClear::kType};
    return std::find(kControl.begin(), kControl.end(), type) != kControl.end();
}

/// `number` was given after `than` (message numbers wrap at 2048).
bool isNewer(std::uint16_t number, std::uint16_t than) {
    const int distance = (number - than + kNumberSpace) % kNumberSpace;
    return distance > 0 && distance < kNumberSpace / 2;
}

std::string numberText(std::uint16_t number) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", number);
    return text;
}

template <typename T>
T* as(TesselMessage& message) {
    return dynamic_cast<T*>(&message);
}

/// The count parameters the session fills in before sending.
enum Filled : std::uint8_t {
    kAlphaSize = 1 << 0,
    kPortCount = 1 << 1,
    kKeypanelCount = 1 << 2,
    kPageCount = 1 << 3,
    kKeyCount = 1 << 4,
    kTalkLevelCount = 1 << 5,
    kListenLevelCount = 1 << 6,
    kKnown = 1 << 7,
};

/// Which of them the class of the message carries, found by casts once per
/// message type (one class per type): the send path asks for every message.
std::uint8_t filledParametersOf(TesselMessage& message) {
    static std::array<std::atomic<std::uint8_t>, 1024> masks{};
    std::atomic<std::uint8_t>& slot = masks[message.messageType() & 0x3FF];
    std::uint8_t mask = slot.load(std::memory_order_relaxed);
    if ((mask & kKnown) == 0) {
        mask = static_cast<std::uint8_t>(kKnown | (as<Tessel::IUsesAlphaSize>(message) ? kAlphaSize : 0) |
                                         (as<Tessel::IUsesPortCount>(message) ? kPortCount : 0) |
                                         (as<Tessel::IUsesKeypanelCount>(message) ? kKeypanelCount : 0) |
                                         (as<Tessel::IUsesPageCount>(message) ? kPageCount : 0) |
                                         (as<Tessel::IUsesKeyCount>(message) ? kKeyCount : 0) |
                                         (as<Tessel::IUsesTalkLevelCount>(message) ? kTalkLevelCount : 0) |
                                         (as<Tessel::IUsesListenLevelCount>(message) ? kListenLevelCount : 0));
        slot.store(mask, std::memory_order_relaxed);
    }
    return mask;
}

} // namespace

// ---- the queue ------------------------------------------------------------------

void TesselSession::Enqueue(MessagePtr message, bool lock, bool wake) {
    std::unique_lock queue(queueLock_, std::defer_lock);
    if (lock) {
        queue.lock();
    }
    const bool wasEmpty = sendQueue_.empty();
    sendQueue_.push_back(std::move(message));
    if (wake && wasEmpty) {
        if (LogEnabled(Level::Trace)) {
            Log(Level::Trace, "Enqueued messsage: signaling worker thread");
        }
        wakeFlag_ = true;
        workerCondition_.notify_one();
    }
}

void TesselSession::EnqueueFront(MessagePtr message, bool lock, bool wake) {
    MessageList list;
    list.push_back(std::move(message));
    EnqueueFront(std::move(list), lock, wake);
}

void TesselSession::EnqueueFront(MessageList messages, bool lock, bool wake) {
    if (messages.empty()) {
        return;
    }
    std::unique_lock queue(queueLock_, std::defer_lock);
    if (lock) {
        queue.lock();
    }
    const bool wasEmpty = sendQueue_.empty();
    sendQueue_.insert(sendQueue_.begin(), std::make_move_iterator(messages.begin()),
                      std::make_move_iterator(messages.end()));
    if (wake && wasEmpty) {
        if (LogEnabled(Level::Trace)) {
            Log(Level::Trace, "Enqueued messsage: signaling worker thread");
        }
        wakeFlag_ = true;
        workerCondition_.notify_one();
    }
}

void TesselSession::ClearQueue(bool lock) {
    std::unique_lock queue(queueLock_, std::defer_lock);
    if (lock) {
        queue.lock();
    }
    sendQueue_.clear();
    applyQueued_.clear();
}

void TesselSession::SubmitChange(std::unique_ptr<Change> change) {
    if (!change) {
        return;
    }
    if (!change->IsImmediate()) {
        // Not lost: it waits for the next apply like every pending change.
        intercom_.AddPendingChange(std::move(change));
        return;
    }
    intercom_.PrepareChange(*change);
    if (change->Build()) {
        EnqueueFront(std::move(change->GetSetMessages()), true, true);
    }
}

void TesselSession::OnMachineStatusChanged(std::uint16_t index, bool status) {
    if (!status) {
        return;
    }
    auto request = std::make_unique<MachineVersionRequest>();
    request->SetMachineType(2);
    request->SetFunctionIndex(index);
    Enqueue(std::move(request), true, false);
}

// ---- sending ------------------------------------------------------------------------

bool TesselSession::SendNextMessage() {
    while (!sendQueue_.empty()) {
        MessagePtr message = std::move(sendQueue_.front());
        sendQueue_.pop_front();
        applyQueued_.erase(message.get());
        if (!message) {
            Log(Level::Warning, "Dropping empty/null message in queue");
            continue;
        }
        if (LogEnabled(Level::Debug)) {
            Log(Level::Debug, "processing next queued message " + message->ToString());
        }
        bool sent = false;
        if (PrepareMessage(message)) {
            message->setSession(sessionId_.load());
            nextMessageNumber_ = message->assignSequenceNumber(nextMessageNumber_);
            sent = Transmit(*message);
        }
        PruneSentMessages();
        if (sent) {
            return true;
        }
    }
    return false;
}

bool TesselSession::PrepareMessage(MessagePtr& message) {
    IntercomConfiguration& configuration = intercom_.Configuration();
    const IntercomCapabilities& capabilities = configuration.Capabilities();
    // The frame's sizes, read once and only for messages that carry one.
    std::optional<IdentityValues> identity;
    const auto sizes = [&]() -> const IdentityValues& {
        if (!identity) {
            identity = configuration.Identity();
        }
        return *identity;
    };
    const auto portCount = [&] { return configuration.Matrix0FunctionCount(0); };

    const std::uint8_t filled = filledParametersOf(*message);
    if (filled & kAlphaSize) {
        if (auto* p = as<Tessel::IUsesAlphaSize>(*message); p->GetAlphaSize() == 0) {
            p->SetAlphaSize(sizes().alphaSize);
        }
    }
    if (filled & kPortCount) {
        as<Tessel::IUsesPortCount>(*message)->SetPortCount(portCount());
    }
    if (filled & kKeypanelCount) {
        as<Tessel::IUsesKeypanelCount>(*message)->SetKeypanelCount(static_cast<std::uint8_t>(sizes().keypanelsPerPort));
    }
    if (filled & kPageCount) {
        as<Tessel::IUsesPageCount>(*message)->SetPageCount(static_cast<std::uint8_t>(sizes().pagesPerPort));
    }
    if (filled & kKeyCount) {
        as<Tessel::IUsesKeyCount>(*message)->SetKeyCount(sizes().keysPerPage);
    }
    if (filled & kTalkLevelCount) {
        as<Tessel::IUsesTalkLevelCount>(*message)->SetTalkLevelCount(sizes().talkLevelCount);
    }
    if (filled & kListenLevelCount) {
        as<Tessel::IUsesListenLevelCount>(*message)->SetListenLevelCount(sizes().listenLevelCount);
    }

    const auto unicode = [&] { return capabilities.SupportsUnicodeAlphas(); };
    const auto keyRange = [&] { return static_cast<std::uint8_t>(sizes().keysPerPage); };
    switch (message->messageType()) {
    case ActivateAll::kType:
        as<ActivateAll>(*message)->SetActivationBytePresent(capabilities.State(Capability::ENHANCED_ACTIVATE) == 2);
        activationSent_ = true;
        return true;
    case ReplicateApply::kType: activationSent_ = true; return true;
    case KeyStateRequest::kType:
        as<KeyStateRequest>(*message)->SetRange(0, static_cast<std::uint16_t>(sizes().keypanelsPerPort * 16));
        return true;
    case KeyAssignmentRequestExtended::kType: {
        auto* request = as<KeyAssignmentRequestExtended>(*message);
        request->SetRange(0, keyRange());
        return request->GetPortNumber() < portCount() && request->GetPageIndex() < sizes().pagesPerPort;
    }
    case FastDescriptionRequest::kType: {
        auto* request = as<FastDescriptionRequest>(*message);
        request->SetUnicode(unicode());
        request->SetExtended(capabilities.SupportsEnhancedDescriptions());
        const std::uint16_t n = configuration.Matrix0FunctionCount(request->GetFunctionType());
        if (request->GetRangeStart() == 0 && request->GetRangeCount() >= n && n != 0) {
            request->SetRangeCount(n);
        }
        return true;
    }
    case SingleByteRequest::kType:
        if (as<SingleByteRequest>(*message)->GetOperation() == SingleByteRequest::IDRequest && newIdSupported_.load()) {
            auto upgraded = std::make_unique<SingleByteRequest>(SingleByteRequest::NewIDRequest);
            upgraded->copyParameters(*message);
            message = std::move(upgraded);
        }
        return true;
    case KeyLabelRequest::kType: {
        auto* request = as<KeyLabelRequest>(*message);
        request->SetUnicode(unicode());
        request->SetRange(0, keyRange());
        return request->GetPortNumber() < portCount() && request->GetPageIndex() < sizes().pagesPerPort;
    }
    case KeyLabelSet::kType: {
        auto* set = as<KeyLabelSet>(*message);
        set->SetUnicode(unicode());
        set->SetRange(0, keyRange());
        return true;
    }
    case MatrixFunctionColorRequest::kType: {
        auto* request = as<MatrixFunctionColorRequest>(*message);
        request->SetFunctionTypeRange(0, 15);
        request->SetColorMask(capabilities.State(Capability::TEXT_COLOR) == 2 ? 5 : 1);
        request->AddFunctionListTypes();
        return true;
    }
    case 463:
    case 464:
        return capabilities.State(Capability::KEYPANEL_TYPES) == 2 &&
               capabilities.State(Capability::MORE_KP_TYPES) == 2;
    default: return true;
    }
}

bool TesselSession::Transmit(Message& message) {
    if (!message.Serialize()) {
        return false; // refused by its writer, which logged why
    }
    {
        std::lock_guard sent(sentLock_);
        if (MessagePtr clone = message.Clone()) {
            awaitedReply_ = message.sequenceNumber();
            sentMessages_.push_back(std::move(clone));
        }
    }
    if (LogEnabled(Level::Debug)) {
        Log(Level::Debug, "Sending message " + message.ToString());
    }
    Send(message.data(), message.size());
    return true;
}

void TesselSession::RemoveSentMessages(std::uint16_t number, bool lock) {
    std::unique_lock sent(sentLock_, std::defer_lock);
    if (lock) {
        sent.lock();
    }
    std::erase_if(sentMessages_, [number](const MessagePtr& m) { return m->sequenceNumber() == number; });
}

void TesselSession::PruneSentMessages() {
    const int next = nextMessageNumber_;
    const int lower = (next - kSentWindow + kNumberSpace) % kNumberSpace;
    const int upper = (next + kSentWindow) % kNumberSpace;
    if (lower >= upper) {
        return; // the window wraps past 0
    }
    std::lock_guard sent(sentLock_);
    std::erase_if(sentMessages_, [&](const MessagePtr& m) {
        const int n = m->sequenceNumber();
        const bool outside = n <= lower || n >= upper;
        if (outside && n == awaitedReply_.load()) {
            awaitedReply_ = -1;
        }
        return outside;
    });
}

// ---- receiving ------------------------------------------------------------------------

void TesselSession::ProcessReceivedData(const std::uint8_t* data, std::size_t size) {
    MessagePtr message = Tessel::createMessage(data, size);
    if (!message || !message->parseHeader()) {
        Tessel::commLog(Level::Error, "ArdoComm::TesselSession::ProcessReceivedData: Unable to parse message (" +
                                          std::to_string(size) + " bytes)");
        return;
    }
    NoteSessionField(*message);
    if (ProcessReply(*message)) {
        try {
            intercom_.ApplyMessage(*message);
        } catch (const std::exception& e) {
            Log(Level::Error, "Unable to apply " + message->ToString() + ": " + e.what());
        }
    }
    FlushPublications();
}

void TesselSession::NoteSessionField(const Message& message) {
    // The socket admits only the frame and replies match by number; the
    // session field is only reported, since a frame need not echo it.
    const std::uint16_t granted = sessionId_.load();
    if (message.messageType() == EstablishConnection::kType || granted == kNoSessions || message.session() == granted) {
        return;
    }
    if (!foreignSessionLogged_.exchange(true)) {
        Log(Level::Warning, "Reply " + message.ToString() + " carries session " + numberText(message.session()) +
                                ", not the session granted (" + numberText(granted) + "): taken as the frame's");
    }
}

bool TesselSession::ProcessReply(Message& message) {
    const std::uint16_t number = message.sequenceNumber();
    bool matched = false;
    MessagePtr refusedRequest; // kept only when the frame refuses it
    {
        std::lock_guard sent(sentLock_);
        const auto request = std::find_if(sentMessages_.begin(), sentMessages_.end(),
                                          [number](const MessagePtr& m) { return m->sequenceNumber() == number; });
        if (request != sentMessages_.end() && (*request)->messageType() == message.messageType()) {
            message.copyParameters(**request);
            matched = true;
            if (message.nakFlag()) {
                refusedRequest = (*request)->Clone();
                if (!refusedRequest) { // a class kept without a copy: its type and number tell enough
                    refusedRequest = std::make_unique<TesselMessage>(message.messageType());
                    refusedRequest->assignSequenceNumber(number);
                }
            }
            if (awaitedReply_.load() == number) {
                awaitedReply_ = -1;
            }
            RemoveSentMessages(number, false);
        }
    }
    if (!matched && LogEnabled(Level::Information)) {
        Log(Level::Information,
            "Unable to find request message for " + message.ToString() + ", MessageNumber=" + numberText(number));
    }
    const bool decoded = message.Deserialize();
    if (decoded) {
        failureCount_ = 0;
        if (LogEnabled(Level::Debug)) {
            Log(Level::Debug, "Processing received " + message.ToString());
        }
        React(message, matched);
    } else if (matched && message.decodeFailure() == Tessel::DecodeFailure::Payload && message.payloadSize() == 0) {
        // A frame acknowledges a read it has nothing for without data. The
        // reply came whole, so it says nothing against the link: counted
        // with the broken replies, it would start the session over.
        if (LogEnabled(Level::Information)) {
            Log(Level::Information,
                "No data in the reply to " + message.ToString() + ", MessageNumber=" + numberText(number));
        }
    } else {
        const std::uint32_t failures = ++failureCount_;
        Log(Level::Error, "Deserialization failed for " + message.ToString() + ", MessageNumber=" + numberText(number) +
                              ", FailureCount=" + std::to_string(failures));
        if (refusedRequest && message.decodeFailure() == Tessel::DecodeFailure::NakFlag) {
            HandleRefusal(std::move(refusedRequest));
        }
        if (failures > 4) {
            failureCount_ = 0;
            Log(Level::Error, "Deserialization failure count reached. Resetting session...");
            SetState(SessionState::Resetting, true);
        }
    }
    ContinueBurstOrWake();
    return decoded;
}

void TesselSession::MoveState(std::initializer_list<SessionState> from, SessionState to) {
    std::lock_guard state(stateLock_);
    if (std::find(from.begin(), from.end(), state_.load()) != from.end()) {
        SetState(to, false);
    }
}

void TesselSession::React(Message& message, bool matched) {
    using S = SessionState;
    switch (message.messageType()) {
    case AlphaRequest::kType: ProcessAlphaRequest(*as<AlphaRequest>(message)); return;
    case FastDescriptionRequest::kType: ProcessFastDescriptionRequest(*as<FastDescriptionRequest>(message)); return;
    case AlphaCounterRequest::kType: ProcessAlphaCounters(*as<AlphaCounterRequest>(message)); return;
    case AlphaCounterRequestExtended::kType:
        ProcessAlphaCountersExtended(*as<AlphaCounterRequestExtended>(message));
        return;
    case DescriptionCounterRequest::kType: ProcessDescriptionCounters(*as<DescriptionCounterRequest>(message)); return;
    case SingleByteRequest::kType: ProcessSingleByteRequest(*as<SingleByteRequest>(message), matched); return;
    case CapabilityRequest::kType: {
        IntercomCapabilities& capabilities = intercom_.Configuration().Capabilities();
        capabilities.Apply(*as<CapabilityRequest>(message));
        capabilitiesNeeded_ = false;
        std::lock_guard state(stateLock_);
        Tessel::Model::CapabilityCheckResult result;
        if (state_.load() != S::CapabilityConflict && capabilities.Conflicts(result, false)) {
            SetState(S::CapabilityConflict, false);
        }
        return;
    }
    case KeyAssignmentRequestExtended::kType: {
        std::set<std::uint8_t> matrices;
        for (const auto& key : as<KeyAssignmentRequestExtended>(message)->GetKeyAssignments()) {
            for (const auto& level : key.GetLevelAssignments()) {
                matrices.insert(level.GetMatrixIndex());
            }
        }
        for (const std::uint8_t matrix : matrices) {
            if (!intercom_.ReceivedMessages().matrixColorsReceived(matrix)) {
                auto request = std::make_unique<MatrixFunctionColorRequest>();
                request->SetMatrixIndex(matrix);
                EnqueueFront(std::move(request), true, true);
            }
        }
        return;
    }
    case EstablishConnection::kType: {
        // A late reply is handled too: the grant of the newest request (or of
        // the copy of the granting one, still awaited) is the frame's session.
        const std::uint16_t session = as<EstablishConnection>(message)->GetSession();
        const std::uint16_t number = message.sequenceNumber();
        std::lock_guard state(stateLock_);
        const SessionState current = state_.load();
        if (current == S::AwaitingSession || current == S::Connecting || current == S::NoSessionsAvailable) {
            if (session == kNoSessions) {
                sessionsRefusedAt_ = Clock::now();
                SetState(S::NoSessionsAvailable, false);
            } else if (session == kStandby) {
                sessionId_ = kNoSessions;
                SetState(S::DeviceInStandbyMode, false);
            } else {
                sessionId_ = session;
                grantNumber_ = number;
                foreignSessionLogged_ = false;
                {
                    // Granted: an unanswered connection request is not sent
                    // again (it would end this session); its late reply still counts.
                    std::lock_guard sent(sentLock_);
                    std::erase_if(sentMessages_, [this](const MessagePtr& m) {
                        const bool request = m->messageType() == EstablishConnection::kType;
                        if (request && awaitedReply_.load() == m->sequenceNumber()) {
                            awaitedReply_ = -1;
                        }
                        return request;
                    });
                }
                SetState(S::SessionGranted, false);
            }
        } else if (session != kNoSessions && session != kStandby && session != sessionId_.load() &&
                   current >= S::SessionGranted && current != S::Disconnecting &&
                   (isNewer(number, grantNumber_) || (matched && number == grantNumber_))) {
            grantNumber_ = number;
            Log(Level::Information, "Late connection reply: the link moves to session " + numberText(session) +
                                        " (was " + numberText(sessionId_.load()) + ")");
            sessionId_ = session;
            foreignSessionLogged_ = false;
        }
        return;
    }
    default: break;
    }
    // The rest move the state machine: only as the answer to what it asked.
    if (!matched) {
        return;
    }
    switch (message.messageType()) {
    case ActivateAll::kType: MoveState({S::SendChanges}, S::QueryActivation); break;
    case AbortAll::kType: MoveState({S::RequestAbortAll, S::AwaitingAbortAll}, S::BuildChanges); break;
    case ExclusiveControlRequest::kType:
        MoveState({S::RequestExclusiveControl, S::AwaitingExclusiveControl}, S::RequestAbortAll);
        break;
    case ExclusiveControlClear::kType: ProcessExclusiveControlClear(*as<ExclusiveControlClear>(message)); break;
    case ActivateQuery::kType:
        if (as<ActivateQuery>(message)->GetActivationState() == 1) {
            MoveState({S::QueryActivation}, S::ClearExclusiveControl);
        }
        break;
    case LoginLogout::kType: ProcessLoginLogout(*as<LoginLogout>(message)); break;
    default: break;
    }
}

} // namespace ArdoComm

namespace ArdoComm {

void TesselSession::HandleRefusal(MessagePtr request) {
    if (isFunctionDataRead(request->messageType())) {
        Log(Level::Warning, "Refused by the frame: " + request->ToString() + "; asked again later");
        request->setKeepSequenceNumber(false);
        std::lock_guard queue(queueLock_);
        if (refusedReads_.empty()) {
            refusedReadsDue_ = Clock::now() + timing_.replyTimeout; // paced: no refusal loop floods the frame
        }
        refusedReads_.push_back(std::move(request));
        return;
    }
    if (!isApplyControl(request->messageType())) {
        StopRefusedApply(*request);
    }
}

void TesselSession::StopRefusedApply(const Message& request) {
    std::lock_guard queue(queueLock_);
    std::lock_guard state(stateLock_);
    const SessionState current = state_.load();
    if (current != SessionState::SendChanges && current != SessionState::QueryActivation) {
        return; // not part of an apply: the refusal is only logged
    }
    const std::uint16_t number = request.sequenceNumber();
    std::erase_if(sendQueue_, [&](const MessagePtr& m) {
        return !m || applyQueued_.count(m.get()) != 0 || (m->keepSequenceNumber() && m->sequenceNumber() == number);
    });
    applyQueued_.clear();
    applyRefused_ = true;
    Log(Level::Warning, "Apply refused by the frame at " + request.ToString() +
                            ": its changes stay pending, releasing exclusive control");
    SetState(SessionState::ClearExclusiveControl, false);
}

void TesselSession::RequeueRefusedReads() {
    if (refusedReads_.empty() || Clock::now() < refusedReadsDue_) {
        return;
    }
    for (auto& request : refusedReads_) {
        sendQueue_.push_back(std::move(request));
    }
    refusedReads_.clear();
}

void TesselSession::RefreshViews() {
    MessageList requests;
    subscriptions_.CollectInitialPolls(requests);
    if (!requests.empty()) {
        Log(Level::Information,
            "Connected again: reading the followed views anew (" + std::to_string(requests.size()) + " requests)");
    }
    for (auto& request : requests) {
        sendQueue_.push_back(std::move(request));
    }
}

} // namespace ArdoComm

#include "desktop/api/quenby_api_client.h"

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/file_messages.h"
#include "api/firmware_messages.h"
#include "api/frame_messages.h"
#include "api/intercom_info.h"
#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "api/list_messages.h"
#include "api/message_types.h"
#include "api/names.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "api/tavro_message.h"
#include "desktop/api/awaited_answers.h"
#include "desktop/api/delivery_backlog.h"
#include "desktop/api/response_rows.h"
#include "desktop/api/superseded_messages.h"
#include "desktop/api/websocket_client.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTimer>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <algorithm>
#include <atomic>
#include <deque>
#include <iterator>
#include <utility>

#include <pthread.h>

namespace tavro_desktopclient {

namespace {

// How many deliveries the main thread signals between two counts it tells
// the backlog.
constexpr std::uint64_t kDeliveredTellEvery = 256;

// The most received messages handed to the event-loop thread at once
// before a read's end (which hands over the rest). Each hand-over may wake
// that thread, and small updates come hundreds to a read: larger slices
// deliver more of them per second.
constexpr std::size_t kMaxBurstSlice = 512;

// Where the settings file keeps the pins, for the line that tells the user
// how to accept a gateway's new certificate.
constexpr const char* kPinSettingsKey = "vizedoCertificatePins";

// What the transport logs reaches the program's log as debug lines.
void LogTransportLine(const std::string& line) { qDebug().noquote() << QString::fromStdString(line); }

// Completions and thread bodies end here whatever they throw.
template <class Work>
void Guarded(const char* where, Work&& work) noexcept {
    try {
        work();
    } catch (const std::exception& error) {
        qDebug() << where << "failed:" << error.what();
    } catch (...) {
        qDebug() << where << "failed";
    }
}

} // namespace

// What the event-loop thread hands the main thread, in arrival order: every
// received message (or a mark that it was dropped there), the bursts' bounds,
// the connection's events and the answers the link dropped unread.
struct QuenbyApiClient::DeliveryQueue {
    ArdoThreads::Mutex lock;
    std::deque<Delivery> waiting ARDO_GUARDED_BY(lock);
    // Whether a DeliverWaiting is queued on the main thread (or running).
    bool queued ARDO_GUARDED_BY(lock) = false;
    std::uint64_t delivered = 0; // main thread only
};

struct QuenbyApiClient::EventLoop {
    boost::asio::io_context loop;
    std::unique_ptr<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> guard =
        std::make_unique<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>>(loop.get_executor());
    std::thread thread;
    // Set before the loop stops; read per emission, where asking the loop
    // itself would take its lock, which every post takes too.
    std::atomic<bool> stopping{false};

    void StopAndJoin() {
        stopping = true;
        guard.reset();
        loop.stop();
        if (thread.joinable()) thread.join();
    }
};

// What a connection thread is given when it starts: immutable from then on.
struct QuenbyApiClient::ConnectionPlan {
    std::string endpoint;
    std::string pin;
};

QuenbyApiClient::QuenbyApiClient() : QuenbyApiClient(ApiLinkTiming{}) {}

QuenbyApiClient::QuenbyApiClient(const ApiLinkTiming& timing)
    : timing_(timing), backlog_(std::make_unique<DeliveryBacklog>(timing.backlogCap)),
      eventLoop_(std::make_unique<EventLoop>()), deliveries_(std::make_unique<DeliveryQueue>()),
      awaitedAnswers_(std::make_unique<AwaitedAnswers>()),
      burstSlice_(std::clamp<std::size_t>(timing.backlogCap / 8, 1, kMaxBurstSlice)) {
    qDebug() << "Creating QuenbyApiClient instance";
    eventLoop_->thread = std::thread([loop = eventLoop_.get()] {
        pthread_setname_np(pthread_self(), "api-events");
        // Each completion guards itself; this catches what run itself throws.
        Guarded("API client event loop", [loop] { loop->loop.run(); });
    });
    restartTimer_ = std::make_unique<QTimer>();
    connect(restartTimer_.get(), &QTimer::timeout, this, [this] { RestartWebsocketThread(); });
    restartTimer_->start(static_cast<int>(timing_.restartPeriod.count()));
}

QuenbyApiClient::~QuenbyApiClient() {
    lastKeyChangeRequest_.reset();
    restartTimer_.reset();
    if (running_ || connectionThread_.joinable()) Stop();
    eventLoop_->StopAndJoin();
    JoinConnectionThread();
}

void QuenbyApiClient::registerActionTypes() {
    qRegisterMetaType<VizedoConnectionStatusChangedAction>("QuenbyApiClient::VizedoConnectionStatusChangedAction");
    qRegisterMetaType<AnswerDroppedAction>("QuenbyApiClient::AnswerDroppedAction");
#define ARDO_REGISTER(signal, Action, type, Class) qRegisterMetaType<Action>("QuenbyApiClient::" #Action);
    ARDO_RESPONSE_ROWS(ARDO_REGISTER)
#undef ARDO_REGISTER
}

void QuenbyApiClient::SetPinSource(PinSource source) { pinSource_ = std::move(source); }

void QuenbyApiClient::SetEndpoint(const std::string& endpoint) {
    if (running_) {
        qDebug() << "Ignored the gateway endpoint" << QString::fromStdString(endpoint)
                 << "given while a connection thread runs";
        return;
    }
    {
        const std::lock_guard<std::mutex> guard(lock_);
        endpoint_ = endpoint;
    }
    StartConnectionThread();
}

void QuenbyApiClient::RestartWebsocketThread() {
    if (running_) return;
    qDebug() << "Restarting websocket thread...";
    StartConnectionThread();
}

void QuenbyApiClient::JoinConnectionThread() {
    // A finished thread has only its last log line left: this wait is short.
    if (connectionThread_.joinable()) connectionThread_.join();
}

void QuenbyApiClient::StartConnectionThread() {
    JoinConnectionThread();
    ConnectionPlan plan;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        plan.endpoint = endpoint_;
    }
    if (pinSource_) plan.pin = pinSource_(QString::fromStdString(plan.endpoint)).toStdString();
    running_ = true;
    try {
        connectionThread_ = std::thread([this, plan] { WebSocketConnectionThread(plan); });
    } catch (const std::exception& error) {
        running_ = false;
        qDebug() << "Cannot start a websocket thread:" << error.what();
    }
}

void QuenbyApiClient::WebSocketConnectionThread(const ConnectionPlan& plan) noexcept {
    pthread_setname_np(pthread_self(), "api-connection");
    Guarded("Websocket thread", [&] {
        WebsocketSettings settings;
        settings.maxMessageBytes = timing_.maxMessageBytes;
        settings.maxQueuedSendBytes = 2 * timing_.maxMessageBytes;
        settings.openHandshakeTimeout = timing_.openHandshakeTimeout;
        settings.closeHandshakeTimeout = timing_.closeHandshakeTimeout;
        settings.stallTimeout = timing_.stallTimeout;
        settings.pin = plan.pin;
        std::shared_ptr<WebsocketClient> client;
        Guarded("Websocket set-up", [&] { client = std::make_shared<WebsocketClient>(settings, &LogTransportLine); });
        if (!client) return;
        {
            const std::lock_guard<std::mutex> guard(lock_);
            if (stopping_) return;
            websocketClient_ = client;
        }
        WebsocketClient* const transport = client.get();
        client->SetOpenHandler([this, transport, plan](const ConnectionHandle&) {
            if (plan.pin.empty()) {
                emit certificateFirstSeen(QString::fromStdString(plan.endpoint),
                                          QString::fromStdString(transport->PeerFingerprint()));
            }
            boost::asio::post(eventLoop_->loop, [this] { OnConnectionEvent(true, "Connection opened."); });
        });
        client->SetCloseHandler([this](const ConnectionHandle&) {
            HandOverBurst(); // a message read before the close is signalled first
            boost::asio::post(eventLoop_->loop, [this] { OnConnectionEvent(false, "Connection closed."); });
        });
        client->SetFailHandler([this, transport, plan](const ConnectionHandle&) {
            const QString endpoint = QString::fromStdString(plan.endpoint);
            const QString seen = QString::fromStdString(transport->PeerFingerprint());
            QString explanation;
            if (const std::string unfit = transport->CertificateUnfit(); !unfit.empty()) {
                explanation =
                    QStringLiteral("Refused the gateway at %1 because its certificate %2 %3; give the gateway "
                                   "a certificate with an RSA key of at least 2048 bits or an EC key of at "
                                   "least 256, signed with SHA-256 or better and valid now, and connect again")
                        .arg(endpoint, seen, QString::fromStdString(unfit));
            } else if (transport->PinRefused()) {
                explanation =
                    QStringLiteral("Refused the gateway at %1 because its certificate %2 is not the pinned "
                                   "%3 ; to trust the new certificate, remove the entry %1 under %4 in the "
                                   "settings file")
                        .arg(endpoint, seen, QString::fromStdString(plan.pin), QLatin1String(kPinSettingsKey));
            }
            if (!explanation.isEmpty()) {
                qDebug().noquote() << explanation;
                emit connectionRefused(endpoint, explanation);
            }
            HandOverBurst();
            boost::asio::post(eventLoop_->loop, [this] { OnConnectionEvent(false, "Connection Attempt failed."); });
        });
        client->SetReceivedBurstHandler([this] { HandOverBurst(); });
        client->SetDropHandler([this](const ReceivedMessage& dropped) {
            if (const std::uint64_t count = dropLog_.due(dropped.failure))
                qDebug().noquote() << "Dropped a received message:" << dropped.failure
                                   << QString::fromStdString(ThrottledLog::countNote(count));
            HandOverBurst(); // what was read before it is signalled first
            AnswerDroppedAction action{dropped.messageType, QString::fromLatin1(dropped.failure)};
            action.listLength = static_cast<qint64>(dropped.listLength);
            action.listBound = static_cast<qint64>(dropped.listBound);
            boost::asio::post(eventLoop_->loop, [this, action] { OnAnswerDropped(action); });
        });
#define ARDO_REGISTER(signal, Action, type, Class)                                                                     \
    client->RegisterHandler(type, [this](const ConnectionHandle&,                                                      \
                                         const std::shared_ptr<QuenbyMessages::TavroMessage>& m) { OnMessage(m); });
        ARDO_RECEIVED_ROWS(ARDO_REGISTER)
#undef ARDO_REGISTER

        const std::string uri = "ws://" + plan.endpoint;
        qDebug() << "Connecting to " << QString::fromStdString(uri);
        client->Connect(uri);
        qDebug() << "Websocket connection closed ";
        const std::lock_guard<std::mutex> guard(lock_);
        websocketClient_.reset();
    });
    // Left only when Stop cut the link short: read after the event loop
    // stopped, so never signalled.
    burst_.clear();
    {
        const std::lock_guard<std::mutex> guard(lock_);
        running_ = false;
    }
    connectionEnded_.notify_all();
    qDebug() << "Exiting WebSocket Thread.";
}

void QuenbyApiClient::Stop() {
    if (restartTimer_) restartTimer_->stop();
    unfinished_.clear();
    std::shared_ptr<WebsocketClient> client;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
        client = websocketClient_;
    }
    // A connection thread waiting for the main thread to catch up goes on.
    backlog_->Release();
    // The event loop stops first, so that no notification of this close
    // (or of anything else) is emitted however fast the gateway answers.
    eventLoop_->StopAndJoin();
    // An open link is closed in order; an attempt is cut short.
    if (client && !client->Close()) client->Cancel();
    // A gateway that never answers the close (stopped, or its host gone)
    // leaves the connection waiting past the handshake's own time-out: it is
    // cut once that and a grace have passed.
    if (client && !WaitForConnectionEnd(timing_.closeHandshakeTimeout + timing_.stopGrace)) {
        qDebug() << "The gateway did not end the connection in time: cutting it";
        client->Cancel();
    }
    JoinConnectionThread();
}

bool QuenbyApiClient::WaitForConnectionEnd(std::chrono::milliseconds bound) {
    std::unique_lock<std::mutex> guard(lock_);
    return connectionEnded_.wait_for(guard, bound, [this] { return !running_; });
}

void QuenbyApiClient::OnConnectionEvent(bool isConnected, const char* logLine) {
    Delivery delivery(Delivery::Connection);
    delivery.connected = isConnected;
    delivery.logLine = logLine;
    std::vector<Delivery> one;
    one.push_back(std::move(delivery));
    Deliver(std::move(one));
}

void QuenbyApiClient::OnAnswerDropped(const AnswerDroppedAction& action) {
    Delivery delivery(Delivery::Dropped);
    delivery.dropped = action;
    std::vector<Delivery> one;
    one.push_back(std::move(delivery));
    Deliver(std::move(one));
}

// Messages join one queue in arrival order, a read's worth at a time; one
// completion empties it, so a burst takes the lock and wakes the
// event-loop thread once rather than once per message. Notifications
// posted after a message run after the completion that carries it, which
// empties the queue before it ends: the close and fail handlers hand over
// what was read before them first.
void QuenbyApiClient::OnMessage(const std::shared_ptr<QuenbyMessages::TavroMessage>& message) {
    const bool full = backlog_->Received();
    burst_.push_back(message);
    if (!full) {
        // A read may hold hundreds of small messages: handing them over
        // in slices keeps the event-loop and main threads working while
        // the rest is parsed.
        if (burst_.size() >= burstSlice_) HandOverBurst();
        return;
    }
    // Reading waits here, on the connection thread, until the main thread
    // has taken half of what waits for it: the socket fills, the gateway's
    // writes wait, and nothing piles up in between.
    HandOverBurst();
    backlog_->WaitForRoom();
}

void QuenbyApiClient::HandOverBurst() {
    if (burst_.empty()) return;
    bool post = false;
    {
        const std::lock_guard<std::mutex> guard(receivedLock_);
        if (received_.empty()) {
            received_.swap(burst_);
        } else {
            received_.insert(received_.end(), std::make_move_iterator(burst_.begin()),
                             std::make_move_iterator(burst_.end()));
        }
        post = !std::exchange(drainQueued_, true);
    }
    burst_.clear();
    if (post) boost::asio::post(eventLoop_->loop, [this] { DrainReceived(); });
}

void QuenbyApiClient::DrainReceived() {
    for (;;) {
        {
            const std::lock_guard<std::mutex> guard(receivedLock_);
            if (received_.empty()) {
                drainQueued_ = false;
                break;
            }
            draining_.swap(received_);
        }
        // A change answer or update a later one of the batch supersedes
        // would cost the main thread for a state it never shows.
        std::size_t superseded = 0;
        Guarded("Superseded messages", [&] { superseded = DropSupersededMessages(draining_); });
        if (superseded > 0) {
            if (const std::uint64_t count = supersededLog_.due("superseded", superseded))
                qDebug().noquote() << "Dropped a received message that a later one of its batch supersedes" +
                                          QString::fromStdString(ThrottledLog::countNote(count));
        }
        std::vector<Delivery> batch;
        batch.reserve(draining_.size() + 2);
        const bool burst = draining_.size() - superseded > 1;
        if (burst) batch.emplace_back(Delivery::BurstStart);
        for (std::shared_ptr<QuenbyMessages::TavroMessage>& message : draining_) {
            if (message)
                Guarded("Repeated answers", [&] {
                    if (IsRepeatedAnswer(*message)) message.reset();
                });
            // A message dropped here still counts as delivered, so that
            // reading resumes as if it had been.
            Delivery delivery(message ? Delivery::Message : Delivery::Settled);
            delivery.message = std::move(message);
            batch.push_back(std::move(delivery));
        }
        if (burst) batch.emplace_back(Delivery::BurstEnd);
        draining_.clear();
        Deliver(std::move(batch));
        if (eventLoop_->stopping.load(std::memory_order_relaxed)) return;
    }
}

void QuenbyApiClient::Deliver(std::vector<Delivery> batch) {
    bool post = false;
    {
        const ArdoThreads::MutexLock guard(deliveries_->lock);
        for (Delivery& delivery : batch) deliveries_->waiting.push_back(std::move(delivery));
        post = !std::exchange(deliveries_->queued, true);
    }
    // Posted by name: the queued call is built and read inside Qt's event
    // queue, so no object of ours passes between the threads outside a lock.
    if (post) QMetaObject::invokeMethod(this, "DeliverWaiting", Qt::QueuedConnection);
}

// Whatever waits is signalled in slices of kDeliverySlice at most: between
// two, the main thread serves its timers, input and drawing, however
// much a gateway sends and however long the handlers take for it. Work a
// handler left goes on first: nothing received after its message is
// signalled before it is done.
void QuenbyApiClient::DeliverWaiting() {
    QElapsedTimer slice;
    slice.start();
    currentSlice_ = &slice;
    std::vector<std::shared_ptr<QuenbyMessages::TavroMessage>> delivered;
    bool more = true;
    while (!eventLoop_->stopping.load(std::memory_order_relaxed)) {
        if (!RunUnfinishedWork(&slice) || slice.elapsed() >= kDeliverySlice.count()) break;
        Delivery next;
        {
            const ArdoThreads::MutexLock guard(deliveries_->lock);
            if (deliveries_->waiting.empty()) {
                deliveries_->queued = false;
                more = false;
                break;
            }
            next = std::move(deliveries_->waiting.front());
            deliveries_->waiting.pop_front();
        }
        Signal(next);
        // Told now and then within a slice too: a reader paused for room
        // goes on while the rest of the slice is signalled.
        if ((next.kind == Delivery::Message || next.kind == Delivery::Settled) &&
            ++deliveries_->delivered % kDeliveredTellEvery == 0)
            backlog_->Delivered(deliveries_->delivered);
        if (next.message) delivered.push_back(std::move(next.message));
        if (slice.elapsed() >= kDeliverySlice.count()) break;
    }
    currentSlice_ = nullptr;
    backlog_->Delivered(deliveries_->delivered);
    // Freed on the connection thread: freed here, every message would take
    // the lock of that thread's allocator arena while it parses the next.
    if (!delivered.empty())
        Guarded("Delivered messages", [&] {
            if (const std::shared_ptr<WebsocketClient> client = CurrentClient())
                client->Post([messages = std::move(delivered)]() mutable { messages.clear(); });
        });
    if (more && !eventLoop_->stopping.load(std::memory_order_relaxed))
        QMetaObject::invokeMethod(this, "DeliverWaiting", Qt::QueuedConnection);
}

void QuenbyApiClient::ContinueInSlices(WorkStep step) {
    if (!step) return;
    unfinished_.push_back(std::move(step));
    // Behind the work running now or left before it, which goes first.
    if (workRunning_ || unfinished_.size() > 1) return;
    RunUnfinishedWork(currentSlice_);
}

bool QuenbyApiClient::RunUnfinishedWork(const QElapsedTimer* slice) {
    while (!unfinished_.empty()) {
        StepUnfinishedWork();
        if (slice && slice->elapsed() >= kDeliverySlice.count()) break;
    }
    return unfinished_.empty();
}

// The step is taken out while it runs: a stop meanwhile drops only the rest.
void QuenbyApiClient::StepUnfinishedWork() {
    WorkStep step = std::move(unfinished_.front());
    unfinished_.pop_front();
    bool more = false;
    workRunning_ = true;
    Guarded("Unfinished work of a received message", [&] { more = step(); });
    workRunning_ = false;
    if (more && !eventLoop_->stopping.load(std::memory_order_relaxed)) unfinished_.push_front(std::move(step));
}

void QuenbyApiClient::Signal(const Delivery& delivery) {
    Guarded("Response handler", [&] {
        switch (delivery.kind) {
        case Delivery::Message: SignalMessage(delivery.message); break;
        case Delivery::Settled: break;
        case Delivery::BurstStart: emit receivedBurstStarted(); break;
        case Delivery::BurstEnd: emit receivedBurstEnded(); break;
        case Delivery::Connection:
            qDebug() << delivery.logLine;
            emit vizedoConnectionStatusChanged(VizedoConnectionStatusChangedAction{delivery.connected});
            break;
        case Delivery::Dropped: emit answerDropped(delivery.dropped); break;
        }
    });
}

void QuenbyApiClient::SignalMessage(const std::shared_ptr<QuenbyMessages::TavroMessage>& message) {
    switch (message->GetMessageType()) {
#define ARDO_EMIT(signal, Action, type, Class)                                                                         \
    case type:                                                                                                         \
        if (auto typed = std::dynamic_pointer_cast<const QuenbyMessages::Class>(message)) {                            \
            emit signal(Action{std::move(typed)});                                                                     \
        } else {                                                                                                       \
            qDebug() << "Dropped a received message of type" << type << "that is not a" << #Class;                     \
        }                                                                                                              \
        break;
        ARDO_RECEIVED_ROWS(ARDO_EMIT)
#undef ARDO_EMIT
    default: break;
    }
}

bool QuenbyApiClient::IsRepeatedAnswer(QuenbyMessages::TavroMessage& message) {
    const std::optional<AnswerKey> key = keptAnswerKey(message);
    if (!key || awaitedAnswers_->Take(*key, answerDigest(message))) return false;
    // A gateway that answers twice: the first answer did the work.
    const char* const kind = QuenbyMessages::MessageTypeName(key->messageType);
    if (const std::uint64_t count = supersededLog_.due(kind))
        qDebug().noquote() << "Ignoring a repeated" << kind << QString::fromStdString(ThrottledLog::countNote(count));
    return true;
}

std::size_t QuenbyApiClient::BacklogPeak() const { return backlog_->Peak(); }

std::shared_ptr<WebsocketClient> QuenbyApiClient::CurrentClient() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return websocketClient_;
}

} // namespace tavro_desktopclient

#include "gateway/transport/websocket_server.h"

#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <thread>

#include "api/file_messages.h"
#include "api/message_types.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "gateway/transport/failed_transfer.h"
#include "gateway/transport/peer_address.h"
#include "gateway/transport/tls_material.h"
#include "testing/support/raw_connection.h"
#include "testing/support/reported_count.h"
#include "testing/support/temporary_folder.h"
#include "testing/ws-client/ws_test_client.h"

namespace {

using namespace ArdoVizedo;
using ArdoTesting::ClientFrameHeader;
using ArdoTesting::kContinuation;
using ArdoTesting::kFirstTextFragment;
using ArdoTesting::kLastContinuation;
using ArdoTesting::RawConnection;
using ArdoTesting::ReportedCount;
using ArdoTesting::WsTestClient;
using ArdoTesting::WsTestClientOptions;
using QuenbyMessages::MessageType;
using QuenbyMessages::TavroMessage;
using QuenbyMessages::ToInt;
using namespace std::chrono_literals;

// Only ever reached when a test fails. A sanitized build on two busy cores
// takes seconds over a message of megabytes.
constexpr auto kWait = 20s;

TEST(PeerAddress, LoopbackOnlyUnlessRemoteConnectionsAreAllowed) {
    const std::pair<const char*, bool> rows[] = {
        {"127.0.0.1", true},
        {"::1", true},
        {"::ffff:127.0.0.1", true},
        {"0:0:0:0:0:0:0:1", true},
        {"127.0.0.2", false},
        {"192.168.1.5", false},
        {"::ffff:192.168.1.5", false},
        {"::ffff:127.0.0.2", false},
        {"fe80::1", false},
        {"::", false},
        {"", false},
        {"localhost", false},
        {"127.0.0.1:7882", false},
    };
    for (const auto& [address, local] : rows) {
        EXPECT_EQ(IsPeerAllowed(address, false), local) << address;
        EXPECT_TRUE(IsPeerAllowed(address, true)) << address;
    }
}

TEST(MaxApiMessageBytes, Base64OfTheFileAndAMargin) {
    const std::pair<std::uint32_t, std::size_t> rows[] = {
        {0, 65536},
        {1, 65540},
        {3, 65540},
        {4, 65544},
        {104857600, 139875672}, // the default maximum file size
        {4294967295u, 5726688596},
    };
    for (const auto& [fileSize, bound] : rows) EXPECT_EQ(MaxApiMessageBytes(fileSize), bound) << fileSize;
}

TEST(WebsocketServer, RunWithoutTlsMaterialFails) {
    WebsocketServer server;
    std::ostringstream log;
    EXPECT_THROW(server.run(0, false, 1000, log), std::runtime_error);
    EXPECT_FALSE(server.IsListening());
}

// What the handlers saw, in order; written on the server thread.
class Inbox {
public:
    void Add(const ConnectionHandle& connection, std::shared_ptr<TavroMessage> message, std::string tag = {}) {
        const std::lock_guard lock(mutex_);
        entries_.push_back({connection, std::move(message), std::move(tag)});
        changed_.notify_all();
    }
    struct Entry {
        ConnectionHandle connection;
        std::shared_ptr<TavroMessage> message;
        std::string tag;
    };
    std::vector<Entry> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, kWait, [&] { return entries_.size() >= count; });
        return entries_;
    }
    std::size_t Size() {
        const std::lock_guard lock(mutex_);
        return entries_.size();
    }
    // The messages are let go, as a worker lets go of those it has worked.
    void LetGo() {
        const std::lock_guard lock(mutex_);
        for (Entry& entry : entries_) entry.message.reset();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;
};

struct ServerOptions {
    bool allowRemoteConnections = false;
    std::uint32_t maximumFileSize = 104857600;
    int port = 0;
    ReceiveLimits limits = {};
};

// One server on a thread of its own. Handlers are added before Start.
class RunningServer {
public:
    explicit RunningServer(const std::filesystem::path& folder, ServerOptions options = {}) : options_(options) {
        init_ = server.Init(folder);
        if (!init_.ready) throw std::runtime_error(init_.error);
    }
    ~RunningServer() { Stop(); }

    void Start() {
        thread_ = std::thread([this] {
            try {
                server.run(options_.port, options_.allowRemoteConnections, options_.maximumFileSize, log_,
                           options_.limits);
            } catch (const std::exception& error) {
                runError_ = error.what();
            }
            finished_ = true;
        });
        for (auto waited = 0ms; !server.IsListening() && !finished_ && waited < kWait; waited += 1ms) {
            std::this_thread::sleep_for(1ms);
        }
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server.Stop();
        thread_.join();
    }
    // Only once stopped: the server thread writes both.
    const std::string& RunError() const { return runError_; }
    std::string Log() const { return log_.str(); }

    int Port() const { return server.ListeningPort(); }
    const WebsocketServer::InitResult& Init() const { return init_; }

    std::unique_ptr<WsTestClient> Connect(WsTestClientOptions options = {}) {
        options.port = Port();
        std::string error;
        auto client = WsTestClient::Connect(options, &error);
        EXPECT_NE(client, nullptr) << error;
        return client;
    }

    WebsocketServer server;

private:
    ServerOptions options_;
    WebsocketServer::InitResult init_;
    std::thread thread_;
    std::atomic<bool> finished_{false};
    std::ostringstream log_;
    std::string runError_;
};

class WebsocketServerTest : public ::testing::Test {
protected:
    // One key and certificate for the whole suite: making one takes a while.
    static void SetUpTestSuite() { folder_ = std::make_unique<ArdoTesting::TemporaryFolder>(); }
    static void TearDownTestSuite() { folder_.reset(); }
    static const std::filesystem::path& Folder() { return folder_->Path(); }

private:
    static inline std::unique_ptr<ArdoTesting::TemporaryFolder> folder_;
};

std::unique_ptr<TavroMessage> Bare(MessageType type) { return std::make_unique<TavroMessage>(ToInt(type)); }

TEST_F(WebsocketServerTest, HandsEachMessageToTheHandlersOfItsTypeInOrder) {
    RunningServer running(Folder());
    Inbox inbox;
    std::atomic<std::size_t> countAtOpen{0};
    running.server.AddOpenHandler([&](const ConnectionHandle& connection) {
        countAtOpen = running.server.GetConnectionCount();
        inbox.Add(connection, nullptr, "open");
    });
    running.server.RegisterHandler(ToInt(MessageType::UndoRequest), [&](const auto& connection, const auto& message) {
        inbox.Add(connection, message, "first");
        throw std::runtime_error("a failing handler stops nothing");
    });
    running.server.RegisterHandler(ToInt(MessageType::UndoRequest), [&](const auto& connection, const auto& message) {
        inbox.Add(connection, message, "second");
    });
    running.server.RegisterHandler(ToInt(MessageType::RedoRequest), [&](const auto& connection, const auto& message) {
        inbox.Add(connection, message);
    });
    running.Start();
    auto client = running.Connect();
    ASSERT_NE(client, nullptr);

    client->Send(*Bare(MessageType::RequestEndpointInformation)); // no handler: dropped
    client->Send(*Bare(MessageType::UndoRequest));
    const auto entries = inbox.WaitFor(3);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].tag, "open");
    EXPECT_EQ(countAtOpen, 1u);
    EXPECT_EQ(entries[1].tag, "first");
    EXPECT_EQ(entries[2].tag, "second");
    EXPECT_EQ(entries[1].message->GetMessageType(), ToInt(MessageType::UndoRequest));
    EXPECT_EQ(entries[1].message, entries[2].message);
    EXPECT_FALSE(entries[0].connection.owner_before(entries[1].connection) ||
                 entries[1].connection.owner_before(entries[0].connection));

    // The answer goes back through the handle, from a thread of the test's.
    QuenbyMessages::MessageResponse answer;
    answer.SetStatus(5);
    answer.SetErrorMessage("Connection issues, timeout reached.");
    std::thread([&] { running.server.Send(entries[1].connection, answer); }).join();
    const auto received = client->WaitFor<QuenbyMessages::MessageResponse>(ToInt(MessageType::MessageResponse), kWait);
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->GetStatus(), 5);
    EXPECT_EQ(received->GetErrorMessage(), "Connection issues, timeout reached.");
    EXPECT_EQ(running.server.GetConnectionCount(), 1u);
}

TEST_F(WebsocketServerTest, TextThatIsNoApiMessageIsLoggedAndDropped) {
    RunningServer running(Folder());
    Inbox inbox;
    running.server.RegisterHandler(ToInt(MessageType::UndoRequest), [&](const auto& connection, const auto& message) {
        inbox.Add(connection, message);
    });
    running.Start();
    auto client = running.Connect();
    ASSERT_NE(client, nullptr);
    for (const char* text : {"{}", "[]", "not json", R"({"messageType": 999})"}) client->SendText(text);
    client->Send(*Bare(MessageType::UndoRequest)); // the connection still serves
    EXPECT_EQ(inbox.WaitFor(1).size(), 1u);
    client->Close();
    running.Stop();

    const std::string log = running.Log();
    EXPECT_EQ(ArdoTesting::ReportedCount(log, "Unknown message type recieved"), 4u) << log;
}

// How each websocket ends is one folded line of its kind, with the peer's
// close reason escaped as any text from outside (U+2028 breaks lines in log
// readers too), and the upgrade's answer names no library or version.
TEST_F(WebsocketServerTest, EachWayAConnectionEndsIsOneEscapedLineOfItsKind) {
    RunningServer running(Folder());
    running.Start();
    auto normal = running.Connect();
    auto coded = running.Connect();
    auto dropped = running.Connect();
    auto bare = running.Connect(); // its close frame has no code
    ASSERT_TRUE(normal && coded && dropped && bare);
    EXPECT_EQ(normal->ServerHeader(), "");
    normal->Close();
    ASSERT_TRUE(bare->SendRaw(ArdoTesting::ClientFrameHeader(0, '\x88')));
    ASSERT_TRUE(bare->WaitForClose(kWait).has_value());
    coded->Close(4000, "bye\xe2\x80\xa8"
                       "forged line\xe2\x80\xa9");
    dropped->Drop();
    running.Stop();

    const std::string log = running.Log();
    EXPECT_EQ(ArdoTesting::ReportedCount(log, "Connection opened."), 4u) << log;
    EXPECT_EQ(ArdoTesting::ReportedCount(log, "Connection closed. There are now"), 2u) << log;
    EXPECT_EQ(ArdoTesting::ReportedCount(log, "its peer left without a close"), 1u) << log;
    EXPECT_EQ(
        ArdoTesting::ReportedCount(
            log, "Connection closed by its peer with code 4000 \"bye\\xe2\\x80\\xa8forged line\\xe2\\x80\\xa9\"."),
        1u)
        << log;
    EXPECT_EQ(log.find("\xe2\x80\xa8"), std::string::npos);
    EXPECT_EQ(log.find("WebSocket++"), std::string::npos) << log;
}

// A transfer whose bytes are not Base64 still gets its failed-transfer answer.
TEST_F(WebsocketServerTest, AnUnreadableTransferIsAnsweredUnderItsRequestId) {
    RunningServer running(Folder());
    Inbox inbox;
    running.server.AddUnreadableHandler([&](const ConnectionHandle& connection,
                                            const std::shared_ptr<const WebsocketServer::UnreadableRequest>& request) {
        inbox.Add(connection, nullptr, std::to_string(request->messageType));
        if (auto answer = FailedTransferAnswer(request->messageType, request->requestId)) {
            running.server.Send(connection, *answer);
        }
    });
    running.Start();
    auto client = running.Connect();
    ASSERT_NE(client, nullptr);

    client->SendText(R"({"messageType": 18, "fileContents": "%%%%"})");                // answered without a request id
    client->SendText(R"({"messageType": 103, "fileName": "c.cfg", "data": "AAAA!"})"); // none to answer under
    client->SendText(R"({"messageType": 103, "requestId": 7, "fileName": "a.cfg", "data": "AAAA!"})");
    client->SendText(R"({"messageType": 110, "requestId": 8, "fileName": "b.cfg", "data": "AA AA"})");
    const auto opened = client->WaitFor<QuenbyMessages::OpenFileResponse>(ToInt(MessageType::OpenFileResponse), kWait);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetRequestID(), 7);
    EXPECT_EQ(opened->GetTransferRequestResult(), 3); // Failure_TransferFailure
    const auto merged = client->WaitFor<QuenbyMessages::MergeConfigurationFileResponse>(
        ToInt(MessageType::MergeConfigurationFileResponse), kWait);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetRequestID(), 8);
    EXPECT_EQ(merged->GetResult(), 6); // Failure_TransferFailure
    const auto imported =
        client->WaitFor<QuenbyMessages::ResourceChangeResponse>(ToInt(MessageType::ResourceChangeResponse), kWait);
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(imported->GetResult(), 3);
    const auto entries = inbox.WaitFor(4);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].tag, "18");
    EXPECT_EQ(entries[1].tag, "103");
    EXPECT_EQ(entries[2].tag, "103");
    EXPECT_EQ(entries[3].tag, "110");
    EXPECT_EQ(client->ReceiveText(100ms), std::nullopt); // the one without a request id is not answered
    EXPECT_EQ(FailedTransferAnswer(ToInt(MessageType::SaveFileRequest), 1), nullptr);
}

TEST_F(WebsocketServerTest, AFileOfTheLargestSizePassesAndALargerMessageClosesOnlyItsConnection) {
    constexpr std::uint32_t kLargestFile = 3000;
    RunningServer running(Folder(), {.maximumFileSize = kLargestFile});
    Inbox inbox;
    for (const MessageType type : {MessageType::OpenFileRequest, MessageType::UndoRequest}) {
        running.server.RegisterHandler(
            ToInt(type), [&](const auto& connection, const auto& message) { inbox.Add(connection, message); });
    }
    running.Start();
    auto sender = running.Connect();
    auto flooder = running.Connect();
    ASSERT_NE(sender, nullptr);
    ASSERT_NE(flooder, nullptr);

    QuenbyMessages::OpenFileRequest open;
    open.SetFileName(std::string(200, 'f'));
    open.GetData().assign(kLargestFile, 0xA5);
    sender->Send(open);
    const auto entries = inbox.WaitFor(1);
    ASSERT_EQ(entries.size(), 1u);
    const auto* received = dynamic_cast<const QuenbyMessages::OpenFileRequest*>(entries[0].message.get());
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->GetData().size(), kLargestFile);

    // The server refuses the frame by its header and closes while the rest
    // is still on its way, so the client may see the reset before the 1009.
    flooder->SendText(std::string(MaxApiMessageBytes(kLargestFile) + 1, ' '));
    const auto closed = flooder->WaitForClose(kWait);
    ASSERT_TRUE(closed.has_value());
    EXPECT_TRUE(closed->code == 1009 || closed->code == 1006) << closed->code;

    sender->Send(*Bare(MessageType::UndoRequest));
    EXPECT_EQ(inbox.WaitFor(2).size(), 2u);
    EXPECT_NE(running.Connect(), nullptr);
    sender->Close();
    running.Stop();
    EXPECT_NE(running.Log().find("A message was too large"), std::string::npos) << running.Log();
}

// A request that carries no file is refused long before the file size limit,
// since its parsed tree would take about a hundred times its text: once it
// passes the bound without its first bytes showing a file, not once it is
// whole, wherever its type stands.
TEST_F(WebsocketServerTest, ALongRequestWithoutAFileClosesItsConnectionAndAFileStillPasses) {
    RunningServer running(Folder());
    Inbox inbox;
    for (const MessageType type : {MessageType::OpenFileRequest, MessageType::UndoRequest}) {
        running.server.RegisterHandler(
            ToInt(type), [&](const auto& connection, const auto& message) { inbox.Add(connection, message); });
    }
    running.Start();

    const std::string padding(3 * 1024 * 1024, 'A');
    // Announced whole but sent only past the bound: refused on what arrived.
    for (const std::string& request : {R"({"messageType": 21, "padding": ")" + padding + R"("})",
                                       R"({"fileName": "a.cfg", "data": ")" + padding + R"(", "messageType": 103})"}) {
        SCOPED_TRACE(request.substr(0, 16));
        auto refused = running.Connect();
        ASSERT_NE(refused, nullptr);
        refused->SendRaw(ClientFrameHeader(request.size()) + request.substr(0, 2 * 1024 * 1024 + 64 * 1024));
        const auto closed = refused->WaitForClose(kWait);
        ASSERT_TRUE(closed.has_value());
        EXPECT_EQ(closed->code, 1009);
    }

    auto sender = running.Connect();
    ASSERT_NE(sender, nullptr);
    sender->SendText(R"({"messageType": 103, "requestId": 1, "fileName": "a.cfg", "data": ")" + padding + R"("})");
    const auto entries = inbox.WaitFor(1);
    ASSERT_EQ(entries.size(), 1u);
    const auto* received = dynamic_cast<const QuenbyMessages::OpenFileRequest*>(entries[0].message.get());
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->GetData().size(), padding.size() / 4 * 3);
}

// A message begun and left half-way closes its connection once it has made no
// progress for the stall time-out; a connection idle between messages stays.
TEST_F(WebsocketServerTest, AStalledMessageClosesItsConnectionAndAnIdleOneStays) {
    ServerOptions options;
    options.limits.stallTimeout = 200ms;
    RunningServer running(Folder(), options);
    Inbox inbox;
    running.server.RegisterHandler(ToInt(MessageType::UndoRequest), [&](const auto& connection, const auto& message) {
        inbox.Add(connection, message);
    });
    running.Start();
    auto idle = running.Connect();
    auto stalled = running.Connect();
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(stalled, nullptr);

    ASSERT_TRUE(stalled->SendRaw(ClientFrameHeader(1000) + std::string(14, ' ')));
    const auto closed = stalled->WaitForClose(kWait);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->code, 1008);
    EXPECT_EQ(closed->reason, "message stalled");

    std::this_thread::sleep_for(400ms); // twice the time-out, idle
    idle->Send(*Bare(MessageType::UndoRequest));
    EXPECT_EQ(inbox.WaitFor(1).size(), 1u);
    idle->Close();
    running.Stop();
    const std::string log = running.Log();
    EXPECT_EQ(ReportedCount(log, "message stalled"), 1u) << log;
}

// Connections that announce huge messages hold only what they sent, within
// one budget for all: the one that would pass it is closed with 1009, and the
// others' messages still arrive whole.
TEST_F(WebsocketServerTest, MessagesBeingReceivedShareOneMemoryBudget) {
    ServerOptions options;
    options.limits.memoryBudget = 6 * 1024 * 1024;
    RunningServer running(Folder(), options);
    Inbox inbox;
    running.server.RegisterHandler(
        ToInt(MessageType::OpenFileRequest),
        [&](const auto& connection, const auto& message) { inbox.Add(connection, message); });
    running.Start();

    const std::string file(1536 * 1024, 'A');
    const std::string request =
        R"({"messageType": 103, "requestId": 1, "fileName": "a.cfg", "data": ")" + file + R"("})";
    const std::size_t part = 512 * 1024;
    std::vector<std::unique_ptr<WsTestClient>> clients;
    for (int i = 0; i < 2; ++i) {
        clients.push_back(running.Connect());
        ASSERT_NE(clients.back(), nullptr);
        ASSERT_TRUE(clients.back()->SendRaw(ClientFrameHeader(request.size()) + request.substr(0, part)));
    }
    auto last = running.Connect();
    ASSERT_NE(last, nullptr);
    const std::string huge =
        R"({"messageType": 103, "requestId": 2, "fileName": "b.cfg", "data": ")" + std::string(8 * 1024 * 1024, 'B');
    last->SendRaw(ClientFrameHeader(100 * 1024 * 1024) + huge);
    // Closed while the rest is on its way, so the client may see the reset first.
    const auto closed = last->WaitForClose(kWait);
    ASSERT_TRUE(closed.has_value());
    EXPECT_TRUE(closed->code == 1009 || closed->code == 1006) << closed->code;

    for (const auto& client : clients) ASSERT_TRUE(client->SendRaw(request.substr(part)));
    EXPECT_EQ(inbox.WaitFor(2).size(), 2u);
    running.Stop();
    EXPECT_NE(running.Log().find("message too big for the memory budget"), std::string::npos) << running.Log();
}

// A message in fragments grows with what arrived: fragments about as long as
// the message so far pass, and a continuation that announces far more than
// arrived reserves nothing and closes its connection.
TEST_F(WebsocketServerTest, FragmentedMessagesGrowWithWhatArrived) {
    ServerOptions options;
    options.limits.maxWaitingRequestBytes = 0; // the inbox keeps every request: none is ever worked
    RunningServer running(Folder(), options);
    Inbox inbox;
    running.server.RegisterHandler(
        ToInt(MessageType::OpenFileRequest),
        [&](const auto& connection, const auto& message) { inbox.Add(connection, message); });
    running.Start();

    const std::string request = R"({"messageType": 103, "requestId": 1, "fileName": "a.cfg", "data": ")" +
                                std::string(128 * 1024, 'A') + R"("})";
    auto fragmenting = running.Connect();
    ASSERT_NE(fragmenting, nullptr);
    std::string frames;
    std::size_t at = 0;
    for (const std::size_t length : {1000u, 16000u, 17000u, 34000u}) {
        frames += ClientFrameHeader(length, at == 0 ? kFirstTextFragment : kContinuation) + request.substr(at, length);
        at += length;
    }
    frames += ClientFrameHeader(request.size() - at, kLastContinuation) + request.substr(at);
    ASSERT_TRUE(fragmenting->SendRaw(frames));
    const auto entries = inbox.WaitFor(1);
    ASSERT_EQ(entries.size(), 1u) << running.Log();
    const auto* received = dynamic_cast<const QuenbyMessages::OpenFileRequest*>(entries[0].message.get());
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(received->GetData().size(), 128u * 1024 / 4 * 3);

    auto announcing = running.Connect();
    ASSERT_NE(announcing, nullptr);
    ASSERT_TRUE(announcing->SendRaw(ClientFrameHeader(1, kFirstTextFragment) + "{" +
                                    ClientFrameHeader(100 * 1024 * 1024, kContinuation) + std::string(4096, 'A')));
    const auto closed = announcing->WaitForClose(kWait);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->code, 1009);
    fragmenting->SendRaw(ClientFrameHeader(request.size()) + request); // the connection is served still
    EXPECT_EQ(inbox.WaitFor(2).size(), 2u);
}

// A running server that counts the requests it is sent, and desktops:
// connections that have sent a valid request, as a desktop does at once.
class CountingServer {
public:
    CountingServer(const std::filesystem::path& folder, ServerOptions options) : running(folder, options) {
        running.server.RegisterHandler(
            ToInt(MessageType::UndoRequest),
            [this](const auto& connection, const auto& message) { inbox.Add(connection, message); });
        running.Start();
    }
    std::unique_ptr<WsTestClient> Desktop(WsTestClientOptions options = {}) {
        auto client = running.Connect(options);
        if (!client || !client->Send(*Bare(MessageType::UndoRequest))) return nullptr;
        ++requests;
        if (inbox.WaitFor(requests).size() != requests) return nullptr;
        return client;
    }

    Inbox inbox; // before the server, whose thread adds to it
    RunningServer running;
    std::size_t requests = 0;
};

// At the connection cap, connections that have sent a valid request keep
// their places: a new one is refused, with one log line per interval, and
// served again once another leaves.
TEST_F(WebsocketServerTest, AtTheCapDesktopsKeepTheirPlacesAndNewConnectionsAreRefused) {
    ServerOptions options;
    options.limits.maxConnections = 2;
    CountingServer server(Folder(), options);
    RunningServer& running = server.running;
    auto first = server.Desktop();
    auto second = server.Desktop();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (int i = 0; i < 3; ++i) {
        WsTestClientOptions refused;
        refused.port = running.Port();
        EXPECT_EQ(WsTestClient::Connect(refused), nullptr);
    }
    first->Close();
    first.reset();
    std::unique_ptr<WsTestClient> again;
    std::size_t refusedAgain = 0; // until the server has seen the first go
    for (auto waited = 0ms; !again && waited < kWait; waited += 20ms) {
        WsTestClientOptions retry;
        retry.port = running.Port();
        again = WsTestClient::Connect(retry);
        if (!again) {
            ++refusedAgain;
            std::this_thread::sleep_for(20ms);
        }
    }
    ASSERT_NE(again, nullptr);
    again->Close();
    second->Close();
    running.Stop();
    const std::string log = running.Log();
    EXPECT_EQ(ReportedCount(log, "Refusing connections: 2 are open"), 3 + refusedAgain) << log;
}

// No one holds the server by doing nothing: at the cap the oldest
// connection without a request gives way, past the handshake cap the oldest
// handshake does, and an open websocket that sends no request is closed
// after the idle time-out, while a desktop stays however long it is idle.
TEST_F(WebsocketServerTest, ConnectionsThatSendNothingGiveWayAndDesktopsStay) {
    ServerOptions options;
    options.limits.maxConnections = 3;
    options.limits.maxUnfinishedHandshakes = 2;
    options.limits.idleWithoutRequestTimeout = 300ms;
    CountingServer server(Folder(), options);
    RunningServer& running = server.running;

    auto desktop = server.Desktop();
    ASSERT_NE(desktop, nullptr);
    // Two handshakes that never start, then a third: the oldest gives way.
    std::vector<std::unique_ptr<RawConnection>> silent;
    for (int i = 0; i < 3; ++i) silent.push_back(std::make_unique<RawConnection>(running.Port()));
    EXPECT_TRUE(silent[0]->ClosedByPeer(kWait));
    // At the cap (the desktop and two handshakes), a new desktop is served
    // and the oldest handshake gives way.
    auto next = server.Desktop();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(silent[1]->ClosedByPeer(kWait));

    // An open websocket without a request: closed after the idle time-out.
    auto idle = running.Connect();
    ASSERT_NE(idle, nullptr);
    const auto closed = idle->WaitForClose(kWait);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->code, 1008);
    EXPECT_EQ(closed->reason, "no request");

    std::this_thread::sleep_for(600ms); // twice the time-out, idle
    for (auto* client : {desktop.get(), next.get()}) ASSERT_TRUE(client->Send(*Bare(MessageType::UndoRequest)));
    EXPECT_EQ(server.inbox.WaitFor(4).size(), 4u);
    running.Stop();
    const std::string log = running.Log();
    EXPECT_EQ(ReportedCount(log, "Unfinished handshakes: 2, the most served; the oldest gave way"), 2u) << log;
    EXPECT_EQ(ReportedCount(log, "Connections: 3 are open, the most served; the oldest that sent no request gave way"),
              1u)
        << log;
    EXPECT_EQ(ReportedCount(log, "Closing connections that sent no request within 300 ms"), 1u) << log;
}

// With remote peers allowed one address holds at most a quarter of the cap;
// another address is still served.
TEST_F(WebsocketServerTest, OneAddressHoldsAtMostItsShareOfTheCap) {
    ServerOptions options;
    options.allowRemoteConnections = true;
    options.limits.maxConnections = 8;
    CountingServer server(Folder(), options);
    RunningServer& running = server.running;
    auto first = server.Desktop();
    auto second = server.Desktop();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    WsTestClientOptions third;
    third.port = running.Port();
    EXPECT_EQ(WsTestClient::Connect(third), nullptr);
    EXPECT_NE(server.Desktop({.sourceAddress = "127.0.0.2"}), nullptr);
    running.Stop();
    const std::string log = running.Log();
    EXPECT_EQ(ReportedCount(log, "Refusing connections from 127.0.0.1: 2 are open from there"), 1u) << log;
}

TEST_F(WebsocketServerTest, RefusesTls11AndAcceptsTls12AndNewer) {
    RunningServer running(Folder());
    running.Start();
    std::string error;
    EXPECT_EQ(WsTestClient::Connect({.port = running.Port(), .maxTlsVersion = TLS1_1_VERSION}, &error), nullptr);
    EXPECT_FALSE(error.empty());

    const auto tls12 = running.Connect({.maxTlsVersion = TLS1_2_VERSION});
    ASSERT_NE(tls12, nullptr);
    EXPECT_EQ(tls12->TlsVersion(), "TLSv1.2");
    const auto newest = running.Connect();
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->TlsVersion(), "TLSv1.3");
}

TEST_F(WebsocketServerTest, KeepsItsCertificateAcrossRestarts) {
    ArdoTesting::TemporaryFolder profile;
    std::string first;
    {
        RunningServer running(profile.Path());
        EXPECT_TRUE(running.Init().created);
        running.Start();
        const auto client = running.Connect();
        ASSERT_NE(client, nullptr);
        first = CertificateFingerprint(client->PeerCertificate());
        EXPECT_EQ(first, running.Init().fingerprint);
    }
    RunningServer again(profile.Path());
    EXPECT_FALSE(again.Init().created);
    again.Start();
    const auto client = again.Connect();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(CertificateFingerprint(client->PeerCertificate()), first);
    EXPECT_EQ(first.size(), 32u * 3 - 1);
}

TEST_F(WebsocketServerTest, StopClosesEveryOpenConnectionAndRunReturns) {
    RunningServer running(Folder());
    Inbox opened;
    Inbox inbox;
    running.server.AddOpenHandler([&](const ConnectionHandle& connection) { opened.Add(connection, nullptr, "open"); });
    running.server.AddCloseHandler(
        [&](const ConnectionHandle& connection) { inbox.Add(connection, nullptr, "close"); });
    running.Start();
    auto one = running.Connect();
    auto two = running.Connect();
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // The client sees the handshake before the server has opened the connection.
    ASSERT_EQ(opened.WaitFor(2).size(), 2u);

    std::thread([&] { running.server.Stop(); }).join();
    for (auto* client : {one.get(), two.get()}) {
        const auto closed = client->WaitForClose(kWait);
        ASSERT_TRUE(closed.has_value());
        EXPECT_EQ(closed->code, WebsocketServer::kShutdownCloseCode);
        EXPECT_EQ(closed->reason, "Shutdown socket close");
    }
    running.Stop(); // joins: run has returned
    EXPECT_TRUE(running.RunError().empty()) << running.RunError();
    EXPECT_EQ(inbox.WaitFor(2).size(), 2u);
    EXPECT_EQ(running.server.GetConnectionCount(), 0u);
    EXPECT_FALSE(running.server.IsListening());
}

TEST_F(WebsocketServerTest, SendsFromManyThreadsKeepEachThreadsOrderAndFailOnceClosed) {
    RunningServer running(Folder());
    Inbox inbox;
    running.server.AddOpenHandler([&](const ConnectionHandle& connection) { inbox.Add(connection, nullptr, "open"); });
    running.server.AddCloseHandler(
        [&](const ConnectionHandle& connection) { inbox.Add(connection, nullptr, "close"); });
    running.Start();
    auto client = running.Connect();
    ASSERT_NE(client, nullptr);
    const ConnectionHandle connection = inbox.WaitFor(1).at(0).connection;

    constexpr int kPerThread = 50;
    std::vector<std::thread> senders;
    for (int thread = 0; thread < 2; ++thread) {
        senders.emplace_back([&, thread] {
            for (int i = 0; i < kPerThread; ++i) {
                QuenbyMessages::MessageResponse message;
                message.SetStatus(thread * 1000 + i);
                running.server.Send(connection, message);
            }
        });
    }
    for (auto& sender : senders) sender.join();
    int next[2] = {0, 0};
    for (int i = 0; i < 2 * kPerThread; ++i) {
        const auto message =
            client->WaitFor<QuenbyMessages::MessageResponse>(ToInt(MessageType::MessageResponse), kWait);
        ASSERT_NE(message, nullptr);
        const int thread = message->GetStatus() / 1000;
        EXPECT_EQ(message->GetStatus() % 1000, next[thread]++);
    }

    client->Close();
    ASSERT_EQ(inbox.WaitFor(2).size(), 2u);
    QuenbyMessages::MessageResponse late;
    EXPECT_THROW(running.server.Send(connection, late), std::runtime_error);
    EXPECT_EQ(running.server.GetConnectionCount(), 0u);
}

// Requests a handler keeps, as the worker's lanes keep them until they are
// worked, count against their connection's backlog: past its mark the
// server reads that connection no more (a message it cut off is no stalled
// one, however long it waits) while it reads the others, and once they have
// been let go it reads on, and every request comes in order.
TEST_F(WebsocketServerTest, AConnectionWhoseRequestsWaitIsReadOnOnceTheyAreWorked) {
    const auto request = [](int number) {
        QuenbyMessages::MessageResponse message;
        message.SetStatus(number);
        message.SetErrorMessage(std::string(1000, 'x')); // the size of a small request's parsed form
        return QuenbyMessages::WriteQuenbyMessage(message);
    };
    const auto burst = [&](int from, int to) {
        std::string frames;
        for (int number = from; number < to; ++number)
            frames += ClientFrameHeader(request(number).size()) + request(number);
        return frames;
    };
    ServerOptions options;
    // The tenth request passes it.
    options.limits.maxWaitingRequestBytes = 10 * RequestBacklog::EstimateRequestBytes(request(0), SIZE_MAX) - 1;
    options.limits.stallTimeout = 200ms;
    RunningServer running(Folder(), options);
    Inbox kept;
    Inbox others;
    running.server.RegisterHandler(
        ToInt(MessageType::MessageResponse), [&](const auto& connection, const auto& message) {
            const auto* response = dynamic_cast<const QuenbyMessages::MessageResponse*>(message.get());
            kept.Add(connection, message, response ? std::to_string(response->GetStatus()) : "");
        });
    running.server.RegisterHandler(ToInt(MessageType::UndoRequest), [&](const auto& connection, const auto& message) {
        others.Add(connection, message);
    });
    running.Start();
    auto busy = running.Connect();
    auto other = running.Connect();
    ASSERT_TRUE(busy && other);

    // One read brings the ten and the start of the next.
    const std::string cutOff = ClientFrameHeader(request(10).size()) + request(10);
    ASSERT_TRUE(busy->SendRaw(burst(0, 10) + cutOff.substr(0, 100)));
    ASSERT_EQ(kept.WaitFor(10).size(), 10u);
    ASSERT_TRUE(other->Send(*Bare(MessageType::UndoRequest)));
    EXPECT_EQ(others.WaitFor(1).size(), 1u) << "another connection is read";
    constexpr int kRequests = 300;
    std::thread sender([&] { EXPECT_TRUE(busy->SendRaw(cutOff.substr(100) + burst(11, kRequests))); });
    std::this_thread::sleep_for(3 * options.limits.stallTimeout);
    EXPECT_EQ(kept.Size(), 10u) << "read on while its requests wait";

    for (const auto until = std::chrono::steady_clock::now() + kWait;
         kept.Size() < kRequests && std::chrono::steady_clock::now() < until;) {
        kept.LetGo();
        std::this_thread::sleep_for(1ms);
    }
    sender.join();
    kept.LetGo();
    const auto entries = kept.WaitFor(kRequests);
    ASSERT_EQ(entries.size(), std::size_t{kRequests});
    for (int number = 0; number < kRequests; ++number) EXPECT_EQ(entries[number].tag, std::to_string(number));

    // Paused again, its peer gone: the answers to it fail, and it ends all
    // the same, its requests still kept.
    ASSERT_TRUE(busy->SendRaw(burst(0, 10)));
    ASSERT_EQ(kept.WaitFor(kRequests + 10).size(), std::size_t{kRequests + 10});
    busy->Drop();
    QuenbyMessages::MessageResponse answer;
    try {
        for (const auto until = std::chrono::steady_clock::now() + kWait; std::chrono::steady_clock::now() < until;) {
            running.server.Send(entries[0].connection, answer);
            std::this_thread::sleep_for(10ms);
        }
    } catch (const WebsocketServer::ConnectionGone&) {
    }
    EXPECT_EQ(running.server.GetConnectionCount(), 1u);
    kept.LetGo();
    other->Close();
    running.Stop();
    const std::string log = running.Log();
    EXPECT_GT(ReportedCount(log, "bytes of its requests wait to be worked"), 0u) << log;
    EXPECT_EQ(log.find("message stalled"), std::string::npos) << log;
}

TEST_F(WebsocketServerTest, RefusesPeersOtherThanLoopbackUnlessRemoteConnectionsAreAllowed) {
    // 127.0.0.2 reaches the loopback listener but is not a desktop on this host.
    RunningServer local(Folder());
    local.Start();
    std::string error;
    EXPECT_EQ(WsTestClient::Connect({.port = local.Port(), .sourceAddress = "127.0.0.2"}, &error), nullptr);
    EXPECT_NE(local.Connect({.host = "::1"}), nullptr);

    RunningServer remote(Folder(), {.allowRemoteConnections = true});
    remote.Start();
    EXPECT_NE(remote.Connect({.sourceAddress = "127.0.0.2"}), nullptr);
    EXPECT_NE(remote.Connect({.host = "::1"}), nullptr);
}

// Run by CTest inside a network namespace with a second interface, whose
// address it passes in ARDO_TEST_SECOND_ADDRESS.
TEST_F(WebsocketServerTest, SecondInterfaceIsServedOnlyWhenRemoteConnectionsAreAllowed) {
    const char* second = std::getenv("ARDO_TEST_SECOND_ADDRESS");
    if (!second) GTEST_SKIP() << "needs a second interface (CTest runs this in a network namespace)";
    RunningServer local(Folder());
    local.Start();
    std::string error;
    EXPECT_EQ(WsTestClient::Connect({.host = second, .port = local.Port()}, &error), nullptr);
    EXPECT_EQ(WsTestClient::Connect({.port = local.Port(), .sourceAddress = second}, &error), nullptr);
    EXPECT_NE(local.Connect(), nullptr);

    RunningServer remote(Folder(), {.allowRemoteConnections = true});
    remote.Start();
    EXPECT_NE(remote.Connect({.host = second}), nullptr);
}

TEST_F(WebsocketServerTest, APortInUseFailsTheRun) {
    RunningServer first(Folder());
    first.Start();
    RunningServer second(Folder(), {.port = first.Port()});
    second.Start();
    second.Stop();
    EXPECT_NE(second.RunError().find("cannot listen"), std::string::npos) << second.RunError();
    EXPECT_NE(first.Connect(), nullptr);
}

} // namespace

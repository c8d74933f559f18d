// Discovery between two network namespaces that each test creates: the
// gateway side (192.0.2.1 on a veth, plus a second interface that is down)
// and a frame side (192.0.2.2) that answers probes. Nothing leaves them.

#include "gateway/comm/tessel_device_discovery.h"

#include "gateway/comm/tests/log_capture.h"
#include "gateway/comm/tests/network_namespace.h"
#include "protocol/messages/discovery_messages.h"
#include "protocol/messages/factory.h"
#include "protocol/messages/tests/test_support.h"
#include "testing/frame-emulator/discovery_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using ArdoComm::FrameDiscoveryData;
using CommTest::ipv4;
using CommTest::LogCapture;
using TestSupport::Bytes;
using TestSupport::bytes;

constexpr std::uint32_t kGatewayAddress = ipv4(192, 0, 2, 1);
constexpr std::uint32_t kRespondingFrameAddress = ipv4(192, 0, 2, 2);
constexpr std::uint16_t kProbePort = 27410;
// The listener receives on this port and unicast probes leave from it, while broadcast probes must
// come from a different port. The tests also send datagrams straight to it and, in one case,
// occupy it.
constexpr std::uint16_t kReplyPort = 27411;

/// A frame around an unescaped payload whose bytes need no escape.
Bytes frameOf(std::uint16_t type, const Bytes& payload) {
    // The type is split over two header bytes: the low eight bits, then bits 8 and 9 moved to bits
    // 4 and 5 of the next byte. 280 is 0x118 and gives 0x18 and 0x10; 222 is 0xDE and gives 0xDE
    // and 0x00.
    return TestSupport::frame(0xFFFF, static_cast<std::uint8_t>(type), static_cast<std::uint8_t>((type >> 4) & 0x30),
                              0x00, payload);
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// NetworkBroadcast reply: type 3, active, 4 sessions, 3 free, partner
// 192.0.2.99, "Alpha", "Main", frame 1 of 2.
const Bytes kBroadcastPayload = join({bytes({0x03, 0x01, 0x00, 0x04, 0x00, 0x03, 0xC0, 0x00, 0x02, 0x63}),
                                      bytes({0x05, 'A', 'l', 'p', 'h', 'a', 0x04, 'M', 'a', 'i', 'n', 0x01, 0x02})});

// WexamDiscovery reply: type 10, frame 0 of 1, "Bravo" padded to 8, MAC,
// address 198.51.100.7, partner present with its MAC and 198.51.100.8,
// flag set, value 7 and flag 0.
const Bytes kUnicastPayload =
    join({bytes({0x0A, 0x00, 0x00, 0x01, 0x08, 'B', 'r', 'a', 'v', 'o', 0x00, 0x00, 0x00}),
          bytes({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0xC6, 0x33, 0x64, 0x07}),
          bytes({0x01, 0x00, 0x11, 0x22, 0x33, 0x44, 0x56, 0xC6, 0x33, 0x64, 0x08, 0x01, 0x07, 0x00})});

// The payload holds no address of the frame itself, so the caller passes the one the reply came
// from. Fields not assigned here, such as the MAC address and the reply flag, stay unset and are
// expected unset in the result.
FrameDiscoveryData expectedBroadcastRecord(std::uint32_t sender) {
    FrameDiscoveryData data;
    data.deviceType = 3;
    data.isActive = true;
    data.maxSessions = 4;
    data.availableSessions = 3;
    data.ipPartner = ipv4(192, 0, 2, 99);
    data.name = std::string("Alpha");
    data.description = std::string("Main");
    data.frameId = 1;
    data.frameCount = 2;
    data.ipAddress = sender;
    return data;
}

// Unlike the broadcast record, this one takes its address from the payload. Activity, session
// counts and description are left unset because this kind of reply does not carry them.
FrameDiscoveryData expectedUnicastRecord() {
    FrameDiscoveryData data;
    data.deviceType = 10;
    data.frameId = 0;
    data.frameCount = 1;
    data.name = std::string("Bravo");
    data.macAddress = Tessel::Model::MACAddress("00:11:22:33:44:55");
    data.ipAddress = ipv4(198, 51, 100, 7);
    data.ipPartner = ipv4(198, 51, 100, 8);
    data.partnerMacAddress = Tessel::Model::MACAddress("00:11:22:33:44:56");
    data.replyFlag = true;
    data.trailingValue = 7;
    data.trailingFlag = false;
    return data;
}

// Gives null both for a frame that no message is created from and for one whose payload does not
// decode, so callers assert on the result first. Decoding happens here, while the bytes exist:
// callers pass a temporary frame that is gone once their statement ends.
std::unique_ptr<Tessel::TesselMessage> readReply(const Bytes& frame) {
    auto message = Tessel::createMessage(frame.data(), frame.size());
    if (!message || !message->Deserialize()) {
        return nullptr;
    }
    return message;
}

TEST(FrameDiscoveryData, BroadcastReplyTakesTheSenderAddress) {
    const auto reply = readReply(frameOf(222, kBroadcastPayload));
    ASSERT_TRUE(reply);
    const auto data = ArdoComm::discoveryDataOf(*reply, ipv4(10, 0, 0, 7));
    ASSERT_TRUE(data);
    EXPECT_EQ(*data, expectedBroadcastRecord(ipv4(10, 0, 0, 7)));
    EXPECT_FALSE(data->macAddress.isSet());
    EXPECT_FALSE(data->replyFlag.isSet());
}

TEST(FrameDiscoveryData, UnicastReplyTakesItsOwnAddressAndOptionalParts) {
    struct Case {
        const char* what;
        Bytes payload;
        bool partner;
        bool trailing;
    };
    // The full payload has 13 + 10 + 14 = 37 bytes. Cutting two removes the value 7 and the flag
    // 0; the case that cuts one byte keeps the value but must still yield neither field, since the
    // two are taken as a pair.
    const Bytes withoutTrailing(kUnicastPayload.begin(), kUnicastPayload.end() - 2);
    Bytes withoutPartner = withoutTrailing;
    // Offset 23 is the first byte of the third group, after 13 and 10 bytes. The partner's MAC and
    // address stay in the payload behind the cleared marker, so the case shows that they are
    // skipped and the flag after them is still read.
    withoutPartner[23] = 0x00; // partner-present byte
    const Case cases[] = {
        {"everything", kUnicastPayload, true, true},
        {"one closing byte only", Bytes(kUnicastPayload.begin(), kUnicastPayload.end() - 1), true, false},
        {"no closing bytes", withoutTrailing, true, false},
        {"partner not marked", withoutPartner, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = readReply(frameOf(280, c.payload));
        ASSERT_TRUE(reply);
        const auto data = ArdoComm::discoveryDataOf(*reply, kRespondingFrameAddress);
        ASSERT_TRUE(data);
        auto expected = expectedUnicastRecord();
        if (!c.partner) {
            expected.ipPartner.reset();
            expected.partnerMacAddress.reset();
        }
        if (!c.trailing) {
            expected.trailingValue.reset();
            expected.trailingFlag.reset();
        }
        EXPECT_EQ(*data, expected);
        EXPECT_FALSE(data->isActive.isSet());
        EXPECT_FALSE(data->description.isSet());
        EXPECT_FALSE(data->maxSessions.isSet());
    }
}

TEST(FrameDiscoveryData, OtherMessagesGiveNoRecord) {
    // The message itself must decode, which the next assertion checks; otherwise the missing
    // record would only prove that the frame was unreadable.
    const auto reply = readReply(frameOf(56, bytes({0x01})));
    ASSERT_TRUE(reply);
    EXPECT_FALSE(ArdoComm::discoveryDataOf(*reply, kRespondingFrameAddress));
}

// ---- the two namespaces ------------------------------------------------------------

/// The emulated frame's identity: what the golden records above carry, the
/// unicast fields of the second one.
ArdoTesting::DiscoveryIdentity frameIdentity() {
    ArdoTesting::DiscoveryIdentity id;
    id.deviceType = 3;
    id.active = true;
    id.maxSessions = 4;
    id.availableSessions = 3;
    id.partnerAddress = ipv4(192, 0, 2, 99);
    id.name = "Alpha";
    id.description = "Main";
    id.frameId = 1;
    id.frameCount = 2;
    id.address = ipv4(198, 51, 100, 7);
    id.macAddress = Tessel::Model::MACAddress("00:11:22:33:44:55");
    id.partnerMacAddress = Tessel::Model::MACAddress("00:11:22:33:44:56");
    id.replyFlag = true;
    id.trailing = std::make_pair(std::uint8_t{7}, false);
    return id;
}

// Starts from the golden unicast record and replaces the fields in which frameIdentity differs,
// for example device type 3 instead of 10. Own address, both MAC addresses, reply flag and closing
// pair are the same in both, so a change to either function must be carried over here.
FrameDiscoveryData expectedUnicastRecordOfTheFrame() {
    auto data = expectedUnicastRecord();
    data.deviceType = 3;
    data.name = std::string("Alpha");
    data.frameId = 1;
    data.frameCount = 2;
    data.ipPartner = ipv4(192, 0, 2, 99);
    return data;
}

/// Collects the published records. The record list outlives the collector
/// while a callback may still run on the listener thread.
class Results {
public:
    // The callback captures the shared state and not the collector, so a call still running on the
    // listener thread finds a live mutex and list. It notifies after releasing the lock, so a
    // woken waiter can take the mutex at once.
    explicit Results(ArdoComm::TesselDeviceDiscovery& discovery)
        : state_(std::make_shared<State>()),
          token_(discovery.discovered.Subscribe([state = state_](const FrameDiscoveryData& data) {
              {
                  std::lock_guard lock(state->mutex);
                  state->records.push_back(data);
              }
              state->changed.notify_all();
          })) {}

    // Waits for at least n records and gives false after five seconds. The predicate is tested
    // before sleeping, so records that arrived before the call count as well.
    bool waitFor(std::size_t n) {
        std::unique_lock lock(state_->mutex);
        return state_->changed.wait_for(lock, 5s, [&] { return state_->records.size() >= n; });
    }
    std::vector<FrameDiscoveryData> records() const {
        std::lock_guard lock(state_->mutex);
        return state_->records;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<FrameDiscoveryData> records;
    };
    // Must stay declared before token_: the token's initializer copies this pointer into the
    // callback, and members are initialized in the order of declaration.
    std::shared_ptr<State> state_;
    EventPublisher<const FrameDiscoveryData&>::Token token_;
};

// SetUp builds the network and starts the responder; the discovery object is made on first use by
// discovery(). Work that opens sockets or starts threads goes through onGatewaySide, because on
// Linux a socket belongs to the namespace of the thread that creates it and a new thread inherits
// its creator's namespace.
class DiscoveryNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        // The chain stops at the first command that fails. The order matters: a link must exist
        // before it gets an address or is brought up, and veth1 is created directly inside the
        // frame's namespace. A skip here keeps the test body from running, yet TearDown still
        // runs.
        if (!gateway_.ok() || !frame_.ok() ||
            !gateway_.ip("link add veth0 type veth peer name veth1 netns " + frame_.name()) ||
            !gateway_.ip("addr add 192.0.2.1/24 dev veth0") || !gateway_.ip("link set veth0 up") ||
            !frame_.ip("addr add 192.0.2.2/24 dev veth1") || !frame_.ip("link set veth1 up") ||
            // A second interface with an address that stays down: never probed from.
            !gateway_.ip("link add veth2 type veth peer name veth3") ||
            !gateway_.ip("addr add 198.51.100.1/24 dev veth2")) {
            GTEST_SKIP() << "network namespaces unavailable (needs root and iproute2): discovery not exercised";
        }
        gatewaySide_.emplace(gateway_);
        frameSide_.emplace(frame_);
        if (!gatewaySide_->entered() || !frameSide_->entered()) {
            GTEST_SKIP() << "cannot enter the test's network namespaces";
        }
        responder_.emplace(frameIdentity());
        frameSide_->run([this] { responder_->start(); }); // binds in the frame's namespace
    }
    void TearDown() override {
        // Discovery may be absent, after a skip or when a test has reset it. It is stopped before
        // the responder and the namespace threads go, so its own threads do not outlast the
        // network they use.
        if (discovery_) {
            discovery_->Stop();
            discovery_.reset();
        }
        responder_.reset();
        frameSide_.reset();
        gatewaySide_.reset();
    }

    /// Discovery lives on the gateway side: its threads and sockets are made there.
    ArdoComm::TesselDeviceDiscovery& discovery() {
        // Built once and then reused, so a test can subscribe before anything is started.
        // Constructing it on the test's thread is fine as long as Start and DiscoverAddresses run
        // on the gateway side.
        if (!discovery_) {
            ArdoComm::DiscoverySettings settings;
            settings.pollInterval = 50ms;
            settings.listenerReadyTimeout = 300ms;
            discovery_.emplace(settings);
        }
        return *discovery_;
    }
    void onGatewaySide(std::function<void()> work) { gatewaySide_->run(std::move(work)); }

    // Members are destroyed in reverse order, so the log capture, declared first, is still there
    // while discovery, the responder and the namespaces go and may log.
    LogCapture log_;
    CommTest::NetworkNamespace gateway_{"gw"};
    CommTest::NetworkNamespace frame_{"fr"};
    std::optional<CommTest::NamespaceThread> gatewaySide_;
    std::optional<CommTest::NamespaceThread> frameSide_;
    std::optional<ArdoTesting::DiscoveryResponder> responder_;
    std::optional<ArdoComm::TesselDeviceDiscovery> discovery_;
};

TEST_F(DiscoveryNetwork, BroadcastsFromEveryUpInterfaceAndPublishesReplies) {
    // Subscribed before Start, so the reply to the very first probe cannot slip past the
    // collector.
    Results results(discovery());
    onGatewaySide([&] { discovery().Start(); });
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_EQ(results.records().front(), expectedBroadcastRecord(kRespondingFrameAddress));
    ASSERT_TRUE(log_.waitFor("Discovery: Sending NetworkBroadcast", 3)); // repeats at the interval
    ASSERT_TRUE(results.waitFor(3));                                     // every reply is published, repeats included
    for (const auto& probe : responder_->probes()) {
        EXPECT_EQ(probe.type, 222);
        EXPECT_EQ(probe.source, kGatewayAddress); // not from the down interface, not from loopback
        EXPECT_NE(probe.sourcePort, kReplyPort);  // an ephemeral port of its own
    }
    EXPECT_GE(log_.count("Discovery: reply from 192.0.2.2 - "), 1u);
    EXPECT_EQ(log_.count("Discovery: Sending message async failed"), 0u);
}

TEST_F(DiscoveryNetwork, SecondStartOnlyLogs) {
    onGatewaySide([&] {
        discovery().Start();
        discovery().Start();
    });
    ASSERT_TRUE(log_.waitFor("Discovery: Poll start"));
    // Both calls log that they are starting, but one poll thread and one listener come of them:
    // the counts below stay at 1.
    EXPECT_EQ(log_.count("Discovery starting..."), 2u);
    EXPECT_EQ(log_.count("Discovery: Poll start"), 1u);
    EXPECT_EQ(log_.count("Discovery: Listener signaling ready"), 1u);
    EXPECT_TRUE(discovery().IsPolling());
}

TEST_F(DiscoveryNetwork, StartAfterStopListensAndBroadcastsAgain) {
    onGatewaySide([&] { discovery().Start(); });
    ASSERT_TRUE(log_.waitFor("Discovery: Sending NetworkBroadcast"));
    onGatewaySide([&] { discovery().Stop(); });
    // No waiting from here on: Stop must return with both threads ended and their closing lines
    // logged, or these checks would fail.
    EXPECT_FALSE(discovery().IsPolling());
    EXPECT_FALSE(discovery().IsListening());
    EXPECT_EQ(log_.count("Discovery: Poll ended"), 1u);
    EXPECT_EQ(log_.count("Discovery: Listener ended"), 1u);
    EXPECT_EQ(log_.count("Discovery stopped."), 1u);

    // Created after the stop, so the record awaited below can only come from the second run. The
    // log, in contrast, still holds the first run's lines, hence the counts of 2.
    Results results(discovery());
    onGatewaySide([&] { discovery().Start(); });
    ASSERT_TRUE(log_.waitFor("Discovery: Poll start", 2));
    EXPECT_EQ(log_.count("Discovery: Listener signaling ready"), 2u);
    ASSERT_TRUE(results.waitFor(1)); // the new listener receives
}

TEST_F(DiscoveryNetwork, UnicastProbeGoesOnlyToUsableAddressesFromTheReplyPort) {
    Results results(discovery());
    // Of the three addresses, 0 and the loopback address must be passed over, leaving one probe.
    // The shorter log text checked below matches a probe to whatever address, so its count of 1
    // rules out the other two.
    onGatewaySide([&] { discovery().DiscoverAddresses({0, ipv4(127, 0, 0, 1), kRespondingFrameAddress}); });
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_EQ(results.records().front(), expectedUnicastRecordOfTheFrame()); // the payload's address, not the sender's
    const auto probes = responder_->probes();
    ASSERT_EQ(probes.size(), 1u);
    EXPECT_EQ(probes[0].type, 280);
    EXPECT_EQ(probes[0].source, kGatewayAddress);
    EXPECT_EQ(probes[0].sourcePort, kReplyPort);
    EXPECT_EQ(log_.count("Discovery: Sending WexamDiscovery to 192.0.2.2"), 1u);
    EXPECT_EQ(log_.count("Discovery: Sending WexamDiscovery"), 1u);
    EXPECT_FALSE(discovery().IsPolling()); // a unicast probe starts no broadcast cycle
}

TEST_F(DiscoveryNetwork, ListenerKeepsReceivingAfterBadDatagrams) {
    Results results(discovery());
    // An empty list starts the listener without sending a probe, so what arrives on the reply port
    // is just what the test sends.
    onGatewaySide([&] { discovery().DiscoverAddresses({}); });
    ASSERT_TRUE(log_.waitFor("Discovery: Listener signaling ready"));

    const Bytes garbage = bytes({0x01, 0x02, 0x03});
    // Each datagram is followed by a wait for its own log line, which ties each outcome to its
    // input: undecodable bytes, then a valid message that is no discovery reply, then a real
    // reply. The final count of one shows that the first two published nothing.
    responder_->sendTo(garbage, kGatewayAddress, kReplyPort);
    ASSERT_TRUE(log_.waitFor("Discovery: Unable to deserialize ping response (3 bytes)"));
    responder_->sendTo(frameOf(56, bytes({0x01})), kGatewayAddress, kReplyPort);
    ASSERT_TRUE(log_.waitFor("Discovery: Unexpected ping response "));
    responder_->sendTo(frameOf(222, kBroadcastPayload), kGatewayAddress, kReplyPort);
    ASSERT_TRUE(results.waitFor(1));
    EXPECT_EQ(results.records().size(), 1u);
}

TEST_F(DiscoveryNetwork, ThrowingSubscriberDoesNotEndListening) {
    auto thrower =
        discovery().discovered.Subscribe([](const FrameDiscoveryData&) { throw std::runtime_error("boom"); });
    Results results(discovery());
    onGatewaySide([&] { discovery().DiscoverAddresses({}); });
    ASSERT_TRUE(log_.waitFor("Discovery: Listener signaling ready"));
    responder_->sendTo(frameOf(222, kBroadcastPayload), kGatewayAddress, kReplyPort);
    ASSERT_TRUE(log_.waitFor("Discovery: result handler failed (boom)"));
    // Ends the throwing subscription before the second datagram, which reaches a listener that has
    // already survived the exception.
    thrower.reset();
    responder_->sendTo(frameOf(222, kBroadcastPayload), kGatewayAddress, kReplyPort);
    ASSERT_TRUE(results.waitFor(1));
}

TEST_F(DiscoveryNetwork, ReplyPortTakenCancelsProbes) {
    // A socket without address reuse holds the reply port, so the listener cannot bind.
    int blocker = -1;
    // Ports are separate in each namespace, so the blocker has to be bound on the gateway side.
    // The zeroed address means all local addresses, which makes it clash with the listener's bind.
    onGatewaySide([&] {
        blocker = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(kReplyPort);
        ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    });
    // The listener's set-up error goes to standard error.
    ::testing::internal::CaptureStderr();
    onGatewaySide([&] {
        discovery().DiscoverAddresses({kRespondingFrameAddress});
        discovery().Start();
    });
    const bool listenerEnded = log_.waitFor("Discovery: Listener ended");
    // Fetched before the assertion on the next line: a failing ASSERT returns from the test at
    // once and would leave standard error captured.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(listenerEnded);
    EXPECT_NE(errors.find("bind: Address already in use"), std::string::npos) << errors;
    ASSERT_TRUE(log_.waitFor("WexamDiscovery: cancelled: listen thread not ready"));
    ASSERT_TRUE(log_.waitFor("Discovery: Poll cancelled: listen thread not ready"));
    ASSERT_TRUE(log_.waitFor("Discovery: Poll ended"));
    EXPECT_FALSE(discovery().IsPolling());
    EXPECT_EQ(log_.count("Discovery: Sending"), 0u);
    EXPECT_TRUE(responder_->probes().empty());
    ::close(blocker);

    // Once the port is free, the next Start listens and probes.
    onGatewaySide([&] { discovery().Start(); });
    ASSERT_TRUE(log_.waitFor("Discovery: Poll start"));
}

TEST_F(DiscoveryNetwork, DestroyingWhileRunningJoinsEverything) {
    onGatewaySide([&] {
        discovery().Start();
        discovery().DiscoverAddresses({kRespondingFrameAddress});
    });
    ASSERT_TRUE(log_.waitFor("Discovery: Poll start"));
    // The exact counts are read without waiting, so the destructor has to join both threads itself
    // before it returns.
    discovery_.reset(); // no Stop first
    EXPECT_EQ(log_.count("Discovery: Listener ended"), 1u);
    EXPECT_EQ(log_.count("Discovery: Poll ended"), 1u);
}

} // namespace

// The protocol session against the frame emulator over UDP on 127.0.0.1,
// with every wait of the session scaled down.

#include "api/link_limits.h"
#include "gateway/comm/function_change.h"
#include "gateway/comm/port_changes.h"
#include "gateway/comm/tessel_session.h"
#include "gateway/comm/tests/comm_test_support.h"
#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/identification_messages.h"
#include "protocol/messages/key_assignment_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/session_control_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"
#include "testing/frame-emulator/frame_emulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace {

using namespace CommTest;
using namespace ArdoComm;
using namespace Tessel::Message;
using ArdoTesting::EmulatedIntercom;
using ArdoTesting::Fault;
using ArdoTesting::FrameEmulator;
using ArdoTesting::LoginMode;
using ArdoTesting::ReceivedRequest;
using Connection = SessionModel::ConnectionState;
using Authorization = SessionModel::AuthorizationState;

// One second of the session lasts 40 ms here.
const SessionTiming kTiming = SessionTiming{}.scaled(0.04);
// The scaled second in whole milliseconds, for sleeps and injected delays: 6 * kSecond is 240 ms.
const auto kSecond = std::chrono::duration_cast<std::chrono::milliseconds>(kTiming.replyTimeout);
/// Far beyond the four silent seconds after which a stop gives up on the
/// frame, yet short of a hang (loaded machines stretch the seconds).
const auto kHangBound = kTiming.replyTimeout * 50;

/// The change of one port's 8-character name, as the gateway builds it.
std::unique_ptr<Change> portNameChange(std::uint16_t port, const std::string& name) {
    // Both zeros select matrix 0, and alpha(3) is the 8-character size that frameHoldsName later
    // looks up. The map key repeats the port held by the function and the two must agree. The list
    // is handed over to the returned change.
    auto list = std::make_unique<Tessel::Model::FunctionListModel>(0);
    Tessel::Model::FunctionModel function(0, port);
    function.alpha(3).text = name;
    list->functions.emplace(port, function);
    return std::make_unique<FunctionChange>(std::move(list));
}

/// (function type, alpha size) of an alpha request.
std::pair<int, int> alphaRequestOf(const ReceivedRequest& request) {
    // Both values sit in the high half of their byte: 0x70 in byte 1 gives type 7, and 0x30 in
    // byte 3 gives size 3. The low halves belong to the start and the count. A payload that is too
    // short throws instead of reading past its end.
    return {request.payload.at(1) >> 4, request.payload.at(3) >> 4};
}

// A start at or beyond the end gives an empty list, so the result of findType can be passed in
// even when nothing was found.
std::vector<std::uint16_t> typesOf(const FrameEmulator::RequestList& requests, std::size_t from = 0) {
    std::vector<std::uint16_t> types;
    for (std::size_t i = from; i < requests.size(); ++i) {
        types.push_back(requests[i].type());
    }
    return types;
}

/// Index of the first request of `type` at or after `from`; the size when none.
std::size_t findType(const FrameEmulator::RequestList& requests, std::uint16_t type, std::size_t from = 0) {
    // Because a miss returns the size, calls can be nested to check an order: looking for B from
    // the index of A ends below the size only if A was found and B comes at or after it.
    for (std::size_t i = from; i < requests.size(); ++i) {
        if (requests[i].type() == type) {
            return i;
        }
    }
    return requests.size();
}

// Runs a real session against an emulated frame. Tests change the frame with edit, setSilent and
// injectFault, drive the session through its public calls, and then judge by the requests the
// frame received, the records the session published and the log. Since the session works on its
// own threads, the helpers wait for a condition instead of checking once.
class SessionTest : public ::testing::Test {
protected:
    explicit SessionTest(EmulatedIntercom intercom = {}, const SessionTiming& timing = kTiming)
        : frame(std::move(intercom)), session(*Endpoint::parse("127.0.0.1", frame.start()), timing) {
        // The callbacks run while the session's threads are at work, so they and the helpers that
        // read the lists take the same mutex.
        statusToken = session.statusEvent().Subscribe([this](const SessionModel& record) {
            std::lock_guard lock(mutex);
            records.push_back(record);
        });
        hashToken = session.passwordHashNeededEvent().Subscribe([this](const SecureAuthenticationModel& request) {
            std::lock_guard lock(mutex);
            hashRequests.push_back(request);
        });
    }
    // An emission already under way outlives the tokens: the session's
    // threads end before the records they write go.
    ~SessionTest() override { session.Stop(); }

    // The session state alone is not enough: a session waiting for credentials has a link but no
    // finished login, so both conditions must hold.
    bool connected() {
        return eventually([this] {
            return session.state() == SessionState::Connected && session.loginState() == LoginState::Complete;
        });
    }
    bool waitForState(SessionState state) {
        return eventually([&] { return session.state() == state; });
    }
    bool waitForLogin(LoginState state) {
        return eventually([&] { return session.loginState() == state; });
    }
    // Counts what the frame has received since the last clearReceived, so clear the list first
    // when a test is about new requests. Gives false after five seconds.
    bool waitForRequests(std::uint16_t type, std::size_t count) {
        return frame.waitFor([&](const auto& r) { return ArdoTesting::countOf(r, type) >= count; }, 5s);
    }
    std::vector<Connection> connectionStates() {
        std::lock_guard lock(mutex);
        std::vector<Connection> states;
        // A published record may leave the connection state unset, for example when it reports
        // something else. Those are skipped, so the list holds the reported states in order.
        for (const auto& record : records) {
            if (record.connectionState.isSet()) {
                states.push_back(*record.connectionState);
            }
        }
        return states;
    }
    std::vector<SessionModel> published() {
        std::lock_guard lock(mutex);
        return records;
    }
    /// The rights arrive through the event queue after the session reports its state.
    std::vector<SessionModel> publishedWithRights() {
        std::vector<SessionModel> current;
        // The result of the wait is dropped: on a timeout the last snapshot is returned, and the
        // caller has to check that it contains the rights. The last record must also say Complete,
        // so a snapshot taken halfway is not accepted.
        eventually([&] {
            current = published();
            return std::any_of(current.begin(), current.end(), [](const auto& r) { return r.isAdmin.isSet(); }) &&
                   current.back().authorizationState.isSet() &&
                   *current.back().authorizationState == Authorization::Complete;
        });
        return current;
    }
    void applyPortName(std::uint16_t port, const std::string& name) {
        session.intercom().AddPendingChange(portNameChange(port, name));
        session.ApplyPendingChanges();
    }
    bool frameHoldsName(std::uint16_t port, const std::string& name) {
        // Asks the emulator's own data and not the session's copy, so it proves that the change
        // reached the frame.
        return eventually([&] { return frame.model().alpha(0, 0, 3, port) == name; });
    }

    // Declared first, so the session's threads end before the capture does.
    LogCapture log;
    // Must come before the session: the constructor starts the emulator to learn its port and
    // builds the session's endpoint from it. In destruction the order turns round and the session
    // goes first.
    FrameEmulator frame;
    TesselSession session;
    std::mutex mutex;
    std::vector<SessionModel> records;
    std::vector<SecureAuthenticationModel> hashRequests;
    // The tokens are declared last, so they are released before the mutex and the lists that their
    // callbacks use.
    EventPublisher<const SessionModel&>::Token statusToken;
    EventPublisher<const SecureAuthenticationModel&>::Token hashToken;
};

TEST_F(SessionTest, ConnectsAndReadsTheMatrixNamesInChunksPerAlphaSize) {
    session.Start();
    ASSERT_TRUE(connected());
    const auto requests = frame.received();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].type(), EstablishConnection::kType);
    // The numbering of requests starts at 0 with the connection request.
    EXPECT_EQ(requests[0].header.sequence, 0);
    std::map<int, int> chunks; // alpha size -> requests for matrix names
    for (const auto& request : requests) {
        // Function type 7 stands for the matrix names; requests for other names are left out of
        // the count.
        if (request.type() == AlphaRequest::kType && alphaRequestOf(request).first == 7) {
            ++chunks[alphaRequestOf(request).second];
        }
    }
    // Pairs of alpha size and number of requests: two requests for size 1, three for size 2 and
    // six for size 3. A change in the chunk size would show here.
    EXPECT_EQ(chunks, (std::map<int, int>{{1, 2}, {2, 3}, {3, 6}}));
    for (const auto& request : requests) {
        // The connection request goes out before a session has been granted, so it is the one type
        // that need not carry the granted id 0x0042.
        if (request.type() != EstablishConnection::kType) {
            EXPECT_EQ(request.header.session, 0x0042);
        }
    }
    const auto states = connectionStates();
    // Just the first and the last state are pinned; others may lie between them.
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states.front(), Connection::Trying);
    EXPECT_EQ(states.back(), Connection::Connected);
}

class UnicodeSessionTest : public SessionTest {
protected:
    // Static, because the result is an argument of the base constructor and is needed before the
    // object exists. The other derived fixtures below follow the same pattern.
    static EmulatedIntercom unicodeFrame() {
        EmulatedIntercom intercom;
        intercom.capabilities.insert(61);
        return intercom;
    }
    UnicodeSessionTest() : SessionTest(unicodeFrame()) {}
};

TEST_F(UnicodeSessionTest, ReadsTheWideMatrixNamesToo) {
    session.Start();
    ASSERT_TRUE(connected());
    int wide = 0;
    for (const auto& request : frame.received()) {
        // The comparison adds 1 for each match. Size 4 is the wide form, which the test with the
        // default frame does not see requested at all.
        wide += request.type() == AlphaRequest::kType && alphaRequestOf(request) == std::pair{7, 4};
    }
    EXPECT_EQ(wide, 6);
}

TEST_F(SessionTest, ConnectedIdleSessionSendsOneIdentificationRequestPerSecond) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.clearReceived();
    // The log of requests was just cleared, so if this second Start opened a new connection, the
    // last check of the test would find its request.
    session.Start(); // a running session goes on as it is
    std::this_thread::sleep_for(6 * kSecond);
    const auto requests = frame.received();
    const std::size_t ids = ArdoTesting::countOf(requests, SingleByteRequest::kType);
    // Six scaled seconds should bring about six requests. The bounds are loose because 40 ms
    // seconds are easily stretched or shifted by a loaded machine.
    EXPECT_GE(ids, 3u);
    EXPECT_LE(ids, 8u);
    // The frame answers the extended form, so the keep-alive asks for it.
    for (const auto& request : requests) {
        if (request.type() == SingleByteRequest::kType) {
            EXPECT_EQ(request.payload.at(0), SingleByteRequest::NewIDRequest);
        }
    }
    EXPECT_EQ(ArdoTesting::countOf(requests, EstablishConnection::kType), 0u);
}

TEST_F(SessionTest, MovedNameCounterRereadsTheNames) {
    session.Start();
    ASSERT_TRUE(connected());
    // The first identification after the login shows every counter: one
    // request of the counters per function type for each alpha size.
    ASSERT_TRUE(waitForRequests(AlphaCounterRequest::kType, 3));
    frame.clearReceived();
    frame.edit([](EmulatedIntercom& i) {
        // Setting the text and moving the counter are two steps, and the session watches the
        // counter. The counters have to be seen once before this, or the reread could not be told
        // from the first read.
        i.setAlpha(0, 0, 3, 4, "RENAMED");
        i.bumpAlphaCounters(0, 0, 3);
    });
    ASSERT_TRUE(frame.waitFor(
        [](const auto& requests) {
            return std::any_of(requests.begin(), requests.end(), [](const ReceivedRequest& r) {
                return r.type() == AlphaRequest::kType && alphaRequestOf(r) == std::pair{0, 3};
            });
        },
        5s));
    // Identification, the per-matrix counters, the counters per function
    // type, then the names of the type that moved.
    const auto requests = frame.received();
    // Each search starts where the previous one ended, so the indexes follow the chain of
    // requests. If one link is missing, its index is the size of the list and a strict comparison
    // below fails.
    const std::size_t extended = findType(requests, AlphaCounterRequestExtended::kType);
    const std::size_t counters = findType(requests, AlphaCounterRequest::kType, extended);
    const std::size_t names = findType(requests, AlphaRequest::kType, counters);
    EXPECT_LT(findType(requests, SingleByteRequest::kType), extended);
    EXPECT_LT(extended, counters);
    EXPECT_LT(counters, names);
}

/// (start, count) of the requests of one type, in order, read from their payloads.
template <typename Range>
std::vector<std::pair<int, int>> rangesOf(const FrameEmulator::RequestList& requests, std::uint16_t type, Range range) {
    std::vector<std::pair<int, int>> ranges;
    for (const auto& request : requests) {
        if (request.type() == type) {
            // The caller supplies the decoding, because each message type packs start and count
            // differently.
            ranges.push_back(range(request.payload));
        }
    }
    return ranges;
}

class ChainedReadTest : public SessionTest {
protected:
    static EmulatedIntercom bigFrame() {
        EmulatedIntercom intercom;
        // Both counts are larger than one chunk, so reads have to be continued: 45 party lines in
        // steps of 20 take three requests, and 300 ports in steps of 144 take three as well.
        intercom.identity.portCount = 300;
        intercom.identity.partyLineCount = 45;
        intercom.capabilities.insert(165); // enhanced descriptions, counted per type
        // Gives the second entry of the matrix names a text in the three alpha sizes. The test
        // that reads the names of matrix 1 builds on this.
        intercom.setAlpha(0, 7, 1, 1, "SECOND");
        intercom.setAlpha(0, 7, 2, 1, "SECOND");
        intercom.setAlpha(0, 7, 3, 1, "SECOND");
        return intercom;
    }
    ChainedReadTest() : SessionTest(bigFrame()) {}

    /// Connected, with every change counter seen once.
    void connectAndSeeCounters() {
        session.Start();
        ASSERT_TRUE(connected());
        ASSERT_TRUE(waitForRequests(AlphaCounterRequest::kType, 3));
        ASSERT_TRUE(waitForRequests(DescriptionCounterRequest::kType, 1));
        // The waits above end when the requests arrive, not when the session has dealt with the
        // replies. Two more seconds let the counters settle, so requests after the clear can be
        // put down to a test's own edit.
        std::this_thread::sleep_for(2 * kSecond);
        frame.clearReceived();
    }
};

TEST_F(ChainedReadTest, DescriptionsOfAMovedCounterAreReadInChunksOf20) {
    connectAndSeeCounters();
    frame.edit([](EmulatedIntercom& i) {
        // Index 44 is the last of the 45 party lines, so the text lies in the third and shortest
        // chunk.
        i.descriptions[{1, 2}][44] = "Last party line";
        i.bumpDescriptionCounters(1, 2);
    });
    ASSERT_TRUE(waitForRequests(FastDescriptionRequest::kType, 3));
    const auto ranges = rangesOf(frame.received(), FastDescriptionRequest::kType, [](const ArdoTesting::Bytes& p) {
        // Start is the 16-bit number in bytes 1 and 2. Count is in bytes 3 and 4 without the top
        // bit, which is masked off: 0x80 0x14 would give 20.
        return std::pair<int, int>((p.at(1) << 8) | p.at(2), ((p.at(3) << 8) | p.at(4)) & 0x7FFF);
    });
    // The last request asks for the 5 that remain, since 20 + 20 + 5 = 45.
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 20}, {20, 20}, {40, 5}}));
}

TEST_F(ChainedReadTest, NamesOfAnotherMatrixAreReadOnFromTheFirstChunk) {
    connectAndSeeCounters();
    frame.edit([](EmulatedIntercom& i) {
        // Entry 299 is the last of 300 ports, so the session must read past the first two chunks
        // to reach it.
        i.setAlpha(1, 0, 1, 299, "FAR");
        i.bumpAlphaCounters(1, 0, 1);
    });
    ASSERT_TRUE(frame.waitFor(
        [](const auto& requests) {
            return std::count_if(requests.begin(), requests.end(), [](const ReceivedRequest& r) {
                       return r.type() == AlphaRequest::kType && r.payload.at(0) == 1;
                   }) >= 3;
        },
        5s));
    const auto ranges = rangesOf(frame.received(), AlphaRequest::kType, [](const ArdoTesting::Bytes& p) {
        // The start has 12 bits, the low half of byte 1 and byte 2: 0x01 and 0x20 give 288. The
        // count has 10 bits, from bytes 3 and 4. A request for another matrix is turned into start
        // -1, so it breaks the comparison instead of passing unseen.
        return std::pair<int, int>(p.at(0) == 1 ? ((p.at(1) & 0x0F) << 8) | p.at(2) : -1,
                                   ((p.at(3) & 0x03) << 8) | p.at(4));
    });
    // Unlike the descriptions, the last chunk keeps its full size: it asks for 144 although 300 -
    // 288 leaves 12 names.
    EXPECT_EQ(ranges, (std::vector<std::pair<int, int>>{{0, 144}, {144, 144}, {288, 144}}));
}

TEST_F(SessionTest, AppliesANameChangeUnderExclusiveControl) {
    // The frame answers two activation queries with "pending" before it reports the end, which is
    // why three queries of type 56 are expected below.
    frame.edit([](EmulatedIntercom& i) { i.activationQueriesPending = 2; });
    session.Start();
    ASSERT_TRUE(connected());
    frame.clearReceived();
    applyPortName(3, "STUDIO");
    ASSERT_TRUE(frameHoldsName(3, "STUDIO"));
    // Waits for a name request that follows the release of control. Without it the list might be
    // read before the ninth request has arrived.
    ASSERT_TRUE(eventually([&] {
        const auto r = frame.received();
        return findType(r, AlphaRequest::kType, findType(r, ExclusiveControlClear::kType)) < r.size();
    }));
    const auto requests = frame.received();
    const std::size_t start = findType(requests, ExclusiveControlRequest::kType);
    ASSERT_LT(start, requests.size());
    auto sequence = typesOf(requests, start);
    // Cut to nine at most, as the session goes on sending. The minimum matters: resizing a shorter
    // list to nine would pad it with zeros.
    sequence.resize(std::min<std::size_t>(sequence.size(), 9));
    // Take control (46), abort (4), set the name (10), activate (3), query three times (56),
    // release control (47), then read the names again (9).
    EXPECT_EQ(sequence, (std::vector<std::uint16_t>{46, 4, 10, 3, 56, 56, 56, 47, 9}));
    EXPECT_EQ(session.state(), SessionState::Connected);
    EXPECT_FALSE(frame.holdsExclusiveControl());
}

TEST_F(SessionTest, ImmediateChangeGoesAtOnceAndAnotherWaitsForTheApply) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.clearReceived();
    session.SubmitChange(std::make_unique<KeyActivityChange>(1, 0, 2, KeyActivityChange::Talk, true));
    // Handed in right after the immediate change, so by the time the key request is seen, a
    // wrongly sent name change would have had its chance. It must still be pending and must not
    // have taken exclusive control.
    session.SubmitChange(portNameChange(4, "WAITING"));
    ASSERT_TRUE(waitForRequests(KeyStateSet::kType, 1));
    const auto requests = frame.received();
    EXPECT_EQ(ArdoTesting::countOf(requests, ExclusiveControlRequest::kType), 0u);
    EXPECT_EQ(ArdoTesting::countOf(requests, AlphaSet::kType), 0u);
    EXPECT_TRUE(session.intercom().HasPendingChanges());
    session.ApplyPendingChanges();
    EXPECT_TRUE(frameHoldsName(4, "WAITING"));
}

TEST_F(SessionTest, ApplyAskedBeforeTheConnectionWaitsForIt) {
    session.intercom().AddPendingChange(portNameChange(2, "EARLY"));
    session.Start();
    session.ApplyPendingChanges();
    ASSERT_TRUE(frameHoldsName(2, "EARLY"));
    const auto requests = frame.received();
    // The first name request belongs to the reading done while connecting, so control is requested
    // after that reading has begun, not as soon as the apply was asked for.
    EXPECT_LT(findType(requests, AlphaRequest::kType), findType(requests, ExclusiveControlRequest::kType));
    EXPECT_TRUE(connected());
}

TEST_F(SessionTest, ResendsTwiceThenStartsOver) {
    frame.setSilent(true);
    session.Start();
    ASSERT_TRUE(waitForRequests(EstablishConnection::kType, 5));
    // Each silent second the awaited session is asked for anew, and the
    // second one also sends a copy of the last request (the copy of the third
    // second waits behind the new request); the fourth resets, a new
    // request follows.
    const auto requests = frame.received();
    std::vector<int> numbers;
    for (std::size_t i = 0; i < 5; ++i) {
        numbers.push_back(requests[i].header.sequence);
    }
    // Equal numbers mark a copy of the same request, different ones a new request. The numbering
    // runs on across the reset: the first request after it has number 3, not 0.
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 1, 2, 3}));
    // Five silent seconds in all, two of them between the last request and
    // the first after the reset (loose bounds: the frame's clock is its own thread's).
    EXPECT_GE(requests[4].at - requests[0].at, kTiming.replyTimeout * 4);
    EXPECT_GE(requests[4].at - requests[3].at, kTiming.replyTimeout);
    // The numbers above pin the count; the lines may have repeated since (the
    // next round starts one silent second after the fifth request).
    EXPECT_GE(log.count("timedout (attempt 2): Re-queuing last message (ESTABLISH_CONNECT"), 1u);
    EXPECT_GE(log.count("timedout (attempt 4)"), 1u);
    const auto states = connectionStates();
    ASSERT_GE(states.size(), 3u);
    // Compares the first three states, since the cycle may already have repeated by the time the
    // list is read.
    EXPECT_EQ(std::vector<Connection>(states.begin(), states.begin() + 3),
              (std::vector<Connection>{Connection::Trying, Connection::Disconnected, Connection::Trying}));
    frame.setSilent(false);
    EXPECT_TRUE(connected());
}

TEST_F(SessionTest, SilentFrameIsLeftAndFoundAgain) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.setSilent(true);
    frame.clearReceived();
    ASSERT_TRUE(waitForRequests(EstablishConnection::kType, 1));
    const auto requests = frame.received();
    const std::size_t reconnect = findType(requests, EstablishConnection::kType);
    // At least two requests must precede the new connection request, because the next line looks
    // at both.
    ASSERT_GE(reconnect, 2u);
    // A copy keeps its message number, so equal numbers show that the last request was repeated
    // before the session gave up and connected anew.
    EXPECT_EQ(requests[reconnect - 1].header.sequence, requests[reconnect - 2].header.sequence);
    frame.setSilent(false);
    EXPECT_TRUE(connected());
}

TEST_F(SessionTest, LateReplyOfAChangeIsResentOnceAndTheApplyGoesOnInOrder) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.clearReceived();
    // Two and a half session seconds, 100 ms here, is longer than the session waits before it
    // repeats the set. The late reply then settles the request, and the answer to the copy finds
    // nothing to match, which is the log line checked at the end.
    frame.injectFault(Fault::Delay, 1, AlphaSet::kType,
                      std::chrono::duration_cast<std::chrono::milliseconds>(kTiming.replyTimeout * 5 / 2));
    applyPortName(8, "LATE");
    ASSERT_TRUE(frameHoldsName(8, "LATE"));
    ASSERT_TRUE(waitForRequests(ExclusiveControlClear::kType, 1));
    const auto requests = frame.received();
    auto sequence = typesOf(requests, findType(requests, ExclusiveControlRequest::kType));
    sequence.resize(std::min<std::size_t>(sequence.size(), 7));
    // Type 10 appears twice, the set and its copy, while activation, query and release appear
    // once: the second reply did not push the sequence on again.
    EXPECT_EQ(sequence, (std::vector<std::uint16_t>{46, 4, 10, 10, 3, 56, 47}));
    EXPECT_TRUE(log.waitFor("Unable to find request message for ALPHA_SET"));
}

TEST_F(SessionTest, DoubledRepliesDoNotDriveTheApplyTwice) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.clearReceived();
    // Each of these replies would normally trigger the next step. Arriving twice, it must trigger
    // that step once, hence the counts of 1 below.
    frame.injectFault(Fault::Duplicate, 1, AbortAll::kType);
    frame.injectFault(Fault::Duplicate, 1, ExclusiveControlRequest::kType);
    applyPortName(9, "ONCE");
    ASSERT_TRUE(frameHoldsName(9, "ONCE"));
    ASSERT_TRUE(waitForRequests(ExclusiveControlClear::kType, 1));
    const auto requests = frame.received();
    EXPECT_EQ(ArdoTesting::countOf(requests, AbortAll::kType), 1u);
    EXPECT_EQ(ArdoTesting::countOf(requests, AlphaSet::kType), 1u);
    EXPECT_TRUE(connected());
}

/// The outcomes of the apply sequences, in order.
class ApplyOutcomes {
public:
    // The callback uses this object's mutex and list, so token_ is the last member: subscribed
    // when both exist and released before they go. Tests create the collector before Start so that
    // no outcome is missed.
    explicit ApplyOutcomes(TesselSession& session)
        : token_(session.applyFinishedEvent().Subscribe([this](TesselSession::ApplyOutcome outcome) {
              std::lock_guard lock(mutex_);
              outcomes_.push_back(outcome);
          })) {}
    bool waitForCount(std::size_t count) {
        return eventually([&] {
            std::lock_guard lock(mutex_);
            return outcomes_.size() >= count;
        });
    }
    std::vector<TesselSession::ApplyOutcome> taken() {
        std::lock_guard lock(mutex_);
        return outcomes_;
    }

private:
    std::mutex mutex_;
    std::vector<TesselSession::ApplyOutcome> outcomes_;
    EventPublisher<TesselSession::ApplyOutcome>::Token token_;
};

TEST_F(SessionTest, LostReleaseReplyIsResentWithoutASecondApply) {
    ApplyOutcomes outcomes(session);
    session.Start();
    ASSERT_TRUE(connected());
    frame.clearReceived();
    // The frame carries out the release but its answer is lost. The session must repeat that
    // request alone, not the whole apply.
    frame.injectFault(Fault::Drop, 1, ExclusiveControlClear::kType);
    applyPortName(4, "FREED");
    ASSERT_TRUE(outcomes.waitForCount(1));
    EXPECT_EQ(outcomes.taken(), std::vector{TesselSession::ApplyOutcome::Applied});
    EXPECT_EQ(frame.model().alpha(0, 0, 3, 4), "FREED");
    const auto requests = frame.received();
    std::vector<int> releases;
    for (const auto& request : requests) {
        if (request.type() == ExclusiveControlClear::kType) {
            releases.push_back(request.header.sequence);
        }
    }
    ASSERT_GE(releases.size(), 2u); // a loaded machine may resend once more
    // The same number throughout means copies of one request; a second apply would have brought a
    // release with a new number.
    EXPECT_TRUE(std::all_of(releases.begin(), releases.end(), [&](int n) { return n == releases[0]; }))
        << "the same request again";
    EXPECT_EQ(ArdoTesting::countOf(requests, AlphaSet::kType), 1u);
    EXPECT_EQ(ArdoTesting::countOf(requests, EstablishConnection::kType), 0u);
}

TEST_F(SessionTest, RefusedSetEndsTheApplyAndTheChangeStaysPending) {
    ApplyOutcomes outcomes(session);
    session.Start();
    ASSERT_TRUE(connected());
    frame.clearReceived();
    // The refusal hits the first of the two changes, so the second must not be sent either in this
    // round.
    frame.injectFault(Fault::Nak, 1, AlphaSet::kType);
    session.intercom().AddPendingChange(portNameChange(3, "FIRST"));
    session.intercom().AddPendingChange(portNameChange(5, "SECOND"));
    session.ApplyPendingChanges();
    ASSERT_TRUE(outcomes.waitForCount(1));
    EXPECT_EQ(outcomes.taken(), std::vector{TesselSession::ApplyOutcome::Refused});
    // Nothing after the refused set went out; control was released.
    const auto requests = frame.received();
    const auto sequence = typesOf(requests, findType(requests, ExclusiveControlRequest::kType));
    // After control (46), abort (4) and the refused set (10) comes the release (47) at once, with
    // no second set and no activation between them.
    EXPECT_EQ(std::vector<std::uint16_t>(sequence.begin(), sequence.begin() + 4),
              (std::vector<std::uint16_t>{46, 4, 10, 47}));
    EXPECT_EQ(ArdoTesting::countOf(requests, ActivateAll::kType), 0u);
    EXPECT_FALSE(frame.holdsExclusiveControl());
    EXPECT_NE(frame.model().alpha(0, 0, 3, 3), "FIRST");
    EXPECT_TRUE(connected());
    // Still pending: the next apply sends both changes.
    EXPECT_TRUE(session.ApplyPendingChanges());
    // The collector keeps the earlier outcome, so the second apply is finished when the count
    // reaches 2.
    ASSERT_TRUE(outcomes.waitForCount(2));
    EXPECT_EQ(outcomes.taken().back(), TesselSession::ApplyOutcome::Applied);
    EXPECT_EQ(frame.model().alpha(0, 0, 3, 3), "FIRST");
    EXPECT_EQ(frame.model().alpha(0, 0, 3, 5), "SECOND");
}

TEST_F(SessionTest, AFrameThatEchoesNoSessionFieldConnectsAndIsReportedOnce) {
    // The replies then carry 0x0007 instead of the granted 0x0042. The session must accept them
    // and mention the difference once, not for each reply.
    frame.edit([](EmulatedIntercom& i) { i.replySession = 0x0007; });
    session.Start();
    ASSERT_TRUE(connected());
    applyPortName(2, "ECHO");
    ASSERT_TRUE(frameHoldsName(2, "ECHO"));
    EXPECT_EQ(log.count("not the session granted (0042)"), 1u);
    EXPECT_EQ(ArdoTesting::countOf(frame.received(), EstablishConnection::kType), 1u);
}

/// Seconds of 200 ms: the order of requests and late replies below holds
/// with room to spare on a loaded machine.
class SlowSecondsTest : public SessionTest {
protected:
    static constexpr double kScale = 0.2;
    SlowSecondsTest() : SessionTest({}, SessionTiming{}.scaled(kScale)) {}
    static std::chrono::milliseconds seconds(double n) {
        // Converts session seconds to real time, cut to whole milliseconds: 6 becomes 1200 ms, and
        // 1.9 about 380 ms.
        return std::chrono::milliseconds(static_cast<int>(n * kScale * 1000));
    }
};

TEST_F(SlowSecondsTest, LateConnectionReplyMovesTheLinkToTheFramesLastGrant) {
    // Each request gets a new session; the first two replies come 1.9
    // seconds late: the second request goes out after a silent second, the
    // reply to the first grants a session, then the reply to the second,
    // newer request moves the link to the frame's last grant.
    frame.edit([](EmulatedIntercom& i) { i.newSessionPerGrant = true; });
    frame.injectFault(Fault::Delay, 2, EstablishConnection::kType, seconds(1.9));
    session.Start();
    ASSERT_TRUE(connected());
    ASSERT_TRUE(log.waitFor("Late connection reply: the link moves to session"));
    std::this_thread::sleep_for(seconds(6)); // every resent request has had its answer
    EXPECT_EQ(session.sessionId(), frame.model().session);
    // Cleared after the move, so the next request seen must already carry the new session id.
    // Earlier ones may rightly carry the old one.
    frame.clearReceived();
    ASSERT_TRUE(waitForRequests(SingleByteRequest::kType, 1));
    EXPECT_EQ(frame.received().back().header.session, frame.model().session);
    EXPECT_TRUE(connected());
}

TEST_F(SessionTest, OneSilenceGivesOneResetNotASecondOneSoonAfter) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.setSilent(true);
    // The connected burst gives up first; the worker's count of silent
    // seconds starts again from there, so the next reset needs four more.
    ASSERT_TRUE(log.waitFor("timedout (attempt 8)"));
    ASSERT_TRUE(log.waitFor("timedout (attempt 4)", 2)); // the burst logged one too
    // A snapshot in the order of logging. The wait above guarantees that the "attempt 8" line is
    // in it, so stepping past that line below stays within the list.
    const auto lines = log.lines();
    const auto burstReset = std::find_if(lines.begin(), lines.end(), [](const auto& line) {
        return line.text.find("timedout (attempt 8)") != std::string::npos;
    });
    const auto next = std::find_if(std::next(burstReset), lines.end(), [](const auto& line) {
        return line.text.find("timedout (attempt") != std::string::npos;
    });
    ASSERT_NE(next, lines.end());
    // The first timeout line after the burst's reset must be attempt 2. A higher number would mean
    // that the worker had carried its old count across the reset.
    EXPECT_NE(next->text.find("timedout (attempt 2)"), std::string::npos) << next->text;
    frame.setSilent(false);
    EXPECT_TRUE(connected());
}

/// Thousands of exchanges in a row: a loaded machine must not turn a slow
/// reply into a resend, so the burst waits as long as a real one would.
class LongRunTest : public SessionTest {
protected:
    static SessionTiming patient() {
        SessionTiming timing = kTiming;
        // A default SessionTiming supplies the unscaled value, while the other waits stay
        // shortened.
        timing.burstReplyTimeout = SessionTiming{}.burstReplyTimeout;
        return timing;
    }
    LongRunTest() : SessionTest({}, patient()) {}
};

TEST_F(LongRunTest, MessageNumbersWrapAndRepliesStillMatch) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.clearReceived();
    // The numbers run from 0 to 2047, so 2100 queries pass the wrap wherever the count stands when
    // they begin.
    constexpr std::size_t kQueries = 2100; // more than the 2048 numbers
    for (std::size_t i = 0; i < kQueries; ++i) {
        session.Enqueue(std::make_unique<ActivateQuery>());
    }
    ASSERT_TRUE(
        frame.waitFor([&](const auto& r) { return ArdoTesting::countOf(r, ActivateQuery::kType) >= kQueries; }, 60s));
    const auto requests = frame.received();
    bool wrapped = false;
    for (std::size_t i = 1; i < requests.size(); ++i) {
        const int previous = requests[i - 1].header.sequence;
        const int number = requests[i].header.sequence;
        // Applies to each request in the list, keep-alives included. A resend would repeat a
        // number and a skipped number would leave a gap, and either fails here. After 2047 the
        // expected number is (2047 + 1) % 2048 = 0.
        ASSERT_EQ(number, (previous + 1) % 2048) << "request " << i;
        wrapped = wrapped || (previous == 2047 && number == 0);
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(log.count("Unable to find request message"), 0u);
    EXPECT_EQ(ArdoTesting::countOf(requests, EstablishConnection::kType), 0u);
}

/// A burst without a gap between a reply and the next request, as the
/// benchmarks run it: the reply's own thread sends the next request.
class GaplessBurstTest : public SessionTest {
protected:
    static SessionTiming gapless() {
        SessionTiming timing = kTiming;
        timing.burstReplyTimeout = SessionTiming{}.burstReplyTimeout; // a loaded host's late reply is no loss
        // An empty duration is zero: no pause between a reply and the next request.
        timing.burstGap = {};
        return timing;
    }
    GaplessBurstTest() : SessionTest({}, gapless()) {}

    /// Twenty identification requests, then `queries` activation queries:
    /// the queries go out in the middle of a burst.
    std::vector<ReceivedRequest> queriesAfterABurst(std::size_t queries) {
        frame.clearReceived();
        for (int i = 0; i < 20; ++i) {
            session.Enqueue(std::make_unique<SingleByteRequest>(SingleByteRequest::IDRequest));
        }
        for (std::size_t i = 0; i < queries; ++i) {
            session.Enqueue(std::make_unique<ActivateQuery>());
        }
        std::vector<ReceivedRequest> sent;
        frame.waitFor(
            [&](const auto& r) {
                // The predicate runs each time the wait looks at the requests, so the list is
                // rebuilt from the start; otherwise queries would pile up twice.
                sent.clear();
                std::copy_if(r.begin(), r.end(), std::back_inserter(sent),
                             [](const ReceivedRequest& q) { return q.type() == ActivateQuery::kType; });
                std::set<int> numbers;
                for (const auto& q : sent) {
                    numbers.insert(q.header.sequence);
                }
                // Counts distinct message numbers, so a copy does not stand in for a query not yet
                // sent. The returned list keeps the copies: ten queries with one lost reply give
                // eleven entries. After a timeout it holds what was seen last, so callers check
                // its size.
                return numbers.size() >= queries;
            },
            30s);
        return sent;
    }
};

TEST_F(GaplessBurstTest, EachRequestWaitsForTheReplyBeforeIt) {
    session.Start();
    ASSERT_TRUE(connected());
    constexpr auto kLate = 60ms;
    // The delay has to stay below the burst's reply timeout. Beyond it the session would send a
    // copy, and the checks for exactly 30 queries and no resend would fail.
    frame.injectFault(Fault::Delay, 1, ActivateQuery::kType, kLate);
    const auto sent = queriesAfterABurst(30);
    ASSERT_EQ(sent.size(), 30u);
    // The first query's reply came late: nothing went out before it.
    EXPECT_GE(sent[1].at - sent[0].at, kLate);
    for (std::size_t i = 1; i < sent.size(); ++i) {
        // Consecutive numbers show that no copy was sent and no other request slipped in between
        // the queries.
        EXPECT_EQ(sent[i].header.sequence, (sent[i - 1].header.sequence + 1) % 2048) << "query " << i;
    }
    EXPECT_EQ(log.count("Re-queuing last message"), 0u);
    EXPECT_EQ(log.count("Unable to find request message"), 0u);
}

TEST_F(GaplessBurstTest, ALostReplyIsResentAndTheBurstGoesOn) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.injectFault(Fault::Drop, 1, ActivateQuery::kType);
    const auto sent = queriesAfterABurst(10);
    // Ten queries and one copy of the query whose reply was dropped.
    ASSERT_EQ(sent.size(), 11u);
    // The copy keeps the number of the request whose reply was lost; then
    // the burst goes on in order.
    EXPECT_EQ(sent[1].header.sequence, sent[0].header.sequence);
    // The copy must not leave before the burst has waited its full reply timeout.
    EXPECT_GE(sent[1].at - sent[0].at, gapless().burstReplyTimeout);
    // Starts at 2 because entries 0 and 1 share a number; from there each one is again one higher
    // than the one before.
    for (std::size_t i = 2; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].header.sequence, (sent[i - 1].header.sequence + 1) % 2048) << "query " << i;
    }
    EXPECT_EQ(ArdoTesting::countOf(frame.received(), EstablishConnection::kType), 0u);
    EXPECT_TRUE(session.state() == SessionState::Connected);
}

TEST_F(SessionTest, GarbageFromTheFrameIsDroppedAndTheRequestResent) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.clearReceived();
    // Two unreadable replies stay below the five in a row that would start the session over, so
    // recovery by resending is what is tested.
    frame.injectFault(Fault::Garbage, 2, SingleByteRequest::kType);
    ASSERT_TRUE(log.waitFor("ArdoComm::TesselSession::ProcessReceivedData: Unable to parse message (7 bytes)", 2));
    // Answered again, the keep-alive goes on without a new connection.
    ASSERT_TRUE(waitForRequests(SingleByteRequest::kType, 4));
    EXPECT_EQ(ArdoTesting::countOf(frame.received(), EstablishConnection::kType), 0u);
    EXPECT_TRUE(connected());
}

// The emulator keeps no port settings: it acknowledges their reads without
// data, and the link itself is sound, so the session stays up.
TEST_F(SessionTest, ReadsAcknowledgedWithoutDataKeepTheSessionUp) {
    session.Start();
    ASSERT_TRUE(connected());
    // The subscription makes the session read the settings of this port, and go on reading them,
    // which supplies the replies without data.
    session.subscriptions().AddSubscription(Subscription(View::Port, 0));
    // Every port setting read goes at least twice: far more reads without
    // data than the five undecodable replies that start a session over.
    constexpr std::uint16_t kKeyRestrictedRequest = 25;
    ASSERT_TRUE(waitForRequests(kKeyRestrictedRequest, 2));
    // The list was not cleared in this test, so the one request counted is that of the first
    // connection.
    EXPECT_EQ(ArdoTesting::countOf(frame.received(), EstablishConnection::kType), 1u);
    EXPECT_EQ(log.count("Deserialization failure count reached. Resetting session..."), 0u);
    EXPECT_EQ(connectionStates().back(), Connection::Connected);
}

TEST_F(SessionTest, FiveRefusalsOfExclusiveControlStartOverAndTheApplyFollows) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.clearReceived();
    // The fifth refusal makes the session start over. The fault is used up by then, so the request
    // after the new connection is granted and the change, still pending, goes through.
    frame.injectFault(Fault::Nak, 5, ExclusiveControlRequest::kType);
    applyPortName(5, "RETRIED");
    ASSERT_TRUE(frameHoldsName(5, "RETRIED"));
    const auto requests = frame.received();
    const std::size_t reconnect = findType(requests, EstablishConnection::kType);
    ASSERT_LT(reconnect, requests.size());
    // Counts the requests for control before the new connection request; exactly the five refused
    // ones may be there.
    EXPECT_EQ(std::count_if(requests.begin(), requests.begin() + static_cast<std::ptrdiff_t>(reconnect),
                            [](const auto& r) { return r.type() == ExclusiveControlRequest::kType; }),
              5);
}

TEST_F(SessionTest, ApplyCutOffByAResetIsSentAgainWhole) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.clearReceived();
    // The activation never reaches the frame: three silent seconds, a reset.
    frame.injectFault(Fault::Ignore, 3, ActivateAll::kType);
    applyPortName(6, "AGAIN");
    ASSERT_TRUE(frameHoldsName(6, "AGAIN"));
    const auto requests = frame.received();
    const std::size_t reconnect = findType(requests, EstablishConnection::kType);
    ASSERT_LT(reconnect, requests.size());
    // The set is sent again after the new connection, not just the activation that got lost: the
    // frame may have dropped what the cut-off sequence had prepared.
    EXPECT_LT(findType(requests, AlphaSet::kType, reconnect), requests.size());
    EXPECT_TRUE(connected());
}

TEST_F(SessionTest, StopWaitsForARunningApply) {
    // Ten pending answers keep the apply busy long enough for Stop to be called in the middle of
    // it.
    frame.edit([](EmulatedIntercom& i) { i.activationQueriesPending = 10; });
    session.Start();
    ASSERT_TRUE(connected());
    applyPortName(7, "LAST");
    ASSERT_TRUE(waitForRequests(ActivateQuery::kType, 1));
    session.Stop();
    // Checked without waiting, because Stop must not return before the apply has finished.
    EXPECT_EQ(frame.model().alpha(0, 0, 3, 7), "LAST");
    const auto requests = frame.received();
    const std::size_t release =
        findType(requests, ExclusiveControlClear::kType, findType(requests, ActivateAll::kType));
    // The disconnect has to be the very last request, after the release of control. The apply
    // guarantees that the list is not empty, so the subtraction cannot wrap.
    const std::size_t disconnect = requests.size() - 1;
    EXPECT_LT(release, disconnect);
    EXPECT_EQ(requests[disconnect].type(), SingleByteRequest::kType);
    EXPECT_EQ(requests[disconnect].payload.at(0), SingleByteRequest::Disconnect);
    EXPECT_EQ(session.state(), SessionState::Idle);
}

TEST_F(SessionTest, StopAndPauseReturnWhenTheFrameHasGone) {
    session.Start();
    ASSERT_TRUE(connected());
    frame.setSilent(true);
    const auto started = std::chrono::steady_clock::now();
    session.Stop();
    const auto took = std::chrono::steady_clock::now() - started;
    // The bound is 50 scaled seconds, 2 s of real time. It catches a Stop that never gives up and
    // says nothing about how fast it should be.
    EXPECT_LT(took, kHangBound);
    EXPECT_EQ(session.state(), SessionState::Idle);
    // Started again, the session connects anew; a pause is bounded the same way.
    frame.setSilent(false);
    session.Start();
    ASSERT_TRUE(connected());
    frame.setSilent(true);
    const auto pausing = std::chrono::steady_clock::now();
    session.Pause();
    EXPECT_LT(std::chrono::steady_clock::now() - pausing, kHangBound);
}

TEST_F(SessionTest, PauseWhileConnectingSendsNoDisconnect) {
    frame.setSilent(true);
    session.Start();
    ASSERT_TRUE(waitForRequests(EstablishConnection::kType, 1));
    session.Pause();
    const auto requests = frame.received();
    // The difference is the number of requests that are not connection requests. A disconnect
    // would be one, and with no session granted there is nothing to disconnect from.
    EXPECT_EQ(requests.size() - ArdoTesting::countOf(requests, EstablishConnection::kType), 0u);
    frame.setSilent(false);
    session.Start();
    EXPECT_TRUE(connected());
}

class RefusingFrameTest : public SessionTest {
protected:
    static EmulatedIntercom refusing() {
        EmulatedIntercom intercom;
        intercom.connectAnswer = ArdoTesting::ConnectAnswer::NoSessions;
        // The frame refuses twice and then grants, which makes three connection requests in the
        // test below. FullFrameTest leaves this field alone and is refused until the test sets it
        // to 0.
        intercom.refusals = 2;
        return intercom;
    }
    RefusingFrameTest() : SessionTest(refusing()) {}
};

TEST_F(RefusingFrameTest, AsksAgainUntilAServiceIsGranted) {
    session.Start();
    ASSERT_TRUE(connected());
    EXPECT_EQ(ArdoTesting::countOf(frame.received(), EstablishConnection::kType), 3u);
    const auto states = connectionStates();
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], Connection::Trying);
    EXPECT_EQ(states[1], Connection::NoSessionsAvailable);
    EXPECT_EQ(states[2], Connection::Trying);
}

class FullFrameTest : public SessionTest {
protected:
    static EmulatedIntercom full() {
        EmulatedIntercom intercom;
        intercom.connectAnswer = ArdoTesting::ConnectAnswer::NoSessions;
        return intercom;
    }
    FullFrameTest() : SessionTest(full()) {}
};

TEST_F(FullFrameTest, AsksAtMostOncePerSecondAndReportsTheStateOnce) {
    const auto started = std::chrono::steady_clock::now();
    session.Start();
    ASSERT_TRUE(waitForRequests(EstablishConnection::kType, 3));
    std::this_thread::sleep_for(5 * kSecond);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    // One request at the start, then at most one per second.
    const auto seconds = static_cast<std::size_t>(elapsed / kTiming.replyTimeout);
    EXPECT_LE(ArdoTesting::countOf(frame.received(), EstablishConnection::kType), seconds + 1);
    // Compares the whole list: the repeated refusals must not publish the same state again, nor
    // fall back to Trying in between.
    EXPECT_EQ(connectionStates(), (std::vector<Connection>{Connection::Trying, Connection::NoSessionsAvailable}));
    // A session frees up: connected at the next attempt.
    frame.edit([](EmulatedIntercom& i) { i.refusals = 0; });
    EXPECT_TRUE(connected());
}

class StandbyFrameTest : public SessionTest {
protected:
    static EmulatedIntercom standby() {
        EmulatedIntercom intercom;
        intercom.connectAnswer = ArdoTesting::ConnectAnswer::Standby;
        return intercom;
    }
    StandbyFrameTest() : SessionTest(standby()) {}
};

TEST_F(StandbyFrameTest, AsksOnceForTheAddressesAndRests) {
    session.Start();
    ASSERT_TRUE(waitForRequests(IPParametersRequest::kType, 1));
    ASSERT_TRUE(waitForState(SessionState::Idle));
    std::this_thread::sleep_for(5 * kSecond);
    // The complete list of requests after five further seconds: one for a connection, one for the
    // addresses, and neither keep-alives nor new attempts.
    EXPECT_EQ(typesOf(frame.received()), (std::vector<std::uint16_t>{218, 220}));
    // The id the session reports when it has been granted none.
    EXPECT_EQ(session.sessionId(), 0xFFFF);
    const auto states = connectionStates();
    EXPECT_NE(std::find(states.begin(), states.end(), Connection::DeviceInStandbyMode), states.end());
}

class InsecureLoginTest : public SessionTest {
protected:
    static EmulatedIntercom insecure() {
        EmulatedIntercom intercom;
        intercom.login = LoginMode::Insecure;
        // User name, password, administrator right, and whether file access is restricted. The
        // last two come back in the published rights, which RefusedThenGranted checks as false and
        // true.
        intercom.users = {{"op", "pass", false, true}};
        return intercom;
    }
    InsecureLoginTest() : SessionTest(insecure()) {}
    static InsecureAuthenticationModel credentials(const std::string& password) {
        // The plain form: the bytes of the password with no closing 0. ScrambledPasswordIsGranted
        // covers the other form.
        return {"op", SecretBytes(std::vector<std::uint8_t>(password.begin(), password.end()))};
    }
};

TEST_F(InsecureLoginTest, WaitsForCredentialsWithoutStartingOver) {
    session.Start();
    ASSERT_TRUE(waitForLogin(LoginState::NeedInsecureAuth));
    frame.clearReceived();
    // Longer than the four silent seconds that reset a link. The frame still answers the
    // keep-alives, so waiting for a user must not count as silence.
    std::this_thread::sleep_for(6 * kSecond);
    const auto requests = frame.received();
    EXPECT_EQ(ArdoTesting::countOf(requests, EstablishConnection::kType), 0u);
    EXPECT_GE(ArdoTesting::countOf(requests, SingleByteRequest::kType), 3u);
    EXPECT_EQ(session.loginState(), LoginState::NeedInsecureAuth);
}

TEST_F(InsecureLoginTest, RefusedThenGranted) {
    session.Start();
    ASSERT_TRUE(waitForLogin(LoginState::NeedInsecureAuth));
    session.SetInsecureCredentials(credentials("wrong"));
    ASSERT_TRUE(waitForLogin(LoginState::InvalidAuth));
    EXPECT_FALSE(frame.loggedIn());
    session.SetInsecureCredentials(credentials("pass"));
    ASSERT_TRUE(connected());
    EXPECT_TRUE(frame.loggedIn());
    // The login completes before the rights are published, so they are waited for here and not
    // read straight away.
    const auto records = publishedWithRights();
    const auto rights = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.isAdmin.isSet(); });
    ASSERT_NE(rights, records.end());
    EXPECT_FALSE(*rights->isAdmin);
    EXPECT_TRUE(*rights->restrictFileRequired);
    EXPECT_EQ(*records.back().authorizationState, Authorization::Complete);
}

// The matrix names are read before the login, the name counters only after
// it: a rename in between shows in no counter the session has seen move.
TEST_F(InsecureLoginTest, RenameBeforeTheFirstCounterReadIsReadAfterIt) {
    session.Start();
    ASSERT_TRUE(waitForLogin(LoginState::NeedInsecureAuth));
    constexpr std::uint8_t kMatrixName = Tessel::Model::IntercomDefinitions::MatrixName;
    // Done while the session waits for credentials: the names have been read by now, the counters
    // have not. The first counter values it sees therefore already include the rename.
    frame.edit([](EmulatedIntercom& i) {
        i.setAlpha(0, kMatrixName, 3, 0, "RENAMED");
        i.bumpAlphaCounters(0, kMatrixName, 3);
    });
    frame.clearReceived();
    session.SetInsecureCredentials(credentials("pass"));
    ASSERT_TRUE(connected());
    ASSERT_TRUE(frame.waitFor(
        [](const auto& requests) {
            // While no counter request has arrived, this is the size of the list, the range below
            // is empty and the wait goes on. Name requests before the first counter read do not
            // count.
            const std::size_t counters = findType(requests, AlphaCounterRequest::kType);
            return std::any_of(requests.begin() + static_cast<std::ptrdiff_t>(counters), requests.end(),
                               [](const ReceivedRequest& r) {
                                   return r.type() == AlphaRequest::kType && alphaRequestOf(r) == std::pair{7, 3};
                               });
        },
        5s));
}

// The desktop's form: the password ended by a 0 and scrambled with the
// shared key, as the gateway hands it on.
TEST_F(InsecureLoginTest, ScrambledPasswordIsGranted) {
    session.Start();
    ASSERT_TRUE(waitForLogin(LoginState::NeedInsecureAuth));
    const std::string password = "pass";
    // The loop below overwrites all 25 bytes, so the fill value does not reach the frame.
    std::vector<std::uint8_t> scrambled(25, 0x5A);
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        const std::uint8_t plain = i < password.size() ? static_cast<std::uint8_t>(password[i]) : 0;
        // Uses the key's four bytes in turn, lowest first: for i = 5 the remainder is 1 and the
        // shift 8, which picks the second lowest byte. Positions after the password scramble a 0,
        // so the frame finds the end of the password after undoing this.
        scrambled[i] = static_cast<std::uint8_t>(plain ^ (QuenbyMessages::kInsecureLoginScrambleKey >> (8 * (i % 4))));
    }
    session.SetInsecureCredentials({"op", SecretBytes(scrambled)});
    ASSERT_TRUE(connected());
    EXPECT_TRUE(frame.loggedIn());
}

class SecureLoginTest : public SessionTest {
protected:
    static EmulatedIntercom secure() {
        EmulatedIntercom intercom;
        intercom.login = LoginMode::Secure;
        // Same order of fields as for the insecure login; here the user is an administrator, which
        // the published rights must show.
        intercom.users = {{"op", "secret", true, false}};
        return intercom;
    }
    SecureLoginTest() : SessionTest(secure()) {}

    /// Plays the API client: answers the token with the hash of `password`.
    void answerToken(const std::string& password) {
        // The request for a hash comes once the user name is set, so SetUsername has to be called
        // first. A failing ASSERT leaves this helper, not the calling test.
        ASSERT_TRUE(eventually([&] {
            std::lock_guard lock(mutex);
            return !hashRequests.empty();
        }));
        SecureAuthenticationModel request;
        {
            std::lock_guard lock(mutex);
            request = hashRequests.back();
            // Emptied together with the read, so a second call waits for a fresh request instead
            // of answering the old token again.
            hashRequests.clear();
        }
        EXPECT_EQ(request.userName, "op");
        EXPECT_TRUE(request.clientLoginToken().empty() && request.hash().empty());
        // Copied from the request so that user name and login token go back unchanged; the session
        // ignores an answer in which they do not match.
        SecureAuthenticationModel answer = request;
        // Generated before the hash, because the hash is computed over both tokens as well as the
        // name and the password.
        answer.generateClientLoginToken();
        answer.setHash(SecretBytes(FrameEmulator::secureLoginHash(
            request.userName, password, request.loginToken().bytes(), answer.clientLoginToken().bytes())));
        session.SetSecureSessionParameters(answer);
    }
};

TEST_F(SecureLoginTest, RefusedThenGranted) {
    session.Start();
    ASSERT_TRUE(waitForLogin(LoginState::NeedSecureAuth));
    session.SetUsername("op");
    answerToken("guess");
    ASSERT_TRUE(waitForLogin(LoginState::InvalidAuth));
    // After a refusal the login starts again with the name, which brings the new hash request that
    // the next answer needs.
    session.SetUsername("op");
    answerToken("secret");
    ASSERT_TRUE(connected());
    EXPECT_TRUE(frame.loggedIn());
    const auto records = publishedWithRights();
    const auto rights = std::find_if(records.begin(), records.end(), [](const auto& r) { return r.isAdmin.isSet(); });
    ASSERT_NE(rights, records.end());
    EXPECT_TRUE(*rights->isAdmin);
}

TEST_F(SecureLoginTest, ParametersForAnotherTokenAreIgnored) {
    session.Start();
    ASSERT_TRUE(waitForLogin(LoginState::NeedSecureAuth));
    session.SetUsername("op");
    ASSERT_TRUE(waitForLogin(LoginState::AwaitingHash));
    // The user name is right and the login token is not the one the session waits for, so the
    // token alone must lead to the rejection. The state stays at AwaitingHash, ready for the
    // proper answer.
    SecureAuthenticationModel stale;
    stale.userName = "op";
    stale.setLoginToken(SecretBytes({1, 2, 3}));
    session.SetSecureSessionParameters(stale);
    EXPECT_EQ(log.count("SetSecureSessionParameters: Username/LoginToken does not match. Ignoring!"), 1u);
    EXPECT_EQ(session.loginState(), LoginState::AwaitingHash);
}

} // namespace

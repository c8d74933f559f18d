// Party lines: requested members and tallies, updates from the intercom,
// readiness, apply, clear, undo and preview.

#include "gateway/model/tests/resource_list_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ArdoVizedo::Model {
namespace {

using Tessel::Model::PartyLineMember;
using Tessel::Model::PartyLineModel;
using Testing::ResourceListFixture;
using Testing::Capability::PL_TALLIES;

// Drives party lines in pairs: the root's line, fed by updates from the intercom, and the pending
// line of the same index, which lays requested values over it. A test loads the root first, since
// requests, readiness and previews are all judged against that base. It then reads back what was
// taken, what would be sent and which events came out; taking the events also empties their list.
// The record helpers keep "not named" apart from "false": a negative flag leaves its field unset,
// while 0 sets it to false.
PartyLineMember flags(int member, int talk, int listen, int transientTalk = -1, int transientListen = -1) {
    PartyLineMember entry;
    const auto put = [](Tessel::Model::OptionalValue<std::uint8_t>& field, int value) {
        if (value >= 0) field = static_cast<std::uint8_t>(value);
    };
    put(entry.member, member);
    put(entry.talk, talk);
    put(entry.listen, listen);
    put(entry.keyTalk, transientTalk);
    put(entry.keyListen, transientListen);
    return entry;
}

/// A complete record of the given ports: the listed ones talk and listen, the others are no members.
PartyLineModel loaded(std::uint16_t ports, std::initializer_list<std::uint16_t> members, bool withTransients = false) {
    PartyLineModel line;
    for (std::uint16_t port = 0; port < ports; ++port) {
        const int on = std::find(members.begin(), members.end(), port) != members.end() ? 1 : 0;
        line.members[port] = withTransients ? flags(on, on, on, 0, 0) : flags(on, on, on);
    }
    // Later tests count on this pair, local on and trunk off, as the base that requests are
    // compared with.
    line.localTally = 1;
    line.trunkTally = 0;
    return line;
}

// Ports that are not listed, and both tallies, stay unset, so the request says nothing about them.
PartyLineModel request(std::initializer_list<std::pair<const std::uint16_t, PartyLineMember>> members) {
    PartyLineModel line;
    for (const auto& [port, entry] : members) line.members[port] = entry;
    return line;
}

TEST(PartyLineTest, RemovingAMemberSilencesItAndIsSentAsTalkAndListen) {
    ResourceListFixture f({PL_TALLIES});
    f.root.updatePartyLine(0, loaded(10, {2}));
    PartyLine& line = f.pending->partyLine(0);
    // The request leaves listen open, yet removing the member forces both talk and listen to 0.
    // The second argument asks for the event checked below; the third would limit the request to
    // values that differ.
    const auto taken = line.setValues(request({{2, flags(0, 1, -1)}}), true, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->members.at(2).member.value(), 0);
    EXPECT_EQ(taken->members.at(2).talk.value(), 0) << "member false wins over the entry's talk";
    EXPECT_EQ(taken->members.at(2).listen.value(), 0);
    EXPECT_EQ(f.takeEvents(), std::vector<std::string>{"PL 0"});
    const auto sent = line.pendingChanges();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->members.at(2).talk.value(), 0);
    EXPECT_EQ(sent->members.at(2).listen.value(), 0);
    EXPECT_FALSE(sent->members.at(2).member.isSet()) << "membership travels as talk and listen";
    // The model lists a port only while it is a member, so the removed port disappears from it.
    EXPECT_FALSE(line.model()->members.contains(2));
}

TEST(PartyLineTest, MembershipThatTalkAndListenWouldNotCarryIsRefused) {
    ResourceListFixture f({PL_TALLIES});
    f.root.updatePartyLine(0, loaded(10, {2}));
    PartyLine& line = f.pending->partyLine(0);

    // Member with talk: taken, and sent as talk (the intercom derives the membership).
    auto taken = line.setValues(request({{4, flags(1, 1, -1)}}), false, false);
    EXPECT_EQ(taken->members.at(4).member.value(), 1);
    EXPECT_EQ(line.model()->members.at(4).talk.value(), 1);

    // Member alone: nothing would reach the intercom, so it is refused with a warning.
    taken = line.setValues(request({{5, flags(1, -1, -1)}}), false, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(taken->members.at(5).member.isSet());
    EXPECT_FALSE(line.model()->members.contains(5));
    EXPECT_EQ(f.log.count("PartyLine[1] -Port[6] membership without matching talk and listen cannot be sent"), 1u);

    // With only-if-different, equal talk and listen report nothing, and the
    // member flag that would not be sent is not kept either.
    taken = line.setValues(request({{2, flags(0, 1, 1)}, {3, flags(1, 0, 0)}}), false, true);
    // Null means that nothing was taken. Port 2 already talks and listens and port 3 does neither,
    // so the pairs asked for equal the base.
    EXPECT_EQ(taken, nullptr);
    EXPECT_TRUE(line.model()->members.contains(2));
    EXPECT_FALSE(line.model()->members.contains(3));
    // One warning came from port 5 above, and one each from ports 2 and 3.
    EXPECT_EQ(f.log.count("membership without matching talk and listen"), 3u);
}

TEST(PartyLineTest, RequestsAndUpdatesStopAtThePortCount) {
    ResourceListFixture f({PL_TALLIES});
    PartyLineModel received;
    received.members[3] = flags(1, 1, 1);
    // The count is 10, so port 9 is the last valid one. Port 40 is dropped without losing the rest
    // of the record.
    received.members[9] = flags(0, 0, 0);
    received.members[40] = flags(1, 1, 1);
    f.root.updatePartyLine(1, received);
    const PartyLine& root = f.root.partyLine(1);
    EXPECT_NE(root.findParticipant(3), nullptr);
    EXPECT_NE(root.findParticipant(9), nullptr);
    EXPECT_EQ(root.findParticipant(40), nullptr);

    PartyLine& line = f.pending->partyLine(1);
    // Port 10 is the first beyond the count. With its only entry dropped the request is empty, so
    // the result is null and no event goes out, although one was asked for.
    EXPECT_EQ(line.setValues(request({{10, flags(1, 1, 1)}}), true, false), nullptr);
    EXPECT_EQ(line.findParticipant(10), nullptr) << "nothing made for a port beyond the count";
    EXPECT_TRUE(f.takeEvents().empty());
}

TEST(PartyLineTest, UpdatesReportOnlyChangesAndOnlyOnceComplete) {
    ResourceListFixture f({PL_TALLIES});
    std::vector<PartyLineModel> seen;
    const auto token =
        f.root.partyLineChanged().Subscribe([&](std::uint16_t, PartyLineModel* model) { seen.push_back(*model); });
    // One port leaves the line incomplete, and the full load after it completes the line. Neither
    // may raise the change event.
    PartyLineModel partial;
    partial.members[0] = flags(0, 0, 1);
    f.root.updatePartyLine(0, partial);
    f.root.updatePartyLine(0, loaded(10, {1}));
    EXPECT_TRUE(seen.empty()) << "the first complete load raises nothing";
    EXPECT_TRUE(f.root.partyLine(0).isDataReady());

    PartyLineModel change;
    change.members[4] = flags(-1, -1, -1, 0, -1); // transient talk from unset to false: no change
    change.members[5] = flags(-1, 1, -1);
    f.root.updatePartyLine(0, change);
    ASSERT_EQ(seen.size(), 1u);
    // Port 4 is missing here because its false arrived in a field that was unset.
    EXPECT_EQ(seen[0].members.size(), 1u);
    EXPECT_EQ(seen[0].members.at(5).talk.value(), 1);
    // The report holds just the field that changed, not the whole state of the port.
    EXPECT_FALSE(seen[0].members.at(5).listen.isSet());
    EXPECT_EQ(f.takeEvents(), std::vector<std::string>{"PL 0"});

    // A pending talk on port 5 hides the root's talk change from the session.
    f.pending->partyLine(0).setValues(request({{5, flags(-1, 0, -1)}}), false, false);
    change.members.clear();
    change.members[5] = flags(-1, 0, -1);
    f.root.updatePartyLine(0, change);
    // The root's own subscribers still hear of the change. For the session, talk on port 5 was 0
    // through the pending value and stays 0, so it gets no event.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(f.takeEvents().empty());
}

TEST(PartyLineTest, ReadinessWaitsForEveryPortTalliesAndLiveTransients) {
    struct Case {
        const char* name;
        bool tallies;
        std::int32_t sourceType;
        bool withTallies;
        bool withTransients;
        // Two levels of readiness: the first covers ports and tallies, and the second also asks
        // for the transient flags when the source is live. The row "live without transients"
        // reaches only the first.
        bool memberReady;
        bool completeReady;
    };
    const Case cases[] = {
        {"tallies in use but missing", true, 2, false, false, false, false},
        {"file, no transients needed", true, 2, true, false, true, true},
        {"live without transients", true, 1, true, false, true, false},
        {"live with transients", true, 1, true, true, true, true},
        {"tallies not in use", false, 2, false, false, true, true},
    };
    for (const auto& c : cases) {
        ResourceListFixture f(c.tallies ? std::initializer_list<std::int16_t>{PL_TALLIES}
                                        : std::initializer_list<std::int16_t>{});
        f.root.setSourceType(c.sourceType);
        PartyLineModel line = loaded(10, {1}, c.withTransients);
        if (!c.withTallies) {
            // Marks the tallies as not carried, as if the record had never named them.
            line.localTally.markSet(false);
            line.trunkTally.markSet(false);
        }
        PartyLineModel short_ = line;
        // Port 9 is the last of ten. Without it no row may be ready, whatever its other settings;
        // the full record then fills the gap.
        short_.members.erase(9);
        f.root.updatePartyLine(0, short_);
        EXPECT_FALSE(f.pending->partyLine(0).waitForMemberDataReady()) << c.name << ": a port is missing";
        f.root.updatePartyLine(0, line);
        EXPECT_EQ(f.pending->partyLine(0).waitForMemberDataReady(), c.memberReady) << c.name;
        EXPECT_EQ(f.pending->partyLine(0).completeModel() != nullptr, c.completeReady) << c.name;
    }
}

TEST(PartyLineTest, ClearOnARootChangesNothingAndResetForgetsOnlyTheTallies) {
    ResourceListFixture f({PL_TALLIES});
    f.root.updatePartyLine(0, loaded(10, {1}));
    PartyLine& root = f.root.partyLine(0);
    // A root has no base to fall back to, so clearing must leave the loaded values in place.
    root.clearPending(true);
    EXPECT_TRUE(root.localTally());
    f.pending->partyLine(0).resetDataReady(); // goes to the root
    EXPECT_FALSE(root.isDataReady());
    // The tally was loaded as on, and after the reset it reads as false again.
    EXPECT_FALSE(root.localTally());
    ASSERT_NE(root.findParticipant(1), nullptr);
    EXPECT_TRUE(root.findParticipant(1)->isTalker(nullptr));
    // The participants outlived the reset, so a record with the tallies alone is enough to make
    // the line ready again.
    PartyLineModel tallies;
    tallies.localTally = 1;
    tallies.trunkTally = 1;
    f.root.updatePartyLine(0, tallies);
    EXPECT_TRUE(root.isDataReady()) << "the ports were kept";
}

TEST(PartyLineTest, ApplyCarriesTalkAndListenAsAPairAndClearReportsTheBase) {
    ResourceListFixture f({PL_TALLIES});
    f.root.updatePartyLine(2, loaded(10, {1}));
    PartyLine& line = f.pending->partyLine(2);
    // Port 1's listen differs from the base (1 to 0), while port 3's talk of 0 is what the base
    // already holds.
    line.setValues(request({{1, flags(-1, -1, 0)}, {3, flags(-1, 0, -1)}}), false, false);
    PartyLineModel tally;
    tally.localTally = 1; // equal to the base: kept pending, not sent
    tally.trunkTally = 1;
    line.setValues(tally, false, false);
    // Compares each pending value with the base and leaves equal ones out. Local tally 1 equals
    // the loaded 1 and is dropped; trunk tally 1 differs from 0 and is sent.
    const auto sent = line.pendingChanges();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->members.size(), 1u) << "port 3's talk equals the base";
    EXPECT_EQ(sent->members.at(1).listen.value(), 0);
    EXPECT_EQ(sent->members.at(1).talk.value(), 1) << "the effective talk goes with it";
    EXPECT_FALSE(sent->localTally.isSet());
    EXPECT_EQ(sent->trunkTally.value(), 1);

    line.clearPending(true);
    EXPECT_EQ(line.pendingChanges(), nullptr);
    EXPECT_TRUE(f.preview().empty());
    // The requests above were made without events, so this single one comes from the clear.
    EXPECT_EQ(f.takeEvents(), std::vector<std::string>{"PL 2"});
    EXPECT_TRUE(line.model()->members.at(1).listen.value());
}

TEST(PartyLineTest, UndoPutsBackExactlyWhatTheChangeNamed) {
    ResourceListFixture f({PL_TALLIES});
    f.root.updatePartyLine(0, loaded(10, {1}));
    PartyLine& line = f.pending->partyLine(0);
    // This earlier request must survive the undo: listen off on port 1 and local tally off.
    PartyLineModel earlier = request({{1, flags(-1, -1, 0)}});
    earlier.localTally = 0;
    line.setValues(earlier, false, false);

    const PartyLineModel change = request({{4, flags(-1, 1, -1)}});
    // Take the snapshot before the change is applied and from the same request: it records the
    // state of what that request names, and a later one would capture the new values.
    const auto snapshot = line.snapshot(change);
    line.setValues(change, true, false);
    // Discards the event of the change itself.
    f.takeEvents();
    std::vector<PartyLineModel> reported;
    const auto token = f.pending->partyLineChanged().Subscribe(
        [&](std::uint16_t, PartyLineModel* model) { reported.push_back(*model); });
    EXPECT_TRUE(line.restore(*snapshot));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].members.at(4).talk.value(), 0) << "the base's talk, now shown";
    // The tally was not part of the undone change, so the report leaves it out.
    EXPECT_FALSE(reported[0].localTally.isSet());
    EXPECT_FALSE(line.findParticipant(4)->talk().isSet());
    EXPECT_FALSE(line.localTally()) << "the earlier change's tally stays pending";
    EXPECT_EQ(line.findParticipant(1)->listen().value(), 0) << "and so does its listen";

    // Undo of a removal brings back talk and listen as they were pending.
    const PartyLineModel removal = request({{1, flags(0, -1, -1)}});
    // The removal names only the membership but also overwrites talk and listen. The snapshot has
    // to cover those two: here talk was unset and listen was pending as 0.
    const auto beforeRemoval = line.snapshot(removal);
    line.setValues(removal, false, false);
    line.restore(*beforeRemoval);
    EXPECT_FALSE(line.findParticipant(1)->talk().isSet());
    EXPECT_EQ(line.findParticipant(1)->listen().value(), 0);
    EXPECT_TRUE(line.model()->members.contains(1));
}

TEST(PartyLineTest, PreviewTexts) {
    // Twelve ports make index 11 valid; its text then shows Port[12].
    ResourceListFixture f({PL_TALLIES}, {.ports = 12});
    f.root.updatePartyLine(2, loaded(12, {}));
    PartyLine& line = f.pending->partyLine(2);
    PartyLineModel change = request({{11, flags(-1, 1, 0)}});
    change.localTally = 0;
    line.setValues(change, false, false);
    // The preview lists each set value, even one equal to the base, so listen shows "Off" to "Off"
    // although it would not differ when sent. Ports come before the tallies.
    EXPECT_EQ(f.preview(), (std::vector<std::string>{
                               "PartyLine[3] -Port[12] Talk \"Off\" -> \"On\"",
                               "PartyLine[3] -Port[12] Listen \"Off\" -> \"Off\"",
                               "PartyLine[3] LocalTally \"On\" -> \"Off\"",
                           }));
}

TEST(PartyLineTest, ReadsCreateNoParticipants) {
    ResourceListFixture f({PL_TALLIES});
    f.root.updatePartyLine(0, loaded(4, {})); // the count is 10: ports 4-9 never arrive
    PartyLine& line = f.pending->partyLine(0);
    // Makes a participant for port 7 on the pending line only. The root has ports 0 to 3, so any
    // read that looks up port 7 there finds none.
    line.setValues(request({{7, flags(-1, 1, -1)}}), false, false);
    EXPECT_EQ(line.completeModel(), nullptr) << "not ready";
    // The results of this call and the next do not matter; they run to show that reading leaves no
    // participant behind.
    line.pendingChanges();
    f.preview();
    PartyLineModel change;
    change.members[8] = flags(-1, 1, -1);
    // Port 8 is unknown to both lines, so masking a change that names it must not add it to
    // either.
    line.maskPending(change);
    EXPECT_EQ(f.root.partyLine(0).findParticipant(7), nullptr);
    EXPECT_EQ(f.root.partyLine(0).findParticipant(8), nullptr);
    EXPECT_EQ(line.findParticipant(8), nullptr);
}

} // namespace
} // namespace ArdoVizedo::Model

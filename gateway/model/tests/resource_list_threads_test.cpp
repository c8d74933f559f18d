// The root's resource lists written on the intercom's thread while a session
// works on its pending lists on the worker, and a count change under pending
// edits of every kind.

#include "gateway/model/tests/resource_list_fixture.h"
#include "gateway/model/tests/test_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace ArdoVizedo::Model {
namespace {

namespace Records = Tessel::Model;
namespace Capability = Testing::Capability;
namespace Types = IntercomDefinitions;

// editAll writes port 2 and IFB 2 as members, so neither count may drop below 3.
constexpr std::uint16_t kPorts = 4;
constexpr std::uint16_t kIfbs = 3;

void feedLists(IntercomConfiguration& root, std::uint16_t count, int round) {
    // The counts are set before the entries, because the loop below writes up to index count - 1.
    // The IFB list is left out, as its count stays at kIfbs.
    for (const std::uint8_t type : {Types::PartyLine, Types::SpecialList, Types::AssignmentGroup, Types::IFBSL}) {
        Records::FunctionListModel list(type);
        list.functionCount = count;
        root.setFunctionList(0, list);
    }
    // Alternates between 0 and 1, so that most values differ from those of the round before and
    // the root has something to report.
    const auto on = static_cast<std::uint8_t>(round % 2);
    for (std::uint16_t index = 0; index < count; ++index) {
        Records::PartyLineModel line;
        for (std::uint16_t port = 0; port < kPorts; ++port) {
            line.members.update(port, [&](Tessel::Model::PartyLineMember& member) {
                member.member = on;
                member.talk = on;
                member.listen = on;
            });
        }
        line.localTally = on;
        line.trunkTally = 0;
        root.updatePartyLine(index, line);
        Records::SpecialListModel list;
        for (std::uint16_t port = 0; port < kPorts; ++port) list.members[port] = on;
        // The last number of the four keys runs from 0 to 3 in even rounds and from 1 to 4 in odd
        // ones.
        for (std::uint16_t slot = 0; slot < 4; ++slot) list.functions[slot] = Records::FunctionKey(0, 4, slot + on);
        root.updateSpecialList(index, list);
        Records::IFBSpecialListModel ifbs;
        for (std::uint16_t ifb = 0; ifb < kIfbs; ++ifb) ifbs.members[ifb] = on;
        ifbs.trunkTally = on;
        root.updateIFBSpecialList(index, ifbs);
        Records::AssignmentGroupModel group;
        group.members = std::vector<Records::FunctionKeyEntry>{Records::FunctionKeyEntry(0, 0, on)};
        group.memberOnlyScroll = on;
        root.updateAssignmentGroup(index, group);
    }
    for (std::uint16_t ifb = 0; ifb < kIfbs; ++ifb) {
        Records::IFBModel model;
        model.input = on;
        model.output = 2;
        model.dimLevel = static_cast<std::uint8_t>(7 + on);
        root.updateIFB(ifb, model);
    }
}

/// One pending edit of every kind on index 1 (IFB 1).
void editAll(IntercomConfiguration& pending) {
    Records::PartyLineModel line;
    // In odd rounds the root holds this same talk value, and the edit is still expected to be
    // pending at the end. The dim level of 20 below, by contrast, never equals the fed 7 or 8.
    line.members.update(1, [](auto& m) { m.talk = 1; });
    pending.partyLine(1).setValues(line, true, false);
    Records::SpecialListModel list;
    list.members[2] = 1;
    pending.specialList(1).setValues(list, true, false);
    Records::IFBModel ifb;
    ifb.dimLevel = 20;
    pending.ifb(1).setValues(ifb, true, false);
    Records::IFBSpecialListModel ifbs;
    ifbs.members[2] = 1;
    pending.ifbSpecialList(1).setValues(ifbs, true, false);
    Records::AssignmentGroupModel group;
    group.members = std::vector<Records::FunctionKeyEntry>{Records::FunctionKeyEntry(1, 0, 3)};
    pending.assignmentGroup(1).setValues(group, true, false);
}

TEST(ResourceListThreadsTest, SessionWorksOnItsListsWhileTheRootIsWritten) {
    // The counts match the loops of feedLists, which writes ports 0 to 3 and IFBs 0 to 2.
    Testing::ResourceListFixture f({Capability::PL_TALLIES, Capability::IFBSL_TK_TALLY},
                                   {.ports = kPorts, .lists = 2, .ifbs = kIfbs});
    feedLists(f.root, 2, 0);
    Testing::TestWorker worker;
    // Created, used and destroyed inside worker.call, so the test's own thread does not touch the
    // configuration directly.
    std::unique_ptr<IntercomConfiguration> pending;
    std::atomic<int> events{0};
    EventTokenList tokens;
    worker.call([&] {
        pending = std::make_unique<IntercomConfiguration>(&f.root, worker.poster());
        tokens.push_back(
            pending->partyLineChanged().Subscribe([&](std::uint16_t, Records::PartyLineModel*) { ++events; }));
        tokens.push_back(pending->assignmentGroupChanged().Subscribe(
            [&](std::uint16_t, Records::AssignmentGroupModel*) { ++events; }));
        editAll(*pending);
        return 0;
    });

    std::atomic<bool> feeding{true};
    std::thread feed([&] {
        // Rounds 1 to 29 keep two lists of each kind and rounds 30 to 40 have three, so the count
        // grows once while the session is working.
        for (int round = 1; round <= 40; ++round) feedLists(f.root, round < 30 ? 2 : 3, round);
        feeding = false;
    });
    // The body runs at least once, even if the feed has already finished.
    do {
        worker.call([&] {
            // Stays on indexes 0 and 1, which exist in every round; index 2 appears with round 30.
            for (std::uint16_t index = 0; index < 2; ++index) {
                PartyLine& line = pending->partyLine(index);
                const auto snapshot = line.snapshot(Records::PartyLineModel());
                EXPECT_NE(line.model(), nullptr);
                EXPECT_NE(pending->specialList(index).model(), nullptr);
                EXPECT_NE(pending->ifbSpecialList(index).model(), nullptr);
                EXPECT_NE(pending->assignmentGroup(index).model(), nullptr);
                EXPECT_NE(pending->ifb(index).model(), nullptr);
                line.restore(*snapshot);
            }
            // The texts are not compared, since they depend on how far the feed has got; the call
            // makes the preview read the lists during the writes.
            Testing::previewTexts(*pending);
            return 0;
        });
    } while (feeding);
    // The join comes before the drain, so that whatever the last rounds posted to the worker has
    // run before the final checks.
    feed.join();
    worker.drain();
    worker.call([&] {
        EXPECT_NO_THROW(pending->partyLine(2)) << "re-layered over the grown count";
        EXPECT_NE(pending->partyLine(1).pendingChanges(), nullptr) << "pending edits survive the count change";
        EXPECT_NE(pending->specialList(1).pendingChanges(), nullptr);
        EXPECT_NE(pending->ifbSpecialList(1).pendingChanges(), nullptr);
        EXPECT_NE(pending->assignmentGroup(1).pendingChanges(), nullptr);
        EXPECT_NE(pending->ifb(1).pendingChanges(), nullptr);
        EXPECT_EQ(pending->partyLine(1).base(), &f.root.partyLine(1));
        // The subscriptions are dropped before the configuration they belong to, both on the
        // worker.
        tokens.clear();
        pending.reset();
        return 0;
    });
    // How many events arrive depends on the timing of the two threads, so the test asks for at
    // least one.
    EXPECT_GT(events.load(), 0);
}

} // namespace
} // namespace ArdoVizedo::Model

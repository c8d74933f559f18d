// Special lists: memberships and relays requested, received, applied,
// cleared, undone and previewed.

#include "gateway/model/tests/resource_list_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace ArdoVizedo::Model {
namespace {

using Tessel::Model::FunctionKey;
using Tessel::Model::SpecialListModel;
using Testing::ResourceListFixture;

// The function type 0xFF marks a slot as empty. The same key is what relay() answers for a slot
// outside the four.
const FunctionKey kNone{0, 0xFF, 0};

/// Every port of the count, the listed ones as members, and the four relays given.
SpecialListModel loadedSpecialList(std::uint16_t ports, std::initializer_list<std::uint16_t> members,
                                   std::array<FunctionKey, 4> relays = {kNone, kNone, kNone, kNone}) {
    // Ports not listed are written as 0 instead of being left out, since a load has to name each
    // port before the list is ready: with 10 ports and {1}, port 1 gets 1 and the other nine get
    // 0. A listed member at or above the count is dropped.
    SpecialListModel list;
    for (std::uint16_t port = 0; port < ports; ++port) {
        list.members[port] = std::find(members.begin(), members.end(), port) != members.end() ? 1 : 0;
    }
    for (std::uint16_t slot = 0; slot < 4; ++slot) list.functions[slot] = relays[slot];
    return list;
}

TEST(SpecialListTest, MembershipsAndRelaysRequested) {
    ResourceListFixture f;
    f.root.updateSpecialList(0, loadedSpecialList(10, {1}, {FunctionKey(0, 4, 2), kNone, kNone, kNone}));
    SpecialList& list = f.pending->specialList(0);
    SpecialListModel request;
    // Five entries against the loaded list: port 1 and slot 0 equal what is there, port 10 and
    // slot 4 are out of range, and slot 1 alone brings something new.
    request.members[1] = 1;
    request.members[10] = 1; // the port count
    request.functions[0] = FunctionKey(0, 4, 2);
    request.functions[1] = FunctionKey(0, 4, 7);
    request.functions[4] = FunctionKey(0, 4, 7); // there are four slots
    auto taken = list.setValues(request, false, true);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->members.empty()) << "equal memberships are skipped with only-if-different";
    EXPECT_EQ(taken->functions, (decltype(taken->functions){{1, FunctionKey(0, 4, 7)}}))
        << "an empty slot takes any relay; an equal relay is skipped";
    // Without only-if-different the equal entries are taken as well, which gives port 1 and slots
    // 0 and 1. Port 10 and slot 4 stay refused, because the range check does not depend on that
    // flag.
    taken = list.setValues(request, false, false);
    EXPECT_EQ(taken->members.size(), 1u);
    EXPECT_EQ(taken->functions.size(), 2u);
    EXPECT_EQ(list.relay(4), kNone);

    ResourceListFixture tarnel({Testing::Capability::TARNEL_INTERCOM});
    tarnel.root.updateSpecialList(0, loadedSpecialList(10, {}));
    SpecialListModel relayOnly;
    relayOnly.functions[0] = FunctionKey(0, 4, 1);
    // A request from which nothing can be taken answers with null, not with an empty record.
    EXPECT_EQ(tarnel.pending->specialList(0).setValues(relayOnly, false, false), nullptr)
        << "no relays on this intercom";
    // The list still becomes ready, as the model is there to read, but the four empty slots of the
    // load are not kept.
    EXPECT_TRUE(tarnel.pending->specialList(0).model()->functions.empty());
}

TEST(SpecialListTest, LoadTakesEveryPortAndTheFourSlotsEmptyOnesIncluded) {
    ResourceListFixture f({}, {.ports = 8});
    std::vector<SpecialListModel> seen;
    // The model is copied out of the event, so the checks can read it after the callback has
    // returned.
    const auto token =
        f.root.specialListChanged().Subscribe([&](std::uint16_t, SpecialListModel* model) { seen.push_back(*model); });
    // The record names ten ports where the intercom has eight, and leaves out slot 3, so the load
    // is one value short of complete.
    SpecialListModel received = loadedSpecialList(10, {2, 9});
    received.functions.erase(3);
    f.root.updateSpecialList(1, received);
    const SpecialList& root = f.root.specialList(1);
    EXPECT_FALSE(root.isMember(9)) << "ports 8 and 9 are beyond the count";
    EXPECT_FALSE(root.isDataReady()) << "slot 3 has not arrived";
    SpecialListModel last;
    last.functions[3] = kNone;
    f.root.updateSpecialList(1, last);
    EXPECT_TRUE(root.isDataReady()) << "an empty slot is a received value";
    EXPECT_TRUE(seen.empty()) << "the load raises nothing";

    // The very same record as before: what completed the load silently is now reported, and with
    // just the one slot it names.
    f.root.updateSpecialList(1, last);
    ASSERT_EQ(seen.size(), 1u) << "received relays are always reported once ready";
    EXPECT_EQ(seen[0].functions.size(), 1u);
    const auto model = f.pending->specialList(1).model();
    // Ports that are not members are left out of the model, while the relays keep all four slots,
    // empty ones included.
    EXPECT_EQ(model->members, (decltype(model->members){{2, 1}}));
    EXPECT_EQ(model->functions.size(), 4u);
}

TEST(SpecialListTest, ARelayMovedToAnotherMatrixIsSentAndCleared) {
    ResourceListFixture f;
    f.root.updateSpecialList(0, loadedSpecialList(10, {}, {FunctionKey(0, 4, 5), kNone, kNone, kNone}));
    SpecialList& list = f.pending->specialList(0);
    SpecialListModel request;
    // Type and index equal the loaded relay and only the matrix differs, 0 against 2. A comparison
    // that ignored the matrix would drop this request.
    request.functions[0] = FunctionKey(2, 4, 5);
    list.setValues(request, false, false);
    // The text shows the relay's index plus one and not its matrix, so both sides read the same
    // although the change is real.
    EXPECT_EQ(f.preview(), std::vector<std::string>{"SL[1] -Relay[1] \"Relay 6\" -> \"Relay 6\""});
    const auto sent = list.pendingChanges();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->functions.at(0), FunctionKey(2, 4, 5));
    list.clearPending(true);
    EXPECT_EQ(f.takeEvents(), std::vector<std::string>{"SL 0"});
    EXPECT_EQ(list.relay(0), FunctionKey(0, 4, 5));
}

TEST(SpecialListTest, UndoRestoresThePendingStateOfTheNamedPortsAndSlots) {
    ResourceListFixture f;
    f.root.updateSpecialList(0, loadedSpecialList(10, {3}, {FunctionKey(0, 4, 5), kNone, kNone, kNone}));
    SpecialList& list = f.pending->specialList(0);
    SpecialListModel earlier;
    // The base holds relay 5 in this slot, so the pending empty key is a change of its own and
    // must not be taken for nothing pending.
    earlier.functions[0] = kNone; // the user empties slot 0
    earlier.members[6] = 1;
    list.setValues(earlier, false, false);

    SpecialListModel change;
    change.members[3] = 0; // removes a member that had no pending membership
    change.members[4] = 1; // adds one the base does not have
    change.functions[0] = FunctionKey(0, 4, 9);
    // Taken before setValues, and only for what the change names: ports 3 and 4 and slot 0. Port 6
    // is outside it, so the undo cannot touch that port.
    const auto snapshot = list.snapshot(change);
    list.setValues(change, true, false);
    f.takeEvents();
    std::vector<SpecialListModel> reported;
    const auto token = f.pending->specialListChanged().Subscribe(
        [&](std::uint16_t, SpecialListModel* model) { reported.push_back(*model); });
    EXPECT_TRUE(list.restore(*snapshot));
    EXPECT_TRUE(list.isMember(3));
    EXPECT_FALSE(list.isMember(4));
    EXPECT_TRUE(list.isMember(6)) << "the earlier change stays";
    EXPECT_EQ(list.relay(0), kNone) << "the pending empty slot comes back";
    ASSERT_EQ(reported.size(), 1u);
    // The event carries the values in force after the undo: port 3 is a member again, port 4 is
    // not, and port 6 is absent because the change did not name it.
    EXPECT_EQ(reported[0].members, (decltype(reported[0].members){{3, 1}, {4, 0}}));
    EXPECT_EQ(reported[0].functions.at(0), kNone);
}

TEST(SpecialListTest, PreviewTexts) {
    ResourceListFixture f;
    f.root.updateSpecialList(0, loadedSpecialList(10, {1}, {kNone, FunctionKey(0, 4, 11), kNone, kNone}));
    SpecialListModel change;
    change.members[4] = 1;
    change.members[1] = 1;
    // Type 6 is not the type 4 that the relays in these tests have, and the preview shows such a
    // key as "(none)".
    change.functions[1] = FunctionKey(0, 6, 0);
    f.pending->specialList(0).setValues(change, false, false);
    // Ports come first in rising order, then relays, all counted from one: port 4 reads Port[5]
    // and relay 11 reads Relay 12. Port 1 is listed with equal sides because it was set without
    // only-if-different.
    EXPECT_EQ(f.preview(), (std::vector<std::string>{
                               "SL[1] -Port[2]-Membership \"On\" -> \"On\"",
                               "SL[1] -Port[5]-Membership \"Off\" -> \"On\"",
                               "SL[1] -Relay[2] \"Relay 12\" -> \"(none)\"",
                           }));
}

TEST(SpecialListTest, ResetEmptiesTheRootUntilEverythingArrivesAgain) {
    ResourceListFixture f;
    f.root.updateSpecialList(0, loadedSpecialList(10, {1}));
    // The reset is asked of the pending list but takes effect on the root, whose memberships and
    // readiness are gone afterwards.
    f.pending->specialList(0).resetDataReady();
    const SpecialList& root = f.root.specialList(0);
    EXPECT_FALSE(root.isDataReady());
    EXPECT_FALSE(root.isMember(1));
    SpecialListModel ports = loadedSpecialList(10, {1});
    ports.functions.clear();
    f.root.updateSpecialList(0, ports);
    EXPECT_FALSE(root.isDataReady()) << "the relays are awaited again";
    // Reading an incomplete list waits for the rest and gives null when the wait runs out, with
    // one line in the log.
    EXPECT_EQ(f.pending->specialList(0).model(), nullptr);
    EXPECT_EQ(f.log.count("  SpecialList data retrieval timed out"), 1u);
}

} // namespace
} // namespace ArdoVizedo::Model

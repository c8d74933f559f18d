// Assignment groups: pending add and remove operations over the root's
// member list, the member-only-scroll flag, updates, undo, merge and preview.

#include "gateway/model/tests/resource_list_fixture.h"

#include <gtest/gtest.h>

namespace ArdoVizedo::Model {
namespace {

using Tessel::Model::AssignmentGroupModel;
using Tessel::Model::FunctionKeyEntry;
using Testing::ResourceListFixture;
namespace Types = IntercomDefinitions;

FunctionKeyEntry add(std::uint8_t matrix, std::uint8_t type, std::uint16_t index) {
    return FunctionKeyEntry(matrix, type, index);
}

// The constructor leaves the action that add() relies on, so a removal has to overwrite it.
FunctionKeyEntry remove(std::uint8_t matrix, std::uint8_t type, std::uint16_t index) {
    FunctionKeyEntry entry(matrix, type, index);
    entry.action = FunctionKeyEntry::Remove;
    return entry;
}

// A negative scroll leaves memberOnlyScroll unset, which differs from 0: unset means the record
// says nothing about the flag.
AssignmentGroupModel group(std::vector<FunctionKeyEntry> members, int scroll = -1) {
    AssignmentGroupModel model;
    model.members = std::move(members);
    if (scroll >= 0) model.memberOnlyScroll = static_cast<std::uint8_t>(scroll);
    return model;
}

/// The fixture's root with group 2 holding ports 1 and 2 of matrix 0 and a port of matrix 1.
struct GroupFixture : ResourceListFixture {
    // The count of 10 bounds matrix 0 to indexes 0 to 9; matrices 1 and 2 get no list, so their
    // indexes stay unbounded. The scroll of 0 is passed because a group is not ready until it has
    // one.
    GroupFixture() {
        Tessel::Model::FunctionListModel ports(Types::Port);
        ports.functionCount = 10;
        root.setFunctionList(0, ports);
        root.updateAssignmentGroup(2, group({add(0, 0, 1), add(0, 0, 2), add(1, 0, 5)}, 0));
    }
    // Index 2 is the group that previews call AG[3], as they count from one.
    AssignmentGroup& pendingGroup() { return pending->assignmentGroup(2); }
};

TEST(AssignmentGroupTest, OperationsLeaveAtMostOnePendingEntryPerFunction) {
    GroupFixture f;
    AssignmentGroup& ag = f.pendingGroup();
    // The root holds port 1, so the removal is a real operation and the addition after it cancels
    // it instead of being stored beside it.
    ag.setValues(group({remove(0, 0, 1)}), false, false);
    const auto again = ag.setValues(group({add(0, 0, 1)}), false, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->members.value(), std::vector<FunctionKeyEntry>{add(0, 0, 1)}) << "the addition is reported";
    EXPECT_TRUE(f.preview().empty()) << "no pending operation is left";

    ag.setValues(group({add(0, 0, 7)}), false, false);
    ag.setValues(group({add(0, 0, 7)}), false, false);
    // Index 7 of matrix 0 is shown one-based, and the repeated addition still gives a single line.
    EXPECT_EQ(f.preview(), std::vector<std::string>{"AG[3] Add (Matrix[1] Port[8])"});

    EXPECT_EQ(ag.setValues(group({add(0, 0, 2)}), false, true), nullptr)
        << "with only-if-different, adding a member the root holds is skipped";
}

TEST(AssignmentGroupTest, MembersAreCheckedBeforeTheyAreTaken) {
    GroupFixture f;
    AssignmentGroup& ag = f.pendingGroup();
    // Three of the four are dropped: two for their types, and index 10 because a count of 10 ends
    // at 9. Index 999 passes since matrix 2 has no count to check against.
    const auto taken = ag.setValues(
        group({add(0, Types::MatrixName, 0), add(0, 0, 10), add(2, 0, 999), add(0, Types::SPCL, 1)}), false, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->members.value(), std::vector<FunctionKeyEntry>{add(2, 0, 999)})
        << "other matrices are not bounded; types 6, 7 and indexes beyond the count are dropped";

    FunctionKeyEntry unknownOperation = add(0, 0, 3);
    unknownOperation.action = 2;
    EXPECT_EQ(ag.setValues(group({unknownOperation}), false, false), nullptr);
    EXPECT_EQ(f.log.count("AG[3] operation 2 is neither Add nor Remove; ignored"), 1u);
    // The member taken earlier is still pending, and the refused operation added no line. Matrix 2
    // and index 999 read as 3 and 1000.
    EXPECT_EQ(f.preview(), std::vector<std::string>{"AG[3] Add (Matrix[3] Port[1000])"});
    for (const auto& [type, allowed] : std::vector<std::pair<std::uint8_t, bool>>{{0, true},
                                                                                  {5, true},
                                                                                  {6, false},
                                                                                  {7, false},
                                                                                  {8, true},
                                                                                  {10, true},
                                                                                  {11, false},
                                                                                  {14, true},
                                                                                  {15, false}}) {
        EXPECT_EQ(AssignmentGroup::isAllowedMemberType(add(0, type, 0)), allowed) << int(type);
    }
}

TEST(AssignmentGroupTest, PendingChangesSendOnlyEffectiveOperations) {
    GroupFixture f;
    AssignmentGroup& ag = f.pendingGroup();
    ag.setValues(group({add(0, 0, 1)}), false, false); // already a member
    // The addition is held as pending but would change nothing in the root, so there is nothing to
    // send.
    EXPECT_EQ(ag.pendingChanges(), nullptr);
    // The member list is given but empty, so the scroll alone is new. The sent record still has
    // its member list set, as an empty one.
    ag.setValues(group({}, 1), false, false);
    const auto sent = ag.pendingChanges();
    ASSERT_NE(sent, nullptr);
    EXPECT_TRUE(sent->members.isSet());
    EXPECT_TRUE(sent->members.value().empty());
    EXPECT_EQ(sent->memberOnlyScroll.value(), 1);
    EXPECT_EQ(ag.effectiveMembers().size(), 3u) << "a pending addition of a member adds no duplicate";
}

// Walks through undo step by step on one pending group, so each block starts from what the earlier
// ones left behind.
TEST(AssignmentGroupTest, UndoRestoresThePendingOperationsOfTheNamedFunctions) {
    GroupFixture f;
    AssignmentGroup& ag = f.pendingGroup();
    std::vector<AssignmentGroupModel> reported;
    const auto token = f.pending->assignmentGroupChanged().Subscribe(
        [&](std::uint16_t, AssignmentGroupModel* model) { reported.push_back(*model); });
    // The snapshot must come before setValues: it records the pending operations that the change
    // is about to replace.
    const auto undoable = [&](const AssignmentGroupModel& change) {
        auto snapshot = ag.snapshot(change);
        ag.setValues(change, false, false);
        return snapshot;
    };

    const auto addition = undoable(group({add(0, 0, 7)}));
    ag.restore(*addition);
    ASSERT_EQ(reported.size(), 1u);
    // Undo is reported as the opposite operation: port index 7 is not in the root, so once its
    // addition is gone listeners are told of a removal.
    EXPECT_EQ(reported.back().members.value(), std::vector<FunctionKeyEntry>{remove(0, 0, 7)});

    const auto removal = undoable(group({remove(0, 0, 1)}));
    ag.restore(*removal);
    EXPECT_EQ(reported.back().members.value(), std::vector<FunctionKeyEntry>{add(0, 0, 1)});

    // Remove, then cancel by adding again: undoing the cancel brings the removal back.
    undoable(group({remove(0, 0, 2)}, 1));
    // This change names no scroll, so its snapshot does not cover it, and the scroll of 1 set
    // together with the removal survives the undo.
    const auto cancel = undoable(group({add(0, 0, 2)}));
    ag.restore(*cancel);
    EXPECT_EQ(reported.back().members.value(), std::vector<FunctionKeyEntry>{remove(0, 0, 2)});
    EXPECT_EQ(f.preview(), (std::vector<std::string>{"AG[3] Remove (Matrix[1] Port[3])",
                                                     "AG[3] MemberOnlyScroll \"Off\" -> \"On\""}));

    // Adding twice and undoing the second keeps the first; an invalid member leaves nothing behind.
    undoable(group({add(0, 0, 8)}));
    // Its snapshot already holds the first addition, so restoring it alters nothing: restore gives
    // false and no event is raised.
    const auto twice = undoable(group({add(0, 0, 8)}));
    const std::size_t before = reported.size();
    EXPECT_FALSE(ag.restore(*twice));
    EXPECT_EQ(reported.size(), before);
    // setValues drops this type, but the snapshot was made from the same unchecked request.
    // Restoring it must not leave a pending entry for a member that was never taken.
    const auto invalid = undoable(group({remove(0, Types::MatrixName, 0)}));
    ag.restore(*invalid);
    EXPECT_EQ(f.preview(),
              (std::vector<std::string>{"AG[3] Remove (Matrix[1] Port[3])", "AG[3] Add (Matrix[1] Port[9])",
                                        "AG[3] MemberOnlyScroll \"Off\" -> \"On\""}))
        << "the scroll of the earlier change stays";
}

TEST(AssignmentGroupTest, ModelAppliesTheOperationsAndAsksForTrunkNames) {
    GroupFixture f;
    std::vector<std::function<void()>> writes;
    // The writer only collects the writes and never runs them, so the count shows how many were
    // asked for.
    f.root.setRootWriter([&](std::function<void()> write) { writes.push_back(std::move(write)); });
    f.pendingGroup().setValues(group({remove(0, 0, 2)}), false, false);
    const auto model = f.pendingGroup().model();
    ASSERT_NE(model, nullptr);
    // The removed port 2 is gone from the model. The remaining member of matrix 1 is the one whose
    // name causes the write.
    EXPECT_EQ(model->members.value(), (std::vector<FunctionKeyEntry>{add(0, 0, 1), add(1, 0, 5)}));
    EXPECT_EQ(writes.size(), 1u) << "the trunk member's name is fetched on the root's thread";
    f.pendingGroup().effectiveMembers();
    EXPECT_EQ(writes.size(), 1u) << "effective members alone ask for nothing";
}

TEST(AssignmentGroupTest, UpdatesReportRemovalsAndAdditionsOnceReady) {
    ResourceListFixture f;
    std::vector<AssignmentGroupModel> seen;
    const auto token = f.root.assignmentGroupChanged().Subscribe(
        [&](std::uint16_t, AssignmentGroupModel* model) { seen.push_back(*model); });
    // Neither members nor scroll alone make the group ready, and nothing is raised while it is
    // incomplete.
    f.root.updateAssignmentGroup(0, group({add(0, 0, 1), add(0, 0, 2)}));
    EXPECT_FALSE(f.root.assignmentGroup(0).isDataReady()) << "the scroll is awaited";
    AssignmentGroupModel scroll;
    scroll.memberOnlyScroll = 0;
    f.root.updateAssignmentGroup(0, scroll);
    EXPECT_TRUE(f.root.assignmentGroup(0).isDataReady());
    EXPECT_TRUE(seen.empty());
    // The new list replaces the old one: port 1 is missing and so removed, port 2 stays
    // unmentioned, and port 3 is added once although it is listed twice. Removals come before
    // additions.
    f.root.updateAssignmentGroup(0, group({add(0, 0, 2), add(0, 0, 3), add(0, 0, 3)}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].members.value(), (std::vector<FunctionKeyEntry>{remove(0, 0, 1), add(0, 0, 3)}));
    EXPECT_EQ(f.root.assignmentGroup(0).effectiveMembers().size(), 2u);
}

TEST(AssignmentGroupTest, MergeMakesTheMembersThoseOfTheFile) {
    GroupFixture f;
    AssignmentGroup& ag = f.pendingGroup();
    ag.setValues(group({add(0, 0, 1)}), false, false); // a pending addition of a member
    // The file keeps port 2, which needs no operation. Ports 1 of matrix 0 and 5 of matrix 1 are
    // absent and get removals, the repeated 4 gives one addition, and 11 is beyond the count of
    // 10.
    const auto merged = ag.replaceMembers(group({add(0, 0, 2), add(0, 0, 4), add(0, 0, 4), add(0, 0, 11)}, 1));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->members.value(), (std::vector<FunctionKeyEntry>{remove(0, 0, 1), remove(1, 0, 5), add(0, 0, 4)}));
    EXPECT_EQ(merged->memberOnlyScroll.value(), 1);
    EXPECT_EQ(ag.model()->members.value(), (std::vector<FunctionKeyEntry>{add(0, 0, 2), add(0, 0, 4)}));
    // The removal of port 1 has replaced the pending addition made at the start, so one operation
    // is left for it.
    const auto sent = ag.pendingChanges();
    EXPECT_EQ(sent->members.value(), (std::vector<FunctionKeyEntry>{remove(0, 0, 1), remove(1, 0, 5), add(0, 0, 4)}));
}

TEST(AssignmentGroupTest, FileModeAppliesChangesAndClearRevertsThem) {
    GroupFixture f;
    AssignmentGroup& ag = f.pendingGroup();
    ag.setValues(group({add(0, 0, 3), remove(0, 0, 1)}, 1), false, false);
    // Taken before clearPending, which would leave nothing to send.
    const auto sent = ag.pendingChanges();
    ag.clearPending(true);
    // Event texts carry the zero-based index, unlike the preview's AG[3].
    EXPECT_EQ(f.takeEvents(), std::vector<std::string>{"AG 2"});
    EXPECT_TRUE(f.preview().empty());
    // The change goes to the root this time. The pending group has no operations of its own left,
    // so its model and scroll show the root's new values, with the added port at the end.
    f.root.assignmentGroup(2).applyChange(*sent);
    EXPECT_EQ(ag.model()->members.value(), (std::vector<FunctionKeyEntry>{add(0, 0, 2), add(1, 0, 5), add(0, 0, 3)}));
    EXPECT_TRUE(ag.memberOnlyScroll());
}

} // namespace
} // namespace ArdoVizedo::Model

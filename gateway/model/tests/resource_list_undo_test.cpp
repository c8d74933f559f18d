// Undo and redo across every resource-list kind: each undo brings back
// exactly the pending state from before its change, whatever earlier
// changes set, and a redo brings back the state after it.

#include "gateway/model/tests/resource_list_fixture.h"

#include <gtest/gtest.h>

namespace ArdoVizedo::Model {
namespace {

using Testing::ResourceListFixture;
namespace Capability = Testing::Capability;
namespace Records = Tessel::Model;

/// What one entity shows the session: its preview and the record an apply would send.
template <class Entity>
std::vector<std::string> state(const Entity& entity) {
    // The marker comes last, after the preview texts, so two states with equal previews still
    // differ when only one of them has something to send. The contents of that record are not
    // compared.
    PreviewChangeItems items;
    entity.generatePreviewItems(items);
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.text);
    texts.push_back(entity.pendingChanges() != nullptr ? "sends" : "sends nothing");
    return texts;
}

/// Runs the changes as a change history would, then undoes and redoes them all.
template <class Entity>
void checkHistory(Entity& entity, const std::vector<typename Entity::RecordType>& changes) {
    // before[i] and snapshots[i] belong together: both are taken ahead of change i, because
    // setValues alters what they capture.
    std::vector<std::vector<std::string>> before;
    std::vector<std::unique_ptr<Entity>> snapshots;
    for (const auto& change : changes) {
        before.push_back(state(entity));
        snapshots.push_back(entity.snapshot(change));
        entity.setValues(change, false, false);
    }
    const auto after = state(entity);
    // Undo runs from the last change to the first, since each snapshot was taken on top of the
    // changes before it. The condition compares i and then decrements it, so four changes give 3,
    // 2, 1, 0, and an empty list never enters the body although i is unsigned.
    for (std::size_t i = changes.size(); i-- > 0;) {
        entity.restore(*snapshots[i]);
        EXPECT_EQ(state(entity), before[i]) << "undo of change " << i;
    }
    // The redo passes true as the second argument where the first run passed false, and must still
    // end in the same state. Only that end state is compared, not the steps between.
    for (const auto& change : changes) entity.setValues(change, true, false);
    EXPECT_EQ(state(entity), after) << "redo";
}

// A negative argument leaves its field untouched, which is not the same as storing 0: member(1,
// -1) names talk alone, while member(-1, -1, 0) names only the membership, with the value 0.
Records::PartyLineMember member(int talk, int listen, int isMember = -1) {
    Records::PartyLineMember entry;
    if (talk >= 0) entry.talk = static_cast<std::uint8_t>(talk);
    if (listen >= 0) entry.listen = static_cast<std::uint8_t>(listen);
    if (isMember >= 0) entry.member = static_cast<std::uint8_t>(isMember);
    return entry;
}

TEST(ResourceListUndoTest, EveryKindRestoresExactlyWhatEachChangeNamed) {
    ResourceListFixture f({Capability::PL_TALLIES, Capability::AUTO_TABLE, Capability::IFB_TK_TALLY,
                           Capability::IFBSL_TK_TALLY, Capability::IFBSL_LSTN_SRC});

    // Member 1 is named by records 0, 1 and 2 with another field each time (talk, listen, member),
    // so undoing one record must keep the fields that the earlier ones set.
    std::vector<Records::PartyLineModel> lines(4);
    lines[0].members[1] = member(1, -1);
    lines[0].localTally = 1;
    lines[1].members[1] = member(-1, 1);
    lines[1].members[2] = member(1, 1);
    lines[2].members[1] = member(-1, -1, 0);
    lines[2].trunkTally = 1;
    lines[3].members[2] = member(0, -1);
    lines[3].localTally = 0;
    checkHistory(f.pending->partyLine(0), lines);

    // Records 0 and 2 both name dimLevel, records 1 and 3 both name input. Undoing record 2 must
    // therefore lead back to the pending 9, not to the base's value.
    std::vector<Records::IFBModel> ifbs(4);
    ifbs[0].dimLevel = 9;
    ifbs[1].input = 3;
    ifbs[1].listenSource = 4;
    ifbs[2].dimLevel = 255;
    ifbs[2].remoteTally = 1;
    ifbs[3].input = 0xFFFF;
    ifbs[3].output = 6;
    checkHistory(f.pending->ifb(0), ifbs);

    // Slot 0 goes from an empty key to a relay and back to an empty key, so an undo has to tell a
    // pending empty slot from a slot with nothing pending.
    std::vector<Records::SpecialListModel> lists(4);
    lists[0].members[2] = 1;
    lists[0].functions[0] = Records::FunctionKey(0, 0xFF, 0);
    lists[1].functions[0] = Records::FunctionKey(0, 4, 1);
    lists[1].members[3] = 1;
    lists[2].members[2] = 0;
    lists[2].functions[1] = Records::FunctionKey(1, 4, 1);
    lists[3].functions[0] = Records::FunctionKey(0, 0xFF, 0);
    checkHistory(f.pending->specialList(0), lists);

    std::vector<Records::IFBSpecialListModel> ifbLists(4);
    ifbLists[0].members[1] = 1;
    ifbLists[0].listenSource = 2;
    ifbLists[1].trunkTally = 1;
    ifbLists[1].members[1] = 0;
    ifbLists[2].members[3] = 1;
    ifbLists[2].listenSource = 0xFFFF;
    ifbLists[3].members[1] = 1;
    ifbLists[3].trunkTally = 0;
    checkHistory(f.pending->ifbSpecialList(0), ifbLists);

    // Makes one record out of a list of entries; a negative scroll leaves memberOnlyScroll unset.
    // The entries come by value so that they can be moved into the record.
    const auto operations = [](std::vector<Records::FunctionKeyEntry> entries, int scroll = -1) {
        Records::AssignmentGroupModel model;
        model.members = std::move(entries);
        if (scroll >= 0) model.memberOnlyScroll = static_cast<std::uint8_t>(scroll);
        return model;
    };
    // The removal carries the same key (0, 0, 1) as the entry in the first and third records, so
    // the history names it, removes it, names it again and removes it once more.
    Records::FunctionKeyEntry removal(0, 0, 1);
    removal.action = Records::FunctionKeyEntry::Remove;
    checkHistory(f.pending->assignmentGroup(0),
                 {operations({Records::FunctionKeyEntry(0, 0, 1)}, 1), operations({removal}),
                  operations({Records::FunctionKeyEntry(0, 0, 1), Records::FunctionKeyEntry(2, 4, 3)}),
                  operations({Records::FunctionKeyEntry(2, 4, 3)}, 0), operations({removal})});
}

// An apply the intercom refused: the session's pending entries come back
// from the copy made before the apply took them, silently and in place (the
// history's actions hold these entities).
TEST(ResourceListUndoTest, ARefusedApplyPutsBackEveryKindsPendingEntries) {
    ResourceListFixture f({Capability::PL_TALLIES, Capability::IFB_TK_TALLY, Capability::IFBSL_LSTN_SRC});
    Records::PartyLineModel line;
    line.members[1] = member(1, -1);
    f.pending->partyLine(0).setValues(line, false, false);
    Records::IFBModel ifb;
    ifb.dimLevel = 9;
    f.pending->ifb(1).setValues(ifb, false, false);
    Records::SpecialListModel list;
    list.members[2] = 1;
    f.pending->specialList(2).setValues(list, false, false);
    Records::IFBSpecialListModel ifbList;
    ifbList.listenSource = 2;
    f.pending->ifbSpecialList(3).setValues(ifbList, false, false);
    Records::AssignmentGroupModel group;
    group.members = {Records::FunctionKeyEntry(0, 0, 1)};
    group.memberOnlyScroll = 1;
    f.pending->assignmentGroup(0).setValues(group, false, false);
    // Which entries an apply would send.
    const auto sends = [&] {
        // Asked anew at each call, so one lambda serves before the clearing, after it and after
        // the restore.
        return std::vector<bool>{f.pending->partyLine(0).pendingChanges() != nullptr,
                                 f.pending->ifb(1).pendingChanges() != nullptr,
                                 f.pending->specialList(2).pendingChanges() != nullptr,
                                 f.pending->ifbSpecialList(3).pendingChanges() != nullptr,
                                 f.pending->assignmentGroup(0).pendingChanges() != nullptr};
    };
    const auto pending = f.preview();
    // If an entry had nothing pending here, the comparison after the restore would prove nothing
    // for its kind.
    ASSERT_EQ(sends(), std::vector<bool>(5, true));
    // Kept to compare addresses at the end: an entity replaced by an equal one would show the same
    // preview, yet leave a held pointer dangling.
    PartyLine* const heldByHistory = &f.pending->partyLine(0);

    // The copy has to be made while the changes are still pending, because the clearing below
    // empties the entries of f.pending and the restore reads them from here.
    const IntercomConfiguration before(*f.pending);
    f.pending->partyLine(0).clearPending(false);
    f.pending->ifb(1).clearPending(false);
    f.pending->specialList(2).clearPending(false);
    f.pending->ifbSpecialList(3).clearPending(false);
    f.pending->assignmentGroup(0).clearPending(false);
    ASSERT_EQ(sends(), std::vector<bool>(5, false));
    // Drops the events raised so far, so that the check for silence at the end concerns the
    // restore alone.
    f.takeEvents();

    f.pending->restorePendingChanges(before);
    EXPECT_EQ(f.preview(), pending);
    EXPECT_EQ(sends(), std::vector<bool>(5, true));
    EXPECT_EQ(&f.pending->partyLine(0), heldByHistory);
    EXPECT_TRUE(f.takeEvents().empty());
}

} // namespace
} // namespace ArdoVizedo::Model

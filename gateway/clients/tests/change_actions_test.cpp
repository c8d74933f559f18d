// Every kind of change action through the history over a real pending
// configuration: execute, undo, redo and clear, each undo taking back only
// its own change, and the change events the desktop hears of.

#include "gateway/clients/configuration_change_actions.h"
#include "gateway/clients/port_change_actions.h"
#include "gateway/clients/resource_change_action.h"
#include "gateway/clients/resource_list_change_actions.h"
#include "gateway/clients/tests/model_fixture.h"
#include "gateway/model/function_list.h"
#include "gateway/model/vizedo_matrix.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ArdoVizedo {
namespace {

namespace Records = Tessel::Model;
namespace Types = Tessel::Model::IntercomDefinitions;
using Model::IntercomConfiguration;
using ActionMaker = std::function<std::shared_ptr<IAction>(IntercomConfiguration&)>;

/// The five list kinds' change events on a pending configuration, as "<kind> <index>".
class ListEvents {
public:
    // The callbacks capture `this`, so the object must stay at its address while it is subscribed.
    // Each one notes only the kind and index, not the record. An IFB event without an index is
    // noted as "IFB 0", which cannot match the "IFB 2" the test expects.
    explicit ListEvents(IntercomConfiguration& pending) {
        tokens_.push_back(pending.partyLineChanged().Subscribe(
            [this](std::uint16_t index, Records::PartyLineModel*) { note("PL", index); }));
        tokens_.push_back(pending.ifbChanged().Subscribe(
            [this](Model::IFBChangedEventParameters* parameters) { note("IFB", parameters->ifbIndex.value_or(0)); }));
        tokens_.push_back(pending.specialListChanged().Subscribe(
            [this](std::uint16_t index, Records::SpecialListModel*) { note("SL", index); }));
        tokens_.push_back(pending.ifbSpecialListChanged().Subscribe(
            [this](std::uint16_t index, Records::IFBSpecialListModel*) { note("IFBSL", index); }));
        tokens_.push_back(pending.assignmentGroupChanged().Subscribe(
            [this](std::uint16_t index, Records::AssignmentGroupModel*) { note("AG", index); }));
    }

    // Hands over the events and leaves the list empty, so each call reports only what came since
    // the one before.
    std::vector<std::string> take() { return std::exchange(events_, {}); }

private:
    // The inner sum comes first to make a std::string; two character pointers could not be added.
    void note(const char* kind, std::uint16_t index) { events_.push_back(kind + (" " + std::to_string(index))); }

    std::vector<std::string> events_;
    EventTokenList tokens_;
};

// Sets only these two fields; the member and key flags stay as constructed.
Records::PartyLineMember talkAndListen() {
    Records::PartyLineMember entry;
    entry.talk = 1;
    entry.listen = 1;
    return entry;
}

// Returns a maker rather than an action, because the target exists only once a test has loaded its
// configuration. The change is captured by value, so nothing refers to the caller's local record.
// Action must be named by the caller; the other two types are deduced.
template <class Action, class Target, class Record>
ActionMaker listAction(Target& (IntercomConfiguration::*target)(std::uint16_t) const, std::uint16_t index,
                       Record change) {
    return [=](IntercomConfiguration& pending) { return std::make_shared<Action>((pending.*target)(index), change); };
}

ActionMaker partyLineMember(std::uint16_t port) {
    Records::PartyLineModel change;
    change.members[port] = talkAndListen();
    return listAction<PartyLineChangeAction>(&IntercomConfiguration::partyLine, 1, change);
}

// A value that is not given stays out of the record. The test sets the dim level first and the
// input second on the same IFB, to show that undo takes back one field only.
ActionMaker ifbChange(std::optional<std::uint8_t> dim, std::optional<std::uint16_t> input) {
    Records::IFBModel change;
    if (dim) change.dimLevel = *dim;
    if (input) change.input = *input;
    return listAction<IFBChangeAction>(&IntercomConfiguration::ifb, 2, change);
}

ActionMaker specialListMember(std::uint16_t port) {
    Records::SpecialListModel change;
    change.members[port] = 1;
    return listAction<SpecialListChangeAction>(&IntercomConfiguration::specialList, 0, change);
}

ActionMaker ifbSpecialListMember(std::uint16_t ifb) {
    Records::IFBSpecialListModel change;
    change.members[ifb] = 1;
    return listAction<IFBSpecialListChangeAction>(&IntercomConfiguration::ifbSpecialList, 1, change);
}

// Here the record carries the members as one list, not keyed by index as in the other kinds. The
// second case therefore brings a complete list of its own, and its undo has to bring back the
// first one's list.
ActionMaker assignmentGroupMember(std::uint8_t type, std::uint16_t index) {
    Records::AssignmentGroupModel change;
    change.members = std::vector<Records::FunctionKeyEntry>{Records::FunctionKeyEntry(0, type, index)};
    return listAction<AssignmentGroupChangeAction>(&IntercomConfiguration::assignmentGroup, 0, change);
}

// Zero means "not part of the change", so this helper cannot ask for a count of zero.
ActionMaker configurationChange(std::uint16_t partyLines, std::uint16_t ifbs) {
    Records::IntercomConfigurationModel change;
    if (partyLines != 0) change.partyLineCount = partyLines;
    if (ifbs != 0) change.ifbCount = ifbs;
    return [=](IntercomConfiguration& pending) { return std::make_shared<ConfigurationChangeAction>(pending, change); };
}

// Frame 0 joins the record only when an address is given, so the first case changes the NAT
// setting alone and the second the address alone.
ActionMaker frameMapping(std::optional<bool> behindNat, std::optional<std::uint32_t> address) {
    Records::FrameTableModel change;
    if (behindNat) change.braskFrameBehindNat = *behindNat;
    if (address) {
        Records::FrameModel frame(0);
        frame.ipAddress = *address;
        change.frames.push_back(frame);
    }
    return [=](IntercomConfiguration& pending) {
        return std::make_shared<FrameMappingChangeAction>(pending.frameTable(), change);
    };
}

// Both resource tests reach the function through here, so their actions aim at the same entry,
// which is created if it is not there yet.
Model::Function& partyLineFunction(IntercomConfiguration& pending) {
    return pending.obtainMatrix(0)->GetOrCreateFunctionList(Types::PartyLine)->getOrCreateFunction(0);
}

/// A new 4-character name or description of party line 0.
ActionMaker resourceChange(const char* alpha, const char* description) {
    // The text pointers are captured as they are, so callers must pass literals or strings that
    // outlive the maker. A null pointer leaves its field out of the request. The item is built
    // afresh on each call because the action's constructor rewrites it.
    return [=](IntercomConfiguration& pending) {
        Records::FunctionModel model(Types::PartyLine, 0);
        if (alpha) model.alpha(1).text = alpha;
        if (description) model.description() = std::string(description);
        Model::ResourceChangeEntry item(0, model);
        return std::make_shared<ResourceChangeAction>(partyLineFunction(pending), item, false, false, false);
    };
}

ActionMaker portGain(std::uint16_t port, std::uint8_t gain) {
    return [=](IntercomConfiguration& pending) {
        // The port is dereferenced unchecked, so the loaded configuration must have it.
        return std::make_shared<PortChangeAction>(*pending.port(port), std::optional<std::uint8_t>(gain));
    };
}

// The pointer to member picks the setting to switch on, so one helper serves every one-byte
// optional field of the port record.
ActionMaker portRecord(std::uint16_t port, Records::OptionalValue<std::uint8_t> Records::PortModel::*field) {
    return [=](IntercomConfiguration& pending) {
        Records::PortModel change(port);
        change.*field = 1;
        return std::make_shared<PortChangeAction>(*pending.port(port), change);
    };
}

// The action keeps no reference to the request, only the snapshots and the response made from it,
// so a temporary will do.
ActionMaker keyLabel(std::uint16_t port, std::uint8_t key, const char* label) {
    return [=](IntercomConfiguration& pending) {
        QuenbyMessages::Data::Key change(key);
        change.SetLabel(label);
        return std::make_shared<KeyChangeAction>(
            pending, QuenbyMessages::KeyChangeRequest({QuenbyMessages::Data::KeyChange(port, 0, change)}));
    };
}

struct HistoryCase {
    const char* kind;
    ActionMaker first;
    ActionMaker second;
    /// The event a redo or an undo of the second action raises; none for the intercom-wide and name actions.
    std::vector<std::string> event;
};

TEST(ChangeActionsTest, EveryKindRunsThroughTheHistory) {
    // Within each kind, the two changes differ in the value, member or target they touch. An undo
    // that took back too much, or too little, would show in the texts compared below. Only the
    // list kinds expect events.
    const std::vector<HistoryCase> cases{
        {"party line", partyLineMember(0), partyLineMember(3), {"PL 1"}},
        {"IFB", ifbChange(9, std::nullopt), ifbChange(std::nullopt, 3), {"IFB 2"}},
        {"special list", specialListMember(1), specialListMember(2), {"SL 0"}},
        {"IFB special list", ifbSpecialListMember(0), ifbSpecialListMember(2), {"IFBSL 1"}},
        {"assignment group",
         assignmentGroupMember(Types::PartyLine, 1),
         assignmentGroupMember(Types::PartyLine, 0),
         {"AG 0"}},
        {"configuration", configurationChange(10, 0), configurationChange(0, 7), {}},
        {"frame mapping", frameMapping(true, std::nullopt), frameMapping(std::nullopt, 0x0A000001), {}},
        {"resource", resourceChange("NEW", nullptr), resourceChange(nullptr, "Studio"), {}},
        {"port gain", portGain(1, 160), portGain(2, 170), {}},
        {"port record",
         portRecord(1, &Records::PortModel::toneEnabled),
         portRecord(1, &Records::PortModel::keypanelPrivacy),
         {}},
        {"key", keyLabel(1, 0, "MIC"), keyLabel(2, 1, "TALK"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Loaded anew for each kind, so no case sees the changes of another.
        Testing::LoadedConfiguration loaded;
        auto& pending = *loaded.pending;
        ListEvents events(pending);
        ActionHistory history;
        const auto initial = Testing::pendingTexts(pending);

        history.Execute(c.first(pending));
        const auto afterFirst = Testing::pendingTexts(pending);
        // The second action must be made after the first has run. The actions take their before
        // state at construction; one made earlier would hold the initial state, and its undo would
        // wipe out the first change as well.
        history.Execute(c.second(pending));
        const auto afterBoth = Testing::pendingTexts(pending);
        // Without a visible change at each step, the comparisons after undo and redo would pass
        // without proving anything.
        ASSERT_NE(afterFirst, initial);
        ASSERT_NE(afterBoth, afterFirst);
        EXPECT_TRUE(events.take().empty()) << "the handler's response reports a first application";

        // True because the first action can still be undone. The next Undo reverts that one and
        // returns false, as nothing is left; the texts, not the result, show that it worked.
        EXPECT_TRUE(history.Undo());
        EXPECT_EQ(Testing::pendingTexts(pending), afterFirst) << "the first change stays";
        EXPECT_EQ(events.take(), c.event);
        EXPECT_FALSE(history.Undo());
        EXPECT_EQ(Testing::pendingTexts(pending), initial);
        // Discards the events of the first action's undo, so that they don't count in a later
        // check. The first redo's events are dropped below in the same way.
        events.take();

        EXPECT_TRUE(history.Redo());
        EXPECT_EQ(Testing::pendingTexts(pending), afterFirst);
        events.take();
        EXPECT_FALSE(history.Redo());
        EXPECT_EQ(Testing::pendingTexts(pending), afterBoth);
        // The list actions pass the redo flag on to setValues, so the same change that was silent
        // when first executed now raises its event.
        EXPECT_EQ(events.take(), c.event) << "a redo is announced";

        // Drops the actions without reverting them, so both changes stay in the pending
        // configuration.
        history.Clear();
        EXPECT_FALSE(history.Undo());
        EXPECT_FALSE(history.Redo());
        EXPECT_EQ(Testing::pendingTexts(pending), afterBoth) << "clearing keeps the pending values";
        // The changes belong to the pending configuration alone; its root must show no pending
        // text of its own.
        EXPECT_TRUE(Testing::pendingTexts(loaded.root).empty()) << "the root is never touched";
    }
}

TEST(ChangeActionsTest, AnUnchangedResourceIsNotRecordedAndKeepsTheRedoStack) {
    Testing::LoadedConfiguration loaded;
    auto& pending = *loaded.pending;
    ActionHistory history;
    history.Execute(resourceChange("NEW", nullptr)(pending));
    history.Undo();
    // Makes sure there is a redo entry to lose; otherwise the last check could not tell keeping
    // from clearing.
    ASSERT_EQ(history.redoDepth(), 1u);

    Records::FunctionModel model(Types::PartyLine, 0);
    model.alpha(1).text = "PL01";
    Model::ResourceChangeEntry item(0, model);
    // Aimed at the function whose "NEW" was just undone. The test counts on this request changing
    // nothing, so the after copy equals the function.
    auto same = std::make_shared<ResourceChangeAction>(partyLineFunction(pending), item, true, false, false);
    EXPECT_FALSE(same->IsChanged());
    // Apply returns false because copyFrom finds no difference, so the history neither records the
    // action nor clears its redo stack.
    history.Execute(same);
    EXPECT_EQ(history.undoDepth(), 0u);
    EXPECT_EQ(history.redoDepth(), 1u);
}

TEST(ChangeActionsTest, PortAndKeyActionsReportWhatTheyChanged) {
    Testing::LoadedConfiguration loaded;
    auto& pending = *loaded.pending;
    ActionHistory history;
    auto gain = std::make_shared<PortChangeAction>(*pending.port(0), std::optional<std::uint8_t>(160));
    // The change is already known here, before the history runs the action, since the constructor
    // works it out.
    ASSERT_NE(gain->GetAppliedChange(), nullptr);
    EXPECT_EQ(gain->GetAppliedChange()->outputGain.value(), 160);
    history.Execute(gain);
    // Made after the first action ran, so its copy of the port starts at 160 and the comparison
    // finds no new gain.
    const auto same = std::make_shared<PortChangeAction>(*pending.port(0), std::optional<std::uint8_t>(160));
    EXPECT_EQ(same->GetAppliedChange(), nullptr) << "the gain was pending already";
    history.Execute(same);
    EXPECT_EQ(history.undoDepth(), 1u) << "an unchanged port is not recorded";
    // With no gain requested, the constructor skips the comparison and leaves the applied change
    // null.
    const auto none = std::make_shared<PortChangeAction>(*pending.port(0), std::nullopt);
    EXPECT_EQ(none->GetAppliedChange(), nullptr);

    // The maker returns the IAction base, but keyLabel creates a KeyChangeAction, so the static
    // cast holds.
    const auto key = std::static_pointer_cast<KeyChangeAction>(keyLabel(1, 0, "MIC")(pending));
    // The action was never executed: the response comes from the change made on the snapshot
    // during construction.
    auto response = key->TakeResponse();
    ASSERT_NE(response, nullptr);
    ASSERT_EQ(response->GetKeyChanges().size(), 1u);
    EXPECT_EQ(response->GetKeyChanges()[0].GetKey().GetLabel(), std::optional<std::string>("MIC"));
    EXPECT_EQ(key->TakeResponse(), nullptr) << "handed over once";
}

} // namespace
} // namespace ArdoVizedo

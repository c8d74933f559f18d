// Keys, key assignments and key activity; keypanels and pages around them.

#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "gateway/comm/configuration_records.h"
#include "port_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace ArdoVizedo::Model {
namespace {

using namespace Testing;
using QuenbyMessages::Data::KeyAssignment;
using Tessel::Model::Capability::PPL_AND_PPLI;
namespace Data = QuenbyMessages::Data;
namespace Types = IntercomDefinitions;

/// Keys whose data is complete on the root: every level on party line 0
/// unless the test says otherwise, matrix 0 with its special functions and
/// named party lines.
struct KeyLayers : PortLayers {
    explicit KeyLayers(std::initializer_list<std::int16_t> capabilities = {PPL_AND_PPLI}) : PortLayers(capabilities) {
        // Matrix 0 gets its special functions here, so an assignment to one on matrix 0 has a
        // function to be checked against. No other matrix is prepared, which the first test uses
        // for its matrix 1 case.
        root.matrix(0)->GetFunctionList(Types::SPCL)->initSpclFunctions();
        for (std::uint16_t index = 0; index < 2; ++index) {
            Tessel::Model::FunctionModel partyLine(Types::PartyLine, index);
            // Each of the three alpha sizes gets the same text, so a preview shows "CHAT" or
            // "MIX1" whichever size it reads.
            for (std::uint8_t size = 1; size <= 3; ++size) partyLine.alpha(size).text = index == 0 ? "CHAT" : "MIX1";
            partyLine.latchDisable() = index == 0;
            root.updateFunction(0, partyLine);
        }
    }
    // Writes to the root, on port 0 and page 0, so the values become the base that pending keys
    // are compared with.
    void keyHolds(const KeyModel& model, std::uint8_t key = 0) { rootPort(0).updateKey(0, key, model); }
};

// The record names key 0 even where a test applies it to key 1 or 2. The Key object it is applied
// to picks the target in these tests, not the index in the record.
Data::Key request(std::initializer_list<KeyAssignment> talk) {
    Data::Key key(0);
    key.SetTxAssignments(talk);
    return key;
}

// Keeps the order of the entries, so a comparison checks both which levels were echoed and in what
// order.
std::vector<int> levelsOf(const std::vector<KeyAssignment>& entries) {
    std::vector<int> levels;
    for (const auto& entry : entries) levels.push_back(entry.GetLevelIndex());
    return levels;
}

// The request names talk level 0 only, yet the echo must also list the levels the key cleared by
// itself. Without them the caller would not learn that levels 1 to 3 changed.
TEST(KeyTest, ExclusiveSpecialFunctionsClearTheTalkLevelsAbove) {
    KeyLayers layers;
    KeyModel others = completeKey(Types::PartyLine, 1);
    layers.keyHolds(others);
    KeyModel none = completeKey(Types::SPCL, 0);
    layers.keyHolds(none, 1);

    Key& key = layers.pendingKey(0, 0, 0);
    const Data::Key taken = key.applyKeyChange(request({KeyAssignment(0, 0, Types::SPCL, 9)}));
    EXPECT_EQ(levelsOf(taken.GetTxAssignments()), (std::vector<int>{0, 1, 2, 3}));
    // Starts at 1 because level 0 holds the requested function 9. The cast to int in the messages
    // keeps the uint8_t from being printed as a character.
    for (std::uint8_t level = 1; level < 4; ++level) {
        const auto* assignment = key.findAssignment(0, level);
        EXPECT_EQ(assignment->functionType(), Types::SPCL) << int(level);
        EXPECT_EQ(assignment->functionIndex(), 0) << int(level);
    }
    // Compares the whole assignment, so the matrix is checked too: a cleared level 1 is matrix 0,
    // special function 0.
    EXPECT_EQ(taken.GetTxAssignments()[1], KeyAssignment(1, 0, Types::SPCL, 0));

    // The same request on a key whose upper levels already hold special function 0 changes nothing
    // there, so just level 0 is echoed.
    const Data::Key alreadyNone =
        layers.pendingKey(0, 0, 1).applyKeyChange(request({KeyAssignment(0, 0, Types::SPCL, 9)}));
    EXPECT_EQ(levelsOf(alreadyNone.GetTxAssignments()), (std::vector<int>{0})) << "the levels above hold nothing";

    layers.keyHolds(others, 2);
    Key& trunked = layers.pendingKey(0, 0, 2);
    // The same function index on matrix 1 clears nothing. Level 0 is still taken and echoed, while
    // level 1 keeps its party line.
    const Data::Key otherMatrix = trunked.applyKeyChange(request({KeyAssignment(0, 1, Types::SPCL, 9)}));
    EXPECT_EQ(levelsOf(otherMatrix.GetTxAssignments()), (std::vector<int>{0}));
    EXPECT_EQ(trunked.findAssignment(0, 1)->functionType(), Types::PartyLine);
}

TEST(KeyTest, TalkLatchFollowsTheAssignedFunctionUnlessTheRequestSaysOtherwise) {
    KeyLayers layers;
    layers.keyHolds(completeKey(Types::PartyLine, 1));
    Key& key = layers.pendingKey(0, 0, 0);
    const Data::Key taken = key.applyKeyChange(request({KeyAssignment(0, 0, Types::PartyLine, 0)}));
    // The request has no latch value, so the true in the echo comes from the party line. The
    // desktop needs it to show the flag that changed along with the assignment.
    EXPECT_EQ(taken.GetTxLatchDisabled(), std::optional<bool>(true));
    EXPECT_TRUE(key.flag(Key::TalkLatchDisabled));

    layers.keyHolds(completeKey(Types::PartyLine, 1), 1);
    Key& told = layers.pendingKey(0, 0, 1);
    Data::Key explicitOff = request({KeyAssignment(0, 0, Types::PartyLine, 0)});
    // An explicit false must win over the party line's true. It has to be set before
    // applyKeyChange, which weighs the flag and the assignments of one request together.
    explicitOff.SetTxLatchDisabled(false);
    const Data::Key kept = told.applyKeyChange(explicitOff);
    EXPECT_EQ(kept.GetTxLatchDisabled(), std::optional<bool>(false));
    EXPECT_FALSE(told.flag(Key::TalkLatchDisabled));
}

// Being pending and being different are separate states here. A flag set to the value the base
// already has is stored, echoed and previewed, but does not count as a change.
TEST(KeyTest, AFlagAtTheBaseValueIsStillTakenAndPreviewed) {
    KeyLayers layers;
    layers.keyHolds(completeKey());
    Key& key = layers.pendingKey(0, 0, 0);
    Data::Key change(0);
    change.SetTxKeyRestricted(false);
    EXPECT_EQ(key.applyKeyChange(change).GetTxKeyRestricted(), std::optional<bool>(false));
    EXPECT_FALSE(key.hasChanges());
    // With false, a key whose pending values all equal the base gives no model. With true, it
    // gives a model that has no values set, so callers must check hasValues() and not just for
    // null.
    EXPECT_EQ(key.pendingChangeModel(false), nullptr);
    const auto kept = key.pendingChangeModel(true);
    ASSERT_NE(kept, nullptr);
    EXPECT_FALSE(kept->hasValues());
    // The row reads "Off -> Off" because the preview lists what was asked for, even where it
    // equals the base.
    EXPECT_EQ(layers.preview(), (std::vector<std::string>{"Port[1]-Page[1]-Key[1] TalkRestrict Off -> Off"}));
    // The echo is limited to what the request altered in the pending state. The first request
    // stored false, so the second alters nothing.
    EXPECT_FALSE(key.applyKeyChange(change).GetTxKeyRestricted()) << "the same pending value is not echoed again";
}

// Refused entries have to vanish without a trace: no echo, no pending change and no preview row. A
// partly stored entry would show up in one of these.
TEST(KeyTest, RefusedAssignmentsAreNeitherTakenNorEchoed) {
    KeyLayers layers;
    layers.keyHolds(completeKey());
    Key& key = layers.pendingKey(0, 0, 0);
    // Each entry breaks a different rule, so one lost check is enough to fail the test. The wide
    // values matter most: cut to 8 bits, level 300 would become 44, and cut to 16 bits, function
    // 70000 would become 4464, a plausible index.
    Data::Key change = request({
        KeyAssignment(0, 0, Types::SPCL, 2),        // "AF" listens only
        KeyAssignment(1, 0, Types::SPCL, 1),        // "AC" on level 0 only
        KeyAssignment(300, 0, Types::PartyLine, 1), // level beyond 8 bits
        KeyAssignment(2, 0, Types::PartyLine, 70000),
        KeyAssignment(3, -1, Types::PartyLine, 1),
    });
    change.SetRxAssignments({KeyAssignment(5, 0, Types::PartyLine, 1)}); // the key has two listen levels
    const Data::Key taken = key.applyKeyChange(change);
    EXPECT_TRUE(taken.GetTxAssignments().empty());
    EXPECT_TRUE(taken.GetRxAssignments().empty());
    EXPECT_FALSE(key.hasChanges());
    EXPECT_TRUE(layers.preview().empty());
}

// Follows a root key from incomplete to ready to changed. Updates that only complete the data are
// not events, and later ones carry just the fields that differ.
TEST(KeyTest, UpdatesAreAnnouncedOnceTheKeyIsReady) {
    KeyLayers layers;
    std::vector<KeyChangedEventParameters> announced;
    const auto token = layers.root.keyChanged().Subscribe(
        [&](KeyChangedEventParameters* parameters) { announced.push_back(*parameters); });
    // Port 2, page 1 and key 3 are all different, so swapped indexes in the event would be
    // noticed.
    Key& key = layers.rootKey(2, 1, 3);

    KeyModel partial = completeKey();
    // Takes a single field out of an otherwise complete record, so readiness hangs on
    // talkRestricted alone.
    partial.talkRestricted.markSet(false);
    layers.rootPort(2).updateKey(1, 3, partial);
    EXPECT_FALSE(key.isDataReady());
    KeyModel restricted;
    restricted.talkRestricted = 1;
    // Supplies the one missing field. The key becomes ready with this update, but the update
    // itself is not announced.
    layers.rootPort(2).updateKey(1, 3, restricted);
    EXPECT_TRUE(key.isDataReady());
    EXPECT_TRUE(announced.empty()) << "nothing leaves before the key is ready";
    // The deadline is the present moment, so a key that still had to wait for data could not be
    // given time to do so.
    EXPECT_NE(key.toModel(std::chrono::steady_clock::now()), nullptr) << "ready: no wait";

    KeyModel relabelled;
    relabelled.label = "TX";
    // Repeats the value the key already holds. The event must leave it out and carry only the new
    // label.
    relabelled.talkRestricted = 1;
    layers.rootPort(2).updateKey(1, 3, relabelled);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0].portIndex, 2);
    EXPECT_EQ(announced[0].pageIndex, 1);
    EXPECT_EQ(announced[0].keyIndex, 3);
    EXPECT_EQ(announced[0].key.label.value(), "TX");
    EXPECT_FALSE(announced[0].key.talkRestricted.isSet()) << "unchanged";

    const auto model = key.toModel(std::chrono::steady_clock::now());
    ASSERT_NE(model, nullptr);
    // Four talk and two listen levels make six. Direction 1 is listen and direction 0 is talk, so
    // the last entry is talk level 3.
    ASSERT_EQ(model->levels.size(), 6u);
    EXPECT_EQ(model->levels.front().direction, 1u) << "listen levels first";
    EXPECT_EQ(model->levels.back().direction, 0u);
    EXPECT_EQ(model->levels.back().level, 3);
}

// While a key has a pending value, a base update of the same field must not reach the desktop, or
// it would overwrite what the user sees. Fields that are not pending pass through.
TEST(KeyTest, PendingValuesHideTheirPartOfABaseUpdate) {
    KeyLayers layers;
    layers.keyHolds(completeKey());
    Key& key = layers.pendingKey(0, 0, 0);
    key.applyKeyChange(request({KeyAssignment(0, 0, Types::PartyLine, 0)}));

    KeyModel update;
    // Both entries are level 0 but differ in direction. Only the talk entry is pending, so the
    // listen entry must survive, which shows that levels are matched by direction and number
    // together.
    update.levels = {level(0, 0, 0, Types::PartyLine, 0), level(1, 0, 0, Types::PartyLine, 0)};
    // The call edits the record it is given and returns whether anything is left to announce.
    EXPECT_TRUE(key.removePendingFields(update));
    ASSERT_EQ(update.levels.size(), 1u);
    EXPECT_EQ(update.levels[0].direction, 1u);

    KeyModel hidden;
    hidden.levels = {level(0, 0, 0, Types::PartyLine, 0)};
    hidden.talkLatchDisabled = 0; // pending since the party line disables the latch
    // Both fields are pending, so nothing remains and false tells the caller to send no event.
    EXPECT_FALSE(key.removePendingFields(hidden));

    // The same through the configurations' events.
    std::vector<KeyModel> seen;
    const auto token = layers.layer().keyChanged().Subscribe(
        [&](KeyChangedEventParameters* parameters) { seen.push_back(parameters->key); });
    KeyModel fromFrame;
    // Talk level 0 is hidden by the pending value and talk level 1 is not, so the subscriber of
    // the pending layer gets one event with one level.
    fromFrame.levels = {level(0, 0, 0, Types::SPCL, 0), level(0, 1, 0, Types::SPCL, 0)};
    layers.rootPort(0).updateKey(0, 0, fromFrame);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].levels.size(), 1u);
    EXPECT_EQ(seen[0].levels[0].level, 1);
}

// Dropping pending values makes the base values visible again. The desktop hears of them only
// where they differ from what was pending.
TEST(KeyTest, ClearingAnnouncesTheBaseValuesItReturnsTo) {
    KeyLayers layers;
    KeyModel labelled = completeKey();
    labelled.label = "MIC";
    layers.keyHolds(labelled);
    std::vector<KeyModel> seen;
    const auto token = layers.layer().keyChanged().Subscribe(
        [&](KeyChangedEventParameters* parameters) { seen.push_back(parameters->key); });
    Key& key = layers.pendingKey(0, 0, 0);

    Data::Key same(0);
    // The pending label equals the base label "MIC", so clearing it changes nothing visible and no
    // event may follow.
    same.SetLabel("MIC");
    key.applyKeyChange(same);
    key.clearPending(true);
    EXPECT_TRUE(seen.empty());

    Data::Key other = request({KeyAssignment(1, 0, Types::PartyLine, 1)});
    other.SetLabel("SPK");
    key.applyKeyChange(other);
    // The model holds only the two differences, the label and talk level 1. The other levels still
    // equal the base and are left out.
    const auto changes = key.pendingChangeModel(false);
    ASSERT_NE(changes, nullptr);
    EXPECT_EQ(changes->label.value(), "SPK");
    ASSERT_EQ(changes->levels.size(), 1u);
    EXPECT_EQ(changes->levels[0], level(0, 1, 0, Types::PartyLine, 1));
    key.clearPending(true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].label.value(), "MIC");
    ASSERT_EQ(seen[0].levels.size(), 1u);
    EXPECT_EQ(seen[0].levels[0], level(0, 1, 0, Types::PartyLine, 0));
    EXPECT_FALSE(key.hasChanges());
}

TEST(KeyTest, PreviewOfLabelsAndAssignments) {
    KeyLayers layers;
    // The base knows one talk level and nothing else. The preview must therefore cope with missing
    // old values: flags read "Off", the label reads "" and the second level reads "<empty>".
    KeyModel partial;
    partial.levels = {level(0, 0, 0, Types::PartyLine, 0)};
    layers.keyHolds(partial);
    Key& key = layers.pendingKey(0, 0, 0);
    Data::Key change = request({KeyAssignment(0, 0, Types::PartyLine, 1), KeyAssignment(1, 0, Types::PartyLine, 0)});
    change.SetRxKeyRestricted(true);
    // The label is say "hi\" with a quote and a backslash at its end. The preview escapes both, so
    // a quote becomes \" and a backslash becomes \\, and the closing quote of the row stays
    // recognisable.
    change.SetLabel("say \"hi\\\"");
    change.SetTxLatchDisabled(false);
    key.applyKeyChange(change);
    // The order is fixed and does not follow the order of the setters: flags first, listen
    // restriction leading, then talk levels, then the label. Indexes in the text count from one.
    EXPECT_EQ(layers.preview(), (std::vector<std::string>{
                                    "Port[1]-Page[1]-Key[1] ListenRestrict Off -> On",
                                    "Port[1]-Page[1]-Key[1] TalkLatchDisabled Off -> Off",
                                    "Port[1]-Page[1]-Key[1]-TalkLevel[1] KeyAssignment \"CHAT\" -> \"MIX1\"",
                                    "Port[1]-Page[1]-Key[1]-TalkLevel[2] KeyAssignment \"<empty>\" -> \"CHAT\"",
                                    "Port[1]-Page[1]-Key[1] Label \"\" -> \"say \\\"hi\\\\\\\"\"",
                                }));
    PreviewChangeItems items;
    key.generatePreviewItems(items);
    // Unlike the text, which says Page[1], subIndex counts from zero.
    EXPECT_EQ(items[0].subIndex, 0) << "the page";
}

/// A complete key record of the given levels, each on a port of its own:
/// talk level l on port l, listen level l on port 10 + l.
KeyModel keyOnPorts(std::uint8_t talkLevels, std::uint8_t listenLevels) {
    KeyModel key = completeKey();
    // Replaces the levels completeKey brings along but keeps its other fields, so the record stays
    // complete for a frame configured with exactly these level counts.
    key.levels.clear();
    for (std::uint8_t l = 0; l < talkLevels; ++l) key.levels.push_back(level(0, l, 0, Types::Port, l));
    // The offset of 10 keeps listen functions apart from talk functions. A level stored in the
    // wrong place then shows a wrong number, such as 1 where 10 is expected.
    for (std::uint8_t l = 0; l < listenLevels; ++l) key.levels.push_back(level(1, l, 0, Types::Port, 10 + l));
    return key;
}

/// Direction, level and function index of each level a key lists.
std::vector<std::tuple<std::uint32_t, int, int>> levelsListed(Key& key) {
    std::vector<std::tuple<std::uint32_t, int, int>> listed;
    const auto model = key.toModel(std::chrono::steady_clock::now());
    // A key that is not ready gives an empty list, so the caller's comparison fails instead of a
    // null model being read.
    if (model == nullptr) return listed;
    for (const auto& entry : model->levels) listed.emplace_back(entry.direction, entry.level, entry.functionIndex);
    return listed;
}

// Runs the same steps at three sizes, because a key may keep its levels in different storage
// depending on how many it has. Reading, changing and clearing must give the same results in each
// case.
TEST(KeyTest, EveryLevelKeepsItsValueWhetherTheKeyHoldsItsLevelsInsideOrNot) {
    // Three levels fit inside a key, four fill it, six go beyond it.
    for (const auto& [talk, listen] : {std::pair<std::uint8_t, std::uint8_t>{2, 1}, {3, 1}, {4, 2}}) {
        SCOPED_TRACE(std::to_string(talk) + " talk and " + std::to_string(listen) + " listen levels");
        // The level counts have to be in the configuration record that builds the layers, before
        // any key receives levels.
        PortLayers layers({}, [&](IntercomConfigurationModel& record) {
            record.talkLevelCount = talk;
            record.listenLevelCount = listen;
        });
        layers.rootPort(0).updateKey(0, 0, keyOnPorts(talk, listen));
        std::vector<std::tuple<std::uint32_t, int, int>> expected;
        // Listen levels come first in a key's model. For 2 talk and 1 listen levels the list is
        // (1,0,10), (0,0,0), (0,1,1).
        for (int l = 0; l < listen; ++l) expected.emplace_back(1, l, 10 + l);
        for (int l = 0; l < talk; ++l) expected.emplace_back(0, l, l);
        EXPECT_EQ(levelsListed(layers.rootKey(0, 0, 0)), expected);

        Key& pending = layers.pendingKey(0, 0, 0);
        KeyModel change;
        // Changes the last talk level, where an offset that is wrong by one would touch another
        // level. With 4 talk levels this puts port 99 on level 3.
        change.levels = {level(0, static_cast<std::uint8_t>(talk - 1), 0, Types::Port, 99)};
        ASSERT_NE(pending.applyModel(change, true), nullptr);
        EXPECT_EQ(pending.findAssignment(0, talk - 1)->functionIndex(), 99);
        // The listen level was not changed, so it still reads from the base. With 2 listen levels,
        // level 1 must give 10 + 2 - 1 = 11.
        EXPECT_EQ(pending.findAssignment(1, listen - 1)->functionIndex(), 10 + listen - 1) << "the base's";
        const auto changed = pending.pendingChangeModel(false);
        ASSERT_NE(changed, nullptr);
        ASSERT_EQ(changed->levels.size(), 1u);
        EXPECT_EQ(changed->levels[0].level, talk - 1);
        pending.clearPending(false);
        EXPECT_FALSE(pending.hasChanges());
        // After clearing, the level reads the base value again: level 3 of 4 is back on port 3.
        EXPECT_EQ(pending.findAssignment(0, talk - 1)->functionIndex(), talk - 1);
    }
}

// The frame reports more levels than its configuration announced. The key goes from three levels
// to five, past the four that fit inside it, and must keep the old values while it grows.
TEST(KeyTest, LevelsTheFrameAddsTakeTheirPlacesAsTheKeyOutgrowsItsInlineRoom) {
    PortLayers layers({}, [](IntercomConfigurationModel& record) {
        record.talkLevelCount = 2;
        record.listenLevelCount = 1;
    });
    layers.rootPort(0).updateKey(0, 0, keyOnPorts(2, 1));
    KeyModel wider;
    // Level 3 is given before level 2, so simply appending the new levels would leave them out of
    // order.
    wider.levels = {level(0, 3, 0, Types::Port, 3), level(0, 2, 0, Types::Port, 2)};
    layers.rootPort(0).updateKey(0, 0, wider);
    EXPECT_EQ(levelsListed(layers.rootKey(0, 0, 0)), (std::vector<std::tuple<std::uint32_t, int, int>>{
                                                         {1, 0, 10}, {0, 0, 0}, {0, 1, 1}, {0, 2, 2}, {0, 3, 3}}));
}

// The first report sets the starting state and is not a change. Later reports return true and fill
// in only the fields that differ.
TEST(KeyTest, KeyActivityReportsWhatChanged) {
    KeyActivity activity(3, nullptr);
    Data::KeyActivityEntry quiet(3);
    EXPECT_FALSE(activity.updateFromModel(ArdoComm::KeyActivityModel{0, 0}, quiet));
    EXPECT_TRUE(activity.isComplete());
    EXPECT_FALSE(quiet.GetIsTalkActive());
    Data::KeyActivityEntry talking(3);
    // Talk goes from 0 to 1 and listen stays at 0, so the entry carries talk alone.
    EXPECT_TRUE(activity.updateFromModel(ArdoComm::KeyActivityModel{1, 0}, talking));
    EXPECT_EQ(talking.GetIsTalkActive(), std::optional<bool>(true));
    EXPECT_FALSE(talking.GetIsListenActive());
    // This activity has received no report of its own, so its values come from the base it was
    // given.
    KeyActivity over(3, &activity);
    EXPECT_TRUE(over.isTalkActive());
    EXPECT_FALSE(over.isListenActive());
}

// Walks one keypanel through type precedence, a live change request and a request to a file
// configuration. The steps build on each other, since the values set on the root are the base for
// the pending panel.
TEST(KeypanelTest, TypesSetupPagesAndTheirPreview) {
    PortLayers layers;
    Port& root = layers.rootPort(0);
    KeypanelModel reported;
    reported.software = 2;
    reported.detectedType = 40;
    root.updateKeypanel(0, reported);
    const Keypanel& main = *root.findKeypanel(0);
    EXPECT_EQ(main.effectiveType(), 40) << "configured type 1 is no type";
    KeypanelModel configured;
    configured.configuredType = 6;
    // Only the configured type is set, so the earlier report stays in place. A real configured
    // type of 6 now outranks the detected type 40.
    root.updateKeypanel(0, configured);
    EXPECT_EQ(main.effectiveType(), 6);

    Keypanel& pending = *layers.pendingPort(0).keypanel(0);
    KeypanelModel request;
    request.software = 2;
    request.configuredType = 39;
    request.detectedType = 7;
    // With true, a setup page equal to the one shown is not taken. Both types are refused as well,
    // so nothing is left and the result is null.
    EXPECT_EQ(pending.applyModel(request, true), nullptr) << "the page it shows; types are not taken live";
    // With false, the equal setup page is taken all the same. The types are still refused, as that
    // rule does not depend on this argument.
    const auto taken = pending.applyModel(request, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->software.isSet());
    EXPECT_FALSE(taken->configuredType.isSet());
    EXPECT_FALSE(taken->detectedType.isSet());
    request.software = 15;
    pending.applyModel(request, false);
    // A numbered setup page prints as its number, while page 15 prints as "(None)".
    EXPECT_EQ(layers.preview(), (std::vector<std::string>{"Port[1]-Keypanel[1] SetupPage \"2\" -> \"(None)\""}));
    EXPECT_FALSE(pending.hasTypeChange());
    EXPECT_TRUE(pending.hasSetupPageChange());

    // From here on the same pending panel is treated as part of a file, which lifts the refusal of
    // the detected type.
    layers.root.setSourceType(2);
    request.detectedType = 7;
    const auto fromFile = pending.applyModel(request, true);
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->detectedType.value(), 7) << "a file configuration takes the detected type";
    EXPECT_TRUE(pending.hasDetectedTypeChange());
    EXPECT_EQ(pending.pendingChangeModel(false, false).detectedType.value(), 7) << "and sends it on";
}

TEST(KeypanelTest, TheMainPanelOfATramselPortShowsAsOne) {
    PortLayers layers;
    PortModel record(1);
    record.tramsel5032Table = 1;
    for (std::uint8_t slot = 0; slot < 2; ++slot) {
        record.keypanels[slot].software = slot;
        record.keypanels[slot].configuredType = 0;
        record.keypanels[slot].detectedType = 0;
    }
    layers.root.updatePort(1, record);
    const auto now = std::chrono::steady_clock::now();
    EXPECT_EQ(layers.pendingPort(1).keypanel(0)->toModel(now)->configuredType.value(), 242);
    EXPECT_EQ(layers.pendingPort(1).keypanel(1)->toModel(now)->configuredType.value(), 0);
    EXPECT_EQ(layers.pendingPort(1).keypanel(0)->toFileModel(now)->configuredType.value(), 0);
}

// The panel needs a type and a setup page before it is ready. Reaching that state is silent, and
// only the type change after it sends an update.
TEST(KeypanelTest, ATypeChangeUpdatesTheDesktopsKeyLayoutOnceReady) {
    PortLayers layers;
    std::vector<Data::KeyActivityInfo> updates;
    std::vector<PortModel> ports;
    const auto panelToken = layers.root.keyPanelUpdate().Subscribe(
        [&](QuenbyMessages::KeyPanelUpdate* update) { updates.push_back(update->GetKeyPanel()); });
    const auto portToken = layers.root.portChanged().Subscribe(
        [&](const PortChangedEventParameters* parameters) { ports.push_back(parameters->port); });
    Port& port = layers.rootPort(0);
    KeypanelModel first;
    first.configuredType = 6; // 16 keys from key 0
    port.updateKeypanel(1, first);
    EXPECT_TRUE(updates.empty()) << "not ready yet";
    KeypanelModel page;
    page.software = 1;
    port.updateKeypanel(1, page);
    EXPECT_TRUE(updates.empty());
    KeypanelModel second;
    second.configuredType = 39; // 8 keys from key 8
    port.updateKeypanel(1, second);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].GetPortIndex(), 0);
    EXPECT_EQ(updates[0].GetKeyPanelIndex(), 1);
    // Key count and starting key follow the new type 39, not type 6, which would give 16 and 0.
    EXPECT_EQ(updates[0].GetKeyCount().AsOptional(), std::optional<int>(8));
    EXPECT_EQ(updates[0].GetDisplayedStartingKeyIndex().AsOptional(), std::optional<int>(8));
    // The same type change must also reach subscribers of port changes, exactly once.
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].keypanels.at(1).configuredType.value(), 39);
}

// Source 1 stands for a live frame and source 2 for a file. A file delivers no activity reports,
// so waiting for them would never end.
TEST(KeypanelTest, ActivityIsCompleteAtOnceFromAFileAndKeyByKeyLive) {
    for (const std::int32_t source : {1, 2}) {
        PortLayers layers;
        layers.root.setSourceType(source);
        std::vector<Data::KeyActivityInfo> updates;
        const auto token = layers.root.keyPanelUpdate().Subscribe(
            [&](QuenbyMessages::KeyPanelUpdate* update) { updates.push_back(update->GetKeyPanel()); });
        Port& port = layers.rootPort(0);
        Keypanel& panel = *port.keypanel(0);
        // Reports three of the panel's four keys, so the live panel is still one key short.
        for (std::uint8_t key = 0; key < 3; ++key) port.updateKeyActivity(0, key, ArdoComm::KeyActivityModel{0, 0});
        EXPECT_EQ(panel.updateActivityDataReady(), source == 2) << source;
        port.updateKeyActivity(0, 3, ArdoComm::KeyActivityModel{0, 0});
        port.updateKeyActivity(0, 9, ArdoComm::KeyActivityModel{1, 1}); // no such key
        EXPECT_TRUE(panel.updateActivityDataReady());
        // First reports are not changes, and the report for key 9 is dropped although both of its
        // values are active.
        EXPECT_TRUE(updates.empty());
        // Key 2 goes from idle to listening. The update lists this one key and not the whole
        // panel.
        port.updateKeyActivity(0, 2, ArdoComm::KeyActivityModel{0, 1});
        ASSERT_EQ(updates.size(), 1u);
        ASSERT_EQ(updates[0].GetKeyActivity().size(), 1u);
        EXPECT_EQ(updates[0].GetKeyActivity()[0].GetIsListenActive(), std::optional<bool>(true));
        const auto activities = layers.pendingPort(0).keypanel(0)->keyActivities(std::chrono::steady_clock::now());
        // The pending panel has no reports of its own and passes on the root's, as a pair of talk
        // and listen.
        EXPECT_EQ(activities.at(2), std::make_pair(false, true));
    }
}

// Covers three rules of a page: how an empty change set is reported, that a request is taken whole
// or not at all, and that a model lists its keys only when all of them have data.
TEST(PageTest, PendingChangesToModelAndRequests) {
    KeyLayers layers;
    for (std::uint8_t key = 0; key < 4; ++key) layers.keyHolds(completeKey(), key);
    Page& page = *layers.pendingPort(0).page(0);
    EXPECT_EQ(page.pendingChangeModel(false), nullptr);
    const auto every = page.pendingChangeModel(true);
    ASSERT_NE(every, nullptr);
    EXPECT_EQ(every->pageIndex(), 0u);
    EXPECT_EQ(every->keys.size(), 4u) << "keep-empty lists every key";

    // Key 1 exists and key 7 does not. The valid change to key 1 must not stick either, or a
    // refused request would leave half of itself behind.
    PageModel unknownKey(0);
    unknownKey.setKey(1, completeKey(Types::PartyLine, 1));
    unknownKey.setKey(7, completeKey(Types::PartyLine, 1));
    EXPECT_EQ(page.applyModel(unknownKey, false), nullptr);
    EXPECT_FALSE(page.hasChanges()) << "refused as a whole";

    const PageModel model = page.toModel(std::chrono::steady_clock::now());
    EXPECT_EQ(model.keys.size(), 4u);
    layers.rootKey(0, 1, 0).resetDataReady();
    // Shortens the wait control's second to one millisecond, so a deadline of 5 seconds passes
    // after about 5 milliseconds.
    layers.root.waitControl()->setSecondLength(std::chrono::milliseconds(1));
    const PageModel waited = layers.pendingPort(0).page(1)->toModel(layers.root.waitControl()->deadlineIn(5));
    EXPECT_TRUE(waited.keys.empty()) << "one key without data: no keys at all";
}

TEST(PageTest, APendingPageHoldsOnlyTheKeysAChangeTouchedAndReadsTheOthersFromItsBase) {
    KeyLayers layers;
    for (std::uint8_t key = 0; key < 4; ++key) layers.keyHolds(completeKey(), key);
    Page& page = *layers.pendingPort(0).page(0);
    // Through a const reference only const members can be called, so the checks below cannot go
    // through an accessor that alters the page.
    const Page& reading = page;
    EXPECT_EQ(reading.ownKey(1), nullptr);
    // Compares addresses, so it proves that the base's own object is read and not an equal copy.
    EXPECT_EQ(reading.key(1), &layers.rootKey(0, 0, 1)) << "an unchanged key reads as the base's";
    // Must be taken before the change below, since it serves as the state to go back to.
    const Port before(layers.pendingPort(0), layers.layer()); // what an undo returns to

    PageModel change(0);
    KeyModel labelled;
    labelled.label = "MIC";
    change.setKey(2, labelled);
    ASSERT_NE(page.applyModel(change, false), nullptr);
    EXPECT_NE(reading.ownKey(2), nullptr);
    EXPECT_EQ(reading.ownKey(1), nullptr) << "a change makes only its own key";

    const PageModel model = page.toModel(std::chrono::steady_clock::now());
    // The model merges two sources: key 2 comes from the page itself and the other three from the
    // base.
    ASSERT_EQ(model.keys.size(), 4u) << "every key of the base, changed or not";
    EXPECT_EQ(model.keys.at(2).label.value(), "MIC");
    EXPECT_EQ(model.keys.at(1).levels.size(), 6u);
    EXPECT_EQ(layers.root.port(0)->findPage(0)->key(2)->label(), "") << "the base keeps its value";

    EXPECT_TRUE(layers.pendingPort(0).copyFrom(before)) << "undo";
    // The reference was bound before the undo and is used again here, so copyFrom has to restore
    // the page in place rather than replace it.
    EXPECT_FALSE(page.hasChanges());
    EXPECT_EQ(page.pendingChangeModel(false), nullptr);
}

} // namespace
} // namespace ArdoVizedo::Model

// Key block selection, and paste and drop onto keys, through the action
// objects QML calls, with the clipboard's own id lists, read back as the
// key change requests the stand-in gateway received.

#include "desktop/app/adapters/qml_clipboard_adapter.h"
#include "desktop/handlers/tests/port_editor_fixture.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_assignment_resource_copy_selection.h"
#include "desktop/models/key_panel_key_copy_selection.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <set>

namespace tavro_desktopclient::testing {
namespace {

// Drives key selection, copy, paste and drag through the action objects and compares the key
// change requests that reach the gateway with short text lines. A gesture marks keys and creates
// copy entries, copy() turns those entries into id lists on the clipboard, and a paste or drop
// turns the ids into requests. keyChangesSent() then waits for them and writes each change as one
// line. The tests run their cases on one fixture, so each case has to leave the selection empty
// for the next, and the counters for seen requests carry on from case to case.
constexpr int kEditor = 7;
// The setup page holds ten keys although the key panel answer says 16. Pastes end with the page:
// four keys pasted at key 8 fill 8 and 9 and go no further.
constexpr int kKeys = 10;
constexpr int kLevels = 4; // one listen and three talk levels a key

// Key k listens to port k+2 and talks to port k+1, party line k%4+1 and
// nothing (numbers on the wire one less).
std::string tenKeys() {
    std::string body;
    // The indexes wrap, ports after eight and party lines after four. Key 7 listens to index 0
    // again, and key 8 ends up with the same assignments as key 0: listen index 1, talk index 0
    // and party line index 0.
    for (int k = 0; k < kKeys; ++k) {
        if (k) body += ", ";
        body += QStringLiteral(R"({"keyIndex": %1,
            "rxAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 0, "resourceIndex": %2}],
            "txAssignments": [{"levelIndex": 0, "matrixIndex": 0, "resourceType": 0, "resourceIndex": %3},
                              {"levelIndex": 1, "matrixIndex": 0, "resourceType": 1, "resourceIndex": %4},
                              {"levelIndex": 2, "matrixIndex": 0, "resourceType": 6, "resourceIndex": 0}]})")
                    .arg(k)
                    .arg((k + 1) % 8)
                    .arg(k % 8)
                    .arg(k % 4)
                    .toStdString();
    }
    return body;
}

// Public: the tables' gestures reach it through a reference.
class KeyTransferTest : public PortEditorFixture {
public:
    void SetUp() override {
        connect();
        editor_ = newEditor(kEditor);
        // The editor has to exist and have asked for port 1 before the answers come, because they
        // carry its id, 7, as the response id.
        actions_.portRequest(1, kEditor);
        answer<Client::PortResponseAction>(QString::fromLatin1(kPortOne).arg(kEditor).toStdString());
        // Page 2 alone gets keys. The selection gestures name a key but no page, so the asserts
        // below make sure that page 2 is the one being shown; if one fails, the test body is not
        // run.
        answer<Client::SetupPageResponseAction>(pageAnswer(2, kEditor, tenKeys()));
        for (int page : {0, 1, 3}) answer<Client::SetupPageResponseAction>(pageAnswer(page, kEditor));
        answer<Client::KeyPanelResponseAction>(R"({"messageType": 41, "responseId": 7,
            "keyPanel": {"portIndex": 0, "keyPanelIndex": 0, "keyCount": 16}})");
        ASSERT_EQ(editor_->activeKeyPanelIndex(), 0);
        ASSERT_EQ(editor_->activeSetupPageIndex(), 2);
        ASSERT_EQ(editor_->activeSetupPage()->keyPanelKeys()->getSourceList().size(), kKeys);
    }

    KeyPanelKey* pageKey(int k) const { return key(2, k); }
    // Gives the id of the assignment block, not of the resource it holds. Clicks need this one; a
    // dragged resource is named by resourceId().
    QUuid talkBlock(int k, int level = 0) const { return pageKey(k)->talkAssignments()->getSource(level)->id(); }
    QUuid listenBlock(int k) const { return pageKey(k)->listenAssignments()->getSource(0)->id(); }
    QString resourceId(int k, int level) const {
        return pageKey(k)->talkAssignments()->getSource(level)->keyAssignmentResource()->id().toString();
    }

    // Reads the flags on the keys themselves, apart from the copy entries, so a test can catch the
    // two disagreeing.
    std::set<int> selectedKeys() const {
        std::set<int> found;
        for (int k = 0; k < kKeys; ++k)
            if (pageKey(k)->isSelected()) found.insert(k);
        return found;
    }
    // Counts the entries held in the context for one editor. The application state keeps lists of
    // such entries too, and the selection test compares both.
    int keyCopies(int widgetId = kEditor) const {
        return context_
            .findAll<KeyPanelKeyCopySelection>(
                [widgetId](KeyPanelKeyCopySelection* c) { return c->portViewModel() == widgetId; })
            .size();
    }
    int assignmentCopies(int widgetId = kEditor) const {
        return context_
            .findAll<KeyAssignmentResourceCopySelection>(
                [widgetId](KeyAssignmentResourceCopySelection* c) { return c->portViewModel() == widgetId; })
            .size();
    }

    // The view's gestures, as the key blocks call them.
    void click(int k) {
        // A plain click replaces the selection, so it clears first; ctrlClick() leaves out this
        // step and adds to what is there.
        selection_.clearSelectedKeyBlocks(kEditor);
        selection_.addSelectedKeyBlock(kEditor, talkBlock(k), k);
    }
    void clickListen(int k) {
        selection_.clearSelectedKeyBlocks(kEditor);
        selection_.addSelectedKeyBlock(kEditor, listenBlock(k), k);
    }
    // A toggle, so its effect depends on what is already selected: a leftover selection would turn
    // an intended add into a removal.
    void ctrlClick(int k) {
        if (pageKey(k)->isSelected())
            selection_.removeMultiSelectedKeyBlock(kEditor, k);
        else
            selection_.addMultiSelectedKeyBlock(kEditor, k);
    }

    // The selection as the toolbar's Copy puts it on the clipboard.
    void copy() {
        // The cases share one clipboard, so whatever the previous case copied is taken out first.
        clipboard_.clear();
        auto* state = entity<ApplicationState>();
        // QML copies after the lists' queued update has landed.
        state->portEditorKeyAssignmentSelectionModels()->flushUpdate();
        state->keyPanelKeyCopySelections()->flushUpdate();
        // One clicked block gives one entry, and only its assignment is copied. A single whole key
        // already gives four entries, one for each level, and so takes the branch that also stores
        // the key ids.
        if (state->portEditorKeyAssignmentSelectionModels()->getSourceList().size() > 1)
            clipboard_.setKeyAssignmentResources(state->portEditorKeyAssignmentSelectionModels(),
                                                 state->keyPanelKeyCopySelections(), kEditor);
        else
            clipboard_.setKeyAssignmentResource(state->portEditorKeyAssignmentSelectionModels());
    }
    // The helper clears the selection as a step of its own after the paste, so that the next case
    // can start from nothing.
    void paste(int k, const QString& keys, const QString& resources) {
        transfer_.pasteCopiedResource(k, keys, resources, kEditor);
        selection_.clearSelectedKeyBlocks(kEditor);
    }
    void pasteClipboard(int k) { paste(k, clipboard_.getKeyPanelKeys(), clipboard_.getKeyAssignmentResources()); }

    // Every key change the gateway took since the last call, one line a
    // key: "K<key> P<page> R<level:type.index,...> T<...>". A port apply
    // sent after them marks that all have arrived.
    QStringList keyChangesSent() {
        // Counts the port applies sent so far, one for each call. The wait ends once the gateway
        // has that many, so a test that applied port changes elsewhere would put this count out of
        // step.
        ++marks_;
        actions_.applyPortChanges(kEditor);
        EXPECT_TRUE(QTest::qWaitFor([this] { return requests({kChangeRequest}).size() >= marks_; }));
        const std::vector<Json::Value> all = requests({kKeyChangeRequest});
        QStringList lines;
        // Starts after the requests earlier calls have read. One request can hold several key
        // changes, and each becomes its own line.
        for (std::size_t r = seen_; r < all.size(); ++r)
            for (const Json::Value& change : all[r]["keyChanges"]) {
                // An empty list gives an empty text, so a change that touches only talk reads "K6
                // P2 R T0:0.1": talk level 0 gets type 0, index 1.
                const auto levels = [](const Json::Value& list) {
                    QStringList parts;
                    for (const Json::Value& a : list)
                        parts << QStringLiteral("%1:%2.%3")
                                     .arg(a["levelIndex"].asInt())
                                     .arg(a["resourceType"].asInt())
                                     .arg(a["resourceIndex"].asInt());
                    return parts.join(QLatin1Char(','));
                };
                const Json::Value& k = change["key"];
                lines << QStringLiteral("K%1 P%2 R%3 T%4")
                             .arg(k["keyIndex"].asInt())
                             .arg(change["pageIndex"].asInt())
                             .arg(levels(k["rxAssignments"]), levels(k["txAssignments"]));
            }
        // Must be worked out before seen_ moves on. It counts requests and not keys: a move that
        // writes one key and clears another gives two lines but one request.
        sentRequests_ = all.size() - seen_;
        seen_ = all.size();
        return lines;
    }

    PortEditorViewModel* editor_ = nullptr;
    KeyBlockSelectionActions selection_{&dispatcher_};
    ResourceSelectionActions transfer_{&dispatcher_};
    QmlClipboardAdapter clipboard_;
    std::size_t marks_ = 0;
    std::size_t seen_ = 0;
    std::size_t sentRequests_ = 0;
};

// The line for key k sent with its own assignments: whole(0) is "K0 P2 R0:0.1 T0:0.0,1:1.0,2:6.0".
QString whole(int k) {
    return QStringLiteral("K%1 P2 R0:0.%2 T0:0.%3,1:1.%4,2:6.0").arg(k).arg((k + 1) % 8).arg(k % 8).arg(k % 4);
}
// The line for a key that takes over another key's assignments. whole(5, 0) names key 5 but
// carries key 0's ports and party line: "K5 P2 R0:0.1 T0:0.0,1:1.0,2:6.0".
QString whole(int target, int source) {
    return QStringLiteral("K%1 P2 R0:0.%2 T0:0.%3,1:1.%4,2:6.0")
        .arg(target)
        .arg((source + 1) % 8)
        .arg(source % 8)
        .arg(source % 4);
}

TEST_F(KeyTransferTest, SelectionSequencesMarkKeysOnceAndKeepOneCopyEach) {
    using Gesture = std::function<void(KeyTransferTest&)>;
    // A whole key is expected to bring one key entry and kLevels assignment entries, a single
    // block just one assignment entry. Eight whole keys therefore mean 32 assignment entries.
    struct Case {
        const char* name;
        std::vector<Gesture> gestures;
        std::set<int> selected;
        int wholeKeys;
        int singles;
    };
    auto& s = selection_;
    const auto clickOn = [](int k) { return [k](KeyTransferTest& t) { t.click(k); }; };
    const auto ctrlOn = [](int k) { return [k](KeyTransferTest& t) { t.ctrlClick(k); }; };
    const auto shiftOn = [&s](int k) { return [&s, k](KeyTransferTest&) { s.selectRangeKeyBlocks(kEditor, k); }; };
    const auto right = [&s](int k) { return [&s, k](KeyTransferTest&) { s.selectRightKeyBlock(kEditor, k); }; };
    const auto left = [&s](int k) { return [&s, k](KeyTransferTest&) { s.selectLeftKeyBlock(kEditor, k); }; };
    // Adds without looking at the present state, unlike ctrlOn. That is why two of them on key 2
    // leave it selected, while a second Ctrl on it would take it out.
    const auto band = [&s](int k) { return [&s, k](KeyTransferTest&) { s.addMultiSelectedKeyBlock(kEditor, k); }; };
    const auto unband = [&s](int k) {
        return [&s, k](KeyTransferTest&) { s.removeMultiSelectedKeyBlock(kEditor, k); };
    };
    const Gesture all = [&s](KeyTransferTest&) {
        s.clearSelectedKeyBlocks(kEditor);
        s.selectAllKeyBlocks(kEditor);
    };
    // Leaves out the clear, so that it meets ten keys that are already selected and must not
    // create second entries for them.
    const Gesture allAgain = [&s](KeyTransferTest&) { s.selectAllKeyBlocks(kEditor); };
    const Gesture sameBlockAgain = [&s](KeyTransferTest& t) { s.addSelectedKeyBlock(kEditor, t.talkBlock(3), 3); };
    // A single click becomes a whole key as soon as a key is added to it: after click 1 and Ctrl
    // 4, both count as whole and no single is left. Shift fills the gaps as well as the end: with
    // 2 and 5 selected, Shift on 9 also takes 3 and 4.
    const std::vector<Case> cases = {
        {"one click", {clickOn(3)}, {3}, 0, 1},
        {"the same block selected twice", {clickOn(3), sameBlockAgain}, {3}, 0, 1},
        {"click then Ctrl on another key promotes the first", {clickOn(1), ctrlOn(4)}, {1, 4}, 2, 0},
        {"click then Ctrl on its own key", {clickOn(1), band(1)}, {1}, 1, 0},
        {"a whole key added twice", {band(2), band(2)}, {2}, 1, 0},
        {"Ctrl on a selected key takes it out", {ctrlOn(2), ctrlOn(5), ctrlOn(2)}, {5}, 1, 0},
        {"Shift fills up to a later key", {ctrlOn(2), ctrlOn(5), shiftOn(9)}, {2, 3, 4, 5, 6, 7, 8, 9}, 8, 0},
        {"Shift fills down to key 0", {ctrlOn(2), ctrlOn(5), shiftOn(0)}, {0, 1, 2, 3, 4, 5}, 6, 0},
        {"Shift with nothing selected", {shiftOn(6)}, {6}, 1, 0},
        {"Shift+Right grows the selection", {clickOn(4), right(4), right(5)}, {4, 5, 6}, 3, 0},
        {"Shift+Right stops at the last key", {clickOn(9), right(9)}, {9}, 1, 0},
        {"Shift+Left stops at key 0", {clickOn(0), left(0)}, {0}, 1, 0},
        {"rubber band over three keys, back off one", {band(2), band(3), band(4), unband(4)}, {2, 3}, 2, 0},
        {"select all", {all}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, 0},
        {"select all twice", {all, allAgain}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counts below are absolute, so each case has to start with no entries; the assert
        // stops the test if the clear left some behind.
        selection_.clearSelectedKeyBlocks(kEditor);
        ASSERT_EQ(keyCopies() + assignmentCopies(), 0);
        for (const Gesture& g : c.gestures) g(*this);
        EXPECT_EQ(selectedKeys(), c.selected);
        EXPECT_EQ(keyCopies(), c.wholeKeys);
        EXPECT_EQ(assignmentCopies(), c.wholeKeys * kLevels + c.singles);
        // The entries are counted once more in the application state's lists, as an entry could
        // exist in the context and be missing there, or be listed twice.
        const auto* state = entity<ApplicationState>();
        EXPECT_EQ(state->keyPanelKeyCopySelections()->getSourceList().size(), c.wholeKeys);
        EXPECT_EQ(state->portEditorKeyAssignmentSelectionModels()->getSourceList().size(),
                  c.wholeKeys * kLevels + c.singles);
    }
}

TEST_F(KeyTransferTest, SelectionEntriesCarryTheirKeyLayerAndPage) {
    LogCapture log;
    click(1);
    // Any entry will do for the search, because one click has made exactly one.
    const auto* single =
        context_.find<KeyAssignmentResourceCopySelection>([](KeyAssignmentResourceCopySelection*) { return true; });
    ASSERT_NE(single, nullptr);
    // The entry counts ports from 1: key 1's first talk level has index 1 on the wire and shows as
    // 2.
    EXPECT_EQ(single->resourceIndex(), 2); // talks to port 2
    EXPECT_EQ(single->pageIndex(), 2);
    EXPECT_TRUE(pageKey(1)->talkAssignments()->getSource(0)->isSelected());
    EXPECT_FALSE(pageKey(1)->talkAssignments()->getSource(1)->isSelected());

    // The clicked talk block is part of the key now added as a whole. It is met a second time,
    // which is logged, and still ends with one entry, so the layers below are 0 to 3 with none
    // repeated.
    selection_.addMultiSelectedKeyBlock(kEditor, 1);
    EXPECT_TRUE(log.contains("Selecting previously selected assignment"));
    std::vector<std::pair<int, int>> layers;
    for (const auto* copy :
         context_.findAll<KeyAssignmentResourceCopySelection>([](KeyAssignmentResourceCopySelection*) { return true; }))
        layers.emplace_back(copy->keyIndex(), copy->layerIndex());
    // Sorted so that the comparison does not depend on the order in which the context returns the
    // entries.
    std::sort(layers.begin(), layers.end());
    EXPECT_EQ(layers, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}, {1, 3}}));
    EXPECT_TRUE(pageKey(1)->isTalkLatchDisabled_selected());
    EXPECT_TRUE(pageKey(1)->talkAssignments()->getSource(2)->isSelected());
}

TEST_F(KeyTransferTest, ClearingTakesTheFindersEntriesButNotAnotherEditors) {
    // Puts an entry straight into the context and the state's list, with nothing but an editor id,
    // because the key gestures here make entries for editor 7 only.
    const auto addEntry = [this](int widgetId) {
        const auto entry = context_.createAndAttach<KeyAssignmentResourceCopySelection>();
        entry->setPortViewModel(widgetId);
        entity<ApplicationState>()->portEditorKeyAssignmentSelectionModels()->add(entry);
    };
    // The id -1 stands for the resource finder, which the drop cases also give as their source.
    // Clearing editor 7 takes these entries with its own, while those of editor 8 must stay.
    addEntry(-1);
    addEntry(8);
    ctrlClick(2);
    selection_.clearSelectedKeyBlocks(kEditor);
    EXPECT_TRUE(selectedKeys().empty());
    EXPECT_FALSE(pageKey(2)->listenAssignments()->getSource(0)->isSelected());
    EXPECT_EQ(assignmentCopies(kEditor) + assignmentCopies(-1) + keyCopies(), 0);
    EXPECT_EQ(assignmentCopies(8), 1);
}

TEST_F(KeyTransferTest, PastesBecomeTheKeyChangesTheGatewayExpects) {
    struct Case {
        const char* name;
        std::function<void(KeyTransferTest&)> gesture;
        QStringList sent;
    };
    // A single level goes to the block selected on the target: talk if a talk block is selected,
    // listen if the listen block is. Whole keys fill upward from the target, so keys 0 and 1
    // pasted at 5 become 5 and 6. A target of -1 means that no key is selected; two copied keys
    // then send nothing, while all ten start at key 0.
    const std::vector<Case> cases = {
        {"one talk level onto a selected talk level",
         [](KeyTransferTest& t) {
             t.click(1);
             t.copy();
             t.click(6);
             t.pasteClipboard(6);
         },
         {"K6 P2 R T0:0.1"}},
        {"one level onto a key whose talk levels are not selected",
         [](KeyTransferTest& t) {
             t.click(1);
             t.copy();
             t.clickListen(6);
             t.pasteClipboard(6);
         },
         {"K6 P2 R0:0.1 T"}},
        {"whole keys onto a selected key",
         [](KeyTransferTest& t) {
             t.ctrlClick(0);
             t.ctrlClick(1);
             t.copy();
             t.click(5);
             t.pasteClipboard(5);
         },
         {whole(5, 0), whole(6, 1)}},
        {"keys beyond the page's end are left out",
         [](KeyTransferTest& t) {
             for (int k : {0, 1, 2, 3}) t.ctrlClick(k);
             t.copy();
             t.pasteClipboard(8);
         },
         {whole(8, 0), whole(9, 1)}},
        {"the toolbar's paste without a selected key and fewer keys than the page",
         [](KeyTransferTest& t) {
             t.ctrlClick(3);
             t.ctrlClick(4);
             t.copy();
             t.selection_.clearSelectedKeyBlocks(kEditor);
             t.pasteClipboard(-1);
         },
         {}},
        {"a whole page copied starts at the page's first key",
         [](KeyTransferTest& t) {
             t.selection_.selectAllKeyBlocks(kEditor);
             t.copy();
             t.selection_.clearSelectedKeyBlocks(kEditor);
             t.pasteClipboard(-1);
         },
         {whole(0), whole(1), whole(2), whole(3), whole(4), whole(5), whole(6), whole(7), whole(8), whole(9)}},
    };
    // The last case expects keys 5 and 6 with the assignments from SetUp although an earlier case
    // sent changes for them. Sending a change leaves the keys on the page as they are.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.gesture(*this);
        EXPECT_EQ(keyChangesSent(), c.sent);
        // Leaving out keys past the end, or sending nothing for want of a target, is not a
        // refusal, so no text may appear for it.
        EXPECT_TRUE(editor_->transferRefusedText().isEmpty());
        EXPECT_EQ(keyCopies() + assignmentCopies(), 0) << "a paste ends the selection";
    }
}

TEST_F(KeyTransferTest, ClipboardIdsThatCannotBeTrustedRefuseTheWholePaste) {
    ctrlClick(0);
    ctrlClick(1);
    copy();
    const QStringList keys = clipboard_.getKeyPanelKeys().split(QLatin1Char(','));
    ASSERT_EQ(keys.size(), 2);
    const QString resources = clipboard_.getKeyAssignmentResources();
    const QString stranger = QUuid::createUuid().toString();
    QStringList tooMany;
    // Repeats one known key 129 times, so that the length of the list is the only thing wrong with
    // it.
    for (int i = 0; i < 129; ++i) tooMany << keys[0];
    struct Case {
        const char* name;
        QString keys;
        QString resources;
    };
    // The unknown id comes first and good ones follow, which shows that the paste is refused whole
    // and not just for the bad key. An empty key list makes the last case a paste of one level,
    // which checks the assignment id instead.
    const std::vector<Case> cases = {
        {"a key no longer known, before known ones", stranger + "," + keys.join(","), resources},
        {"a key list that is not ids", keys[0] + ",key", resources},
        {"more keys than a page holds", tooMany.join(","), resources},
        {"an assignment no longer known", QString(), stranger},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied each time, as the text of the previous refusal would otherwise satisfy the check
        // below.
        editor_->setTransferRefusedText(QString());
        // Gives the paste a good target, so that the refusal can only come from the ids.
        click(4);
        LogCapture log;
        paste(4, c.keys, c.resources);
        EXPECT_TRUE(keyChangesSent().isEmpty());
        // The port apply that keyChangesSent() sends is a different kind of request and does not
        // count here.
        EXPECT_EQ(sentRequests_, 0u);
        EXPECT_FALSE(editor_->transferRefusedText().isEmpty());
        EXPECT_TRUE(log.contains("Key transfer refused"));
    }
}

TEST_F(KeyTransferTest, DropsWriteTheirTargetAndAMoveClearsItsSourceWithIt) {
    // A marker for the table only; the loop replaces it with a real resource id, as none can be
    // looked up by name.
    const QString kFinder = QStringLiteral("finder");
    struct Case {
        const char* name;
        // In the order dragCopiedResource() takes them, target before source. All four are plain
        // ints, so swapped values would compile and test another drop.
        int targetLevel, sourceLevel, targetKey, sourceKey;
        bool wholeKeys;
        QString resource; // for one level: the dragged resource ("" : key 1 level sourceLevel's)
        int sourceEditor;
        bool sourceTalk, targetTalk, copy;
        QStringList sent;
        std::size_t requests;
    };
    // A move writes the target and sets the source to type 6 index 0, the empty assignment, both
    // in one request: level 1 onto level 0 gives "T0:1.1" and then "T1:6.0". Keys 2 and 3 moved to
    // 3 and 4 overlap, so key 3 takes key 2's assignments and is not cleared, and only key 2 ends
    // up empty. When the target cannot be written, nothing is sent and the source keeps what it
    // had.
    const std::vector<Case> cases = {
        {"level 0 onto level 2 of its own key", 2, 0, 1, 1, false, {}, kEditor, true, true, false, {}, 0},
        {"level 1 onto level 0 of its own key",
         0,
         1,
         1,
         1,
         false,
         {},
         kEditor,
         true,
         true,
         false,
         {"K1 P2 R T0:1.1", "K1 P2 R T1:6.0"},
         1},
        {"Ctrl-drag copies", 0, 0, 5, 1, false, {}, kEditor, true, true, true, {"K5 P2 R T0:0.1"}, 1},
        {"talk onto listen, moved",
         0,
         0,
         5,
         1,
         false,
         {},
         kEditor,
         true,
         false,
         false,
         {"K5 P2 R0:0.1 T", "K1 P2 R T0:6.0"},
         1},
        {"from the resource finder", 1, 0, 5, 0, false, kFinder, -1, false, true, false, {"K5 P2 R T1:0.7"}, 1},
        {"a resource no longer known clears nothing",
         0,
         0,
         5,
         1,
         false,
         QUuid::createUuid().toString(),
         kEditor,
         true,
         true,
         false,
         {},
         0},
        {"onto a talk level the key lacks", 7, 0, 5, 1, false, {}, kEditor, true, true, false, {}, 0},
        {"whole keys moved onto an overlapping range",
         0,
         0,
         3,
         2,
         true,
         {},
         kEditor,
         true,
         true,
         false,
         {whole(3, 2), "K2 P2 R0:6.7 T0:6.0,1:6.0,2:6.0", whole(4, 3)},
         1},
        {"whole keys copied past the page's end", 0, 0, 9, 2, true, {}, kEditor, true, true, true, {whole(9, 2)}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString keys;
        QString resources;
        // Whole keys go through the real selection and clipboard, always the source key and the
        // one after it, so the source can be key 8 at most.
        if (c.wholeKeys) {
            ctrlClick(c.sourceKey);
            ctrlClick(c.sourceKey + 1);
            copy();
            keys = clipboard_.getKeyPanelKeys();
            resources = clipboard_.getKeyAssignmentResources();
        } else if (c.resource == kFinder) {
            resources = resource(7, 0)->id().toString();
        } else {
            resources = c.resource.isEmpty() ? resourceId(c.sourceKey, c.sourceLevel) : c.resource;
        }
        transfer_.dragCopiedResource(c.targetLevel, c.sourceLevel, c.targetKey, c.sourceKey, keys, resources, kEditor,
                                     c.sourceEditor, c.sourceTalk, c.targetTalk, c.copy);
        // Needed because ctrlClick() toggles: both whole key cases start from key 2, and with the
        // first selection still standing the second would deselect its keys and copy nothing.
        selection_.clearSelectedKeyBlocks(kEditor);
        // Has to come before the check on the number of requests, since this call is what sets
        // sentRequests_.
        EXPECT_EQ(keyChangesSent(), c.sent);
        EXPECT_EQ(sentRequests_, c.requests);
    }
}

TEST_F(KeyTransferTest, DropOntoAMissingTalkLevelNamesPortKeyAndLevel) {
    LogCapture log;
    // Key 4 and level 7 count from 0, while the log line counts from 1 and names them Key 5 and
    // Level 8. The page's keys have talk levels 0 to 2 only.
    transfer_.dragCopiedResource(7, 0, 4, 1, QString(), resourceId(1, 0), kEditor, kEditor, true, true, false);
    EXPECT_TRUE(log.contains("DragCopiedResource: Talk Assignment not found for Port 2 Key 5 Level 8"));
}

} // namespace
} // namespace tavro_desktopclient::testing

// Recording merged changes of ports that are not loaded, and emptying the
// record again.
#include "desktop/models/merge_change_recorder.h"

#include "framework/model/entity_context.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tavro_desktopclient {
namespace {

// The cast is not checked at run time, so T must be the real type of the entries. The pointers are
// borrowed and must not be used after the list has let go of its entries.
template <typename T>
QList<T*> entries(const EntityListModel<T>& list) {
    QList<T*> found;
    for (const auto& entity : list.getSourceList()) found << static_cast<T*>(entity.data());
    return found;
}

// Reads one value of each entry through a member function pointer. The values keep the list's
// order, so comparing them checks order and duplicates as well as content.
template <typename T, typename Read>
QList<int> values(const EntityListModel<T>& list, Read read) {
    QList<int> found;
    for (T* entry : entries(list)) found << (entry->*read)();
    return found;
}

class MergeChangeRecorderTest : public ::testing::Test {
protected:
    // The recorder is constructed from the two members above it, so the declaration order matters:
    // they exist before it and are destroyed after it.
    dravikclient::EntityContext context;
    QSharedPointer<MergeFileChangeModel> root = MergeFileChangeModel::create();
    MergeChangeRecorder recorder{context, *root};
};

TEST_F(MergeChangeRecorderTest, PortEntriesNumberFromOneAndRaiseOnlyTheCarriedFlags) {
    // The record counts ports from zero while the entry and portEntry() count from one, so port 4
    // is found as 5, and looking up 4 gives null. Keypanel indexes are not shifted and keep the
    // order in which they were recorded.
    MergePortChangeModel* port = recorder.recordPort({4, {MergedPortOption::KeyLabels}, {2, 0}});
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->portIndex(), 5);
    EXPECT_TRUE(port->keyLabelsEnabled_changed());
    EXPECT_FALSE(port->setupPageRestrictEnabled_changed());
    EXPECT_FALSE(port->defaultViewMode_changed());
    EXPECT_EQ(values(*port->mergePortKeypanelChangeModels(), &MergePortKeypanelChangeModel::keypanelIndex),
              (QList<int>{2, 0}));
    for (auto* keypanel : entries(*port->mergePortKeypanelChangeModels())) {
        EXPECT_TRUE(keypanel->changedSetupPage());
        EXPECT_TRUE(context.contains(keypanel->getId()));
    }
    EXPECT_TRUE(context.contains(port->getId()));
    EXPECT_EQ(recorder.portEntry(5), port);
    EXPECT_EQ(recorder.portEntry(4), nullptr);
}

// A second record of a port adds its flags and the keypanels its entry lacks.
TEST_F(MergeChangeRecorderTest, ASecondPortRecordAddsWhatTheEntryLacks) {
    MergePortChangeModel* first = recorder.recordPort({4, {MergedPortOption::KeyLabels}, {2}});
    // The same port yields the same entry. Keypanel 2 is already there and is not doubled, 3 is
    // appended, and the flag raised by the first record stays up.
    MergePortChangeModel* second =
        recorder.recordPort({4, {MergedPortOption::DefaultViewMode, MergedPortOption::PriorityCallVolumeGain}, {2, 3}});
    EXPECT_EQ(first, second);
    EXPECT_EQ(root->mergePortChangeModels()->getSourceList().size(), 1);
    EXPECT_TRUE(first->keyLabelsEnabled_changed());
    EXPECT_TRUE(first->defaultViewMode_changed());
    EXPECT_TRUE(first->priorityCallVolumeLevel_changed());
    EXPECT_EQ(values(*first->mergePortKeypanelChangeModels(), &MergePortKeypanelChangeModel::keypanelIndex),
              (QList<int>{2, 3}));
}

// A second record of a page merges into its entry: keys, flags and levels.
TEST_F(MergeChangeRecorderTest, ASecondPageRecordMergesIntoItsEntry) {
    MergedKeyRecord listen;
    listen.keyIndex = 1;
    listen.listenLatchDisabled = true; // carried with the value false still counts
    listen.listenLevels = {0, 2};
    // Only the port number is shifted here as well: port 4, page 3 becomes port 5, page 3.
    MergeSetupPageChangeModel* page = recorder.recordSetupPage({4, 3, {listen}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->setupPageIndex(), 3);
    // The one key carries a latch and two levels, yet it counts as a single pending change.
    EXPECT_EQ(page->pendingChangeCount(), 1);

    MergedKeyRecord again;
    again.keyIndex = 1;
    again.label = true;
    // Level 2 is already recorded for this key, so only 1 is added, behind the existing ones. The
    // result is 0, 2, 1 and is not sorted.
    again.listenLevels = {2, 1};
    MergedKeyRecord other;
    other.keyIndex = 7;
    other.talkLevels = {0};
    EXPECT_EQ(recorder.recordSetupPage({4, 3, {again, other}}), page);

    // value(0) gives a null pointer for an empty list, so the assertion below can report a missing
    // entry where first() would not be allowed.
    const auto* port = entries(*root->mergePortSetupChangeModels()).value(0);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->portIndex(), 5);
    EXPECT_EQ(port->mergeSetupPageChangeModels()->getSourceList().size(), 1);
    EXPECT_EQ(recorder.setupPageEntry(5, 3), page);

    MergeKeyPanelKeyChangeModel* key = MergeChangeRecorder::keyEntry(*page, 1);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->label_changed());
    // The second record does not carry the latch, and the flag from the first one must survive the
    // merge.
    EXPECT_TRUE(key->isListenLatchDisabled_changed());
    EXPECT_TRUE(key->listenAssignments_changed());
    EXPECT_FALSE(key->talkAssignments_changed());
    EXPECT_EQ(values(*key->tempListenKeys(), &MergeKeyAssignmentChangeModel::levelIndex), (QList<int>{0, 2, 1}));
    EXPECT_TRUE(key->tempTalkKeys()->getSourceList().isEmpty());
    MergeKeyPanelKeyChangeModel* seventh = MergeChangeRecorder::keyEntry(*page, 7);
    ASSERT_NE(seventh, nullptr);
    EXPECT_TRUE(seventh->talkAssignments_changed());
    EXPECT_FALSE(seventh->listenAssignments_changed());
    EXPECT_EQ(values(*page->mergeKeyPanelKeyChangeModels(), &MergeKeyPanelKeyChangeModel::keyIndex),
              (QList<int>{1, 7}));
}

TEST_F(MergeChangeRecorderTest, ClearEmptiesAndDetachesTheWholeTree) {
    MergedKeyRecord key;
    key.keyIndex = 0;
    key.listenLevels = {0};
    // A port with a keypanel and a page with a key fill both branches of the tree, so clearing is
    // tested at every level.
    recorder.recordPort({0, {}, {1}});
    MergeSetupPageChangeModel* page = recorder.recordSetupPage({0, 0, {key}});
    // The ids are copied before the clearing, because the entry pointers must not be used after
    // it.
    QList<QUuid> ids{recorder.portEntry(1)->getId(), page->getId()};
    ids << entries(*recorder.portEntry(1)->mergePortKeypanelChangeModels()).first()->getId();
    MergeKeyPanelKeyChangeModel* keyEntry = MergeChangeRecorder::keyEntry(*page, 0);
    ids << keyEntry->getId() << entries(*keyEntry->tempListenKeys()).first()->getId();

    recorder.clear();
    EXPECT_TRUE(root->mergePortChangeModels()->getSourceList().isEmpty());
    EXPECT_TRUE(root->mergePortSetupChangeModels()->getSourceList().isEmpty());
    // Empty lists are not enough. Nested entries, down to the single listen level, must have left
    // the context too.
    for (const QUuid& id : ids) EXPECT_FALSE(context.contains(id));
}

// On disconnection the setup-page branch keeps its port entries, emptied.
TEST_F(MergeChangeRecorderTest, DisconnectionKeepsEmptiedSetupPorts) {
    MergedKeyRecord key;
    // The key index is left at its initial value, which the lookup of key 0 below relies on.
    key.talkLevels = {1};
    recorder.recordPort({2, {MergedPortOption::PortIsTif}, {0}});
    MergeSetupPageChangeModel* page = recorder.recordSetupPage({2, 1, {key}});
    const QUuid pageId = page->getId();
    const QUuid assignmentId = entries(*MergeChangeRecorder::keyEntry(*page, 0)->tempTalkKeys()).first()->getId();

    recorder.clearOnDisconnect();
    // The port branch is emptied completely, as clear() does. Only the setup-page branch keeps its
    // entry for port 3, still attached to the context but without pages.
    EXPECT_EQ(recorder.portEntry(3), nullptr);
    const auto setupPorts = entries(*root->mergePortSetupChangeModels());
    ASSERT_EQ(setupPorts.size(), 1);
    EXPECT_EQ(setupPorts.first()->portIndex(), 3);
    EXPECT_TRUE(context.contains(setupPorts.first()->getId()));
    EXPECT_TRUE(setupPorts.first()->mergeSetupPageChangeModels()->getSourceList().isEmpty());
    EXPECT_EQ(recorder.setupPageEntry(3, 1), nullptr);
    EXPECT_FALSE(context.contains(pageId));
    EXPECT_FALSE(context.contains(assignmentId));
}

} // namespace
} // namespace tavro_desktopclient

/*
 * Checks the number parser and the adapters that carry a key selection over the clipboard and a
 * drag. A selection is built with addResource and addKey, written by an adapter's setter, then
 * read back through its getters or straight from the QMimeData. The adapters hold no data of their
 * own here: the clipboard belongs to the application and the drag data is shared between adapter
 * objects, so what a test writes outlives it. The clipboard tests therefore write before they
 * read, and the drag test starts by expecting that nothing has been written yet.
 */
#include "desktop/app/adapters/mime_formats.h"
#include "desktop/app/adapters/qml_clipboard_adapter.h"
#include "desktop/app/adapters/qml_drag_adapter.h"

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

using tavro_desktopclient::KeyAssignmentResourceCopySelection;
using tavro_desktopclient::KeyAssignmentResourceCopySelectionProxyListModel;
using tavro_desktopclient::KeyPanelKeyCopySelection;
using tavro_desktopclient::KeyPanelKeyCopySelectionProxyListModel;

// One row of a resource selection; editor goes into setPortViewModel and is what the copy filters
// by.
struct Copied {
    QString id;
    int page, key, layer, editor;
};

// Leaves the list's update pending: a test that wants the rows settled calls updateNow itself.
void addResource(KeyAssignmentResourceCopySelectionProxyListModel& list, const Copied& copied) {
    auto entry = KeyAssignmentResourceCopySelection::create();
    entry->setCopiedKeyAssignmentResourceId(copied.id);
    entry->setPageIndex(copied.page);
    entry->setKeyIndex(copied.key);
    entry->setLayerIndex(copied.layer);
    entry->setPortViewModel(copied.editor);
    list.add(entry);
}

void addKey(KeyPanelKeyCopySelectionProxyListModel& list, const QString& id, int key, int editor) {
    auto entry = KeyPanelKeyCopySelection::create();
    entry->setCopiedKeyPanelKeyId(id);
    entry->setKeyIndex(key);
    entry->setPortViewModel(editor);
    list.add(entry);
}

// The whole payload has to be decimal digits with at most a leading minus, within 32 bits. A
// result of 0 therefore means either a real "0" or an unreadable payload, and 2147483648, one past
// the largest value, gives 0 instead of wrapping round.
TEST(MimeFormats, NumbersAreWholeDecimalInt32PayloadsElseZero) {
    const struct {
        const char* payload;
        int value;
    } cases[] = {{"12", 12}, {"-1", -1}, {"0", 0},  {"2147483647", 2147483647}, {"abc", 0}, {"12x", 0},
                 {" 1", 0},  {"1 ", 0},  {"+1", 0}, {"2147483648", 0},          {"", 0},    {"0x10", 0},
                 {"-", 0}};
    for (const auto& c : cases) EXPECT_EQ(mime_formats::parseNumber(c.payload), c.value) << c.payload;
}

TEST(ClipboardAdapter, CopySelectionSortsByPageKeyLayerAndKeepsOneEditorsEntries) {
    KeyAssignmentResourceCopySelectionProxyListModel resources;
    // Added out of order to make the sort work: {a} and {b} tie on page 0 and key 5, so layer 0
    // before 1 decides, and {c} comes last for its page 1 although its key is 0.
    addResource(resources, {"{c}", 1, 0, 0, 3});
    // Editor -1 does not shut an entry out: it is copied along with those of editor 3.
    addResource(resources, {"{b}", 0, 5, 1, -1});
    addResource(resources, {"{a}", 0, 5, 0, 3});
    // Would sort first, but belongs to editor 1; the next entry has the right editor but no id.
    // Neither may reach the payload.
    addResource(resources, {"{other}", 0, 0, 0, 1});
    addResource(resources, {"", 0, 1, 0, 3});
    KeyPanelKeyCopySelectionProxyListModel keys;
    addKey(keys, "{k2}", 2, 3);
    addKey(keys, "{k1}", 1, 3);
    resources.updateNow();
    keys.updateNow();

    QmlClipboardAdapter clipboard;
    clipboard.setKeyAssignmentResources(&resources, &keys, 3);

    EXPECT_EQ(clipboard.getKeyAssignmentResources(), "{a},{b},{c}");
    // The single getter gives the first id in sorted order, not the first one added, which is {c}.
    EXPECT_EQ(clipboard.getKeyAssignmentResource(), "{a}");
    EXPECT_EQ(clipboard.getKeyPanelKeys(), "{k1},{k2}");
    EXPECT_EQ(resources.getSource(2)->copiedKeyAssignmentResourceId(), "{a}");
    // Copying a selection writes no role, and an absent format reads as -1.
    EXPECT_EQ(clipboard.getRole(), -1);
}

TEST(ClipboardAdapter, CopyInTheSameEventAsTheSelectionChangeSeesTheNewSelection) {
    KeyAssignmentResourceCopySelectionProxyListModel resources;
    KeyPanelKeyCopySelectionProxyListModel keys;
    addResource(resources, {"{old}", 0, 0, 0, 3});
    // Settles the list on {old}, so a copy taken from settled rows would show the wrong id below.
    resources.updateNow();
    // Selected and copied before the lists' queued updates run.
    resources.clear();
    addResource(resources, {"{b}", 0, 2, 0, 3});
    addResource(resources, {"{a}", 0, 1, 0, 3});
    addKey(keys, "{k1}", 1, 3);

    QmlClipboardAdapter clipboard;
    // No updateNow comes first: the copy has to see the pending rows of both lists by itself.
    clipboard.setKeyAssignmentResources(&resources, &keys, 3);

    EXPECT_EQ(clipboard.getKeyAssignmentResources(), "{a},{b}");
    EXPECT_EQ(clipboard.getKeyPanelKeys(), "{k1}");
}

TEST(ClipboardAdapter, EmptySelectionWritesAnEmptyPayloadAndTextDropsTheKeyFormats) {
    KeyAssignmentResourceCopySelectionProxyListModel resources;
    addResource(resources, {"{x}", 0, 0, 0, 1});
    resources.updateNow();
    QmlClipboardAdapter clipboard;

    // The one entry is editor 1's, so nothing matches editor 2. The resource format is still
    // written, with an empty payload, while a null key list leaves its format out.
    clipboard.setKeyAssignmentResources(&resources, nullptr, 2);
    EXPECT_TRUE(clipboard.hasKeyAssignmentResource());
    EXPECT_EQ(clipboard.getKeyAssignmentResources(), "");
    EXPECT_EQ(clipboard.getKeyAssignmentResource(), "");
    EXPECT_FALSE(clipboard.hasKeyPanelKeys());

    clipboard.setKeyAssignmentResources(nullptr, nullptr, 2);
    EXPECT_TRUE(clipboard.hasKeyAssignmentResource());

    // Text replaces the whole clipboard content, so the key formats written before are gone.
    clipboard.setText("plain");
    EXPECT_FALSE(clipboard.hasKeyAssignmentResource());
    EXPECT_TRUE(clipboard.hasText());
    EXPECT_EQ(clipboard.getText(), "plain");
}

TEST(ClipboardAdapter, NumberGettersReadTheirFormatsAbsentIsMinusOne) {
    QmlClipboardAdapter clipboard;
    const QUuid id = QUuid::createUuid();
    clipboard.setKeyAssignmentResourceWithIndex(id, 7, 2, 1);
    EXPECT_EQ(clipboard.getKeyAssignmentResource(), id.toString(QUuid::WithBraces));
    // 32 hex digits, 4 hyphens and 2 braces.
    EXPECT_EQ(clipboard.getKeyAssignmentResource().size(), 38);
    EXPECT_EQ(clipboard.getPortIndex(), 7);
    EXPECT_EQ(clipboard.getRole(), 2);
    EXPECT_EQ(clipboard.getMatrixIndex(), 1);

    auto* data = new QMimeData;
    data->setData(mime_formats::sourceRole, "abc");
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    // A format that is present but unreadable gives 0; one that is absent, as the matrix index now
    // is, gives -1.
    EXPECT_EQ(clipboard.getRole(), 0);
    EXPECT_EQ(clipboard.getMatrixIndex(), -1);
}

TEST(DragAdapter, WritesTheDragSourceAndReadsTalkKeyAsGreaterThanZero) {
    QmlDragAdapter drag;
    EXPECT_EQ(drag.getKeyPanelIndex(), -1);
    EXPECT_FALSE(drag.getIsTalkKey());
    drag.clear();

    drag.setKeyAssignmentResource(QUuid::createUuid(), -1, 4, true, 2, 0, 1, 9);
    // This -1 was written, as the payload check below shows; the one at the start stood for a
    // missing format.
    EXPECT_EQ(drag.getKeyPanelIndex(), -1);
    EXPECT_EQ(drag.getWidgetIndex(), 4);
    EXPECT_TRUE(drag.getIsTalkKey());
    EXPECT_EQ(drag.getSourceTalkLevel(), 2);
    EXPECT_EQ(drag.getPortIndex(), 9);
    EXPECT_EQ(QmlDragAdapter().getPortIndex(), 9) << "one board for every view";

    // The shared QDrag hangs directly under the application object, which is how the test reaches
    // it without an adapter.
    QDrag* board = QCoreApplication::instance()->findChild<QDrag*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->mimeData()->data(mime_formats::sourceKeyPanelKeyIndex), "-1");
    EXPECT_FALSE(board->mimeData()->hasFormat(mime_formats::sourceIndex));
    const struct {
        const char* payload;
        bool talk;
    } talkKeys[] = {{"1", true}, {"0", false}, {"2", true}, {"-1", false}, {"x", false}};
    for (const auto& c : talkKeys) {
        auto* data = new QMimeData;
        data->setData(mime_formats::sourceTalkKey, c.payload);
        // QDrag owns its data and deletes the previous object, so each round passes a new one.
        board->setMimeData(data);
        EXPECT_EQ(drag.getIsTalkKey(), c.talk) << c.payload;
    }
    drag.clear();
    EXPECT_FALSE(drag.getIsTalkKey());
}

} // namespace

// The keypanel editor's device view: the panel model built for each kind of
// device from the port's keypanels and pages, what each rebuild leaves in
// the entity context, and the key inspector it carries.

#include "desktop/editors/editor_action_objects.h"
#include "desktop/handlers/port_editor_action_handler.h"
#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/key_panel_row.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/setup_page.h"

#include <utility>
#include <vector>

namespace tavro_desktopclient::testing {
namespace {

// One keypanel of the port: its device type, key count and the keys of the
// page it shows (no page when `keys` is -1).
struct PanelSpec {
    // A negative count means the keypanel has no page, while 0 gives it a page without keys.
    int keys = 0;
    // Key indexes run from here upwards, so {20} gives the page keys 0 to 19.
    int firstKey = 0;
};

// Each test builds a port and an editor with editorOn(), then sends actions through actions_,
// which reach portEditor_ by way of dispatcher_. The results are read from the editor's panel
// model and from what context_ still holds.
class DeviceViewPanelTest : public HandlerFixture {
protected:
    // The handler has to be registered here, before a test sends its first action, since actions_
    // knows only the dispatcher.
    DeviceViewPanelTest() {
        HandlerDependencies dependencies;
        dependencies.entityContext = &context_;
        dependencies.dispatcher = &dispatcher_;
        dependencies.apiClient = client_.get();
        portEditor_ = std::make_unique<PortEditorActionHandler>(dependencies);
        dispatcher_.registerActionHandler(portEditor_.get());
    }

    // Port 3 with one keypanel per entry of `panels`, keypanel i showing page i + 2 (the
    // pages are numbered apart from the keypanels on purpose); the editor
    // shows it in the device view with keypanel `active` active.
    PortEditorViewModel* editorOn(int panelType, int keyCount, const std::vector<PanelSpec>& panels, int active = 0) {
        // Each editor a number of its own, so that one case's leftovers stay apart.
        ++widget_;
        // Each call replaces port_, so keyOf() always reads the port of the latest editor.
        port_ = context_.createAndAttach<Port>();
        port_->setPortIndex(3);
        // Keypanel i uses page i + 2, so the pages must reach two past the last keypanel. Three
        // keypanels give pages 0 to 4, of which 0 and 1 get no keypanel and no keys.
        port_->setPageCount(static_cast<int>(panels.size()) + 2);
        for (int i = 0; i < static_cast<int>(panels.size()) + 2; ++i) {
            const auto page = context_.createAndAttach<SetupPage>();
            page->setSetupPageIndex(i);
            port_->setupPages()->add(page);
        }
        for (int i = 0; i < static_cast<int>(panels.size()); ++i) {
            const auto keyPanel = context_.createAndAttach<KeyPanel>();
            keyPanel->setKeyPanelIndex(i);
            keyPanel->setKeyCount(keyCount);
            const auto device = PanelDevice::create();
            device->setPanelType(static_cast<KeyPanelType::Type>(panelType));
            keyPanel->setEffectiveKeyPanel(device);
            if (panels[i].keys >= 0) {
                // Pages were added in index order, so the position in the list equals the page
                // index.
                SetupPage* page = port_->setupPages()->getSource(i + 2);
                page->setAssignedKeypanelIndex(i);
                for (int k = 0; k < panels[i].keys; ++k) {
                    const auto key = context_.createAndAttach<KeyPanelKey>();
                    key->setKeyIndex(panels[i].firstKey + k);
                    // The label names both page and key, such as "2.5", so a key taken from the
                    // wrong page shows up in a comparison even if its index is right.
                    key->setLabel(QStringLiteral("%1.%2").arg(i + 2).arg(panels[i].firstKey + k));
                    page->keyPanelKeys()->add(key);
                }
                page->keyPanelKeys()->flushUpdate();
                // getSource() gave a plain pointer, so the page is fetched again from the context
                // by its id to hand over the attached entity.
                keyPanel->setSetupPage(context_.byId<SetupPage>(page->id()));
            } else {
                // A missing page is an object with index -1, not a null pointer. Page i + 2 still
                // exists in the port but stays without keys.
                const auto none = SetupPage::create();
                none->setSetupPageIndex(-1);
                keyPanel->setSetupPage(none);
            }
            port_->keyPanels()->add(keyPanel);
        }
        port_->setupPages()->flushUpdate();
        port_->keyPanels()->flushUpdate();
        const auto editor = context_.createAndAttach<PortEditorViewModel>();
        editor->setWidgetId(widget_);
        editor->setActivePort(port_);
        editor->setDisplayMode(PortEditorDisplayMode::DEVICE_VIEW_MODE);
        // An `active` outside the list yields a null pointer, and the editor then gets no active
        // keypanel.
        if (const auto keyPanel = port_->keyPanels()->getSourceList().value(active).objectCast<KeyPanel>()) {
            editor->setActiveKeyPanel(keyPanel);
            editor->setActiveKeyPanelIndex(active);
        }
        // Actions name the editor only by its widget number, so it has to be listed in the
        // application state under that number.
        entity<ApplicationState>()->portEditorViewModels()->add(editor);
        // The plain pointer doesn't keep the editor alive, so tests don't use it after closing the
        // widget.
        return editor.get();
    }

    // "page.key" of each key the panel model lists, and of each row.
    static QStringList labels(const KeyPanelKeyProxyListModel* keys) {
        QStringList found;
        for (const auto& entry : keys->getSourceList()) found.append(entry.objectCast<KeyPanelKey>()->label());
        return found;
    }
    static QList<int> rowSizes(const PanelModeViewModel& panel) {
        // A row without keys counts as 0 and stays in the result, which keeps one empty row, {0},
        // distinct from no rows at all, {}.
        QList<int> sizes;
        for (const auto& entry : panel.keyPanelRows()->getSourceList())
            sizes.append(static_cast<int>(entry.objectCast<KeyPanelRow>()->keyPanelKeys()->getSourceList().size()));
        return sizes;
    }
    template <class T>
    int attached() const {
        // The predicate accepts every entity of type T, so the count also includes those that no
        // editor refers to any more. That is how a rebuild that leaves its old model or rows
        // behind is noticed.
        return static_cast<int>(context_.findAll<T>([](T*) { return true; }).size());
    }
    // `row` is a position in the page's key list. It equals the key index as long as the page's
    // keys start at 0.
    KeyPanelKey* keyOf(int page, int row) const {
        return port_->setupPages()->getSource(page)->keyPanelKeys()->getSource(row);
    }
    // The assignment goes to the end of the key's talk list, so the order of calls decides which
    // one is the key's first.
    QSharedPointer<KeyAssignment> talkOn(KeyPanelKey& key) {
        const auto assignment = context_.createAndAttach<KeyAssignment>();
        key.talkAssignments()->add(assignment);
        key.talkAssignments()->flushUpdate();
        return assignment;
    }

    // Both ends are included: range(2, 8, 15) gives the eight labels "2.8" to "2.15".
    static QStringList range(int page, int from, int to) {
        QStringList keys;
        for (int k = from; k <= to; ++k) keys.append(QStringLiteral("%1.%2").arg(page).arg(k));
        return keys;
    }

    std::unique_ptr<PortEditorActionHandler> portEditor_;
    PortEditorActions actions_{&dispatcher_};
    QSharedPointer<Port> port_;
    // editorOn() raises this before use, so the first editor of a test has number 7.
    int widget_ = 6;
};

TEST_F(DeviceViewPanelTest, EachKindOfDeviceShowsItsKeysInItsRows) {
    struct Layout {
        const char* name;
        int panelType;
        int keyCount;
        std::vector<PanelSpec> panels;
        int active;
        int columns;
        // Expected labels of all listed keys in order, including those on screens that aren't
        // showing.
        QStringList keys;
        // Expected keys per row on screen 0. The sum can be below the number of listed keys: the
        // mobile app lists 24 but shows 3 + 3 + 3 = 9.
        QList<int> rows;
        // The mobile app's 24 keys at nine per screen need three screens, the last one not full.
        // The other layouts expect 0.
        int screens;
    };
    // The key count doesn't limit every device the same way. Type 200 cuts 20 keys down to its
    // count of 12, and type 209 skips the first 8 and takes keys 8 to 15 of two pages, leaving out
    // the third keypanel. The beltpacks take four of their six keys. Type 201 on the last keypanel
    // has no next page, so its second row stays but is empty: {16, 0}.
    const Layout layouts[] = {
        {"16-key panel stops at its key count", 200, 12, {{20}}, 0, 16, range(2, 0, 11), {12}, 0},
        {"16-key panel whose page is missing", 200, 16, {{-1}}, 0, 16, {}, {0}, 0},
        {"16-key panel with a key count of 0", 200, 0, {{8}}, 0, 16, {}, {0}, 0},
        {"32-key panel takes the next keypanel's page",
         201,
         16,
         {{20}, {20}},
         0,
         16,
         range(2, 0, 15) + range(3, 0, 15),
         {16, 16},
         0},
        {"32-key panel as the last keypanel", 201, 16, {{20}, {20}}, 1, 16, range(3, 0, 15), {16, 0}, 0},
        {"desktop panel shows the keys past the key count",
         209,
         8,
         {{16}, {16}, {16}},
         0,
         8,
         range(2, 8, 15) + range(3, 8, 15),
         {8, 8},
         0},
        {"2x2 beltpack", 268, 16, {{6}}, 0, 2, range(2, 0, 3), {2, 2}, 0},
        {"1x4 beltpack", 225, 16, {{6}}, 0, 4, range(2, 0, 3), {4}, 0},
        {"mobile app, a keypanel without page",
         293,
         12,
         {{12}, {12}, {-1}},
         0,
         3,
         range(2, 0, 11) + range(3, 0, 11),
         {3, 3, 3},
         3},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        PortEditorViewModel* editor = editorOn(layout.panelType, layout.keyCount, layout.panels, layout.active);
        actions_.onDeviceView(widget_);
        const PanelModeViewModel* panel = editor->panelModeViewModel();
        // The checks below dereference the model, so the test must stop here if none was built.
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->widgetId(), widget_);
        EXPECT_EQ(labels(panel->allKeyPanelKeys()), layout.keys);
        EXPECT_EQ(rowSizes(*panel), layout.rows);
        EXPECT_EQ(panel->screenCount(), layout.screens);
        EXPECT_EQ(panel->screenIndex(), 0);
        // The model lists all keypanels of the port, also those whose keys it doesn't show.
        EXPECT_EQ(panel->keyPanels()->getSourceList().size(), static_cast<qsizetype>(layout.panels.size()));
        // Rows show screen 0: the first keys in order.
        if (!layout.keys.isEmpty()) {
            EXPECT_EQ(panel->keyPanelRows()->getSource(0)->keyPanelKeys()->getSource(0)->label(), layout.keys.first());
        }
        // Empty rows count as visible too, so {16, 0} expects two.
        EXPECT_EQ(panel->visibleRows(), layout.rows.size());
        EXPECT_EQ(panel->visibleColumns(), layout.columns);
        actions_.portViewWidgetClosure(widget_);
    }
}

TEST_F(DeviceViewPanelTest, RebuildsLeaveOnePanelModelAndItsRowsAlsoAtAnUnsupportedDevice) {
    PortEditorViewModel* editor = editorOn(201, 16, {{16}, {16}});
    // Counted after the editor is set up, so the difference comes from the rebuilds alone.
    const int before = attached<PanelModeViewModel>();
    for (int i = 0; i < 3; ++i) actions_.onDeviceView(widget_);
    EXPECT_EQ(attached<PanelModeViewModel>(), before + 1);
    // Type 201 has two rows. Three rebuilds that kept their old rows would leave six.
    EXPECT_EQ(attached<KeyPanelRow>(), 2);
    const PanelModeViewModel* shown = editor->panelModeViewModel();

    // A device without a grid keeps the view it had and leaves nothing new.
    editor->activeKeyPanel()->effectiveKeyPanel()->setPanelType(static_cast<KeyPanelType::Type>(1));
    actions_.onDeviceView(widget_);
    EXPECT_EQ(editor->panelModeViewModel(), shown);
    EXPECT_EQ(attached<PanelModeViewModel>(), before + 1);
    EXPECT_EQ(attached<KeyPanelRow>(), 2);

    // Screen changes replace the rows, and the next rebuild takes them too.
    editor->activeKeyPanel()->effectiveKeyPanel()->setPanelType(static_cast<KeyPanelType::Type>(293));
    actions_.onDeviceView(widget_);
    actions_.changeScreen(widget_, 1);
    actions_.onDeviceView(widget_);
    EXPECT_EQ(attached<PanelModeViewModel>(), before + 1);
    // Type 293 has three rows. The two of the earlier device and those of both screens must be
    // gone.
    EXPECT_EQ(attached<KeyPanelRow>(), 3);
}

TEST_F(DeviceViewPanelTest, ClosingTheEditorInDeviceViewLetsItsPanelModelAndRowsGo) {
    // Counted before the editor exists, so closing must also release a model that came with the
    // editor.
    const int before = attached<PanelModeViewModel>();
    editorOn(293, 12, {{12}, {12}});
    actions_.onDeviceView(widget_);
    actions_.changeScreen(widget_, 1);
    // Without this check, the final count of 0 would also pass if no rows had ever been built.
    ASSERT_GT(attached<KeyPanelRow>(), 0);
    actions_.portViewWidgetClosure(widget_);
    EXPECT_EQ(attached<PanelModeViewModel>(), before);
    EXPECT_EQ(attached<KeyPanelRow>(), 0);
}

TEST_F(DeviceViewPanelTest, KeypanelSwitchAndDeviceModeRebuildTheView) {
    PortEditorViewModel* editor = editorOn(201, 16, {{16}, {16}, {16}});
    // Port index 3, keypanel index 1. No device view action came before, so the switch itself has
    // to build the model, from page 3 of keypanel 1 and page 4 of the next one.
    actions_.setActiveKeypanel(3, 1, widget_);
    ASSERT_NE(editor->panelModeViewModel(), nullptr);
    EXPECT_EQ(labels(editor->panelModeViewModel()->allKeyPanelKeys()), range(3, 0, 15) + range(4, 0, 15));

    const PanelModeViewModel* shown = editor->panelModeViewModel();
    // Setting the mode changes only the editor's state; the handler acts on the displayModeChanged
    // action that follows.
    editor->setDisplayMode(PortEditorDisplayMode::KEYPANEL_MODE);
    actions_.displayModeChanged(widget_);
    EXPECT_EQ(editor->panelModeViewModel(), shown) << "only the device view mode rebuilds";
    editor->setDisplayMode(PortEditorDisplayMode::DEVICE_VIEW_MODE);
    actions_.displayModeChanged(widget_);
    EXPECT_NE(editor->panelModeViewModel(), shown);
}

TEST_F(DeviceViewPanelTest, InspectorShowsTheKeyAndItsFirstTalkLevelAndClosingEmptiesIt) {
    PortEditorViewModel* editor = editorOn(200, 16, {{4}});
    actions_.onDeviceView(widget_);
    KeyPanelKey* key = keyOf(2, 1);
    const auto first = talkOn(*key);
    const auto second = talkOn(*key);
    const auto elsewhere = talkOn(*keyOf(2, 3));
    // Selected in advance on another key, so that the check after opening shows the selection
    // being cleared.
    elsewhere->setIsSelected(true);
    first->setIsEditOpen(true);

    // A null assignment id names none in particular, and the key's first talk assignment is taken.
    actions_.openKeyInspector(widget_, true, key->id(), QUuid());
    PanelModeViewModel* panel = editor->panelModeViewModel();
    EXPECT_TRUE(panel->isInspectorOpen());
    EXPECT_EQ(panel->inspectorKey(), key);
    EXPECT_TRUE(key->isSelected());
    EXPECT_EQ(panel->inspectorKeyAssignment(), first.get());
    EXPECT_FALSE(elsewhere->isSelected());

    actions_.openKeyInspector(widget_, true, key->id(), second->id());
    EXPECT_EQ(panel->inspectorKeyAssignment(), second.get());

    actions_.openKeyInspector(widget_, false, key->id(), first->id());
    EXPECT_FALSE(panel->isInspectorOpen());
    EXPECT_TRUE(key->isSelected()) << "the key stays selected";
    EXPECT_NE(panel->inspectorKey(), key);
    EXPECT_NE(panel->inspectorKeyAssignment(), first.get());
    EXPECT_FALSE(first->isEditOpen());

    // A key without assignments is shown with the assignment it had; an
    // unknown key changes nothing.
    KeyPanelKey* bare = keyOf(2, 0);
    actions_.openKeyInspector(widget_, true, bare->id(), QUuid());
    EXPECT_EQ(panel->inspectorKey(), bare);
    EXPECT_TRUE(panel->isInspectorOpen());
    // The id matches no key, so even a request to close leaves the inspector open on the key it
    // had.
    actions_.openKeyInspector(widget_, false, QUuid::createUuid(), QUuid());
    EXPECT_TRUE(panel->isInspectorOpen());
    EXPECT_EQ(panel->inspectorKey(), bare);
}

TEST_F(DeviceViewPanelTest, InspectorStaysOpenAcrossARebuildOnlyWhileItsKeyIsShown) {
    PortEditorViewModel* editor = editorOn(201, 16, {{16}, {16}, {16}});
    actions_.onDeviceView(widget_);
    // Page 3 belongs to keypanel 1, so this key sits in the second row while keypanel 0 is active.
    KeyPanelKey* onSecond = keyOf(3, 5);
    actions_.openKeyInspector(widget_, true, onSecond->id(), QUuid());

    actions_.onDeviceView(widget_);
    // The model is read from the editor again, because the rebuild replaces it and the open state
    // has to carry over to the new one.
    EXPECT_TRUE(editor->panelModeViewModel()->isInspectorOpen());
    EXPECT_EQ(editor->panelModeViewModel()->inspectorKey(), onSecond);

    // Keypanel 2 is the last, so the view now holds page 4 alone and the key from page 3 is no
    // longer in it.
    actions_.setActiveKeypanel(3, 2, widget_);
    EXPECT_FALSE(editor->panelModeViewModel()->isInspectorOpen()) << "its key left the view";
}

} // namespace
} // namespace tavro_desktopclient::testing

// The setup page manager over a port's entities: pages dragged between the
// keypanels and the pool of inactive pages, the page choice's entries and
// the head's lock and counts, as the requests the manager sends.
#include "desktop/models/hardware_key_panel.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_view_model.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/panel_device.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/setup_page.h"
#include "desktop/qml/tests/shell/device_view_fixture.h"

#include <QQuickItem>

namespace tavro_desktopclient::testing {
namespace {

// Port 3 with six pages: the main keypanel shows page 0, its expansion
// page 1, a keypanel of type "none" shows nothing; pages 2 to 5 are in the
// pool, page 2 with three keys.
class SetupPages : public DeviceViewFixture {
protected:
    // The order matters: entities first, then the lists are flushed, then the context property,
    // then the QML that reads it. Recorded calls are cleared last, so a test sees the requests its
    // own steps cause and none from loading the view.
    void SetUp() override {
        DeviceViewFixture::SetUp();
        port = context.createAndAttach<Port>();
        port->setPortIndex(3);
        port->setPageCount(6);
        for (int i = 0; i < 6; ++i) {
            const auto page = context.createAndAttach<SetupPage>();
            page->setSetupPageIndex(i);
            // An index of -1 marks a page no keypanel shows. Pages 0 and 1 get the keypanel of the
            // same number, pages 2 to 5 get -1, and a request that takes a page away carries the
            // same -1.
            page->setAssignedKeypanelIndex(i < 2 ? i : -1);
            // The inner choice gives three rounds for page 2 and none for the others, so the pool
            // holds both a page with keys and pages without, which the "noPageText" checks rely
            // on.
            for (int k = 0; k < (i == 2 ? 3 : 0); ++k) {
                const auto key = context.createAndAttach<KeyPanelKey>();
                key->setKeyIndex(k);
                page->keyPanelKeys()->add(key);
            }
            port->setupPages()->add(page);
        }
        for (int i = 0; i < 3; ++i) {
            const auto keyPanel = context.createAndAttach<KeyPanel>();
            keyPanel->setKeyPanelIndex(i);
            const auto device = context.createAndAttach<PanelDevice>();
            device->setPanelType(KeyPanelType::Type(i < 2 ? 200 : 1));
            device->setTypeAsString(i < 2 ? "KP-200" : "NONE");
            keyPanel->setEffectiveKeyPanel(device);
            if (i < 2) {
                // The keypanel shares the very SetupPage object that is in the port's list, not a
                // copy, so both sides agree on index and assignment. It is taken from the source
                // list because the list has not been flushed yet at this point.
                keyPanel->setSetupPage(port->setupPages()->getSourceList().at(i).objectCast<SetupPage>());
            } else {
                // No page is expressed as a SetupPage with index -1 rather than as a null pointer.
                // This one belongs to the keypanel alone and is not added to the port, whose pages
                // stay six.
                const auto none = context.createAndAttach<SetupPage>();
                none->setSetupPageIndex(-1);
                keyPanel->setSetupPage(none);
            }
            port->keyPanels()->add(keyPanel);
        }
        port->setupPages()->flushUpdate();
        port->keyPanels()->flushUpdate();
        // The name has to be set before show(), since the QML text binds portModel to it. The
        // context gets a bare pointer and does not own the port; the fixture's shared pointer
        // keeps it alive.
        engine.rootContext()->setContextProperty("testPort", QVariant::fromValue<QObject*>(port.get()));
        show("SetupPageManager { objectName: \"view\"; anchors.fill: parent; portModel: testPort }");
        clearCalls();
    }

    // Names such as "pagePreview", "pageChoice" and "menuButton" occur once per keypanel or pool
    // page, so `inside` names the control to search in. Without it the search starts at the root.
    // An object that is no QQuickItem comes back as null.
    QQuickItem* item(const char* objectName, const char* inside = nullptr) const {
        QObject* from = inside ? find(root.get(), inside) : root.get();
        return qobject_cast<QQuickItem*>(find(from, objectName));
    }
    // The point is in scene coordinates, which are what the QTest mouse functions expect as a
    // position in the window.
    QPoint centre(QQuickItem* of) const { return of->mapToScene({of->width() / 2, of->height() / 2}).toPoint(); }
    // Presses on the page preview inside `from`, moves in steps onto `to`
    // and lets go.
    void drag(const char* from, QQuickItem* to) {
        QQuickItem* preview = item("pagePreview", from);
        // A failed ASSERT leaves this helper only: the test is marked as failed but carries on
        // after the drag() call.
        ASSERT_TRUE(preview && to) << from;
        const QPoint start = centre(preview);
        // Both ends are fixed before the press, so items that move or change during the drag do
        // not shift the target.
        const QPoint end = centre(to);
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        // Several small moves let the drag start and pass over what lies between, as a hand would.
        // Multiplying before dividing makes the last step land exactly on `end`: for a way of
        // (40,-60), step 1 is (4,-6) and step 10 is (40,-60).
        for (int step = 1; step <= 10; ++step) QTest::mouseMove(window, start + (end - start) * step / 10);
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
        settle();
    }
    // Calls the control's QML function directly, which allows drop texts and actions that dragging
    // a real page would not produce. Arguments and result travel as QVariant, as untyped QML
    // functions take them. If the call does not come about, the variant stays empty and reads as
    // false.
    bool acceptDrop(const char* control, const QString& text, Qt::DropAction action) const {
        QVariant accepted;
        QMetaObject::invokeMethod(find(root.get(), control), "acceptDrop", Q_RETURN_ARG(QVariant, accepted),
                                  Q_ARG(QVariant, text), Q_ARG(QVariant, int(action)));
        return accepted.toBool();
    }
    // `entry` is the position in the choice's list, not a page index: where "No Page" comes first,
    // page index 0 is entry 1.
    bool entryEnabled(const char* control, int entry) const {
        QVariant enabled;
        QMetaObject::invokeMethod(find(root.get(), control), "entryEnabled", Q_RETURN_ARG(QVariant, enabled),
                                  Q_ARG(QVariant, entry));
        return enabled.toBool();
    }

    QSharedPointer<Port> port;
};

TEST_F(SetupPages, DraggingAPoolPageOntoAKeypanelAssignsItAndAnExpansionsPageOntoThePoolUnassignsIt) {
    // The request reads keypanel, page, port: page 2 goes to keypanel 1 of port 3. The drop below
    // onto the pool sends -1 in the page's place.
    drag("poolPage2", item("pagePreview", "pageCtrl1"));
    EXPECT_EQ(calls(), QStringList({"changeSetupPageAssignment(1,2,3)"}));
    clearCalls();
    drag("pageCtrl1", item("inactivePool"));
    EXPECT_EQ(calls(), QStringList({"changeSetupPageAssignment(1,-1,3)"}));
    clearCalls();
    // The main panel's page stays where it is; the empty keypanel slot takes no drops.
    drag("pageCtrl0", item("inactivePool"));
    drag("pageCtrl0", item("pagePreview", "pageCtrl1"));
    // Nothing was cleared between the two drags, so the empty list covers both: the main
    // keypanel's page can be dropped neither on the pool nor on another keypanel.
    EXPECT_TRUE(calls().isEmpty()) << calls().join(" ").toStdString();
    EXPECT_FALSE(item("pageCtrl2")->isVisible()) << "a keypanel of type none without page is not shown";
}

// While a page is dragged its picture follows the mouse above the views.
TEST_F(SetupPages, DraggedPageShowsItsPictureUnderTheMouseUntilLetGo) {
    for (const char* from : {"poolPage2", "pageCtrl1"}) {
        SCOPED_TRACE(from);
        QQuickItem* preview = item("pagePreview", from);
        auto* picture = qobject_cast<QQuickItem*>(find(find(root.get(), from), "dragPicture"));
        ASSERT_TRUE(preview && picture);
        const QPoint start = centre(preview);
        const QPoint end = start + QPoint(40, -60);
        // The drag is written out here instead of using drag(), because the picture has to be
        // looked at while the button is still down.
        QTest::mousePress(window, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 10; ++step) QTest::mouseMove(window, start + (end - start) * step / 10);
        ASSERT_TRUE(QTest::qWaitFor([picture] { return picture->isVisible(); }));
        // The picture hangs on the window's content item while dragged, not on the control it came
        // from, so the bounds and clipping of that control do not cut it.
        EXPECT_EQ(picture->parentItem(), window->contentItem());
        EXPECT_EQ(picture->size(), preview->size());
        EXPECT_TRUE(picture->mapRectToScene({0, 0, picture->width(), picture->height()}).contains(end));
        QTest::mouseRelease(window, Qt::LeftButton, {}, end);
        settle();
        EXPECT_FALSE(picture->isVisible());
    }
}

// The hamburger button of a keypanel's page and of a pool page opens that
// page's menu, and shows it is on while the menu is open.
TEST_F(SetupPages, APagesHamburgerButtonOpensItsMenu) {
    // The two kinds of page name their menu differently, so each control is paired with the name
    // to look for.
    const std::pair<const char*, const char*> pages[] = {{"pageCtrl1", "pageContextMenu"}, {"poolPage2", "pageMenu"}};
    for (const auto& [page, menuName] : pages) {
        SCOPED_TRACE(page);
        QQuickItem* button = item("menuButton", page);
        ASSERT_TRUE(button);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(button));
        settle();
        QObject* menu = find(find(root.get(), page), menuName);
        ASSERT_TRUE(menu);
        // A popup counts as opened only once its opening transition has ended, hence the settle()
        // after the click.
        EXPECT_TRUE(menu->property("opened").toBool());
        EXPECT_EQ(button->state(), "On");
        // The menu is closed again before the next round, as an open one could take the click
        // meant for the other page's button.
        QTest::keyClick(window, Qt::Key_Escape);
        settle();
    }
}

TEST_F(SetupPages, OnlyWellFormedPageDragsAreTaken) {
    // The rows mark out what is accepted: copy or move but not link, a page index from 0 to 14,
    // and one more number after an assigned page than after an unassigned one. Index 14 is taken
    // although the port has six pages, so the limit is a fixed range and not the port's own count.
    // The last row is well formed and is refused because of its keypanel.
    const struct {
        const char* text;
        Qt::DropAction action;
        const char* control;
        bool taken;
    } drops[] = {
        {"UnassignedSetupPageResource,4", Qt::CopyAction, "pageCtrl1", true},
        {"AssignedSetupPageResource,1,1", Qt::MoveAction, "pageCtrl0", true},
        {"UnassignedSetupPageResource,14", Qt::MoveAction, "pageCtrl1", true},
        {"UnassignedSetupPageResource,15", Qt::CopyAction, "pageCtrl1", false},
        {"UnassignedSetupPageResource,-1", Qt::CopyAction, "pageCtrl1", false},
        {"UnassignedSetupPageResource,4", Qt::LinkAction, "pageCtrl1", false},
        {"AssignedSetupPageResource,4", Qt::MoveAction, "pageCtrl1", false},
        {"SomethingElse,4", Qt::CopyAction, "pageCtrl1", false},
        {"UnassignedSetupPageResource,4", Qt::CopyAction, "pageCtrl2", false},
    };
    for (const auto& drop : drops) {
        clearCalls();
        EXPECT_EQ(acceptDrop(drop.control, drop.text, drop.action), drop.taken) << drop.text << " " << drop.control;
        // A refused drop must also send nothing, and an accepted one exactly one request; clearing
        // the calls per row keeps the count to that row.
        EXPECT_EQ(calls().size(), drop.taken ? 1 : 0) << drop.text;
    }
}

TEST_F(SetupPages, PageChoiceKeepsTheMainPanelsPageToItAndSendsNoPageAsUnassigned) {
    // Main panel: "Page 1".. with no "No Page"; the expansion: "No Page" first.
    EXPECT_EQ(item("pageChoice", "pageCtrl0")->property("currentIndex").toInt(), 0);
    // "No Page" takes entry 0 here, so page index 1 stands at entry 2, while the main keypanel's
    // list starts with page index 0 at entry 0.
    EXPECT_EQ(item("pageChoice", "pageCtrl1")->property("currentIndex").toInt(), 2);
    EXPECT_EQ(item("pageChoice", "pageCtrl1")->property("displayText").toString(), "Page 2");
    EXPECT_TRUE(entryEnabled("pageCtrl1", 0));
    EXPECT_FALSE(entryEnabled("pageCtrl1", 1)) << "page 1 is the main panel's";
    EXPECT_TRUE(entryEnabled("pageCtrl1", 3));
    EXPECT_TRUE(entryEnabled("pageCtrl0", 0));
    EXPECT_TRUE(entryEnabled("pageCtrl0", 1));
    EXPECT_TRUE(entryEnabled("pageCtrl2", 0));
    EXPECT_FALSE(entryEnabled("pageCtrl2", 3)) << "a keypanel of type none chooses only the first entry";
    // Emitting the signal stands for a user's choice; setting currentIndex from code would not
    // emit it. Entry 0 becomes page -1 and entry 4 becomes page index 3, and both requests are
    // compared in the order sent.
    QMetaObject::invokeMethod(item("pageChoice", "pageCtrl1"), "activated", Q_ARG(int, 0));
    QMetaObject::invokeMethod(item("pageChoice", "pageCtrl1"), "activated", Q_ARG(int, 4));
    EXPECT_EQ(calls(), QStringList({"changeSetupPageAssignment(1,-1,3)", "changeSetupPageAssignment(1,3,3)"}));
}

TEST_F(SetupPages, HeadCountsTheAssignedPagesAndItsLockSendsTheFlippedRestriction) {
    EXPECT_EQ(item("pageCountText")->property("text").toString(), "6 Setup Pages / 2 Assigned");
    // The restriction is switched on after the view is shown, so the button must follow the model:
    // it then asks for false, the opposite of the current state.
    port->setSetupPageRestrictEnabled(true);
    settle();
    click("restrictButton");
    EXPECT_EQ(calls(), QStringList({"changeSetupPageRestrict(false,3)"}));
    // The pool lists the four pages no keypanel shows, named from 1.
    for (const char* name : {"poolPage2", "poolPage3", "poolPage4", "poolPage5"})
        EXPECT_TRUE(item(name) && item(name)->isVisible()) << name;
    // An assigned page still has an item in the pool, merely hidden, so this asks for visibility
    // and not for absence.
    EXPECT_FALSE(item("poolPage0")->isVisible());
    EXPECT_EQ(item("pageNameText", "poolPage2")->property("text").toString(), "Page 3");
    EXPECT_EQ(item("noPageText", "poolPage3")->isVisible(), true);
    EXPECT_EQ(item("noPageText", "poolPage2")->isVisible(), false);
}

// The device view's list of physical keypanels and the status bar's page
// list, over a port of six physical keypanels and four pages.
class PageSelectors : public DeviceViewFixture {
protected:
    // No view is shown here: the tests first adjust the entities and then show their own QML,
    // which finds the port and the editor under the two context names.
    void SetUp() override {
        DeviceViewFixture::SetUp();
        port = context.createAndAttach<Port>();
        port->setPortIndex(5);
        // The port gets a page count but no pages of its own; the pages made below belong to the
        // keypanels.
        port->setPageCount(4);
        for (int i = 0; i < 6; ++i) {
            const auto lower = context.createAndAttach<KeyPanel>();
            lower->setKeyPanelIndex(i);
            const auto device = context.createAndAttach<PanelDevice>();
            device->setPanelType(KeyPanelType::Type(200));
            lower->setEffectiveKeyPanel(device);
            const auto page = context.createAndAttach<SetupPage>();
            page->setSetupPageIndex(i);
            lower->setSetupPage(page);
            const auto entry = context.createAndAttach<HardwareKeyPanel>();
            entry->setLowerRow(lower);
            port->hardwareKeyPanels()->add(entry);
            // Kept so that a test can change a single keypanel by its index.
            lowers.append(lower);
        }
        port->hardwareKeyPanels()->flushUpdate();
        editor = context.createAndAttach<PortEditorViewModel>();
        editor->setWidgetId(7);
        editor->setActivePort(port);
        editor->setActiveSetupPageIndex(2);
        engine.rootContext()->setContextProperty("testPort", QVariant::fromValue<QObject*>(port.get()));
        engine.rootContext()->setContextProperty("testViewModel", QVariant::fromValue<QObject*>(editor.get()));
    }
    QQuickItem* item(const char* objectName) const { return qobject_cast<QQuickItem*>(find(root.get(), objectName)); }

    QSharedPointer<Port> port;
    QSharedPointer<PortEditorViewModel> editor;
    QList<QSharedPointer<KeyPanel>> lowers;
};

TEST_F(PageSelectors, NarrowKeypanelListShowsWhatFitsAndCountsTheRestBehindItsButton) {
    // Keypanel 4 does not fit at the width used below, so its change has to show up in the count
    // on the overflow button's side.
    lowers[4]->setChangedSetupPage(true);
    show("Item { objectName: \"view\"; anchors.fill: parent\n"
         "KeypanelPanelListControl { objectName: \"list\"; maxWidth: 420; keyPanelList: testPort.hardwareKeyPanels; "
         "selectedIndex: 1; portIndex: 5\n"
         "onKeypanelItemClicked: index => portEditorActions.setActiveKeypanel(5, index, 7) } }");
    QObject* list = find(root.get(), "list");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->property("visibleCount").toInt(), 2);
    EXPECT_TRUE(list->property("showOverflowButton").toBool());
    // Six keypanels less the two that fit leave four.
    EXPECT_EQ(item("overflowButton")->property("text").toString(), "+4 EXP");
    EXPECT_EQ(list->property("overFlowChangeCount").toInt(), 1);
    EXPECT_EQ(find(item("panelItem0"), "itemTitle")->property("text").toString(), "MAIN");
    EXPECT_EQ(find(item("panelItem1"), "itemTitle")->property("text").toString(), "EXP 1");
    EXPECT_TRUE(item("panelItem1")->property("isSelected").toBool());
    EXPECT_FALSE(item("panelItem2")->isVisible());
    click("panelItem1");
    click("overflowButton");
    // Overflow items count from the first hidden keypanel: two shown plus item 2 gives index 4,
    // which is what the second request carries. The 5 and the 7 come from the handler in the QML
    // above.
    click("overflowItem2");
    EXPECT_EQ(calls(), QStringList({"setActiveKeypanel(5,1,7)", "setActiveKeypanel(5,4,7)"}))
        << calls().join(" ").toStdString();
}

TEST_F(PageSelectors, PanelsOfTheMainPanelsKeysAreChangedWithTheirPort) {
    // Keypanel 0 alone gets this other type, and its mark then follows the port's change count,
    // while keypanel 1 is marked for its own changed page even with that count at 0.
    lowers[0]->effectiveKeyPanel()->setPanelType(KeyPanelType::Type(293));
    lowers[1]->setChangedSetupPage(true);
    show("Item { objectName: \"view\"; anchors.fill: parent\n"
         "KeypanelPanelListControl { objectName: \"list\"; maxWidth: 1000; keyPanelList: testPort.hardwareKeyPanels; "
         "portChangeCount: 0 } }");
    EXPECT_FALSE(find(item("panelItem0"), "itemChanged")->property("visible").toBool());
    EXPECT_TRUE(find(item("panelItem1"), "itemChanged")->property("visible").toBool());
    find(root.get(), "list")->setProperty("portChangeCount", 1);
    settle();
    EXPECT_TRUE(find(item("panelItem0"), "itemChanged")->property("visible").toBool());
    EXPECT_FALSE(find(root.get(), "list")->property("showOverflowButton").toBool());
}

TEST_F(PageSelectors, ChoosingAPageMakesItActiveAndLeavesTheManagerForTheKeyList) {
    show("Item { objectName: \"view\"; anchors.fill: parent\n"
         "SetupPageSelectorWindow { objectName: \"pages\"; setupPageSelectorWindowViewModel: testViewModel } }");
    QObject* pages = find(root.get(), "pages");
    ASSERT_TRUE(pages);
    // Display mode 1 adds a second request that opens the key list; in mode 0 choosing a page
    // sends just the page.
    for (const int mode : {0, 1}) {
        editor->setDisplayMode(PortEditorDisplayMode::Type(mode));
        QMetaObject::invokeMethod(pages, "open");
        settle();
        // Cleared after opening, so that just the requests of the choice itself are compared.
        clearCalls();
        click("pageRow3");
        EXPECT_FALSE(pages->property("opened").toBool());
        QStringList expected{"setActiveSetupPage(5,3,7)"};
        if (mode == 1) expected << "openKeypanelEditorView(7)";
        EXPECT_EQ(calls(), expected) << mode;
    }
    // By keys: it opens on the active page (2), Down moves, Return chooses.
    editor->setDisplayMode(PortEditorDisplayMode::Type(0));
    QMetaObject::invokeMethod(pages, "open");
    settle();
    ASSERT_TRUE(window->activeFocusItem());
    // The choices of page 3 above were recorded as calls and did not change the editor, so its
    // active page is still 2 and Down leads to row 3.
    EXPECT_EQ(window->activeFocusItem()->objectName(), "pageRow2");
    clearCalls();
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_FALSE(pages->property("opened").toBool());
    EXPECT_EQ(calls(), QStringList{"setActiveSetupPage(5,3,7)"});
}

// The frame list of a hybrid intercom keeps to the cloud or the other
// frames as its frame view model says; other intercoms list every frame.
TEST_F(PageSelectors, FrameListFiltersAHybridIntercomsFramesAndReportsTheChoice) {
    const auto frameVm = context.createAndAttachWithAlias<IntercomFrameViewModel>("intercomFrameVm");
    for (int i = 0; i < 3; ++i) {
        const auto frame = context.createAndAttach<IntercomFrameModel>();
        frame->setFrameIndex(i);
        // Frame 2 is the cloud frame and frame 1 the one with a warning, so each filter setting
        // leaves a different set of rows.
        frame->setIsCloud(i == 2);
        frame->setHasWarning(i == 1);
        appState->intercomFrameModels()->add(frame);
    }
    appState->intercomFrameModels()->flushUpdate();
    activeIntercom->setIntercomType(IntercomDeviceType::Type(15));
    show(
        "Item { objectName: \"view\"; anchors.fill: parent\n"
        "FrameSelectorWindow { objectName: \"frames\"; onChangeCurrentIndex: index => appActions.frameChosen(index) }\n"
        "FrameSelectorDropdown { objectName: \"dropdown\"; y: 300 } }");
    QObject* frames = find(root.get(), "frames");
    ASSERT_TRUE(frames);
    QMetaObject::invokeMethod(frames, "open");
    settle();
    EXPECT_TRUE(find(root.get(), "frameRow1"));
    // A filtered frame has no row at all, unlike the assigned pages in the pool, which are there
    // but hidden.
    EXPECT_FALSE(find(root.get(), "frameRow2")) << "the cloud frame is filtered out";
    // The window stays open while the flag changes, so the list and the selection have to follow
    // without being opened again.
    frameVm->setIsCloud(true);
    settle();
    EXPECT_EQ(frames->property("selectedIndex").toInt(), 2) << "a cloud intercom's frame is its last";
    EXPECT_FALSE(find(root.get(), "frameRow1"));
    // The cloud flag goes back first, so the return of row 2 is owed to the other intercom type
    // and not to the flag.
    frameVm->setIsCloud(false);
    activeIntercom->setIntercomType(IntercomDeviceType::Type(10));
    settle();
    EXPECT_TRUE(find(root.get(), "frameRow2"));
    clearCalls();
    click("frameRow1");
    EXPECT_EQ(calls(), QStringList({"frameChosen(1)"}));
    EXPECT_FALSE(frames->property("opened").toBool());

    QObject* dropdown = find(root.get(), "dropdown");
    QMetaObject::invokeMethod(dropdown, "switchFrame", Q_ARG(int, 2));
    // Set on the dropdown itself: frame 2 carries no warning of its own, so the mark follows this
    // property. The label counts from 1, so index 2 reads "Frame 3".
    dropdown->setProperty("hasWarning", true);
    settle();
    EXPECT_EQ(find(dropdown, "frameText")->property("text").toString(), "Frame 3");
    EXPECT_TRUE(find(dropdown, "frameWarning")->property("visible").toBool());
}

} // namespace
} // namespace tavro_desktopclient::testing

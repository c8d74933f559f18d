#include "desktop/app/tests/qt_printers.h"
#include "desktop/models/key_panel.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/key_panel_row.h"
#include "desktop/models/panel_mode_view_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"
#include "desktop/models/setup_page.h"
#include "desktop/qml/tests/shell/device_view_fixture.h"
#include "testing/port-fixture/synthetic_port_intercom.h"

namespace tavro_desktopclient::testing {
namespace {

// The device view over the entities the port editor's handler fills: the
// synthetic intercom's full port (page 0 on its main keypanel, page 1 on the
// expansion) in a port editor numbered 7, with the panel mode view model set
// up for one form factor the way the handler's rebuild leaves it.
class DeviceViewOnEntities : public DeviceViewFixture {
protected:
    void SetUp() override {
        DeviceViewFixture::SetUp();
        intercom = std::make_unique<ardo_testing::SyntheticPortIntercom>(context, 24);
        editor = context.createAndAttach<PortEditorViewModel>();
        editor->setWidgetId(7);
        editor->setActivePort(intercom->fullPort());
        panelMode = context.createAndAttach<PanelModeViewModel>();
        panelMode->setWidgetId(7);
        editor->setPanelModeViewModel(panelMode);
        engine.rootContext()->setContextProperty("testViewModel", QVariant::fromValue<QObject*>(editor.get()));
    }

    QSharedPointer<KeyPanel> keyPanel(int index) const {
        return intercom->fullPort()->keyPanels()->getSourceList().at(index).objectCast<KeyPanel>();
    }
    QSharedPointer<KeyPanelKey> keyOfPage(int page, int index) const {
        const auto* pages = intercom->fullPort()->setupPages();
        const auto* keys = pages->getSourceList().at(page).objectCast<SetupPage>()->keyPanelKeys();
        return keys->getSourceList().at(index).objectCast<KeyPanelKey>();
    }
    // Rows of `columns` keys; keypanel rows take the keys of their keypanel's
    // page, the mobile app's screen rows those of page 0 in turn.
    void arrange(FormFactorType::Type formFactor, int rows, int columns, int activeKeyPanel = 0) {
        panelMode->setFormFactor(formFactor);
        panelMode->setVisibleRows(rows);
        panelMode->setVisibleColumns(columns);
        for (int k = 0; k < 2; ++k) panelMode->keyPanels()->add(keyPanel(k));
        for (int r = 0; r < rows; ++r) {
            auto row = context.createAndAttach<KeyPanelRow>();
            row->setRowIndex(r);
            for (int c = 0; c < columns; ++c) {
                const bool mobile = formFactor == FormFactorType::KINTREL_MOBILE_APP;
                auto key = mobile ? keyOfPage(0, r * columns + c) : keyOfPage(r, c);
                row->keyPanelKeys()->add(key);
                panelMode->allKeyPanelKeys()->add(key);
            }
            panelMode->keyPanelRows()->add(row);
        }
        editor->setActiveKeyPanel(keyPanel(activeKeyPanel));
        editor->setActiveKeyPanelIndex(activeKeyPanel);
        settle();
    }
    QString badgeText(const char* keyName) const {
        auto* badge = qobject_cast<QQuickItem*>(find(find(root.get(), keyName), "keyBadge"));
        if (!badge) return "no badge";
        for (QQuickItem* child : badge->childItems())
            if (child->property("text").isValid()) return child->property("text").toString();
        return {};
    }
    QObject* viewProperty(const char* name) const {
        QObject* view = find(root.get(), "view");
        return view ? view->property(name).value<QObject*>() : nullptr;
    }

    std::unique_ptr<ardo_testing::SyntheticPortIntercom> intercom;
    QSharedPointer<PortEditorViewModel> editor;
    QSharedPointer<PanelModeViewModel> panelMode;
};

TEST_F(DeviceViewOnEntities, ActiveKeypanelChangeAsksForTheDeviceViewUnlessNoneIsActive) {
    arrange(FormFactorType::KEY_PANEL_32, 2, 16);
    ASSERT_TRUE(showDeviceView());
    clearCalls();
    editor->setActiveKeyPanelIndex(1);
    settle();
    EXPECT_EQ(calls(), QStringList({"onDeviceView(7)"}));
    clearCalls();
    editor->setActiveKeyPanelIndex(-1);
    settle();
    EXPECT_EQ(calls(), QStringList());
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(DeviceViewOnEntities, RowsShowTheActiveKeypanelAndTheOneAfterIt) {
    arrange(FormFactorType::KEY_PANEL_32, 2, 16);
    ASSERT_TRUE(showDeviceView());
    EXPECT_EQ(viewProperty("lowerRowKeyPanel"), keyPanel(0).get());
    EXPECT_EQ(viewProperty("upperRowKeyPanel"), keyPanel(1).get());
    EXPECT_TRUE(find(root.get(), "key3"));
    EXPECT_TRUE(find(root.get(), "key19"));

    // The last keypanel of the list as the active one: row 1 keeps what it had.
    editor->setActiveKeyPanelIndex(1);
    panelMode->keyPanels()->clear();
    panelMode->keyPanels()->updateNow();
    for (int k = 0; k < 2; ++k) panelMode->keyPanels()->add(keyPanel(k));
    settle();
    EXPECT_EQ(viewProperty("lowerRowKeyPanel"), keyPanel(1).get());
    EXPECT_EQ(viewProperty("upperRowKeyPanel"), keyPanel(1).get());
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(DeviceViewOnEntities, RowWithoutPageShowsThePlaceholderAndNoKeys) {
    keyPanel(1)->setSetupPage(SetupPage::create()); // index 0, then made -1 below
    keyPanel(1)->setupPage()->setSetupPageIndex(-1);
    arrange(FormFactorType::KEY_PANEL_32, 2, 16);
    ASSERT_TRUE(showDeviceView());
    EXPECT_TRUE(find(root.get(), "key3"));
    EXPECT_FALSE(find(root.get(), "key19"));
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(DeviceViewOnEntities, UpdateOfTheDeviceViewRefreshesForKeypanelsButNotTheMobileApp) {
    struct Case {
        FormFactorType::Type formFactor;
        int rows, columns;
        bool asks;
    };
    for (const Case& c :
         {Case{FormFactorType::KEY_PANEL_16, 1, 16, true}, Case{FormFactorType::DESKTOP_PANEL, 2, 8, true},
          Case{FormFactorType::BELTPACK_1x4, 1, 4, true}, Case{FormFactorType::KINTREL_MOBILE_APP, 3, 3, false}}) {
        SCOPED_TRACE(c.formFactor);
        panelMode->keyPanels()->clear();
        panelMode->keyPanelRows()->clear();
        panelMode->allKeyPanelKeys()->clear();
        intercom->fullPort()->setUpdateDeviceView(false);
        arrange(c.formFactor, c.rows, c.columns);
        ASSERT_TRUE(showDeviceView());
        clearCalls();
        intercom->fullPort()->setUpdateDeviceView(true);
        settle();
        EXPECT_EQ(calls(), c.asks ? QStringList({"onDeviceView(7)"}) : QStringList());
        root.reset();
        settle();
    }
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(DeviceViewOnEntities, BeltPackAsksForTheDeviceViewAfterAnUpdate) {
    arrange(FormFactorType::BELTPACK_2x2, 2, 2);
    ASSERT_TRUE(showBeltPack());
    clearCalls();
    intercom->fullPort()->setUpdateDeviceView(true);
    settle();
    EXPECT_EQ(calls(), QStringList({"onDeviceView(7)"}));
}

TEST_F(DeviceViewOnEntities, ScreenChangeClosesTheInspectorOnItsKey) {
    arrange(FormFactorType::KINTREL_MOBILE_APP, 3, 3);
    panelMode->setScreenCount(3);
    panelMode->setInspectorKey(keyOfPage(0, 4));
    panelMode->setIsInspectorOpen(true);
    ASSERT_TRUE(showDeviceView());
    clearCalls();
    panelMode->setScreenIndex(1);
    settle();
    EXPECT_EQ(calls(), QStringList({"openKeyInspector(7,false," + keyOfPage(0, 4)->id().toString() + ",)"}));
    // The key numbers follow the screen.
    EXPECT_EQ(badgeText("key0"), "10");
}

// Focus moves and the selection calls of the keyboard over a 2 x 16 keypanel:
// row 1 is drawn above row 0.
TEST_F(DeviceViewOnEntities, KeyboardMovesBetweenKeysAndRows) {
    arrange(FormFactorType::KEY_PANEL_32, 2, 16);
    ASSERT_TRUE(showDeviceView());
    struct Step {
        const char* from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* to;
        QStringList calls;
    };
    const Step steps[] = {
        {"key3", Qt::Key_Up, {}, "key19", {}},
        {"key19", Qt::Key_Up, {}, "key19", {}},
        {"key19", Qt::Key_Down, {}, "key3", {}},
        {"key3", Qt::Key_Down, {}, "key3", {}},
        {"key15", Qt::Key_Right, {}, "key15", {}},
        {"key0", Qt::Key_Left, {}, "key0", {}},
        {"key15", Qt::Key_Tab, {}, "key16", {}},
        {"key31", Qt::Key_Tab, {}, "key0", {}},
        {"key16", Qt::Key_Backtab, Qt::ShiftModifier, "key15", {}},
        {"key0", Qt::Key_Backtab, Qt::ShiftModifier, "key31", {}},
        {"key3", Qt::Key_Up, Qt::ShiftModifier, "key19", {"selectRangeKeyBlocks(7,19)"}},
        {"key19", Qt::Key_Up, Qt::ShiftModifier, "key19", {}},
        {"key19", Qt::Key_Down, Qt::ShiftModifier, "key3", {"selectRangeKeyBlocks(7,3)"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.from) + " key " + std::to_string(step.key));
        auto* from = qobject_cast<QQuickItem*>(find(root.get(), step.from));
        ASSERT_TRUE(from);
        from->forceActiveFocus();
        clearCalls();
        press(step.key, step.modifiers);
        EXPECT_EQ(focusedKey(), step.to);
        EXPECT_EQ(calls(), step.calls);
    }

    // Shift+Right before the anchor takes the key out of the selection, from
    // the anchor on adds to the right; Shift+Left mirrors it.
    clickKey("key5");
    EXPECT_EQ(focusedKey(), "key5");
    qobject_cast<QQuickItem*>(find(root.get(), "key4"))->forceActiveFocus();
    clearCalls();
    press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_Left, Qt::ShiftModifier);
    press(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(calls(), QStringList({"removeMultiSelectedKeyBlock(7,4)", "selectRightKeyBlock(7,5)",
                                    "removeMultiSelectedKeyBlock(7,6)", "selectLeftKeyBlock(7,5)"}));
    EXPECT_EQ(focusedKey(), "key4");
    EXPECT_EQ(warnings, QStringList());
}

TEST_F(DeviceViewOnEntities, MobileAppUpGoesToTheRowAboveOnScreen) {
    arrange(FormFactorType::KINTREL_MOBILE_APP, 3, 3);
    panelMode->setScreenCount(1);
    ASSERT_TRUE(showDeviceView());
    qobject_cast<QQuickItem*>(find(root.get(), "key4"))->forceActiveFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(focusedKey(), "key1");
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    EXPECT_EQ(focusedKey(), "key7");
    clearCalls();
    press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(calls(), QStringList({"selectRangeKeyBlocks(7,4)"}));
    EXPECT_EQ(focusedKey(), "key4");
}

TEST_F(DeviceViewOnEntities, BeltPackMovesInItsGridAndSelectsWithShift) {
    arrange(FormFactorType::BELTPACK_2x2, 2, 2);
    ASSERT_TRUE(showBeltPack());
    struct Step {
        const char* from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* to;
        QStringList calls;
    };
    const Step steps[] = {
        {"key0", Qt::Key_Right, {}, "key1", {}},
        {"key1", Qt::Key_Right, {}, "key1", {}},
        {"key1", Qt::Key_Down, {}, "key3", {}},
        {"key3", Qt::Key_Tab, {}, "key0", {}},
        {"key0", Qt::Key_Backtab, Qt::ShiftModifier, "key3", {}},
        {"key0", Qt::Key_Down, Qt::ShiftModifier, "key2", {"selectRangeKeyBlocks(7,0)"}},
        {"key3", Qt::Key_Up, Qt::ShiftModifier, "key1", {"selectRangeKeyBlocks(7,3)"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.from) + " key " + std::to_string(step.key));
        auto* from = qobject_cast<QQuickItem*>(find(root.get(), step.from));
        ASSERT_TRUE(from);
        from->forceActiveFocus();
        clearCalls();
        press(step.key, step.modifiers);
        EXPECT_EQ(focusedKey(), step.to);
        EXPECT_EQ(calls(), step.calls);
    }
    EXPECT_EQ(warnings, QStringList());
}

} // namespace
} // namespace tavro_desktopclient::testing

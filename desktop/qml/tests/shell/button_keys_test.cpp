// Every kind of button takes Space, Return and the keypad's Enter alike. The
// same keys on every button of every dialog are pressed over the screen
// audit's table of dialogs (DialogKeys there), where each dialog is made as
// it shows.

#include "desktop/qml/tests/shell/shell_fixture.h"

#include <QTest>

#include <string>

namespace tavro_desktopclient::testing {
namespace {

class ButtonKeys : public ShellFixture {};

// A focused button of each kind is pressed once by each of the keys, its
// own handler of one of them (a dialog's button) included.
TEST_F(ButtonKeys, SpaceReturnAndEnterPressAFocusedButtonOnce) {
    const char* const kinds[] = {
        "TavroButton { text: \"Send\"",
        "TavroButton { text: \"Close\"; Keys.onReturnPressed: clicked()",
        "ToolbarButton { contentText: \"OK\"",
        "ToolbarButton { contentText: \"Cancel\"; Keys.onReturnPressed: clicked(); Keys.onEnterPressed: clicked()",
        "TalliesButton {",
        "ResourceSelectorButton { resourceType: 0; resourceIndex: 1; resourceAlpha: \"P001\"; isChanged: false; "
        "toolTipHeaderText: \"\"; toolTipContentText: \"\"",
        "ConnectSetupButton {",
        "UpdateAllButton {",
        "RecentIntercomsMenuButton {",
        "ListViewHeaderButton {",
    };
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        create(QByteArray("Window { id: scene; width: 300; height: 100; visible: true; property int presses: 0\n") +
               kind + "\nobjectName: \"button\"; onClicked: scene.presses++ } }");
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_TRUE(window && QTest::qWaitForWindowExposed(window));
        auto* button = qobject_cast<QQuickItem*>(find(root.get(), "button"));
        ASSERT_TRUE(button);
        button->forceActiveFocus(Qt::TabFocusReason);
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Space, Qt::NoModifier},
                                             {Qt::Key_Return, Qt::NoModifier},
                                             {Qt::Key_Enter, Qt::KeypadModifier}}) {
            root->setProperty("presses", 0);
            QTest::keyClick(window, key, modifiers);
            settle();
            EXPECT_EQ(root->property("presses").toInt(), 1) << "key " << std::hex << key;
        }
    }
}

} // namespace
} // namespace tavro_desktopclient::testing

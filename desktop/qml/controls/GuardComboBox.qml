import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Fonts 1.0

// The core frames a redundant frame guards: one row per core frame, checked
// while its bit of `guardInt` is set. A click, Return or Enter toggles the
// frame at the gateway; Up and Down move between rows, Space closes.
Popup {
    id: root

    property int numGuardFrames: 0
    property int currentFrame: 0
    property int guardInt: 0
    // The rows toggled since the popup opened, by bit.
    property int toggled: 0

    function toggle(number) {
        toggled ^= 1 << (number - 1);
        intercomFrameSetupActions.changeGuard(number, currentFrame);
    }

    padding: 6
    onOpened: {
        toggled = 0;
        const first = rows.itemAt(0);
        if (first)
            first.forceActiveFocus();
    }

    background: Rectangle {
        color: Colors.bgMenu
    }
    contentItem: Column {
        spacing: 2
        Repeater {
            id: rows
            model: root.numGuardFrames
            delegate: DialogCheckBox {
                required property int index
                objectName: "guardBox" + index
                text: qsTr("Frame ") + (index + 1)
                checked: ((root.guardInt >> index) & 1) === 1
                changed: ((root.toggled >> index) & 1) === 1
                isFocused: activeFocus
                onClicked: root.toggle(index + 1)
                Keys.onReturnPressed: root.toggle(index + 1)
                Keys.onEnterPressed: root.toggle(index + 1)
                Keys.onUpPressed: if (index > 0) rows.itemAt(index - 1).forceActiveFocus()
                Keys.onDownPressed: if (index < root.numGuardFrames - 1) rows.itemAt(index + 1).forceActiveFocus()
                Keys.onSpacePressed: event => {
                    event.accepted = true;
                    root.close();
                }
            }
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: qsTr("Guarded frames")
    }
}

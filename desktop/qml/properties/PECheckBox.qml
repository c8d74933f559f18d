import QtQuick

// A property editor check box with its pending-change mark.
TavroCheckBox {
    id: root

    property bool changed: false
    property bool focused: activeFocus

    selected: focused
    // Its state is the gateway's: a click or Space only asks for the other
    // one through `clicked`, so a refused change leaves the box as it was.
    nextCheckState: function () {
        return checkState;
    }
    Keys.onSpacePressed: root.clicked()

    ChangeIndicator {
        visible: root.changed
        size: ChangeIndicator.Size.Small
        x: root.leftPadding + root.boxWidth - width / 2
        y: root.height / 2 - root.boxHeight / 2 - height / 2
    }
}

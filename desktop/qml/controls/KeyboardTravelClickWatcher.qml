import QtQuick

// Ends a dialog's keyboard travel (and so its focus frames) on any press,
// leaving the press to the controls beneath.
MouseArea {
    property var dialog: null

    anchors.fill: parent
    z: 100
    onPressed: mouse => {
        if (dialog)
            dialog.keyboardNavigation = false;
        mouse.accepted = false;
    }
}

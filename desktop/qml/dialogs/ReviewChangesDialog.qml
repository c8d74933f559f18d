import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// The size wizard's last step: the chosen type, frames and ports against the
// live ones; Done sends the new size.
TavroDialog {
    id: root

    readonly property var frameVm: appState.intercomFrameVms.getVisible(0)
    readonly property int chosenType: frameVm ? frameVm.newIntercomConfiguration : 0
    // The button that has the focus (and its mark): Return presses it.
    property int focusedIndex: 1

    function onClose() {
        appActions.showReviewIntercomSizeChangesWindow(false);
    }
    function back() {
        onClose();
        appActions.showIntercomSizeWindow(true);
    }
    function done() {
        appActions.requestIntercomSizeChange();
        onClose();
    }
    // Tab and Shift+Tab cycle the buttons as they are drawn.
    function step(by) {
        const drawn = footer.ordered;
        const at = drawn.indexOf(buttons.itemAt(focusedIndex));
        focusedIndex = drawn[(at + by + drawn.length) % drawn.length].index;
        buttons.itemAt(focusedIndex).forceActiveFocus(Qt.TabFocusReason);
    }
    function press(index) {
        if (index === 0)
            back();
        else if (index === 1)
            done();
        else
            onClose();
    }
    function typeText(type) {
        if (type === 10)
            return qsTr("BRASK");
        if (type === 14)
            return qsTr("DUNBRAE Engine");
        return qsTr("BRASK & DUNBRAE Engine Hybrid");
    }

    title: qsTr("REVIEW YOUR CHANGES")
    visible: true
    onReturnEnterPressed: press(focusedIndex)
    // Escape cancels the wizard, as Cancel does.
    onEscapePressed: onClose()
    onOpened: Qt.callLater(() => buttons.itemAt(focusedIndex).forceActiveFocus(Qt.TabFocusReason)) // qmllint disable type

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }

    innerContent: Rectangle {
        width: 380
        height: 242
        color: Colors.tabsUnselected
        Column {
            x: 20
            y: 12
            width: 340
            spacing: 8
            Text {
                textFormat: Text.PlainText
                text: qsTr("Verify Intercom configuration parameters")
                font: Fonts.defaultBold
                color: Colors.grey_text_1
            }
            Row {
                spacing: 24
                Column {
                    Text { textFormat: Text.PlainText; text: qsTr("INTERCOM TYPE"); font: Fonts.defaultFont; color: Colors.grey_text_3 }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "typeText"
                        text: root.typeText(root.chosenType)
                        font: Fonts.defaultBold
                        color: Colors.grey_text_1
                    }
                }
                Column {
                    Text { textFormat: Text.PlainText; text: qsTr("FRAMES"); font: Fonts.defaultFont; color: Colors.grey_text_3 }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "framesText"
                        text: root.frameVm ? root.frameVm.newFrameSize : ""
                        font: Fonts.defaultBold
                        color: Colors.grey_text_1
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "previousFramesText"
                        text: qsTr("from: ") + (root.frameVm ? root.frameVm.previousFrameSize : "")
                        font: Fonts.defaultFont
                        color: Colors.grey_text_3
                    }
                }
                Column {
                    Text { textFormat: Text.PlainText; text: qsTr("PORTS"); font: Fonts.defaultFont; color: Colors.grey_text_3 }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "portsText"
                        text: root.frameVm ? root.frameVm.newPortSize : ""
                        font: Fonts.defaultBold
                        color: Colors.grey_text_1
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "previousPortsText"
                        text: qsTr("from: ") + (root.frameVm ? root.frameVm.previousPortSize : "")
                        font: Fonts.defaultFont
                        color: Colors.grey_text_3
                    }
                }
            }
            Repeater {
                model: [[qsTr("Frame Links:"), qsTr("IFL")], [qsTr("Wiring Scheme:"), qsTr("Ring")],
                        [qsTr("Redundant Audio:"), qsTr("Yes")]]
                delegate: Row {
                    id: entry
                    required property var modelData
                    spacing: 6
                    Text { textFormat: Text.PlainText; text: entry.modelData[0]; font: Fonts.defaultFont; color: Colors.grey_text_3 }
                    Text { textFormat: Text.PlainText; text: entry.modelData[1]; font: Fonts.defaultFont; color: Colors.grey_text_1 }
                }
            }
        }
    }
    toolbar: DialogFooter {
        id: footer
        // The focused button holds the focus, so it shows its mark; Return
        // passes on to the dialog, which presses it. A click focuses its button.
        Repeater {
            id: buttons
            model: [qsTr("<< Back"), qsTr("Done"), qsTr("Cancel")]
            delegate: ToolbarButton {
                required property int index
                required property var modelData
                objectName: ["backButton", "doneButton", "cancelButton"][index]
                // The wizard's way back stands first, where Qt's box puts Reset.
                dialogRole: [DialogFooter.Reset, DialogFooter.Accept, DialogFooter.Reject][index]
                contentText: modelData
                important: index === 1
                Keys.onTabPressed: root.step(1)
                Keys.onBacktabPressed: root.step(-1)
                onClicked: {
                    root.focusedIndex = index;
                    root.press(index);
                }
            }
        }
    }
}

import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// A key assignment the gateway wants confirmed: a trunk port, a Tramsel-5032
// port or both. Proceed sends the warned key change again, forced; either
// button closes the dialog and forgets the warnings.
TavroDialog {
    id: root

    readonly property bool trunk: warnings.isTrunkWarning
    readonly property bool tramsel: warnings.isTramsel5032Warning
    readonly property string trunkText: qsTr("You are about to assign a Trunk port to this key.") + "\n" + qsTr("Using this assignment may interfere with trunking operations.")
    readonly property string tramselText: qsTr("You are about to assign a Tramsel-5032 port to this key.")

    function onClose() {
        appActions.showSpecialAssignmentDialog(false);
        specialAssignmentActions.clearWarningType();
    }
    function proceed() {
        specialAssignmentActions.assignSpecialKey();
        onClose();
    }

    title: trunk && tramsel ? qsTr("TRUNK / TRAMSEL PORT ASSIGNMENT") : trunk ? qsTr("TRUNK PORT ASSIGNMENT") : tramsel ? qsTr("TRAMSEL PORT ASSIGNMENT") : ""
    initialFocus: proceedButton
    visible: true
    onEscapePressed: onClose()

    RSpecialAssignmentKeyChangeViewModelProxy {
        id: warnings
        entityAlias: "specialAssignmentKeyChangeVm"
    }

    innerContent: Rectangle {
        width: 420
        height: message.implicitHeight + 32
        color: Colors.tabsUnselected
        Image {
            id: attention
            x: 16
            width: 28
            height: 28
            anchors.verticalCenter: parent.verticalCenter
            source: "yellowAttentionHollowTriangle.png"
        }
        Text {
            id: message
            objectName: "message"
            anchors.left: attention.right
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: 340
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: root.trunk && root.tramsel ? root.trunkText + "\n\n" + root.tramselText : !root.trunk && root.tramsel ? root.tramselText : root.trunk ? root.trunkText : qsTr("You are about to assign a Trunk port to this key.")
            font: Fonts.defaultFont
            color: Colors.grey_text_2
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
        ToolbarButton {
            id: proceedButton
            objectName: "proceedButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Proceed")
            important: true
            onClicked: root.proceed()
        }
    }
}

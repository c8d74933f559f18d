import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// The keypanel editor's port: its number and name (and input name), a
// change mark while it has pending changes. A dropped port of the local
// matrix loads that port; other drops are refused.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Open Keypanel in editor")
    Accessible.onPressAction: clicked()
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    property int portIndex: 0
    property string alphaText: ""
    property string inputAlphaText: ""
    property bool showInput: false
    property bool special: false
    property bool pending: false
    // The drag board the drop reads.
    property var dragBoard: null

    signal clicked()
    signal portDropped(int portIndex)

    // As wide as its port and name, at least its usual width: a row too
    // narrow for it folds it into the row's menu, whose entry reads whole.
    width: Math.max(showInput ? 224 : 144, content.width + 12)
    height: 32
    radius: 2
    color: area.containsMouse && enabled ? Colors.tabsUnselected : "transparent"
    border.width: portIndex === 0 ? 1 : 0
    border.color: Colors.grey_text_3
    opacity: enabled ? 1 : 0.6
    TavroToolTip { visible: area.containsMouse; headline: Qt.platform.os === "osx" ? "CMD + L" : "CTRL + L"; contentText: qsTr("Open Keypanel in editor") }

    Row {
        id: content
        anchors.verticalCenter: parent.verticalCenter
        x: 6
        spacing: 8
        Column {
            Text {
                textFormat: Text.PlainText
                text: qsTr("Port")
                font: Fonts.controlUppercase
                color: Colors.grey_text_3
            }
            Text {
                textFormat: Text.PlainText
                objectName: "portSelectorNumber"
                text: root.portIndex > 0 ? String(root.portIndex) : "-"
                font: Fonts.defaultBold
                color: root.special ? Colors.warning_dark : Colors.grey_text_2
            }
        }
        Column {
            Text {
                textFormat: Text.PlainText
                text: qsTr("NAME")
                font: Fonts.controlUppercase
                color: Colors.grey_text_3
            }
            Text {
                objectName: "portSelectorName"
                // Whole; beside it the input column starts at the usual place
                // when the name leaves room.
                width: Math.max(implicitWidth, (root.showInput ? 144 : 0) - 12 - parent.x)
                text: OutsideText.shown(root.alphaText)
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Colors.grey_text_2
            }
        }
        Column {
            visible: root.showInput
            Text {
                textFormat: Text.PlainText
                text: qsTr("INPUT")
                font: Fonts.controlUppercase
                color: Colors.grey_text_3
            }
            Text {
                text: OutsideText.shown(root.inputAlphaText)
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Colors.grey_text_2
            }
        }
    }
    ChangeIndicator {
        visible: root.pending
        size: ChangeIndicator.Size.Small
        x: parent.width - width / 2
        y: -height / 2
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (root.enabled) root.clicked()
    }
    DropArea {
        objectName: "portDropArea"
        anchors.fill: parent
        keys: ["P-P"]
        onDropped: drop => {
            if (root.dragBoard && root.dragBoard.getRole() === 0 && root.dragBoard.getMatrixIndex() === 0) {
                drop.accept()
                root.portDropped(root.dragBoard.getPortIndex())
            }
        }
    }
    FocusMark {}
}

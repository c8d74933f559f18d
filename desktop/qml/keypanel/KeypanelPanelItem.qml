import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

import "utility.js" as Utility

// One physical keypanel of the port in the device view's list: main panel
// or expansion, its type and picture; a click chooses it.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: kpModel && kpModel.keyPanelIndex === 0 ? qsTr("MAIN") : qsTr("EXP") + " " + deviceIndex
    Accessible.onPressAction: clicked()

    property var kpModel: null
    property bool isSelected: false
    property bool isChanged: false
    property int deviceIndex: 0
    signal clicked()

    readonly property int panelType: kpModel && kpModel.effectiveKeyPanel ? kpModel.effectiveKeyPanel.panelType : 0

    width: 128
    height: 36
    radius: 4
    color: isSelected ? Colors.selectionOn : mouse.containsMouse ? Style.hoverColor : Style.panelView.panelBackground
    border.width: 1
    border.color: Style.menuDividerColor

    Image {
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 24
        fillMode: Image.PreserveAspectFit
        source: Utility.getImageFromKeypanelType(root.panelType, false)
    }
    Column {
        x: 44
        anchors.verticalCenter: parent.verticalCenter
        Text {
            objectName: "itemTitle"
            text: root.kpModel && root.kpModel.keyPanelIndex === 0 ? qsTr("MAIN") : qsTr("EXP") + " " + root.deviceIndex
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Style.textColor.normal
        }
        Text {
            width: 80
            elide: Text.ElideRight
            text: root.kpModel && root.kpModel.effectiveKeyPanel ? root.kpModel.effectiveKeyPanel.typeAsString : ""
            textFormat: Text.PlainText
            font: Fonts.extraSmall
            color: Style.textColor.lessImportant
        }
    }
    ChangeIndicator {
        objectName: "itemChanged"
        visible: root.isChanged
        size: ChangeIndicator.Size.Small
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 2
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
}

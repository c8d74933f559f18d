import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// Copy and paste of the selected slot, the DIM presets and clear all.
Row {
    id: root

    required property var viewModel
    property var diagram: null

    signal copyClicked
    signal pasteClicked

    readonly property int number: viewModel && viewModel.activeIfb ? viewModel.activeIfb.resourceIndex : 0
    // Preset texts and the DIM codes they send.
    readonly property var presets: [["-6", 12], ["-18", 19], ["-36", 23], ["-64", 25], ["M", 255]]

    spacing: 4

    TavroButton {
        id: copyButton
        text: qsTr("Copy")
        onClicked: root.copyClicked()
        TavroToolTip { visible: copyButton.hovered; contentText: qsTr("Copy selected member") }
    }
    TavroButton {
        id: pasteButton
        text: qsTr("Paste")
        onClicked: root.pasteClicked()
        TavroToolTip { visible: pasteButton.hovered; contentText: qsTr("Paste member from clipboard") }
    }
    Text {
        textFormat: Text.PlainText
        text: qsTr("SET")
        anchors.verticalCenter: parent.verticalCenter
        font: Fonts.defaultBold
        color: Style.textColor.normal
        TavroToolTip { visible: setHover.hovered; contentText: qsTr("Set the DIM for the program input") }
        HoverHandler { id: setHover }
    }
    Repeater {
        model: root.presets
        delegate: TavroButton {
            required property var modelData
            objectName: "dimPreset" + modelData[0]
            text: modelData[0]
            onClicked: ifbEditorActions.setDimGain(root.number, modelData[1])
        }
    }
    TavroButton {
        id: clearAllButton
        objectName: "clearAllButton"
        text: qsTr("Clear")
        onClicked: ifbEditorActions.clearAll(root.number)
        TavroToolTip { visible: clearAllButton.hovered; contentText: qsTr("Removes all members from this IFB") }
    }
}

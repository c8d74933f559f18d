import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// Copy and paste of the selected slot, the DIM presets and clear all, as
// the list editors' toolbars show theirs; what does not fit folds into its
// "»" menu.
OverflowRow {
    id: root

    required property var viewModel
    property var diagram: null

    signal copyClicked
    signal pasteClicked

    readonly property int number: viewModel && viewModel.activeIfb ? viewModel.activeIfb.resourceIndex : 0
    // Preset texts and the DIM codes they send.
    readonly property var presets: [["-6", 12], ["-18", 19], ["-36", 23], ["-64", 25], ["M", 255]]

    width: parent ? parent.width : implicitWidth
    height: 54
    spacing: 8
    leftPadding: 6

    ToolbarButtonEditor {
        objectName: "copyButton"
        anchors.verticalCenter: parent.verticalCenter
        role: 1
        editor: 2
        buttonText: qsTr("Copy")
        onClicked: root.copyClicked()
    }
    ToolbarButtonEditor {
        objectName: "pasteButton"
        anchors.verticalCenter: parent.verticalCenter
        role: 2
        editor: 2
        buttonText: qsTr("Paste")
        onClicked: root.pasteClicked()
    }
    SeparatorBar { anchors.verticalCenter: parent.verticalCenter }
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
        delegate: ToolbarButton {
            required property var modelData
            objectName: "dimPreset" + modelData[0]
            anchors.verticalCenter: parent.verticalCenter
            contentText: modelData[0]
            onClicked: ifbEditorActions.setDimGain(root.number, modelData[1])
        }
    }
    SeparatorBar { anchors.verticalCenter: parent.verticalCenter }
    // It removes every member: the look of every destructive action.
    ToolbarButtonEditor {
        objectName: "clearAllButton"
        anchors.verticalCenter: parent.verticalCenter
        type: ToolbarButton.Type.Danger
        role: 3
        editor: 2
        buttonText: qsTr("Clear")
        onClicked: ifbEditorActions.clearAll(root.number)
    }
}

import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// Screen stepping of the mobile app. The arrows wrap; without screens (a
// mobile keypanel without keys) they do nothing.
Item {
    id: selection
    required property var panelViewModel
    property int screenCount: 0
    readonly property int editorNumber: panelViewModel ? panelViewModel.widgetId : 0

    width: 94
    height: 100

    function step(by) {
        if (screenCount <= 0)
            return
        const next = ((panelViewModel.screenIndex + by) % screenCount + screenCount) % screenCount
        keyBlockSelectionActions.clearSelectedKeyBlocks(editorNumber)
        portEditorActions.changeScreen(editorNumber, next)
    }

    Text {
        id: caption
        text: "SCREEN"
        textFormat: Text.PlainText
        color: Style.textColor.description
        font: Fonts.defaultUppercase
    }
    Row {
        id: arrows
        anchors.top: caption.bottom
        anchors.topMargin: 4
        spacing: 4
        ScreenSelectorArrowButton {
            objectName: "screenLeft"
            isLeftArrow: true
            onClicked: selection.step(-1)
        }
        ScreenSelectorArrowButton {
            objectName: "screenRight"
            isLeftArrow: false
            onClicked: selection.step(1)
        }
    }
    ScreenSelectorComboBox {
        id: combo
        objectName: "screenCombo"
        anchors.top: arrows.bottom
        anchors.topMargin: 4
        model: Math.max(0, selection.screenCount)
        currentIndex: selection.panelViewModel && selection.screenCount > 0 ? selection.panelViewModel.screenIndex : -1
        onActivated: index => {
            keyBlockSelectionActions.clearSelectedKeyBlocks(selection.editorNumber)
            portEditorActions.changeScreen(selection.editorNumber, index)
        }
    }
}

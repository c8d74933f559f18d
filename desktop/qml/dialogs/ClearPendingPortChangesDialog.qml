import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// Asks before the pending changes of one editor are cleared; its host shows
// it, acts on its signals and drops it once it closes (closeWindow, or any
// other way it closes).
TavroDialog {
    id: root

    property int pendingChangeCount: 0
    property int widgetId: 0
    // Title and body by the editor's widget number; the keypanel editors take the port texts.
    readonly property var texts: ({
        2: [qsTr("Clear pending party line changes"), qsTr("This action will reset the partyline\nto the current state of the intercom.")],
        3: [qsTr("Clear pending IFB changes"), qsTr("This action will reset the IFB to\nthe current state of the intercom.")],
        4: [qsTr("Clear pending IFB SL changes"), qsTr("This action will reset the IFB special list to\nthe current state of the intercom.")],
        5: [qsTr("Clear pending special list changes"), qsTr("This action will reset the special list to\nthe current state of the intercom.")],
        9: [qsTr("Clear pending AGRP changes"), qsTr("This action will reset the assignment group to\nthe current state of the intercom.")]
    })
    readonly property var shown: texts[widgetId] !== undefined
                                 ? texts[widgetId]
                                 : [qsTr("Clear pending port changes"), qsTr("This action will reset the port to\nthe current state of the intercom.")]
    readonly property string bodyText: shown[1]

    signal clearChanges
    signal closeWindow

    function clear() {
        clearChanges()
        closeWindow()
    }
    function onClose() {
        closeWindow()
    }

    title: shown[0]
    visible: true
    // It opens on Cancel: never on what throws the changes away.
    initialFocus: cancelButton
    // Return with no button focused clears as Clear does; on the Cancel the
    // dialog opens on it cancels, as a focused button takes Return.
    onReturnEnterPressed: clear()
    onEscapePressed: onClose()

    innerContent: Rectangle {
        width: 288
        height: 105
        color: Colors.tabsUnselected
        border.width: 4
        border.color: Colors.listTableHeaderBG
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 18
            textFormat: Text.RichText
            text: qsTr("Clear ") + "<font color=\"#CBB43F\">" + root.pendingChangeCount + "</font> "
                  + qsTr("pending changes?")
            font: Fonts.defaultItalicBold
            color: Colors.blue_text_descriptions
        }
        Text {
            objectName: "clearBody"
            x: 8
            y: 49
            width: parent.width - 16
            text: root.bodyText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font: Fonts.defaultItalic
            // Body text in the dialogs' body colour; the headline is the
            // blue line.
            color: Style.textColor.normal
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: clearButton
            objectName: "clearButton"
            dialogRole: DialogFooter.Destructive
            contentText: qsTr("Clear")
            important: true
            onClicked: root.clear()
        }
        ToolbarButton {
            id: cancelButton
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}

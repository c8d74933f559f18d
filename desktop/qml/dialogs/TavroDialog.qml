import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import App.Style 1.0

// The frame of every modal dialog: title bar, content area and button bar,
// centred and dimming. It never closes by itself; onClose() is what the close
// button and, by convention, Escape call, and flag-driven dialogs override it.
Popup {
    id: root

    property string title: ""
    property string titleDetail: ""
    property color titleDetailColor: Style.textColor.dialogTitle
    property Item innerContent: null
    property Item toolbar: null
    property color contentRectColor: Style.dialogs.background
    property int dialogWidth: innerContent ? innerContent.width : 0
    property int dialogHeight: innerContent ? innerContent.height : 0
    property bool hideToolbar: false
    property bool hideCloseButton: false
    readonly property bool isMac: Qt.platform.os === "osx"

    signal returnEnterPressed
    signal escapePressed
    signal helpFilePressed

    function onClose() {
        close()
    }

    // Title and footer always lie inside the window, whatever the screen
    // and its scale: what of the content does not fit scrolls between them.
    readonly property int frameHeight: 28 + (hideToolbar ? 0 : 40)
    readonly property int roomWidth: parent ? Math.max(0, parent.width - 2 * margin) : dialogWidth
    readonly property int roomHeight: parent ? Math.max(0, parent.height - 2 * margin) : dialogHeight + frameHeight
    readonly property int margin: 8

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(dialogWidth, roomWidth)
    height: Math.min(dialogHeight + frameHeight, roomHeight)
    padding: 0
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.NoAutoClose

    // What takes the keyboard focus as the dialog opens: its first field or
    // default button; without one the dialog's face, which takes Return and
    // Escape. Where it cannot take the focus (a disabled button), the first
    // control of the dialog's Tab order that can.
    property Item initialFocus: null
    // The enabled button that holds the keyboard focus, null for none: any of
    // our buttons has a clicked signal, whatever its base type.
    function focusedButton() {
        const focused = face.Window.activeFocusItem
        // qmllint disable type
        return focused && focused.Accessible.role === Accessible.Button && focused.enabled
                && typeof focused.clicked === "function" ? focused : null
        // qmllint enable type
    }
    // Return and Enter press the focused button, once, as Space does; with
    // no button focused (a field, the dialog's face) they are the dialog's
    // own (returnEnterPressed), which most dialogs leave doing nothing.
    function returnKey() {
        const focused = focusedButton()
        if (focused)
            focused.clicked()
        else
            returnEnterPressed()
    }
    // The first control of the dialog that Tab reaches and a person can use.
    function firstControl() {
        for (let next = face.nextItemInFocusChain(true); next && next !== face && isInside(next);
             next = next.nextItemInFocusChain(true)) {
            if (next.visible && next.enabled)
                return next
        }
        return null
    }
    function isInside(item) {
        for (let at = item; at; at = at.parent)
            if (at === face)
                return true
        return false
    }
    onOpened: {
        const usable = item => item && item.visible && item.enabled
        const first = !initialFocus ? null : usable(initialFocus) ? initialFocus : firstControl()
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
        else
            face.forceActiveFocus()
    }
    // A field that drops its focus leaves it on the popup itself, which
    // takes no key and shows no mark: the dialog's face takes it instead, so
    // Escape and Return still reach the dialog.
    function takeStrayFocus() {
        if (opened && face.Window.activeFocusItem === face.parent)
            face.forceActiveFocus()
    }
    // The keyboard's control scrolled into the part of the content shown.
    function showFocused() {
        const focused = face.Window.activeFocusItem
        if (!focused || !opened || !contentArea.interactive)
            return
        let inside = false
        for (let at = focused; at; at = at.parent)
            if (at === contentArea.contentItem)
                inside = true
        if (!inside)
            return
        const box = focused.mapToItem(contentArea.contentItem, 0, 0, focused.width, focused.height)
        if (box.y < contentArea.contentY)
            contentArea.contentY = Math.max(0, box.y)
        else if (box.y + box.height > contentArea.contentY + contentArea.height)
            contentArea.contentY = Math.min(contentArea.contentHeight - contentArea.height,
                                            box.y + box.height - contentArea.height)
        if (box.x < contentArea.contentX)
            contentArea.contentX = Math.max(0, box.x)
        else if (box.x + box.width > contentArea.contentX + contentArea.width)
            contentArea.contentX = Math.min(contentArea.contentWidth - contentArea.width,
                                            box.x + box.width - contentArea.width)
    }
    Connections {
        target: root.contentItem.Window.window
        function onActiveFocusItemChanged() {
            Qt.callLater(root.takeStrayFocus) // qmllint disable type
            Qt.callLater(root.showFocused) // qmllint disable type
        }
    }
    onInnerContentChanged: if (innerContent) innerContent.parent = contentArea.contentItem
    onToolbarChanged: if (toolbar) toolbar.parent = buttonBar

    T.Overlay.modal: Rectangle {
        color: Style.dialogs.modalOverlay
    }
    background: Rectangle {
        color: "transparent"
        radius: 8
        border.width: 1
        border.color: Style.dialogs.borderColor
    }
    contentItem: Rectangle {
        id: face
        objectName: "dialogFace"
        color: root.contentRectColor
        radius: 8
        focus: true

        PopupTitle {
            content: face
            value: root.title
        }

        Keys.onReturnPressed: root.returnKey()
        Keys.onEnterPressed: root.returnKey()
        Keys.onEscapePressed: root.escapePressed()
        Keys.onPressed: event => {
            const help = root.isMac
                ? (event.key === Qt.Key_H && (event.modifiers & Qt.ControlModifier) && (event.modifiers & Qt.ShiftModifier))
                : event.key === Qt.Key_F1
            if (help) {
                root.helpFilePressed()
                event.accepted = true
            }
        }

        Column {
            anchors.fill: parent
            DialogTitleBar {
                width: parent.width
                title: root.title
                titleDetail: root.titleDetail
                titleDetailColor: root.titleDetailColor
                hideCloseButton: root.hideCloseButton
                onCloseClicked: root.onClose()
            }
            Flickable {
                id: contentArea
                objectName: "dialogContent"
                width: root.width
                height: Math.max(0, root.height - root.frameHeight)
                contentWidth: root.dialogWidth
                contentHeight: root.dialogHeight
                // Scrolls only where the content is larger than its room.
                interactive: contentWidth > width || contentHeight > height
                clip: interactive
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    policy: contentArea.contentHeight > contentArea.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
                ScrollBar.horizontal: ScrollBar {
                    policy: contentArea.contentWidth > contentArea.width ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                }
            }
            Rectangle {
                id: buttonBar
                visible: !root.hideToolbar
                width: parent.width
                height: root.hideToolbar ? 0 : 40
                color: Style.dialogs.toolbar
                radius: 8
                // Square upper corners: only the bottom ones are round.
                Rectangle {
                    width: parent.width
                    height: 8
                    color: parent.color
                }
            }
        }
    }
}

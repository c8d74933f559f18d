import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility
import App.OutsideText

// The themed combo box; its list scrolls only when higher than popupHeight,
// and is as wide as the box, popupWidth or its widest entry, whichever is
// widest, so that no entry is cut.
ComboBox {
    id: root

    readonly property bool comboBoxOpen: popup.visible
    property bool changed: false
    property int popupWidth: 120
    // The widest entry's text, measured as the list opens.
    property real widestEntryText: 0
    readonly property real listWidth: Math.ceil(Math.max(popupWidth, width,
                                                         widestEntryText + entryPadding + (listScrolls ? 12 : 0)))
    // What an entry takes beside its text: the delegate's padding and margin.
    readonly property int entryPadding: 30
    property int popupHeight: 192
    property color textColor: Style.textColor.hovered
    property color backgroundColor: Style.defaultControlColor
    property int backgroundRadius: 4
    property url dropdownIcon: "whiteChevronDown.png"
    property int dropdownIconWidth: 14
    property int dropdownIconHeight: 14
    property int textLeftPadding: 6
    property int textElide: Text.ElideRight
    readonly property bool listScrolls: list.contentHeight > popupHeight
    // The value the box stands for, shown while it is none of the list's
    // (a setting the gateway reports that the list does not offer): the box
    // never goes blank over a value.
    property string unlistedText: ""

    width: 80
    height: 26
    displayText: currentIndex < 0 && unlistedText !== "" ? unlistedText : currentText
    font: Fonts.defaultFont
    hoverEnabled: true

    // Space opens the list as it is let go, as Qt's combo box does: one let
    // go whose press went elsewhere (the button that opened this dialog)
    // opens nothing.
    property bool spaceDown: false
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Space && !event.isAutoRepeat)
            spaceDown = true
        event.accepted = false
    }
    Keys.onReleased: event => {
        if (event.key !== Qt.Key_Space || event.isAutoRepeat) {
            event.accepted = false
            return
        }
        event.accepted = !spaceDown
        spaceDown = false
    }
    onActiveFocusChanged: spaceDown = false

    delegate: TavroComboBoxDelegate {
        width: root.listWidth
        text: root.textRole ? (Array.isArray(root.model) ? modelData[root.textRole] : model[root.textRole]) : modelData
        highlighted: root.highlightedIndex === index
    }
    indicator: Image {
        x: root.width - width - 6
        anchors.verticalCenter: parent.verticalCenter
        source: root.dropdownIcon
        width: root.dropdownIcon.toString() === "whiteChevronDown.png" ? root.dropdownIconWidth : implicitWidth // qmllint disable type
        height: root.dropdownIcon.toString() === "whiteChevronDown.png" ? root.dropdownIconHeight : implicitHeight // qmllint disable type
    }
    contentItem: Text {
        leftPadding: root.textLeftPadding
        text: OutsideText.shown(root.displayText)
        textFormat: Text.PlainText
        font: root.font
        elide: root.textElide
        verticalAlignment: Text.AlignVCenter
        color: (root.hovered || root.comboBoxOpen) ? Style.textColor.hovered : root.textColor
    }
    background: Rectangle {
        radius: root.backgroundRadius
        color: root.hovered ? Style.hoverColor : root.comboBoxOpen ? Style.enabledColor : root.backgroundColor
        // Framed for keyboard focus only; a click shows no frame.
        border.width: root.visualFocus ? 1 : 0
        border.color: Style.hoverColor
        ChangeIndicator {
            visible: root.changed
            size: ChangeIndicator.Size.Small
            x: parent.width - width / 2
            y: -height / 2
        }
    }
    TextMetrics {
        id: entryMetrics
        font: Fonts.control
    }
    function measureEntries() {
        let widest = 0
        for (let i = 0; i < count; ++i) {
            entryMetrics.text = OutsideText.shown(textAt(i))
            widest = Math.max(widest, entryMetrics.advanceWidth)
        }
        widestEntryText = widest
    }

    popup: Popup {
        y: root.height - 1
        width: root.listWidth
        onAboutToShow: root.measureEntries()
        height: Math.min(list.contentHeight, root.popupHeight)
        padding: 0
        contentItem: ListView {
            id: list
            objectName: "comboList"
            clip: true
            model: root.popup.visible ? root.delegateModel : null
            currentIndex: root.highlightedIndex
            snapMode: ListView.SnapToItem
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                objectName: "comboScrollBar"
                minimumSize: 0.1
                policy: root.listScrolls ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                visible: root.listScrolls
            }
        }
        background: Rectangle {
            radius: 4
            color: Style.menuBackgroundColor
        }
    }
    FocusMark {
        shown: root.visualFocus
    }

    // Its list, which a screen reader reads as a dialog, named after the box.
    PopupTitle {
        content: root.popup ? root.popup.contentItem : null
        value: root.Accessible.name !== "" ? root.Accessible.name : root.displayText
    }
}

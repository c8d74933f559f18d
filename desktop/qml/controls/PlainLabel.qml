import QtQuick
import QtQuick.Templates as T
import "utility.js" as Utility
import App.OutsideText

// The label of a button, menu entry or delegate whose text may come from
// outside (a name): laid out as plain text, never as rich text or with a
// mnemonic, bidi controls shown as marks, the control's icon before it.
// Coloured and placed as the Basic style's own label.
Item {
    id: root

    required property T.AbstractButton control
    property string text: control.text
    // Entries of menus and lists: left aligned after the check indicator.
    property bool listEntry: false
    property color color: listEntry ? (control.down || control.highlighted ? control.palette.highlightedText
                                                                            : control.palette.windowText)
                                    : (control.checked || control.highlighted ? control.palette.brightText
                                       : control.flat && !control.down ? control.palette.windowText
                                                                       : control.palette.buttonText)
    readonly property real indicatorPadding: listEntry && control.checkable && control.indicator
                                             ? control.indicator.width + control.spacing : 0
    readonly property alias label: label

    implicitWidth: indicatorPadding + row.implicitWidth
    implicitHeight: Math.max(image.visible ? image.implicitHeight : 0, label.implicitHeight)

    Row {
        id: row
        x: root.listEntry ? root.indicatorPadding : Math.max(0, (root.width - implicitWidth) / 2)
        anchors.verticalCenter: parent.verticalCenter
        spacing: image.visible ? root.control.spacing : 0
        Image {
            id: image
            visible: source.toString() !== ""
            source: root.control.icon.source
            sourceSize.width: root.control.icon.width
            sourceSize.height: root.control.icon.height
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            objectName: "plainLabel"
            width: Math.min(implicitWidth, Math.max(0, root.width - root.indicatorPadding
                                                       - (image.visible ? image.width + row.spacing : 0)))
            anchors.verticalCenter: parent.verticalCenter
            text: OutsideText.shown(root.text)
            textFormat: Text.PlainText
            font: root.control.font
            color: root.color
            elide: Text.ElideRight
        }
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

// The themed single-line field: text, placeholder, selection and background
// all from the style, since the Basic style's own field is white.
TextField {
    id: root

    // The value differs from the intercom's: shown in the pending colour.
    property bool changed: false
    property color backgroundColor: Style.fieldBackgroundColor

    // Named by its placeholder unless the view names it by its label.
    Accessible.name: placeholderText
    font: Fonts.defaultFont
    color: changed ? Style.pendingChangesColor : Style.textColor.highlighted
    placeholderTextColor: Style.textColor.placeholder
    selectionColor: Style.selectionColor
    selectedTextColor: Style.textColor.hovered
    selectByMouse: true

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 26
        radius: 3
        color: root.backgroundColor
        border.width: 1
        border.color: root.activeFocus ? Style.selectionBorderColor : Style.dialogs.borderColor
    }
}

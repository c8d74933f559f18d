import QtQuick
import QtQuick.Templates as T
import App.Style 1.0
import App.Fonts 1.0

// The themed single-line field every text field of the program is: text,
// hint, selection and background all from the style, since the Basic
// style's own field is white. Its hint shows while it is empty, focused or
// not, however its text is aligned (a centred field would otherwise open as
// an empty box), and it shows the focus as every control does, by the focus
// mark round it.
T.TextField {
    id: root

    // The value differs from the intercom's: shown in the pending colour.
    property bool changed: false
    property color backgroundColor: Style.fieldBackgroundColor
    // Off where what holds the field draws the mark round more than the field.
    property bool showsFocusMark: true

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, hint.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             hint.implicitHeight + topPadding + bottomPadding)
    padding: 6
    leftPadding: padding + 4
    verticalAlignment: TextInput.AlignVCenter

    // Named by its hint unless the view names it by its label.
    Accessible.name: placeholderText
    font: Fonts.defaultFont
    color: changed ? Style.pendingChangesColor : Style.textColor.highlighted
    placeholderTextColor: Style.textColor.placeholder
    selectionColor: Style.selectionColor
    selectedTextColor: Style.textColor.hovered
    selectByMouse: true

    // The caret of an empty centred field stands in its middle: the hint
    // then starts just after it, where the typed text will, rather than
    // under it.
    readonly property bool hintAfterCaret: activeFocus && effectiveHorizontalAlignment === TextInput.AlignHCenter
    Text {
        id: hint
        objectName: "fieldHint"
        x: root.hintAfterCaret ? root.cursorRectangle.x + root.cursorRectangle.width + 2 : root.leftPadding
        y: root.topPadding
        width: Math.max(0, root.width - root.rightPadding - x)
        height: root.height - (root.topPadding + root.bottomPadding)
        visible: root.length === 0 && root.preeditText === ""
        text: root.placeholderText
        textFormat: Text.PlainText
        font: root.font
        color: root.placeholderTextColor
        horizontalAlignment: root.hintAfterCaret ? Text.AlignLeft : root.horizontalAlignment
        verticalAlignment: root.verticalAlignment
        elide: Text.ElideRight
        renderType: root.renderType
    }
    FocusMark {
        shown: root.showsFocusMark && root.activeFocus
    }

    background: Rectangle {
        implicitWidth: 120
        implicitHeight: 26
        radius: 3
        color: root.backgroundColor
        border.width: 1
        border.color: Style.dialogs.borderColor
    }
}

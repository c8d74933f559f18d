import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import DragAdapter 1.0
import "utility.js" as Utility
import App.OutsideText

// The selector's button: the kind and number over the name ("-" for both
// in the empty state); it takes a dropped resource of its kind on the local
// matrix.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: kindLabel + " " + (showEmptyState ? "-" : resourceIndex + " " + resourceAlpha)
    Accessible.onPressAction: clicked(null)

    required property int resourceType
    required property int resourceIndex
    required property string resourceAlpha
    required property bool isChanged
    required property string toolTipHeaderText
    required property string toolTipContentText
    property bool showEmptyState: false
    readonly property string kindLabel: Utility.resourceTypeToString(resourceType)

    signal clicked(var mouse)
    signal dropped(var resourceIndex)

    // The drop of whatever the drag board holds; false when refused.
    function takeDrop() {
        if (!board.hasKeyAssignmentResource() || board.getRole() !== root.resourceType || board.getMatrixIndex() !== 0)
            return false
        root.dropped(board.getPortIndex())
        return true
    }

    width: 150
    height: 36
    color: enabled ? Style.listBackgroundColor : Style.disabledControlColor
    border.width: drop.containsDrag || activeFocus ? 1 : 0
    border.color: Style.selectionBorderColor
    activeFocusOnTab: true

    QDrag {
        id: board
    }
    Row {
        x: 6
        spacing: 10
        anchors.verticalCenter: parent.verticalCenter
        Column {
            Text { textFormat: Text.PlainText; text: root.kindLabel; font: Fonts.extraSmall; color: Style.textColor.lessImportant }
            Text {
                textFormat: Text.PlainText
                objectName: "selectorNumber"
                text: root.showEmptyState ? "-" : root.resourceIndex
                font: Fonts.defaultBold
                color: Style.textColor.highlighted
            }
        }
        Column {
            Text { textFormat: Text.PlainText; text: qsTr("NAME"); font: Fonts.extraSmall; color: Style.textColor.lessImportant }
            Text {
                objectName: "selectorName"
                text: root.showEmptyState ? "-" : OutsideText.shown(root.resourceAlpha)
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Style.textColor.highlighted
            }
        }
    }
    ChangeIndicator {
        visible: root.isChanged
        x: parent.width - width / 2
        y: -height / 2
    }
    TavroToolTip {
        visible: hover.hovered
        headline: root.toolTipHeaderText
        contentText: root.toolTipContentText
    }
    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: (point, button) => root.clicked(point)
    }
    Keys.onSpacePressed: root.clicked(null)
    Keys.onReturnPressed: root.clicked(null)
    Keys.onEnterPressed: root.clicked(null)
    DropArea {
        id: drop
        anchors.fill: parent
        keys: [root.kindLabel]
        onDropped: drag => {
            if (root.takeDrop())
                drag.accept()
        }
    }
}

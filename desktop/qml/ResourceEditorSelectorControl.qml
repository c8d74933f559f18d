import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import DragAdapter 1.0
import "utility.js" as Utility

// The resource editors' selector: previous and next, and a button with the
// shown number and name that takes a dropped resource of its kind.
Row {
    id: root

    required property int resourceType
    required property int currentItemIndex
    required property string currentItemText
    required property bool isChanged
    required property int maxItemIndex
    required property string buttonToolTipHeaderText
    required property string buttonToolTipContentText
    required property string searchPlaceHolderText
    property bool showEmptyState: true
    property string resourceControlToolTip: ""

    signal currentItemIndexChanging(int newIndex)
    signal itemDropped(int index)

    function openResourceSelectorWindow() {}

    spacing: 6

    QDrag {
        id: dragAdapter
    }

    ResourceSelectorUpDownControl {
        objectName: "selectorStepper"
        visible: !root.showEmptyState
        anchors.verticalCenter: parent.verticalCenter
        resourceSelectorToolTip: root.resourceControlToolTip
        onUpClicked: if (root.currentItemIndex < root.maxItemIndex) root.currentItemIndexChanging(root.currentItemIndex + 1)
        onDownClicked: if (root.currentItemIndex > 1) root.currentItemIndexChanging(root.currentItemIndex - 1)
    }
    Rectangle {
        id: button
        objectName: "selectorButton"
        width: 150
        height: 36
        color: Style.listBackgroundColor
        border.width: drop.containsDrag ? 1 : 0
        border.color: Style.selectionBorderColor
        readonly property string kindLabel: Utility.resourceTypeToString(root.resourceType)
        Row {
            x: 6
            spacing: 10
            anchors.verticalCenter: parent.verticalCenter
            Column {
                Text { text: button.kindLabel; font: Fonts.extraSmall; color: Style.textColor.lessImportant }
                Text {
                    objectName: "selectorNumber"
                    text: root.showEmptyState ? "-" : root.currentItemIndex
                    font: Fonts.defaultBold
                    color: Style.textColor.highlighted
                }
            }
            Column {
                Text { text: qsTr("NAME"); font: Fonts.extraSmall; color: Style.textColor.lessImportant }
                Text {
                    objectName: "selectorName"
                    text: root.showEmptyState ? "-" : root.currentItemText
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
            headline: root.buttonToolTipHeaderText
            contentText: root.buttonToolTipContentText
        }
        HoverHandler {
            id: hover
        }
        // Only a resource of this editor's kind on the local matrix is taken.
        DropArea {
            id: drop
            anchors.fill: parent
            keys: [button.kindLabel]
            onDropped: drag => {
                if (dragAdapter.getRole() === root.resourceType && dragAdapter.getMatrixIndex() === 0) {
                    drag.accept()
                    root.itemDropped(dragAdapter.getPortIndex())
                }
            }
        }
    }
}

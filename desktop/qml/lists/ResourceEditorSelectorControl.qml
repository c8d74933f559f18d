import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import "utility.js" as Utility

// The resource editors' selector: previous and next, and the selector
// combo box (the assignment groups' own one for kind 13). Every number
// chosen leaves as currentItemIndexChanging.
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
    readonly property var comboBox: combo.item

    signal currentItemIndexChanging(int newIndex)
    signal itemDropped(int index)

    function openResourceSelectorWindow() {
        if (combo.item)
            combo.item.openResourceSelectorWindow() // qmllint disable type
    }
    function stepUp() {
        if (root.currentItemIndex < root.maxItemIndex)
            root.currentItemIndexChanging(root.currentItemIndex + 1)
    }
    function stepDown() {
        if (root.currentItemIndex > 1)
            root.currentItemIndexChanging(root.currentItemIndex - 1)
    }

    spacing: 6

    ResourceSelectorUpDownControl {
        objectName: "selectorStepper"
        visible: !root.showEmptyState
        anchors.verticalCenter: parent.verticalCenter
        resourceSelectorToolTip: root.resourceControlToolTip
        resourceKind: Utility.resourceTypeToString(root.resourceType)
        onUpClicked: root.stepUp()
        onDownClicked: root.stepDown()
    }
    Loader {
        id: combo
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: root.resourceType === 13 ? groupSelector : resourceSelector
    }
    Component {
        id: resourceSelector
        ResourceSelectorComboBox {
            resourceType: root.resourceType
            currentItemIndex: root.currentItemIndex
            currentItemText: root.currentItemText
            isChanged: root.isChanged
            showEmptyState: root.showEmptyState
            buttonToolTipHeaderText: root.buttonToolTipHeaderText
            buttonToolTipContentText: root.buttonToolTipContentText
            searchPlaceHolderText: root.searchPlaceHolderText
            onCurrentItemChanged: index => root.currentItemIndexChanging(index)
            onItemDropped: index => root.currentItemIndexChanging(index)
        }
    }
    Component {
        id: groupSelector
        AssignmentGroupSelectorComboBox {
            currentItemIndex: root.currentItemIndex
            currentItemText: root.currentItemText
            isChanged: root.isChanged
            showEmptyState: root.showEmptyState
            buttonToolTipHeaderText: root.buttonToolTipHeaderText
            buttonToolTipContentText: root.buttonToolTipContentText
            searchPlaceHolderText: root.searchPlaceHolderText
            onCurrentItemChanged: index => root.currentItemIndexChanging(index)
            onItemDropped: index => root.currentItemIndexChanging(index)
        }
    }
}

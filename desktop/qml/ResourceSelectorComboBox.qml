import QtQuick
import App.Entity 1.0
import "utility.js" as Utility

// The resource editors' selector: its button and the selector window over
// the local resources of the editor's kind.
Item {
    id: root

    required property int resourceType
    required property int currentItemIndex
    required property string currentItemText
    required property bool isChanged
    required property string buttonToolTipHeaderText
    required property string buttonToolTipContentText
    required property string searchPlaceHolderText
    property bool showEmptyState: true
    // The window's rows; the selector chain over every resource row of the
    // application state is given here.
    property var listModel: null
    readonly property alias window: selectorWindow

    signal currentItemChanged(int index)
    signal itemDropped(int index)
    // Each opening sorts the window as the setting says.
    signal windowOpening(bool sortByAlpha)
    signal windowSortToggled(bool sortByAlpha)

    function openResourceSelectorWindow() {
        if (selectorWindow.opened)
            selectorWindow.close()
        else
            selectorWindow.open()
    }

    implicitWidth: button.width
    implicitHeight: button.height

    RApplicationSettingsProxy {
        id: settings
        entityAlias: "applicationSettings"
    }

    ResourceSelectorButton {
        id: button
        objectName: "selectorButton"
        resourceType: root.resourceType
        resourceIndex: root.currentItemIndex
        resourceAlpha: root.currentItemText
        isChanged: root.isChanged
        showEmptyState: root.showEmptyState
        toolTipHeaderText: root.buttonToolTipHeaderText
        toolTipContentText: root.buttonToolTipContentText
        enabled: !selectorWindow.opened
        onClicked: root.openResourceSelectorWindow()
        onDropped: index => root.itemDropped(index)
    }
    ResourceSelectorWindow {
        id: selectorWindow
        objectName: "selectorWindow"
        y: button.height
        resourceType: root.resourceType
        activeKeyAssignmentIndex: root.showEmptyState ? 0 : root.currentItemIndex
        searchPlaceHolderText: root.searchPlaceHolderText
        model: root.listModel
        parentItemWidth: root.width
        onAboutToShow: {
            selectorWindow.isSortedByAlpha = settings.isSortedByAlpha
            root.windowOpening(selectorWindow.isSortedByAlpha)
        }
        onSortAlphaToggle: {
            selectorWindow.isSortedByAlpha = !selectorWindow.isSortedByAlpha
            root.windowSortToggled(selectorWindow.isSortedByAlpha)
        }
        onCurrentSelectionChanged: index => root.currentItemChanged(index)
        onClosed: button.forceActiveFocus()
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// The port's physical keypanels side by side in the device view; those past
// the width given go into an overflow list behind a "+N EXP" button.
Item {
    id: root
    property var keyPanelList: null
    property int selectedIndex: -1
    required property int maxWidth
    property int portChangeCount: 0
    property int portIndex: 0
    property int displayMode: 0
    property int visibleCount: 0
    property bool showOverflowButton: false
    property int overFlowChangeCount: 0
    signal keypanelItemClicked(int itemIndex)

    readonly property int entryCount: keyPanelList && keyPanelList.count !== undefined ? keyPanelList.count : 0
    readonly property int itemWidth: 128
    readonly property int itemSpacing: 6

    function entryAt(index) {
        return keyPanelList && index >= 0 && index < entryCount ? keyPanelList.getVisible(index) : null
    }
    function pageChanged(panel) {
        return panel !== null && panel !== undefined && (panel.changedSetupPage === true
               || (panel.setupPage !== null && panel.setupPage !== undefined && panel.setupPage.pendingChangesCount > 0))
    }
    // Panels whose keys all sit on the main panel are changed with their port;
    // the others with either of their rows' pages.
    function entryChanged(entry, allTypes) {
        if (!entry || !entry.lowerRow)
            return false
        const type = entry.lowerRow.effectiveKeyPanel ? entry.lowerRow.effectiveKeyPanel.panelType : 0
        if (!allTypes && [293, 295, 297, 299].indexOf(type) >= 0)
            return portChangeCount > 0
        return pageChanged(entry.lowerRow) || pageChanged(entry.upperRow)
    }
    // The first panel the popup lists: those past the shown ones, or all of
    // them when the list itself folded into its toolbar's menu.
    property int popupFrom: visibleCount
    function openAllAt(item) {
        popupFrom = 0
        overflowPopup.parent = item
        overflowPopup.open()
    }
    function recount() {
        showOverflowButton = maxWidth < (itemWidth + itemSpacing) * entryCount
        const room = maxWidth - (showOverflowButton ? 63 : 0)
        let shown = 0
        while (shown < entryCount && shown * (itemWidth + itemSpacing) + itemWidth <= room)
            ++shown
        visibleCount = shown
        let changed = 0
        for (let i = shown; i < entryCount; ++i)
            if (entryChanged(entryAt(i), true))
                ++changed
        overFlowChangeCount = changed
    }
    onPortIndexChanged: recount()
    onDisplayModeChanged: recount()
    onVisibleChanged: recount()
    onMaxWidthChanged: recount()
    onEntryCountChanged: recount()
    Component.onCompleted: recount()

    implicitWidth: items.implicitWidth + (showOverflowButton ? 63 : 0)
    implicitHeight: 36

    Row {
        id: items
        spacing: root.itemSpacing
        Repeater {
            model: root.keyPanelList
            delegate: KeypanelPanelItem {
                required property var modelData
                required property int index
                objectName: "panelItem" + index
                visible: index < root.visibleCount
                kpModel: modelData ? modelData.lowerRow : null
                deviceIndex: index
                isSelected: kpModel !== null && kpModel.keyPanelIndex === root.selectedIndex
                isChanged: root.entryChanged(modelData, false)
                onClicked: if (kpModel) root.keypanelItemClicked(kpModel.keyPanelIndex)
            }
        }
    }
    TavroButton {
        id: overflowButton
        objectName: "overflowButton"
        visible: root.showOverflowButton
        x: root.visibleCount * (root.itemWidth + root.itemSpacing)
        width: 57
        height: 36
        text: "+" + (root.entryCount - root.visibleCount) + qsTr(" EXP")
        onClicked: {
            overflowPopup.parent = overflowButton
            overflowPopup.open()
        }
        ChangeIndicator {
            visible: root.overFlowChangeCount > 0
            size: ChangeIndicator.Size.Small
            anchors.right: parent.right
            anchors.top: parent.top
        }
    }
    Popup {
        id: overflowPopup
        objectName: "overflowPopup"
        x: parent === overflowButton ? 0 : parent ? parent.width - width : 0
        y: (parent ? parent.height : overflowButton.height) + 2
        onClosed: {
            parent = overflowButton
            root.popupFrom = Qt.binding(() => root.visibleCount)
        }
        width: 140
        padding: 4
        contentItem: Column {
            spacing: 4
            Repeater {
                model: root.entryCount - root.popupFrom
                delegate: KeypanelPanelItem {
                    required property int index
                    readonly property var entry: root.entryAt(root.popupFrom + index)
                    objectName: "overflowItem" + index
                    kpModel: entry ? entry.lowerRow : null
                    deviceIndex: root.popupFrom + index
                    isSelected: kpModel !== null && kpModel.keyPanelIndex === root.selectedIndex
                    isChanged: root.entryChanged(entry, true)
                    onClicked: {
                        if (kpModel)
                            root.keypanelItemClicked(kpModel.keyPanelIndex)
                        overflowPopup.close()
                    }
                }
            }
        }
    }
}

import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility

// The IFB selector, the IFB's descriptions and its pending changes.
Item {
    id: root

    required property var viewModel

    readonly property var ifb: viewModel ? viewModel.activeIfb : null
    readonly property bool loaded: ifb ? ifb.resourceIndex > 0 : false
    readonly property int changeCount: ifb ? ifb.pendingChangesCount + ifb.pendingOutputGainChangesCount : 0
    readonly property var detail: ifb ? ifb.resourceDetail : null

    function openResourceSelectorWindow() { selector.openResourceSelectorWindow() }

    height: 45

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    ResourceEditorSelectorControl {
        id: selector
        objectName: "ifbSelector"
        anchors.verticalCenter: parent.verticalCenter
        x: 4
        resourceType: 2
        currentItemIndex: root.detail ? root.detail.keyAssignmentIndex : 0
        currentItemText: root.detail ? Utility.getAlpha(root.detail, appModel.applicationAlphaLength) : ""
        isChanged: root.changeCount > 0
        showEmptyState: !root.loaded
        maxItemIndex: activeIntercom.ifbCount
        resourceControlToolTip: qsTr("Switch to previous/next IFB.")
        buttonToolTipHeaderText: Qt.platform.os === "osx" ? qsTr("CMD + L") : qsTr("CTRL + L")
        buttonToolTipContentText: qsTr("Open IFB in editor")
        searchPlaceHolderText: qsTr("Search IFBs")
        onCurrentItemIndexChanging: number => ifbEditorActions.viewIFB(number, 3)
        onItemDropped: number => ifbEditorActions.viewIFB(number, 3)
    }
    ResourceDescriptionView {
        anchors.verticalCenter: parent.verticalCenter
        x: selector.x + selector.width + 8
        visible: root.loaded && x + contentWidth < pending.x
        description1Text: root.detail ? root.detail.description : ""
        isDescription1Changed: root.detail ? root.detail.description_changed : false
        showExtendedDescription: appModel.showSecondaryDescriptions
        description2Text: root.detail ? root.detail.descriptionEx : ""
        isDescription2Changed: root.detail ? root.detail.descriptionEx_changed : false
    }
    ResourceEditorPendingChangeControl {
        id: pending
        objectName: "ifbPending"
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: 4
        visible: root.loaded
        changeCount: root.changeCount
        viewModelID: 3
        pendingChangeIndicatorToolTipText: qsTr("Number of pending changes to this IFB")
        resetButtonToolTipText: qsTr("Clear pending changes to this IFB")
        updateButtonToolTipText: qsTr("Send all pending IFB changes to the intercom")
        onSendChangesClicked: ifbEditorActions.applyIFBChanges()
        onClearChangesClicked: appActions.clearIfbChanges()
    }
}

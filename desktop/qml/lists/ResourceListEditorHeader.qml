import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility

// A list editor's header: the selector, the list's descriptions, its member
// statistics and its pending changes with send and clear. The descriptions
// and statistics show only while they fit.
Item {
    id: root

    required property int resourceType
    required property int widgetId
    required property int maxItemIndex
    required property var activeList
    required property string selectorToolTip
    required property string buttonToolTip
    required property string searchPlaceholder
    required property string pendingCountToolTip
    required property string clearPendingToolTip
    required property string sendToolTip
    // Hidden with no list shown; the party line keeps its send control.
    property bool hideWithoutList: true
    property int memberCount: 0
    property bool membersChanged: false
    // The party line brings its own statistics view.
    property Component customStatistics: null

    readonly property var detail: activeList ? activeList.resourceDetail : null
    readonly property bool listShown: activeList !== null && activeList.resourceIndex > 0
    readonly property int pendingCount: activeList ? activeList.pendingChangesCount : 0
    readonly property alias selector: selector

    signal indexChanging(int newIndex)
    signal sendChanges
    signal clearChanges

    function openResourceSelectorWindow() { selector.openResourceSelectorWindow() }

    height: 45

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: 4
        spacing: 8
        ResourceEditorSelectorControl {
            id: selector
            objectName: "listSelector"
            anchors.verticalCenter: parent.verticalCenter
            resourceType: root.resourceType
            currentItemIndex: root.detail ? root.detail.keyAssignmentIndex : 0
            currentItemText: root.detail ? Utility.getAlpha(root.detail, appModel.applicationAlphaLength) : ""
            isChanged: root.pendingCount > 0
            showEmptyState: !root.listShown
            maxItemIndex: root.maxItemIndex
            resourceControlToolTip: root.selectorToolTip
            buttonToolTipHeaderText: Qt.platform.os === "osx" ? qsTr("CMD + L") : qsTr("CTRL + L")
            buttonToolTipContentText: root.buttonToolTip
            searchPlaceHolderText: root.searchPlaceholder
            onCurrentItemIndexChanging: index => root.indexChanging(index)
        }
        Row {
            id: details
            objectName: "headerDetails"
            spacing: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: (root.listShown || !root.hideWithoutList)
                     && selector.width + 8 + implicitWidth + 8 + pending.width + 8 < root.width
            SeparatorBar { anchors.verticalCenter: parent.verticalCenter }
            ResourceDescriptionView {
                objectName: "listDescriptions"
                width: Math.max(190, contentWidth)
                anchors.verticalCenter: parent.verticalCenter
                description1Text: root.detail ? root.detail.description : ""
                isDescription1Changed: root.detail ? root.detail.description_changed : false
                showExtendedDescription: appModel.showSecondaryDescriptions
                description2Text: root.detail && root.detail.descriptionEx !== undefined ? root.detail.descriptionEx : ""
                isDescription2Changed: root.detail && root.detail.descriptionEx_changed !== undefined
                                       ? root.detail.descriptionEx_changed : false
            }
            SeparatorBar { anchors.verticalCenter: parent.verticalCenter }
            Loader {
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: root.customStatistics !== null ? root.customStatistics : defaultStatistics
            }
        }
    }
    Component {
        id: defaultStatistics
        Row {
            spacing: 4
            Text {
                objectName: "memberCount"
                anchors.verticalCenter: parent.verticalCenter
                text: root.memberCount
                font: Fonts.defaultBold
                color: Style.textColor.normal
            }
            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                source: "MemberIcon.png"
                ChangeIndicator {
                    objectName: "membersChangedMark"
                    visible: root.membersChanged
                    size: ChangeIndicator.Size.Small
                    x: parent.width - width / 2
                    y: -height / 2
                }
            }
            TavroToolTip {
                visible: statisticsHover.hovered
                contentText: qsTr("Number of all members")
            }
            HoverHandler {
                id: statisticsHover
            }
        }
    }
    ResourceEditorPendingChangeControl {
        id: pending
        objectName: "listPending"
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: 4
        visible: root.listShown || !root.hideWithoutList
        changeCount: root.pendingCount
        viewModelID: root.widgetId
        pendingChangeIndicatorToolTipText: root.pendingCountToolTip
        resetButtonToolTipText: root.clearPendingToolTip
        updateButtonToolTipText: root.sendToolTip
        onSendChangesClicked: root.sendChanges()
        onClearChangesClicked: root.clearChanges()
    }
}

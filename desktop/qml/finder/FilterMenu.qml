import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import "utility.js" as Utility

// The filter bar of the resource finder and the advanced search dialogs:
// the Filter switch with its menu, the reset button, the matrix choice and
// one button per resource kind, as many as fit. Every call carries the
// bar's target.
Item {
    id: root

    property int isAdvancedSearch: 0
    property var resourceModel: null
    property var matrixModel: null
    property bool isVisible: true

    readonly property bool filtersOn: resourceModel ? resourceModel.areFiltersActive : false
    readonly property bool matrixFilterOn: matrixModel ? matrixModel.isFilterActive : false
    readonly property bool tarnel: activeIntercom.intercomType === 13
    readonly property bool matrixButtonShown: appModel.intercomConnectionStatus === 2 && activeIntercom.isTrunkingActive
    readonly property int kindButtonWidth: 56
    readonly property int kindSpacing: 4
    readonly property var kinds: [
        { text: qsTr("P-P"), flag: "isPointToPointFilterActive", call: "activatePointToPointFilter",
          tip: qsTr("Show point-to-point resources (also known as ports)") },
        { text: qsTr("PL"), flag: "isPartyLineFilterActive", call: "activatePartyLineFilter",
          tip: qsTr("Show party line resources (also known as conferences)") },
        { text: qsTr("IFB"), flag: "isIFBFilterActive", call: "activateIFBFilter",
          tip: qsTr("Show IFB resources (interrupt foldback, also known as in-ear monitor)") },
        { text: qsTr("IFB SL"), flag: "isIFBSpecialListFilterActive", call: "activateIFBSpecialListFilter",
          tip: qsTr("Show IFB special list resources") },
        { text: qsTr("SL"), flag: "isSpecialListFilterActive", call: "activateSpecialListFilter",
          tip: qsTr("Show special list resources") },
        { text: qsTr("RY"), flag: "isRelayFilterActive", call: "activateRelayFilter",
          tip: qsTr("Show relay resources (also known as GPIO outputs)") },
        { text: qsTr("ISO"), flag: "isISOFilterActive", call: "activateISOFilter",
          tip: qsTr("Show ISO resources (isolated ports)") },
        { text: qsTr("UR"), flag: "isUserResourceFilterActive", call: "activateUserResourceFilter",
          tip: qsTr("Show UPL resources (used in user programmable logic)") }
    ]

    function kindFlag(index) {
        return root.resourceModel ? root.resourceModel[root.kinds[index].flag] : false
    }
    function kindAvailable(index) {
        return !(root.tarnel && root.kinds[index].flag === "isIFBSpecialListFilterActive")
    }
    function toggleKind(index) {
        searchOptionActions[root.kinds[index].call](root.isAdvancedSearch, !kindFlag(index))
    }
    function kindState(index) {
        return !root.filtersOn ? "Default" : kindFlag(index) ? "Enabled" : "Hidden"
    }
    // Where a kind's button starts in the row of matrix and kind buttons.
    function kindOffset(index) {
        let offset = root.matrixButtonShown ? matrixButton.width + root.kindSpacing : 0
        for (let i = 0; i < index; ++i)
            if (kindAvailable(i))
                offset += root.kindButtonWidth + root.kindSpacing
        return offset
    }
    // Whole inside the row, which the bar cuts at its end.
    function kindFits(index) {
        return kindAvailable(index) && kindOffset(index) + root.kindButtonWidth <= kindRow.width
    }
    function resetAll() {
        searchOptionActions.clearFilters(root.isAdvancedSearch)
        searchOptionActions.enableMatrixFiltering(root.isAdvancedSearch, false)
        searchOptionActions.clearMatrixFilters(root.isAdvancedSearch)
    }

    implicitHeight: 32
    height: isVisible ? implicitHeight : 0
    clip: true

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    MatrixResourceTrunkMasterDefinedFilterProxyModel {
        id: offeredMatrices
        sourceModel: appState.matrixResources
    }

    Row {
        id: filterControl
        objectName: "filterControl"
        visible: root.isVisible
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Row {
            Rectangle {
                id: filterSwitch
                objectName: "filterSwitch"
                width: 52
                height: 24
                color: root.filtersOn ? Style.enabledColor : switchArea.containsMouse ? Style.hoverColor : "transparent"
                border.color: Style.outlineColor
                function toggle() {
                    searchOptionActions.activateFilters(root.isAdvancedSearch, !root.filtersOn)
                }
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Filter")
                Accessible.checkable: true
                Accessible.checked: root.filtersOn
                Accessible.onPressAction: toggle()
                activeFocusOnTab: true
                Keys.onSpacePressed: toggle()
                Keys.onReturnPressed: toggle()
                Keys.onEnterPressed: toggle()
                FocusMark {
                    inside: true
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: qsTr("Filter")
                    font: Fonts.defaultFont
                    color: Style.textColor.hovered
                }
                MouseArea {
                    id: switchArea
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: !kindMenu.visible
                    onClicked: filterSwitch.toggle()
                }
            }
            Rectangle {
                id: filterMenuButton
                objectName: "filterMenuButton"
                width: 18
                height: 24
                color: menuArea.containsMouse ? Style.hoverColor : "transparent"
                border.color: Style.outlineColor
                function toggle() {
                    if (kindMenu.visible)
                        kindMenu.close()
                    else
                        kindMenu.popup(filterMenuButton, 0, filterMenuButton.height)
                }
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Filter kinds")
                Accessible.onPressAction: toggle()
                activeFocusOnTab: true
                Keys.onSpacePressed: toggle()
                Keys.onReturnPressed: toggle()
                Keys.onEnterPressed: toggle()
                FocusMark {
                    inside: true
                }
                Image {
                    anchors.centerIn: parent
                    width: 10
                    height: 10
                    source: "downArrow.png"
                }
                MouseArea {
                    id: menuArea
                    anchors.fill: parent
                    hoverEnabled: true
                    enabled: !kindMenu.visible
                    onClicked: filterMenuButton.toggle()
                }
            }
        }
        ResetFilterButton {
            objectName: "resetFilterButton"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.filtersOn || root.matrixFilterOn
            buttonSize: 20
            toolTipText: qsTr("Clear all filters")
            onClicked: root.resetAll()
        }
    }

    Item {
        id: kindRow
        visible: root.isVisible
        x: filterControl.x + filterControl.width + 8
        width: root.width - x
        height: parent.height

        MatrixMenuButton {
            id: matrixButton
            objectName: "matrixMenuButton"
            visible: root.matrixButtonShown
            anchors.verticalCenter: parent.verticalCenter
            text: root.matrixModel ? root.matrixModel.buttonDisplayText : ""
            isOn: root.matrixFilterOn
            onClicked: matrixMenu.visible ? matrixMenu.close() : matrixMenu.popup(matrixButton, 0, matrixButton.height)
        }
        Repeater {
            model: root.kinds.length
            delegate: FilterButton {
                id: kindButton
                required property int index
                objectName: "kindButton_" + root.kinds[index].text
                x: root.kindOffset(index)
                width: root.kindButtonWidth
                anchors.verticalCenter: parent.verticalCenter
                visible: root.kindFits(index)
                text: root.kinds[index].text
                Accessible.description: root.kinds[index].tip
                baseState: root.kindState(index)
                onClicked: root.toggleKind(index)
                TavroToolTip {
                    visible: kindButton.hoverAreaOut.containsMouse
                    contentText: root.kinds[parent.index].tip
                }
            }
        }
    }

    MenuPopup {
        id: kindMenu
        objectName: "filterKindMenu"
        width: 140
        Repeater {
            model: root.kinds.length
            delegate: ContextMenuItem {
                required property int index
                objectName: "kindEntry_" + root.kinds[index].text
                text: root.kinds[index].text
                // Marked, not checkable: a checkable entry would flip itself
                // before the model answers.
                readonly property bool isOn: root.filtersOn && root.kindFlag(index)
                checked: isOn
                contentTextItem.leftPadding: 34
                // Only the kinds whose buttons found no room.
                readonly property bool listed: root.kindAvailable(index) && !root.kindFits(index)
                visible: listed
                onTriggered: root.toggleKind(index)
            }
        }
        ContextMenuSeparator {}
        ContextMenuItem {
            objectName: "clearAllFiltersEntry"
            text: qsTr("Clear all filters")
            warning: true
            onTriggered: searchOptionActions.clearFilters(root.isAdvancedSearch)
        }
    }

    MenuPopup {
        id: matrixMenu
        objectName: "matrixMenu"
        width: 164
        ContextMenuItem {
            objectName: "allIntercomsEntry"
            text: qsTr("All Intercoms")
            readonly property bool isOn: !root.matrixFilterOn
            image: isOn ? "checkedRadioButton.png" : "uncheckedRadioButton.png"
            contentTextItem.leftPadding: 34
            onTriggered: {
                searchOptionActions.enableMatrixFiltering(root.isAdvancedSearch, false)
                searchOptionActions.clearMatrixFilters(root.isAdvancedSearch)
            }
        }
        ContextMenuItem {
            objectName: "selectedMatricesEntry"
            text: qsTr("Selected")
            readonly property bool isOn: root.matrixFilterOn
            image: isOn ? "checkedRadioButton.png" : "uncheckedRadioButton.png"
            contentTextItem.leftPadding: 34
            onTriggered: {
                searchOptionActions.enableMatrixFiltering(root.isAdvancedSearch, true)
                searchOptionActions.activateMatrixFilterByIndex(root.isAdvancedSearch, 0, true)
            }
        }
        Instantiator {
            model: offeredMatrices
            delegate: ContextMenuItem {
                required property var modelData
                readonly property int matrixIndex: modelData ? modelData.matrixIndex : -1
                objectName: "matrixEntry_" + matrixIndex
                text: (modelData ? Utility.getAlpha(modelData, appModel.applicationAlphaLength) : "")
                      + (matrixIndex === 0 ? qsTr(" (Local)") : "")
                readonly property bool isOn: root.matrixModel && root.matrixModel.matrixIndexList
                                             ? root.matrixModel.matrixIndexList.indexOf(matrixIndex) >= 0 : false
                checked: isOn
                contentTextItem.leftPadding: 34
                onTriggered: searchOptionActions.activateMatrixFilterByIndex(root.isAdvancedSearch, matrixIndex, !isOn)
            }
            onObjectAdded: (index, object) => matrixMenu.insertItem(index + 2, object)
            onObjectRemoved: (index, object) => matrixMenu.removeItem(object)
        }
    }
}

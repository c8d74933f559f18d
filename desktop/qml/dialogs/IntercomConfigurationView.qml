import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The configuration tab: the intercom's frames and size, its resource
// counts, memory use and settings.
Item {
    id: root

    property bool keyboardNavigation: false

    signal travel(Item from, bool forward)

    // The tab's controls in reading order, for the dialog's Tab cycle.
    function focusChain() {
        return [changeSizeButton].concat(capacityList.fields()); // qmllint disable type
    }
    function firstField() {
        return capacityList.fields()[0];
    }
    // Matrix 0's name in the length the user prefers.
    function intercomName() {
        const matrices = appState.matrixResources;
        for (let i = 0; i < matrices.count; ++i) {
            const matrix = matrices.getVisible(i);
            if (matrix && matrix.matrixIndex === 0) {
                const name = [matrix.alpha_4, matrix.alpha_6, matrix.alpha_8, matrix.alpha_8U][applicationSettings.preferredAlphaLength];
                return name !== undefined ? name : matrix.alpha_4;
            }
        }
        return "";
    }

    width: 776
    height: 470

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }

    Column {
        width: 380
        spacing: 6
        Text {
            objectName: "intercomHeading"
            text: qsTr("Intercom") + " " + OutsideText.shown(root.intercomName())
            textFormat: Text.PlainText
            font: Fonts.defaultBold
            color: Colors.grey_text_1
        }
        FrameListView {
            objectName: "frameList"
            width: parent.width
            height: 380
            viewModel: appState.intercomFrameModels
            isChanged: false
        }
        Row {
            spacing: 16
            Repeater {
                model: [[qsTr("FRAMES"), activeIntercom.frameCount, "frameCountText"],
                        [qsTr("PORTS"), activeIntercom.portCount, "portCountText"]]
                delegate: Row {
                    id: entry
                    required property var modelData
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    spacing: 6
                    Text {
                        textFormat: Text.PlainText
                        text: entry.modelData[0]
                        font: Fonts.defaultFont
                        color: Colors.grey_text_3
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: entry.modelData[2]
                        text: entry.modelData[1]
                        font: Fonts.defaultBold
                        color: Colors.grey_text_1
                    }
                }
            }
            ToolbarButton {
                id: changeSizeButton
                objectName: "changeSizeButton"
                contentText: qsTr("Change Intercom Size")
                onClicked: appActions.showNewIntercomSizeWindow(true)
                Keys.onTabPressed: root.travel(changeSizeButton, true)
                Keys.onBacktabPressed: root.travel(changeSizeButton, false)
                KeyboardFocusFrame {
                    travelling: root.keyboardNavigation
                }
            }
        }
    }
    Column {
        x: 404
        width: 360
        spacing: 8
        ResourceCapacityList {
            id: capacityList
            keyboardNavigation: root.keyboardNavigation
            onTravel: (from, forward) => root.travel(from, forward)
        }
        IntercomSettingsAndMemory {}
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0

// The intercom's frames, one row each; a hybrid intercom lists only the
// cloud frames or only the others, as its frame view model says.
Popup {
    id: root
    // A cloud intercom's own frame is its last one.
    property int selectedIndex: frameVm.isCloud === true && appState.intercomFrameModels && appState.intercomFrameModels.count > 0
                                ? appState.intercomFrameModels.getVisible(appState.intercomFrameModels.count - 1).frameIndex
                                : activeIntercom.frameId
    property int currIndex: frameVm.selectedFrameIndex
    property bool hasWarning: false
    // Dialogs that edit every frame list them all, whatever the intercom type.
    property bool listsAllFrames: false
    signal changeCurrentIndex(int frameIndex)

    readonly property int hybridIntercom: 15

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RIntercomFrameViewModelProxy {
        id: frameVm
        entityAlias: "intercomFrameVm"
    }
    FrameFilterProxyModel {
        id: frames
        sourceModel: appState.intercomFrameModels
        isFilterActive: !root.listsAllFrames && activeIntercom.intercomType === root.hybridIntercom
        isCloud: frameVm.isCloud === true
    }

    width: 344
    height: 48 * rows.count + 8
    padding: 4
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: PopupBackground {}
    contentItem: Column {
        Repeater {
            id: rows
            model: frames
            delegate: ItemDelegate {
                id: frameRow
                required property var modelData
                required property int index
                readonly property int frameIndex: modelData ? modelData.frameIndex : -1
                objectName: "frameRow" + index
                width: 336
                height: 48
                background: Rectangle {
                    color: frameRow.hovered || frameRow.down ? Style.hoverColor : "transparent"
                }
                contentItem: Row {
                    spacing: 8
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6
                        height: 6
                        radius: 3
                        color: frameRow.frameIndex === root.currIndex ? Style.textColor.normal : "transparent"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: String(frameRow.frameIndex + 1)
                        textFormat: Text.PlainText
                        font: Fonts.defaultBold
                        color: frameRow.hovered ? Style.textColor.hovered : Style.textColor.normal
                    }
                    Image {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 48
                        height: 32
                        fillMode: Image.PreserveAspectFit
                        source: frameRow.modelData && frameRow.modelData.isCloud ? "DUNBRAE-Engine-s.png" : "DUNBRAE-Frame.png"
                    }
                    Image {
                        visible: frameRow.modelData ? frameRow.modelData.hasWarning === true : false
                        anchors.verticalCenter: parent.verticalCenter
                        width: 18
                        height: 16
                        source: "yellowAttentionHollowTriangle.png"
                    }
                }
                onClicked: {
                    root.currIndex = frameRow.frameIndex
                    root.changeCurrentIndex(frameRow.frameIndex)
                    root.close()
                }
            }
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: qsTr("Frames")
    }
}

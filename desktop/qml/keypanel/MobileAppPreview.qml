import QtQuick
import App.Style 1.0
import App.Fonts 1.0

import "utility.js" as Utility

// The mobile app's current screen as the phone shows it.
Item {
    id: mobilePreview
    property var viewModel: null
    property bool labelsEnabled: false
    readonly property int alphaLength: typeof appModel !== "undefined" && appModel ? appModel.applicationAlphaLength || 0 : 0

    width: 206
    height: 363

    Text {
        y: -32
        x: (parent.width - width) / 2 - 8
        text: "Dunbrae"
        textFormat: Text.PlainText
        font: Fonts.defaultFont
        color: Style.textColor.description
    }
    Column {
        spacing: 18
        Repeater {
            model: mobilePreview.viewModel ? mobilePreview.viewModel.keyPanelRows : 0
            delegate: Row {
                required property var modelData
                spacing: 2
                Repeater {
                    model: parent.modelData ? parent.modelData.keyPanelKeys : 0
                    delegate: Item {
                        id: holder
                        required property var modelData
                        width: 59
                        height: 98
                        readonly property var resource: talkFinder.count > 0 && talkFinder.itemAt(0) && talkFinder.itemAt(0).assignment // qmllint disable type
                                                        ? talkFinder.itemAt(0).assignment.keyAssignmentResource : null
                        Repeater {
                            id: talkFinder
                            model: holder.modelData ? holder.modelData.talkAssignments : 0
                            delegate: Item {
                                required property var modelData
                                readonly property var assignment: modelData
                            }
                        }
                        MobileAppPreviewKey {
                            anchors.fill: parent
                            talkAssignmentText: mobilePreview.labelsEnabled && holder.modelData && holder.modelData.label
                                                ? holder.modelData.label
                                                : holder.resource ? (Utility.getAlpha(holder.resource, mobilePreview.alphaLength) || "") : ""
                            color: holder.resource && holder.resource.backgroundColor ? holder.resource.backgroundColor : "black"
                            textColor: holder.resource && holder.resource.textColor ? holder.resource.textColor : "white"
                            isListenActive: holder.modelData && holder.modelData.keyActivity ? holder.modelData.keyActivity.listenActive === true : false
                            isTalkActive: holder.modelData && holder.modelData.keyActivity ? holder.modelData.keyActivity.talkActive === true : false
                        }
                    }
                }
            }
        }
    }
}

import QtQuick
import QtQuick.Window
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import App.OutsideText

// The page of the shown resource or assignment group: header, options and,
// for a local port, its keypanel and settings; a remote resource shows only
// where it lives. The settings scroll in the room left below the options;
// a page too short to leave them a few rows shows them whole and scrolls.
Rectangle {
    id: root

    required property var portModel
    required property var resourceModel
    required property var inputAlphaModel
    required property var imViewModel
    required property var tallies
    required property int targetObjectType

    readonly property bool remoteView: resourceModel && resourceModel.matrixResource
                                       ? resourceModel.matrixResource.matrixIndex !== 0 : false
    readonly property bool localPort: !remoteView && targetObjectType === 1 && resourceModel && resourceModel.role === 0

    color: remoteView ? Style.propertyEditor.remoteBackground : Style.propertyEditor.background

    // Tab runs through the page's controls; after the last it goes on to the
    // window's next control (the next dock), as Shift+Tab before the first:
    // a page that wrapped back to its name box held the keyboard in it.
    function isInside(item) {
        for (let up = item; up; up = up.parent)
            if (up === root)
                return true
        return false
    }
    Keys.onTabPressed: event => {
        const current = root.Window.activeFocusItem
        const next = current ? current.nextItemInFocusChain(true) : null
        if (next && root.isInside(next) && next !== current) {
            next.forceActiveFocus(Qt.TabFocusReason)
            event.accepted = true
        } else {
            event.accepted = false
        }
    }

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    ScrollingBody {
        id: body
        objectName: "pePageBody"
        anchors.fill: parent
        contentMinimumHeight: content.y + content.height + footer.height + 24

        Column {
            id: content
            x: 8
            y: 8
            width: body.view.width - 16
            spacing: 8
            PEResourceHeader {
                id: header
                width: parent.width
                resourceModel: root.resourceModel
                inputAlphaModel: root.inputAlphaModel
                remoteView: root.remoteView
                imViewModel: root.imViewModel
                targetObjectType: root.targetObjectType
            }
            PEOptionContainer {
                objectName: "peOptions"
                width: parent.width
                visible: !root.remoteView
                resourceModel: root.resourceModel
                remoteView: root.remoteView
                tallyStates: root.tallies
                onLocalTallyChanged: value => propertyEditorActions.setLocalTally(root.resourceModel.id, value)
                onRemoteTallyChanged: value => propertyEditorActions.setRemoteTally(root.resourceModel.id, value)
            }
            Repeater {
                model: root.localPort && root.portModel ? root.portModel.keyPanels : 0
                delegate: Column {
                    required property var modelData
                    required property int index
                    readonly property var panel: modelData ? modelData.effectiveKeyPanel : null
                    visible: index === 0
                    spacing: 4
                    Text {
                        textFormat: Text.PlainText
                        objectName: "peKeypanelType"
                        text: parent.panel ? parent.panel.typeAsString : ""
                        font: Fonts.defaultFont
                        color: Style.textColor.normal
                    }
                    Image {
                        objectName: "peKeypanelImage"
                        source: Utility.getImageFromKeypanelType(parent.panel ? parent.panel.panelType : 0, false)
                        fillMode: Image.PreserveAspectFit
                        height: 48
                    }
                }
            }
            PEToggleRow {
                objectName: "peDefaultToDeviceView"
                visible: root.localPort && root.portModel && root.portModel.defaultViewMode_visible
                text: qsTr("Default to Device View")
                checked: root.portModel ? root.portModel.defaultViewMode === 1 : false
                changed: root.portModel ? root.portModel.defaultViewMode_changed : false
                toolTipText: qsTr("Opens the keypanel in Device View by default.")
                onToggled: state => propertyEditorActions.changeDefaultToDeviceView(root.portModel.portIndex, state)
            }
            PESettingContainer {
                objectName: "peSettings"
                visible: root.localPort
                width: parent.width
                readonly property real room: body.height - content.y - y - footer.height - 24
                height: room >= Math.min(fullHeight, 120) ? room : fullHeight
                portModel: root.portModel
            }
            Column {
                objectName: "peRemote"
                visible: root.remoteView
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("MATRIX") + " " + (root.resourceModel && root.resourceModel.matrixResource
                                                   ? OutsideText.shown(Utility.getAlpha(root.resourceModel.matrixResource,
                                                                                               appModel.applicationAlphaLength)) : "")
                    font: Fonts.defaultBold
                    color: Style.textColor.normal
                }
                Rectangle {
                    width: content.width
                    height: 1
                    color: Style.propertyEditor.remoteSeperator
                }
                Text {
                    textFormat: Text.PlainText
                    text: qsTr("Remote resource (not editable)")
                    font: Fonts.defaultItalic
                    color: Style.textColor.lessImportant
                }
            }
        }
        BreadcrumbFooter {
            id: footer
            objectName: "peBreadcrumb"
            x: 8
            width: Math.min(implicitWidth, root.width - 16)
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 2
            intercomString: OutsideText.shown(
                                root.remoteView ? activeIntercom.deviceName
                                                : (root.resourceModel && root.resourceModel.matrixResource
                                                   ? Utility.getAlpha(root.resourceModel.matrixResource, appModel.applicationAlphaLength) : ""))
            alphaString: OutsideText.shown(root.resourceModel ? Utility.getAlpha(root.resourceModel, appModel.applicationAlphaLength) : "")
        }
    }
}

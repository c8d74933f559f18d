import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// The scroll-enable column and the latch and tally options of the shown
// resource or assignment group; every box sends its toggle at once.
Item {
    id: root

    property var resourceModel: null
    property bool remoteView: false
    property var tallyStates: null
    property var outsideTabTarget: null
    property alias localKeyPanelTab: localKeypanels

    signal localTallyChanged(bool value)
    signal remoteTallyChanged(bool value)

    readonly property var r: resourceModel
    readonly property bool anyScroll: r && (r.isScrollLocalEnabled || r.isScrollTesselEditEnabled
                                            || r.isScrollTrunkEnabled || r.isScrollMembersOnlyEnabled
                                            || r.isScrollTramselTovinEnabled)
    readonly property bool anyOption: r && (r.isLatchEnabled || (tallyStates && (tallyStates.isLocalTallyEnabled
                                                                                 || tallyStates.isRemoteTallyEnabled)))

    // The options sit beside the scroll enables where both fit, else below them.
    readonly property bool sideBySide: !anyScroll || !anyOption
                                       || scroll.x + scroll.width + 17 + options.width + 8 <= width
    implicitHeight: (sideBySide ? Math.max(scroll.implicitHeight, options.implicitHeight)
                                : scroll.implicitHeight + 8 + options.implicitHeight) + 8
    implicitWidth: parent ? parent.width : 200

    // A tally option: its on/off switch and its name; a click on either, or
    // Space on the switch, asks for the other state.
    component TallyRow: Row {
        id: tallyRow
        property string buttonName: ""
        property alias type: tallyButton.type
        property alias status: tallyButton.status
        property alias changed: tallyButton.changed
        property alias text: tallyLabel.text
        property alias toolTipText: tallyTip.contentText
        signal clicked()
        spacing: 4
        TalliesButton {
            id: tallyButton
            objectName: tallyRow.buttonName
            Accessible.name: tallyLabel.text
            onClicked: tallyRow.clicked()
        }
        Text {
            id: tallyLabel
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Style.textColor.normal
            TapHandler {
                onTapped: {
                    tallyButton.forceActiveFocus()
                    tallyRow.clicked()
                }
            }
        }
        TavroToolTip {
            id: tallyTip
            visible: tallyHover.hovered
        }
        HoverHandler {
            id: tallyHover
        }
    }

    Column {
        id: scroll
        x: 8
        spacing: 2
        visible: root.anyScroll
        Text {
            textFormat: Text.PlainText
            text: qsTr("SCROLL ENABLE")
            font: Fonts.extraSmall
            color: Style.textColor.lessImportant
        }
        PECheckBox {
            id: localKeypanels
            visible: root.r ? root.r.isScrollLocalEnabled : false
            text: qsTr("Local Keypanels")
            checked: root.r ? root.r.isScrollLocalSet : false
            changed: root.r ? root.r.isScrollLocalSet_changed : false
            onClicked: propertyEditorActions.toggleLocalKeypanels(root.r.id)
            KeyNavigation.down: remoteClients
            TavroToolTip {
                visible: localKeypanels.hovered
                contentText: qsTr("Any keypanel operator in the local Intercom with a programmable keypanel can find the destination name in a scroll list and assign it to a key.")
            }
        }
        PECheckBox {
            id: remoteClients
            visible: root.r ? root.r.isScrollTesselEditEnabled : false
            text: qsTr("Remote Clients")
            checked: root.r ? root.r.isScrollTesselEditSet : false
            changed: root.r ? root.r.isScrollTesselEditSet_changed : false
            onClicked: propertyEditorActions.toggleRemoteClients(root.r.id)
            KeyNavigation.down: remoteKeypanels
            TavroToolTip {
                visible: remoteClients.hovered
                contentText: qsTr("Any keypanel operator in a remote intercom system with a programmable keypanel can view the destination in a scroll list and assign it to a key on their keypanel.")
            }
        }
        PECheckBox {
            id: remoteKeypanels
            visible: root.r ? root.r.isScrollTrunkEnabled : false
            text: qsTr("Remote Keypanels")
            checked: root.r ? root.r.isScrollTrunkSet : false
            changed: root.r ? root.r.isScrollTrunkSet_changed : false
            onClicked: propertyEditorActions.toggleRemoteKeyPanels(root.r.id)
            KeyNavigation.down: membersOnly
            TavroToolTip {
                visible: remoteKeypanels.hovered
                contentText: qsTr("A software user in a remote intercom system can view the destination in a scroll list and assign it to keypanel keys in the remote intercom system.")
            }
        }
        PECheckBox {
            id: membersOnly
            visible: root.r ? root.r.isScrollMembersOnlyEnabled : false
            text: qsTr("Members Only")
            checked: root.r ? root.r.isScrollMembersOnlySet : false
            changed: root.r ? root.r.isScrollMembersOnlySet_changed : false
            onClicked: propertyEditorActions.toggleMembersOnly(root.r.id)
            KeyNavigation.down: tramsel
            TavroToolTip {
                visible: membersOnly.hovered
                contentText: qsTr("Restrict the assignment group so it is only visible on keypanels which have a point-to-point assignment that is included in the assignment group.")
            }
        }
        PECheckBox {
            id: tramsel
            visible: root.r ? root.r.isScrollTramselTovinEnabled : false
            text: qsTr("Tramsel/Tovin")
            checked: root.r ? root.r.isScrollTramselTovinSet : false
            changed: root.r ? root.r.isScrollTramselTovinSet_changed : false
            onClicked: propertyEditorActions.toggleTramsel(root.r.id)
            TavroToolTip {
                visible: tramsel.hovered
                contentText: qsTr("The port shows up in the IFB input scroll list of an Tovin-102 operating in Tramsel mode. When enabled, the port can be selected as the program source for an IFB input.")
            }
        }
    }
    Rectangle {
        id: separator
        visible: root.anyScroll && root.sideBySide
        x: scroll.x + scroll.width + 8
        width: 1
        height: parent.height - 8
        color: Style.propertyEditor.seperator
    }
    Column {
        id: options
        x: root.anyScroll && root.sideBySide ? separator.x + 9 : 8
        y: root.sideBySide ? 0 : scroll.implicitHeight + 8
        spacing: 2
        visible: root.anyOption
        Text {
            textFormat: Text.PlainText
            text: qsTr("OPTIONS")
            font: Fonts.extraSmall
            color: Style.textColor.lessImportant
        }
        PECheckBox {
            id: peLatch
            objectName: "peLatch"
            visible: root.r ? root.r.isLatchEnabled : false
            text: qsTr("Default Latch Disable")
            checked: root.r ? root.r.isLatchSet : false
            changed: root.r ? root.r.isLatchSet_changed : false
            onClicked: propertyEditorActions.toggleDefaultLatchState(root.r.id)
            TavroToolTip {
                visible: peLatch.hovered
                contentText: qsTr("Activate Latch Disable for new added NAMES.")
            }
        }
        TallyRow {
            objectName: "peLocalTallyRow"
            buttonName: "peLocalTally"
            visible: root.tallyStates ? root.tallyStates.isLocalTallyEnabled : false
            type: TalliesButton.Type.Local
            text: qsTr("Local Tallies")
            status: root.tallyStates ? root.tallyStates.isLocalTallySet : false
            changed: root.tallyStates ? root.tallyStates.isLocalTally_changed : false
            toolTipText: qsTr("Generate tally for local callers.")
            onClicked: root.localTallyChanged(!root.tallyStates.isLocalTallySet)
        }
        TallyRow {
            objectName: "peRemoteTallyRow"
            buttonName: "peRemoteTally"
            visible: root.tallyStates ? root.tallyStates.isRemoteTallyEnabled : false
            type: TalliesButton.Type.Remote
            text: qsTr("Remote Tallies")
            status: root.tallyStates ? root.tallyStates.isRemoteTallySet : false
            changed: root.tallyStates ? root.tallyStates.isRemoteTally_changed : false
            toolTipText: qsTr("Generate tally for remote callers.")
            onClicked: root.remoteTallyChanged(!root.tallyStates.isRemoteTallySet)
        }
    }
}

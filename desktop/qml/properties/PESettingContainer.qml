import QtQuick
import QtQuick.Window
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0

// A local port's keypanel settings, each row shown while the port offers it.
Flickable {
    id: root

    property var portModel: null
    property var outsideTabTarget: null
    property alias doNotInterruptToggleTab: doNotInterrupt

    readonly property var volumeTexts: ["+6.0", "+5.0", "+4.0", "+3.0", "+2.0", "+1.0", "+0.0", "-1.0", "-2.0",
        "-3.0", "-4.0", "-5.0", "-6.0", "-7.0", "-8.0", "-9.0", "-10.0", "-12.0", "-15.0", "-18.0", "-21.0",
        "-24.0", "-30.0", "-36.0", "-48.0", "-64.0", "-80.0"]
    readonly property int portIndex: portModel ? portModel.portIndex : 0
    // The height that shows every setting without scrolling.
    readonly property real fullHeight: column.implicitHeight

    function has(name) { return root.portModel ? root.portModel[name + "_visible"] : false }
    function value(name) { return root.portModel ? root.portModel[name] : false }
    function changed(name) { return root.portModel ? root.portModel[name + "_changed"] : false }

    clip: true
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {
        id: scrollBar
        objectName: "peSettingsScrollBar"
        stepSize: 0.025
        policy: root.contentHeight > root.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    }
    // One scroll bar step per wheel event, while the bar is needed.
    WheelHandler {
        objectName: "peSettingsWheel"
        enabled: root.contentHeight > root.height
        onWheel: event => {
            if (event.angleDelta.y > 0)
                scrollBar.decrease()
            else if (event.angleDelta.y < 0)
                scrollBar.increase()
        }
    }

    Column {
        id: column
        width: root.width
        // Down moves to the next setting shown.
        Keys.onDownPressed: event => {
            const current = root.Window.activeFocusItem
            const next = current ? current.nextItemInFocusChain(true) : null
            for (let up = next; up; up = up.parent) {
                if (up === column) {
                    next.forceActiveFocus(Qt.TabFocusReason)
                    break
                }
            }
            event.accepted = true
        }
        PEToggleRow {
            id: doNotInterrupt
            visible: root.has("doNotInterruptEnabled")
            text: qsTr("Do Not Interrupt")
            checked: root.value("doNotInterruptEnabled")
            changed: root.changed("doNotInterruptEnabled")
            toolTipText: qsTr("Point to point callers to this keypanel must wait for an in-progress call to finish")
            onToggled: state => propertyEditorActions.changeDoNotInterrupt(root.portIndex, state)
        }
        PEToggleRow {
            visible: root.has("keyPanelPrivacyEnabled")
            text: qsTr("Keypanel Privacy")
            checked: root.value("keyPanelPrivacyEnabled")
            changed: root.changed("keyPanelPrivacyEnabled")
            toolTipText: qsTr("Prevent eavesdropping from other keypanels")
            onToggled: state => propertyEditorActions.changeKeypanelPrivacy(root.portIndex, state)
        }
        PEToggleRow {
            visible: root.has("keyPanelMirroringEnabled")
            text: qsTr("Keypanel Mirroring")
            checked: root.value("keyPanelMirroringEnabled")
            changed: root.changed("keyPanelMirroringEnabled")
            toolTipText: qsTr("Allow this keypanel to takeover and mirror other keypanels")
            onToggled: state => propertyEditorActions.changeKeypanelMirroring(root.portIndex, state)
        }
        PEToggleRow {
            visible: root.has("keyLabelsEnabled")
            text: qsTr("Use Key Labels on display")
            checked: root.value("keyLabelsEnabled")
            changed: root.changed("keyLabelsEnabled")
            toolTipText: qsTr("Show key labels instead of names on keypanel display")
            onToggled: state => propertyEditorActions.changeKeyLabelsEnabled(root.portIndex, state)
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Style.propertyEditor.seperator
            visible: root.has("remoteAssignmentGainsEnabled") || root.has("forceTonesEnabled")
                     || root.has("priorityCallVolumeEnabled")
        }
        PEToggleRow {
            visible: root.has("remoteAssignmentGainsEnabled")
            text: qsTr("Remote Assignment Gains")
            checked: root.value("remoteAssignmentGainsEnabled")
            changed: root.changed("remoteAssignmentGainsEnabled")
            toolTipText: qsTr("Enable variable gains for remote assignments on this port")
            onToggled: state => propertyEditorActions.changeRemoteAssignmentGainsEnabled(root.portIndex, state)
        }
        PEToggleRow {
            visible: root.has("forceTonesEnabled")
            text: qsTr("Force Tone")
            checked: root.value("forceTonesEnabled")
            changed: root.changed("forceTonesEnabled")
            toolTipText: qsTr("Force the tone generator on for this keypanel")
            onToggled: state => propertyEditorActions.changeForceTone(root.portIndex, state)
        }
        // The level's box goes below its setting where the panel is too narrow.
        Flow {
            width: parent.width
            spacing: 8
            PEToggleRow {
                id: priorityCall
                visible: root.has("priorityCallVolumeEnabled")
                isCallPriority: true
                text: qsTr("Priority Call Vol.")
                checked: root.value("priorityCallVolumeEnabled")
                changed: root.changed("priorityCallVolumeEnabled")
                toolTipText: qsTr("Make this port a priority caller with an associated minimum volume")
                onToggled: state => propertyEditorActions.changePriorityCallVolumeEnabled(root.portIndex, state)
                KeyNavigation.right: volume
            }
            TavroComboBox {
                id: volume
                objectName: "priorityCallVolume"
                visible: root.has("priorityCallVolumeLevel")
                width: 90
                model: root.volumeTexts.map(text => text + " " + qsTr("dB")).concat([qsTr("Mute")])
                currentIndex: root.portModel ? root.portModel.priorityCallVolumeLevel : 6
                changed: root.changed("priorityCallVolumeLevel")
                onActivated: code => {
                    if (!root.value("priorityCallVolumeEnabled"))
                        propertyEditorActions.changePriorityCallVolumeEnabled(root.portIndex, true)
                    propertyEditorActions.changePriorityCallVolumeGain(root.portIndex, code)
                }
            }
        }
        Rectangle {
            width: parent.width
            height: 1
            color: Style.propertyEditor.seperator
            visible: root.has("portIsTifEnabled") || root.has("tifDialOutRestrictEnabled")
        }
        PEToggleRow {
            visible: root.has("portIsTifEnabled")
            text: qsTr("Port is TIF (Phone)")
            checked: root.value("portIsTifEnabled")
            changed: root.changed("portIsTifEnabled")
            toolTipText: qsTr("Mark port as connected to a telephone interface (TIF)")
            onToggled: state => propertyEditorActions.changePortIsTIF(root.portIndex, state)
        }
        PEToggleRow {
            visible: root.has("tifDialOutRestrictEnabled")
            text: qsTr("TIF Dial-Out Restrict")
            checked: root.value("tifDialOutRestrictEnabled")
            changed: root.changed("tifDialOutRestrictEnabled")
            toolTipText: qsTr("Prevent this keypanel from making outgoing calls via a TIF")
            onToggled: state => propertyEditorActions.changeTIFDialOutRestrict(root.portIndex, state)
        }
    }
}

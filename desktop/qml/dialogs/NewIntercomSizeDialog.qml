import QtQuick
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// The size wizard's first step: the kind of intercom to size. A BRASK
// intercom is sized as BRASK, a cloud intercom as a cloud intercom, a hybrid
// as a hybrid, and a hybrid with its cloud frame either way.
TavroDialog {
    id: root

    readonly property int activeType: activeIntercom.intercomType
    readonly property bool brask: activeType === 10 || activeType === 11
    readonly property bool firstShown: brask || activeType === 14 || (activeType === 15 && frameVm.isCloud)
    readonly property bool secondShown: activeType === 15
    readonly property int selectedType: firstOption.checked ? (brask ? 10 : 14) : 15

    function onClose() {
        appActions.showNewIntercomSizeWindow(false);
    }
    function next() {
        if (!firstOption.checked && !secondOption.checked)
            return;
        intercomConfigurationActions.changeIntercomType(selectedType);
        intercomConfigurationActions.loadLiveFrames(selectedType);
        onClose();
        appActions.showIntercomSizeWindow(true);
    }

    title: qsTr("NEW INTERCOM SIZE")
    initialFocus: nextButton
    visible: true
    onEscapePressed: onClose()

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RIntercomFrameViewModelProxy {
        id: frameVm
        entityAlias: "intercomFrameVm"
    }

    innerContent: Rectangle {
        width: 380
        height: 110
        color: Colors.tabsUnselected
        Column {
            x: 20
            y: 14
            spacing: 10
            Text {
                textFormat: Text.PlainText
                text: qsTr("Select Intercom Type")
                font: Fonts.defaultBold
                color: Colors.grey_text_1
            }
            IntercomConfigurationRadioButton {
                id: firstOption
                objectName: "firstOption"
                visible: root.firstShown
                checked: root.firstShown
                text: root.brask ? qsTr("BRASK") : qsTr("DUNBRAE Engine")
            }
            IntercomConfigurationRadioButton {
                id: secondOption
                objectName: "secondOption"
                visible: root.secondShown
                checked: !root.firstShown
                text: qsTr("BRASK & DUNBRAE Engine Hybrid")
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: nextButton
            objectName: "nextButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Next >>")
            important: true
            enabled: firstOption.checked || secondOption.checked
            onClicked: root.next()
        }
        ToolbarButton {
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}

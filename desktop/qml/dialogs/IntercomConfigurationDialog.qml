import QtQuick
import QtQuick.Controls.Basic
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "focusTravel.js" as FocusTravel
import "helpfilePaths.js" as Helpfile

// The intercom's resource counts and system options. Every edit is sent at
// once and waits at the gateway; leaving the dialog any way but Apply clears
// what was not applied.
TavroDialog {
    id: root

    property int currentTab: 0
    // Focus frames show only while the user travels by keyboard; a click ends it.
    property bool keyboardNavigation: false

    function clearAndClose() {
        currentTab = 0;
        intercomConfigurationActions.clearConfigurationChanges();
        close();
    }
    function shownView() {
        return currentTab === 0 ? configurationView : optionsView;
    }
    // One Tab cycle per tab: the toolbar, the other tab's button, then the
    // shown view's controls in reading order; the last leads back to the first button.
    function tabCycle() {
        return footer.ordered.concat([tabButtons.itemAt(1 - currentTab)]).concat(shownView().focusChain()); // qmllint disable type
    }
    function moveFocus(target) {
        if (!target)
            return;
        keyboardNavigation = true;
        target.forceActiveFocus(Qt.TabFocusReason);
    }
    function travel(from, forward) {
        const otherTab = tabButtons.itemAt(1 - currentTab);
        // The shown tab's own button leads to the other one.
        if (from === tabButtons.itemAt(currentTab)) {
            if (forward) {
                moveFocus(otherTab);
                return;
            }
            from = otherTab;
        }
        moveFocus(FocusTravel.next(tabCycle(), from, forward));
    }
    // Each tab starts on its first entry: the party line count, the keys per port.
    function focusShownTab() {
        shownView().firstField().forceActiveFocus(Qt.OtherFocusReason);
    }
    function showTab(index) {
        if (index === currentTab)
            return;
        currentTab = index;
        focusShownTab();
    }
    function onClose() {
        clearAndClose();
    }

    title: qsTr("Intercom Configuration (Local)")
    visible: false
    onEscapePressed: clearAndClose()
    // It opens as the keyboard would reach it: on the first entry, marked.
    onOpened: Qt.callLater(() => moveFocus(shownView().firstField())) // qmllint disable type
    onHelpFilePressed: Helpfile.openIntercomConfigurationHelpFile()

    RIntercomConfigurationModelProxy {
        id: configuration
        entityAlias: "intercomConfigurationModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
        onIntercomStatusChanged: {
            if (root.visible && activeIntercom.intercomStatus !== 4) {
                console.log("Intercom Configuration Dialog: onIntercomStatusChanged");
                root.clearAndClose();
            }
        }
    }
    IntercomResizingResultsDialog {
        id: testDialog
        objectName: "testDialog"
    }
    ApplySettingsDialog {
        id: applyDialog
        objectName: "applyDialog"
        visible: false
        onApplySettings: {
            close();
            intercomConfigurationActions.applyConfigurationChanges();
            root.close();
        }
    }

    // Its own focus mark, as every dialog's buttons show it.
    component FocusButton: ToolbarButton {
        Keys.onTabPressed: root.travel(this, true)
        Keys.onBacktabPressed: root.travel(this, false)
    }
    innerContent: Rectangle {
        width: 800
        height: 520
        color: Colors.tabsUnselected
        KeyboardTravelClickWatcher {
            dialog: root
        }
        Row {
            x: 12
            y: 8
            spacing: 4
            Repeater {
                model: [qsTr("Configuration"), qsTr("Options")]
                id: tabButtons
                delegate: TavroTabButton {
                    required property int index
                    required property string modelData
                    objectName: "tab" + index
                    height: 30
                    text: modelData
                    isSelected: root.currentTab === index
                    isChanged: index === 0 ? configuration.hasConfigurationChanged : configuration.hasOptionsChanged
                    Accessible.name: modelData
                    Keys.onTabPressed: root.travel(this, true)
                    Keys.onBacktabPressed: root.travel(this, false)
                    onClicked: root.showTab(index)
                    KeyboardFocusFrame {
                        travelling: root.keyboardNavigation
                    }
                }
            }
        }
        IntercomConfigurationView {
            id: configurationView
            objectName: "configurationView"
            visible: root.currentTab === 0
            x: 12
            y: 40
            keyboardNavigation: root.keyboardNavigation
            onTravel: (from, forward) => root.travel(from, forward)
        }
        IntercomOptionsView {
            id: optionsView
            objectName: "optionsView"
            visible: root.currentTab === 1
            x: 12
            y: 40
            keyboardNavigation: root.keyboardNavigation
            onTravel: (from, forward) => root.travel(from, forward)
            onMoveFocusRequested: target => root.moveFocus(target)
        }
    }
    toolbar: DialogFooter {
        id: footer
        // The keyboard travels through the buttons as they are drawn.
        extras: KeyboardTravelClickWatcher {
            dialog: root
        }
        FocusButton {
            id: testButton
            objectName: "testButton"
            dialogRole: DialogFooter.Action
            contentText: qsTr("Test")
            onClicked: {
                console.log("Test button clicked");
                testDialog.open();
            }
        }
        FocusButton {
            id: applyButton
            objectName: "applyButton"
            dialogRole: DialogFooter.Accept
            contentText: qsTr("Apply")
            important: true
            enabled: configuration.isValidConfiguration
            onClicked: {
                console.log("Apply button clicked");
                applyDialog.open();
            }
        }
        FocusButton {
            id: cancelButton
            objectName: "cancelButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Cancel")
            onClicked: root.clearAndClose()
        }
    }
}

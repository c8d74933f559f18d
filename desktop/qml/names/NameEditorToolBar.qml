// The name editor's toolbar: the "Show" menu, the column toggles, copy and
// paste of the table's selection, the duplicate check, the workbook menu and
// the reset of the selection to default names; what does not fit its width
// folds into its "»" menu.
import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

OverflowRow {
    id: root

    property var viewModel: null
    property int role: 0
    property bool inputNamesAvailable: false
    property bool trunkedNamesAvailable: false
    property bool unicodeNamesAvailable: false
    property bool extendedDescriptionsAvailable: false
    property bool hasSelection: false

    signal copyRequested
    signal pasteRequested
    signal resetRequested
    signal importRequested
    signal exportRequested

    // By name, so that a flag change keeps the buttons (and their focus).
    readonly property var toggles: [
        { text: "4", flag: "are4CharNamesShown", action: "show4CharNames", tip: qsTr("Show/Hide 4-letter Names") },
        { text: "6", flag: "are6CharNamesShown", action: "show6CharNames", tip: qsTr("Show/Hide 6-letter Names") },
        { text: "8", flag: "are8CharNamesShown", action: "show8CharNames", tip: qsTr("Show/Hide 8-letter Names") },
        { text: "Unicode", flag: "areUnicodeNamesShown", action: "showUnicodeNames", tip: qsTr("Show/Hide Unicode Names") },
        { text: "Input", flag: "areInputNamesShown", action: "showInputNames", tip: qsTr("Show/Hide Input Names") },
        { text: "Desc 1", flag: "isDescription1Shown", action: "showDescription1", tip: qsTr("Show/Hide Description 1 column") },
        { text: "Desc 2", flag: "isDescription2Shown", action: "showDescription2", tip: qsTr("Show/Hide Description 2 column") },
        { text: "Scroll", flag: "areScrollEnablesShown", action: "showScrollEnables", tip: qsTr("Show/Hide Scroll options") },
        { text: "Trunked", flag: "areTrunkedNamesShown", action: "showTrunkedNames", tip: qsTr("Show/Hide Trunked Names") }]

    function isShown(toggle) {
        switch (toggle.text) {
        case "Unicode": return unicodeNamesAvailable;
        case "Input": return inputNamesAvailable && role === 0;
        case "Desc 2": return extendedDescriptionsAvailable && role !== 13;
        case "Trunked": return trunkedNamesAvailable && role !== 13;
        }
        return true;
    }
    function isOn(toggle) {
        return viewModel ? viewModel[toggle.flag] === true : false;
    }
    // Every shown toggle that is off, on.
    function showAll() {
        for (const toggle of toggles)
            if (isShown(toggle) && !isOn(toggle))
                nameEditorActions[toggle.action](true);
    }

    spacing: 4

    TavroButton {
        id: showButton
        objectName: "showMenuButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Show")
        TavroToolTip { visible: showButton.hovered; contentText: qsTr("Show/Hide Names Editor elements") }
        onClicked: showMenu.opened ? showMenu.close() : showMenu.popup(showButton, 0, showButton.height)
        MenuPopup {
            id: showMenu
            objectName: "showMenu"
            width: 180
            ToolBarMenuItem {
                objectName: "showAllItem"
                text: qsTr("Show All")
                onTriggered: root.showAll()
            }
        }
    }
    Repeater {
        model: root.toggles
        delegate: TavroButton {
            id: toggle
            required property var modelData
            readonly property bool on: root.isOn(modelData)
            objectName: "toggle_" + modelData.text
            anchors.verticalCenter: parent.verticalCenter
            readonly property bool overflowAvailable: root.isShown(modelData)
            text: modelData.text
            checkable: true
            checked: on
            TavroToolTip { visible: toggle.hovered; contentText: toggle.modelData.tip }
            onClicked: {
                nameEditorActions[toggle.modelData.action](!on);
                checked = Qt.binding(() => on);
            }
        }
    }
    TavroButton {
        objectName: "copyButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Copy")
        enabled: root.hasSelection
        onClicked: root.copyRequested()
    }
    TavroButton {
        objectName: "pasteButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Paste")
        enabled: root.hasSelection
        onClicked: root.pasteRequested()
    }
    TavroButton {
        id: duplicatesButton
        objectName: "duplicatesButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Duplicates")
        TavroToolTip { visible: duplicatesButton.hovered; contentText: qsTr("Check & Edit all Duplicates") }
        onClicked: {
            nameEditorActions.globalDuplicateAlphaRequest();
            appActions.showDuplicatesLoadingDialog(true);
        }
    }
    TavroButton {
        id: fileButton
        objectName: "importExportButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Import/Export")
        TavroToolTip { visible: fileButton.hovered; contentText: qsTr("Import/Export from/to a spreadsheet file") }
        onClicked: fileMenu.opened ? fileMenu.close() : fileMenu.popup(fileButton, 0, fileButton.height)
        MenuPopup {
            id: fileMenu
            objectName: "importExportMenu"
            width: 220
            ToolBarMenuItem {
                objectName: "importItem"
                text: qsTr("Import .XLSX file")
                onTriggered: root.importRequested()
            }
            ToolBarMenuItem {
                objectName: "exportItem"
                text: qsTr("Export all as .XLSX format")
                onTriggered: root.exportRequested()
            }
        }
    }
    TavroButton {
        id: resetButton
        objectName: "resetButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Reset to default")
        enabled: root.hasSelection
        danger: true
        TavroToolTip { visible: resetButton.hovered; contentText: qsTr("Reset selected (all) to default Names") }
        onClicked: root.resetRequested()
    }
}

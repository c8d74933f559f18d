// The name editor's toolbar: the "Show" menu, the column toggles, copy and
// paste of the table's selection, the duplicate check, the workbook menu and
// the reset of the selection to default names.
import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0

Row {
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

    readonly property var toggles: viewModel ? [
        { text: "4", on: viewModel.are4CharNamesShown, act: v => nameEditorActions.show4CharNames(v), tip: qsTr("Show/Hide 4-letter Names"), shown: true },
        { text: "6", on: viewModel.are6CharNamesShown, act: v => nameEditorActions.show6CharNames(v), tip: qsTr("Show/Hide 6-letter Names"), shown: true },
        { text: "8", on: viewModel.are8CharNamesShown, act: v => nameEditorActions.show8CharNames(v), tip: qsTr("Show/Hide 8-letter Names"), shown: true },
        { text: "Unicode", on: viewModel.areUnicodeNamesShown, act: v => nameEditorActions.showUnicodeNames(v), tip: qsTr("Show/Hide Unicode Names"), shown: unicodeNamesAvailable },
        { text: "Input", on: viewModel.areInputNamesShown, act: v => nameEditorActions.showInputNames(v), tip: qsTr("Show/Hide Input Names"), shown: inputNamesAvailable && role === 0 },
        { text: "Desc 1", on: viewModel.isDescription1Shown, act: v => nameEditorActions.showDescription1(v), tip: qsTr("Show/Hide Description 1 column"), shown: true },
        { text: "Desc 2", on: viewModel.isDescription2Shown, act: v => nameEditorActions.showDescription2(v), tip: qsTr("Show/Hide Description 2 column"), shown: extendedDescriptionsAvailable && role !== 13 },
        { text: "Scroll", on: viewModel.areScrollEnablesShown, act: v => nameEditorActions.showScrollEnables(v), tip: qsTr("Show/Hide Scroll options"), shown: true },
        { text: "Trunked", on: viewModel.areTrunkedNamesShown, act: v => nameEditorActions.showTrunkedNames(v), tip: qsTr("Show/Hide Trunked Names"), shown: trunkedNamesAvailable && role !== 13 }] : []

    // Every shown toggle that is off, on.
    function showAll() {
        for (const toggle of toggles)
            if (toggle.shown && !toggle.on)
                toggle.act(true);
    }

    spacing: 4

    Button {
        id: showButton
        objectName: "showMenuButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Show")
        ToolTip.text: qsTr("Show/Hide Names Editor elements")
        ToolTip.visible: hovered
        onClicked: showMenu.opened ? showMenu.close() : showMenu.popup(showButton, 0, showButton.height)
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        Menu {
            id: showMenu
            objectName: "showMenu"
            MenuItem {
                objectName: "showAllItem"
                text: qsTr("Show All")
                onTriggered: root.showAll()
            }
        }
    }
    Repeater {
        model: root.toggles
        delegate: Button {
            objectName: "toggle_" + modelData.text
            anchors.verticalCenter: parent.verticalCenter
            visible: modelData.shown
            text: modelData.text
            checkable: true
            checked: modelData.on
            ToolTip.text: modelData.tip
            ToolTip.visible: hovered
            onClicked: modelData.act(!modelData.on)
        }
    }
    Button {
        objectName: "copyButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Copy")
        enabled: root.hasSelection
        onClicked: root.copyRequested()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }
    Button {
        objectName: "pasteButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Paste")
        enabled: root.hasSelection
        onClicked: root.pasteRequested()
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
    }
    Button {
        objectName: "duplicatesButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Duplicates")
        ToolTip.text: qsTr("Check & Edit all Duplicates")
        ToolTip.visible: hovered
        onClicked: {
            nameEditorActions.globalDuplicateAlphaRequest();
            appActions.showDuplicatesLoadingDialog(true);
        }
    }
    Button {
        id: fileButton
        objectName: "importExportButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Import/Export")
        ToolTip.text: qsTr("Import/Export from/to a spreadsheet file")
        ToolTip.visible: hovered
        onClicked: fileMenu.opened ? fileMenu.close() : fileMenu.popup(fileButton, 0, fileButton.height)
        Menu {
            id: fileMenu
            objectName: "importExportMenu"
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            MenuItem {
                objectName: "importItem"
                text: qsTr("Import .XLSX file")
                onTriggered: root.importRequested()
            }
            MenuItem {
                objectName: "exportItem"
                text: qsTr("Export all as .XLSX format")
                onTriggered: root.exportRequested()
            }
        }
    }
    Button {
        objectName: "resetButton"
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Reset to default")
        enabled: root.hasSelection
        palette.buttonText: Colors.warning_dark
        ToolTip.text: qsTr("Reset selected (all) to default Names")
        ToolTip.visible: hovered
        onClicked: root.resetRequested()
    }
}

// The name editor's dock content: the header with the search, the resource
// type buttons and the pending names, the toolbar, the names table, the
// workbook file dialogs and the dialog hosts of export, import and duplicates.
import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import FilePathAdapter 1.0
import "utility.js" as Utility
import "helpfilePaths.js" as HelpFiles
import "editorWindowKeys.js" as EditorWindowKeys

Rectangle {
    id: root
    objectName: "nameEditorRoot"

    property var parentWindow: null
    property bool dockWidgetFocus: false
    property string focusedWidget: ""
    property var focusedComponent: null

    readonly property bool tarnel: intercom.intercomType === 13
    readonly property bool inputNamesAvailable: intercom.isInputAlphaEnabled
    readonly property bool trunkedNamesAvailable: intercom.isTrunkingActive || (fileMode.isInFileMode && !tarnel)
    readonly property bool unicodeNamesAvailable: intercom.isUnicodeSupported
    readonly property bool extendedDescriptionsAvailable: intercom.usesSecondaryDescriptions
    readonly property int role: viewModel.activeRole

    // The dock window holding the editor, for Alt+M.
    property var dockWidget: null
    // The scrolling body the editor lies in, if any: a window narrower than
    // the editor's least width scrolls it sideways.
    readonly property var scroller: {
        void Window.window // looked for again when the editor moves to another window
        for (let at = parent; at; at = at.parent)
            if (at.contentX !== undefined && at.contentItem !== undefined)
                return at
        return null
    }
    // The part of the editor its window shows, while it scrolls sideways:
    // the toolbars stay there and fold what does not fit into their menus,
    // and the empty list's sentence is centred in it.
    readonly property real shownWidth: scroller ? Math.min(width, scroller.width) : width
    readonly property real shownX: scroller ? Math.max(0, Math.min(scroller.contentX, width - shownWidth)) : 0

    // The table's column width rules; 0 hides a column.
    function columnWidth(column) {
        return table.columnWidth(column);
    }
    function openPopup(row, column) {
        table.openPopup(row, column);
    }
    // While the dock floats, a dialog is centred on the editor and kept at
    // least 32 px inside its top and left edges; docked, it keeps the
    // window's centre.
    function placeOnEditor(dialog) {
        if (!dialog || !dockWidget || !dockWidget.isFloating)
            return;
        dialog.anchors.centerIn = undefined;
        dialog.x = Qt.binding(() => root.mapToItem(dialog.parent, 0, 0).x + Math.max(32, (root.width - dialog.width) / 2));
        dialog.y = Qt.binding(() => root.mapToItem(dialog.parent, 0, 0).y + Math.max(32, (root.height - dialog.height) / 2));
    }
    function floatAndToggleMaximized() {
        EditorWindowKeys.floatAndMaximise(dockWidget);
    }
    // The choosers belong to the window this editor is in, docked or
    // floating, so they come up in front of it.
    function openExportChooser() {
        exportDialog.transientParent = root.Window.window;
        exportDialog.open();
    }
    function chooseImportFile() {
        importDialog.transientParent = root.Window.window;
        importDialog.open();
    }
    function startImport() {
        if (appModel.resourcePendingChangesCount > 0)
            appActions.showResourceImportPendingChangesWarningDialog(true);
        else
            chooseImportFile();
    }
    function rememberFolder(url) {
        const text = String(url);
        lastFolder = text.substring(0, text.lastIndexOf("/"));
    }
    // The folder the file dialogs open in: the last one used, at first Documents.
    property url lastFolder: filePathAdapter.documentsFolderUrl()

    color: Style.windowBackgroundColor
    Keys.onPressed: event => {
        const alt = event.modifiers & Qt.AltModifier;
        const control = event.modifiers & Qt.ControlModifier;
        const help = EditorWindowKeys.isHelpKey(event);
        if (alt && event.key === Qt.Key_M) {
            floatAndToggleMaximized();
            event.accepted = true;
        } else if (control && event.key === Qt.Key_F) {
            searchBar.focusSearch();
            event.accepted = true;
        } else if (help) {
            HelpFiles.openNameEditorHelpFile();
            event.accepted = true;
        } else {
            Utility.HandleCommonKeyPressEvent(event, root.parentWindow);
        }
    }

    RNameEditorViewModelProxy {
        id: viewModel
        entityAlias: "nameEditorViewModel"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    RIntercomDeviceProxy {
        id: intercom
        entityAlias: "activeIntercom"
    }
    RFileModeModelProxy {
        id: fileMode
        entityAlias: "fileModeModel"
    }

    // The names editor shows no one object, so the property editor shows
    // nothing while it has the focus; what it showed before comes back once
    // the person is in the main window again, else Properties stayed blank
    // after a send or an export from here.
    property var propertiesBeforeFocus: null
    function shownInProperties() {
        const properties = appState.propertyEditorVms.count > 0 ? appState.propertyEditorVms.getVisible(0) : null;
        if (!properties)
            return null;
        if (properties.targetObjectType === 1 && properties.resource)
            return properties.resource.id;
        if (properties.targetObjectType === 2 && properties.agrpResource)
            return properties.agrpResource.id;
        return null;
    }
    function giveBackProperties() {
        const before = propertiesBeforeFocus;
        propertiesBeforeFocus = null;
        if (before && !shownInProperties())
            propertyEditorActions.setKeyAssignmentResourceSelectedObject(before);
    }

    FocusScope {
        anchors.fill: parent
        onActiveFocusChanged: {
            if (activeFocus) {
                appActions.setCurrentWidgetFocus(10);
                const shown = root.shownInProperties();
                if (shown)
                    root.propertiesBeforeFocus = shown;
                if (propertyEditorActions.clearKeyAssignmentResourceSelectedObject)
                    propertyEditorActions.clearKeyAssignmentResourceSelectedObject();
            }
        }

        Column {
            anchors.fill: parent

            // Header: search, resource types, pending names. The search and
            // CLEAR and SEND stay; the types fold first.
            OverflowRow {
                id: header
                objectName: "nameEditorHeader"
                width: root.shownWidth
                x: root.shownX
                height: 45
                spacing: 6
                leftPadding: 8

                NameEditorSearchBar {
                    id: searchBar
                    readonly property bool overflowKeep: true
                    anchors.verticalCenter: parent.verticalCenter
                    viewModel: viewModel
                    onMaximizeRequested: root.floatAndToggleMaximized()
                }
                // The counts are read by name, so a count change keeps the buttons (and their focus).
                Repeater {
                    objectName: "typeButtons"
                    model: [{ text: "P-P", type: 0, count: "ppNamePendingChangeCount", tip: qsTr("Show all Point-to-Point Names"), shown: true },
                            { text: "PL", type: 1, count: "plNamePendingChangeCount", tip: qsTr("Show all PL Names"), shown: true },
                            { text: "IFB", type: 2, count: "ifbNamePendingChangeCount", tip: qsTr("Show all IFB Names"), shown: true },
                            { text: "IFB SL", type: 14, count: "ifbslNamePendingChangeCount", tip: qsTr("Show all IFB SL Names"), shown: !root.tarnel },
                            { text: "SL", type: 3, count: "slNamePendingChangeCount", tip: qsTr("Show all SL Names"), shown: true },
                            { text: "RY", type: 4, count: "ryNamePendingChangeCount", tip: qsTr("Show all RY Names"), shown: true },
                            { text: "ISO", type: 5, count: "isoNamePendingChangeCount", tip: qsTr("Show all ISO Names"), shown: true },
                            { text: "UR", type: 9, count: "urNamePendingChangeCount", tip: qsTr("Show all UR Names"), shown: true },
                            { text: "AGRP", type: 13, count: "agrpNamePendingChangeCount", tip: qsTr("Show all AGRP Names"), shown: !root.tarnel }]
                    delegate: NameEditorResourceButton {
                        id: typeButton
                        required property var modelData
                        objectName: "typeButton_" + modelData.text
                        anchors.verticalCenter: parent.verticalCenter
                        readonly property bool overflowAvailable: modelData.shown
                        readonly property string overflowText: modelData.tip
                        text: modelData.text
                        selected: root.role === modelData.type
                        changed: appModel[modelData.count] > 0
                        toolTipText: modelData.tip
                        onClicked: nameEditorActions.viewResourceType(modelData.type, 10)
                    }
                }
                Text {
                    objectName: "pendingCount"
                    // No changes is said by the disabled CLEAR and SEND: a
                    // lone 0 reads as a value.
                    readonly property bool overflowAvailable: appModel.resourcePendingChangesCount > 0
                    readonly property bool overflowKeep: true
                    anchors.verticalCenter: parent.verticalCenter
                    text: appModel.resourcePendingChangesCount
                    textFormat: Text.PlainText
                    font: Fonts.defaultFont
                    color: Colors.white
                    HoverHandler { id: pendingHover }
                    TavroToolTip { visible: pendingHover.hovered; contentText: qsTr("Number of pending changes in the Names Editor") }
                }
                TavroButton {
                    id: clearButton
                    objectName: "clearButton"
                    readonly property bool overflowKeep: true
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("CLEAR")
                    enabled: appModel.resourcePendingChangesCount > 0
                    TavroToolTip { visible: clearButton.hovered; contentText: qsTr("Clear pending changes in the Names Editor") }
                    onClicked: nameEditorActions.clearAllNameEditorChanges()
                }
                TavroButton {
                    id: sendButton
                    objectName: "sendButton"
                    readonly property bool overflowKeep: true
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("SEND")
                    enabled: appModel.resourcePendingChangesCount > 0
                    TavroToolTip { visible: sendButton.hovered; contentText: qsTr("Send all pending Names Editor changes to the intercom") }
                    onClicked: nameEditorActions.applyNameEditorChanges()
                }
            }

            NameEditorToolBar {
                id: toolbar
                objectName: "nameEditorToolBar"
                width: root.shownWidth
                x: root.shownX
                height: 54
                leftPadding: 8
                viewModel: viewModel
                role: root.role
                inputNamesAvailable: root.inputNamesAvailable
                trunkedNamesAvailable: root.trunkedNamesAvailable
                unicodeNamesAvailable: root.unicodeNamesAvailable
                extendedDescriptionsAvailable: root.extendedDescriptionsAvailable
                hasSelection: table.hasSelection
                onCopyRequested: table.copy()
                onPasteRequested: table.paste()
                onResetRequested: table.resetToDefault()
                onImportRequested: root.startImport()
                onExportRequested: root.openExportChooser()
            }

            NameEditorTableView {
                id: table
                width: parent.width
                height: parent.height - header.height - toolbar.height
                viewModel: viewModel
                nameModels: appState.nameModels
                // A resource list that was dropped says so: the names are not
                // missing from the intercom.
                emptyText: appModel.intercomConnectionStatus !== 2
                           ? qsTr("No intercom connected. Connect to one to edit its names.")
                           : appModel.droppedAnswerType === 2 && appModel.droppedAnswerText !== ""
                             ? appModel.droppedAnswerText
                             : viewModel && viewModel.searchText !== "" ? qsTr("No name matches the search.")
                                                                        : qsTr("The intercom has no names of this kind.")
                preferredAlphaLength: settings.preferredAlphaLength
                alphaLength: appModel.applicationAlphaLength
                inputNamesAvailable: root.inputNamesAvailable
                trunkedNamesAvailable: root.trunkedNamesAvailable
                unicodeNamesAvailable: root.unicodeNamesAvailable
                extendedDescriptionsAvailable: root.extendedDescriptionsAvailable
                nonLocalScrollAvailable: !root.tarnel
                shownX: root.shownX
                shownWidth: root.shownWidth
            }
        }
    }

    RApplicationSettingsProxy {
        id: settings
        entityAlias: "applicationSettings"
    }
    QFilePathAdapter {
        id: filePathAdapter
    }
    FileChooser {
        id: exportDialog
        objectName: "exportFileDialog"
        title: qsTr("Save Excel Workbook As")
        extension: "xlsx"
        filterText: qsTr("Excel Workbook (*.xlsx)")
        startFolder: root.lastFolder
        onAccepted: path => {
            nameEditorActions.exportNamesToXls(path);
            root.rememberFolder(filePathAdapter.getLocalFileUrl(path));
        }
    }
    FileChooser {
        id: importDialog
        objectName: "importFileDialog"
        opening: true
        title: qsTr("Select an Excel Workbook")
        extension: "xlsx"
        filterText: qsTr("Excel Workbook (*.xlsx)")
        startFolder: root.lastFolder
        onAccepted: path => {
            nameEditorActions.importExcelNames(path);
            root.rememberFolder(filePathAdapter.getLocalFileUrl(path));
        }
    }

    RVisualStateModelProxy {
        id: visualState
        entityAlias: "vsModel"
    }
    DialogHost {
        objectName: "duplicatesLoadingHost"
        active: visualState.isDuplicatesLoadingDialogVisible
        flagAction: appActions.showDuplicatesLoadingDialog
        source: "DuplicatesLoadingDialog.qml"
        onLoaded: root.placeOnEditor(item)
    }
    DialogHost {
        objectName: "changeResultsHost"
        active: visualState.isResourceChangeResultDialogVisible
        flagAction: appActions.showResourceChangeResultsDialog
        source: "ResourceChangeResultsDialog.qml"
        onLoaded: {
            item.results = viewModel.changeResultLists;
            item.summary = Qt.binding(() => viewModel.changeResultSummary);
            root.placeOnEditor(item);
        }
    }
    DialogHost {
        objectName: "exportingHost"
        active: visualState.isExportingToFileDialogVisible
        flagAction: appActions.showExportingToFileDialog
        source: "ExportingToFileDialog.qml"
        onLoaded: {
            item.viewModel = viewModel;
            root.placeOnEditor(item);
        }
    }
    DialogHost {
        objectName: "exportResultHost"
        active: visualState.isExportResultDialogVisible
        flagAction: appActions.showExportResultDialog
        source: "ExportResultDialog.qml"
        onLoaded: {
            item.viewModel = viewModel;
            root.placeOnEditor(item);
        }
    }
    DialogHost {
        objectName: "importWarningHost"
        active: visualState.isResourceImportPendingChangesWarningDialogVisible
        flagAction: appActions.showResourceImportPendingChangesWarningDialog
        source: "ResourceImportPendingChangesWarningDialog.qml"
        onLoaded: {
            item.chooseFile.connect(root.chooseImportFile);
            root.placeOnEditor(item);
        }
    }
    DialogHost {
        objectName: "duplicatesHost"
        active: visualState.isDuplicatesDialogVisible
        flagAction: appActions.showDuplicatesDialog
        source: "DuplicateDialog.qml"
        onLoaded: {
            item.viewModel = viewModel;
            item.editorWidth = root.width;
            item.editorHeight = root.height;
            item.preferredAlphaLength = Qt.binding(() => settings.preferredAlphaLength);
            item.alphaLength = Qt.binding(() => appModel.applicationAlphaLength);
            root.placeOnEditor(item);
        }
    }
}

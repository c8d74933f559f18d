import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import "helpfilePaths.js" as Helpfile

// The workspaces menu: the start-up choice, the auto-saved and the saved
// workspaces, the factory presets and the save and update entries. All file
// work goes through workspaceActions; the menu shows the workspace settings.
MenuPopup {
    id: workspacesMenu

    readonly property string loadedLayout: workspaceSettings.loadedLayout
    readonly property string startupLayout: applicationSettings.startupLayout
    readonly property bool loadedIsUserWorkspace: checkLayoutName(loadedLayout)
    readonly property string updateText: loadedIsUserWorkspace ? qsTr("Update %1").arg(loadedLayout) : qsTr("Update workspace")
    // The separator of preset paths on this platform.
    readonly property string presetFolder: Qt.platform.os === "osx" ? "factory presets/" : "factory presets\\"
    readonly property color backgroundColor: Style.menuBackgroundColor
    readonly property color selectionColor: Style.selectionColor

    // A user workspace: not the auto-saved layout, not empty, not a preset.
    function checkLayoutName(name) {
        return name !== "autoSavedLayout" && name !== "" && name.indexOf("factoryPreset") === -1;
    }
    function beginLoading() {
        window.deleteAllKpEditors();
        workspaceActions.setWorkspaceChanged(false);
    }
    function loadAutoSaved() {
        beginLoading();
        workspaceActions.loadLayout("autoSavedLayout");
        workspacesMenu.close();
    }
    function loadSaved(name) {
        beginLoading();
        workspaceActions.loadLayout(name);
        sortedWorkspaces.invalidate();
        sortedWorkspaces.sort(0);
        // Floating windows resized by the restore mark the workspace
        // changed once more; clear that after the current event.
        Qt.callLater(() => workspaceActions.setWorkspaceChanged(false));
        workspacesMenu.close();
    }
    function loadPreset(state) {
        beginLoading();
        workspaceActions.loadLayout(presetFolder + state);
        workspacesMenu.close();
    }
    function toggleStartup(name) {
        appActions.startupLayoutChanged(startupLayout === name ? "" : name);
    }
    function updateLoaded() {
        workspaceActions.setWorkspaceChanged(false);
        workspaceActions.saveLayout(loadedLayout);
    }
    // The arrow keys walk the menu's own entries and, where their list
    // stands, the saved workspaces: the menu alone passes over the list.
    // Each step is an entry of the menu ({ index }) or a saved row ({ row }).
    function steps() {
        const found = [];
        for (let index = 0; index < count; ++index) {
            const entry = itemAt(index);
            if (entry === savedList) {
                for (let row = 0; row < savedList.count; ++row)
                    found.push({ row: row });
            } else if (entry && entry.activeFocusOnTab && entry.enabled && entry.visible) {
                found.push({ index: index });
            }
        }
        return found;
    }
    function step(from, forward) {
        const all = steps();
        const at = all.findIndex(each => from.savedRow >= 0 ? each.row === from.savedRow : itemAt(each.index) === from);
        const next = all[at + (forward ? 1 : -1)];
        if (at < 0 || !next)
            return;
        if (next.row === undefined) {
            savedList.currentIndex = -1;
            currentIndex = next.index;
            return;
        }
        // The menu lets go of its own entry first, then the row takes the focus.
        for (let index = 0; index < count; ++index)
            if (itemAt(index) === savedList)
                currentIndex = index;
        savedList.currentIndex = next.row;
        savedList.positionViewAtIndex(next.row, ListView.Contain);
        const row = savedList.itemAtIndex(next.row);
        if (row)
            row.forceActiveFocus(Qt.TabFocusReason);
    }

    implicitWidth: 266
    topPadding: 0
    // Room under the last entry, inside the rounded border: as much as the
    // other menus leave.
    bottomPadding: 8
    leftPadding: 2
    rightPadding: 2
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Each opening starts above the first entry, as the menu's own keys do,
    // not on the row the keyboard was on last time.
    onAboutToShow: {
        currentIndex = -1;
        savedList.currentIndex = -1;
        savedList.focus = false;
    }
    // Whether the presets opened from the keyboard: they then take it.
    property bool byKeyboard: false
    delegate: WorkspacesMenuDelegate {
        onStepRequested: forward => workspacesMenu.step(this, forward)
        onHoveredChanged: if (hovered)
            workspacesMenu.byKeyboard = false
        Keys.onPressed: workspacesMenu.byKeyboard = true
    }

    background: Rectangle {
        implicitWidth: 266
        color: workspacesMenu.backgroundColor
        border.color: Style.menuDividerColor
        border.width: 1
        radius: 4
    }

    RWorkspaceSettingsProxy {
        id: workspaceSettings
        entityAlias: "workspaceSettings"
    }
    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }
    WorkspaceListSortProxyModel {
        id: sortedWorkspaces
        sourceModel: workspaceSettings.workspaceFiles
        workspaceFileCount: workspaceSettings.workspaceFiles ? workspaceSettings.workspaceFiles.rowCount() : 0
    }
    ButtonGroup {
        id: rows
        exclusive: true
    }
    Shortcut {
        sequences: ["F1", "Ctrl+Shift+H"]
        enabled: workspacesMenu.opened
        onActivated: Helpfile.openWorkspacesHelpFile()
    }

    Item {
        implicitWidth: 262
        implicitHeight: 18
        Text {
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.rightMargin: 7
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Startup")
            color: Style.textColor.normal
            font: Fonts.extraSmall
        }
    }
    WorkspacesMenuListViewDelegate {
        objectName: "autoSavedEntry"
        isAutoSavedLayout: true
        text: qsTr("Last used (auto save)")
        ButtonGroup.group: rows
        selected: workspacesMenu.loadedLayout === "autoSavedLayout"
        startup: workspacesMenu.startupLayout === "autoSavedLayout"
        onTriggered: workspacesMenu.loadAutoSaved()
        onSetStartupLayout: workspacesMenu.toggleStartup("autoSavedLayout")
        onStepRequested: forward => workspacesMenu.step(this, forward)
    }
    ListView {
        id: savedList
        objectName: "savedList"
        implicitWidth: 262
        implicitHeight: Math.min(contentHeight, 200)
        keyNavigationEnabled: true
        // No row is current until the arrow keys reach one.
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        snapMode: ListView.SnapToItem
        clip: true
        highlight: Rectangle {
            color: workspacesMenu.selectionColor
        }
        model: sortedWorkspaces
        // Each row's entity is its WorkspaceFile.
        delegate: WorkspacesMenuListViewDelegate {
            required property var modelData
            required property int index
            savedRow: index
            width: savedList.width
            text: modelData ? modelData.fileName : ""
            changed: modelData ? modelData.workspace_changed : false
            ButtonGroup.group: rows
            selected: workspacesMenu.loadedLayout === text
            startup: workspacesMenu.startupLayout === text
            onTriggered: workspacesMenu.loadSaved(text)
            onSetStartupLayout: workspacesMenu.toggleStartup(text)
            onDeleteRequested: workspaceActions.deleteLayout(text)
            onStepRequested: forward => workspacesMenu.step(this, forward)
        }
        ScrollBar.vertical: ScrollBar {
            policy: savedList.contentHeight > savedList.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            minimumSize: 0.1
            stepSize: 1
        }
        Component.onCompleted: sortedWorkspaces.sort(0)
    }
    MenuSeparator {
        contentItem: Rectangle {
            implicitWidth: 262
            implicitHeight: 1
            color: Style.menuDividerColor
        }
        topPadding: 13
        bottomPadding: 13
    }
    MenuPopup {
        id: presets
        objectName: "presetsMenu"
        title: qsTr("Factory Presets")
        implicitWidth: 537
        implicitHeight: 312
        topPadding: 14
        leftPadding: 10
        background: Rectangle {
            color: workspacesMenu.backgroundColor
        }
        // Its presets are no menu entries: opened by the keyboard, it starts
        // on the first and the arrows walk their grid; Left from its left
        // column goes back.
        onOpened: if (workspacesMenu.byKeyboard)
            presetGrid.presetAt(0).forceActiveFocus(Qt.TabFocusReason)
        Column {
            id: presetGrid
            function presetAt(at) {
                return children[Math.floor(at / 2)].children[at % 2];
            }
            spacing: 10
            Keys.onPressed: event => {
                let at = -1;
                for (let each = 0; each < 4; ++each)
                    if (presetAt(each).activeFocus)
                        at = each;
                if (at < 0)
                    return;
                const column = at % 2;
                const row = Math.floor(at / 2);
                let next = at;
                if (event.key === Qt.Key_Right)
                    next = row * 2 + 1;
                else if (event.key === Qt.Key_Left && column === 1)
                    next = row * 2;
                else if (event.key === Qt.Key_Down)
                    next = 2 + column;
                else if (event.key === Qt.Key_Up)
                    next = column;
                else if (event.key === Qt.Key_Left)
                    presets.close();
                else
                    return;
                presetAt(next).forceActiveFocus(Qt.TabFocusReason);
                event.accepted = true;
            }
            Repeater {
                model: [["factoryPreset1", "factoryPreset2"], ["factoryPreset3", "factoryPreset4"]]
                delegate: Row {
                    id: group
                    required property var modelData
                    spacing: 9
                    Repeater {
                        model: group.modelData
                        delegate: WorkspacesPresetIcon {
                            required property string modelData
                            objectName: modelData
                            state: modelData
                            onClosePopup: workspacesMenu.close()
                            onClicked: workspacesMenu.loadPreset(modelData)
                        }
                    }
                }
            }
        }
    }
    MenuSeparator {
        contentItem: Rectangle {
            implicitWidth: 262
            implicitHeight: 1
            color: Style.menuDividerColor
        }
        topPadding: 13
        bottomPadding: 13
    }
    WorkspacesMenuDelegate {
        objectName: "saveEntry"
        text: qsTr("Save layout as ...")
        imageVisible: true
        onTriggered: appActions.showWorkspacesSavePopup(true)
        onStepRequested: forward => workspacesMenu.step(this, forward)
    }
    WorkspacesMenuDelegate {
        objectName: "updateEntry"
        text: workspacesMenu.updateText
        enabled: workspacesMenu.loadedIsUserWorkspace
        onTriggered: workspacesMenu.updateLoaded()
        onStepRequested: forward => workspacesMenu.step(this, forward)
    }
}

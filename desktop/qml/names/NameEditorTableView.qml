// The names table: the rows of the application's names through the
// duplicate, resource type and search proxies, with their group and column
// titles, pending colours and duplicate marks, the cell selection and its
// keys, the context menu, the edit popup and the paste warning. The name
// editor shows it for one resource type; the duplicates dialog shows it in
// duplicate mode over every type.
import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import App.Component 1.0
import ClipboardAdapter 1.0
import TableViewSelectionAdapter 1.0
import NameTableViewItemSelectionModel 1.0
import "utility.js" as Utility
import "listKeys.js" as ListKeys
import App.OutsideText

FocusScope {
    id: root

    property var viewModel: null
    property int preferredAlphaLength: 0
    property bool inputNamesAvailable: false
    property bool trunkedNamesAvailable: false
    property bool unicodeNamesAvailable: false
    property bool extendedDescriptionsAvailable: false
    property bool nonLocalScrollAvailable: true
    property bool duplicateFilterActive: false
    property bool showResourceType: false
    property var nameModels: null
    property int alphaLength: 0
    // What the table says while it has no rows, centred in the part of it
    // its window shows (all of it unless a body scrolls it sideways).
    property string emptyText: ""
    property real shownX: 0
    property real shownWidth: width

    readonly property alias selectionModel: selection
    readonly property bool hasSelection: selection.hasSelection
    readonly property alias searchModel: searchModel
    readonly property alias popup: popup
    readonly property int role: viewModel ? viewModel.activeRole : 0
    readonly property int columnCount: 21

    // The width of each of the 21 columns; 0 hides a column.
    function columnWidth(column) {
        const vm = viewModel;
        if (!vm)
            return 0;
        const forms = [vm.are4CharNamesShown, vm.are6CharNamesShown, vm.are8CharNamesShown,
                       unicodeNamesAvailable && vm.areUnicodeNamesShown];
        const formWidths = [60, 80, 104, 136];
        const scrolls = vm.areScrollEnablesShown && !duplicateFilterActive;
        switch (column) {
        case 0: return 18;
        case 1: return showResourceType ? 37 : 0;
        case 2: return 37;
        case 3: case 4: case 5: case 6:
            return forms[column - 3] ? formWidths[column - 3] : 0;
        case 7: case 8: case 9: case 10:
            return inputNamesAvailable && vm.areInputNamesShown && role === 0 && forms[column - 7]
                    ? formWidths[column - 7] : 0;
        case 11: return vm.isDescription1Shown ? 266 : 0;
        case 12: return extendedDescriptionsAvailable && vm.isDescription2Shown && role !== 13 ? 266 : 0;
        case 13: return scrolls ? 60 : 0;
        case 14: case 15: return scrolls && nonLocalScrollAvailable && role !== 13 ? 60 : 0;
        case 16: return scrolls && nonLocalScrollAvailable && (role === 0 || role === 2) ? 60 : 0;
        case 17: case 18: case 19: case 20:
            return trunkedNamesAvailable && vm.areTrunkedNamesShown && role !== 13 && forms[column - 17]
                    ? formWidths[column - 17] : 0;
        }
        return 0;
    }
    // The last shown column takes the room the others leave beside the
    // vertical bar: the duplicates dialog's table fills its dialog rather
    // than a part of it.
    property bool lastColumnFills: false
    // Every input of the rules above, so that one change re-lays the table out.
    readonly property var ruleWidths: {
        const all = [];
        for (let column = 0; column < columnCount; ++column)
            all.push(columnWidth(column));
        return all;
    }
    readonly property real columnsWidth: ruleWidths.reduce((sum, width) => sum + width, 0)
    readonly property var widths: {
        const all = ruleWidths.slice();
        const last = all.reduce((found, width, column) => width > 0 ? column : found, -1);
        if (lastColumnFills && last >= 0)
            all[last] += Math.max(0, Math.floor(table.width) - columnsWidth);
        return all;
    }
    readonly property int rowHeight: 24
    // What each column's cells show: whose value ("resource" or "input"), the
    // property, and the row's duplicate flag for it. One table for every cell,
    // so that making a cell builds none of it.
    readonly property var cellFields: ({
        3: ["resource", "alpha_4", "alpha4_isDuplicate"], 4: ["resource", "alpha_6", "alpha6_isDuplicate"],
        5: ["resource", "alpha_8", "alpha8_isDuplicate"], 6: ["resource", "alpha_8U", "alpha8U_isDuplicate"],
        7: ["input", "alpha_4", "inputAlpha4_isDuplicate"], 8: ["input", "alpha_6", "inputAlpha6_isDuplicate"],
        9: ["input", "alpha_8", "inputAlpha8_isDuplicate"], 10: ["input", "alpha_8U", "inputAlpha8U_isDuplicate"],
        11: ["resource", "description", ""], 12: ["resource", "descriptionEx", ""],
        13: ["resource", "isScrollLocalSet", ""], 14: ["resource", "isScrollTesselEditSet", ""],
        15: ["resource", "isScrollTrunkSet", ""], 16: ["resource", "isScrollTramselTovinSet", ""],
        17: ["resource", "trunkedAlpha_4", "trunkAlpha4_isDuplicate"],
        18: ["resource", "trunkedAlpha_6", "trunkAlpha6_isDuplicate"],
        19: ["resource", "trunkedAlpha_8", "trunkAlpha8_isDuplicate"],
        20: ["resource", "trunkedAlpha_8U", "trunkAlpha8U_isDuplicate"] })
    // The table's own bars, beside its rows and columns, once they outgrow it.
    ScrollBarsNeeded {
        id: bars
        contentWidth: root.columnsWidth
        contentHeight: table.rows * root.rowHeight
        width: root.width
        height: root.height - titlesView.height
    }
    onWidthsChanged: {
        table.contentX = 0;
        table.forceLayout();
    }

    // The header's groups: title and columns. In duplicate mode the rows are
    // of every type: no one type names them.
    readonly property var groups: [
        { title: duplicateFilterActive ? "" : Utility.resourceTypeToString(role), first: 0, last: 2 },
        { title: qsTr("Names"), first: 3, last: 6 },
        { title: qsTr("Input Names"), first: 7, last: 10 },
        { title: qsTr("Descriptions"), first: 11, last: 12 },
        { title: qsTr("Scroll Enables"), first: 13, last: 16 },
        { title: qsTr("Trunked Names"), first: 17, last: 20 }]
    function spanWidth(group) {
        let sum = 0;
        for (let column = group.first; column <= group.last; ++column)
            sum += widths[column];
        return sum;
    }
    // Counts the model's changes that may change its headers: the titles read
    // them again, since a header read before the names came stays blank.
    property int headerRevision: 0
    Connections {
        target: searchModel
        function onModelReset() { ++root.headerRevision }
        function onLayoutChanged() { ++root.headerRevision }
        function onRowsInserted() { ++root.headerRevision }
        function onRowsRemoved() { ++root.headerRevision }
        function onHeaderDataChanged() { ++root.headerRevision }
    }
    // A column's title; the form of the preferred alpha length carries "*".
    function columnTitle(column) {
        const title = root.headerRevision >= 0 ? searchModel.headerData(column, Qt.Horizontal) || "" : "";
        const form = column >= 3 && column <= 6 ? column - 3
                   : column >= 7 && column <= 10 ? column - 7
                   : column >= 17 ? column - 17 : -1;
        return form >= 0 && form === preferredAlphaLength ? title + "*" : title;
    }

    // The selection as the name editor's actions take it.
    function selectionList() {
        return tableSelection.convertItemSelectionModelToString(selection);
    }
    function copy() {
        clipboard.setText("");
        nameEditorActions.copyNames(selectionList());
    }
    function resetToDefault() {
        nameEditorActions.resetResourceToDefault(selectionList());
    }
    function toggleCheckBoxes() {
        nameEditorActions.toggleCheckBoxes(selectionList());
    }
    function selectAll() {
        tableSelection.selectAll(selection);
    }
    function copyDuplicates() {
        selectAll();
        copy();
    }
    function rowId(row) {
        return searchModel.data(searchModel.index(row, 0), 260);
    }
    // Pastes at the current cell; with rows hidden by the search, a text of
    // several lines first asks.
    function paste() {
        if (!clipboard.hasText)
            return;
        const lines = clipboard.getText().split(/\r\n|\r|\n/).filter(line => line.trim().length > 0);
        const everyRowShown = searchModel.rowCount() === typeModel.rowCount();
        if (everyRowShown || lines.length === 1)
            pasteAtCurrentCell();
        else
            pasteWarning.open();
    }
    function pasteAtCurrentCell() {
        const current = selection.currentIndex;
        const row = current.row >= 0 ? current.row : 0;
        const column = current.column >= 0 ? current.column : 3;
        if (row >= searchModel.rowCount())
            return;
        nameEditorActions.pasteNames(rowId(row), row, column);
    }

    // The next column the selection takes in the step's direction (the change
    // dot, the number and the shown columns), or -1 past the last or first.
    function selectableColumnFrom(column, step) {
        for (let next = column + step; next >= 0 && next <= 20; next += step)
            if (next === 0 || next === 2 || root.widths[next] > 0)
                return next;
        return -1;
    }
    // Home and End: the first and last cell of the row, with Ctrl of the
    // first and last row; Page Up and Page Down: a page of rows up or down.
    // Whether the key was one of them.
    function moveByListKey(key, toFirstOrLastRow) {
        const current = selection.currentIndex;
        const rows = searchModel.rowCount();
        const rowKey = key === Qt.Key_PageUp || key === Qt.Key_PageDown;
        if (rows === 0 || !rowKey && key !== Qt.Key_Home && key !== Qt.Key_End)
            return false;
        const row = rowKey || toFirstOrLastRow ? ListKeys.rowFor(key, current.row, rows, ListKeys.pageRows(table.height, rowHeight))
                                               : Math.max(current.row, 0);
        const column = key === Qt.Key_Home ? 0 : key === Qt.Key_End ? selectableColumnFrom(columnCount, -1)
                     : current.column >= 0 ? current.column : selectableColumnFrom(0, 1);
        tableSelection.normalClick(row, column, selection);
        table.revealCurrentCell();
        return true;
    }
    // The row's names in the popup, the field of the cell's column focused.
    function openPopup(row, column) {
        if (row < 0 || row >= searchModel.rowCount())
            return;
        table.editedRow = row;
        tableSelection.normalClick(row, 2, selection);
        nameEditorActions.fillNameChangeViewModel(rowId(row));
        const fields = { 3: "name_0", 4: "name_1", 5: "name_2", 6: "name_3", 7: "input_0", 8: "input_1",
                         9: "input_2", 10: "input_3", 17: "trunked_0", 18: "trunked_1", 19: "trunked_2",
                         20: "trunked_3" };
        const byLength = ["name_0", "name_1", "name_2", "name_3"];
        popup.initialField = fields[column] || byLength[alphaLength] || "name_0";
        popup.open();
    }
    function stepPopup(step) {
        const next = table.editedRow + step;
        if (next < 0 || next >= searchModel.rowCount())
            return;
        table.editedRow = next;
        tableSelection.normalClick(next, 2, selection);
        table.revealCurrentCell();
        nameEditorActions.fillNameChangeViewModel(rowId(next));
    }
    // A cell's column as a screen reader says it: "Names 4", "Descriptions 1".
    function cellColumn(column) {
        const group = groups.find(each => column >= each.first && column <= each.last);
        const groupTitle = group ? group.title : "";
        const heading = searchModel.headerData(column, Qt.Horizontal) || "";
        return groupTitle !== "" && heading !== "" ? groupTitle + " " + heading : groupTitle + heading;
    }
    // A cell's row as a screen reader says it: "P-P 2".
    function cellRow(row) {
        const number = searchModel.data(searchModel.index(row, 2), 258) || "";
        const kind = duplicateFilterActive ? "" : Utility.resourceTypeToString(role) + " ";
        return kind + number;
    }
    function resourceNumberText(row) {
        const number = String(searchModel.data(searchModel.index(row, 2), 258) || 0);
        return "#" + "000".substring(number.length) + number;
    }

    QClipboard {
        id: clipboard
    }
    QTableViewSelection {
        id: tableSelection
    }
    QNameTableViewItemSelectionModel {
        id: selection
        objectName: "nameSelection"
        model: searchModel
        isResourceTypeVisible: root.widths[1] > 0
        isName4Visible: root.widths[3] > 0
        isName6Visible: root.widths[4] > 0
        isName8Visible: root.widths[5] > 0
        isName8UVisible: root.widths[6] > 0
        isInput4Visible: root.widths[7] > 0
        isInput6Visible: root.widths[8] > 0
        isInput8Visible: root.widths[9] > 0
        isInput8UVisible: root.widths[10] > 0
        isDescription1Visible: root.widths[11] > 0
        isDescription2Visible: root.widths[12] > 0
        isLocalScrollEnableVisible: root.widths[13] > 0
        isRemoteClientScrollEnableVisible: root.widths[14] > 0
        isRemoteKeypanelScrollEnableVisible: root.widths[15] > 0
        isTramselScrollEnableVisible: root.widths[16] > 0
        isTrunked4Visible: root.widths[17] > 0
        isTrunked6Visible: root.widths[18] > 0
        isTrunked8Visible: root.widths[19] > 0
        isTrunked8UVisible: root.widths[20] > 0
    }

    NameDuplicateFilterProxyModel {
        id: duplicateModel
        sourceModel: root.nameModels
        filterActive: root.duplicateFilterActive
    }
    NameResourceTypeFilterProxyModel {
        id: typeModel
        sourceModel: duplicateModel
        isFilterActive: !root.duplicateFilterActive
        targetResourceType: root.role
        onTargetResourceTypeChanged: table.contentX = 0
    }
    NameSearchProxyModel {
        id: searchModel
        objectName: root.duplicateFilterActive ? "duplicateSearchModel" : "nameSearchModel"
        sourceModel: typeModel
        minSearchLength: 2
        searchByPortNumber: true
        searchQuery: root.viewModel ? root.viewModel.searchText : ""
        isCaseSensitive: root.viewModel ? root.viewModel.isMatchCaseActive : false
        isMatchWholeWord: root.viewModel ? root.viewModel.isWholeWordActive : false
        isInvertedMatch: root.viewModel ? root.viewModel.isExcludeMatchesActive : false
        isResourceTypeEnabled: root.viewModel ? root.viewModel.isResourceTypeShown : false
        is4CharNamesEnabled: root.widths[3] > 0
        is6CharNamesEnabled: root.widths[4] > 0
        is8CharNamesEnabled: root.widths[5] > 0
        isUnicodeNamesEnabled: root.widths[6] > 0
        isInputAlphasEnabled: root.widths[7] > 0 || root.widths[10] > 0
        isTrunkedAlphasEnabled: root.widths[17] > 0 || root.widths[20] > 0
        isDescriptionSearchEnabled: root.widths[11] > 0
        isDescriptionExSearchEnabled: root.widths[12] > 0
    }

    // Group titles over the column titles, scrolled across with the table.
    Flickable {
        id: titlesView
        objectName: "nameTitlesView"
        width: table.width
        height: titles.height
        clip: true
        interactive: false
        contentWidth: table.contentWidth
        contentHeight: titles.height
        contentX: table.contentX
        Column {
            id: titles
            width: table.contentWidth
            Row {
                objectName: "groupTitles"
                height: 20
                Repeater {
                    model: root.groups
                    delegate: Rectangle {
                        id: groupTitle
                        required property var modelData
                        required property int index
                        objectName: "groupTitle_" + index
                        readonly property string title: modelData.title
                        width: root.spanWidth(modelData)
                        visible: width > 0
                        height: 20
                        color: Colors.tabsUnselected
                        border.color: Style.windowBackgroundColor
                        clip: true
                        Text {
                            anchors.centerIn: parent
                            text: groupTitle.modelData.title
                            textFormat: Text.PlainText
                            font: Fonts.defaultBold
                            color: Colors.grey_text_2
                        }
                    }
                }
            }
            Row {
                objectName: "columnTitles"
                height: 20
                Repeater {
                    model: root.columnCount
                    delegate: Rectangle {
                        id: columnTitle
                        required property int index
                        objectName: "columnTitle_" + index
                        readonly property string title: root.columnTitle(index)
                        width: root.widths[index]
                        visible: width > 0
                        height: 20
                        color: Colors.tabsUnselected
                        border.color: Style.windowBackgroundColor
                        clip: true
                        Text {
                            anchors.centerIn: parent
                            text: parent.title
                            textFormat: Text.PlainText
                            font: Fonts.defaultFont
                            color: Colors.grey_text_2
                        }
                    }
                }
            }
        }
    }

    TableView {
        id: table
        objectName: "nameTable"
        anchors.top: titlesView.bottom
        anchors.left: parent.left
        width: root.width - (bars.vertical ? bars.barSize : 0)
        height: bars.height - (bars.horizontal ? bars.barSize : 0)
        contentWidth: root.widths.reduce((sum, width) => sum + width, 0)
        contentHeight: rows * root.rowHeight
        clip: true
        focus: true
        // The last stop of the editor's Tab order, after the toolbar, and one
        // stop: the arrows and the keys below move the current cell, Tab and
        // Shift+Tab leave the table.
        activeFocusOnTab: true
        keyNavigationEnabled: false
        interactive: false
        boundsBehavior: Flickable.StopAtBounds
        model: searchModel
        selectionModel: selection
        columnWidthProvider: column => root.widths[column]
        property int editedRow: -1
        Accessible.role: Accessible.Table
        Accessible.name: root.duplicateFilterActive ? qsTr("Duplicate names") : qsTr("Names")
        // The current cell, which a screen reader hears as focused while the
        // table has the keyboard: the table itself is one stop.
        property Item announcedItem: null
        // The keys move the current cell into view, scrolling either way, at
        // once. Rows and columns have known sizes, so the place is worked out
        // here: the view's own positioning left rows it had not loaded yet
        // out of sight.
        function revealCurrentCell() {
            const current = selection.currentIndex;
            if (current.row < 0)
                return;
            const top = current.row * root.rowHeight;
            if (top < contentY)
                contentY = top;
            else if (top + root.rowHeight > contentY + height)
                contentY = Math.max(0, top + root.rowHeight - height);
            const left = root.widths.slice(0, current.column).reduce((sum, width) => sum + width, 0);
            const right = left + (root.widths[current.column] || 0);
            if (left < contentX)
                contentX = left;
            else if (right > contentX + width)
                contentX = Math.min(left, right - width);
        }

        ScrollBar.vertical: ScrollBar {
            id: verticalBar
            objectName: "nameTableVerticalBar"
            parent: root
            x: table.width
            y: table.y
            width: bars.barSize
            height: table.height
            visible: bars.vertical
            policy: ScrollBar.AlwaysOn
        }
        ScrollBar.horizontal: ScrollBar {
            id: horizontalBar
            objectName: "nameTableHorizontalBar"
            parent: root
            y: table.y + table.height
            width: table.width
            height: bars.barSize
            visible: bars.horizontal
            policy: ScrollBar.AlwaysOn
        }
        // A notch scrolls 20 px; Shift (or a sideways wheel) scrolls across.
        WheelHandler {
            onWheel: event => {
                const sideways = (event.modifiers & Qt.ShiftModifier) !== 0
                               || Math.abs(event.angleDelta.x) > Math.abs(event.angleDelta.y);
                const delta = sideways && event.angleDelta.x !== 0 ? event.angleDelta.x : event.angleDelta.y;
                if (delta === 0)
                    return;
                const step = delta > 0 ? -20 : 20;
                if (sideways)
                    table.contentX = Math.max(0, Math.min(table.contentX + step, table.contentWidth - table.width));
                else
                    table.contentY = Math.max(0, Math.min(table.contentY + step, table.contentHeight - table.height));
            }
        }

        Keys.onPressed: event => {
            if (popup.opened)
                return;
            const control = event.modifiers & Qt.ControlModifier;
            const shift = event.modifiers & Qt.ShiftModifier;
            const arrows = [Qt.Key_Up, Qt.Key_Down, Qt.Key_Left, Qt.Key_Right];
            if (!shift && root.moveByListKey(event.key, control !== 0)) {
                event.accepted = true;
                return;
            }
            if (event.key === Qt.Key_Escape) {
                selection.clearSelection();
            } else if (arrows.includes(event.key)) {
                if (shift)
                    tableSelection.shiftArrow(event.key, selection);
                else
                    tableSelection.arrowKey(event.key, selection);
                table.revealCurrentCell();
            } else if (event.key === Qt.Key_Space) {
                root.toggleCheckBoxes();
            } else if (control && event.key === Qt.Key_A) {
                root.selectAll();
            } else if (control && event.key === Qt.Key_C) {
                root.copy();
            } else if (control && event.key === Qt.Key_V) {
                root.paste();
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                const current = selection.currentIndex;
                if (current.row < 0 || current.column === 2) {
                    event.accepted = false;
                    return;
                }
                root.openPopup(current.row, current.column);
            } else {
                event.accepted = false;
                return;
            }
            event.accepted = true;
        }

        delegate: Rectangle {
            id: cell
            required property int row
            required property int column
            required property bool selected
            required property bool current
            required property var modelData
            required property string roleType

            readonly property var item: modelData ? modelData.intercomManagerItemViewModel : null
            readonly property var resource: item ? item.keyAssignmentResource : null
            readonly property var input: item ? item.inputAlphaResource : null
            // What the cell shows: the entity, its property, and the row's duplicate flag.
            readonly property var field: root.cellFields[column] || null
            readonly property var owner: !field ? null : field[0] === "input" ? input : resource
            readonly property var value: owner ? owner[field[1]] : undefined
            readonly property bool pending: owner ? owner[field[1] + "_changed"] === true : false
            readonly property bool duplicate: root.duplicateFilterActive && field && field[2] !== "" && modelData
                                              ? modelData[field[2]] === true : false
            readonly property string shownText: {
                if (column === 0 || roleType === "boolValue")
                    return "";
                if (column === 1)
                    return resource ? Utility.getRole(resource) : "";
                if (column === 2)
                    return resource ? String(resource.keyAssignmentIndex) : "";
                return value === undefined || value === null ? "" : String(value);
            }

            // Read as a cell of the grid: its column and text ("Names 4:
            // BETA"), its column alone where it shows none; the first column
            // only marks a row's pending change.
            readonly property string columnName: root.headerRevision >= 0 ? root.cellColumn(column) : ""
            Accessible.role: Accessible.Cell
            Accessible.name: (columnName !== "" && shownText !== "" ? columnName + ": " + shownText
                            : columnName !== "" ? columnName : shownText !== "" ? shownText
                            : pending ? qsTr("Pending change") : qsTr("No change"))
                           + (duplicate ? ", \u26A0 " + qsTr("duplicate") : "")
            // The current cell says its row as a reader comes to it.
            Accessible.description: current ? root.cellRow(row) : ""
            Accessible.selectable: true
            Accessible.selected: selected
            onCurrentChanged: {
                if (current)
                    table.announcedItem = cell;
                else if (table.announcedItem === cell)
                    table.announcedItem = null;
            }
            Component.onCompleted: if (current) table.announcedItem = cell
            TableView.onReused: if (current) table.announcedItem = cell
            TableView.onPooled: if (table.announcedItem === cell) table.announcedItem = null
            implicitHeight: root.rowHeight
            color: selected ? Style.selectionColor : (row % 2 ? Colors.tabsUnselected : Style.windowBackgroundColor)
            border.width: current ? 1 : 0
            border.color: Style.selectionBorderColor
            clip: true

            Rectangle {
                objectName: "changeDot"
                visible: cell.column === 0 && cell.item !== null && cell.item.changeCount > 0
                anchors.centerIn: parent
                width: 6
                height: 6
                radius: 3
                color: Colors.pendingChanges
            }
            Text {
                textFormat: Text.PlainText
                objectName: "duplicateMark"
                visible: cell.duplicate
                anchors.left: parent.left
                anchors.leftMargin: 2
                anchors.verticalCenter: parent.verticalCenter
                text: "\u26A0"
                font: Fonts.defaultFont
                color: Style.textColor.error
            }
            Text {
                objectName: "cellText"
                anchors.fill: parent
                anchors.leftMargin: cell.duplicate ? 16 : 4
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                font: Fonts.defaultFont
                color: cell.pending ? Colors.pendingChanges : Colors.white
                text: OutsideText.shown(cell.shownText)
            }
            // A check box only in the columns of flags: most cells show text.
            Loader {
                active: cell.roleType === "boolValue"
                anchors.centerIn: parent
                sourceComponent: TavroCheckBox {
                    objectName: "scrollCheckBox"
                    // Space on the cell toggles it: the table stays one Tab stop.
                    focusPolicy: Qt.NoFocus
                    // One per row and column: the name says whose it is.
                    Accessible.name: root.columnTitle(cell.column) + ", " +
                                     (cell.resource ? Utility.getRole(cell.resource) + " " + cell.resource.keyAssignmentIndex : "")
                    checked: cell.value === true
                    palette.text: cell.pending ? Colors.pendingChanges : Colors.white
                    onToggled: {
                        const toggles = { 13: "toggleLocalKeypanels", 14: "toggleRemoteClients",
                                          15: "toggleRemoteKeyPanels", 16: "toggleTramsel" };
                        if (cell.resource)
                            propertyEditorActions[toggles[cell.column]](cell.resource.id);
                        checked = Qt.binding(() => cell.value === true);
                    }
                }
            }
            TapHandler {
                acceptedButtons: Qt.LeftButton
                onTapped: {
                    table.forceActiveFocus();
                    const wholeRow = cell.column === 0 || cell.column === 2;
                    if (point.modifiers & Qt.ShiftModifier)
                        tableSelection.shiftClick(cell.row, cell.column, selection);
                    else
                        tableSelection.normalClick(cell.row, cell.column, selection);
                    if (wholeRow)
                        root.selectRow(cell.row);
                    table.editedRow = cell.row;
                }
                onDoubleTapped: root.openPopup(cell.row, cell.column)
            }
            TapHandler {
                acceptedButtons: Qt.RightButton
                onTapped: {
                    table.forceActiveFocus();
                    tableSelection.rightClick(cell.row, cell.column, selection);
                    contextMenu.row = cell.row;
                    contextMenu.column = cell.column;
                    contextMenu.popup();
                }
            }
        }
    }

    function selectRow(row) {
        if (row < 0 || row >= searchModel.rowCount())
            return;
        tableSelection.normalClick(row, 0, selection);
        for (let column = 1; column < columnCount; ++column)
            if (widths[column] > 0)
                tableSelection.shiftClick(row, column, selection);
    }

    MenuPopup {
        id: contextMenu
        objectName: "nameContextMenu"
        property int row: -1
        property int column: -1
        ContextMenuItem {
            objectName: "copyItem"
            text: qsTr("Copy") + "\tCtrl+C"
            onTriggered: root.copy()
        }
        ContextMenuItem {
            objectName: "pasteItem"
            text: qsTr("Paste") + "\tCtrl+V"
            enabled: clipboard.hasText
            onTriggered: root.paste()
        }
        ContextMenuItem {
            objectName: "resetItem"
            text: qsTr("Set to Default")
            warning: true
            onTriggered: root.resetToDefault()
        }
        ContextMenuSeparator {}
        ContextMenuItem {
            id: editEntry
            objectName: "editItem"
            text: qsTr("Edit Names for ") + (contextMenu.row >= 0 ? root.resourceNumberText(contextMenu.row) : "")
                  + "\t" + (Qt.platform.os === "windows" ? "Enter" : "Return")
            onTriggered: root.openPopup(contextMenu.row, contextMenu.column)
        }
    }

    EditNamePopup {
        id: popup
        parent: root
        isDuplicateDialog: root.duplicateFilterActive
        editViewModel: root.viewModel && root.viewModel.data ? root.viewModel.data.editNameVm : null
        readonly property var resource: editViewModel && editViewModel.nameModel && editViewModel.nameModel.intercomManagerItemViewModel
                                        ? editViewModel.nameModel.intercomManagerItemViewModel.keyAssignmentResource : null
        resourceIndex: resource ? resource.keyAssignmentIndex : 0
        resourceType: resource ? resource.role : 0
        typeText: ["PP", "PL", "IFB", "SL", "RY", "ISO", "SPCL", "", "", "UR", "", "", "", "AGRP", "IFB SL"][resourceType] || ""
        showInputNames: root.inputNamesAvailable && resourceType === 0
        showTrunkedNames: root.trunkedNamesAvailable && resourceType !== 13
        showUnicodeNames: root.unicodeNamesAvailable
        showSecondDescription: root.extendedDescriptionsAvailable && resourceType !== 13
        longDescriptions: intercomForPopup.uses32CharacterUnicodeDescriptions
        onPreviousRequested: root.stepPopup(-1)
        onNextRequested: root.stepPopup(1)
        onClosed: table.forceActiveFocus()
    }
    RIntercomDeviceProxy {
        id: intercomForPopup
        entityAlias: "activeIntercom"
    }
    RApplicationStateProxy {
        id: appStateForSearch
        entityAlias: "appState"
    }
    // Answers that change many names say so with resort: what the search
    // tested of the old names no longer holds. A few renamed rows are told
    // to the names list alone, and the search tests those again.
    Connections {
        target: appStateForSearch.intercomManagerItemViewModels
        function onResort() { searchModel.forgetTestedRows() }
    }
    Connections {
        target: root.nameModels
        ignoreUnknownSignals: true
        function onResort() { searchModel.forgetTestedRows() }
    }

    FilteredListWarningDialog {
        id: pasteWarning
        objectName: "pasteWarning"
        onProceed: root.pasteAtCurrentCell()
    }
    EmptyListNote {
        anchors.centerIn: undefined
        x: root.shownX + (root.shownWidth - width) / 2
        y: table.y + (table.height - height) / 2
        width: Math.min(implicitWidth, root.shownWidth - 24)
        visible: table.rows === 0 && text !== ""
        text: root.emptyText
    }
}

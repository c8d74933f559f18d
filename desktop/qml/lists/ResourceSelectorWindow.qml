import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "utility.js" as Utility
import "listKeys.js" as ListKeys
import App.OutsideText

// The searchable list of a resource selector, under its button: number,
// name and descriptions of each resource of one kind. Up and Down move
// through the rows from the search field, Enter or a double click picks
// one; one matching row becomes current by itself.
Popup {
    id: root

    required property int activeKeyAssignmentIndex
    required property string searchPlaceHolderText
    required property int resourceType
    property var model: null
    property real parentItemWidth: 0
    property bool isSortedByAlpha: false
    // The resource a row shows: the row's own resource by default.
    property var resourceOfRow: row => row ? (row.keyAssignmentResource !== undefined ? row.keyAssignmentResource : row)
                                           : null
    property bool showDescription2: appModel.showSecondaryDescriptions
    property bool showInputAlpha: false
    readonly property alias searchText: searchField.text
    readonly property alias currentIndex: list.currentIndex
    readonly property int rowCount: list.count
    // What an empty list says: nothing matches the search, or the intercom
    // has none of the kind.
    readonly property string emptyText: searchField.text !== "" ? qsTr("No %1 matches the search.").arg(kindName)
                                                                 : qsTr("The intercom has no %1.").arg(kindNames)
    readonly property string kindName: ({ 0: qsTr("port"), 1: qsTr("party line"), 2: qsTr("IFB"), 3: qsTr("special list"),
                                          13: qsTr("assignment group"), 14: qsTr("IFB special list") })[resourceType]
                                       || qsTr("resource")
    readonly property string kindNames: ({ 0: qsTr("ports"), 1: qsTr("party lines"), 2: qsTr("IFBs"), 3: qsTr("special lists"),
                                           13: qsTr("assignment groups"), 14: qsTr("IFB special lists") })[resourceType]
                                        || qsTr("resources")
    // "match", "warning" or "normal": how the search field is coloured.
    property string searchState: "normal"
    // The row the keys came to, which a screen reader hears as focused while
    // the keyboard stays in the search field; typing gives the field back its voice.
    property Item heardRow: null
    // The rows the model holds now; the list's own count follows later.
    function shownRows() {
        return root.model && root.model.rowCount ? root.model.rowCount() : list.count
    }
    function updateSearchState() {
        const rows = shownRows()
        if (rows === 1)
            list.currentIndex = 0
        else if (list.currentIndex >= rows || (rows === 0 && list.currentIndex >= 0))
            list.currentIndex = -1
        root.searchState = searchField.text === "" ? "normal" : rows === 1 ? "match" : rows === 0 ? "warning" : "normal"
    }
    Connections {
        target: root.model
        ignoreUnknownSignals: true
        function onRowsInserted() { root.updateSearchState() }
        function onRowsRemoved() { root.updateSearchState() }
        function onModelReset() { root.updateSearchState() }
        function onLayoutChanged() { root.updateSearchState() }
    }

    signal sortAlphaToggle
    signal currentSelectionChanged(int index)

    function resourceAt(row) {
        list.forceLayout()
        const entry = list.itemAtIndex(row)
        return entry ? root.resourceOfRow(entry.modelData) : null // qmllint disable type
    }
    function moveUp() {
        moveTo(list.currentIndex < 0 ? 0 : list.currentIndex - 1)
    }
    function moveDown() {
        moveTo(list.currentIndex < 0 ? 0 : list.currentIndex + 1)
    }
    // The current row moved to `row`, in sight and heard.
    function moveTo(row) {
        if (list.count > 0)
            heardRow = ListKeys.moveCurrent(list, row)
    }
    // Page Up and Page Down in the search field move a page of rows; Home
    // and End too once the keys are on the rows (or there is no text),
    // else they stay the text's.
    function moveByPageKey(key) {
        const row = ListKeys.rowFor(key, list.currentIndex, list.count, ListKeys.pageRows(list.height, 22),
                                    heardRow === null && searchField.text !== "")
        if (row < 0)
            return false
        moveTo(row)
        return true
    }
    // Picks the current row; with none nothing happens and the window stays.
    function selectCurrent() {
        if (list.currentIndex < 0 || list.currentIndex >= shownRows())
            return
        const resource = resourceAt(list.currentIndex)
        if (!resource)
            return
        root.currentSelectionChanged(resource.keyAssignmentIndex)
        searchField.text = ""
        root.close()
    }
    function showActiveRow() {
        list.forceLayout()
        list.currentIndex = -1
        if (root.activeKeyAssignmentIndex <= 0)
            return
        for (let row = 0; row < list.count; ++row) {
            const resource = resourceAt(row)
            if (resource && resource.keyAssignmentIndex === root.activeKeyAssignmentIndex) {
                list.currentIndex = row
                list.positionViewAtIndex(row, ListView.Center)
                return
            }
        }
    }

    // The room from its left edge to the right edge of the view it opens in
    // (its dock), less a margin as wide as the one on its left: it stays
    // over its editor rather than over the next dock.
    function roomInView() {
        let view = parent
        while (view && !view.clip)
            view = view.parent
        if (!view || !parent)
            return 500
        const left = parent.mapToItem(view, 0, 0).x
        return view.width - left - Math.min(Math.max(0, left), 8)
    }

    width: Math.max(500, parentItemWidth)
    onAboutToShow: width = Math.max(parentItemWidth, Math.min(500, roomInView()))
    height: 418
    padding: 6
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

    onOpened: {
        heardRow = null
        searchField.forceActiveFocus()
        showActiveRow()
    }

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }

    background: Rectangle {
        color: Style.dialogs.dialogBackground
        border.color: Style.dialogs.borderColor
    }

    contentItem: Column {
        spacing: 4
        TavroTextField {
            id: searchField
            objectName: "selectorSearch"
            width: parent.width
            height: 26
            placeholderText: root.searchPlaceHolderText
            font: Fonts.control
            color: Style.textColor.normal
            background: Rectangle {
                color: Style.listBackgroundColor
                border.width: 1
                border.color: root.searchState === "match" ? Style.selectionBorderColor
                            : root.searchState === "warning" ? Style.warningColor : Style.listBorderColor
            }
            onTextEdited: root.heardRow = null
            readonly property Item announcedItem: root.heardRow
            Keys.onUpPressed: root.moveUp()
            Keys.onDownPressed: root.moveDown()
            Keys.onReturnPressed: root.selectCurrent()
            Keys.onEnterPressed: root.selectCurrent()
            Keys.onPressed: event => event.accepted = root.moveByPageKey(event.key)
            GrayResetFilterButton {
                visible: searchField.text !== ""
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                buttonSize: 16
                onClicked: searchField.text = ""
            }
        }
        Row {
            id: columnHeader
            spacing: 0
            readonly property real numberWidth: 60
            readonly property real nameWidth: 110
            readonly property real descriptionWidth: root.showDescription2 ? (parent.width - numberWidth - nameWidth) / 2
                                                                           : parent.width - numberWidth - nameWidth
            Text {
                textFormat: Text.PlainText
                width: columnHeader.numberWidth
                text: Utility.resourceTypeToString(root.resourceType)
                font: Fonts.extraSmall
                color: Style.textColor.lessImportant
            }
            Text {
                textFormat: Text.PlainText
                objectName: "selectorNameHeader"
                width: columnHeader.nameWidth
                text: qsTr("Name") + (root.isSortedByAlpha ? " \u25B2" : "")
                font: Fonts.extraSmall
                color: Style.textColor.lessImportant
                TapHandler {
                    onTapped: root.sortAlphaToggle()
                }
            }
            Text {
                textFormat: Text.PlainText
                width: columnHeader.descriptionWidth
                text: qsTr("Description 1")
                font: Fonts.extraSmall
                color: Style.textColor.lessImportant
            }
            Text {
                textFormat: Text.PlainText
                visible: root.showDescription2
                width: columnHeader.descriptionWidth
                text: qsTr("Description 2")
                font: Fonts.extraSmall
                color: Style.textColor.lessImportant
            }
        }
        ListView {
            id: list
            objectName: "selectorList"
            width: parent.width
            height: root.availableHeight - searchField.height - columnHeader.height - 8
            clip: true
            currentIndex: -1
            model: root.model
            keyNavigationEnabled: true
            boundsBehavior: Flickable.StopAtBounds
            // One row left: it is the one Enter picks.
            onCountChanged: root.updateSearchState()
            // A renamed resource's row moved by itself stays current.
            CurrentRowKeeper {
                view: list
            }
            Keys.onReturnPressed: root.selectCurrent()
            Keys.onEnterPressed: root.selectCurrent()
            EmptyListNote {
                // Over the list's own area, not its flicked rows.
                parent: list
                visible: list.count === 0
                text: root.emptyText
            }
            delegate: Rectangle {
                id: row
                required property var modelData
                required property int index
                readonly property var resource: root.resourceOfRow(modelData)
                // A row for a screen reader: its number, name and description.
                Accessible.role: Accessible.ListItem
                Accessible.name: !resource ? "" : Utility.resourceTypeToString(root.resourceType) + " "
                                 + resource.keyAssignmentIndex + " "
                                 + (Utility.getAlpha(resource, appModel.applicationAlphaLength) || "")
                                 + (resource.description ? ", " + resource.description : "")
                Accessible.selectable: true
                Accessible.selected: ListView.isCurrentItem
                width: ListView.view.width
                height: 22
                color: ListView.isCurrentItem ? Style.listSelectionColor : "transparent"
                TapHandler {
                    onTapped: list.currentIndex = row.index
                    onDoubleTapped: {
                        list.currentIndex = row.index
                        root.selectCurrent()
                    }
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: columnHeader.numberWidth
                        text: row.resource ? row.resource.keyAssignmentIndex : ""
                        textFormat: Text.PlainText
                        font: Fonts.control
                        color: Style.textColor.normal
                    }
                    Text {
                        objectName: "selectorRowName"
                        width: columnHeader.nameWidth
                        text: row.resource ? OutsideText.shown(Utility.getAlpha(row.resource, appModel.applicationAlphaLength)) : ""
                        textFormat: Text.PlainText
                        font: Fonts.control
                        color: Style.textColor.normal
                    }
                    Text {
                        width: columnHeader.descriptionWidth
                        elide: Text.ElideRight
                        text: row.resource && row.resource.description !== "" ? OutsideText.shown(row.resource.description) : "-"
                        textFormat: Text.PlainText
                        font: Fonts.control
                        color: Style.textColor.normal
                    }
                    Text {
                        visible: root.showDescription2
                        width: columnHeader.descriptionWidth
                        elide: Text.ElideRight
                        text: row.resource && row.resource.descriptionEx ? OutsideText.shown(row.resource.descriptionEx) : "-"
                        textFormat: Text.PlainText
                        font: Fonts.control
                        color: Style.textColor.normal
                    }
                }
            }
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: root.kindNames
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Component 1.0
import App.Entity 1.0

import "utility.js" as Utility
import "listKeys.js" as ListKeys
import App.OutsideText

// The keypanel editor's list of ports to open: the local matrix's ports,
// searched by number, name, input name and descriptions. Enter, Return or a
// double click loads the chosen port when it is not the one shown.
Popup {
    id: root

    property int editorNumber: 0
    property int currentPort: 0
    property int alphaFormat: 0
    property bool inputAlphasShown: false
    property bool secondDescriptionShown: false

    // The port of the selected row, 0 for none.
    property int selectedPort: 0
    // The row the arrow keys came to, which a screen reader hears as focused
    // while the keyboard stays in the search field; typing gives the field
    // back its voice.
    property Item heardRow: null
    readonly property var matches: {
        const found = []
        for (let row = 0; row < rows.count; ++row) {
            const item = rows.itemAt(row)
            if (item && item.matches)
                found.push(item.port)
        }
        return found
    }

    // Port and names keep their room; the descriptions share what is left,
    // so a description is cut only where the columns cannot hold it.
    readonly property int cellSpacing: 8
    readonly property var columnWidths: {
        const fixed = [48, 96].concat(inputAlphasShown ? [96] : [])
        const descriptions = secondDescriptionShown ? 2 : 1
        const columns = fixed.length + descriptions
        const used = fixed.reduce((sum, width) => sum + width, 0) + cellSpacing * (columns - 1)
        const each = Math.max(80, Math.floor((availableWidth - used) / descriptions))
        return fixed.concat(Array(descriptions).fill(each))
    }

    width: 500
    height: 418
    padding: 8
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: PopupBackground {}

    function choose() {
        if (selectedPort > 0 && selectedPort !== currentPort)
            portEditorActions.portRequest(selectedPort, editorNumber)
        searchField.text = ""
        close()
    }
    function step(by) {
        const found = matches
        if (found.length === 0)
            return
        const at = found.indexOf(selectedPort)
        select(found[at < 0 ? 0 : Math.max(0, Math.min(found.length - 1, at + by))])
        hear(selectedPort)
    }
    function hear(port) {
        const row = rowOf(port)
        heardRow = row >= 0 ? list.itemAtIndex(row) : null
    }
    // Page Up and Page Down in the search field move a page of ports; Home
    // and End too once the arrows are on the rows (or there is no text),
    // else they stay the text's.
    function moveByPageKey(key) {
        const found = matches
        const at = ListKeys.rowFor(key, found.indexOf(selectedPort), found.length, ListKeys.pageRows(list.height, 24),
                                   heardRow === null && searchField.text !== "")
        if (at < 0)
            return false
        select(found[at])
        hear(selectedPort)
        return true
    }
    // The selected port's row stays in sight.
    function select(port) {
        selectedPort = port
        const row = rowOf(port)
        if (row >= 0)
            list.positionViewAtIndex(row, ListView.Contain)
    }
    // The row of a port in the list, -1 for none.
    function rowOf(port) {
        for (let row = 0; row < rows.count; ++row)
            if (rows.itemAt(row) && rows.itemAt(row).port === port)
                return row
        return -1
    }
    // One port left by the search is the one chosen; followed once the rows
    // have matched the new text (the text's own change comes before theirs).
    onMatchesChanged: if (matches.length === 1) selectedPort = matches[0]
    // In port order each time it opens, whatever renamed rows since.
    onAboutToShow: searched.sortList()
    onOpened: {
        heardRow = null
        selectedPort = currentPort
        // The port shown is in sight among its neighbours, not only selected.
        const current = rowOf(currentPort)
        if (current >= 0)
            list.positionViewAtIndex(current, ListView.Center)
        searchField.forceActiveFocus()
    }

    RApplicationStateProxy {
        id: appState
        entityAlias: "appState"
    }
    MatrixFilterProxyModel {
        id: localMatrix
        sourceModel: appState.intercomManagerItemViewModels
    }
    AssignableResourceFilterProxyModel {
        id: portsOnly
        sourceModel: localMatrix
    }
    AssignableResourceSearchProxyModel {
        id: searched
        sourceModel: portsOnly
    }

    contentItem: Column {
        spacing: 6
        TavroTextField {
            id: searchField
            objectName: "portSearchField"
            width: parent.width
            placeholderText: qsTr("Search Ports")
            readonly property int found: root.matches.length
            color: found === 1 ? Colors.blue : found === 0 ? Colors.warning_dark : "#d8b400"
            onTextEdited: root.heardRow = null
            readonly property Item announcedItem: root.heardRow
            Keys.onUpPressed: root.step(-1)
            Keys.onDownPressed: root.step(root.selectedPort > 0 ? 1 : 0)
            Keys.onReturnPressed: root.choose()
            Keys.onEnterPressed: root.choose()
            Keys.onPressed: event => event.accepted = root.moveByPageKey(event.key)
        }
        Row {
            spacing: root.cellSpacing
            Repeater {
                model: [qsTr("Port"), qsTr("Name")].concat(root.inputAlphasShown ? [qsTr("Input")] : []).concat(root.secondDescriptionShown ? [qsTr("Description 1"), qsTr("Description 2")] : [qsTr("Description 1")]) // qmllint disable type
                delegate: Text {
                    textFormat: Text.PlainText
                    required property var modelData
                    required property int index
                    width: root.columnWidths[index] ?? 80
                    text: modelData
                    font: Fonts.controlUppercase
                    color: Colors.grey_text_3
                }
            }
        }
        ListView {
            id: list
            width: parent.width
            height: root.availableHeight - searchField.height - 40
            clip: true
            // Rows only while open: a closed selector makes and remakes
            // none however the ports change.
            model: root.visible ? searched : null
            delegate: rowDelegate
        }
    }
    // The rows the list made, to walk them in order; one item per port, so
    // only while the selector is open.
    Repeater {
        id: rows
        model: root.visible ? searched : null
        delegate: Item {
            required property var modelData
            readonly property var resource: modelData ? modelData.keyAssignmentResource : null
            readonly property int port: resource ? resource.keyAssignmentIndex : 0
            readonly property bool matches: root.rowMatches(resource, modelData ? modelData.inputAlphaResource : null)
        }
    }
    // Until the search proxies filter, rows are matched here: ports of the
    // local matrix whose number, name, input name or descriptions hold the text.
    function rowMatches(resource, inputAlpha) {
        if (!resource || resource.role !== 0 || (resource.matrixResource && resource.matrixResource.matrixIndex !== 0))
            return false
        const text = searchField.text.toLowerCase()
        if (text === "")
            return true
        const fields = [String(resource.keyAssignmentIndex), Utility.getAlpha(resource, alphaFormat) || "", resource.description || ""]
        if (secondDescriptionShown)
            fields.push(resource.descriptionEx || "")
        if (inputAlphasShown && inputAlpha)
            fields.push(Utility.getAlpha(inputAlpha, alphaFormat) || "")
        return fields.some(field => String(field).toLowerCase().indexOf(text) >= 0)
    }
    Component {
        id: rowDelegate
        Rectangle {
            required property var modelData
            readonly property var resource: modelData ? modelData.keyAssignmentResource : null
            readonly property var inputAlpha: modelData ? modelData.inputAlphaResource : null
            readonly property int port: resource ? resource.keyAssignmentIndex : 0
            readonly property bool shown: root.rowMatches(resource, inputAlpha)
            objectName: "portRow" + port
            Accessible.role: Accessible.ListItem
            Accessible.name: qsTr("Port %1").arg(port) + " " + (resource ? Utility.getAlpha(resource, root.alphaFormat) || "" : "")
                             + (resource && resource.description ? ", " + resource.description : "")
            Accessible.selectable: true
            Accessible.selected: port === root.selectedPort
            width: ListView.view ? ListView.view.width : 0
            height: shown ? 24 : 0
            visible: shown
            color: port === root.selectedPort ? Colors.blue02 : "transparent"
            Row {
                spacing: root.cellSpacing
                anchors.verticalCenter: parent.verticalCenter
                Repeater {
                    model: {
                        const show = value => value && value !== "" ? value : "-"
                        const cells = [String(parent.parent.port), show(Utility.getAlpha(parent.parent.resource, root.alphaFormat))]
                        if (root.inputAlphasShown)
                            cells.push(show(parent.parent.inputAlpha ? Utility.getAlpha(parent.parent.inputAlpha, root.alphaFormat) : ""))
                        cells.push(show(parent.parent.resource ? parent.parent.resource.description : ""))
                        if (root.secondDescriptionShown)
                            cells.push(show(parent.parent.resource ? parent.parent.resource.descriptionEx : ""))
                        return cells
                    }
                    delegate: Text {
                        required property var modelData
                        required property int index
                        objectName: "portSelectorCell"
                        width: root.columnWidths[index] ?? 80
                        elide: Text.ElideRight
                        text: OutsideText.shown(modelData)
                        textFormat: Text.PlainText
                        font: Fonts.defaultFont
                        color: Colors.grey_text_2
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.selectedPort = parent.port
                onDoubleClicked: {
                    root.selectedPort = parent.port
                    root.choose()
                }
            }
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: qsTr("Ports")
    }
}

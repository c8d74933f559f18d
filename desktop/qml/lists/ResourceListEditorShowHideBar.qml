import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Fonts 1.0
import App.Entity 1.0

// A list editor's show/hide row: the member sort (Name or Index; the party
// line adds its talk and listen order) and which parts of a member row
// show. The choices live with the bar and are not stored.
Row {
    id: root

    property bool isPartyLine: false
    property bool isSortedByAlpha: settings.isSortedByAlpha
    property bool colorsShown: true
    property bool assignmentInfoShown: true
    property bool descriptionsShown: true
    property bool transientMemberListsShown: true
    // The party line's second sort group, one of the four chosen.
    property bool isSortedByListen: false
    property bool isSortedByTalk: false
    property bool isSortedByNotLT: false
    property bool isSortedByIgnoreLT: true
    // The extra column header ("Transient Members", "Relays") at the right.
    property string extraColumnText: ""
    property int extraColumnWidth: 0
    property bool extraColumnShown: false
    property string extraColumnToolTip: ""

    readonly property var toggles: isPartyLine ? ["colorsShown", "assignmentInfoShown", "descriptionsShown",
                                                  "transientMemberListsShown"]
                                               : ["colorsShown", "assignmentInfoShown", "descriptionsShown"]
    readonly property var toggleTexts: ({ colorsShown: qsTr("Colors"), assignmentInfoShown: qsTr("Info"),
                                          descriptionsShown: qsTr("Descriptions"),
                                          transientMemberListsShown: qsTr("Transient Members") })

    function sortBy(choice) {
        root.isSortedByListen = choice === "listen"
        root.isSortedByTalk = choice === "talk"
        root.isSortedByNotLT = choice === "notLT"
        root.isSortedByIgnoreLT = choice === "ignoreLT"
    }
    // A toggle without room in the bar: the "Show" menu then offers it.
    readonly property bool anyToggleFolded: {
        for (let i = 0; i < toggleRow.children.length; ++i)
            if (toggleRow.children[i].fits === false)
                return true
        return false
    }
    function showAll() {
        for (const name of root.toggles)
            root[name] = true
    }

    height: 30
    spacing: 8
    leftPadding: 4

    RApplicationSettingsProxy {
        id: settings
        entityAlias: "applicationSettings"
    }

    TavroButton {
        id: sortButton
        objectName: "sortButton"
        height: 24
        width: 56
        padding: 2
        font: Fonts.control
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Sort")
        onClicked: sortMenu.open()
        TavroToolTip { visible: sortButton.hovered; contentText: qsTr("Sort members by NAME or index number") }
        MenuPopup {
            id: sortMenu
            objectName: "sortMenu"
            y: sortButton.height
            width: 154
            ContextMenuItem {
                objectName: "sortName"
                text: qsTr("Name")
                checkable: true
                checked: root.isSortedByAlpha
                onTriggered: root.isSortedByAlpha = true
            }
            ContextMenuItem {
                objectName: "sortIndex"
                text: qsTr("Index")
                checkable: true
                checked: !root.isSortedByAlpha
                onTriggered: root.isSortedByAlpha = false
            }
            ContextMenuSeparator { visible: root.isPartyLine }
            Repeater {
                model: root.isPartyLine ? [["listen", qsTr("Listener")], ["talk", qsTr("Talker")],
                                           ["notLT", qsTr("Not L/T")], ["ignoreLT", qsTr("Ignore L/T")]] : []
                delegate: ContextMenuItem {
                    required property var modelData
                    objectName: "sort_" + modelData[0]
                    text: modelData[1]
                    checkable: true
                    checked: ({ listen: root.isSortedByListen, talk: root.isSortedByTalk, notLT: root.isSortedByNotLT,
                                ignoreLT: root.isSortedByIgnoreLT })[modelData[0]]
                    onTriggered: root.sortBy(modelData[0])
                }
            }
        }
    }
    TavroButton {
        id: showButton
        objectName: "showButton"
        height: 24
        width: 56
        padding: 2
        font: Fonts.control
        visible: root.isPartyLine || root.anyToggleFolded
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Show")
        onClicked: showMenu.open()
        TavroToolTip { visible: showButton.hovered; contentText: qsTr("Show/Hide editor elements") }
        MenuPopup {
            id: showMenu
            objectName: "listShowMenu"
            y: showButton.height
            ContextMenuItem {
                objectName: "showAll"
                text: qsTr("Show All")
                onTriggered: root.showAll()
            }
            // The toggles that found no room in the bar.
            Repeater {
                model: root.toggles
                delegate: ContextMenuItem {
                    required property string modelData
                    required property int index
                    visible: !toggleRow.children[index] || !toggleRow.children[index].fits
                    text: root.toggleTexts[modelData]
                    checkable: true
                    checked: root[modelData]
                    onTriggered: root[modelData] = !root[modelData]
                }
            }
        }
    }
    Row {
        id: toggleRow
        spacing: 6
        anchors.verticalCenter: parent.verticalCenter
        Repeater {
            model: root.toggles
            delegate: TavroCheckBox {
                required property string modelData
                required property int index
                // Hidden when the bar has no room left for it.
                readonly property bool fits: sortButton.width + showButton.width + (index + 1) * (implicitWidth + 6)
                                             + root.extraColumnWidth + 24 < root.parent.width
                objectName: "toggle_" + modelData
                visible: fits
                text: root.toggleTexts[modelData]
                checked: root[modelData]
                onToggled: root[modelData] = checked
            }
        }
    }
}

import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// A sortable column header; a click on a sortable header flips its order.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: spokenName !== "" ? spokenName : text !== "" ? text : objectName.replace("header_", "")
    // What a screen reader says where the shown text is a sign or empty.
    property string spokenName: ""
    Accessible.onPressAction: clicked()

    property string text: ""
    property alias hoverAreaOut: area
    property bool sortState: false
    property bool sortAble: true

    signal clicked

    height: 26
    color: Style.listTableHeaderBackgroundColor
    // A column squeezed to nothing shows nothing to stop at.
    activeFocusOnTab: width > 0
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()
    // Down enters the rows the header heads.
    signal enterRows
    Keys.onDownPressed: root.enterRows()
    state: area.containsMouse ? (sortState ? "MouseOver_OnSortAscending" : "MouseoverDefault")
                              : (sortState ? "OnSortAscending" : "Default")

    Text {
        id: label
        x: 8
        y: 6
        // Elided within the header; a column too narrow for a letter shows none
        // (a width of 0 would not elide at all).
        width: Math.max(0, (root.sortAble ? icon.x - 4 : root.width - 8) - x)
        visible: width >= 12
        elide: Text.ElideRight
        text: root.text
        textFormat: Text.PlainText
        font: Fonts.controlBold
        color: Style.textColor.description
    }
    Image {
        id: icon
        visible: root.sortAble
        width: 12
        height: 12
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        source: "default_neutral.png"
    }
    states: [
        State { name: "Default" },
        State {
            name: "MouseoverDefault"
            PropertyChanges { target: root; color: Style.hoverColor }
            PropertyChanges { target: label; color: Style.textColor.hovered }
            PropertyChanges { target: icon; source: "mouseover_neutral.png" }
        },
        State {
            name: "OnSortAscending"
            PropertyChanges { target: label; color: Style.textColor.selectionOn }
            PropertyChanges { target: icon; source: "down_arrow_selection_on.png" }
        },
        State {
            name: "MouseOver_OnSortAscending"
            PropertyChanges { target: root; color: Style.hoverColor }
            PropertyChanges { target: label; color: Style.textColor.hovered }
            PropertyChanges { target: icon; source: "down_arrow_mouseover.png" }
        }
    ]
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            if (!root.sortAble) return
            root.sortState = !root.sortState
            root.clicked()
        }
    }
    // The headers sit edge to edge in a clipping row.
    FocusMark {
        inside: true
    }
}

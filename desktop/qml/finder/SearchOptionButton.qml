import QtQuick
import App.Colors 1.0

// Match case, whole word and exclude buttons; the user sets the state "On".
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: [qsTr("Match case"), qsTr("Match whole word"), qsTr("Exclude matches")][type % 3]
    Accessible.checkable: true
    Accessible.checked: state === "On"
    Accessible.onPressAction: clicked()

    enum Type { MatchCase, WholeWord, ExcludeMatches, NameEditorMatchCase, NameEditorWholeWord, NameEditorExcludeMatches }

    property int type: SearchOptionButton.Type.MatchCase
    // Icon names by type: default, on, mouse over.
    readonly property var icons: [
        ["matchCaseDefault.png", "matchCaseOn.png", "matchCaseMouseover.png"],
        ["wholeWordDefault.png", "wholeWordOn.png", "wholeWordMouseover.png"],
        ["excludeMatchesDefault.png", "excludeMatchesOn.png", "excludeMatchesMouseover.png"],
        ["nameEditorMatchCaseDefault.png", "nameEditorMatchCaseOn.png", "nameEditorMatchCaseHover.png"],
        ["nameEditorMatchWholeWordDefault.png", "nameEditorMatchWholeWordOn.png", "nameEditorMatchWholeWordHover.png"],
        ["nameEditorExcludeDefault.png", "nameEditorExcludeOn.png", "nameEditorExcludeHover.png"]
    ]

    readonly property bool hovered: area.containsMouse

    signal clicked

    width: 24
    height: 24
    radius: 2
    state: "Default"
    color: area.containsMouse ? Colors.mouseOver : "transparent"
    activeFocusOnTab: true
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    Image {
        anchors.fill: parent
        source: root.icons[root.type][area.containsMouse ? 2 : (root.state === "On" ? 1 : 0)]
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.clicked()
    }
    FocusMark {
        inside: true
    }
}

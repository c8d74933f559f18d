import QtQuick

// Previous and next resource arrows, one above the other.
Column {
    id: root

    property string resourceSelectorToolTip: ""
    // What the arrows step through ("PL"), for their names.
    property string resourceKind: ""

    signal upClicked
    signal downClicked

    spacing: 2

    Repeater {
        model: ["Up", "Down"]
        Image {
            id: arrow
            required property int index
            required property var modelData
            function press() {
                if (arrow.index === 0)
                    root.upClicked()
                else
                    root.downClicked()
            }
            Accessible.role: Accessible.Button
            Accessible.name: (index === 0 ? qsTr("Next") : qsTr("Previous")) + " " + root.resourceKind
            Accessible.onPressAction: press()
            Keys.onSpacePressed: press()
            Keys.onReturnPressed: press()
            Keys.onEnterPressed: press()
            width: 18
            height: 12
            activeFocusOnTab: true
            source: "portChangeButton" + (area.pressed ? "Pressed" : area.containsMouse ? "Hover" : "Default")
                    + modelData + ".png"
            FocusMark {}
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    arrow.press()
                    arrow.forceActiveFocus()
                }
            }
            TavroToolTip {
                visible: area.containsMouse && root.resourceSelectorToolTip !== ""
                contentText: root.resourceSelectorToolTip
            }
        }
    }
}

import QtQuick

// Previous and next resource arrows, one above the other.
Column {
    id: root

    property string resourceSelectorToolTip: ""

    signal upClicked
    signal downClicked

    spacing: 2

    Repeater {
        model: ["Up", "Down"]
        Image {
            id: arrow
            required property int index
            required property var modelData
            width: 18
            height: 12
            activeFocusOnTab: true
            source: "portChangeButton" + (area.pressed ? "Pressed" : area.containsMouse ? "Hover" : "Default")
                    + modelData + ".png"
            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                onClicked: {
                    if (arrow.index === 0)
                        root.upClicked()
                    else
                        root.downClicked()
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

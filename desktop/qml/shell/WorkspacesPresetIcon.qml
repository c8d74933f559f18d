import QtQuick

// A thumbnail of a factory preset's arrangement, numbered from its state.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Factory Preset") + " " + state.replace("factoryPreset", "")
    Accessible.onPressAction: clicked()

    readonly property color intercomManagerColor: "#3d7a5a"
    readonly property color keypanelColor: "#3a6ea5"
    readonly property color partyLineColor: "#8a5a9e"
    // Dark enough that its white label reads (5.3:1).
    readonly property color propertiesColor: "#8a6430"
    readonly property var arrangements: ({
            "factoryPreset1": [["IM", 49], ["KP", 132], ["Pr", 53]],
            "factoryPreset2": [["KP2", 185], ["Pr", 53]],
            "factoryPreset3": [["IM", 49], ["KP", 82], ["PL", 46], ["Pr", 53]],
            "factoryPreset4": [["IM", 49], ["KP2", 82], ["PL", 46], ["Pr", 53]]
        })

    signal closePopup
    signal clicked

    function choose() {
        clicked();
        closePopup();
    }

    activeFocusOnTab: true
    Keys.onSpacePressed: choose()
    Keys.onReturnPressed: choose()
    Keys.onEnterPressed: choose()

    function blockColor(label) {
        return { "IM": intercomManagerColor, "KP": keypanelColor, "KP2": keypanelColor, "PL": partyLineColor,
            "Pr": propertiesColor }[label];
    }

    width: 254
    height: 137
    radius: 4
    color: "#202328"
    border.width: area.containsMouse ? 2 : 0
    border.color: "#2f6fb0"

    Row {
        x: 8
        y: 8
        spacing: 3
        Repeater {
            model: root.arrangements[root.state] || []
            delegate: Column {
                id: column
                required property var modelData
                readonly property string label: modelData[0]
                readonly property int blockWidth: modelData[1]
                spacing: 4
                Repeater {
                    model: column.label === "KP2" ? 2 : 1
                    delegate: Rectangle {
                        width: column.blockWidth
                        height: column.label === "KP2" ? 52 : 108
                        color: root.blockColor(column.label)
                        Text {
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: column.label === "KP2" ? "KP" : column.label
                            color: "white"
                            font.bold: true
                        }
                    }
                }
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        text: root.state.replace("factoryPreset", "")
        color: "white"
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: root.choose()
    }
    FocusMark {}
}

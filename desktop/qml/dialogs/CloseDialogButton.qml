import QtQuick
import App.Colors 1.0

// The close button of the dialog title bars.
Rectangle {
    id: root

    signal clicked

    width: 20
    height: 20
    radius: 2
    state: "OnClick"

    Image {
        id: icon
        x: 2
        y: 2
        width: 16
        height: 16
    }
    states: [
        State {
            name: "OnClick"
            PropertyChanges { target: root; color: "#254f6e" }
            PropertyChanges { target: icon; source: "dialogCloseOnClick.png" }
        },
        State {
            name: "Mouseover"
            PropertyChanges { target: root; color: Colors.grey_text_3 }
            PropertyChanges { target: icon; source: "dialogCloseMouseover.png" }
        },
        State {
            name: "Default"
            PropertyChanges { target: root; color: "transparent"; radius: 4 }
            PropertyChanges { target: icon; source: "dialogCloseDefault.png" }
        }
    ]
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onEntered: root.state = "Mouseover"
        onExited: root.state = "Default"
        onPressed: root.state = "OnClick"
        onReleased: root.state = containsMouse ? "Mouseover" : "Default"
        onClicked: root.clicked()
    }
}

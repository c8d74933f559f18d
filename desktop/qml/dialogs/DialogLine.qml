import QtQuick

// A divider of the dialogs.
Item {
    id: root

    width: 340
    height: 4
    state: "Lighter_Dashed"

    Image {
        id: line
        y: 2
        width: parent.width
    }
    states: [
        State {
            name: "Lighter_Dashed"
            PropertyChanges { target: line; source: "line_1_Lighter_Dashed.png" }
        },
        State {
            name: "Dark"
            PropertyChanges { target: line; source: "line_1_Dark.png" }
        },
        State {
            name: "Light"
            PropertyChanges { target: line; source: "line_1_Light.png" }
        }
    ]
}

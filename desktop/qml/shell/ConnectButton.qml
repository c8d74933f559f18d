import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0

// The header's pill-shaped connect button; its label follows the connection
// state, and in file mode it offers leaving file mode.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: labelText
    Accessible.onPressAction: clicked({ button: Qt.LeftButton })

    // An IntercomConnectionState number.
    property int connected: 4
    readonly property bool fileMode: fileModeModel.isInFileMode
    readonly property string labelText: {
        if (connected === 0) return qsTr("Connect")
        if (connected === 1) return qsTr("Connecting")
        if (connected === 2) return fileMode ? qsTr("Connect") : qsTr("Online")
        if (connected === 3) return qsTr("Disconnecting")
        return qsTr("Connect")
    }

    signal clicked(var mouse)

    activeFocusOnTab: true
    Keys.onSpacePressed: clicked({ button: Qt.LeftButton })
    Keys.onReturnPressed: clicked({ button: Qt.LeftButton })
    Keys.onEnterPressed: clicked({ button: Qt.LeftButton })
    // The menu key opens the recent intercoms, as the right click does.
    Keys.onMenuPressed: clicked({ button: Qt.RightButton })

    // The label and its margins; in file mode the two pictures around it.
    width: label.width + 36 + (fileMode ? 26 : 0)
    height: 23
    radius: 22
    color: Colors.gray08
    state: area.containsMouse ? (area.pressed ? "Click" : "Mouseover")
                              : (connected === 2 && !fileMode ? "Online" : "Connect")

    RFileModeModelProxy {
        id: fileModeModel
        entityAlias: "fileModeModel"
    }

    Rectangle {
        id: face
        anchors.fill: parent
        anchors.margins: 2
        radius: 22
        color: Colors.bgWindows
        border.width: 1
        border.color: Colors.ardoColor
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        Image {
            visible: root.fileMode
            anchors.verticalCenter: parent.verticalCenter
            width: 10
            height: 9
            source: "fileConnectButton.png"
        }
        Text {
            id: label
            objectName: "connectLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.labelText
            textFormat: Text.PlainText
            font: Fonts.extraSmallUppercase
            color: Style.textColor.highlighted
        }
        Image {
            visible: root.fileMode
            anchors.verticalCenter: parent.verticalCenter
            width: 7
            height: 7
            source: "fileConnectRightVector.png"
        }
    }

    states: [
        State { name: "Connect" },
        State {
            name: "Online"
            PropertyChanges { target: face; border.color: Colors.selectionOn }
        },
        State {
            name: "Mouseover"
            PropertyChanges { target: face; color: Colors.mouseOver; border.width: 0 }
        },
        State {
            name: "Click"
            PropertyChanges { target: face; color: Colors.selectionOn; border.width: 0 }
        }
    ]

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: mouse => root.clicked(mouse)
    }
    TavroToolTip {
        visible: area.containsMouse
        contentText: root.connected === 2
                     ? (root.fileMode ? qsTr("Connect to an Intercom. Exit File Mode.\n\nRight click for recent intercoms.")
                                      : qsTr("Connection Status/Disconnect from the intercom\n\nRight click for recent intercoms."))
                     : qsTr("Connect to an intercom\n\nRight click for recent intercoms.")
    }
    FocusMark {}
}

import QtQuick
import App.Style 1.0
import App.Fonts 1.0

// Where a view's data would be: the intercom did not send it in time, and
// the view may ask again. The session goes on meanwhile; asking again hides
// the note until the answer says otherwise.
Rectangle {
    id: root

    property alias text: message.text
    // What the button does for the screen reader, its drawn words first, then what it asks for.
    property string askAgainName: qsTr("Ask Again")
    readonly property alias askAgainButton: askAgain

    signal askAgainClicked

    implicitHeight: Math.max(message.implicitHeight, askAgain.implicitHeight) + 12
    color: Style.dialogs.toolbar

    Text {
        id: message
        objectName: "dataTimeoutText"
        anchors.left: parent.left
        anchors.right: askAgain.left
        anchors.verticalCenter: parent.verticalCenter
        leftPadding: 8
        rightPadding: 8
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font: Fonts.defaultFont
        color: Style.textColor.error
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    TavroButton {
        id: askAgain
        objectName: "askAgainButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Ask Again")
        Accessible.name: root.askAgainName
        onClicked: root.askAgainClicked()
    }
}

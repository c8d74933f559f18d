import QtQuick

// Empties the text field it sits in, at the field's right end.
Image {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Clear")
    Accessible.onPressAction: clicked()

    signal clicked

    anchors.right: parent.right
    anchors.rightMargin: 6
    anchors.verticalCenter: parent.verticalCenter
    width: 12
    height: 12
    source: "clearInputField.png"
    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}

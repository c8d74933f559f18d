import QtQuick

// A party line member's listen and talk buttons, each with its pending mark.
Row {
    id: root

    required property bool isTalker
    required property bool isListener
    required property bool isTalkerChanged
    required property bool isListenerChanged

    signal listenerClicked(bool isListener)
    signal talkerClicked(bool isTalker)

    spacing: 4

    Repeater {
        // The listen image first, then the talk image.
        model: [{ name: "Listen", on: root.isListener, changed: root.isListenerChanged,
                  tip: qsTr("Set member as listener."), headline: qsTr("ALT+L") },
                { name: "Talk", on: root.isTalker, changed: root.isTalkerChanged,
                  tip: qsTr("Set member as talker."), headline: qsTr("ALT+T") }]
        delegate: Image {
            id: button
            required property var modelData
            objectName: modelData.name.toLowerCase() + "Button"
            signal clicked
            Accessible.role: Accessible.Button
            Accessible.name: modelData.name
            Accessible.checkable: true
            Accessible.checked: modelData.on
            Accessible.onPressAction: clicked()
            width: 42
            height: 28
            source: modelData.name + "Button" + (modelData.on ? "On" : "Off") + ".png"
            onClicked: modelData.name === "Listen" ? root.listenerClicked(!root.isListener)
                                                   : root.talkerClicked(!root.isTalker)
            TapHandler {
                onTapped: parent.clicked()
            }
            ChangeIndicator {
                objectName: "changedMark"
                visible: button.modelData.changed
                size: ChangeIndicator.Size.Small
                x: parent.width - width / 2
                y: -height / 2
            }
            TavroToolTip {
                visible: hover.hovered
                headline: button.modelData.headline
                contentText: button.modelData.tip
            }
            HoverHandler {
                id: hover
            }
        }
    }
}

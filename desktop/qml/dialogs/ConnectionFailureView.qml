import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.OutsideText

// The body of both dialogs of a failed connection, in one layout: what
// failed, the address in a box with the round way back to the connect
// dialog at its left, why (where known), and the ways on: a retry (where
// the dialog offers one) and the network search.
Rectangle {
    id: root

    property string caption: ""
    property string address: ""
    property string reason: ""
    property bool offersRetry: false

    signal backClicked
    signal retryClicked
    signal searchClicked

    width: 400
    height: layout.height + 2 * layout.y
    color: Colors.tabsUnselected

    Column {
        id: layout
        x: 16
        y: 12
        width: parent.width - 2 * x
        spacing: 10
        Text {
            objectName: "caption"
            textFormat: Text.PlainText
            text: root.caption
            font: Fonts.defaultFont
            color: Colors.grey_text_3
        }
        Rectangle {
            width: parent.width
            height: 32
            radius: 4
            color: Colors.grey_text_5
            Rectangle {
                objectName: "backButton"
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                radius: 12
                color: backArea.containsMouse ? Colors.grey_text_3 : Colors.grey_text_4
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: "\u2190"
                    color: Colors.grey_text_1
                }
                MouseArea {
                    id: backArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: root.backClicked()
                }
                // A button by keys too: a Tab stop, pressed by Space, Return or Enter.
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: qsTr("Back to the connect dialog")
                Accessible.onPressAction: root.backClicked()
                Keys.onSpacePressed: root.backClicked()
                Keys.onReturnPressed: root.backClicked()
                Keys.onEnterPressed: root.backClicked()
                FocusMark {}
            }
            Text {
                objectName: "address"
                x: 36
                width: parent.width - x - 8
                anchors.verticalCenter: parent.verticalCenter
                text: OutsideText.shown(root.address)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Fonts.defaultBold
                color: Style.connectionUnsuccessfulText
            }
        }
        Text {
            objectName: "reason"
            visible: root.reason !== ""
            width: parent.width
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: root.reason
            font: Fonts.defaultFont
            color: Colors.grey_text_2
        }
        Row {
            spacing: 12
            ToolbarButton {
                objectName: "retryButton"
                visible: root.offersRetry
                anchors.verticalCenter: parent.verticalCenter
                contentText: qsTr("Retry")
                onClicked: root.retryClicked()
            }
            NetworkSearchButton {
                objectName: "searchButton"
                anchors.verticalCenter: parent.verticalCenter
                onClicked: root.searchClicked()
            }
        }
    }
}

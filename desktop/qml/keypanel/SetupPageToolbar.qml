import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import SetupPageAdapter 1.0

// The setup page manager's head: the restriction lock, how many pages the
// port has and how many are assigned, and the way back to the key list.
Rectangle {
    id: root
    property var port: null
    signal toolbarCloseButtonClicked()

    readonly property int portIndex: port ? port.portIndex : 0

    height: 46
    color: Colors.bgHeader

    QSetupPage {
        id: pages
        setupPages: root.port ? root.port.setupPages : null
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 8
        spacing: 12
        Column {
            anchors.verticalCenter: parent.verticalCenter
            Text {
                text: qsTr("SETUP PAGES")
                textFormat: Text.PlainText
                font: Fonts.defaultBold
                color: Style.textColor.normal
            }
            Text {
                text: qsTr("reported by intercom")
                textFormat: Text.PlainText
                font: Fonts.extraSmall
                color: Style.textColor.lessImportant
            }
        }
        SetupRestrictButton {
            objectName: "restrictButton"
            anchors.verticalCenter: parent.verticalCenter
            status: root.port ? root.port.setupPageRestrictEnabled === true : false
            changed: root.port ? root.port.setupPageRestrictEnabled_changed === true : false
            onClicked: portEditorActions.changeSetupPageRestrict(!status, root.portIndex)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Restrict keypanel user changes")
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Style.textColor.normal
        }
        Text {
            objectName: "pageCountText"
            anchors.verticalCenter: parent.verticalCenter
            text: (root.port ? root.port.pageCount : 0) + qsTr(" Setup Pages / ") + pages.assignedSetupPages + qsTr(" Assigned")
            textFormat: Text.PlainText
            font: Fonts.defaultFont
            color: Style.textColor.lessImportant
        }
    }
    TavroButton {
        objectName: "closeButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Close")
        onClicked: root.toolbarCloseButtonClicked()
    }
}

import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import App.Entity 1.0
import "helpfilePaths.js" as Helpfile

// The application settings; it lives while its visual-state flag is true,
// so it reads the stored settings anew each time it opens.
TavroDialog {
    id: root

    // The Unicode length only where the intercom can store it, or while none is connected.
    readonly property bool offersUnicode: activeIntercom.isUnicodeSupported || activeIntercom.intercomStatus !== 4
    readonly property var lengths: {
        const items = [{ text: qsTr("4 Characters"), value: 0 }, { text: qsTr("6 Characters"), value: 1 },
                       { text: qsTr("8 Characters"), value: 2 }]
        if (offersUnicode)
            items.push({ text: qsTr("8 Unicode Characters"), value: 3 })
        return items
    }
    property alias lengthBox: lengthBox

    function onClose() {
        appActions.showAppSettingsWindow(false)
    }
    function save() {
        userActions.saveApplicationSettings(lengths[lengthBox.currentIndex].value, sortByAlpha.checked,
                                            useKeypanelLength.checked, upperAscii.checked, upperUnicode.checked)
        onClose()
    }

    title: qsTr("APPLICATION SETTINGS")
    initialFocus: lengthBox
    visible: true
    onEscapePressed: onClose()
    onHelpFilePressed: Helpfile.openApplicationSettingsHelpFile()

    RApplicationSettingsProxy {
        id: applicationSettings
        entityAlias: "applicationSettings"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    innerContent: Rectangle {
        width: 394
        height: 206
        color: Style.dialogBackgroundColor
        Rectangle {
            id: tab
            x: 18
            y: 18
            width: 70
            height: 65
            color: Colors.bgList
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 12
                height: 20
                fillMode: Image.PreserveAspectFit
                source: "alphasSettingTab.png"
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 10
                text: qsTr("Names")
                font: Fonts.control
                color: Colors.blue_text_descriptions
            }
        }
        Column {
            x: tab.x + tab.width + 24
            y: 18
            width: parent.width - x - 18
            Row {
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Preferred Name Length:")
                    font: Fonts.controlItalic
                    color: Colors.blue_text_descriptions
                }
                TavroComboBox {
                    id: lengthBox
                    objectName: "lengthBox"
                    width: 140
                    popupWidth: 132
                    font: Fonts.defaultBold
                    model: root.lengths
                    textRole: "text"
                    currentIndex: Math.min(applicationSettings.preferredAlphaLength, root.lengths.length - 1)
                }
            }
            Item { width: 1; height: 15 }
            DialogCheckBox {
                id: sortByAlpha
                objectName: "sortByAlpha"
                text: qsTr("Sort resource lists by Name")
                checked: applicationSettings.isSortedByAlpha
                checkBoxWidth: 16
                checkBoxHeight: 16
                leftPadding: 0
                font: Fonts.control
                textColor: Style.textColor.lessImportant
            }
            DialogCheckBox {
                id: useKeypanelLength
                text: qsTr("Use keypanel Name length")
                checked: applicationSettings.useKeyPanelAlphaLength
                checkBoxWidth: 16
                checkBoxHeight: 16
                leftPadding: 0
                font: Fonts.control
                textColor: Style.textColor.lessImportant
            }
            Item {
                width: 200
                height: 13
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 200
                    height: 1
                    color: Style.dialogs.greySeperator
                }
            }
            DialogCheckBox {
                id: upperAscii
                text: qsTr("Force non-Unicode names to uppercase")
                checked: applicationSettings.forceUpperCaseAlphasAscii
                checkBoxWidth: 16
                checkBoxHeight: 16
                leftPadding: 0
                font: Fonts.control
                textColor: Style.textColor.lessImportant
            }
            DialogCheckBox {
                id: upperUnicode
                text: qsTr("Force Unicode names to uppercase")
                checked: applicationSettings.forceUpperCaseAlphasUnicode
                checkBoxWidth: 16
                checkBoxHeight: 16
                leftPadding: 0
                font: Fonts.control
                textColor: Style.textColor.lessImportant
            }
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: okButton
            objectName: "settingsOk"
            dialogRole: DialogFooter.Accept
            width: 74
            contentText: qsTr("OK")
            important: true
            onClicked: root.save()
        }
        ToolbarButton {
            id: cancelButton
            objectName: "settingsCancel"
            dialogRole: DialogFooter.Reject
            width: 62
            contentText: qsTr("Cancel")
            onClicked: root.onClose()
        }
    }
}

import QtQuick
import App.Style 1.0
import App.Fonts 1.0
import QtQuick.Controls.Basic

// The screen number of the mobile app as "2 OF 3".
ComboBox {
    id: combo
    property int popupWidth: 80
    property color textColor: Style.textColor.normal
    property color backgroundColor: Style.listBorderColor

    width: 76
    height: 23
    displayText: count > 0 ? (currentIndex + 1) + " OF " + count : ""
    contentItem: Text {
        leftPadding: 6
        text: combo.displayText
        textFormat: Text.PlainText
        color: combo.textColor
        font: Fonts.defaultUppercase
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 2
        color: combo.backgroundColor
    }
    // The entries are the screens' numbers, from 1, on the menus' background.
    delegate: TavroComboBoxDelegate {
        required property int index
        objectName: "screenEntry" + index
        width: combo.popupWidth
        text: index + 1
        highlighted: combo.highlightedIndex === index
    }
    popup.width: popupWidth
    popup.background: Rectangle {
        color: Style.menuBackgroundColor
        radius: 4
    }

    // Its list, which a screen reader reads as a dialog, named after the box.
    PopupTitle {
        content: combo.popup ? combo.popup.contentItem : null
        value: qsTr("Screens")
    }
}

import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "gainTables.js" as GainTables

// The output gain fader, -20 to +20 dB in half decibels. Closing it hands
// on the code of its value.
Popup {
    id: root

    property real db: 0
    readonly property int code: Number(GainTables.convertDbtoTesselEditOutputGain(fader.value))

    signal chosen(int code)

    // Kept inside the editor's window, whatever it was opened beside.
    margins: 0
    modal: true
    dim: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnReleaseOutside
    padding: 8
    onAboutToShow: {
        fader.value = root.db
        fader.forceActiveFocus()
    }
    onClosed: root.chosen(root.code)
    background: Rectangle {
        color: Style.propertyEditor.popupBackground
        border.color: Style.propertyEditor.popupBorder
    }
    contentItem: Column {
        spacing: 6
        FaderPopupTitle {
            objectName: "faderTitle"
            title: qsTr("Out Gain")
            onCloseClicked: root.close()
        }
        Row {
        spacing: 2
        Slider {
            id: fader
            objectName: "outputFader"
            orientation: Qt.Vertical
            from: -20
            to: 20
            stepSize: 0.5
            snapMode: Slider.SnapOnRelease
            height: 200
            Keys.onReturnPressed: root.close()
            Keys.onEnterPressed: root.close()
            background: Rectangle {
                x: fader.leftPadding + fader.availableWidth / 2 - width / 2
                y: fader.topPadding
                width: 4
                height: fader.availableHeight
                radius: 2
                color: fader.value >= 4 ? Style.warningColor : Style.enabledColor
            }
        }
        // A tick every decibel, labelled every five, the thickest at 0 dB.
        FaderTicks {
            objectName: "outputTicks"
            height: fader.height
            inset: fader.topPadding + (fader.handle ? fader.handle.height / 2 : 0)
            from: -20
            to: 20
            step: 1
            thickValue: 0
            labels: ({ "20": "20", "15": "15", "10": "10", "5": "5", "0": "0", "-5": "-5", "-10": "-10", "-15": "-15",
                       "-20": "-20" })
        }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "outputValue"
            text: fader.value + " " + qsTr("dB")
            font: Fonts.defaultBold
            // The track's colours, as light as text must be to read.
            color: fader.value >= 4 ? Style.warningTextColor : Colors.buttonOnTurquoise
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: qsTr("Out Gain")
    }
}

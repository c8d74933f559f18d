import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "gainTables.js" as GainTables

// The DIM fader: positions 0 (mute) to 20 (-1 dB). Closing it, for any
// reason, hands on the code of the position.
Popup {
    id: root

    property int dimLevel: 12
    readonly property int position: fader.value
    readonly property int code: Number(GainTables.convertIndextoTesselEditDimGain(position))
    readonly property var db: GainTables.convertDimGainValue(code)
    // Green below -10 dB, yellow up to -6 dB, orange up to 0 dB, red for mute.
    readonly property color trackColor: code === 255 ? Colors.red : db < -10 ? Colors.green : db < -6 ? Colors.yellow
                                                                                                  : Colors.orange1

    // The value's text in the track's colour, as light as text must be to read.
    readonly property color valueColor: code === 255 ? Style.errorTextColor : db < -6 ? trackColor : Style.warningTextColor

    signal chosen(int code)

    // Kept inside the editor's window, whatever it was opened beside.
    margins: 0
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 8
    onAboutToShow: {
        const start = GainTables.convertDimGainValueToIndex(dimLevel)
        fader.value = start === undefined ? 0 : start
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
            title: qsTr("Dim Pgm In")
            onCloseClicked: root.close()
        }
        Row {
        spacing: 2
        Slider {
            id: fader
            objectName: "dimFader"
            orientation: Qt.Vertical
            from: 0
            to: 20
            stepSize: 1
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
                color: root.trackColor
            }
        }
        // Long ticks at -1, -3, -6, -10, -21, -48 dB and mute.
        FaderTicks {
            objectName: "dimTicks"
            height: fader.height
            inset: fader.topPadding + (fader.handle ? fader.handle.height / 2 : 0)
            from: 0
            to: 20
            step: 1
            labels: ({ "20": "-1", "18": "-3", "15": "-6", "11": "-10", "7": "-21", "3": "-48", "0": qsTr("Mute") })
        }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "dimValue"
            text: root.code === 255 ? qsTr("Mute") : root.db + " " + qsTr("dB")
            font: Fonts.defaultBold
            color: root.valueColor
        }
    }

    // Named for a screen reader, which reads the popup as a dialog.
    PopupTitle {
        content: root.contentItem
        value: qsTr("Dim Pgm In")
    }
}

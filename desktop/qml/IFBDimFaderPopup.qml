import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0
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
    readonly property color trackColor: code === 255 ? "#d04040" : db < -10 ? "#40b040" : db < -6 ? "#d0c040"
                                                                                                : "#e08030"

    signal chosen(int code)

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
        Text {
            text: qsTr("Dim Pgm In")
            font: Fonts.defaultBold
            color: Style.textColor.normal
        }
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
        }
        Text {
            objectName: "dimValue"
            text: root.code === 255 ? qsTr("Mute") : root.db + " " + qsTr("dB")
            font: Fonts.defaultBold
            color: root.trackColor
        }
    }
}

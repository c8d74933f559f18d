import QtQuick

// A border drawn as a rectangle behind its parent that reaches out past it:
// by one common width on every side, or by a width of its own per side.
Rectangle {
    property bool commonBorder: true
    property real commonBorderWidth: 1
    property real leftBorderWidth: 0
    property real rightBorderWidth: 0
    property real topBorderWidth: 0
    property real bottomBorderWidth: 0
    property color borderColor: "white"

    z: -1
    color: borderColor
    anchors.fill: parent
    anchors.leftMargin: -(commonBorder ? commonBorderWidth : leftBorderWidth)
    anchors.rightMargin: -(commonBorder ? commonBorderWidth : rightBorderWidth)
    anchors.topMargin: -(commonBorder ? commonBorderWidth : topBorderWidth)
    anchors.bottomMargin: -(commonBorder ? commonBorderWidth : bottomBorderWidth)
}

import QtQuick
import App.Style 1.0

Rectangle {
    width: 1
    height: 26
    color: Style.statusSeperatorColor
}

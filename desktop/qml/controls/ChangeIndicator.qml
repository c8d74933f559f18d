import QtQuick
import App.Style 1.0

// Marks a pending, unsent change; its user centres it on the control's top
// right corner.
Rectangle {
    enum Size { Default, Small }

    property int size: ChangeIndicator.Size.Default

    width: size === ChangeIndicator.Size.Small ? 8 : 10
    height: width
    radius: width / 2
    color: Style.pendingChangesColor
    border.width: 1
    border.color: "black"
}

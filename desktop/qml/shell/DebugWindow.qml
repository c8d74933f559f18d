import QtQuick
import App.Style 1.0

// The content of the debug dock view.
Rectangle {
    color: Style.windowBackgroundColor
}

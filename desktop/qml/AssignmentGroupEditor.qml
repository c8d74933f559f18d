// STUB until its own view lands: the AssignmentGroupEditor editor as a labelled
// placeholder with the members the main window sets and connects.
import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "utility.js" as Utility

Rectangle {
    id: root

    property var parentWindow: null
    property bool dockWidgetFocus: false
    property string focusedWidget: ""
    property var focusedComponent: null

    signal createNewKeypanel(int portIndex)

    color: Style.windowBackgroundColor
    Keys.onPressed: event => Utility.HandleCommonKeyPressEvent(event, root.parentWindow)

    FocusScope {
        anchors.fill: parent
    }
    Text {
        anchors.centerIn: parent
        text: "AssignmentGroupEditor (placeholder)"
        font: Fonts.defaultItalic
        color: Colors.grey_text_3
    }
}

import QtQuick
import App.Style 1.0
import App.Colors 1.0
import App.Fonts 1.0
import "buttonKeys.js" as ButtonKeys

// The dialog and toolbar button, plain or of the danger type; the first
// matching state applies, and a disabled button of either type is "Blocked".
// In a dialog's footer its `dialogRole` (a DialogFooter role) places it;
// a destructive one takes the danger look.
Rectangle {
    id: root

    // Its role and name for assistive technology; a press action clicks it.
    Accessible.role: Accessible.Button
    Accessible.name: contentText !== "" ? contentText : toolTipText
    Accessible.onPressAction: clicked()

    enum Type { Default, Danger }

    property int dialogRole: -1
    property int type: dialogRole === DialogFooter.Destructive ? ToolbarButton.Type.Danger
                                                                         : ToolbarButton.Type.Default
    property string contentText: ""
    property bool important: false
    property bool useBorder: false
    property color borderColor: "transparent"
    property bool brighterTextColor: false
    property bool discardChanges: false
    property bool alternateHover: false
    property font font: Fonts.defaultFont
    property alias toolTipText: toolTip.contentText
    // An icon beside the text (the next, previous and revert buttons), after
    // it unless `iconBeforeText`.
    property url iconSource: ""
    property bool iconBeforeText: false
    readonly property alias containsMouse: area.containsMouse
    readonly property int padding: important ? 18 : 10

    signal clicked

    width: content.implicitWidth + 2 * padding
    height: 24
    radius: 4
    color: Style.defaultControlColor
    border.width: useBorder ? 1 : 0
    border.color: borderColor
    activeFocusOnTab: true
    // A focused button acts on Space and Return like a click. A button
    // with a Return of its own keeps that: this one comes only after it.
    Keys.onSpacePressed: clicked()
    Keys.onPressed: event => {
        if (ButtonKeys.clicks(root, event, false)) {
            clicked()
            event.accepted = true
        }
    }
    state: {
        if (!enabled) return "Blocked"
        if (type === ToolbarButton.Type.Danger) {
            if (area.pressed) return "SelectDanger"
            if (area.containsMouse) return alternateHover ? "MouseoverDangerDark" : "MouseoverDanger"
            return "DefaultDanger"
        }
        if (area.pressed) return "Select"
        if (area.containsMouse) return alternateHover ? "MouseoverGreen" : "Mouseover"
        return "Default"
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        layoutDirection: root.iconBeforeText ? Qt.LeftToRight : Qt.RightToLeft
        Image {
            objectName: "toolbarButtonIcon"
            visible: root.iconSource.toString() !== "" // qmllint disable type
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            source: root.iconSource
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: root.contentText
            textFormat: Text.PlainText
            font: root.font
            color: root.brighterTextColor ? "white" : Colors.grey_text_2
        }
    }

    states: [
        State { name: "Default" },
        State {
            name: "Select"
            PropertyChanges { target: root; color: Colors.selectionOn }
            PropertyChanges { target: label; color: Colors.gray01 }
        },
        State {
            name: "MouseoverGreen"
            PropertyChanges { target: root; color: Colors.solutionHint }
            PropertyChanges { target: label; color: "white" }
        },
        State {
            name: "Mouseover"
            PropertyChanges { target: root; color: Colors.mouseOver }
            PropertyChanges { target: label; color: Colors.gray01 }
        },
        State {
            name: "Blocked"
            PropertyChanges { target: root; color: Colors.tabsUnselected }
            PropertyChanges { target: label; color: Colors.grey_text_4 }
        },
        State {
            name: "DefaultDanger"
            PropertyChanges {
                target: root
                color: root.discardChanges ? Style.discardChangesRedColor : Colors.warning_low_contrast
            }
            PropertyChanges { target: label; color: Style.textColor.highlighted }
        },
        State {
            name: "SelectDanger"
            PropertyChanges { target: root; color: Colors.selectionOn }
            PropertyChanges { target: label; color: Style.textColor.highlighted }
        },
        State {
            name: "MouseoverDangerDark"
            PropertyChanges { target: root; color: Colors.warning_dark }
            PropertyChanges { target: label; color: "white" }
        },
        State {
            name: "MouseoverDanger"
            PropertyChanges { target: root; color: Colors.mouseOver }
            PropertyChanges { target: label; color: "white" }
        }
    ]

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        enabled: root.enabled
        onClicked: {
            root.forceActiveFocus()
            root.clicked()
        }
    }
    TavroToolTip {
        id: toolTip
        visible: area.containsMouse && contentText !== ""
    }
    FocusMark {}
}

import QtQuick

// The copy, paste and clear buttons of the resource editors, with the
// tooltip of their role and editor.
ToolbarButton {
    id: root

    property int role: 1
    property int editor: 1
    property string buttonText: ""
    readonly property string tooltipText: {
        if (role === 1) return editor === 4 ? qsTr("Copy all selected cells to clipboard") : qsTr("Copy selected member")
        if (role === 2)
            return editor === 4 ? qsTr("Paste clipboard content, beginning from the selected cell")
                                : qsTr("Paste member from clipboard")
        if (editor === 1) return qsTr("Remove all permanent members from this party line")
        if (editor === 2) return qsTr("Removes all members from this IFB")
        if (editor === 3 || editor === 14) return qsTr("Removes all members")
        return qsTr("Removes all assignments")
    }

    contentText: buttonText
    toolTipText: tooltipText
}

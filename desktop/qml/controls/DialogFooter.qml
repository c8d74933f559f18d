import QtQuick
import QtQuick.Templates as T

// The buttons at the foot of every dialog, set as Qt's own button box sets
// them on this platform: in the one order it gives their roles, whatever
// order the dialog names them in, at the right end of the band, and the
// roles it puts before its stretch (a leading Reset or Help) at the left
// end. Each button says its role with `dialogRole` (one of the roles
// below): the button that does the dialog's work accepts, Cancel and Close
// reject, one that throws something away is destructive (and looks it),
// the rest are actions. Buttons of one role keep the dialog's order, and
// the keyboard travels through them as they are drawn.
Item {
    id: root
    objectName: "dialogFooter"

    // The roles, numbered as Qt's own button roles are.
    enum Role { Accept = 0, Reject = 1, Destructive = 2, Action = 3, Help = 4, Yes = 5, No = 6, Reset = 7, Apply = 8 }

    default property alias buttons: trailing.data
    // What lies over the band rather than in the row of buttons (a click watcher).
    property alias extras: over.data
    property real spacing: 12
    // Between the band's ends and its buttons.
    property real margin: 12
    // The buttons in the order they are drawn.
    property var ordered: []

    // Puts the buttons in the platform's order: each moved to the end in turn.
    function arrange() {
        if (arranging)
            return
        arranging = true
        const order = []
        for (let i = 0; i < platformOrder.count; ++i)
            order.push(platformOrder.itemAt(i).role) // qmllint disable type
        const rank = item => {
            const at = order.indexOf(item.dialogRole)
            return at < 0 ? order.length : at
        }
        // Only the buttons move: a repeater moved would make its buttons anew.
        const named = []
        for (const holderRow of [leading, trailing])
            for (let j = 0; j < holderRow.children.length; ++j)
                if (holderRow.children[j].dialogRole !== undefined)
                    named.push({ item: holderRow.children[j], at: named.length })
        // Those of one role keep their order.
        const sorted = named.sort((a, b) => rank(a.item) - rank(b.item) || a.at - b.at).map(entry => entry.item)
        // Qt's box stretches after the Help and Reset roles it puts first.
        let lead = 0
        while (lead < sorted.length && (sorted[lead].dialogRole === DialogFooter.Help
                                        || sorted[lead].dialogRole === DialogFooter.Reset))
            ++lead
        for (const item of sorted)
            item.parent = holder
        sorted.forEach((item, at) => item.parent = at < lead ? leading : trailing)
        ordered = sorted
        arranging = false
    }
    property bool arranging: false

    implicitWidth: leading.implicitWidth + trailing.implicitWidth + 2 * margin
                   + (leading.children.length > 0 ? spacing : 0)
    implicitHeight: 40
    width: parent ? parent.width : implicitWidth
    height: implicitHeight
    Component.onCompleted: arrange()

    Row {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: root.margin
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.spacing
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: root.margin
        anchors.verticalCenter: parent.verticalCenter
        spacing: root.spacing
        // Once a repeater of buttons has made them all: moved while it makes
        // them, it would stack the next beside one that left the row. The
        // moves of arrange() itself bring no new button.
        onChildrenChanged: if (!root.arranging)
            Qt.callLater(root.arrange) // qmllint disable type
    }
    Item {
        id: holder
        visible: false
    }
    Item {
        id: over
        anchors.fill: parent
    }

    // Qt's own button box, never shown: it holds one button of each role
    // and sorts them as the platform's button layout says.
    component Probe: T.AbstractButton {
        required property int role
        T.DialogButtonBox.buttonRole: role
    }
    T.DialogButtonBox {
        id: platformOrder
        visible: false
        Probe { role: DialogFooter.Help }
        Probe { role: DialogFooter.Reset }
        Probe { role: DialogFooter.Yes }
        Probe { role: DialogFooter.Accept }
        Probe { role: DialogFooter.Destructive }
        Probe { role: DialogFooter.No }
        Probe { role: DialogFooter.Action }
        Probe { role: DialogFooter.Reject }
        Probe { role: DialogFooter.Apply }
    }
}

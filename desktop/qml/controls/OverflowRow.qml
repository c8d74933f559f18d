import QtQuick
import QtQuick.Controls.Basic
import App.Style 1.0

// A toolbar row that shows, in order, the controls that fit its width and
// folds the rest into its "»" button's menu, with the same actions, states
// and shortcut texts. The row owns its controls' `visible`; a control says
// whether it belongs in the row at all with `overflowAvailable` (true when
// absent) and how it reads in the menu with, where its own properties do
// not say it:
//   overflowText      the entry's text (else text, contentText, buttonText;
//                     "" folds the control without an entry)
//   overflowCheckable whether the entry shows a check (else checkable, or
//                     having `selected`)
//   overflowChecked   the check (else checked, else selected)
//   overflowShortcut  the shortcut text shown beside it
//   overflowTrigger() what the entry does (else clicked())
// A control with `overflowKeep` true stays in the row while any other can
// fold in its place and the row has room for it. A control without a text (a separator, a picture)
// folds without an entry;
// one with a text but nothing to do shows as an entry that is switched off.
Item {
    id: root

    property real spacing: 8
    property real leftPadding: 0
    default property alias content: row.data
    // The controls folded into the menu, in order, that have an entry.
    property var folded: []
    readonly property alias moreButton: more
    readonly property alias menu: menu
    readonly property real contentWidth: leftPadding + row.width
    // What the row takes with every control shown, whatever its width.
    property real naturalWidth: 0

    function controls() {
        const found = []
        for (let i = 0; i < row.children.length; ++i) {
            const child = row.children[i]
            // A repeater's delegates are children of their own.
            if (child.delegate === undefined || child.model === undefined)
                found.push(child)
        }
        return found
    }
    function entryText(control) {
        if (typeof control.overflowText === "string")
            return control.overflowText
        for (const name of ["text", "contentText", "buttonText"])
            if (typeof control[name] === "string" && control[name] !== "")
                return control[name]
        return ""
    }
    function checkable(control) {
        if (control.overflowCheckable !== undefined)
            return control.overflowCheckable === true
        return control.checkable === true || typeof control.selected === "boolean"
    }
    function checked(control) {
        if (control.overflowChecked !== undefined)
            return control.overflowChecked === true
        return control.checked === true || control.selected === true
    }
    function actionable(control) {
        return typeof control.overflowTrigger === "function" || typeof control.clicked === "function"
    }
    function trigger(control) {
        if (typeof control.overflowTrigger === "function")
            control.overflowTrigger()
        else if (typeof control.clicked === "function")
            control.clicked()
    }
    // Lays out at once, not on a later turn of the event loop: the frame
    // drawn next (and a window's grab) must not show a control that just
    // came, went or changed its width at the place it had before, or at the
    // left edge where it was made. A change made while laying out (a width
    // bound to naturalWidth) lays out once more, until nothing changes.
    property bool completed: false
    property bool layingOut: false
    property bool changedWhileLayingOut: false
    function requestLayout() {
        if (!completed)
            return
        if (layingOut) {
            changedWhileLayingOut = true
            return
        }
        layingOut = true
        // Rows whose widths follow each other settle in a pass or two; the
        // bound keeps one that never settles from hanging the program.
        for (let pass = 0; pass < 8; ++pass) {
            changedWhileLayingOut = false
            layout()
            if (!changedWhileLayingOut)
                break
        }
        layingOut = false
    }

    property var watched: []
    function watch(control) {
        if (watched.indexOf(control) >= 0)
            return
        watched.push(control)
        control.widthChanged.connect(root.requestLayout)
        control.heightChanged.connect(root.requestLayout)
        if (control.overflowAvailableChanged !== undefined)
            control.overflowAvailableChanged.connect(root.requestLayout)
    }
    // Decides which controls show, then sets their `visible` and places
    // them. The decisions are kept apart: a control reads back as hidden
    // while the row itself is.
    function layout() {
        const wanted = []
        for (const control of controls()) {
            watch(control)
            if (control.overflowAvailable === false)
                control.visible = false
            else
                wanted.push(control)
        }
        const shown = wanted.map(() => true)
        let total = 0
        for (const control of wanted)
            total += (total > 0 ? spacing : 0) + control.width
        naturalWidth = leftPadding + total
        const foldedNow = []
        if (leftPadding + total > width + 0.5) {
            // Room for the controls that fit, then the "»" button; the ones
            // to keep have theirs set aside.
            const room = width - leftPadding - more.width - spacing
            let kept = 0
            for (const control of wanted)
                if (control.overflowKeep === true)
                    kept += control.width + spacing
            // Too narrow even for those: they fold like the others.
            const keeping = kept <= room + spacing
            if (!keeping)
                kept = 0
            let end = 0
            let folding = false
            wanted.forEach((control, at) => {
                const step = (end > 0 ? spacing : 0) + control.width
                if (keeping && control.overflowKeep === true) {
                    end += step
                    kept -= control.width + spacing
                    return
                }
                folding = folding || end + step + kept > room
                shown[at] = !folding
                if (folding)
                    foldedNow.push(control)
                else
                    end += step
            })
        }
        // A separator (a line a pixel or two wide) never ends the shown row.
        for (let at = wanted.length - 1; at >= 0; --at) {
            if (!shown[at])
                continue
            if (wanted[at].width > 2)
                break
            shown[at] = false
        }
        // Placed here rather than by a positioner, so the "»" button's place
        // is known as soon as the row is laid out.
        let x = 0
        let tallest = 0
        wanted.forEach((control, at) => {
            control.visible = shown[at]
            if (!shown[at])
                return
            control.x = x
            x += control.width + spacing
            tallest = Math.max(tallest, control.height)
        })
        row.width = Math.max(0, x - spacing)
        row.height = tallest
        // The same entries keep their menu items.
        const entries = foldedNow.filter(control => entryText(control) !== "")
        if (entries.length !== folded.length || entries.some((control, at) => control !== folded[at]))
            folded = entries
    }


    implicitHeight: Math.max(row.height, more.height)
    onWidthChanged: requestLayout()
    onSpacingChanged: requestLayout()
    Component.onCompleted: {
        completed = true
        requestLayout()
    }

    Item {
        id: row
        x: root.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        onChildrenChanged: root.requestLayout()
    }
    ToolbarButton {
        id: more
        objectName: "overflowButton"
        x: row.x + row.width + (row.width > 0 ? root.spacing : 0)
        anchors.verticalCenter: parent.verticalCenter
        visible: root.folded.length > 0
        contentText: "\u00BB"
        toolTipText: qsTr("More")
        Accessible.name: qsTr("More")
        enabled: !menu.opened
        onClicked: menu.opened ? menu.close() : menu.open()
    }
    MenuPopup {
        id: menu
        objectName: "overflowMenu"
        x: Math.min(more.x, root.width - width)
        y: more.y + more.height
        Instantiator {
            model: root.folded
            delegate: ContextMenuItem {
                required property var modelData
                objectName: "overflow_" + (modelData.objectName !== "" ? modelData.objectName : root.entryText(modelData))
                text: root.entryText(modelData)
                checkable: root.checkable(modelData)
                checked: root.checked(modelData)
                enabled: modelData.enabled && root.actionable(modelData)
                // A control that throws something away reads so in the menu too.
                warning: modelData.danger === true
                shortcutText: modelData.overflowShortcut !== undefined ? modelData.overflowShortcut : ""
                // The control's own state decides the check, not the menu's click.
                onTriggered: {
                    root.trigger(modelData)
                    checked = Qt.binding(() => root.checked(modelData))
                }
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }
}

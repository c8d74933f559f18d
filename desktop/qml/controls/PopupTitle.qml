import QtQuick

// Names a popup for assistive technology. Its own item, which a screen
// reader reads as the dialog, takes a title as a page does: this gives it
// one from inside the popup's content item, `content`.
Item {
    id: root
    property Item content: null
    property string value: ""

    function apply() {
        if (content && content.parent && content.parent.title !== undefined) // qmllint disable type
            content.parent.title = value
    }

    visible: false
    onValueChanged: apply()
    onContentChanged: apply()
    Connections {
        target: root.content
        function onParentChanged() { root.apply() }
    }
}

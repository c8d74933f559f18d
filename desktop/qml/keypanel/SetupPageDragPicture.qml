import QtQuick

// The picture of a page being dragged: a grab of its preview that follows
// the drag above every other view of the window, gone when the drag ends.
Image {
    id: picture
    // The preview whose picture is shown, and the item the drag moves.
    property Item grabbed: null
    property Item follow: null
    property bool active: false

    parent: follow ? follow.Window.contentItem : null
    visible: active && status === Image.Ready
    opacity: 0.75
    z: 1000

    function place() {
        if (!follow || !parent)
            return
        const at = follow.mapToItem(parent, 0, 0)
        x = at.x
        y = at.y
    }
    onActiveChanged: {
        if (!active) {
            source = ""
            return
        }
        place()
        if (grabbed)
            grabbed.grabToImage(result => {
                if (picture.active)
                    picture.source = result.url
            })
    }
    Connections {
        target: picture.follow
        function onXChanged() {
            picture.place()
        }
        function onYChanged() {
            picture.place()
        }
    }
}

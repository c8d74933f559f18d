import QtQuick
import Dravik.Framework 1.0

// A window whose title is bound to an entity found by alias, and which calls
// an action object as it appears and as it goes.
Window {
    id: window
    visible: false
    title: state.data ? state.data.objectName : ""

    EntityProxy {
        id: state
        entityAlias: "appModel"
    }

    Component.onCompleted: textActions.record("shown " + window.title)
    Component.onDestruction: textActions.record("removed " + (state.data ? state.data.objectName : "nothing"))
}

import QtQuick
import Dravik.Framework 1.0

// The smoke program's window: shows the application state entity found by
// alias and hands its name to the program's action object.
Window {
    visible: false
    title: state.data ? state.data.objectName : ""

    EntityProxy {
        id: state
        entityAlias: "appModel"
    }

    Component.onCompleted: smokeActions.greet(title)
}

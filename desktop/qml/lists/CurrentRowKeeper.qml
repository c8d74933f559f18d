import QtQuick

// Keeps a list view's current row on its object while the view's model
// re-places that row alone: the row leaves and comes back elsewhere (a
// removal and an insertion), which the view would take as its current row
// gone. While the keeper puts the row back, `placing` is true: a view that
// acts on its current row's changes waits until it is over.
QtObject {
    id: keeper

    property ListView view: null
    readonly property var model: view ? view.model : null
    property bool placing: false
    // The object of the view's current row, as the model's "modelData".
    property var current: null

    function noteCurrent() {
        current = view ? objectAt(view.currentIndex) : null
    }
    onViewChanged: noteCurrent()
    Component.onCompleted: noteCurrent()

    function objectAt(row) {
        if (!model || row < 0 || !model.index)
            return null
        return model.data(model.index(row, 0), 257)
    }

    readonly property Connections viewChanges: Connections {
        target: keeper.view
        function onCurrentIndexChanged() {
            if (!keeper.placing)
                keeper.noteCurrent()
        }
        function onModelChanged() { keeper.noteCurrent() }
    }
    readonly property Connections modelChanges: Connections {
        target: keeper.model
        ignoreUnknownSignals: true
        function onRowAboutToBePlaced(from) { keeper.placing = true }
        function onRowPlaced(from, to) {
            if (keeper.current && keeper.objectAt(to) === keeper.current)
                keeper.view.currentIndex = to
            keeper.placing = false
        }
    }
}

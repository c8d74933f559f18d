// The program's side of the screen reader run: it waits while the keyboard
// connects, then brings up each view of the walk in turn, says so on a log
// line ("a11y ready <view>") and waits for the reader's word (a file named
// after the view) before it moves on. The "tabs" walk connects by itself
// and brings up the one view where docks share tabs.
function entity(kind, alias) {
    return Qt.createQmlObject("import App.Entity 1.0\nR" + kind + "Proxy { entityAlias: \"" + alias + "\" }", window)
}
var app = entity("ApplicationModel", "appModel")
var vs = entity("VisualStateModel", "vsModel")
var state = entity("ApplicationState", "appState")
// `walkedPrefix` and `walkName` come from the reader, ahead of this file.
var walked = walkedPrefix
var walk = walkName

function settle() {
    var turns = 0
    testHook.waitFor(function() { return ++turns > 5 }, 5000)
}
function ready(view) {
    settle()
    testHook.log("a11y ready " + view)
    if (!testHook.waitFor(function() { return testHook.exists(walked + view) }, 420000))
        testHook.log("a11y reader gave no word on " + view)
}
function connected() {
    return app.intercomConnectionStatus === 2 && state.intercomManagerItemViewModels.count > 0
}
function firstPort() {
    var rows = state.intercomManagerItemViewModels
    for (var i = 0; i < rows.count; ++i) {
        var r = rows.getVisible(i).keyAssignmentResource
        if (r && r.role === 0 && (!r.matrixResource || r.matrixResource.matrixIndex === 0))
            return r
    }
    return null
}

// Each control the keyboard comes to in the main window is checked for its
// focus mark, once the focus has settled: a control that has it only on the
// way (the opener a closing dialog hands it back to, just before that
// control goes) is not where the keyboard rests.
var markCheck = Qt.createQmlObject('import QtQuick\nTimer { interval: 150 }', window)
var markCheckedItem = null
markCheck.triggered.connect(function() {
    if (window.activeFocusItem !== markCheckedItem)
        return
    var fault = testHook.focusMarkFault()
    if (fault !== "")
        testHook.log("a11y mark fault: " + fault)
})
window.activeFocusItemChanged.connect(function() {
    markCheckedItem = window.activeFocusItem
    markCheck.restart()
})

testHook.waitFor(function() { return app.vizedoConnectionStatus === 1 }, 30000)
if (walk === "tabs") {
    // Connected here: the walk is about the docks tabbed together.
    userActions.intercomConnect("mockdata")
    testHook.waitFor(connected, 60000)
    testHook.waitFor(function() { return !vs.isIntercomConnectSuccessWindowVisible }, 15000)
    ready("tabs")
    testHook.quit()
    return
}
ready("start")
// The keyboard connects from here on; the program only waits for it.
if (!testHook.waitFor(connected, 240000))
    testHook.log("a11y never connected")
testHook.waitFor(function() { return !vs.isIntercomConnectSuccessWindowVisible }, 15000)
ready("connected")

var hamburger = testHook.find("hamburgerButton")
testHook.click(hamburger)
var fileMenu = testHook.find("fileMenu")
testHook.waitFor(function() { return fileMenu !== null }, 5000)
fileMenu.open()
testHook.waitFor(function() { return fileMenu.opened }, 5000)
ready("file menu")
fileMenu.close()
testHook.key(hamburger, Qt.Key_Escape, 0)

window.openDockWidget(window.propertyEditorDock)
var port = firstPort()
propertyEditorActions.setKeyAssignmentResourceSelectedObject(port.id)
testHook.waitFor(function() {
    return state.propertyEditorVms.count > 0 && state.propertyEditorVms.getVisible(0).port !== null
}, 20000)
ready("properties")

window.openDockWidget(window.partyLineEditorDock)
partyLineEditorActions.viewPartyLine(2, 2)
ready("party lines")
window.partyLineEditorDock.close()

window.openDockWidget(window.nameEditorDock)
testHook.waitFor(function() { return testHook.find("nameEditorRoot") !== null }, 10000)
ready("names")
testHook.find("nameEditorRoot").openPopup(0, 3)
testHook.waitFor(function() { return testHook.find("editNamePopup").opened }, 5000)
ready("edit names")
testHook.find("editNamePopup").close()
window.nameEditorDock.close()
// The keyboard calls a file open off, then leaves the intercom.
ready("disconnect")
testHook.quit()

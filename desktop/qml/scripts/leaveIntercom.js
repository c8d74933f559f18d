.pragma library
// Leaving the intercom from a dialog. While changes are pending, the
// pending-changes warning ("Disconnect from the Intercom?") asks first and
// its Discard Changes or Send Changes leaves; the dialog that asked stays
// under it, to be answered again if the person stays. Gives whether the
// intercom was left now.

function leave(appModel, appActions, userActions) {
    if (appModel.pendingChangesCount > 0) {
        appActions.showPendingChangesWarningWindow(true)
        // A lost intercom is not connected now: it stays lost, and its return
        // is still told as a reconnection.
        if (appModel.intercomConnectionStatus === 2)
            userActions.intercomDisconnecting()
        return false
    }
    userActions.intercomDisconnect()
    return true
}

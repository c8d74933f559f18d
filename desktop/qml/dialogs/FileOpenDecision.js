// The open-file decision shared by the header's open icon and the menus.
.pragma library

function openFile(appModel, fileModeModel, appActions, userActions, fileIOActions, mainWindow) {
    const connected = appModel.intercomConnectionStatus === 2
    const fileMode = fileModeModel.isInFileMode
    const pending = appModel.pendingChangesCount > 0
    if (connected && !fileMode && !pending) {
        fileIOActions.setOpeningFileValue(true)
        appActions.showLoadFileDisconnectDialog(true)
    } else if (connected && !fileMode && pending) {
        fileIOActions.setOpeningFileValue(true)
        userActions.intercomDisconnecting()
        appActions.showPendingChangesWarningWindow(true)
    } else if (connected && fileMode && pending) {
        fileIOActions.setOpeningFileValue(true)
        userActions.intercomDisconnecting()
        appActions.showFileModeConnectToIntercomDialog(true)
    } else {
        mainWindow.openFile()
    }
}

import QtQuick
import App.Entity 1.0
import "leaveIntercom.js" as LeaveIntercom

// The intercom did not send the data a new connection asked for in time:
// retry the same address, go back to the connect dialog or search the
// network. Each way out but Retry leaves the intercom, with the
// pending-changes warning first while changes are pending.
TavroDialog {
    id: root

    // Whether the intercom was left now (the warning asks first otherwise).
    function onClose() {
        appActions.showTimeoutDialog(false);
        return LeaveIntercom.leave(appModel, appActions, userActions);
    }
    function retry() {
        const address = activeIntercom.connectionString;
        console.log("Retry button pressed, IP = " + address);
        userActions.intercomConnect(address);
        appActions.showTimeoutDialog(false);
    }

    title: qsTr("THE CONNECTION WAS NOT SUCCESSFUL")
    initialFocus: closeButton
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()

    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }
    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }

    innerContent: ConnectionFailureView {
        caption: qsTr("Connection time out. Unable to connect to:")
        address: activeIntercom.connectionString
        offersRetry: true
        onBackClicked: {
            if (root.onClose())
                appActions.showIntercomConnectWindow(true);
        }
        onRetryClicked: root.retry()
        onSearchClicked: {
            if (root.onClose())
                appActions.showAvailableIntercomWindow(true);
        }
    }
    toolbar: DialogFooter {
        ToolbarButton {
            id: closeButton
            objectName: "closeButton"
            dialogRole: DialogFooter.Reject
            contentText: qsTr("Close")
            onClicked: root.onClose()
        }
    }
}

import QtQuick
import App.Entity 1.0

// The intercom stopped answering a request: retry the same address, go back
// to the connect dialog or search the network.
TavroDialog {
    id: root

    function onClose() {
        appActions.showTimeoutDialog(false);
        userActions.intercomDisconnect();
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

    innerContent: ConnectionFailureView {
        caption: qsTr("Connection time out. Unable to connect to:")
        address: activeIntercom.connectionString
        offersRetry: true
        onBackClicked: {
            appActions.showIntercomConnectWindow(true);
            root.onClose();
        }
        onRetryClicked: root.retry()
        onSearchClicked: {
            appActions.showAvailableIntercomWindow(true);
            root.onClose();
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

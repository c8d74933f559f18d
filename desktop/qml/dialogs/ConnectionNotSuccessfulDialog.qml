import QtQuick
import App.Entity 1.0

// The failed connection attempt: the address, the reason, and the ways back
// to the connect dialog or the network search. Closing ends the attempt.
TavroDialog {
    id: root

    readonly property var reasons: [qsTr("No Response from device"), qsTr("Intercom does not have any sessions available"), qsTr("Intercom is in standby mode"), qsTr("Intercom type is not supported by this application"), qsTr("The gateway has no room for another intercom session now (its memory budget is full). The intercom was not asked. Try again later.")]
    // The gateway had no room: the same intercom may be asked again.
    readonly property int noRoomError: 4

    function onClose() {
        appActions.showIntercomConnectNotSuccessfulWindow(false);
        userActions.intercomDisconnect();
    }
    function retry() {
        const address = activeIntercom.connectionString;
        appActions.showIntercomConnectNotSuccessfulWindow(false);
        userActions.intercomConnect(address);
    }
    function reasonText(error) {
        return error >= 0 && error < reasons.length ? reasons[error] : qsTr("Unknown Error");
    }

    title: qsTr("THE CONNECTION WAS NOT SUCCESSFUL")
    initialFocus: closeButton
    visible: true
    onEscapePressed: onClose()
    onReturnEnterPressed: onClose()

    RApplicationModelProxy {
        id: appModel
        entityAlias: "appModel"
    }
    RIntercomDeviceProxy {
        id: activeIntercom
        entityAlias: "activeIntercom"
    }

    innerContent: ConnectionFailureView {
        caption: qsTr("Unable to connect to:")
        address: activeIntercom.connectionString
        reason: root.reasonText(appModel.intercomConnectionError)
        offersRetry: appModel.intercomConnectionError === root.noRoomError
        onRetryClicked: root.retry()
        onBackClicked: {
            appActions.showIntercomConnectWindow(true);
            root.onClose();
        }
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

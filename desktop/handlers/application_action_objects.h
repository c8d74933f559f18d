#pragma once
// STUB until the application, configuration and file handlers land: the
// action objects QML calls for connections, windows, workspaces and files.
// Each method builds its action and dispatches it; the classes without
// methods yet get theirs with their handlers.

#include "desktop/framework/action_object.h"
#include "desktop/handlers/action_types.h"

namespace tavro_desktopclient {

class UserActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void intercomConnect(const QString& connectionString) {
        dispatch(IntercomConnectAction{connectionString});
    }
    Q_INVOKABLE void intercomDisconnecting() { dispatch(IntercomDisconnectingAction{}); }
    Q_INVOKABLE void intercomDisconnect() { dispatch(IntercomDisconnectAction{}); }
    Q_INVOKABLE void intercomLogin(const QString& username, const QString& password) {
        dispatch(IntercomLoginAction{username, password});
    }
    Q_INVOKABLE void saveApplicationSettings(int preferredAlphaLength, bool alphaSortSetting,
                                             bool useKeyPanelAlphaLength, bool forceUpperCaseAlphasAscii,
                                             bool forceUpperCaseAlphasUnicode) {
        dispatch(SaveApplicationSettingsAction{preferredAlphaLength, alphaSortSetting, useKeyPanelAlphaLength,
                                               forceUpperCaseAlphasAscii, forceUpperCaseAlphasUnicode});
    }
};

class AppActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void showAppAboutWindow(bool visible) { dispatch(ShowAppAboutWindowAction{visible}); }
    Q_INVOKABLE void showAppSettingsWindow(bool visible) { dispatch(ShowAppSettingsWindowAction{visible}); }
    Q_INVOKABLE void showAvailableIntercomWindow(bool visible) { dispatch(ShowAvailableIntercomWindowAction{visible}); }
    Q_INVOKABLE void showIntercomInformationWindow(bool visible) {
        dispatch(ShowIntercomInformationWindowAction{visible});
    }
    Q_INVOKABLE void showClearPendingChangesWindow(bool visible) {
        dispatch(ShowClearPendingChangesWindowAction{visible});
    }
    Q_INVOKABLE void showPendingChangesWarningWindow(bool visible) {
        dispatch(ShowPendingChangesWarningWindowAction{visible});
    }
    Q_INVOKABLE void showLoadFileDisconnectDialog(bool visible) {
        dispatch(ShowLoadFileDisconnectDialogAction{visible});
    }
    Q_INVOKABLE void showFileModeConnectToIntercomDialog(bool visible) {
        dispatch(ShowFileModeConnectToIntercomDialogAction{visible});
    }
    Q_INVOKABLE void showFrameSetupWindow(bool visible) { dispatch(ShowFrameSetupWindowAction{visible}); }
    Q_INVOKABLE void showSaveFileProgressDialog(bool visible) { dispatch(ShowSaveFileProgressDialogAction{visible}); }
    Q_INVOKABLE void showMergeFileProgressDialog(bool visible) { dispatch(ShowMergeFileProgressDialogAction{visible}); }
    Q_INVOKABLE void showFileMergeResourceCapacityWarningDialog(bool visible) {
        dispatch(ShowFileMergeResourceCapacityWarningDialogAction{visible});
    }
    Q_INVOKABLE void showFileIncompatibilityErrorDialog(bool visible) {
        dispatch(ShowFileIncompatibilityErrorDialogAction{visible});
    }
    Q_INVOKABLE void showWorkspacesSavePopup(bool visible) { dispatch(ShowWorkspacesSavePopupAction{visible}); }
    Q_INVOKABLE void showWorkspacesErrorDialog(bool visible) { dispatch(ShowWorkspacesErrorDialogAction{visible}); }
    Q_INVOKABLE void showChangeIntercomNameWindow(bool visible) {
        dispatch(ShowChangeIntercomNameWindowAction{visible});
    }
    Q_INVOKABLE void showPortAllocationWindow(bool visible) { dispatch(ShowPortAllocationWindowAction{visible}); }
    Q_INVOKABLE void showDeviceFirmwareWindow(bool visible) { dispatch(ShowDeviceFirmwareWindowAction{visible}); }
    Q_INVOKABLE void showResourceChangeResultsDialog(bool visible) {
        dispatch(ShowResourceChangeResultsDialogAction{visible});
    }
    Q_INVOKABLE void showResourceImportPendingChangesWarningDialog(bool visible) {
        dispatch(ShowResourceImportPendingChangesWarningDialogAction{visible});
    }
    Q_INVOKABLE void showExportingToFileDialog(bool visible) { dispatch(ShowExportingToFileDialogAction{visible}); }
    Q_INVOKABLE void showExportResultDialog(bool visible) { dispatch(ShowExportResultDialogAction{visible}); }
    Q_INVOKABLE void showDuplicatesDialog(bool visible) { dispatch(ShowDuplicatesDialogAction{visible}); }
    Q_INVOKABLE void showDuplicatesLoadingDialog(bool visible) { dispatch(ShowDuplicatesLoadingDialogAction{visible}); }
    Q_INVOKABLE void setWorkspacesNameError(const QString& name) { dispatch(SetWorkspacesNameErrorAction{name}); }
    Q_INVOKABLE void isApplicationClosing(bool closing) { dispatch(IsApplicationClosingAction{closing}); }
    Q_INVOKABLE void startupLayoutChanged(const QString& name) { dispatch(StartupLayoutChangedAction{name}); }
    Q_INVOKABLE void defaultFileLocationChanged(const QString& path) {
        dispatch(DefaultFileLocationChangedAction{path});
    }
    Q_INVOKABLE void setCurrentWidgetFocus(int widgetId) { dispatch(SetCurrentWidgetFocusAction{widgetId}); }
    Q_INVOKABLE void createNewKeyPanel(int number) { dispatch(CreateNewKeyPanelAction{number}); }
    Q_INVOKABLE void previewChanges() { dispatch(PreviewChangesAction{}); }
    Q_INVOKABLE void requestIntercomConfiguration() { dispatch(RequestIntercomConfigurationAction{}); }
    Q_INVOKABLE void clearConnectionString() { dispatch(ClearConnectionStringAction{}); }
    Q_INVOKABLE void updateConnectionString(const QString& connectionString, bool isDNS) {
        dispatch(UpdateConnectionStringAction{connectionString, isDNS});
    }
    Q_INVOKABLE void removeIntercomConnectionHistoryEntry(const QUuid& resource) {
        dispatch(RemoveIntercomConnectionHistoryEntryAction{resource});
    }
    Q_INVOKABLE void clearAllIntercomConnectionHistory() { dispatch(ClearAllIntercomConnectionHistoryAction{}); }
    Q_INVOKABLE void setKeypanelActiveFocus(int widgetId) { dispatch(SetKeypanelActiveFocusAction{widgetId}); }
    Q_INVOKABLE void applyAllChanges() { dispatch(ApplyAllChangesAction{}); }
    Q_INVOKABLE void clearChanges() { dispatch(ClearChangesAction{}); }
    Q_INVOKABLE void clearIfbChanges() { dispatch(ClearIfbChangesAction{}); }
    Q_INVOKABLE void clearPartyLineChanges() { dispatch(ClearPartyLineChangesAction{}); }
    Q_INVOKABLE void clearIFBSpecialListChanges() { dispatch(ClearIFBSpecialListChangesAction{}); }
    Q_INVOKABLE void clearSpecialListChanges() { dispatch(ClearSpecialListChangesAction{}); }
    Q_INVOKABLE void clearAssignmentGroupChanges() { dispatch(ClearAssignmentGroupChangesAction{}); }
    Q_INVOKABLE void requestKeypanelFirmware() { dispatch(RequestKeypanelFirmwareAction{}); }
    Q_INVOKABLE void requestIntercomName() { dispatch(RequestIntercomNameAction{}); }
    Q_INVOKABLE void intercomNameAlpha4Changed(const QString& alpha4Name) {
        dispatch(IntercomNameAlpha4ChangedAction{alpha4Name});
    }
    Q_INVOKABLE void intercomNameAlpha6Changed(const QString& alpha6Name) {
        dispatch(IntercomNameAlpha6ChangedAction{alpha6Name});
    }
    Q_INVOKABLE void intercomNameAlpha8Changed(const QString& alpha8Name) {
        dispatch(IntercomNameAlpha8ChangedAction{alpha8Name});
    }
    Q_INVOKABLE void intercomNameAlpha8UChanged(const QString& alpha8UName) {
        dispatch(IntercomNameAlpha8UChangedAction{alpha8UName});
    }
    Q_INVOKABLE void changeIntercomNames() { dispatch(ChangeIntercomNamesAction{}); }
    Q_INVOKABLE void clearIntercomNameChanges() { dispatch(ClearIntercomNameChangesAction{}); }
    Q_INVOKABLE void requestFrameMapping() { dispatch(RequestFrameMappingAction{}); }
    Q_INVOKABLE void requestPortAllocationTable() { dispatch(RequestPortAllocationTableAction{}); }
};

class IntercomConfigurationActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
};

class IntercomFrameSetupActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
};

class WorkspaceActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void saveLayout(const QString& name) { dispatch(SaveLayoutAction{name}); }
    Q_INVOKABLE void loadLayout(const QString& name) { dispatch(LoadLayoutAction{name}); }
    Q_INVOKABLE void deleteLayout(const QString& name) { dispatch(DeleteLayoutAction{name}); }
    Q_INVOKABLE void verifyAutoSavedLayoutExists() { dispatch(VerifyAutoSavedLayoutExistsAction{}); }
    Q_INVOKABLE void setWorkspaceChanged(bool changed) { dispatch(SetWorkspaceChangedAction{changed}); }
    Q_INVOKABLE void workspaceSettingsChanged() { dispatch(WorkspaceSettingsChangedAction{}); }
};

class FileIOActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void setOpeningFileValue(bool value) { dispatch(SetOpeningFileValueAction{value}); }
    Q_INVOKABLE void setSavingFileValue(bool value) { dispatch(SetSavingFileValueAction{value}); }
    Q_INVOKABLE void setMergingFileValue(bool value) { dispatch(SetMergingFileValueAction{value}); }
    Q_INVOKABLE void setShowMergeFileDialog(bool value) { dispatch(SetShowMergeFileDialogAction{value}); }
    Q_INVOKABLE void setFilePath(const QString& path) { dispatch(SetFilePathAction{path}); }
    Q_INVOKABLE void openFile(const QString& path) { dispatch(OpenFileAction{path}); }
    Q_INVOKABLE void saveFile(const QString& path) { dispatch(SaveFileAction{path}); }
    Q_INVOKABLE void mergeFile(const QString& path, bool forceMerge) { dispatch(MergeFileAction{path, forceMerge}); }
    Q_INVOKABLE void cancelSaveFile() { dispatch(CancelSaveFileAction{}); }
    Q_INVOKABLE void cancelMergeFile() { dispatch(CancelMergeFileAction{}); }
};

} // namespace tavro_desktopclient

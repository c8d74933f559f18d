/*
 * Turns calls from QML into action values: each method packs its arguments into one action and
 * hands it to dispatch(), which every class here inherits from ActionObject together with its
 * constructors. The classes hold no fields and check nothing, so ranges, order and refusals are
 * left to whoever handles the action, such as the process() overloads of ApplicationActionHandler.
 * No method returns a value; an outcome shows in the models the handlers change. A session runs
 * through intercomConnect, then intercomLogin if the intercom asks for it, then
 * intercomDisconnecting or intercomDisconnect.
 */
#pragma once
// The action objects QML calls for connections, windows, configuration,
// workspaces and files. Each method builds its action and dispatches it.

#include "desktop/framework/action_object.h"
#include "desktop/handlers/action_types.h"

namespace tavro_desktopclient {

// The calls for one intercom session and the saved settings. None of them waits for the gateway:
// the session's progress is read from ApplicationModel's connection status and the window flags.
class UserActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    // The text goes on exactly as typed. The handler strips leading zeros from a dotted address,
    // so QML need not tidy it first.
    Q_INVOKABLE void intercomConnect(const QString& connectionString) {
        dispatch(IntercomConnectAction{connectionString});
    }
    // Works as a switch. The first call, while connected or connecting, moves the status to
    // DISCONNECTING and ends nothing; a second call while it is still DISCONNECTING cancels and
    // puts CONNECTED back.
    Q_INVOKABLE void intercomDisconnecting() { dispatch(IntercomDisconnectingAction{}); }
    // Ends the session at once. The handler neither looks at pending changes nor asks again, so
    // any question to the user has to come before this call.
    Q_INVOKABLE void intercomDisconnect() { dispatch(IntercomDisconnectAction{}); }
    // Has an effect only while the intercom's status is one of the two that ask for a login. In
    // any other status the handler drops the name and password without storing them.
    Q_INVOKABLE void intercomLogin(const QString& username, const QString& password) {
        dispatch(IntercomLoginAction{username, password});
    }
    // Four bools stand side by side, so two swapped arguments in a QML call go unnoticed: each
    // would be stored as the other setting.
    Q_INVOKABLE void saveApplicationSettings(int preferredAlphaLength, bool alphaSortSetting,
                                             bool useKeyPanelAlphaLength, bool forceUpperCaseAlphasAscii,
                                             bool forceUpperCaseAlphasUnicode) {
        // The action is filled by position, so this order has to follow the order of the struct's
        // fields. The compiler does not catch two exchanged bools.
        dispatch(SaveApplicationSettingsAction{preferredAlphaLength, alphaSortSetting, useKeyPanelAlphaLength,
                                               forceUpperCaseAlphasAscii, forceUpperCaseAlphasUnicode});
    }
};

// The show methods set a window flag to the value given and do not toggle it, so the same call
// opens a window with true and closes it with false.
class AppActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void showAppAboutWindow(bool visible) { dispatch(ShowAppAboutWindowAction{visible}); }
    Q_INVOKABLE void showAppSettingsWindow(bool visible) { dispatch(ShowAppSettingsWindowAction{visible}); }
    // ApplicationActionHandler declares a process() of its own for this action, beside those it
    // generates from ARDO_WINDOW_FLAG_ACTIONS. Adding the action to that list as well would
    // declare the same member twice and not compile.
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
    Q_INVOKABLE void showSpecialAssignmentDialog(bool visible) { dispatch(ShowSpecialAssignmentDialogAction{visible}); }
    Q_INVOKABLE void showLoadFileDisconnectDialog(bool visible) {
        dispatch(ShowLoadFileDisconnectDialogAction{visible});
    }
    Q_INVOKABLE void showFileModeConnectToIntercomDialog(bool visible) {
        dispatch(ShowFileModeConnectToIntercomDialogAction{visible});
    }
    Q_INVOKABLE void showFrameSetupWindow(bool visible) { dispatch(ShowFrameSetupWindowAction{visible}); }
    Q_INVOKABLE void showNewIntercomSizeWindow(bool visible) { dispatch(ShowNewIntercomSizeWindowAction{visible}); }
    Q_INVOKABLE void showIntercomSizeWindow(bool visible) { dispatch(ShowIntercomSizeWindowAction{visible}); }
    Q_INVOKABLE void showReviewIntercomSizeChangesWindow(bool visible) {
        dispatch(ShowReviewIntercomSizeChangesWindowAction{visible});
    }
    // Passes no sizes along, so the ones wanted have to be in the models before this is called.
    Q_INVOKABLE void requestIntercomSizeChange() { dispatch(RequestIntercomSizeChangeAction{}); }
    Q_INVOKABLE void showSwitchToFileModeDialog(bool visible) { dispatch(ShowSwitchToFileModeDialogAction{visible}); }
    Q_INVOKABLE void showFileModeResultDialog(bool visible) { dispatch(ShowFileModeResultDialogAction{visible}); }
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
    Q_INVOKABLE void showFrameSetupApplyWindow(bool visible) { dispatch(ShowFrameSetupApplyWindowAction{visible}); }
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
    // Reads like a question but passes a value in and returns nothing. While the application model
    // says it is closing, a successful apply-all quits the program and a refused one calls the
    // closing off.
    Q_INVOKABLE void isApplicationClosing(bool closing) { dispatch(IsApplicationClosingAction{closing}); }
    Q_INVOKABLE void startupLayoutChanged(const QString& name) { dispatch(StartupLayoutChangedAction{name}); }
    Q_INVOKABLE void defaultFileLocationChanged(const QString& path) {
        dispatch(DefaultFileLocationChangedAction{path});
    }
    Q_INVOKABLE void setCurrentWidgetFocus(int widgetId) { dispatch(SetCurrentWidgetFocusAction{widgetId}); }
    Q_INVOKABLE void createNewKeyPanel(int keyPanelId) { dispatch(CreateNewKeyPanelAction{keyPanelId}); }
    Q_INVOKABLE void previewChanges() { dispatch(PreviewChangesAction{}); }
    Q_INVOKABLE void requestIntercomConfiguration() { dispatch(RequestIntercomConfigurationAction{}); }
    Q_INVOKABLE void clearConnectionString() { dispatch(ClearConnectionStringAction{}); }
    // The text and its isDNS flag travel in one action, so a handler gets both together and need
    // not cope with a new text beside an old flag.
    Q_INVOKABLE void updateConnectionString(const QString& connectionString, bool isDNS) {
        dispatch(UpdateConnectionStringAction{connectionString, isDNS});
    }
    // Names one entry by its id, not by its row, so the call still means the same entry if the
    // list was reordered meanwhile.
    Q_INVOKABLE void removeIntercomConnectionHistoryEntry(const QUuid& resource) {
        dispatch(RemoveIntercomConnectionHistoryEntryAction{resource});
    }
    Q_INVOKABLE void clearAllIntercomConnectionHistory() { dispatch(ClearAllIntercomConnectionHistoryAction{}); }
    Q_INVOKABLE void setKeypanelActiveFocus(int widgetId) { dispatch(SetKeypanelActiveFocusAction{widgetId}); }
    // The gateway's answer decides what follows: once everything is applied, a closing program
    // quits and a status of DISCONNECTING becomes a full disconnection. To leave with the changes
    // applied, call intercomDisconnecting first and this second.
    Q_INVOKABLE void applyAllChanges() { dispatch(ApplyAllChangesAction{}); }
    // Does not complete a waiting close or disconnection by itself, because the change response
    // handler accepts only a successful apply-all for that.
    Q_INVOKABLE void clearChanges() { dispatch(ClearChangesAction{}); }
    // Takes a widget because several port editors can exist at once; disconnecting loops over all
    // of them. The IFB, party line, special list and assignment group editors are singletons, so
    // their clear calls need no id.
    Q_INVOKABLE void clearPortChanges(int widgetId) { dispatch(ClearPortChangesAction{widgetId}); }
    Q_INVOKABLE void clearIfbChanges() { dispatch(ClearIfbChangesAction{}); }
    Q_INVOKABLE void clearPartyLineChanges() { dispatch(ClearPartyLineChangesAction{}); }
    Q_INVOKABLE void clearIFBSpecialListChanges() { dispatch(ClearIFBSpecialListChangesAction{}); }
    Q_INVOKABLE void clearSpecialListChanges() { dispatch(ClearSpecialListChangesAction{}); }
    Q_INVOKABLE void clearAssignmentGroupChanges() { dispatch(ClearAssignmentGroupChangesAction{}); }
    Q_INVOKABLE void requestKeypanelFirmware() { dispatch(RequestKeypanelFirmwareAction{}); }
    Q_INVOKABLE void requestIntercomName() { dispatch(RequestIntercomNameAction{}); }
    // There is one call for each of the four forms of the name. A change typed in a shorter form
    // can carry over to longer ones, so after this call the 6, 8 and 8U fields may read
    // differently too.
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
    // Carries no text: the names come from the four Changed calls above, which therefore have to
    // be made first. clearIntercomNameChanges is the way to drop them instead.
    Q_INVOKABLE void changeIntercomNames() { dispatch(ChangeIntercomNamesAction{}); }
    Q_INVOKABLE void clearIntercomNameChanges() { dispatch(ClearIntercomNameChangesAction{}); }
    Q_INVOKABLE void requestFrameMapping() { dispatch(RequestFrameMappingAction{}); }
    Q_INVOKABLE void requestPortAllocationTable() { dispatch(RequestPortAllocationTableAction{}); }
};

// Edits of the intercom's configuration, sent one value at a time. The clear, check and apply
// calls at the end carry nothing, so they concern the edits sent before them. Disconnecting resets
// the configuration model, and edits not applied by then are gone.
class IntercomConfigurationActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void loadLiveFrames(IntercomDeviceType::Type intercomType) {
        dispatch(LoadLiveFramesAction{intercomType});
    }
    // The intercom type goes along with the frame size, unlike in the plain count calls below, so
    // pass the type the size was chosen for.
    Q_INVOKABLE void resizeFrameCount(int frameSize, IntercomDeviceType::Type intercomType) {
        dispatch(ResizeFrameCountAction{frameSize, intercomType});
    }
    Q_INVOKABLE void changeIntercomType(IntercomDeviceType::Type intercomType) {
        dispatch(ChangeIntercomTypeAction{intercomType});
    }
    // The first argument is the new size and the second the frame it applies to, whatever the
    // method's name suggests. Both are ints, so swapping them compiles.
    Q_INVOKABLE void changePortIndex(int newPortSize, int frameIndex) {
        dispatch(ChangePortIndexAction{newPortSize, frameIndex});
    }
    // This and the other count calls pass the number on unchecked, including zero and negative
    // values; a limit has to be kept by the control that calls or by the handler.
    Q_INVOKABLE void changePartyLineCount(int partyLineCount) { dispatch(ChangePartyLineCountAction{partyLineCount}); }
    Q_INVOKABLE void changeIFBCount(int ifbCount) { dispatch(ChangeIFBCountAction{ifbCount}); }
    Q_INVOKABLE void changeIFBSpecialListCount(int ifbSpecialListCount) {
        dispatch(ChangeIFBSpecialListCountAction{ifbSpecialListCount});
    }
    Q_INVOKABLE void changeSpecialListCount(int specialListCount) {
        dispatch(ChangeSpecialListCountAction{specialListCount});
    }
    Q_INVOKABLE void changeGPIOutputCount(int gpiOutputCount) { dispatch(ChangeGPIOutputCountAction{gpiOutputCount}); }
    Q_INVOKABLE void changeISOCount(int isoCount) { dispatch(ChangeISOCountAction{isoCount}); }
    Q_INVOKABLE void changeAssignmentGroupCount(int assignmentGroupCount) {
        dispatch(ChangeAssignmentGroupCountAction{assignmentGroupCount});
    }
    Q_INVOKABLE void changeUPLResourceCount(int uplResourceCount) {
        dispatch(ChangeUPLResourceCountAction{uplResourceCount});
    }
    Q_INVOKABLE void changeUPLStatementCount(int uplStatementCount) {
        dispatch(ChangeUPLStatementCountAction{uplStatementCount});
    }
    Q_INVOKABLE void changeAutoDialCount(int autoDialCount) { dispatch(ChangeAutoDialCountAction{autoDialCount}); }
    Q_INVOKABLE void changeGPIInputCount(int gpiInputCount) { dispatch(ChangeGPIInputCountAction{gpiInputCount}); }
    Q_INVOKABLE void changeInterpanelDimCount(int interpanelDimCount) {
        dispatch(ChangeInterpanelDimCountAction{interpanelDimCount});
    }
    Q_INVOKABLE void changeTramsel5032Count(int tramsel5032Count) {
        dispatch(ChangeTramsel5032CountAction{tramsel5032Count});
    }
    // From here on each call sets one option: first the numbers, then the switches. Every option
    // has its own action, so a new one needs an action and a handler as well as a method here.
    Q_INVOKABLE void setKeysPerPort(int value) { dispatch(SetKeysPerPortAction{value}); }
    Q_INVOKABLE void setSetupPagesPerPort(int value) { dispatch(SetSetupPagesPerPortAction{value}); }
    Q_INVOKABLE void setTalkLevels(int value) { dispatch(SetTalkLevelsAction{value}); }
    Q_INVOKABLE void setMaximumIfbPriority(int value) { dispatch(SetMaximumIfbPriorityAction{value}); }
    Q_INVOKABLE void setPanelsWithKeyLabels(int value) { dispatch(SetPanelsWithKeyLabelsAction{value}); }
    Q_INVOKABLE void setKeyLabelsPerPanel(int value) { dispatch(SetKeyLabelsPerPanelAction{value}); }
    Q_INVOKABLE void setPanelsWithRemoteGains(int value) { dispatch(SetPanelsWithRemoteGainsAction{value}); }
    Q_INVOKABLE void setRemoteGainsPerPanel(int value) { dispatch(SetRemoteGainsPerPanelAction{value}); }
    Q_INVOKABLE void setUseInputAlphas(bool value) { dispatch(SetUseInputAlphasAction{value}); }
    Q_INVOKABLE void setEnableUnicodeAlphas(bool value) { dispatch(SetEnableUnicodeAlphasAction{value}); }
    Q_INVOKABLE void setTalliesForTrunkAssignments(bool value) { dispatch(SetTalliesForTrunkAssignmentsAction{value}); }
    Q_INVOKABLE void setTalliesForOffHookTifAssignments(bool value) {
        dispatch(SetTalliesForOffHookTifAssignmentsAction{value});
    }
    Q_INVOKABLE void setTalliesForIndefiniteforPartyLines(bool value) {
        dispatch(SetTalliesForIndefiniteforPartyLinesAction{value});
    }
    Q_INVOKABLE void setTalliesForSnoopTallies(bool value) { dispatch(SetTalliesForSnoopTalliesAction{value}); }
    Q_INVOKABLE void setAutoListenFunctionsAllTalkLevels(bool value) {
        dispatch(SetAutoListenFunctionsAllTalkLevelsAction{value});
    }
    Q_INVOKABLE void setForceAutonomousModeWhenNoAudioLinksUp(bool value) {
        dispatch(SetForceAutonomousModeWhenNoAudioLinksUpAction{value});
    }
    Q_INVOKABLE void setAlwaysStackCallersInCallWaitingWindow(bool value) {
        dispatch(SetAlwaysStackCallersInCallWaitingWindowAction{value});
    }
    Q_INVOKABLE void clearConfigurationChanges() { dispatch(ClearConfigurationChangesAction{}); }
    // Returns nothing, so QML cannot use this call as a condition; it has to watch the model for
    // the verdict before it goes on to apply.
    Q_INVOKABLE void checkIfValid() { dispatch(CheckIfValidAction{}); }
    Q_INVOKABLE void applyConfigurationChanges() { dispatch(ApplyConfigurationChangesAction{}); }
};

// Edits of the frame mapping. Regular and redundant frames are kept in two separate lists, which
// is why several calls say which kind they mean besides giving an index.
class IntercomFrameSetupActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    // An index alone is ambiguous: index 0 exists among the regular frames and among the redundant
    // ones. The flag tells which of the two is meant.
    Q_INVOKABLE void changeConnectionString(const QString& newConnectionString, int frameIndex, bool redundant) {
        dispatch(ChangeConnectionStringAction{newConnectionString, frameIndex, redundant});
    }
    // One flag covers both indexes, so a move stays within its own kind of frame; swapFrames is
    // the call that crosses between the kinds.
    Q_INVOKABLE void reorderFrames(int selectedIndex, int newIndex, bool redundant) {
        dispatch(ReorderFramesAction{selectedIndex, newIndex, redundant});
    }
    // Needs no flag because the position tells the kind: the redundant frame comes first, the
    // regular one second. For example, swapFrames(0, 2) pairs redundant frame 0 with regular frame
    // 2.
    Q_INVOKABLE void swapFrames(int redundantFrameIndex, int frameIndex) {
        dispatch(SwapFramesAction{redundantFrameIndex, frameIndex});
    }
    Q_INVOKABLE void changeRedundancyMode(IntercomRedundancy::Type redundancyType) {
        dispatch(ChangeRedundancyModeAction{redundancyType});
    }
    Q_INVOKABLE void changeFailOverMode(IntercomFailOver::Type failOverType) {
        dispatch(ChangeFailOverModeAction{failOverType});
    }
    Q_INVOKABLE void changeGuard(int guardId, int frameIndex) { dispatch(ChangeGuardAction{guardId, frameIndex}); }
    Q_INVOKABLE void changeIsBehindNat(bool isBehindNat) { dispatch(ChangeIsBehindNatAction{isBehindNat}); }
    Q_INVOKABLE void checkTestResult() { dispatch(CheckTestResultAction{}); }
    Q_INVOKABLE void clearFrameMappingChanges() { dispatch(ClearFrameMappingChangesAction{}); }
    Q_INVOKABLE void applyFrameMappingChanges() { dispatch(ApplyFrameMappingChangesAction{}); }
};

// Layouts are addressed by name alone, so a name passed to load or delete has to be the one used
// when saving.
class WorkspaceActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void saveLayout(const QString& name) { dispatch(SaveLayoutAction{name}); }
    Q_INVOKABLE void loadLayout(const QString& name) { dispatch(LoadLayoutAction{name}); }
    Q_INVOKABLE void deleteLayout(const QString& name) { dispatch(DeleteLayoutAction{name}); }
    // The result cannot be read from the call, which returns nothing; it has to be taken from the
    // models once the action has been handled.
    Q_INVOKABLE void verifyAutoSavedLayoutExists() { dispatch(VerifyAutoSavedLayoutExistsAction{}); }
    Q_INVOKABLE void setWorkspaceChanged(bool changed) { dispatch(SetWorkspaceChangedAction{changed}); }
    Q_INVOKABLE void workspaceSettingsChanged() { dispatch(WorkspaceSettingsChangedAction{}); }
};

// Two kinds of call: setters that record which file operation is going on, and the operations
// themselves. If the gateway link is lost, the handler clears the model's opening, saving and
// merging flags, so QML must not count on each operation reaching its normal end.
class FileIOActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    // While the model is in file mode, change responses are ignored by the handler that completes
    // a waiting close or disconnection. Disconnecting from the intercom switches file mode off.
    Q_INVOKABLE void setIsInFileMode(bool value) { dispatch(SetIsInFileModeAction{value}); }
    Q_INVOKABLE void setOpeningFileValue(bool value) { dispatch(SetOpeningFileValueAction{value}); }
    Q_INVOKABLE void setSavingFileValue(bool value) { dispatch(SetSavingFileValueAction{value}); }
    Q_INVOKABLE void setMergingFileValue(bool value) { dispatch(SetMergingFileValueAction{value}); }
    Q_INVOKABLE void setShowMergeFileDialog(bool value) { dispatch(SetShowMergeFileDialogAction{value}); }
    Q_INVOKABLE void setFilePath(const QString& path) { dispatch(SetFilePathAction{path}); }
    Q_INVOKABLE void openFile(const QString& path) { dispatch(OpenFileAction{path}); }
    Q_INVOKABLE void saveFile(const QString& path) { dispatch(SaveFileAction{path}); }
    // The flag is sent with the path on every call, so a merge repeated with force has to name the
    // file again.
    Q_INVOKABLE void mergeFile(const QString& path, bool forceMerge) { dispatch(MergeFileAction{path, forceMerge}); }
    // Names no file, as does cancelMergeFile: each can only mean the one operation of its kind
    // under way.
    Q_INVOKABLE void cancelSaveFile() { dispatch(CancelSaveFileAction{}); }
    Q_INVOKABLE void cancelMergeFile() { dispatch(CancelMergeFileAction{}); }
};

} // namespace tavro_desktopclient

/*
 * Keeps the simple show and hide actions in one table, so that code handling them can be generated
 * from it instead of written out action by action. A user defines a macro with three parameters
 * and passes it to the list, which calls it once per row with an action type, a setter name and a
 * rule name. The rows are bare tokens, so this header needs no includes, and the names in a row
 * have to be known only where the list is expanded. The enum gives the rule column its values.
 */
#pragma once
// The window and dialog actions that set one visibility flag of the visual
// state: action, the flag's setter, and when it applies. Always: the flag
// takes the action's value. ShowWhenConnected: showing needs a connected
// intercom, hiding is always allowed. HideOnly: the flag is cleared whatever
// the action asks.

namespace tavro_desktopclient {
// The third column of the table spells these enumerators without their scope, so the expanding
// macro has to add it, as in WindowFlagRule::rule. Renaming one means changing its rows too. An
// example of the difference: an action asking to show its window sets the flag under Always, but
// under HideOnly the same request still clears it, so a HideOnly window can be closed through its
// action and never opened by it.
enum class WindowFlagRule { Always, ShowWhenConnected, HideOnly };
}

// With X(action, setter, rule), the first row passes ShowVizedoConnectionFailureWindowAction, its
// setter and Always. Action and setter names do not follow from each other:
// ShowTimeoutDialogAction goes with setIsTimeoutWindowVisible, so both are spelled out, and each
// must match its declaration exactly, "Connction" included. A wrong name shows up as an error
// where the list is expanded, not here. Every line but the last ends in a backslash; a row added
// at the end needs one on the line before it, and a line comment between rows would swallow the
// rows after it. Being a macro, the list ignores the namespace.
#define ARDO_WINDOW_FLAG_ACTIONS(X)                                                                                    \
    X(ShowVizedoConnectionFailureWindowAction, setIsVizedoConnectionFailureWindowVisible, Always)                      \
    X(ShowVizedoConnectionInvalidWindowAction, setIsVizedoConnectionStringInvalidWindowVisible, Always)                \
    X(ShowIntercomConnectWindowAction, setIsIntercomConnectWindowVisible, Always)                                      \
    X(ShowIntercomConnectingWindowAction, setIsIntercomConnectingWindowVisible, Always)                                \
    X(ShowIntercomConnectSuccessWindowAction, setIsIntercomConnectSuccessWindowVisible, HideOnly)                      \
    X(ShowIntercomConnectNotSuccessfulWindowAction, setIsIntercomConnectFailureWindowVisible, Always)                  \
    X(ShowIntercomCapabilityConflictWindowAction, setIsIntercomCapabilityConflictWindowVisible, Always)                \
    X(ShowIntercomConnctionLostWindowAction, setIsIntercomConnectionLostWindowVisible, Always)                         \
    X(ShowIntercomReconnectedWindowAction, setIsIntercomReconnectedWindowVisible, Always)                              \
    X(ShowIntercomInformationWindowAction, setIsIntercomInformationWindowVisible, Always)                              \
    X(ShowAppAboutWindowAction, setIsAppAboutWindowVisible, Always)                                                    \
    X(ShowAppSettingsWindowAction, setIsAppSettingsWindowVisible, Always)                                              \
    X(ShowClearPendingChangesWindowAction, setIsClearPendingChangesWindowVisible, Always)                              \
    X(ShowPendingChangesWarningWindowAction, setIsPendingChangesWarningWindowVisible, Always)                          \
    X(ShowConfigurationChangedWindowAction, setIsConfigurationChangedWindowVisible, Always)                            \
    X(ShowClearKeypanelEditorWindowAction, setIsClearKeypanelEditorWindowVisible, Always)                              \
    X(ShowTimeoutDialogAction, setIsTimeoutWindowVisible, Always)                                                      \
    X(ShowNewIntercomSizeWindowAction, setIsNewIntercomSizeWindowVisible, Always)                                      \
    X(ShowIntercomSizeWindowAction, setIsIntercomSizeWindowVisible, Always)                                            \
    X(ShowReviewIntercomSizeChangesWindowAction, setIsReviewIntercomSizeChangesWindowVisible, Always)                  \
    X(ShowChangeIntercomNameWindowAction, setIsChangeIntercomNameWindowVisible, ShowWhenConnected)                     \
    X(ShowFrameSetupWindowAction, setIsFrameSetupWindowVisible, Always)                                                \
    X(ShowFrameSetupApplyWindowAction, setIsFrameSetupApplyWindowVisible, Always)                                      \
    X(ShowPortAllocationWindowAction, setIsPortAllocationWindowVisible, ShowWhenConnected)                             \
    X(ShowDeviceFirmwareWindowAction, setIsDeviceFirmwareWindowVisible, ShowWhenConnected)                             \
    X(ShowSpecialAssignmentDialogAction, setIsSpecialKeyAssignmentDialogVisible, Always)                               \
    X(ShowWorkspacesSavePopupAction, setIsWorkspacesSavePopupVisible, Always)                                          \
    X(ShowWorkspacesErrorDialogAction, setIsWorkspacesErrorDialogVisible, Always)                                      \
    X(ShowResourceChangeResultsDialogAction, setIsResourceChangeResultDialogVisible, Always)                           \
    X(ShowResourceImportPendingChangesWarningDialogAction, setIsResourceImportPendingChangesWarningDialogVisible,      \
      Always)                                                                                                          \
    X(ShowExportingToFileDialogAction, setIsExportingToFileDialogVisible, Always)                                      \
    X(ShowDuplicatesDialogAction, setIsDuplicatesDialogVisible, Always)                                                \
    X(ShowDuplicatesLoadingDialogAction, setIsDuplicatesLoadingDialogVisible, Always)                                  \
    X(ShowLoadFileDisconnectDialogAction, setIsLoadFileDisconnectDialogVisible, Always)                                \
    X(ShowFileModeConnectToIntercomDialogAction, setIsFileModeConnectToIntercomDialogVisible, Always)                  \
    X(ShowFileModeResultDialogAction, setIsFileModeResultDialogVisible, Always)                                        \
    X(ShowExportResultDialogAction, setIsExportResultDialogVisible, Always)                                            \
    X(ShowSwitchToFileModeDialogAction, setIsSwitchToFileModeDialogVisible, Always)                                    \
    X(ShowSaveFileProgressDialogAction, setIsSaveFileProgressDialogVisible, Always)                                    \
    X(ShowMergeFileProgressDialogAction, setIsMergeFileProgressDialogVisible, Always)                                  \
    X(ShowFileMergeResourceCapacityWarningDialogAction, setIsFileMergeResourceCapacityWarningDialogVisible, Always)    \
    X(ShowFileIncompatibilityErrorDialogAction, setIsFileIncompatibilityErrorDialogVisible, Always)

#pragma once
// STUB until the application, configuration and file handlers land: the
// program's own action values, one plain copyable type per action, named as
// the handlers and action objects use them. Only the values that an action
// object's method carries have fields yet; the issues that fill in the
// handlers give the others theirs.

#include <QString>
#include <QUuid>

namespace tavro_desktopclient {

struct Application_Hook_InitalizeAction {};
struct Application_Hook_ShutdownAction {};
struct IsApplicationClosingAction {
    bool isClosing = false;
};
struct ShowVizedoConnectionInvalidWindowAction {
    bool isVisible = false;
};
struct ShowVizedoConnectionFailureWindowAction {
    bool isVisible = false;
};
struct IntercomConnectAction {
    QString connectionString;
};
struct IntercomDisconnectingAction {};
struct IntercomDisconnectAction {};
struct IntercomLoginAction {
    QString username;
    QString password;
};
struct ShowIntercomConnectWindowAction {
    bool isVisible = false;
};
struct ShowIntercomConnectingWindowAction {
    bool isVisible = false;
};
struct ShowIntercomConnectSuccessWindowAction {
    bool isVisible = false;
};
struct ShowIntercomConnectNotSuccessfulWindowAction {
    bool isVisible = false;
};
struct ShowIntercomCapabilityConflictWindowAction {
    bool isVisible = false;
};
struct ShowIntercomConnctionLostWindowAction {
    bool isVisible = false;
};
struct ShowIntercomReconnectedWindowAction {
    bool isVisible = false;
};
struct ShowAvailableIntercomWindowAction {
    bool isVisible = false;
};
struct ShowIntercomLoginWindowAction {
    bool isVisible = false;
};
struct ShowIntercomInformationWindowAction {
    bool isVisible = false;
};
struct ShowAppAboutWindowAction {
    bool isVisible = false;
};
struct ShowAppSettingsWindowAction {
    bool isVisible = false;
};
struct ShowClearPendingChangesWindowAction {
    bool isVisible = false;
};
struct ShowPendingChangesWarningWindowAction {
    bool isVisible = false;
};
struct ShowConfigurationChangedWindowAction {
    bool isVisible = false;
};
struct ShowTimeoutDialogAction {
    bool isVisible = false;
};
struct ShowChangeIntercomNameWindowAction {
    bool isVisible = false;
};
struct ShowClearKeypanelEditorWindowAction {
    bool isVisible = false;
};
struct ShowNewIntercomSizeWindowAction {
    bool isVisible = false;
};
struct ShowIntercomSizeWindowAction {
    bool isVisible = false;
};
struct ShowReviewIntercomSizeChangesWindowAction {
    bool isVisible = false;
};
struct ShowFrameSetupWindowAction {
    bool isVisible = false;
};
struct ShowFrameSetupApplyWindowAction {
    bool isVisible = false;
};
struct ShowPortAllocationWindowAction {
    bool isVisible = false;
};
struct SaveApplicationSettingsAction {
    int preferredAlphaLength = 0;
    bool alphaSortSetting = false;
    bool useKeyPanelAlphaLength = false;
    bool forceUpperCaseAlphasAscii = false;
    bool forceUpperCaseAlphasUnicode = false;
};
struct CreateNewKeyPanelAction {
    int number = 0;
};
struct PreviewChangesAction {};
struct ApplyAllChangesAction {};
struct ClearChangesAction {};
struct ClearPortChangesAction {};
struct SetKeypanelActiveFocusAction {
    int widgetId = 0;
};
struct SetCurrentWidgetFocusAction {
    int widgetId = 0;
};
struct RequestIntercomConfigurationAction {};
struct ClearIfbChangesAction {};
struct ChangeIntercomNamesAction {};
struct IntercomNameAlpha4ChangedAction {
    QString alpha4Name;
};
struct IntercomNameAlpha6ChangedAction {
    QString alpha6Name;
};
struct IntercomNameAlpha8ChangedAction {
    QString alpha8Name;
};
struct IntercomNameAlpha8UChangedAction {
    QString alpha8UName;
};
struct ClearPartyLineChangesAction {};
struct ClearIFBSpecialListChangesAction {};
struct ClearSpecialListChangesAction {};
struct ClearAssignmentGroupChangesAction {};
struct UpdateConnectionStringAction {
    QString connectionString;
    bool isDNS = false;
};
struct ClearConnectionStringAction {};
struct RequestIntercomSizeChangeAction {};
struct RequestFrameMappingAction {};
struct RequestPortAllocationTableAction {};
struct RemoveIntercomConnectionHistoryEntryAction {
    QUuid resource;
};
struct ClearAllIntercomConnectionHistoryAction {};
struct ShowDeviceFirmwareWindowAction {
    bool isVisible = false;
};
struct RequestKeypanelFirmwareAction {};
struct ShowSpecialAssignmentDialogAction {
    bool isVisible = false;
};
struct RequestIntercomNameAction {};
struct ClearIntercomNameChangesAction {};
struct ShowWorkspacesSavePopupAction {
    bool isVisible = false;
};
struct StartupLayoutChangedAction {
    QString layoutName;
};
struct ShowWorkspacesErrorDialogAction {
    bool isVisible = false;
};
struct SetWorkspacesNameErrorAction {
    QString name;
};
struct ShowLoadFileDisconnectDialogAction {
    bool isVisible = false;
};
struct ShowFileModeConnectToIntercomDialogAction {
    bool isVisible = false;
};
struct ShowFileModeResultDialogAction {
    bool isVisible = false;
};
struct DefaultFileLocationChangedAction {
    QString path;
};
struct ShowResourceChangeResultsDialogAction {
    bool isVisible = false;
};
struct ShowResourceImportPendingChangesWarningDialogAction {
    bool isVisible = false;
};
struct ShowExportingToFileDialogAction {
    bool isVisible = false;
};
struct ShowExportResultDialogAction {
    bool isVisible = false;
};
struct ShowDuplicatesDialogAction {
    bool isVisible = false;
};
struct ShowDuplicatesLoadingDialogAction {
    bool isVisible = false;
};
struct ShowSwitchToFileModeDialogAction {
    bool isVisible = false;
};
struct ShowSaveFileProgressDialogAction {
    bool isVisible = false;
};
struct ShowMergeFileProgressDialogAction {
    bool isVisible = false;
};
struct ShowFileMergeResourceCapacityWarningDialogAction {
    bool isVisible = false;
};
struct ShowFileIncompatibilityErrorDialogAction {
    bool isVisible = false;
};
struct PortRequestAction {
    int port = 0;
    int editorNumber = 0;
};
struct SetActiveSetupPageAction {};
struct SetActiveKeypanelAction {};
struct OpenSetupPageViewAction {};
struct OpenKeypanelEditorViewAction {};
struct ModifyLabelAction {};
struct ModifyKeyAssignmentAction {};
struct SetKeyAssignmentFromKeyBlockAction {};
struct ChangeLatchDisableAction {};
struct ChangeKeyRestrictAction {};
struct ClearKeyAssignmentAction {};
struct TurnKeyOnOffAction {};
struct PortViewWidgetClosureAction {
    int editorNumber = 0;
};
struct ApplyPortChangesAction {};
struct ClearKeysAction {};
struct ChangeSetupPageRestrictAction {};
struct ChangeSetupPageAssignmentAction {};
struct OpenQuickEditAction {};
struct AddSelectedKeyBlockAction {};
struct ClearSelectedKeyBlocksAction {};
struct PasteCopiedResourceAction {};
struct DragCopiedResourceAction {};
struct AddMultiSelectedKeyBlockAction {};
struct RemoveMultiSelectedKeyBlockAction {};
struct SelectAllKeyBlocksAction {};
struct SelectRightKeyBlockAction {};
struct SelectLeftKeyBlockAction {};
struct SelectRangeKeyBlocksAction {};
struct OnHiddenAction {
    int portIndex = 0;
};
struct OnShownAction {
    int editorNumber = 0;
};
struct OpenDeviceViewAction {};
struct DisplayModeChangedAction {};
struct ChangeScreenAction {};
struct OnDeviceViewAction {};
struct OpenKeyInspectorAction {};
struct SetKeyAssignmentResourceSelectedObjectAction {};
struct ClearKeyAssignmentResourceSelectedObjectAction {};
struct ToggleLocalKeypanelsAction {};
struct ToggleDefaultLatchStateAction {};
struct ToggleRemoteClientsAction {};
struct ToggleRemoteKeyPanelsAction {};
struct ToggleTramselAction {};
struct ToggleMembersOnlyAction {};
struct SetLocalTallyAction {};
struct SetRemoteTallyAction {};
struct ChangeAlphaAction {};
struct ChangeInputAlphaAction {};
struct ChangeTrunkAlphaAction {};
struct ChangeDescriptionAction {};
struct ChangeDefaultToDeviceViewAction {};
struct ChangeDoNotInterruptAction {};
struct ChangeKeypanelPrivacyAction {};
struct ChangeKeypanelMirroringAction {};
struct ChangeKeyLabelsEnabledAction {};
struct ChangeRemoteAssignmentGainsEnabledAction {};
struct ChangeForceToneAction {};
struct ChangePriorityCallVolumeEnabledAction {};
struct ChangePriorityCallVolumeGainAction {};
struct ChangePortIsTIFAction {};
struct ChangeTIFDialOutRestrictAction {};
struct OnCloseAction {};
struct OnOpenAction {};
struct FillAlphaViewModelAction {};
struct ApplyAlphaChangesAction {};
struct RevertAlphaChangesAction {};
struct ActivateMatchCaseAction {};
struct ActivateWholeWordAction {};
struct ActivateExcludeMatchesAction {};
struct AddSearchTermAction {};
struct ClearSearchHistoryAction {};
struct ActivateFiltersAction {};
struct ClearFiltersAction {};
struct ActivatePointToPointFilterAction {};
struct ActivatePartyLineFilterAction {};
struct ActivateIFBFilterAction {};
struct ActivateSpecialListFilterAction {};
struct ActivateIFBSpecialListFilterAction {};
struct ActivateRelayFilterAction {};
struct ActivateISOFilterAction {};
struct ActivateUserResourceFilterAction {};
struct EnableMatrixFilteringAction {};
struct ActivateMatrixFilterByIndexAction {};
struct ClearMatrixFiltersAction {};
struct AddSelectedResourceAction {};
struct RemoveSelectedResourceAction {};
struct ClearSelectedResourcesAction {};
struct ViewIFBAction {};
struct IFBEditorOpenAction {};
struct IFBEditorCloseAction {};
struct SetProgramInAssignmentAction {};
struct SetOutAssignmentAction {};
struct SetListenSourceAssignmentAction {};
struct SetDimGainAction {};
struct SetOuputGainAction {};
struct ApplyIFBChangesAction {};
struct ClearAllAction {};
struct SetSelectedResourceAction {};
struct ClearPgmInAssignmentAction {};
struct ClearOutAssignmentAction {};
struct ClearListenSourceAssignmentAction {};
struct ViewIFBSpecialListAction {};
struct IFBSpecialListEditorOpenAction {};
struct IFBSpecialListEditorCloseAction {};
struct AddIFBSpecialListMemberAction {};
struct RemoveIFBSpecialListMemberAction {};
struct ChangeIFBSpecialListListenSourceAction {};
struct ApplyIFBSpecialListChangesAction {};
struct ClearAllIFBSpecialListAction {};
struct SetSelectedIFBSpecialListResourceAction {};
struct ClearSelectedIFBSpecialListResourceAction {};
struct ViewPartyLineAction {};
struct PartyLineEditorOpenAction {};
struct PartyLineEditorCloseAction {};
struct AddPartyLineMemberAction {};
struct RemovePartyLineMemberAction {};
struct SetPartyLineMemberTalkerAction {};
struct SetPartyLineMemberListenerAction {};
struct ClearAllPartyLineMembersAction {};
struct SetSelectedPartyLineResourceAction {};
struct SetSelectedPartyLineMemberTalkerAction {};
struct SetSelectedPartyLineMemberListenerAction {};
struct ApplyPartyLineChangesAction {};
struct ViewSpecialListAction {};
struct SpecialListEditorOpenAction {};
struct SpecialListEditorCloseAction {};
struct AddSpecialListMemberAction {};
struct RemoveSpecialListMemberAction {};
struct ClearAllSpecialListMembersAction {};
struct SetSpecialListRelayIndexAction {};
struct ClearSpecialListRelayIndexAction {};
struct ApplySpecialListChangesAction {};
struct SetSelectedSpecialListResourceAction {};
struct ClearSelectedSpecialListResourceAction {};
struct ViewAssignmentGroupAction {};
struct AssignmentGroupEditorOpenAction {};
struct AssignmentGroupEditorCloseAction {};
struct AddAssignmentGroupMemberAction {};
struct RemoveAssignmentGroupMemberAction {};
struct ClearAllAssignmentGroupMembersAction {};
struct ApplyAssignmentGroupChangesAction {};
struct SetSelectedAssignmentGroupResourceAction {};
struct ClearSelectedAssignmentGroupResourceAction {};
struct NameEditorOpenAction {};
struct NameEditorCloseAction {};
struct ViewResourceTypeAction {
    int resourceType = 0;
    int widgetId = 0;
};
struct UpdateSearchTextAction {
    QString value;
};
struct IsMatchCaseActiveAction {
    bool value = false;
};
struct IsWholeWordActiveAction {
    bool value = false;
};
struct IsExcludeMatchesActiveAction {
    bool value = false;
};
struct Show4CharNamesAction {
    bool bShow = false;
};
struct Show6CharNamesAction {
    bool bShow = false;
};
struct Show8CharNamesAction {
    bool bShow = false;
};
struct ShowUnicodeNamesAction {
    bool bShow = false;
};
struct ShowInputNamesAction {
    bool bShow = false;
};
struct ShowDescription1Action {
    bool bShow = false;
};
struct ShowDescription2Action {
    bool bShow = false;
};
struct ShowScrollEnablesAction {
    bool bShow = false;
};
struct ShowTrunkedNamesAction {
    bool bShow = false;
};
struct FillNameChangeViewModelAction {
    QUuid resourceId;
};
struct UpdatePopupModelNameAction {
    QString name;
    int alphaType = 0;
    int alphaLengthFormat = 0;
};
struct UpdateDescriptionTextAction {
    QString description;
    bool isExtended = false;
};
struct ApplyResourceNameChangeAction {
    QUuid resourceId;
    bool showDuplicates = false;
};
struct RevertChangesAction {};
struct PasteNamesAction {
    QUuid resourceId;
    int startingTargetRow = 0;
    int startingTargetColumn = 0;
};
struct ApplyNameEditorChangesAction {};
struct ClearAllNameEditorChangesAction {};
struct ResetResourceToDefaultAction {
    QString fieldsToClear;
};
struct ToggleCheckBoxesAction {
    QString selectedIndexes;
};
struct CopyNamesAction {
    QString selectedIndexes;
};
struct ExportNamesToXlsAction {
    QString filepath;
};
struct SetExportedMinTimerExpiredAction {
    bool value = false;
};
struct ImportExcelNamesAction {
    QString filepath;
};
struct CopyImportErrorsToClipboardAction {
    QString clipboardText;
};
struct GlobalDuplicateAlphaRequestAction {};
struct ResourceDuplicateAlphaRequestAction {
    int resourceIndex = 0;
    int resourceType = 0;
};
struct ResizeFrameCountAction {};
struct ChangeIntercomTypeAction {};
struct LoadLiveFramesAction {};
struct ChangePartyLineCountAction {};
struct ChangeIFBCountAction {};
struct ChangeIFBSpecialListCountAction {};
struct ChangeSpecialListCountAction {};
struct ChangeGPIOutputCountAction {};
struct ChangeISOCountAction {};
struct ChangeAssignmentGroupCountAction {};
struct ChangeUPLResourceCountAction {};
struct ChangeUPLStatementCountAction {};
struct ChangeAutoDialCountAction {};
struct ChangeGPIInputCountAction {};
struct ChangeInterpanelDimCountAction {};
struct ChangeTramsel5032CountAction {};
struct SetKeysPerPortAction {};
struct SetSetupPagesPerPortAction {};
struct SetTalkLevelsAction {};
struct SetMaximumIfbPriorityAction {};
struct SetPanelsWithKeyLabelsAction {};
struct SetKeyLabelsPerPanelAction {};
struct SetPanelsWithRemoteGainsAction {};
struct SetRemoteGainsPerPanelAction {};
struct SetUseInputAlphasAction {};
struct SetEnableUnicodeAlphasAction {};
struct SetTalliesForTrunkAssignmentsAction {};
struct SetTalliesForOffHookTifAssignmentsAction {};
struct SetTalliesForIndefiniteforPartyLinesAction {};
struct SetTalliesForSnoopTalliesAction {};
struct SetAutoListenFunctionsAllTalkLevelsAction {};
struct SetForceAutonomousModeWhenNoAudioLinksUpAction {};
struct SetAlwaysStackCallersInCallWaitingWindowAction {};
struct ClearConfigurationChangesAction {};
struct CheckIfValidAction {};
struct ApplyConfigurationChangesAction {};
struct ChangePortIndexAction {};
struct ChangeConnectionStringAction {};
struct ReorderFramesAction {};
struct SwapFramesAction {};
struct ChangeRedundancyModeAction {};
struct ChangeFailOverModeAction {};
struct ChangeGuardAction {};
struct ChangeIsBehindNatAction {};
struct ClearFrameMappingChangesAction {};
struct ApplyFrameMappingChangesAction {};
struct CheckTestResultAction {};
struct ChangeConnectionTypeAction {};
struct ChangeCloudConnectionTypeAction {};
struct ChangeChannelAction {};
struct ChangeReserveAction {};
struct ApplyPortAllocationChangesAction {};
struct ClearPortAllocationChangesAction {};
struct ClearWarningTypeAction {};
struct AssignSpecialKeyAction {};
struct SaveLayoutAction {
    QString name;
};
struct LoadLayoutAction {
    QString name;
};
struct DeleteLayoutAction {
    QString name;
};
struct VerifyAutoSavedLayoutExistsAction {};
struct SetWorkspaceChangedAction {
    bool changed = false;
};
struct SetIsInFileModeAction {};
struct OpenFileAction {
    QString path;
};
struct SaveFileAction {
    QString path;
};
struct CancelSaveFileAction {};
struct MergeFileAction {
    QString path;
    bool forceMerge = false;
};
struct CancelMergeFileAction {};
struct SetFilePathAction {
    QString path;
};
struct SetSavingFileValueAction {
    bool value = false;
};
struct SetOpeningFileValueAction {
    bool value = false;
};
struct SetMergingFileValueAction {
    bool value = false;
};
struct SetShowMergeFileDialogAction {
    bool value = false;
};
struct WorkspaceSettingsChangedAction {};

} // namespace tavro_desktopclient

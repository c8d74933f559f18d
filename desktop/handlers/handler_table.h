#pragma once
// The one table of the program's action handlers: each handler with the
// action types it takes, in the order they are registered, which is the
// order in which the dispatcher calls two handlers of one type (the
// application handler before the API handler on a change response, and
// before the resource finder on new settings). The table gives each
// handler its bases, drives the registration and the tests.

#include "desktop/api/quenby_api_client.h"
#include "desktop/app/application_settings_service.h"
#include "desktop/app/user_data_service.h"
#include "desktop/app/workspace_layout_service.h"
#include "desktop/handlers/action_types.h"

namespace tavro_desktopclient {

template <class... Actions>
struct ActionList {};

template <class... Handlers>
struct HandlerList {};

using ApplicationActionTypes = ActionList<
    Application_Hook_InitalizeAction, Application_Hook_ShutdownAction, IsApplicationClosingAction,
    ApplicationSettingsService::ApplicationSettingsChangedAction,
    ApplicationSettingsService::VizedoConnectionStringInvalidAction,
    QuenbyApiClient::VizedoConnectionStatusChangedAction, QuenbyApiClient::IntercomConnectionStatusChangedAction,
    ShowVizedoConnectionInvalidWindowAction, ShowVizedoConnectionFailureWindowAction, IntercomConnectAction,
    IntercomDisconnectingAction, QuenbyApiClient::ChangeResponseAction, IntercomDisconnectAction, IntercomLoginAction,
    ShowIntercomConnectWindowAction, ShowIntercomConnectingWindowAction, ShowIntercomConnectSuccessWindowAction,
    ShowIntercomConnectNotSuccessfulWindowAction, ShowIntercomCapabilityConflictWindowAction,
    ShowIntercomConnctionLostWindowAction, ShowIntercomReconnectedWindowAction, ShowAvailableIntercomWindowAction,
    ShowIntercomLoginWindowAction, ShowIntercomInformationWindowAction, ShowAppAboutWindowAction,
    ShowAppSettingsWindowAction, ShowClearPendingChangesWindowAction, ShowPendingChangesWarningWindowAction,
    ShowConfigurationChangedWindowAction, ShowTimeoutDialogAction, ShowChangeIntercomNameWindowAction,
    ShowClearKeypanelEditorWindowAction, ShowNewIntercomSizeWindowAction, ShowIntercomSizeWindowAction,
    ShowReviewIntercomSizeChangesWindowAction, ShowFrameSetupWindowAction, ShowFrameSetupApplyWindowAction,
    ShowPortAllocationWindowAction, SaveApplicationSettingsAction, CreateNewKeyPanelAction, PreviewChangesAction,
    ApplyAllChangesAction, ClearChangesAction, ClearPortChangesAction, SetKeypanelActiveFocusAction,
    SetCurrentWidgetFocusAction, RequestIntercomConfigurationAction, ClearIfbChangesAction, ChangeIntercomNamesAction,
    IntercomNameAlpha4ChangedAction, IntercomNameAlpha6ChangedAction, IntercomNameAlpha8ChangedAction,
    IntercomNameAlpha8UChangedAction, ClearPartyLineChangesAction, ClearIFBSpecialListChangesAction,
    ClearSpecialListChangesAction, ClearAssignmentGroupChangesAction, UpdateConnectionStringAction,
    ClearConnectionStringAction, RequestIntercomSizeChangeAction, RequestFrameMappingAction,
    RequestPortAllocationTableAction, RemoveIntercomConnectionHistoryEntryAction,
    ClearAllIntercomConnectionHistoryAction, ShowDeviceFirmwareWindowAction, RequestKeypanelFirmwareAction,
    ShowSpecialAssignmentDialogAction, RequestIntercomNameAction, ClearIntercomNameChangesAction,
    ShowWorkspacesSavePopupAction, StartupLayoutChangedAction, ShowWorkspacesErrorDialogAction,
    SetWorkspacesNameErrorAction, ShowLoadFileDisconnectDialogAction, ShowFileModeConnectToIntercomDialogAction,
    ShowFileModeResultDialogAction, DefaultFileLocationChangedAction, ShowResourceChangeResultsDialogAction,
    ShowResourceImportPendingChangesWarningDialogAction, ShowExportingToFileDialogAction, ShowExportResultDialogAction,
    ShowDuplicatesDialogAction, ShowDuplicatesLoadingDialogAction, ShowSwitchToFileModeDialogAction,
    ShowSaveFileProgressDialogAction, ShowMergeFileProgressDialogAction,
    ShowFileMergeResourceCapacityWarningDialogAction, ShowFileIncompatibilityErrorDialogAction>;
using ApiActionTypes =
    ActionList<QuenbyApiClient::MessageResponseAction, QuenbyApiClient::EndpointInformationResponseAction,
               QuenbyApiClient::NetworkAdpaterListResponseAction, QuenbyApiClient::IntercomListResponseAction,
               QuenbyApiClient::IntercomConnectResponseAction, QuenbyApiClient::IntercomLoginResponseAction,
               QuenbyApiClient::UsernameAuthorizationResponseAction,
               QuenbyApiClient::KeyAssignmentResourceListResponseAction, QuenbyApiClient::MatrixListResponseAction,
               QuenbyApiClient::PortResponseAction, QuenbyApiClient::KeyPanelResponseAction,
               QuenbyApiClient::SetupPageResponseAction, QuenbyApiClient::KeyPanelUpdateAction,
               QuenbyApiClient::KeyUpdateAction, QuenbyApiClient::ResourceUpdateAction,
               QuenbyApiClient::KeyChangeResponseAction, QuenbyApiClient::PortChangeResponseAction,
               QuenbyApiClient::PreviewChangesResponseAction, QuenbyApiClient::ChangeResponseAction,
               QuenbyApiClient::PortUpdateAction, QuenbyApiClient::MatrixResourceUpdateAction,
               QuenbyApiClient::ResourceChangeResponseAction, QuenbyApiClient::IfbResponseAction,
               QuenbyApiClient::IfbUpdateAction, QuenbyApiClient::IfbChangeResponseAction,
               QuenbyApiClient::IfbSpecialListResponseAction, QuenbyApiClient::IfbSpecialListUpdateAction,
               QuenbyApiClient::IfbSpecialListChangeResponseAction, QuenbyApiClient::PartyLineResponseAction,
               QuenbyApiClient::PartyLineUpdateAction, QuenbyApiClient::PartyLineChangeResponseAction,
               QuenbyApiClient::SpecialListResponseAction, QuenbyApiClient::SpecialListUpdateAction,
               QuenbyApiClient::SpecialListChangeResponseAction, QuenbyApiClient::AssignmentGroupResponseAction,
               QuenbyApiClient::AssignmentGroupUpdateAction, QuenbyApiClient::AssignmentGroupChangeResponseAction,
               QuenbyApiClient::IntercomConfigurationResponseAction, QuenbyApiClient::IntercomConfigurationUpdateAction,
               QuenbyApiClient::IntercomConfigurationChangeResponseAction, QuenbyApiClient::FrameMappingResponseAction,
               QuenbyApiClient::FrameMappingChangeResponseAction, QuenbyApiClient::FrameMappingUpdateAction,
               QuenbyApiClient::IntercomNameChangeResponseAction, QuenbyApiClient::PortAllocationTableResponseAction,
               QuenbyApiClient::PortAllocationChangeResponseAction, QuenbyApiClient::ColorsResponseAction,
               QuenbyApiClient::ColorsUpdateAction, QuenbyApiClient::KeyPanelFirmwareResponseAction,
               QuenbyApiClient::KeyPanelFirmwareUpdateAction, QuenbyApiClient::IntercomNameResponseAction,
               QuenbyApiClient::ExportExcelResposeAction, QuenbyApiClient::OpenFileResponseAction,
               QuenbyApiClient::SaveFileResponseAction, QuenbyApiClient::MergeFileResponseAction,
               QuenbyApiClient::DuplicateAlphaCheckResponseAction, QuenbyApiClient::AnswerDroppedAction>;
using PortEditorActionTypes =
    ActionList<PortRequestAction, SetActiveSetupPageAction, SetActiveKeypanelAction, OpenSetupPageViewAction,
               OpenKeypanelEditorViewAction, ModifyLabelAction, ModifyKeyAssignmentAction,
               SetKeyAssignmentFromKeyBlockAction, ChangeLatchDisableAction, ChangeKeyRestrictAction,
               ClearKeyAssignmentAction, TurnKeyOnOffAction, PortViewWidgetClosureAction, ApplyPortChangesAction,
               ClearKeysAction, ChangeSetupPageRestrictAction, ChangeSetupPageAssignmentAction, OpenQuickEditAction,
               AddSelectedKeyBlockAction, ClearSelectedKeyBlocksAction, PasteCopiedResourceAction,
               DragCopiedResourceAction, AddMultiSelectedKeyBlockAction, RemoveMultiSelectedKeyBlockAction,
               SelectAllKeyBlocksAction, SelectRightKeyBlockAction, SelectLeftKeyBlockAction,
               SelectRangeKeyBlocksAction, OnHiddenAction, OnShownAction, OpenDeviceViewAction,
               DisplayModeChangedAction, ChangeScreenAction, OnDeviceViewAction, OpenKeyInspectorAction>;
using PropertyEditorActionTypes =
    ActionList<SetKeyAssignmentResourceSelectedObjectAction, ClearKeyAssignmentResourceSelectedObjectAction,
               ToggleLocalKeypanelsAction, ToggleDefaultLatchStateAction, ToggleRemoteClientsAction,
               ToggleRemoteKeyPanelsAction, ToggleTramselAction, ToggleMembersOnlyAction, SetLocalTallyAction,
               SetRemoteTallyAction, ChangeAlphaAction, ChangeInputAlphaAction, ChangeTrunkAlphaAction,
               ChangeDescriptionAction, ChangeDefaultToDeviceViewAction, ChangeDoNotInterruptAction,
               ChangeKeypanelPrivacyAction, ChangeKeypanelMirroringAction, ChangeKeyLabelsEnabledAction,
               ChangeRemoteAssignmentGainsEnabledAction, ChangeForceToneAction, ChangePriorityCallVolumeEnabledAction,
               ChangePriorityCallVolumeGainAction, ChangePortIsTIFAction, ChangeTIFDialOutRestrictAction, OnCloseAction,
               OnOpenAction, FillAlphaViewModelAction, ApplyAlphaChangesAction, RevertAlphaChangesAction>;
using ResourceFinderActionTypes =
    ActionList<ApplicationSettingsService::ApplicationSettingsChangedAction, ActivateMatchCaseAction,
               ActivateWholeWordAction, ActivateExcludeMatchesAction, AddSearchTermAction,
               UserDataService::ResourceSearchTermRemovedAction, ClearSearchHistoryAction, ActivateFiltersAction,
               ClearFiltersAction, ActivatePointToPointFilterAction, ActivatePartyLineFilterAction,
               ActivateIFBFilterAction, ActivateSpecialListFilterAction, ActivateIFBSpecialListFilterAction,
               ActivateRelayFilterAction, ActivateISOFilterAction, ActivateUserResourceFilterAction,
               EnableMatrixFilteringAction, ActivateMatrixFilterByIndexAction, ClearMatrixFiltersAction,
               SaveApplicationSettingsAction, AddSelectedResourceAction, RemoveSelectedResourceAction,
               ClearSelectedResourcesAction>;
using IFBEditorActionTypes =
    ActionList<ViewIFBAction, IFBEditorOpenAction, IFBEditorCloseAction, SetProgramInAssignmentAction,
               SetOutAssignmentAction, SetListenSourceAssignmentAction, SetDimGainAction, SetOuputGainAction,
               ApplyIFBChangesAction, ClearAllAction, SetSelectedResourceAction, ClearPgmInAssignmentAction,
               ClearOutAssignmentAction, ClearListenSourceAssignmentAction>;
using IFBSpecialListEditorActionTypes =
    ActionList<ViewIFBSpecialListAction, IFBSpecialListEditorOpenAction, IFBSpecialListEditorCloseAction,
               AddIFBSpecialListMemberAction, RemoveIFBSpecialListMemberAction, ChangeIFBSpecialListListenSourceAction,
               ApplyIFBSpecialListChangesAction, ClearAllIFBSpecialListAction, SetSelectedIFBSpecialListResourceAction,
               ClearSelectedIFBSpecialListResourceAction>;
using PartyLineEditorActionTypes =
    ActionList<ViewPartyLineAction, PartyLineEditorOpenAction, PartyLineEditorCloseAction, AddPartyLineMemberAction,
               RemovePartyLineMemberAction, SetPartyLineMemberTalkerAction, SetPartyLineMemberListenerAction,
               ClearAllPartyLineMembersAction, SetSelectedPartyLineResourceAction,
               SetSelectedPartyLineMemberTalkerAction, SetSelectedPartyLineMemberListenerAction,
               ApplyPartyLineChangesAction>;
using SpecialListEditorActionTypes =
    ActionList<ViewSpecialListAction, SpecialListEditorOpenAction, SpecialListEditorCloseAction,
               AddSpecialListMemberAction, RemoveSpecialListMemberAction, ClearAllSpecialListMembersAction,
               SetSpecialListRelayIndexAction, ClearSpecialListRelayIndexAction, ApplySpecialListChangesAction,
               SetSelectedSpecialListResourceAction, ClearSelectedSpecialListResourceAction>;
using AssignmentGroupEditorActionTypes =
    ActionList<ViewAssignmentGroupAction, AssignmentGroupEditorOpenAction, AssignmentGroupEditorCloseAction,
               AddAssignmentGroupMemberAction, RemoveAssignmentGroupMemberAction, ClearAllAssignmentGroupMembersAction,
               ApplyAssignmentGroupChangesAction, SetSelectedAssignmentGroupResourceAction,
               ClearSelectedAssignmentGroupResourceAction>;
using NameEditorActionTypes =
    ActionList<NameEditorOpenAction, NameEditorCloseAction, ViewResourceTypeAction, UpdateSearchTextAction,
               IsMatchCaseActiveAction, IsWholeWordActiveAction, IsExcludeMatchesActiveAction, Show4CharNamesAction,
               Show6CharNamesAction, Show8CharNamesAction, ShowUnicodeNamesAction, ShowInputNamesAction,
               ShowDescription1Action, ShowDescription2Action, ShowScrollEnablesAction, ShowTrunkedNamesAction,
               FillNameChangeViewModelAction, UpdatePopupModelNameAction, UpdateDescriptionTextAction,
               ApplyResourceNameChangeAction, RevertChangesAction, PasteNamesAction, ApplyNameEditorChangesAction,
               ClearAllNameEditorChangesAction, ResetResourceToDefaultAction, ToggleCheckBoxesAction, CopyNamesAction,
               ExportNamesToXlsAction, SetExportedMinTimerExpiredAction, ImportExcelNamesAction,
               CopyImportErrorsToClipboardAction, GlobalDuplicateAlphaRequestAction,
               ResourceDuplicateAlphaRequestAction>;
using IntercomConfigurationActionTypes =
    ActionList<ResizeFrameCountAction, ChangeIntercomTypeAction, LoadLiveFramesAction, ChangePartyLineCountAction,
               ChangeIFBCountAction, ChangeIFBSpecialListCountAction, ChangeSpecialListCountAction,
               ChangeGPIOutputCountAction, ChangeISOCountAction, ChangeAssignmentGroupCountAction,
               ChangeUPLResourceCountAction, ChangeUPLStatementCountAction, ChangeAutoDialCountAction,
               ChangeGPIInputCountAction, ChangeInterpanelDimCountAction, ChangeTramsel5032CountAction,
               SetKeysPerPortAction, SetSetupPagesPerPortAction, SetTalkLevelsAction, SetMaximumIfbPriorityAction,
               SetPanelsWithKeyLabelsAction, SetKeyLabelsPerPanelAction, SetPanelsWithRemoteGainsAction,
               SetRemoteGainsPerPanelAction, SetUseInputAlphasAction, SetEnableUnicodeAlphasAction,
               SetTalliesForTrunkAssignmentsAction, SetTalliesForOffHookTifAssignmentsAction,
               SetTalliesForIndefiniteforPartyLinesAction, SetTalliesForSnoopTalliesAction,
               SetAutoListenFunctionsAllTalkLevelsAction, SetForceAutonomousModeWhenNoAudioLinksUpAction,
               SetAlwaysStackCallersInCallWaitingWindowAction, ClearConfigurationChangesAction, CheckIfValidAction,
               ApplyConfigurationChangesAction, ChangePortIndexAction>;
using IntercomFrameSetupActionTypes =
    ActionList<ChangeConnectionStringAction, ReorderFramesAction, SwapFramesAction, ChangeRedundancyModeAction,
               ChangeFailOverModeAction, ChangeGuardAction, ChangeIsBehindNatAction, ClearFrameMappingChangesAction,
               ApplyFrameMappingChangesAction, CheckTestResultAction>;
using PortAllocationActionTypes =
    ActionList<ChangeConnectionTypeAction, ChangeCloudConnectionTypeAction, ChangeChannelAction, ChangeReserveAction,
               ApplyPortAllocationChangesAction, ClearPortAllocationChangesAction>;
using SpecialAssignmentActionTypes = ActionList<ClearWarningTypeAction, AssignSpecialKeyAction>;
using WorkspaceActionTypes = ActionList<SaveLayoutAction, LoadLayoutAction, DeleteLayoutAction,
                                        WorkspaceLayoutService::WorkspaceSettingsChangedAction,
                                        VerifyAutoSavedLayoutExistsAction, SetWorkspaceChangedAction>;
using FileIOActionTypes =
    ActionList<SetIsInFileModeAction, OpenFileAction, SaveFileAction, CancelSaveFileAction, MergeFileAction,
               CancelMergeFileAction, SetFilePathAction, SetSavingFileValueAction, SetOpeningFileValueAction,
               SetMergingFileValueAction, SetShowMergeFileDialogAction>;

class ApplicationActionHandler;
class ApiActionHandler;
class PortEditorActionHandler;
class PropertyEditorActionHandler;
class ResourceFinderActionHandler;
class IFBEditorActionHandler;
class IFBSpecialListEditorActionHandler;
class PartyLineEditorActionHandler;
class SpecialListEditorActionHandler;
class AssignmentGroupEditorActionHandler;
class NameEditorActionHandler;
class IntercomConfigurationActionHandler;
class IntercomFrameSetupActionHandler;
class PortAllocationActionHandler;
class SpecialAssignmentActionHandler;
class WorkspaceActionHandler;
class FileIOActionHandler;

// Registration order.
using HandlerTable =
    HandlerList<ApplicationActionHandler, ApiActionHandler, PortEditorActionHandler, PropertyEditorActionHandler,
                ResourceFinderActionHandler, IFBEditorActionHandler, IFBSpecialListEditorActionHandler,
                PartyLineEditorActionHandler, SpecialListEditorActionHandler, AssignmentGroupEditorActionHandler,
                NameEditorActionHandler, IntercomConfigurationActionHandler, IntercomFrameSetupActionHandler,
                PortAllocationActionHandler, SpecialAssignmentActionHandler, WorkspaceActionHandler,
                FileIOActionHandler>;

} // namespace tavro_desktopclient

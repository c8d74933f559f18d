/*
 * Gives each request or notice its own struct, so that a handler templated on the action type,
 * such as ActionHandler<TAction>, is picked by that type and not by a tag or a string. The structs
 * hold values and no behaviour: a sender fills one with braces, as the fixtures' CountActions does
 * with CountChanged{count}, and a process method reads it by const reference. They are aggregates,
 * so member order is part of their interface, and swapping two members of the same type still
 * compiles while changing what positional senders say. Numbers, flags and enums have defaults and
 * QString and QUuid start null, so a partly filled action is still well defined. Nothing here
 * checks a range; that is left to whoever sends or receives.
 */
#pragma once
// The program's own action values, one plain copyable type per action, named
// as the handlers and action objects use them.

#include "desktop/models/cloud_connection_type.h"
#include "desktop/models/connection_type.h"
#include "desktop/models/intercom_device_type.h"
#include "desktop/models/intercom_fail_over.h"
#include "desktop/models/intercom_redundancy.h"

#include <QString>
#include <QUuid>

namespace tavro_desktopclient {

// The type is the whole message here. A member added later needs a default, so that senders that
// write `{}` still compile and send a known value.
struct Application_Hook_InitalizeAction {};
struct Application_Hook_ShutdownAction {};
// Carries the state itself, not a toggle, so sending the same value twice still names one state,
// and false can be sent as well as true.
struct IsApplicationClosingAction {
    bool isClosing = false;
};
// Each window has its own type around the same flag, instead of one type with a window number, so
// a handler takes up just the windows it deals with. False is the default: an action built with
// `{}` asks for the window to be hidden, whatever the word Show suggests.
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
// Two strings side by side: `{a, b}` makes a the username and b the password, and the compiler
// can't notice them the wrong way round.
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
// Carries the whole group of settings and has no way to say "unchanged". `{6, true}` sends length
// 6 and alphaSortSetting true, and also sends false for the other three flags, so a sender has to
// fill in the current value of what it doesn't mean to change.
struct SaveApplicationSettingsAction {
    int preferredAlphaLength = 0;
    bool alphaSortSetting = false;
    bool useKeyPanelAlphaLength = false;
    bool forceUpperCaseAlphasAscii = false;
    bool forceUpperCaseAlphasUnicode = false;
};
struct CreateNewKeyPanelAction {
    int keyPanelId = 0;
};
struct PreviewChangesAction {};
struct ApplyAllChangesAction {};
struct ClearChangesAction {};
// The widget number defaults to 0, so an action with the number forgotten looks the same as one
// meant for widget 0.
struct ClearPortChangesAction {
    int widgetId = 0;
};
struct SetKeypanelActiveFocusAction {
    int widgetId = 0;
};
struct SetCurrentWidgetFocusAction {
    int widgetId = 0;
};
struct RequestIntercomConfigurationAction {};
struct ClearIfbChangesAction {};
struct ChangeIntercomNamesAction {};
// The alpha length is part of the type and of the member name, but the QString takes text of any
// length. Nothing is cut or padded on the way.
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
// isDNS travels beside the string and is not worked out from it. A sender that leaves it out says
// false, whatever the string holds.
struct UpdateConnectionStringAction {
    QString connectionString;
    bool isDNS = false;
};
struct ClearConnectionStringAction {};
struct RequestIntercomSizeChangeAction {};
struct RequestFrameMappingAction {};
struct RequestPortAllocationTableAction {};
// Names the entry by id and not by its place in a list, so it still means the same entry if the
// list is reordered before the action is handled.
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
// Three ints in a row: `{4, 1, 7}` is port index 4, page index 1 and widget 7. `{4}` alone leaves
// page and widget at 0, which are values a receiver can't tell from chosen ones.
struct SetActiveSetupPageAction {
    int portIndex = 0;
    int pageIndex = 0;
    int widgetId = 0;
};
// Has the same shape as SetActiveSetupPageAction, but the middle number is a keypanel index. The
// separate type is what keeps the two meanings apart.
struct SetActiveKeypanelAction {
    int portIndex = 0;
    int keypanelIndex = 0;
    int widgetId = 0;
};
struct OpenSetupPageViewAction {
    int widgetId = 0;
};
struct OpenKeypanelEditorViewAction {
    int widgetId = 0;
};
// portViewModel is an int, not a pointer, in this and the other key actions. The receiver has to
// look the object up, and a waiting action neither keeps it alive nor shows that it has gone.
struct ModifyLabelAction {
    int portViewModel = 0;
    int keyIndex = 0;
    QString newLabelText;
};
// The key place is given by portViewModel, keyIndex, keyLevel and isTalkKey together, and resource
// is what goes there. With isTalkKey left out the action names the place whose flag is false.
struct ModifyKeyAssignmentAction {
    QUuid resource;
    int portViewModel = 0;
    int keyIndex = 0;
    int keyLevel = 0;
    bool isTalkKey = false;
};
// The four source members come first, then the same four for the target. `{1, 4, 0, true, 2, 5, 0,
// false, true}` reads as port 1, key 4, level 0, talk key, onto port 2, key 5, level 0, not a talk
// key, as a copy. Left out, isCopy is false.
struct SetKeyAssignmentFromKeyBlockAction {
    int sourcePortviewModel = 0;
    int sourceKeyIndex = 0;
    int sourceKeyLevel = 0;
    bool sourceIsTalkKey = false;
    int targetPortviewModel = 0;
    int targetKeyIndex = 0;
    int targetKeyLevel = 0;
    bool targetIsTalkKey = false;
    bool isCopy = false;
};
// The new state comes first and the key's address after it, so `{true, 2, 5}` is latch disabled on
// port 2, key 5, with isTalkKey false. No level is carried, unlike in ModifyKeyAssignmentAction.
struct ChangeLatchDisableAction {
    bool isLatchDisabled = false;
    int portViewModel = 0;
    int keyIndex = 0;
    bool isTalkKey = false;
};
struct ChangeKeyRestrictAction {
    bool isKeyRestricted = false;
    int portViewModel = 0;
    int keyIndex = 0;
    bool isTalkKey = false;
};
struct ClearKeyAssignmentAction {
    int portViewModel = 0;
    int keyIndex = 0;
    int keyLevel = 0;
    bool isTalkKey = false;
};
// Here the new state comes last, next to another bool. `{2, 5, true}` sets isTalkKey and leaves
// newState false, so it asks for off.
struct TurnKeyOnOffAction {
    int portViewModel = 0;
    int keyIndex = 0;
    bool isTalkKey = false;
    bool newState = false;
};
struct PortViewWidgetClosureAction {
    int editorNumber = 0;
};
struct ApplyPortChangesAction {
    int widgetId = 0;
};
// The two flags are independent and start false: `{7, true}` asks for the assignments of widget 7
// only, and `{7}` asks for neither.
struct ClearKeysAction {
    int widgetId = 0;
    bool clearAssignments = false;
    bool clearOptions = false;
};
struct ChangeSetupPageRestrictAction {
    bool isSetupPageRestricted = false;
    int portIndex = 0;
};
// The port comes last here, while SetActiveKeypanelAction and SetActiveSetupPageAction put it
// first. Since all are ints, a call copied from one to the other compiles with the numbers in the
// wrong members.
struct ChangeSetupPageAssignmentAction {
    int keyPanelIndex = 0;
    int setupPageIndex = 0;
    int portIndex = 0;
};
struct OpenQuickEditAction {
    QUuid keyAssignmentId;
    bool isEditOpen = false;
};
struct AddSelectedKeyBlockAction {
    int portViewModel = 0;
    QUuid resourceId; // a KeyAssignment's id
    int keyIndex = 0;
};
struct ClearSelectedKeyBlocksAction {
    int portViewModel = 0;
};
// The id lists are clipboard text: ids joined by ",".
struct PasteCopiedResourceAction {
    int keyIndex = 0;
    // Panel ids and assignment ids travel in separate strings. Splitting an empty QString with
    // Qt's default behaviour gives one empty entry and not an empty list, so a reader has to allow
    // for a list without ids.
    QString keyPanelResources;
    QString keyAssignmentResources;
    int portViewModel = 0;
};
// Unlike SetKeyAssignmentFromKeyBlockAction, the numbers come in pairs with the target before the
// source, yet the two talk flags have the source before the target. `{0, 1, 5, 4}` is target level
// 0, source level 1, target key 5 and source key 4. Setting the members by name avoids mixing them
// up.
struct DragCopiedResourceAction {
    int targetAssignmentLevel = 0;
    int sourceAssignmentLevel = 0;
    int targetKeyIndex = 0;
    int sourceKeyIndex = 0;
    QString keyPanelResources;
    QString keyAssignmentResources;
    int targetPortViewModel = 0;
    int sourcePortViewModel = 0;
    bool sourceIsTalkKey = false;
    bool targetIsTalkKey = false;
    bool isCopy = false;
};
struct AddMultiSelectedKeyBlockAction {
    int portViewModel = 0;
    int keyIndex = 0;
};
struct RemoveMultiSelectedKeyBlockAction {
    int portViewModel = 0;
    int keyIndex = 0;
};
struct SelectAllKeyBlocksAction {
    int portViewModel = 0;
};
struct SelectRightKeyBlockAction {
    int portViewModel = 0;
    int keyIndex = 0;
};
struct SelectLeftKeyBlockAction {
    int portViewModel = 0;
    int keyIndex = 0;
};
// One end of the range travels. The other has to come from what the receiver already holds, so the
// result depends on the actions handled before.
struct SelectRangeKeyBlocksAction {
    int portViewModel = 0;
    int targetKeyIndex = 0;
};
// This one names a port while OnShownAction names an editor. Both are plain ints, so a pair of
// senders can't share one number without knowing which of the two it is.
struct OnHiddenAction {
    int portIndex = 0;
};
struct OnShownAction {
    int editorNumber = 0;
};
struct OpenDeviceViewAction {
    int widgetId = 0;
};
struct DisplayModeChangedAction {
    int widgetId = 0;
};
struct ChangeScreenAction {
    int widgetId = 0;
    int currentScreen = 0;
};
struct OnDeviceViewAction {
    int widgetId = 0;
};
// The two ids at the end have the same type. The panel key's id comes before the assignment's, and
// a swap compiles.
struct OpenKeyInspectorAction {
    int widgetId = 0;
    bool isInspectorOpen = false;
    QUuid keyPanelKeyId;
    QUuid keyAssignmentId;
};
struct SetKeyAssignmentResourceSelectedObjectAction {
    QUuid resourceUuid;
};
struct ClearKeyAssignmentResourceSelectedObjectAction {};
// Carries no value, so the outcome depends on the state at the time of handling: sent twice, it is
// not the same as sent once. SetLocalTallyAction and SetRemoteTallyAction state the value instead
// and can be repeated.
struct ToggleLocalKeypanelsAction {
    QUuid keyUuid;
};
struct ToggleDefaultLatchStateAction {
    QUuid keyUuid;
};
struct ToggleRemoteClientsAction {
    QUuid keyUuid;
};
struct ToggleRemoteKeyPanelsAction {
    QUuid keyUuid;
};
struct ToggleTramselAction {
    QUuid keyUuid;
};
struct ToggleMembersOnlyAction {
    QUuid keyUuid;
};
struct SetLocalTallyAction {
    QUuid resourceId;
    bool value = false;
};
struct SetRemoteTallyAction {
    QUuid resourceId;
    bool value = false;
};
// No resource id is carried, so the receiver has to know already which one is being edited. length
// is sent apart from the text and is not tied to its size: `{"CAM1", 8, false}` has four
// characters and length 8.
struct ChangeAlphaAction {
    QString alpha;
    int length = 0;
    bool unicode = false;
};
struct ChangeInputAlphaAction {
    QString alpha;
    int length = 0;
    bool unicode = false;
};
struct ChangeTrunkAlphaAction {
    QString alpha;
    int length = 0;
    bool unicode = false;
};
// Carries the id of what it describes, unlike the alpha actions above, so it doesn't lean on a
// current selection.
struct ChangeDescriptionAction {
    QUuid keyUuid;
    QString description;
    bool isExtended = false;
};
// The port options share this shape, a port index and then the wanted state, with the option named
// by the type. An added option needs a new type, but existing handlers stay as they are.
struct ChangeDefaultToDeviceViewAction {
    int portIndex = 0;
    bool isDefaultToDeviceViewEnabled = false;
};
struct ChangeDoNotInterruptAction {
    int portIndex = 0;
    bool isDoNotInterruptEnabled = false;
};
struct ChangeKeypanelPrivacyAction {
    int portIndex = 0;
    bool isKeypanelPrivacyEnabled = false;
};
struct ChangeKeypanelMirroringAction {
    int portIndex = 0;
    bool isKeypanelMirroringEnabled = false;
};
struct ChangeKeyLabelsEnabledAction {
    int portIndex = 0;
    bool isKeyLabelsEnabled = false;
};
struct ChangeRemoteAssignmentGainsEnabledAction {
    int portIndex = 0;
    bool isRemoteAssignmentGainsEnabled = false;
};
struct ChangeForceToneAction {
    int portIndex = 0;
    bool isForceToneEnabled = false;
};
struct ChangePriorityCallVolumeEnabledAction {
    int portIndex = 0;
    bool isPriorityCallVolumeEnabled = false;
};
// 0 is both the default and a value a sender can mean, so a forgotten gain can't be told from a
// gain of 0.
struct ChangePriorityCallVolumeGainAction {
    int portIndex = 0;
    int priorityCallVolumeGain = 0;
};
struct ChangePortIsTIFAction {
    int portIndex = 0;
    bool isPortTIFEnabled = false;
};
struct ChangeTIFDialOutRestrictAction {
    int portIndex = 0;
    bool isTIFDialOutRestrictEnabled = false;
};
struct OnCloseAction {};
struct OnOpenAction {};
struct FillAlphaViewModelAction {
    QUuid resourceId;
};
struct ApplyAlphaChangesAction {};
struct RevertAlphaChangesAction {};
// The search options of the resource finder (target 0) or of the advanced
// search dialogs (target 1), as ResourceSearchTarget numbers.
struct ActivateMatchCaseAction {
    // The default 0 is the resource finder, so an action without a target goes there and not to
    // the dialogs. As a plain int it can also hold numbers other than 0 and 1.
    int resourceSearchTarget = 0;
    bool active = false;
};
struct ActivateWholeWordAction {
    int resourceSearchTarget = 0;
    bool active = false;
};
struct ActivateExcludeMatchesAction {
    int resourceSearchTarget = 0;
    bool active = false;
};
struct AddSearchTermAction {
    int resourceSearchTarget = 0;
    QString searchTerm;
};
struct ClearSearchHistoryAction {
    int resourceSearchTarget = 0;
};
struct ActivateFiltersAction {
    int resourceSearchTarget = 0;
    bool isActive = false;
};
struct ClearFiltersAction {
    int resourceSearchTarget = 0;
};
struct ActivatePointToPointFilterAction {
    int resourceSearchTarget = 0;
    bool isActive = false;
};
struct ActivatePartyLineFilterAction {
    int resourceSearchTarget = 0;
    bool isActive = false;
};
struct ActivateIFBFilterAction {
    int resourceSearchTarget = 0;
    bool isActive = false;
};
struct ActivateSpecialListFilterAction {
    int resourceSearchTarget = 0;
    bool isActive = false;
};
struct ActivateIFBSpecialListFilterAction {
    int resourceSearchTarget = 0;
    bool isActive = false;
};
struct ActivateRelayFilterAction {
    int resourceSearchTarget = 0;
    bool isActive = false;
};
struct ActivateISOFilterAction {
    int resourceSearchTarget = 0;
    bool isActive = false;
};
struct ActivateUserResourceFilterAction {
    int resourceSearchTarget = 0;
    bool isActive = false;
};
struct EnableMatrixFilteringAction {
    int resourceSearchTarget = 0;
    bool isEnabled = false;
};
// Switches one matrix, while EnableMatrixFilteringAction carries a flag without an index. `{1, 2,
// true}` is the advanced search dialogs, matrix index 2, active.
struct ActivateMatrixFilterByIndexAction {
    int resourceSearchTarget = 0;
    int matrixIndex = 0;
    bool isActive = false;
};
struct ClearMatrixFiltersAction {
    int resourceSearchTarget = 0;
};
// The resource finder's selection, by KeyAssignmentResource id.
struct AddSelectedResourceAction {
    QUuid resourceId;
};
struct RemoveSelectedResourceAction {
    QUuid resourceId;
};
struct ClearSelectedResourcesAction {};
struct ViewIFBAction {
    int resourceIndex = 0;
    int widgetId = 0;
};
struct IFBEditorOpenAction {};
struct IFBEditorCloseAction {};
// The IFB is named by number and the new resource by id. Taking an assignment away has its own
// type, ClearPgmInAssignmentAction, which needs just the number, so no sender has to use a null id
// for "none".
struct SetProgramInAssignmentAction {
    int ifbIndex = 0;
    QUuid newAssignmentId;
};
struct SetOutAssignmentAction {
    int ifbIndex = 0;
    QUuid newAssignmentId;
};
struct SetListenSourceAssignmentAction {
    int ifbIndex = 0;
    QUuid newAssignmentId;
};
struct SetDimGainAction {
    int ifbIndex = 0;
    int value = 0;
};
struct SetOuputGainAction {
    int ifbIndex = 0;
    int value = 0;
};
struct ApplyIFBChangesAction {};
struct ClearAllAction {
    int ifbIndex = 0;
};
struct SetSelectedResourceAction {
    QUuid resourceId;
};
struct ClearPgmInAssignmentAction {
    int ifbIndex = 0;
};
struct ClearOutAssignmentAction {
    int ifbIndex = 0;
};
struct ClearListenSourceAssignmentAction {
    int ifbIndex = 0;
};
struct ViewIFBSpecialListAction {
    int resourceIndex = 0;
    int widgetId = 0;
};
struct IFBSpecialListEditorOpenAction {};
struct IFBSpecialListEditorCloseAction {};
struct AddIFBSpecialListMemberAction {
    QUuid resourceId;
};
struct RemoveIFBSpecialListMemberAction {
    QUuid resourceId;
};
struct ChangeIFBSpecialListListenSourceAction {
    QUuid resourceId;
};
struct ApplyIFBSpecialListChangesAction {};
struct ClearAllIFBSpecialListAction {};
struct SetSelectedIFBSpecialListResourceAction {
    QUuid resourceId;
};
struct ClearSelectedIFBSpecialListResourceAction {};
struct ViewPartyLineAction {
    int resourceIndex = 0;
    int widgetId = 0;
};
struct PartyLineEditorOpenAction {};
struct PartyLineEditorCloseAction {};
struct AddPartyLineMemberAction {
    QUuid resourceId;
};
struct RemovePartyLineMemberAction {
    QUuid resourceId;
};
// Names the member by number, while SetSelectedPartyLineMemberTalkerAction names it by id. Talker
// and listener are separate actions, so a change to one says nothing of the other.
struct SetPartyLineMemberTalkerAction {
    int resourceIndex = 0;
    bool isTalker = false;
};
struct SetPartyLineMemberListenerAction {
    int resourceIndex = 0;
    bool isListener = false;
};
struct ClearAllPartyLineMembersAction {};
struct SetSelectedPartyLineResourceAction {
    QUuid resourceId;
};
struct SetSelectedPartyLineMemberTalkerAction {
    QUuid resourceId;
    bool isTalker = false;
};
struct SetSelectedPartyLineMemberListenerAction {
    QUuid resourceId;
    bool isListener = false;
};
struct ApplyPartyLineChangesAction {};
struct ViewSpecialListAction {
    int resourceIndex = 0;
    int widgetId = 0;
};
struct SpecialListEditorOpenAction {};
struct SpecialListEditorCloseAction {};
struct AddSpecialListMemberAction {
    QUuid resourceId;
};
struct RemoveSpecialListMemberAction {
    QUuid resourceId;
};
struct ClearAllSpecialListMembersAction {};
// The relay number comes before the resource. Clearing takes the relay number alone, because the
// number already names the place to empty.
struct SetSpecialListRelayIndexAction {
    int relayIndex = 0;
    QUuid resourceId;
};
struct ClearSpecialListRelayIndexAction {
    int relayIndex = 0;
};
struct ApplySpecialListChangesAction {};
struct SetSelectedSpecialListResourceAction {
    QUuid resourceId;
};
struct ClearSelectedSpecialListResourceAction {};
struct ViewAssignmentGroupAction {
    int resourceIndex = 0;
    int widgetId = 0;
};
struct AssignmentGroupEditorOpenAction {};
struct AssignmentGroupEditorCloseAction {};
struct AddAssignmentGroupMemberAction {
    QUuid resourceId;
};
struct RemoveAssignmentGroupMemberAction {
    QUuid resourceId;
};
struct ClearAllAssignmentGroupMembersAction {};
struct ApplyAssignmentGroupChangesAction {};
struct SetSelectedAssignmentGroupResourceAction {
    QUuid resourceId;
};
struct ClearSelectedAssignmentGroupResourceAction {};
struct NameEditorOpenAction {};
struct NameEditorCloseAction {};
// resourceType is a plain int, not an enum, so the compiler accepts any other number in its place,
// such as a resource index.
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
// Each kind of name has its own flag in its own type, so showing one does not hide another by
// itself: a sender that wants just one shown has to send false for the others.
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
// Carries the cell where the paste starts, not the text, which the receiver has to get elsewhere.
// `{id, 3, 1}` starts at row 3, column 1.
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
// The selection travels as one string, so sender and receiver have to agree on how the indexes are
// written. Change the format on both sides together.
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
// The index comes before the type here, the reverse of ApiActionHandler::GetResourceLabel(type,
// number). Both are ints, so passing them on in the same order would swap them silently.
struct ResourceDuplicateAlphaRequestAction {
    int resourceIndex = 0;
    int resourceType = 0;
};
// Size and type travel together, so a receiver can judge the size against the type. UNKNOWN is the
// default and marks a sender that gave no type.
struct ResizeFrameCountAction {
    int frameSize = 0;
    IntercomDeviceType::Type intercomType = IntercomDeviceType::UNKNOWN;
};
struct ChangeIntercomTypeAction {
    IntercomDeviceType::Type intercomType = IntercomDeviceType::UNKNOWN;
};
struct LoadLiveFramesAction {
    IntercomDeviceType::Type intercomType = IntercomDeviceType::UNKNOWN;
};
// The kind of resource is in the type and not in a second int, so a count can't land on another
// kind through swapped arguments.
struct ChangePartyLineCountAction {
    int count = 0;
};
struct ChangeIFBCountAction {
    int count = 0;
};
struct ChangeIFBSpecialListCountAction {
    int count = 0;
};
struct ChangeSpecialListCountAction {
    int count = 0;
};
struct ChangeGPIOutputCountAction {
    int count = 0;
};
struct ChangeISOCountAction {
    int count = 0;
};
struct ChangeAssignmentGroupCountAction {
    int count = 0;
};
struct ChangeUPLResourceCountAction {
    int count = 0;
};
struct ChangeUPLStatementCountAction {
    int count = 0;
};
struct ChangeAutoDialCountAction {
    int count = 0;
};
struct ChangeGPIInputCountAction {
    int count = 0;
};
struct ChangeInterpanelDimCountAction {
    int count = 0;
};
struct ChangeTramsel5032CountAction {
    int count = 0;
};
struct SetKeysPerPortAction {
    int value = 0;
};
struct SetSetupPagesPerPortAction {
    int value = 0;
};
struct SetTalkLevelsAction {
    int value = 0;
};
struct SetMaximumIfbPriorityAction {
    int value = 0;
};
struct SetPanelsWithKeyLabelsAction {
    int value = 0;
};
struct SetKeyLabelsPerPanelAction {
    int value = 0;
};
struct SetPanelsWithRemoteGainsAction {
    int value = 0;
};
struct SetRemoteGainsPerPanelAction {
    int value = 0;
};
struct SetUseInputAlphasAction {
    bool value = false;
};
struct SetEnableUnicodeAlphasAction {
    bool value = false;
};
struct SetTalliesForTrunkAssignmentsAction {
    bool value = false;
};
struct SetTalliesForOffHookTifAssignmentsAction {
    bool value = false;
};
struct SetTalliesForIndefiniteforPartyLinesAction {
    bool value = false;
};
struct SetTalliesForSnoopTalliesAction {
    bool value = false;
};
struct SetAutoListenFunctionsAllTalkLevelsAction {
    bool value = false;
};
struct SetForceAutonomousModeWhenNoAudioLinksUpAction {
    bool value = false;
};
struct SetAlwaysStackCallersInCallWaitingWindowAction {
    bool value = false;
};
struct ClearConfigurationChangesAction {};
struct CheckIfValidAction {};
struct ApplyConfigurationChangesAction {};
// The new size comes before the frame it applies to: `{64, 2}` is size 64 for frame index 2, not
// the other way round.
struct ChangePortIndexAction {
    int newPortSize = 0;
    int frameIndex = 0;
};
// frameIndex and redundant name the frame together: two actions with index 1 that differ in the
// flag mean different frames.
struct ChangeConnectionStringAction {
    QString newConnectionString;
    int frameIndex = 0;
    bool redundant = false;
};
// One flag covers both indexes, so a move stays among frames of the same kind. An exchange between
// a redundant frame and another has its own type, SwapFramesAction.
struct ReorderFramesAction {
    int selectedIndex = 0;
    int newIndex = 0;
    bool redundant = false;
};
struct SwapFramesAction {
    int redundantFrameIndex = 0;
    int frameIndex = 0;
};
struct ChangeRedundancyModeAction {
    IntercomRedundancy::Type redundancyType = IntercomRedundancy::OFF;
};
struct ChangeFailOverModeAction {
    IntercomFailOver::Type failOverType = IntercomFailOver::MANUAL;
};
struct ChangeGuardAction {
    int guardId = 0;
    int frameIndex = 0;
};
// Has no frame index, unlike its neighbours, so the value can't be given for a single frame.
struct ChangeIsBehindNatAction {
    bool isBehindNat = false;
};
struct ClearFrameMappingChangesAction {};
struct ApplyFrameMappingChangesAction {};
struct CheckTestResultAction {};
struct ChangeConnectionTypeAction {
    int frameIndex = 0;
    int portIndex = 0;
    ConnectionType::Type connectionType = ConnectionType::NOT_MAPPED;
};
// The default is MOBILE_USER and not a neutral value like ConnectionType's NOT_MAPPED, so leaving
// the third member out asks for that type.
struct ChangeCloudConnectionTypeAction {
    int frameIndex = 0;
    int portIndex = 0;
    CloudConnectionType::Type cloudConnectionType = CloudConnectionType::MOBILE_USER;
};
// channelIndex starts at -1, where the other ints in these actions start at 0. That keeps "no
// channel given" apart from channel 0, so a reader has to test for it before using the number as
// an index.
struct ChangeChannelAction {
    int frameIndex = 0;
    int portIndex = 0;
    int channelIndex = -1;
    ConnectionType::Type connectionType = ConnectionType::NOT_MAPPED;
};
struct ChangeReserveAction {
    int frameIndex = 0;
    int portIndex = 0;
    bool isReserved = false;
};
struct ApplyPortAllocationChangesAction {};
struct ClearPortAllocationChangesAction {};
struct ClearWarningTypeAction {};
struct AssignSpecialKeyAction {};
// Layouts are saved, loaded and deleted by name alone, so the text has to match exactly between
// these actions; a difference in case or spaces gives a different QString.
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
struct SetIsInFileModeAction {
    bool value = false;
};
struct OpenFileAction {
    QString path;
};
struct SaveFileAction {
    QString path;
};
// Carries no path, so it can only mean whatever save the receiver has under way, and it may arrive
// when that save has already ended.
struct CancelSaveFileAction {};
// forceMerge starts false, so `{path}` is the plain request and forcing has to be asked for with
// `{path, true}`.
struct MergeFileAction {
    QString path;
    bool forceMerge = false;
};
struct CancelMergeFileAction {};
struct SetFilePathAction {
    QString path;
};
// Saving, opening and merging each have their own flag, and the types don't make them exclude each
// other. A sender that raises one has to send false later to lower it, on failure too.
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

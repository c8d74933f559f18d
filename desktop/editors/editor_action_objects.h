#pragma once
// The action objects QML calls from the port, property, search and resource
// editors. Each method builds its action and dispatches it.

#include "desktop/framework/action_object.h"
#include "desktop/handlers/action_types.h"

namespace tavro_desktopclient {

// The search options, history and filters of the resource finder and the
// advanced search dialogs; the first argument is the ResourceSearchTarget.
class SearchOptionActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void activateMatchCase(int resourceSearchTarget, bool active) {
        dispatch(ActivateMatchCaseAction{resourceSearchTarget, active});
    }
    Q_INVOKABLE void activateWholeWord(int resourceSearchTarget, bool active) {
        dispatch(ActivateWholeWordAction{resourceSearchTarget, active});
    }
    Q_INVOKABLE void activateExcludeMatches(int resourceSearchTarget, bool active) {
        dispatch(ActivateExcludeMatchesAction{resourceSearchTarget, active});
    }
    Q_INVOKABLE void addSearchTerm(int resourceSearchTarget, const QString& searchTerm) {
        dispatch(AddSearchTermAction{resourceSearchTarget, searchTerm});
    }
    Q_INVOKABLE void clearSearchHistory(int resourceSearchTarget) {
        dispatch(ClearSearchHistoryAction{resourceSearchTarget});
    }
    Q_INVOKABLE void activateFilters(int resourceSearchTarget, bool isActive) {
        dispatch(ActivateFiltersAction{resourceSearchTarget, isActive});
    }
    Q_INVOKABLE void clearFilters(int resourceSearchTarget) { dispatch(ClearFiltersAction{resourceSearchTarget}); }
    Q_INVOKABLE void activatePointToPointFilter(int resourceSearchTarget, bool isActive) {
        dispatch(ActivatePointToPointFilterAction{resourceSearchTarget, isActive});
    }
    Q_INVOKABLE void activatePartyLineFilter(int resourceSearchTarget, bool isActive) {
        dispatch(ActivatePartyLineFilterAction{resourceSearchTarget, isActive});
    }
    Q_INVOKABLE void activateIFBFilter(int resourceSearchTarget, bool isActive) {
        dispatch(ActivateIFBFilterAction{resourceSearchTarget, isActive});
    }
    Q_INVOKABLE void activateSpecialListFilter(int resourceSearchTarget, bool isActive) {
        dispatch(ActivateSpecialListFilterAction{resourceSearchTarget, isActive});
    }
    Q_INVOKABLE void activateIFBSpecialListFilter(int resourceSearchTarget, bool isActive) {
        dispatch(ActivateIFBSpecialListFilterAction{resourceSearchTarget, isActive});
    }
    Q_INVOKABLE void activateRelayFilter(int resourceSearchTarget, bool isActive) {
        dispatch(ActivateRelayFilterAction{resourceSearchTarget, isActive});
    }
    Q_INVOKABLE void activateISOFilter(int resourceSearchTarget, bool isActive) {
        dispatch(ActivateISOFilterAction{resourceSearchTarget, isActive});
    }
    Q_INVOKABLE void activateUserResourceFilter(int resourceSearchTarget, bool isActive) {
        dispatch(ActivateUserResourceFilterAction{resourceSearchTarget, isActive});
    }
    Q_INVOKABLE void enableMatrixFiltering(int resourceSearchTarget, bool isEnabled) {
        dispatch(EnableMatrixFilteringAction{resourceSearchTarget, isEnabled});
    }
    Q_INVOKABLE void activateMatrixFilterByIndex(int resourceSearchTarget, int matrixIndex, bool isActive) {
        dispatch(ActivateMatrixFilterByIndexAction{resourceSearchTarget, matrixIndex, isActive});
    }
    Q_INVOKABLE void clearMatrixFilters(int resourceSearchTarget) {
        dispatch(ClearMatrixFiltersAction{resourceSearchTarget});
    }
};

class PortEditorActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void portRequest(int port, int editorNumber) { dispatch(PortRequestAction{port, editorNumber}); }
    Q_INVOKABLE void onHidden(int portIndex) { dispatch(OnHiddenAction{portIndex}); }
    Q_INVOKABLE void onShown(int editorNumber) { dispatch(OnShownAction{editorNumber}); }
    Q_INVOKABLE void portViewWidgetClosure(int editorNumber) { dispatch(PortViewWidgetClosureAction{editorNumber}); }
    Q_INVOKABLE void setActiveSetupPage(int portIndex, int pageIndex, int widgetId) {
        dispatch(SetActiveSetupPageAction{portIndex, pageIndex, widgetId});
    }
    Q_INVOKABLE void setActiveKeypanel(int portIndex, int keypanelIndex, int widgetId) {
        dispatch(SetActiveKeypanelAction{portIndex, keypanelIndex, widgetId});
    }
    Q_INVOKABLE void openSetupPageView(int widgetId) { dispatch(OpenSetupPageViewAction{widgetId}); }
    Q_INVOKABLE void openKeypanelEditorView(int widgetId) { dispatch(OpenKeypanelEditorViewAction{widgetId}); }
    Q_INVOKABLE void openDeviceView(int widgetId) { dispatch(OpenDeviceViewAction{widgetId}); }
    Q_INVOKABLE void changeScreen(int widgetId, int currentScreen) {
        dispatch(ChangeScreenAction{widgetId, currentScreen});
    }
    Q_INVOKABLE void displayModeChanged(int widgetId) { dispatch(DisplayModeChangedAction{widgetId}); }
    Q_INVOKABLE void modifyLabel(int portViewModel, int keyIndex, const QString& newLabelText) {
        dispatch(ModifyLabelAction{portViewModel, keyIndex, newLabelText});
    }
    Q_INVOKABLE void modifyKeyAssignment(const QUuid& resource, int portViewModel, int keyIndex, int keyLevel,
                                         bool isTalkKey) {
        dispatch(ModifyKeyAssignmentAction{resource, portViewModel, keyIndex, keyLevel, isTalkKey});
    }
    Q_INVOKABLE void setKeyAssignmentFromKeyBlock(int sourcePortviewModel, int sourceKeyIndex, int sourceKeyLevel,
                                                  bool sourceIsTalkKey, int targetPortviewModel, int targetKeyIndex,
                                                  int targetKeyLevel, bool targetIsTalkKey, bool isCopy) {
        dispatch(SetKeyAssignmentFromKeyBlockAction{sourcePortviewModel, sourceKeyIndex, sourceKeyLevel,
                                                    sourceIsTalkKey, targetPortviewModel, targetKeyIndex,
                                                    targetKeyLevel, targetIsTalkKey, isCopy});
    }
    Q_INVOKABLE void clearKeyAssignment(int portViewModel, int keyIndex, int keyLevel, bool isTalkKey) {
        dispatch(ClearKeyAssignmentAction{portViewModel, keyIndex, keyLevel, isTalkKey});
    }
    Q_INVOKABLE void changeLatchDisable(bool isLatchDisabled, int portViewModel, int keyIndex, bool isTalkKey) {
        dispatch(ChangeLatchDisableAction{isLatchDisabled, portViewModel, keyIndex, isTalkKey});
    }
    Q_INVOKABLE void changeKeyRestrict(bool isKeyRestricted, int portViewModel, int keyIndex, bool isTalkKey) {
        dispatch(ChangeKeyRestrictAction{isKeyRestricted, portViewModel, keyIndex, isTalkKey});
    }
    Q_INVOKABLE void turnKeyOnOff(int portViewModel, int keyIndex, bool isTalkKey, bool newState) {
        dispatch(TurnKeyOnOffAction{portViewModel, keyIndex, isTalkKey, newState});
    }
    Q_INVOKABLE void applyPortChanges(int widgetId) { dispatch(ApplyPortChangesAction{widgetId}); }
    Q_INVOKABLE void clearKeys(int widgetId, bool clearAssignments, bool clearOptions) {
        dispatch(ClearKeysAction{widgetId, clearAssignments, clearOptions});
    }
    Q_INVOKABLE void changeSetupPageRestrict(bool isSetupPageRestricted, int portIndex) {
        dispatch(ChangeSetupPageRestrictAction{isSetupPageRestricted, portIndex});
    }
    Q_INVOKABLE void changeSetupPageAssignment(int keyPanelIndex, int setupPageIndex, int portIndex) {
        dispatch(ChangeSetupPageAssignmentAction{keyPanelIndex, setupPageIndex, portIndex});
    }
    Q_INVOKABLE void openQuickEdit(const QUuid& keyAssignmentId, bool isEditOpen) {
        dispatch(OpenQuickEditAction{keyAssignmentId, isEditOpen});
    }
    Q_INVOKABLE void onDeviceView(int widgetId) { dispatch(OnDeviceViewAction{widgetId}); }
    Q_INVOKABLE void openKeyInspector(int widgetId, bool isInspectorOpen, const QUuid& keyPanelKeyId,
                                      const QUuid& keyAssignmentId) {
        dispatch(OpenKeyInspectorAction{widgetId, isInspectorOpen, keyPanelKeyId, keyAssignmentId});
    }
};

class PropertyEditorActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void onOpen() { dispatch(OnOpenAction{}); }
    Q_INVOKABLE void onClose() { dispatch(OnCloseAction{}); }
    Q_INVOKABLE void setKeyAssignmentResourceSelectedObject(QUuid resourceUuid) {
        dispatch(SetKeyAssignmentResourceSelectedObjectAction{resourceUuid});
    }
    Q_INVOKABLE void clearKeyAssignmentResourceSelectedObject() {
        dispatch(ClearKeyAssignmentResourceSelectedObjectAction{});
    }
    Q_INVOKABLE void changeDefaultToDeviceView(int portIndex, bool isDefaultToDeviceViewEnabled) {
        dispatch(ChangeDefaultToDeviceViewAction{portIndex, isDefaultToDeviceViewEnabled});
    }
    Q_INVOKABLE void changeDoNotInterrupt(int portIndex, bool isDoNotInterruptEnabled) {
        dispatch(ChangeDoNotInterruptAction{portIndex, isDoNotInterruptEnabled});
    }
    Q_INVOKABLE void changeKeypanelPrivacy(int portIndex, bool isKeypanelPrivacyEnabled) {
        dispatch(ChangeKeypanelPrivacyAction{portIndex, isKeypanelPrivacyEnabled});
    }
    Q_INVOKABLE void changeKeypanelMirroring(int portIndex, bool isKeypanelMirroringEnabled) {
        dispatch(ChangeKeypanelMirroringAction{portIndex, isKeypanelMirroringEnabled});
    }
    Q_INVOKABLE void changeKeyLabelsEnabled(int portIndex, bool isKeyLabelsEnabled) {
        dispatch(ChangeKeyLabelsEnabledAction{portIndex, isKeyLabelsEnabled});
    }
    Q_INVOKABLE void changeRemoteAssignmentGainsEnabled(int portIndex, bool isRemoteAssignmentGainsEnabled) {
        dispatch(ChangeRemoteAssignmentGainsEnabledAction{portIndex, isRemoteAssignmentGainsEnabled});
    }
    Q_INVOKABLE void changeForceTone(int portIndex, bool isForceToneEnabled) {
        dispatch(ChangeForceToneAction{portIndex, isForceToneEnabled});
    }
    Q_INVOKABLE void changePriorityCallVolumeEnabled(int portIndex, bool isPriorityCallVolumeEnabled) {
        dispatch(ChangePriorityCallVolumeEnabledAction{portIndex, isPriorityCallVolumeEnabled});
    }
    Q_INVOKABLE void changePriorityCallVolumeGain(int portIndex, int priorityCallVolumeGain) {
        dispatch(ChangePriorityCallVolumeGainAction{portIndex, priorityCallVolumeGain});
    }
    Q_INVOKABLE void changePortIsTIF(int portIndex, bool isPortTIFEnabled) {
        dispatch(ChangePortIsTIFAction{portIndex, isPortTIFEnabled});
    }
    Q_INVOKABLE void changeTIFDialOutRestrict(int portIndex, bool isTIFDialOutRestrictEnabled) {
        dispatch(ChangeTIFDialOutRestrictAction{portIndex, isTIFDialOutRestrictEnabled});
    }
    Q_INVOKABLE void toggleLocalKeypanels(QUuid keyUuid) { dispatch(ToggleLocalKeypanelsAction{keyUuid}); }
    Q_INVOKABLE void toggleDefaultLatchState(QUuid keyUuid) { dispatch(ToggleDefaultLatchStateAction{keyUuid}); }
    Q_INVOKABLE void toggleRemoteClients(QUuid keyUuid) { dispatch(ToggleRemoteClientsAction{keyUuid}); }
    Q_INVOKABLE void toggleRemoteKeyPanels(QUuid keyUuid) { dispatch(ToggleRemoteKeyPanelsAction{keyUuid}); }
    Q_INVOKABLE void toggleTramsel(QUuid keyUuid) { dispatch(ToggleTramselAction{keyUuid}); }
    Q_INVOKABLE void toggleMembersOnly(QUuid keyUuid) { dispatch(ToggleMembersOnlyAction{keyUuid}); }
    Q_INVOKABLE void setLocalTally(QUuid resourceId, bool value) { dispatch(SetLocalTallyAction{resourceId, value}); }
    Q_INVOKABLE void setRemoteTally(QUuid resourceId, bool value) { dispatch(SetRemoteTallyAction{resourceId, value}); }
    Q_INVOKABLE void changeAlpha(QString alpha, int length, bool unicode) {
        dispatch(ChangeAlphaAction{alpha, length, unicode});
    }
    Q_INVOKABLE void changeInputAlpha(QString alpha, int length, bool unicode) {
        dispatch(ChangeInputAlphaAction{alpha, length, unicode});
    }
    Q_INVOKABLE void changeTrunkAlpha(QString alpha, int length, bool unicode) {
        dispatch(ChangeTrunkAlphaAction{alpha, length, unicode});
    }
    Q_INVOKABLE void fillAlphaViewModel(QUuid resourceId) { dispatch(FillAlphaViewModelAction{resourceId}); }
    Q_INVOKABLE void applyAlphaChanges() { dispatch(ApplyAlphaChangesAction{}); }
    Q_INVOKABLE void revertAlphaChanges() { dispatch(RevertAlphaChangesAction{}); }
    Q_INVOKABLE void changeDescription(QUuid keyUuid, QString description, bool isExtended) {
        dispatch(ChangeDescriptionAction{keyUuid, description, isExtended});
    }
};

class PartyLineEditorActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void partyLineEditorOpen() { dispatch(PartyLineEditorOpenAction{}); }
    Q_INVOKABLE void partyLineEditorClose() { dispatch(PartyLineEditorCloseAction{}); }
    Q_INVOKABLE void viewPartyLine(int resourceIndex, int widgetId) {
        dispatch(ViewPartyLineAction{resourceIndex, widgetId});
    }
    Q_INVOKABLE void addPartyLineMember(QUuid resourceId) { dispatch(AddPartyLineMemberAction{resourceId}); }
    Q_INVOKABLE void removePartyLineMember(QUuid resourceId) { dispatch(RemovePartyLineMemberAction{resourceId}); }
    Q_INVOKABLE void setPartyLineMemberTalker(int resourceIndex, bool isTalker) {
        dispatch(SetPartyLineMemberTalkerAction{resourceIndex, isTalker});
    }
    Q_INVOKABLE void setPartyLineMemberListener(int resourceIndex, bool isListener) {
        dispatch(SetPartyLineMemberListenerAction{resourceIndex, isListener});
    }
    Q_INVOKABLE void clearAllPartyLineMembers() { dispatch(ClearAllPartyLineMembersAction{}); }
    Q_INVOKABLE void setSelectedPartyLineResource(QUuid resourceId) {
        dispatch(SetSelectedPartyLineResourceAction{resourceId});
    }
    Q_INVOKABLE void setSelectedPartyLineMemberTalker(QUuid resourceId, bool isTalker) {
        dispatch(SetSelectedPartyLineMemberTalkerAction{resourceId, isTalker});
    }
    Q_INVOKABLE void setSelectedPartyLineMemberListener(QUuid resourceId, bool isListener) {
        dispatch(SetSelectedPartyLineMemberListenerAction{resourceId, isListener});
    }
    Q_INVOKABLE void applyPartyLineChanges() { dispatch(ApplyPartyLineChangesAction{}); }
};

class IFBEditorActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void viewIFB(int resourceIndex, int widgetId) { dispatch(ViewIFBAction{resourceIndex, widgetId}); }
    Q_INVOKABLE void iFBEditorOpen() { dispatch(IFBEditorOpenAction{}); }
    Q_INVOKABLE void iFBEditorClose() { dispatch(IFBEditorCloseAction{}); }
    Q_INVOKABLE void setProgramInAssignment(int ifbIndex, QUuid newAssignmentId) {
        dispatch(SetProgramInAssignmentAction{ifbIndex, newAssignmentId});
    }
    Q_INVOKABLE void setOutAssignment(int ifbIndex, QUuid newAssignmentId) {
        dispatch(SetOutAssignmentAction{ifbIndex, newAssignmentId});
    }
    Q_INVOKABLE void setListenSourceAssignment(int ifbIndex, QUuid newAssignmentId) {
        dispatch(SetListenSourceAssignmentAction{ifbIndex, newAssignmentId});
    }
    Q_INVOKABLE void setDimGain(int ifbIndex, int value) { dispatch(SetDimGainAction{ifbIndex, value}); }
    Q_INVOKABLE void setOuputGain(int ifbIndex, int value) { dispatch(SetOuputGainAction{ifbIndex, value}); }
    Q_INVOKABLE void applyIFBChanges() { dispatch(ApplyIFBChangesAction{}); }
    Q_INVOKABLE void setSelectedResource(QUuid resourceId) { dispatch(SetSelectedResourceAction{resourceId}); }
    Q_INVOKABLE void clearAll(int ifbIndex) { dispatch(ClearAllAction{ifbIndex}); }
    Q_INVOKABLE void clearPgmInAssignment(int ifbIndex) { dispatch(ClearPgmInAssignmentAction{ifbIndex}); }
    Q_INVOKABLE void clearOutAssignment(int ifbIndex) { dispatch(ClearOutAssignmentAction{ifbIndex}); }
    Q_INVOKABLE void clearListenSourceAssignment(int ifbIndex) {
        dispatch(ClearListenSourceAssignmentAction{ifbIndex});
    }
};

class IFBSpecialListEditorActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void iFBSpecialListEditorOpen() { dispatch(IFBSpecialListEditorOpenAction{}); }
    Q_INVOKABLE void iFBSpecialListEditorClose() { dispatch(IFBSpecialListEditorCloseAction{}); }
    Q_INVOKABLE void viewIFBSpecialList(int resourceIndex, int widgetId) {
        dispatch(ViewIFBSpecialListAction{resourceIndex, widgetId});
    }
    Q_INVOKABLE void addIFBSpecialListMember(QUuid resourceId) { dispatch(AddIFBSpecialListMemberAction{resourceId}); }
    Q_INVOKABLE void removeIFBSpecialListMember(QUuid resourceId) {
        dispatch(RemoveIFBSpecialListMemberAction{resourceId});
    }
    Q_INVOKABLE void changeIFBSpecialListListenSource(QUuid resourceId) {
        dispatch(ChangeIFBSpecialListListenSourceAction{resourceId});
    }
    Q_INVOKABLE void applyIFBSpecialListChanges() { dispatch(ApplyIFBSpecialListChangesAction{}); }
    Q_INVOKABLE void clearAllIFBSpecialList() { dispatch(ClearAllIFBSpecialListAction{}); }
    Q_INVOKABLE void setSelectedIFBSpecialListResource(QUuid resourceId) {
        dispatch(SetSelectedIFBSpecialListResourceAction{resourceId});
    }
    Q_INVOKABLE void clearSelectedIFBSpecialListResource() { dispatch(ClearSelectedIFBSpecialListResourceAction{}); }
};

class SpecialListEditorActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void specialListEditorOpen() { dispatch(SpecialListEditorOpenAction{}); }
    Q_INVOKABLE void specialListEditorClose() { dispatch(SpecialListEditorCloseAction{}); }
    Q_INVOKABLE void viewSpecialList(int resourceIndex, int widgetId) {
        dispatch(ViewSpecialListAction{resourceIndex, widgetId});
    }
    Q_INVOKABLE void addSpecialListMember(QUuid resourceId) { dispatch(AddSpecialListMemberAction{resourceId}); }
    Q_INVOKABLE void removeSpecialListMember(QUuid resourceId) { dispatch(RemoveSpecialListMemberAction{resourceId}); }
    Q_INVOKABLE void clearAllSpecialListMembers() { dispatch(ClearAllSpecialListMembersAction{}); }
    Q_INVOKABLE void setSpecialListRelayIndex(int relayIndex, QUuid resourceId) {
        dispatch(SetSpecialListRelayIndexAction{relayIndex, resourceId});
    }
    Q_INVOKABLE void clearSpecialListRelayIndex(int relayIndex) {
        dispatch(ClearSpecialListRelayIndexAction{relayIndex});
    }
    Q_INVOKABLE void applySpecialListChanges() { dispatch(ApplySpecialListChangesAction{}); }
    Q_INVOKABLE void setSelectedSpecialListResource(QUuid resourceId) {
        dispatch(SetSelectedSpecialListResourceAction{resourceId});
    }
    Q_INVOKABLE void clearSelectedSpecialListResource() { dispatch(ClearSelectedSpecialListResourceAction{}); }
};

class AssignmentGroupEditorActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void assignmentGroupEditorOpen() { dispatch(AssignmentGroupEditorOpenAction{}); }
    Q_INVOKABLE void assignmentGroupEditorClose() { dispatch(AssignmentGroupEditorCloseAction{}); }
    Q_INVOKABLE void viewAssignmentGroup(int resourceIndex, int widgetId) {
        dispatch(ViewAssignmentGroupAction{resourceIndex, widgetId});
    }
    Q_INVOKABLE void addAssignmentGroupMember(QUuid resourceId) {
        dispatch(AddAssignmentGroupMemberAction{resourceId});
    }
    Q_INVOKABLE void removeAssignmentGroupMember(QUuid resourceId) {
        dispatch(RemoveAssignmentGroupMemberAction{resourceId});
    }
    Q_INVOKABLE void clearAllAssignmentGroupMembers() { dispatch(ClearAllAssignmentGroupMembersAction{}); }
    Q_INVOKABLE void applyAssignmentGroupChanges() { dispatch(ApplyAssignmentGroupChangesAction{}); }
    Q_INVOKABLE void setSelectedAssignmentGroupResource(QUuid resourceId) {
        dispatch(SetSelectedAssignmentGroupResourceAction{resourceId});
    }
    Q_INVOKABLE void clearSelectedAssignmentGroupResource() { dispatch(ClearSelectedAssignmentGroupResourceAction{}); }
};

class NameEditorActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void nameEditorOpen() { dispatch(NameEditorOpenAction{}); }
    Q_INVOKABLE void nameEditorClose() { dispatch(NameEditorCloseAction{}); }
    Q_INVOKABLE void viewResourceType(int resourceType, int widgetId) {
        dispatch(ViewResourceTypeAction{resourceType, widgetId});
    }
    Q_INVOKABLE void updateSearchText(const QString& value) { dispatch(UpdateSearchTextAction{value}); }
    Q_INVOKABLE void isMatchCaseActive(bool value) { dispatch(IsMatchCaseActiveAction{value}); }
    Q_INVOKABLE void isWholeWordActive(bool value) { dispatch(IsWholeWordActiveAction{value}); }
    Q_INVOKABLE void isExcludeMatchesActive(bool value) { dispatch(IsExcludeMatchesActiveAction{value}); }
    Q_INVOKABLE void show4CharNames(bool bShow) { dispatch(Show4CharNamesAction{bShow}); }
    Q_INVOKABLE void show6CharNames(bool bShow) { dispatch(Show6CharNamesAction{bShow}); }
    Q_INVOKABLE void show8CharNames(bool bShow) { dispatch(Show8CharNamesAction{bShow}); }
    Q_INVOKABLE void showUnicodeNames(bool bShow) { dispatch(ShowUnicodeNamesAction{bShow}); }
    Q_INVOKABLE void showInputNames(bool bShow) { dispatch(ShowInputNamesAction{bShow}); }
    Q_INVOKABLE void showDescription1(bool bShow) { dispatch(ShowDescription1Action{bShow}); }
    Q_INVOKABLE void showDescription2(bool bShow) { dispatch(ShowDescription2Action{bShow}); }
    Q_INVOKABLE void showScrollEnables(bool bShow) { dispatch(ShowScrollEnablesAction{bShow}); }
    Q_INVOKABLE void showTrunkedNames(bool bShow) { dispatch(ShowTrunkedNamesAction{bShow}); }
    Q_INVOKABLE void fillNameChangeViewModel(const QUuid& resourceId) {
        dispatch(FillNameChangeViewModelAction{resourceId});
    }
    Q_INVOKABLE void updatePopupModelName(const QString& name, int alphaType, int alphaLengthFormat) {
        dispatch(UpdatePopupModelNameAction{name, alphaType, alphaLengthFormat});
    }
    Q_INVOKABLE void updateDescriptionText(const QString& description, bool isExtended) {
        dispatch(UpdateDescriptionTextAction{description, isExtended});
    }
    Q_INVOKABLE void applyResourceNameChange(const QUuid& resourceId, bool showDuplicates) {
        dispatch(ApplyResourceNameChangeAction{resourceId, showDuplicates});
    }
    Q_INVOKABLE void revertChanges() { dispatch(RevertChangesAction{}); }
    Q_INVOKABLE void pasteNames(const QUuid& resourceId, int startingTargetRow, int startingTargetColumn) {
        dispatch(PasteNamesAction{resourceId, startingTargetRow, startingTargetColumn});
    }
    Q_INVOKABLE void applyNameEditorChanges() { dispatch(ApplyNameEditorChangesAction{}); }
    Q_INVOKABLE void clearAllNameEditorChanges() { dispatch(ClearAllNameEditorChangesAction{}); }
    Q_INVOKABLE void resetResourceToDefault(const QString& fieldsToClear) {
        dispatch(ResetResourceToDefaultAction{fieldsToClear});
    }
    Q_INVOKABLE void toggleCheckBoxes(const QString& selectedIndexes) {
        dispatch(ToggleCheckBoxesAction{selectedIndexes});
    }
    Q_INVOKABLE void copyNames(const QString& selectedIndexes) { dispatch(CopyNamesAction{selectedIndexes}); }
    Q_INVOKABLE void exportNamesToXls(const QString& filepath) { dispatch(ExportNamesToXlsAction{filepath}); }
    Q_INVOKABLE void setExportedMinTimerExpired(bool value) { dispatch(SetExportedMinTimerExpiredAction{value}); }
    Q_INVOKABLE void importExcelNames(const QString& filepath) { dispatch(ImportExcelNamesAction{filepath}); }
    Q_INVOKABLE void copyImportErrorsToClipboard(const QString& clipboardText) {
        dispatch(CopyImportErrorsToClipboardAction{clipboardText});
    }
    Q_INVOKABLE void globalDuplicateAlphaRequest() { dispatch(GlobalDuplicateAlphaRequestAction{}); }
    Q_INVOKABLE void resourceDuplicateAlphaRequest(int resourceIndex, int resourceType) {
        dispatch(ResourceDuplicateAlphaRequestAction{resourceIndex, resourceType});
    }
};

class ResourceSelectionActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    // The resource finder's multi-selection.
    Q_INVOKABLE void addSelectedResource(const QUuid& resourceId) { dispatch(AddSelectedResourceAction{resourceId}); }
    Q_INVOKABLE void removeSelectedResource(const QUuid& resourceId) {
        dispatch(RemoveSelectedResourceAction{resourceId});
    }
    Q_INVOKABLE void clearSelectedResources() { dispatch(ClearSelectedResourcesAction{}); }
    Q_INVOKABLE void pasteCopiedResource(int keyIndex, const QString& keyPanelResources,
                                         const QString& keyAssignmentResources, int portViewModel) {
        dispatch(PasteCopiedResourceAction{keyIndex, keyPanelResources, keyAssignmentResources, portViewModel});
    }
    Q_INVOKABLE void dragCopiedResource(int targetAssignmentLevel, int sourceAssignmentLevel, int targetKeyIndex,
                                        int sourceKeyIndex, const QString& keyPanelResources,
                                        const QString& keyAssignmentResources, int targetPortViewModel,
                                        int sourcePortViewModel, bool sourceIsTalkKey, bool targetIsTalkKey,
                                        bool isCopy) {
        dispatch(DragCopiedResourceAction{targetAssignmentLevel, sourceAssignmentLevel, targetKeyIndex, sourceKeyIndex,
                                          keyPanelResources, keyAssignmentResources, targetPortViewModel,
                                          sourcePortViewModel, sourceIsTalkKey, targetIsTalkKey, isCopy});
    }
};

class KeyBlockSelectionActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void addSelectedKeyBlock(int portViewModel, const QUuid& resourceId, int keyIndex) {
        dispatch(AddSelectedKeyBlockAction{portViewModel, resourceId, keyIndex});
    }
    Q_INVOKABLE void addMultiSelectedKeyBlock(int portViewModel, int keyIndex) {
        dispatch(AddMultiSelectedKeyBlockAction{portViewModel, keyIndex});
    }
    Q_INVOKABLE void removeMultiSelectedKeyBlock(int portViewModel, int keyIndex) {
        dispatch(RemoveMultiSelectedKeyBlockAction{portViewModel, keyIndex});
    }
    Q_INVOKABLE void clearSelectedKeyBlocks(int portViewModel) {
        dispatch(ClearSelectedKeyBlocksAction{portViewModel});
    }
    Q_INVOKABLE void selectAllKeyBlocks(int portViewModel) { dispatch(SelectAllKeyBlocksAction{portViewModel}); }
    Q_INVOKABLE void selectRightKeyBlock(int portViewModel, int keyIndex) {
        dispatch(SelectRightKeyBlockAction{portViewModel, keyIndex});
    }
    Q_INVOKABLE void selectLeftKeyBlock(int portViewModel, int keyIndex) {
        dispatch(SelectLeftKeyBlockAction{portViewModel, keyIndex});
    }
    Q_INVOKABLE void selectRangeKeyBlocks(int portViewModel, int targetKeyIndex) {
        dispatch(SelectRangeKeyBlocksAction{portViewModel, targetKeyIndex});
    }
};

class PortAllocationActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void changeConnectionType(int frameIndex, int portIndex, ConnectionType::Type connectionType) {
        dispatch(ChangeConnectionTypeAction{frameIndex, portIndex, connectionType});
    }
    Q_INVOKABLE void changeCloudConnectionType(int frameIndex, int portIndex,
                                               CloudConnectionType::Type cloudConnectionType) {
        dispatch(ChangeCloudConnectionTypeAction{frameIndex, portIndex, cloudConnectionType});
    }
    Q_INVOKABLE void changeChannel(int frameIndex, int portIndex, int channelIndex,
                                   ConnectionType::Type connectionType) {
        dispatch(ChangeChannelAction{frameIndex, portIndex, channelIndex, connectionType});
    }
    Q_INVOKABLE void changeReserve(int frameIndex, int portIndex, bool isReserved) {
        dispatch(ChangeReserveAction{frameIndex, portIndex, isReserved});
    }
    Q_INVOKABLE void applyPortAllocationChanges() { dispatch(ApplyPortAllocationChangesAction{}); }
    Q_INVOKABLE void clearPortAllocationChanges() { dispatch(ClearPortAllocationChangesAction{}); }
};

class SpecialAssignmentActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void clearWarningType() { dispatch(ClearWarningTypeAction{}); }
    Q_INVOKABLE void assignSpecialKey() { dispatch(AssignSpecialKeyAction{}); }
};

} // namespace tavro_desktopclient

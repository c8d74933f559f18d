#pragma once
// STUB until the editors land: the action objects QML calls from the port,
// property, search and resource editors. Each method builds its action and
// dispatches it; the classes without methods yet get theirs with their
// editors.

#include "desktop/framework/action_object.h"
#include "desktop/handlers/action_types.h"

namespace tavro_desktopclient {

class SearchOptionActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
};

class PortEditorActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void portRequest(int port, int editorNumber) { dispatch(PortRequestAction{port, editorNumber}); }
    Q_INVOKABLE void onHidden(int portIndex) { dispatch(OnHiddenAction{portIndex}); }
    Q_INVOKABLE void onShown(int editorNumber) { dispatch(OnShownAction{editorNumber}); }
    Q_INVOKABLE void portViewWidgetClosure(int editorNumber) { dispatch(PortViewWidgetClosureAction{editorNumber}); }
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
};

class SpecialListEditorActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void specialListEditorOpen() { dispatch(SpecialListEditorOpenAction{}); }
    Q_INVOKABLE void specialListEditorClose() { dispatch(SpecialListEditorCloseAction{}); }
};

class AssignmentGroupEditorActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void assignmentGroupEditorOpen() { dispatch(AssignmentGroupEditorOpenAction{}); }
    Q_INVOKABLE void assignmentGroupEditorClose() { dispatch(AssignmentGroupEditorCloseAction{}); }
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
};

class KeyBlockSelectionActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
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
};

} // namespace tavro_desktopclient

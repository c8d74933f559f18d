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
    Q_INVOKABLE void iFBEditorOpen() { dispatch(IFBEditorOpenAction{}); }
    Q_INVOKABLE void iFBEditorClose() { dispatch(IFBEditorCloseAction{}); }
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
};

class SpecialAssignmentActions : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
    Q_INVOKABLE void clearWarningType() { dispatch(ClearWarningTypeAction{}); }
    Q_INVOKABLE void assignSpecialKey() { dispatch(AssignSpecialKeyAction{}); }
};

} // namespace tavro_desktopclient

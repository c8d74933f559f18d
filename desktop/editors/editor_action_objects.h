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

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
    Q_INVOKABLE void iFBEditorOpen() { dispatch(IFBEditorOpenAction{}); }
    Q_INVOKABLE void iFBEditorClose() { dispatch(IFBEditorCloseAction{}); }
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
};

} // namespace tavro_desktopclient

#pragma once
// The assignment group editor: the shared list editor operations on a
// group's members, which may be resources of any matrix.
//
// Threads: the main thread only, inside the dispatcher's call; no state.

#include "desktop/handlers/resource_list_editor_handler.h"
#include "desktop/models/assignment_group_editor_view_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/resource_type.h"
#include "desktop/models/widget_id_defines.h"

namespace tavro_desktopclient {

struct AssignmentGroupEditorKind {
    using Actions = AssignmentGroupEditorActionTypes;
    using Editor = AssignmentGroupEditorViewModel;
    using List = AssignmentGroupModel;
    using Member = ResourceListMember;
    using Resource = AssignmentGroupResource;
    using View = ViewAssignmentGroupAction;
    using Open = AssignmentGroupEditorOpenAction;
    using Close = AssignmentGroupEditorCloseAction;
    using Add = AddAssignmentGroupMemberAction;
    using Remove = RemoveAssignmentGroupMemberAction;
    using Apply = ApplyAssignmentGroupChangesAction;
    using Select = SetSelectedAssignmentGroupResourceAction;

    static constexpr int widgetId = WidgetIdDefines::AGRP_EDITOR;
    static constexpr int subscription = 5;
    static constexpr int applyType = ResourceType::ASSIGNMENT_GROUP;
    static constexpr bool selectsNonMembers = true;

    // Every assignment group resource is a group.
    static bool isListResource(const Resource& /*r*/) { return true; }
    static List* activeList(const Editor& editor) { return editor.activeAGRP(); }
    static EntityListModel<Member>& members(const List& list) { return *list.memberLists(); }
    static void request(QuenbyApiClient& client, int index, int requestId) {
        client.RequestAssignmentGroup(index, requestId);
    }
    static void sendAdd(QuenbyApiClient& client, int list, const KeyAssignmentResource& r) {
        client.RequestAssignmentGroupMemberChange(list, r.matrixResource()->matrixIndex(), r.role(),
                                                  r.keyAssignmentIndex() - 1, true);
    }
    static void sendRemove(QuenbyApiClient& client, int list, const KeyAssignmentResource& r) {
        client.RequestAssignmentGroupMemberChange(list, r.matrixResource()->matrixIndex(), r.role(),
                                                  r.keyAssignmentIndex() - 1, false);
    }
    static void logNoEditor(int widgetId) {
        qWarning() << "Request for Assignment Group Editor #" << widgetId << " failed. No Widget with that ID!";
    }
    static void logNotFound(int resourceIndex) { qInfo() << "Assignment Group # " << resourceIndex << "not found"; }
    static void logRequest(int number, bool /*onOpen*/) {
        qDebug() << "Requesting Assignment Group # " << number << " to AGRP Editor";
    }
    static void logNoInitial() { qInfo() << "Assignment Group not found"; }
    static void logMissingMember(const QUuid& id) { qWarning() << "Unable to find AGRP Resource at index " << id; }
};

class AssignmentGroupEditorActionHandler : public ResourceListEditorHandler<AssignmentGroupEditorKind> {
public:
    explicit AssignmentGroupEditorActionHandler(HandlerDependencies dependencies)
        : ResourceListEditorHandler(dependencies) {}

    using ResourceListEditorHandler::process;
    void process(const ClearAllAssignmentGroupMembersAction& action) const override;
    void process(const ClearSelectedAssignmentGroupResourceAction& action) const override;
};

} // namespace tavro_desktopclient

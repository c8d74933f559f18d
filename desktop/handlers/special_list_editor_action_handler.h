/*
 * Fits the shared list editor handler to special lists. The traits struct names the types and
 * supplies the small operations that differ from one kind of list to another, and the shared
 * handler takes it as its template argument. The handler class adds the process() overloads for
 * relays, clear-all and clearing the selection, so actions enter through either part and requests
 * leave through the API client.
 */
#pragma once
// The special list editor: the shared list editor operations on the member
// ports, and the list's four relay slots.
//
// Threads: the main thread only, inside the dispatcher's call; no state.

#include "desktop/handlers/resource_list_editor_handler.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/resource_type.h"
#include "desktop/models/special_list_editor_view_model.h"
#include "desktop/models/special_list_model.h"
#include "desktop/models/widget_id_defines.h"

namespace tavro_desktopclient {

// Holds types, constants and static functions only, so no object of it is needed.
struct SpecialListEditorKind {
    using Actions = SpecialListEditorActionTypes;
    using Editor = SpecialListEditorViewModel;
    using List = SpecialListModel;
    using Member = ResourceListMember;
    using Resource = KeyAssignmentResource;
    using View = ViewSpecialListAction;
    using Open = SpecialListEditorOpenAction;
    using Close = SpecialListEditorCloseAction;
    using Add = AddSpecialListMemberAction;
    using Remove = RemoveSpecialListMemberAction;
    using Apply = ApplySpecialListChangesAction;
    using Select = SetSelectedSpecialListResourceAction;

    static constexpr int widgetId = WidgetIdDefines::SL_EDITOR;
    static constexpr int subscription = 3;
    static constexpr int applyType = ResourceType::SPECIAL_LIST;
    static constexpr bool selectsNonMembers = true;

    static bool isListResource(const Resource& r) { return r.role() == ResourceType::SPECIAL_LIST; }
    static List* activeList(const Editor& editor) { return editor.activeSL(); }
    // The list must have its member model, as the pointer is dereferenced unchecked.
    static EntityListModel<Member>& members(const List& list) { return *list.memberLists(); }
    static void request(QuenbyApiClient& client, int index, int requestId) {
        client.RequestSpecialList(index, requestId);
    }
    // Adding and removing are one request that differs in the last argument, the wanted
    // membership. Resource number 8 is sent as index 7, while the list index is passed on as
    // given.
    static void sendAdd(QuenbyApiClient& client, int list, const KeyAssignmentResource& r) {
        client.RequestSpecialListMemberChange(list, r.keyAssignmentIndex() - 1, true);
    }
    static void sendRemove(QuenbyApiClient& client, int list, const KeyAssignmentResource& r) {
        client.RequestSpecialListMemberChange(list, r.keyAssignmentIndex() - 1, false);
    }
    static void logNoEditor(int widgetId) {
        qWarning() << "Request for Special List Editor #" << widgetId << " failed. No Widget with that ID!";
    }
    static void logNotFound(int resourceIndex) { qInfo() << "Special List # " << resourceIndex << "not found"; }
    // The text is the same whether or not the editor is just opening, hence the unnamed flag.
    static void logRequest(int number, bool /*onOpen*/) {
        qDebug() << "Requesting Special List # " << number << " to SL Editor";
    }
    static void logNoInitial() { qInfo() << "Special List not found"; }
    static void logMissingMember(const QUuid& id) { qWarning() << "Unable to find SL Resource at index " << id; }
};

class SpecialListEditorActionHandler : public ResourceListEditorHandler<SpecialListEditorKind> {
public:
    explicit SpecialListEditorActionHandler(HandlerDependencies dependencies)
        : ResourceListEditorHandler(dependencies) {}

    using ResourceListEditorHandler::process;
    // Without the using declaration above, these overloads would hide the shared handler's own
    // process() overloads.
    void process(const ClearAllSpecialListMembersAction& action) const override;
    void process(const SetSpecialListRelayIndexAction& action) const override;
    void process(const ClearSpecialListRelayIndexAction& action) const override;
    void process(const ClearSelectedSpecialListResourceAction& action) const override;

private:
    // Null while no special resource numbered 1 is among the entities, so callers check before
    // they build an address from it.
    QSharedPointer<KeyAssignmentResource> nullAssignment() const;
};

} // namespace tavro_desktopclient

/*
 * Fits the party line to the list editor code in ResourceListEditorHandler. PartyLineEditorKind is
 * passed as the template argument, so its types, constants and static functions are bound at
 * compile time and no object of it is needed. The handler class inherits the shared operations and
 * adds overrides for the talk, listen and clear actions.
 */
#pragma once
// The party line editor: the shared list editor operations on the
// permanent members, and the members' talk and listen flags.
//
// Threads: the main thread only, inside the dispatcher's call; no state.

#include "desktop/handlers/resource_list_editor_handler.h"
#include "desktop/models/party_line_editor_view_model.h"
#include "desktop/models/party_line_member.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/resource_type.h"
#include "desktop/models/widget_id_defines.h"

namespace tavro_desktopclient {

struct PartyLineEditorKind {
    using Actions = PartyLineEditorActionTypes;
    using Editor = PartyLineEditorViewModel;
    using List = PartyLineModel;
    using Member = PartyLineMember;
    using Resource = KeyAssignmentResource;
    using View = ViewPartyLineAction;
    using Open = PartyLineEditorOpenAction;
    using Close = PartyLineEditorCloseAction;
    using Add = AddPartyLineMemberAction;
    using Remove = RemovePartyLineMemberAction;
    using Apply = ApplyPartyLineChangesAction;
    using Select = SetSelectedPartyLineResourceAction;

    static constexpr int widgetId = WidgetIdDefines::PL_EDITOR;
    static constexpr int subscription = 1;
    static constexpr int applyType = ResourceType::PARTY_LINE;
    static constexpr bool selectsNonMembers = false;

    static bool isListResource(const Resource& r) { return r.role() == ResourceType::PARTY_LINE; }
    static List* activeList(const Editor& editor) { return editor.activePL(); }
    // Gives the model's own list, not a copy, and needs permanentMemberLists to be non-null, as it
    // is dereferenced here.
    static EntityListModel<Member>& members(const List& list) { return *list.permanentMemberLists(); }
    static void request(QuenbyApiClient& client, int index, int requestId) {
        client.RequestPartyLine(index, requestId);
    }
    static void sendAdd(QuenbyApiClient& client, int list, const KeyAssignmentResource& r) {
        // The list index passes through as given, while the member's number goes from counting
        // from 1 to counting from 0: 12 is sent as 11. sendRemove must do the same, or it would
        // take out a different member from the one added.
        client.RequestPartyLineMemberAdd(list, r.keyAssignmentIndex() - 1);
    }
    static void sendRemove(QuenbyApiClient& client, int list, const KeyAssignmentResource& r) {
        client.RequestPartyLineMemberRemove(list, r.keyAssignmentIndex() - 1);
    }
    static void logNoEditor(int widgetId) {
        qWarning() << "Request for Party Line Editor #" << widgetId << " failed. No Widget with that ID!";
    }
    static void logNotFound(int resourceIndex) { qWarning() << "Party Line" << resourceIndex << " not found"; }
    // The second argument is ignored, so the text is the same for both of its values.
    static void logRequest(int number, bool /*onOpen*/) { qDebug() << "Sending Party Line Request for PL " << number; }
    static void logNoInitial() { qDebug() << "PL Not found"; }
    // Left empty, so this case passes without a log line.
    static void logMissingMember(const QUuid& /*id*/) {}
};

class PartyLineEditorActionHandler : public ResourceListEditorHandler<PartyLineEditorKind> {
public:
    explicit PartyLineEditorActionHandler(HandlerDependencies dependencies) : ResourceListEditorHandler(dependencies) {}

    using ResourceListEditorHandler::process;
    // Overloads declared here hide the base's process overloads by name; the using declaration
    // above keeps those visible for calls through this class.
    void process(const SetPartyLineMemberTalkerAction& action) const override;
    void process(const SetPartyLineMemberListenerAction& action) const override;
    void process(const ClearAllPartyLineMembersAction& action) const override;
    void process(const SetSelectedPartyLineMemberTalkerAction& action) const override;
    void process(const SetSelectedPartyLineMemberListenerAction& action) const override;
};

} // namespace tavro_desktopclient

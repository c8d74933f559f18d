/*
 * Fits the shared list editor handler to IFB special lists. IFBSpecialListEditorKind gives that
 * template its types, constants and static functions at compile time, and
 * IFBSpecialListEditorActionHandler adds the three commands of its own. Neither adds a data
 * member, so the list being edited is looked up through the editor view model.
 */
#pragma once
// The IFB special list editor: the shared list editor operations on the
// member IFBs, and the list's listen source.
//
// Threads: the main thread only, inside the dispatcher's call; no state.

#include "desktop/handlers/resource_list_editor_handler.h"
#include "desktop/models/ifb_special_list_editor_view_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/resource_list_member.h"
#include "desktop/models/resource_type.h"
#include "desktop/models/widget_id_defines.h"

namespace tavro_desktopclient {

// The traits argument of ResourceListEditorHandler. It is used as a type and its functions are
// static, so no object is needed; the names are what the template relies on, so a rename here has
// to be made there too.
struct IFBSpecialListEditorKind {
    using Actions = IFBSpecialListEditorActionTypes;
    using Editor = IFBSpecialListEditorViewModel;
    using List = IFBSpecialListModel;
    using Member = ResourceListMember;
    using Resource = KeyAssignmentResource;
    using View = ViewIFBSpecialListAction;
    using Open = IFBSpecialListEditorOpenAction;
    using Close = IFBSpecialListEditorCloseAction;
    using Add = AddIFBSpecialListMemberAction;
    using Remove = RemoveIFBSpecialListMemberAction;
    using Apply = ApplyIFBSpecialListChangesAction;
    using Select = SetSelectedIFBSpecialListResourceAction;

    static constexpr int widgetId = WidgetIdDefines::IFB_SL_EDITOR;
    static constexpr int subscription = 6;
    static constexpr int applyType = ResourceType::IFB_SPECIAL_LIST;
    static constexpr bool selectsNonMembers = true;

    // KeyAssignmentResource also covers point-to-point and special resources, so the role decides
    // whether one is a list.
    static bool isListResource(const Resource& r) { return r.role() == ResourceType::IFB_SPECIAL_LIST; }
    static List* activeList(const Editor& editor) { return editor.activeIfbSl(); }
    static EntityListModel<Member>& members(const List& list) { return *list.memberLists(); }
    static void request(QuenbyApiClient& client, int index, int requestId) {
        client.RequestIfbSpecialList(index, requestId);
    }
    // IFB numbers start at 1 but the request counts from 0, so IFB 1 is sent as 0; `list` is
    // passed on as given.
    static void sendAdd(QuenbyApiClient& client, int list, const KeyAssignmentResource& r) {
        client.RequestIfbSpecialListMemberAdd(list, r.keyAssignmentIndex() - 1);
    }
    static void sendRemove(QuenbyApiClient& client, int list, const KeyAssignmentResource& r) {
        client.RequestIfbSpecialListMemberRemove(list, r.keyAssignmentIndex() - 1);
    }
    static void logNoEditor(int widgetId) {
        qWarning() << "Request for IFB SL Editor #" << widgetId << " failed. No Widget with that ID!";
    }
    static void logNotFound(int resourceIndex) { qWarning() << "IFB_SL" << resourceIndex << " not found"; }
    static void logRequest(int number, bool onOpen) {
        qDebug() << "Requesting IFB Special List # " << number << (onOpen ? " to IFB SL Editor" : " to IFB_SL Editor");
    }
    static void logNoInitial() { qDebug() << "IFB_SL Not found"; }
    // Does nothing, so a missing member leaves no line in the log.
    static void logMissingMember(const QUuid& /*id*/) {}
};

// The using declaration keeps the template's process() overloads visible; without it the three
// declared here would hide them from calls made through this class.
class IFBSpecialListEditorActionHandler : public ResourceListEditorHandler<IFBSpecialListEditorKind> {
public:
    explicit IFBSpecialListEditorActionHandler(HandlerDependencies dependencies)
        : ResourceListEditorHandler(dependencies) {}

    using ResourceListEditorHandler::process;
    void process(const ChangeIFBSpecialListListenSourceAction& action) const override;
    void process(const ClearAllIFBSpecialListAction& action) const override;
    void process(const ClearSelectedIFBSpecialListResourceAction& action) const override;
};

} // namespace tavro_desktopclient

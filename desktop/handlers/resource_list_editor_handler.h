/*
 * Turns each editor action into a lookup of the editor entity, a test for what is missing and a
 * call on the gateway client, with the kind supplying types and senders at compile time. The only
 * state written here is the editor's open flag, the selection, and the number of a list that had
 * none. Stored list numbers start at 1 and the gateway's at 0, so calls pass the number less one.
 * Opening requests a list, viewing drops one subscription before requesting, and closing drops the
 * shown one.
 */
#pragma once
// What the party line, special list, IFB special list and assignment group
// editors share: viewing, opening and closing a list, adding and removing a
// member, sending the list's changes and selecting a member. A kind (see the
// four handlers' headers) gives the editor's entities, numbers, senders and
// log lines; the member lists are never changed here, the gateway's answers
// change them.
//
// Threads: the main thread only, inside the dispatcher's call; no state.

#include "desktop/api/quenby_api_client.h"
#include "desktop/handlers/handles_actions.h"
#include "desktop/handlers/initial_resource.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/key_assignment_resource.h"

#include <QDebug>
#include <QUuid>

#include <vector>

namespace tavro_desktopclient {

// The base class depends on Kind, so its members are reached through `this->`; a plain name would
// not be looked up there.
template <class Kind>
class ResourceListEditorHandler : public HandlesActions<typename Kind::Actions> {
    using Base = HandlesActions<typename Kind::Actions>;

public:
    using Editor = typename Kind::Editor;
    using List = typename Kind::List;
    using Member = typename Kind::Member;
    using Resource = typename Kind::Resource;

    explicit ResourceListEditorHandler(const HandlerDependencies& dependencies) : Base(dependencies) {}

    // With list 3 shown and 5 asked for, this unsubscribes 2 and requests 4 under the action's
    // widget id. The shown number stays 3 here.
    void process(const typename Kind::View& action) const override {
        Editor* const editor = this->editor();
        if (!editor) {
            Kind::logNoEditor(action.widgetId);
            return;
        }
        // The kind's test comes with the number because resources of different types can carry the
        // same number.
        const Resource* const resource = this->entityContext()->template find<Resource>([&action](Resource* r) {
            return Kind::isListResource(*r) && r->keyAssignmentIndex() == action.resourceIndex;
        });
        if (!resource) {
            Kind::logNotFound(action.resourceIndex);
            return;
        }
        List& list = *Kind::activeList(*editor);
        // Below 1 means no list is shown yet. Taking the requested number first keeps the
        // unsubscribe from working on an unset one, where 0 would give -1. It precedes the client
        // test, so the number is kept without a client too.
        if (list.resourceIndex() < 1) list.setResourceIndex(action.resourceIndex);
        if (!this->apiClient()) return;
        this->apiClient()->Unsubscribe(list.resourceIndex() - 1, Kind::subscription);
        Kind::logRequest(resource->keyAssignmentIndex(), false);
        Kind::request(*this->apiClient(), resource->keyAssignmentIndex() - 1, action.widgetId);
    }

    // The open flag is set before the connection is tested, so an editor opened while disconnected
    // counts as open but requests nothing.
    void process(const typename Kind::Open& /*action*/) const override {
        Editor* const editor = this->editor();
        if (!editor) return;
        editor->setIsEditorOpen(true);
        const auto* intercom = singleton<IntercomDevice>(this->entityContext());
        if (!intercom || intercom->intercomStatus() != IntercomStatusState::CONNECTED || !this->apiClient()) return;
        const int shown = Kind::activeList(*editor)->resourceIndex();
        // The close unsubscribed the shown list: ask for it again.
        if (shown >= 1) {
            Kind::logRequest(shown, true);
            Kind::request(*this->apiClient(), shown - 1, Kind::widgetId);
            return;
        }
        // With nothing shown yet, a starting list is looked for by matrix index 0 or by list
        // number 1.
        const Resource* const first = findInitialResource<Resource>(
            *this->entityContext(),
            [](Resource* r) { return Kind::isListResource(*r) && r->matrixResource()->matrixIndex() == 0; },
            [](Resource* r) { return Kind::isListResource(*r) && r->keyAssignmentIndex() == 1; });
        if (!first) {
            Kind::logNoInitial();
            return;
        }
        Kind::logRequest(first->keyAssignmentIndex(), true);
        Kind::request(*this->apiClient(), first->keyAssignmentIndex() - 1, Kind::widgetId);
    }

    // The shown number is left in place, which lets the next opening request the same list again.
    void process(const typename Kind::Close& /*action*/) const override {
        Editor* const editor = this->editor();
        if (!editor) return;
        editor->setIsEditorOpen(false);
        const int shown = Kind::activeList(*editor)->resourceIndex();
        if (shown > 0 && this->apiClient()) this->apiClient()->Unsubscribe(shown - 1, Kind::subscription);
    }

    // A resource that is already a member is not sent again. The lookup of the resource runs
    // before the editor is tested, so an unknown id is logged even without an editor.
    void process(const typename Kind::Add& action) const override {
        Editor* const editor = this->editor();
        const KeyAssignmentResource* const resource = this->memberResource(action.resourceId);
        if (!editor || !resource) return;
        if (findMember(*editor, [&action](const Member& m) { return m.memberDetailId() == action.resourceId; })) return;
        if (this->apiClient()) Kind::sendAdd(*this->apiClient(), listIndex(*editor), *resource);
    }

    // Unlike adding, this does not test membership: a resource that is not in the shown list is
    // still sent.
    void process(const typename Kind::Remove& action) const override {
        Editor* const editor = this->editor();
        const KeyAssignmentResource* const resource = this->memberResource(action.resourceId);
        if (!editor || !resource) return;
        if (this->apiClient()) Kind::sendRemove(*this->apiClient(), listIndex(*editor), *resource);
    }

    void process(const typename Kind::Apply& /*action*/) const override {
        Editor* const editor = this->editor();
        if (!editor || !this->apiClient()) return;
        this->apiClient()->ApplyResourceChanges(Kind::applyType, std::vector<int>{listIndex(*editor)});
    }

    // The editor's selected id and the members' flags are changed together, so that at most the
    // picked member stays marked.
    void process(const typename Kind::Select& action) const override {
        Editor* const editor = this->editor();
        if (!editor) return;
        Member* const picked =
            findMember(*editor, [&action](const Member& m) { return m.memberDetailId() == action.resourceId; });
        Member* const selected = selectedMember(*editor);
        if (!picked) {
            // A relay or a listen source can be the selection without being a member.
            if (Kind::selectsNonMembers) editor->setSelectedResource(action.resourceId);
            return;
        }
        // Picking the selected member again toggles it. Turned off, it also clears the editor's
        // id; turned on, the id already matches.
        if (picked == selected) {
            picked->setIsSelected(!picked->isSelected());
            if (!picked->isSelected()) editor->setSelectedResource(QUuid());
            return;
        }
        // The old member is null when nothing, or a resource outside the list, was selected.
        if (selected) selected->setIsSelected(false);
        picked->setIsSelected(true);
        editor->setSelectedResource(picked->memberDetailId());
    }

protected:
    Editor* editor() const {
        return this->entityContext()->template find<Editor>([](Editor* e) { return e != nullptr; });
    }

    // The gateway's number of the shown list.
    static int listIndex(const Editor& editor) { return Kind::activeList(editor)->resourceIndex() - 1; }

    static EntityListModel<Member>& members(const Editor& editor) { return Kind::members(*Kind::activeList(editor)); }

    // A linear search over the source list, so rows hidden by a filter are found too; null when no
    // member is accepted.
    template <class Accept>
    static Member* findMember(const Editor& editor, const Accept& accept) {
        for (const auto& entry : members(editor).getSourceList()) {
            auto* member = static_cast<Member*>(entry.data());
            if (accept(*member)) return member;
        }
        return nullptr;
    }

    static Member* selectedMember(const Editor& editor) {
        const QUuid selected = editor.selectedResource();
        return findMember(editor, [&selected](const Member& m) { return m.memberDetailId() == selected; });
    }

    // The raw pointer does not keep the resource alive, so it is for use within the current call
    // and not for storing.
    const KeyAssignmentResource* memberResource(const QUuid& id) const {
        const QSharedPointer<KeyAssignmentResource> resource =
            this->entityContext()->template byId<KeyAssignmentResource>(id);
        if (!resource) Kind::logMissingMember(id);
        return resource.data();
    }

    // The member is looked up before the id is cleared, because the lookup goes by that id.
    void clearSelection() const {
        Editor* const editor = this->editor();
        if (!editor) return;
        Member* const selected = selectedMember(*editor);
        editor->setSelectedResource(QUuid());
        if (selected) selected->setIsSelected(false);
    }
};

} // namespace tavro_desktopclient

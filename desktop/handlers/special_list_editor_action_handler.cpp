/*
 * Turns the relay and clear actions of the editor into API requests. A resource is resolved to a
 * zero-based address and sent with the list's index and the slot; an emptied slot is one that
 * holds the null assignment, which therefore has to be found among the entities first. Clearing
 * everything goes out as one record for members and relays together. The relay and clear-all
 * handlers leave the list model as it is and only send.
 */
#include "desktop/handlers/special_list_editor_action_handler.h"

#include "api/list_messages.h"
#include "desktop/handlers/resource_list_values.h"

namespace tavro_desktopclient {
namespace {

// Entity numbers count from 1, so this is the special resource with index 0 on the wire.
bool isNullAssignmentResource(const KeyAssignmentResource& r) {
    return r.role() == ResourceType::SPCL && r.keyAssignmentIndex() == 1;
}

// What a relay slot may hold: a relay of the intercom itself, or nothing.
bool fitsRelaySlot(const KeyAssignmentResource& r) {
    // The resource must have its matrix set. The null assignment passes whatever its matrix.
    return (r.matrixResource()->matrixIndex() == 0 && r.role() == ResourceType::RELAY) || isNullAssignmentResource(r);
}

// Relay number 5 is sent as index 4.
QuenbyMessages::Data::KeyAssignment relayAddress(const KeyAssignmentResource& r) {
    return {0, r.matrixResource()->matrixIndex(), r.role(), r.keyAssignmentIndex() - 1};
}

} // namespace

QSharedPointer<KeyAssignmentResource> SpecialListEditorActionHandler::nullAssignment() const {
    // The search yields a plain pointer, so the entity is fetched again by its id to get the
    // shared pointer callers hold.
    const KeyAssignmentResource* const null = entityContext()->find<KeyAssignmentResource>(
        [](KeyAssignmentResource* r) { return isNullAssignmentResource(*r); });
    return null ? entityContext()->byId<KeyAssignmentResource>(null->id()) : nullptr;
}

void SpecialListEditorActionHandler::process(const SetSpecialListRelayIndexAction& action) const {
    const Editor* const editor = this->editor();
    if (!editor) return;
    const QSharedPointer<KeyAssignmentResource> resource =
        entityContext()->byId<KeyAssignmentResource>(action.resourceId);
    if (!resource) {
        qWarning() << "Unable to find RELAY Resource at index " << action.resourceId;
        return;
    }
    // A port, or a relay of another matrix, ends here and no request goes out.
    if (!fitsRelaySlot(*resource)) {
        qInfo() << "Invalid Assignment Type! Cannot assign resource type" << resource->role() << "index"
                << resource->keyAssignmentIndex() << "matrix index" << resource->matrixResource()->matrixIndex()
                << "to Special List" << editor->activeSL()->resourceIndex() << "at RELAY index" << action.relayIndex;
        return;
    }
    const auto address = relayAddress(*resource);
    if (apiClient())
        apiClient()->RequestSpecialListRelayChange(listIndex(*editor), action.relayIndex, address.GetMatrixIndex(),
                                                   address.GetResourceType(), address.GetResourceIndex());
}

void SpecialListEditorActionHandler::process(const ClearSpecialListRelayIndexAction& action) const {
    const Editor* const editor = this->editor();
    if (!editor) return;
    const QSharedPointer<KeyAssignmentResource> null = nullAssignment();
    if (!null) {
        qWarning() << "Unable to clear RELAY Resource at index";
        return;
    }
    // Emptying is the same request as setting, with the null assignment's address.
    const auto address = relayAddress(*null);
    if (apiClient())
        apiClient()->RequestSpecialListRelayChange(listIndex(*editor), action.relayIndex, address.GetMatrixIndex(),
                                                   address.GetResourceType(), address.GetResourceIndex());
}

// Every member leaves, and a list with relays gets its four slots emptied.
void SpecialListEditorActionHandler::process(const ClearAllSpecialListMembersAction& /*action*/) const {
    const Editor* const editor = this->editor();
    if (!editor || !apiClient()) return;
    QuenbyMessages::Data::SpecialMember record(listIndex(*editor));
    std::vector<QuenbyMessages::Data::PortMember> entries;
    // Each member is listed with its membership off, by zero-based port: number 3 goes out as 2.
    for (const auto& entry : members(*editor).getSourceList())
        entries.emplace_back(static_cast<const Member*>(entry.data())->resourceIndex() - 1).SetMember(false);
    record.SetPortMembers(entries);
    const QSharedPointer<KeyAssignmentResource> null = nullAssignment();
    // Without relay support or a null assignment the record carries the members alone.
    if (editor->activeSL()->isRelaySupported() && null) {
        std::vector<QuenbyMessages::Data::Relay> relays;
        for (int slot = 0; slot < kRelaySlotCount; ++slot) relays.emplace_back(slot, relayAddress(*null));
        record.SetRelays(relays);
    }
    apiClient()->RequestSpecialListClearAll(record);
}

void SpecialListEditorActionHandler::process(const ClearSelectedSpecialListResourceAction& /*action*/) const {
    clearSelection();
}

} // namespace tavro_desktopclient

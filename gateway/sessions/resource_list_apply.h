#pragma once
// Apply and clear of a resource-list kind (party lines, special lists, IFBs,
// IFB special lists, assignment groups), shared by their units. A kind takes
// part when the change request covers its resource type. Apply (change type
// 0 for every entry, 2 for the listed ones) gathers the pending differences
// into one change record for the client and drops the pending values without
// an event; clear (1, 3) drops them raising the entries' change events. Each
// taken entry gets its line in the response's statistics.
//
// Threads: the worker, like the units that call these.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "api/change_messages.h"
#include "gateway/clients/client.h"
#include "gateway/model/assignment_group.h"
#include "gateway/model/ifb.h"
#include "gateway/model/ifb_special_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/party_line.h"
#include "gateway/model/special_list.h"

namespace ArdoVizedo::ResourceListApply {

// The configuration's entity of a kind, or none: until a pending
// configuration has re-layered over a count change an index may be missing.
template <class Entity>
Entity* FindEntity(const Model::IntercomConfiguration& configuration, std::uint16_t index) {
    try {
        if constexpr (std::is_same_v<Entity, Model::PartyLine>) return &configuration.partyLine(index);
        if constexpr (std::is_same_v<Entity, Model::IFB>) return &configuration.ifb(index);
        if constexpr (std::is_same_v<Entity, Model::SpecialList>) return &configuration.specialList(index);
        if constexpr (std::is_same_v<Entity, Model::IFBSpecialList>) return &configuration.ifbSpecialList(index);
        if constexpr (std::is_same_v<Entity, Model::AssignmentGroup>) return &configuration.assignmentGroup(index);
    } catch (const std::out_of_range&) {
    }
    return nullptr;
}

// Whether entry `index` of the resource type is taken by a request of
// `allType` (every entry) or `listedType` (the entries listed on matrix 0).
inline bool Takes(const QuenbyMessages::ChangeRequest& request, QuenbyAPI::ChangeType allType,
                  QuenbyAPI::ChangeType listedType, int resourceType, int index) {
    const int type = request.GetType();
    if (type == static_cast<int>(allType)) return true;
    return type == static_cast<int>(listedType) && request.ListsResource(resourceType, index);
}

// `count` is the kind's current entry count; entries the configuration does
// not hold (yet) are passed over.
template <class Change, class Entity>
void Commit(const Model::IntercomConfiguration& configuration, Client* client,
            QuenbyMessages::Data::ChangeStatistics& statistics, const QuenbyMessages::ChangeRequest& request,
            int resourceType, std::uint16_t count) {
    if (!request.CoversResourceType(resourceType)) return;
    typename Change::Resources changes;
    for (std::uint32_t index = 0; index < count; ++index) {
        if (!Takes(request, QuenbyAPI::ChangeType::ALL_CHANGES, QuenbyAPI::ChangeType::RESOURCE_SPECIFIC, resourceType,
                   static_cast<int>(index))) {
            continue;
        }
        const auto at = static_cast<std::uint16_t>(index);
        Entity* entity = FindEntity<Entity>(configuration, at);
        if (entity == nullptr) continue;
        if (auto pending = entity->pendingChanges()) {
            changes.insert_or_assign(at, std::move(*pending));
            statistics.GetOrAddResourceChange(resourceType, at);
        }
        entity->clearPending(false);
    }
    if (!changes.empty() && client != nullptr) client->SendMessage(std::make_unique<Change>(std::move(changes)));
}

template <class Entity>
void Clear(const Model::IntercomConfiguration& configuration, QuenbyMessages::Data::ChangeStatistics& statistics,
           const QuenbyMessages::ChangeRequest& request, int resourceType, std::uint16_t count) {
    if (!request.CoversResourceType(resourceType)) return;
    for (std::uint32_t index = 0; index < count; ++index) {
        if (!Takes(request, QuenbyAPI::ChangeType::CLEAR_ALL, QuenbyAPI::ChangeType::CLEAR_RESOURCE_SPECIFIC,
                   resourceType, static_cast<int>(index))) {
            continue;
        }
        const auto at = static_cast<std::uint16_t>(index);
        if (Entity* entity = FindEntity<Entity>(configuration, at)) entity->clearPending(true);
        statistics.GetOrAddResourceChange(resourceType, at);
    }
}

} // namespace ArdoVizedo::ResourceListApply

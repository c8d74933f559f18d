#pragma once
// The common part of the units of the five resource lists (party lines,
// IFBs, special lists, IFB special lists, assignment groups): their counts,
// taken from matrix 0's function lists; lookups that give none for an
// absent entry; the reading of a list request; and the apply and clear of a
// kind's pending changes, which every list unit runs with its own kind.
//
// Threads: the worker, like every unit.

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "api/change_messages.h"
#include "gateway/clients/change_statistics.h"
#include "gateway/clients/client.h"
#include "gateway/clients/resource_list_change_actions.h"
#include "gateway/comm/resource_list_changes.h"
#include "gateway/model/assignment_group.h"
#include "gateway/model/ifb.h"
#include "gateway/model/ifb_special_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/party_line.h"
#include "gateway/model/special_list.h"
#include "gateway/sessions/session_unit.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo {

/// A desktop value for a field of type T, checked at full width; none when it does not fit.
template <class T>
std::optional<T> FitField(int value) {
    if (!std::in_range<T>(value)) return std::nullopt;
    return static_cast<T>(value);
}

/// The same for a field whose all-ones value means none (a port, a relay's
/// address): the desktop names it -1.
template <class T>
std::optional<T> FitFieldOrNone(int value) {
    return value == -1 ? std::numeric_limits<T>::max() : FitField<T>(value);
}

/// Each list kind: its resource type (also its function type), its change
/// record and its entities in a configuration.
template <class Entity>
struct ResourceListKind;

template <>
struct ResourceListKind<Model::PartyLine> {
    static constexpr std::uint8_t type = Tessel::Model::IntercomDefinitions::PartyLine;
    using Change = ArdoComm::PartyLineChange;
    static constexpr auto lookup = &Model::IntercomConfiguration::partyLine;
};
template <>
struct ResourceListKind<Model::IFB> {
    static constexpr std::uint8_t type = Tessel::Model::IntercomDefinitions::IFB;
    using Change = ArdoComm::IFBChange;
    static constexpr auto lookup = &Model::IntercomConfiguration::ifb;
};
template <>
struct ResourceListKind<Model::SpecialList> {
    static constexpr std::uint8_t type = Tessel::Model::IntercomDefinitions::SpecialList;
    using Change = ArdoComm::SpecialListChange;
    static constexpr auto lookup = &Model::IntercomConfiguration::specialList;
};
template <>
struct ResourceListKind<Model::IFBSpecialList> {
    static constexpr std::uint8_t type = Tessel::Model::IntercomDefinitions::IFBSL;
    using Change = ArdoComm::IFBSpecialListChange;
    static constexpr auto lookup = &Model::IntercomConfiguration::ifbSpecialList;
};
template <>
struct ResourceListKind<Model::AssignmentGroup> {
    static constexpr std::uint8_t type = Tessel::Model::IntercomDefinitions::AssignmentGroup;
    using Change = ArdoComm::AssignmentGroupChange;
    static constexpr auto lookup = &Model::IntercomConfiguration::assignmentGroup;
};

/// The configuration's entity of the index; none when it has none (a count
/// the frame just changed may not have reached the entities yet, and a setup
/// file has entities only for the records it holds).
template <class Entity>
Entity* FindListEntity(const Model::IntercomConfiguration& configuration, std::uint16_t index) {
    try {
        return &(configuration.*ResourceListKind<Entity>::lookup)(index);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

class ResourceListUnit : public SessionUnit {
public:
    // Results of a change.
    static constexpr int kNoConfiguration = 0;
    static constexpr int kAccepted = 1;
    static constexpr int kRefused = 2;

    using SessionUnit::SessionUnit;

protected:
    /// What a list request asks for: the entries [first, end) and the
    /// parameter of the view subscription it makes.
    struct ListRange {
        std::uint16_t first = 0;
        std::uint32_t end = 0;
        std::uint16_t parameter = 0;
    };

    template <class Entity>
    std::uint16_t EntityCount() const {
        return FunctionCount(ResourceListKind<Entity>::type);
    }

    /// The client configuration's entity of the index (FindListEntity).
    template <class Entity>
    Entity* FindEntity(std::uint16_t index) const {
        const Model::IntercomConfiguration* configuration = GetClientConfig();
        return configuration != nullptr ? FindListEntity<Entity>(*configuration, index) : nullptr;
    }

    /// "requestType" 1 asks for every entry, 0 for the one at "index" below
    /// the count. Anything else is logged with the kind's name and gives none.
    std::optional<ListRange> ReadListRequest(int requestType, const std::optional<int>& index, std::uint16_t count,
                                             const char* kind) const;

    /// The entries of the range as `toData` (index, record) gives them. The
    /// first one whose data does not come ends the read with one time-out
    /// report (`notPopulated`): every further one would wait as long again.
    template <class Entity, class ToData>
    auto ReadListEntries(const ListRange& range, const char* notPopulated, ToData&& toData) const {
        std::vector<decltype(toData(std::uint16_t{}, std::declval<const typename Entity::RecordType&>()))> entries;
        for (std::uint32_t at = range.first; at < range.end; ++at) {
            const auto index = static_cast<std::uint16_t>(at);
            Entity* entity = FindEntity<Entity>(index);
            const auto record = entity != nullptr ? entity->model() : nullptr;
            if (!record) {
                ReportEntryMissing(notPopulated);
                break;
            }
            entries.push_back(toData(index, *record));
        }
        return entries;
    }

    /// A change of one entry that was read into (index, record) and checked:
    /// taken through the history when valid (result 1; `show` gets what the
    /// action set, when it set anything), refused otherwise (2). Either way the
    /// statistics get an entry for the requested index and the pending counts.
    template <class Entity, class Response, class Show>
    void ChangeListEntry(Response& response, int requestedIndex,
                         const std::optional<std::pair<std::uint16_t, typename Entity::RecordType>>& change, bool valid,
                         Show&& show);

    /// Apply of the kind's pending changes: for "All Changes" every entry, for
    /// "Resource-Specific" those the request names; each one's pending values
    /// go into one change record for the client and are dropped silently.
    template <class Entity>
    void CommitListChanges(QuenbyMessages::Data::ChangeStatistics& statistics,
                           const QuenbyMessages::ChangeRequest& request);
    /// Clear: the same entries drop their pending values and announce what
    /// they return to.
    template <class Entity>
    void ClearListChanges(QuenbyMessages::Data::ChangeStatistics& statistics,
                          const QuenbyMessages::ChangeRequest& request);

private:
    /// Whether the apply or clear of a request takes entry `index` of the type.
    static bool TakesEntry(const QuenbyMessages::ChangeRequest& request, std::uint8_t type, std::uint16_t index);
};

template <class Entity, class Response, class Show>
void ResourceListUnit::ChangeListEntry(
    Response& response, int requestedIndex,
    const std::optional<std::pair<std::uint16_t, typename Entity::RecordType>>& change, bool valid, Show&& show) {
    Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return;
    Entity* entity = valid ? FindEntity<Entity>(change->first) : nullptr;
    if (entity != nullptr) {
        response.SetResult(kAccepted);
        auto action = std::make_shared<ResourceListChangeAction<Entity>>(*entity, change->second);
        GetActionHistory().Execute(action);
        if (const auto* applied = action->GetAppliedChange()) show(*applied);
    } else {
        response.SetResult(kRefused);
    }
    Model::PreviewChangeItems items;
    configuration->generatePreviewItems(items);
    response.GetChangeStatistics().GetOrAddResourceChange(ResourceListKind<Entity>::type, requestedIndex);
    FillChangeStatistics(response.GetChangeStatistics(), items);
}

template <class Entity>
void ResourceListUnit::CommitListChanges(QuenbyMessages::Data::ChangeStatistics& statistics,
                                         const QuenbyMessages::ChangeRequest& request) {
    using Kind = ResourceListKind<Entity>;
    if (!request.CoversResourceType(Kind::type)) return;
    Client* client = GetClient();
    if (GetClientConfig() == nullptr || client == nullptr) return;
    typename Kind::Change::Resources changes;
    const std::uint32_t count = EntityCount<Entity>();
    for (std::uint32_t at = 0; at < count; ++at) {
        const auto index = static_cast<std::uint16_t>(at);
        if (!TakesEntry(request, Kind::type, index)) continue;
        Entity* entity = FindEntity<Entity>(index);
        if (entity == nullptr) continue;
        if (auto pending = entity->pendingChanges()) {
            changes.insert_or_assign(index, std::move(*pending));
            statistics.GetOrAddResourceChange(Kind::type, index);
        }
        entity->clearPending(false);
    }
    if (!changes.empty()) client->SendMessage(std::make_unique<typename Kind::Change>(std::move(changes)));
}

template <class Entity>
void ResourceListUnit::ClearListChanges(QuenbyMessages::Data::ChangeStatistics& statistics,
                                        const QuenbyMessages::ChangeRequest& request) {
    using Kind = ResourceListKind<Entity>;
    if (!request.CoversResourceType(Kind::type)) return;
    const std::uint32_t count = EntityCount<Entity>();
    for (std::uint32_t at = 0; at < count; ++at) {
        const auto index = static_cast<std::uint16_t>(at);
        if (!TakesEntry(request, Kind::type, index)) continue;
        if (Entity* entity = FindEntity<Entity>(index)) entity->clearPending(true);
        statistics.GetOrAddResourceChange(Kind::type, index);
    }
}

} // namespace ArdoVizedo

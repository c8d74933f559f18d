#include "gateway/sessions/special_list_handler.h"

#include <algorithm>
#include <vector>

#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

using Tessel::Model::FunctionKey;
using Tessel::Model::SpecialListModel;

// A relay slot's function: the "none" special function, or one of the intercom's relays.
bool IsRelayFunction(const FunctionKey& key, std::uint16_t relays) {
    if (key.matrixIndex != 0) return false;
    if (key.functionType == Tessel::Model::IntercomDefinitions::SPCL) return key.functionIndex == 0;
    return key.functionType == Tessel::Model::IntercomDefinitions::Relay && key.functionIndex < relays;
}

} // namespace

std::optional<std::pair<std::uint16_t, SpecialListModel>>
toSpecialListModel(const QuenbyMessages::Data::SpecialMember& list) {
    const auto index = FitField<std::uint16_t>(list.GetIndex());
    if (!index) return std::nullopt;
    SpecialListModel record;
    for (const auto& member : list.GetPortMembers()) {
        const auto port = FitField<std::uint16_t>(member.GetIndex());
        if (!port) return std::nullopt;
        record.members.insert_or_assign(*port, Model::flagByte(member.GetMember()));
    }
    for (const auto& relay : list.GetRelays()) {
        const auto slot = FitField<std::uint16_t>(relay.GetIndex());
        const auto& address = relay.GetRelay();
        const auto matrix = FitFieldOrNone<std::uint8_t>(address.GetMatrixIndex());
        const auto type = FitFieldOrNone<std::uint8_t>(address.GetResourceType());
        const auto function = FitFieldOrNone<std::uint16_t>(address.GetResourceIndex());
        if (!slot || !matrix || !type || !function) return std::nullopt;
        record.functions.insert_or_assign(*slot, FunctionKey(*matrix, *type, *function));
    }
    return std::pair{*index, std::move(record)};
}

QuenbyMessages::Data::SpecialMember toSpecialMemberData(std::uint16_t index, const SpecialListModel& record) {
    QuenbyMessages::Data::SpecialMember list(index);
    std::vector<QuenbyMessages::Data::PortMember> members;
    members.reserve(record.members.size());
    for (const auto& [port, member] : record.members) {
        members.emplace_back(port).SetMember(member != 0);
    }
    list.SetPortMembers(members);
    std::vector<QuenbyMessages::Data::Relay> relays;
    relays.reserve(record.functions.size());
    for (const auto& [slot, key] : record.functions) {
        // A relay's level never travels.
        relays.emplace_back(
            slot, QuenbyMessages::Data::KeyAssignment(-1, key.matrixIndex, key.functionType, key.functionIndex));
    }
    list.SetRelays(relays);
    return list;
}

std::unique_ptr<QuenbyMessages::SpecialListResponse>
SpecialListHandler::ProcessSpecialListRequest(const QuenbyMessages::SpecialListRequest& request) {
    if (RequireClientConfigOrTimeout() == nullptr) return nullptr;
    const auto range =
        ReadListRequest(request.GetRequestType(), request.GetIndex(), EntityCount<Model::SpecialList>(), "SpecialList");
    if (!range) return nullptr;
    GetSession().Subscribe(ArdoComm::View::SpecialList, range->parameter);
    const auto lists = ReadListEntries<Model::SpecialList>(*range, "  Error: Special List data not yet populated...",
                                                           toSpecialMemberData);
    auto response = std::make_unique<QuenbyMessages::SpecialListResponse>();
    response->SetResponseId(request.GetRequestId());
    response->SetSlml(lists);
    return response;
}

bool SpecialListHandler::IsValidSpecialListChange(std::uint16_t index, const SpecialListModel& record) const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return false;
    const std::uint16_t ports = configuration->portCount();
    const bool membersValid = std::all_of(record.members.begin(), record.members.end(),
                                          [&](const auto& member) { return member.first < ports; });
    if (!membersValid || index >= EntityCount<Model::SpecialList>()) return false;
    const std::uint16_t relays = FunctionCount(Tessel::Model::IntercomDefinitions::Relay);
    return std::all_of(record.functions.begin(), record.functions.end(), [&](const auto& relay) {
        return relay.first < Model::SpecialList::relaySlots && IsRelayFunction(relay.second, relays);
    });
}

std::unique_ptr<QuenbyMessages::SpecialListChangeResponse>
SpecialListHandler::ProcessSpecialListChange(const QuenbyMessages::SpecialListChangeRequest& request) {
    auto response = std::make_unique<QuenbyMessages::SpecialListChangeResponse>();
    response->SetResult(kNoConfiguration);
    const QuenbyMessages::Data::SpecialMember& requested = request.GetSlml();
    const auto change = toSpecialListModel(requested);
    if (RequireClientConfig() == nullptr) return response;
    const bool valid = change && IsValidSpecialListChange(change->first, change->second);
    ChangeListEntry<Model::SpecialList>(*response, requested.GetIndex(), change, valid, [&](const auto& applied) {
        response->SetSlml(toSpecialMemberData(change->first, applied));
    });
    return response;
}

void SpecialListHandler::CommitChanges(QuenbyMessages::ChangeResponse& response,
                                       const QuenbyMessages::ChangeRequest& request) {
    CommitListChanges<Model::SpecialList>(response.GetChangeStatistics(), request);
}

void SpecialListHandler::ClearChanges(QuenbyMessages::ChangeResponse& response,
                                      const QuenbyMessages::ChangeRequest& request) {
    ClearListChanges<Model::SpecialList>(response.GetChangeStatistics(), request);
}

} // namespace ArdoVizedo

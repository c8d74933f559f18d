/*
 * Converts IFB special lists between the desktop's messages and the model's records, and answers
 * the session's read, change, apply and clear requests for them. A change passes
 * toIFBSpecialListModel, which turns away numbers that do not fit their fields, and then
 * IsValidIFBSpecialListChange, which holds them against the configuration's counts.
 * ChangeListEntry gets the outcome of both and carries the change out. Reads and changes answer
 * through the same toIFBSpecialMemberData, so a list looks alike in both.
 */
#include "gateway/sessions/ifb_special_list_handler.h"

#include <algorithm>
#include <vector>

#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

using Tessel::Model::IFBSpecialListModel;

constexpr std::uint16_t kNoIfbSpecialListPort = Model::IFBSpecialList::noPort;

} // namespace

std::optional<std::pair<std::uint16_t, IFBSpecialListModel>>
toIFBSpecialListModel(const QuenbyMessages::Data::IFBSpecialMember& list) {
    const auto index = FitField<std::uint16_t>(list.GetIndex());
    if (!index) return std::nullopt;
    IFBSpecialListModel record;
    // An IFB listed twice keeps its last flag. A member with its flag off stays in the map as 0,
    // which differs from an IFB that is not mentioned.
    for (const auto& member : list.GetIfbml()) {
        const auto ifb = FitField<std::uint16_t>(member.GetIndex());
        // One index that does not fit, such as 70000 for 16 bits, refuses the whole list rather
        // than dropping that member.
        if (!ifb) return std::nullopt;
        record.members.insert_or_assign(*ifb, Model::flagByte(member.GetMember()));
    }
    // An absent source leaves the field unset, and the validity check accepts that.
    if (const auto& source = list.GetListenSourceIndex()) {
        const auto port = FitFieldOrNone<std::uint16_t>(*source);
        if (!port) return std::nullopt;
        record.listenSource = *port;
    }
    if (const auto& tally = list.GetRemoteTally()) record.trunkTally = Model::flagByte(tally->GetIsSet());
    return std::pair{*index, std::move(record)};
}

QuenbyMessages::Data::IFBSpecialMember toIFBSpecialMemberData(std::uint16_t index, const IFBSpecialListModel& record) {
    QuenbyMessages::Data::IFBSpecialMember list(index);
    std::vector<QuenbyMessages::Data::IFBListMember> members;
    members.reserve(record.members.size());
    for (const auto& [ifb, member] : record.members) {
        members.emplace_back(ifb).SetMember(member != 0);
    }
    list.SetIfbml(members);
    // A tally of 0 is still sent, as not set; an unset one is left out of the message.
    if (record.trunkTally.isSet()) {
        list.SetRemoteTally(QuenbyMessages::Data::EnabledFlag(true, record.trunkTally.value() != 0));
    }
    if (record.listenSource.isSet()) list.SetListenSourceIndex(record.listenSource.value());
    return list;
}

std::unique_ptr<QuenbyMessages::IFBSpecialListResponse>
IFBSpecialListHandler::ProcessIFBSpecialListRequest(const QuenbyMessages::IFBSpecialListRequest& request) {
    if (RequireClientConfigOrTimeout() == nullptr) return nullptr;
    const auto range = ReadListRequest(request.GetRequestType(), request.GetIndex(),
                                       EntityCount<Model::IFBSpecialList>(), "IFBSpecialList");
    if (!range) return nullptr;
    // The subscription is made before the read and does not depend on how many entries the read
    // brings.
    GetSession().Subscribe(ArdoComm::View::IFBSpecialList, range->parameter);
    const auto lists = ReadListEntries<Model::IFBSpecialList>(*range, "  Error: IFBSL data not yet populated...",
                                                              toIFBSpecialMemberData);
    auto response = std::make_unique<QuenbyMessages::IFBSpecialListResponse>();
    response->SetResponseId(request.GetRequestId());
    response->SetSpecialMembers(lists);
    return response;
}

bool IFBSpecialListHandler::IsValidIFBSpecialListChange(std::uint16_t index, const IFBSpecialListModel& record) const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return false;
    const std::uint16_t ifbs = EntityCount<Model::IFB>();
    // An empty member list passes. With 100 IFBs, index 99 passes and 100 does not.
    const bool membersValid = std::all_of(record.members.begin(), record.members.end(),
                                          [&](const auto& member) { return member.first < ifbs; });
    if (!membersValid || index >= EntityCount<Model::IFBSpecialList>()) return false;
    const auto& source = record.listenSource;
    // An unset source and the no-port value pass without regard to the port count; any other
    // source must lie below it.
    return !source.isSet() || source.value() == kNoIfbSpecialListPort || source.value() < configuration->portCount();
}

std::unique_ptr<QuenbyMessages::IFBSpecialListChangeResponse>
IFBSpecialListHandler::ProcessIFBSpecialListChange(const QuenbyMessages::IFBSpecialListChangeRequest& request) {
    auto response = std::make_unique<QuenbyMessages::IFBSpecialListChangeResponse>();
    // Set first, because the return without a configuration relies on it.
    response->SetResult(kNoConfiguration);
    const QuenbyMessages::Data::IFBSpecialMember& requested = request.GetSpecialMember();
    const auto change = toIFBSpecialListModel(requested);
    if (RequireClientConfig() == nullptr) return response;
    // The test of change comes first, as an empty one must not be dereferenced.
    const bool valid = change && IsValidIFBSpecialListChange(change->first, change->second);
    // The index is passed as the desktop sent it, since change may be empty. The callback reads
    // change without a test, so it may run only for a list that was converted.
    ChangeListEntry<Model::IFBSpecialList>(*response, requested.GetIndex(), change, valid, [&](const auto& applied) {
        response->SetSpecialMember(toIFBSpecialMemberData(change->first, applied));
    });
    return response;
}

void IFBSpecialListHandler::CommitChanges(QuenbyMessages::ChangeResponse& response,
                                          const QuenbyMessages::ChangeRequest& request) {
    CommitListChanges<Model::IFBSpecialList>(response.GetChangeStatistics(), request);
}

void IFBSpecialListHandler::ClearChanges(QuenbyMessages::ChangeResponse& response,
                                         const QuenbyMessages::ChangeRequest& request) {
    ClearListChanges<Model::IFBSpecialList>(response.GetChangeStatistics(), request);
}

} // namespace ArdoVizedo

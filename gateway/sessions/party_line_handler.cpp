#include "gateway/sessions/party_line_handler.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "api/change_messages.h"
#include "api/party_line_messages.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::Data::PartyLineMemberInfo;
using Tessel::Model::PartyLineMember;
using Tessel::Model::PartyLineModel;

void SetFlag(Tessel::Model::OptionalValue<std::uint8_t>& flag, const std::optional<bool>& value) {
    if (value) flag = Model::flagByte(*value);
}

void SetFlag(PartyLineMemberInfo& info, void (PartyLineMemberInfo::*set)(bool),
             const Tessel::Model::OptionalValue<std::uint8_t>& flag) {
    if (flag.isSet()) (info.*set)(flag.value() != 0);
}

std::optional<QuenbyMessages::Data::EnabledFlag> Tally(const Tessel::Model::OptionalValue<std::uint8_t>& flag) {
    if (!flag.isSet()) return std::nullopt;
    return QuenbyMessages::Data::EnabledFlag(true, flag.value() != 0);
}

} // namespace

std::optional<std::pair<std::uint16_t, PartyLineModel>>
toPartyLineModel(const QuenbyMessages::Data::PartyLine& record) {
    const auto index = SessionUnit::Narrow<std::uint16_t>(record.GetIndex());
    if (!index) return std::nullopt;
    PartyLineModel model(*index);
    for (const PartyLineMemberInfo& entry : record.GetMemberList()) {
        const auto port = SessionUnit::Narrow<std::uint16_t>(entry.GetIndex());
        if (!port) return std::nullopt;
        PartyLineMember member;
        SetFlag(member.member, entry.GetMember());
        SetFlag(member.talk, entry.GetPlt());
        SetFlag(member.listen, entry.GetPll());
        model.members.insert_or_assign(*port, member);
    }
    if (const auto& tally = record.GetLocalTally()) model.localTally = Model::flagByte(tally->GetIsSet());
    if (const auto& tally = record.GetTrunkTally()) model.trunkTally = Model::flagByte(tally->GetIsSet());
    return std::pair{*index, std::move(model)};
}

QuenbyMessages::Data::PartyLine toPartyLineData(std::uint16_t index, const PartyLineModel& model) {
    QuenbyMessages::Data::PartyLine record(index);
    std::vector<PartyLineMemberInfo> members;
    std::vector<PartyLineMemberInfo> transients;
    for (const auto& [port, flags] : model.members) {
        if (flags.member.isSet() || flags.talk.isSet() || flags.listen.isSet()) {
            PartyLineMemberInfo& info = members.emplace_back(port);
            SetFlag(info, &PartyLineMemberInfo::SetMember, flags.member);
            SetFlag(info, &PartyLineMemberInfo::SetPlt, flags.talk);
            SetFlag(info, &PartyLineMemberInfo::SetPll, flags.listen);
        }
        if (flags.keyTalk.isSet() || flags.keyListen.isSet()) {
            PartyLineMemberInfo& info = transients.emplace_back(port);
            info.SetMember(true);
            SetFlag(info, &PartyLineMemberInfo::SetPlt, flags.keyTalk);
            SetFlag(info, &PartyLineMemberInfo::SetPll, flags.keyListen);
        }
    }
    record.SetMemberList(members);
    record.SetTransientMemberList(transients);
    if (const auto tally = Tally(model.localTally)) record.SetLocalTally(*tally);
    if (const auto tally = Tally(model.trunkTally)) record.SetTrunkTally(*tally);
    return record;
}

std::optional<QuenbyMessages::Data::PartyLine> PartyLineHandler::GetPartyLine(std::uint16_t index) const {
    Model::PartyLine* line = FindEntity<Model::PartyLine>(index);
    if (line == nullptr) return std::nullopt;
    const auto model = line->completeModel();
    if (!model) {
        ReportEntryMissing("  Error: Party Line data not yet populated...");
        return std::nullopt;
    }
    return toPartyLineData(index, *model);
}

std::unique_ptr<QuenbyMessages::PartyLineResponse>
PartyLineHandler::ProcessPartyLineRequest(const QuenbyMessages::PartyLineRequest& request) {
    if (RequireClientConfigOrTimeout() == nullptr) return nullptr;
    const auto range = ReadListRequest(request.GetRequestType(), request.GetIndex(), PartyLineCount(), "PartyLine");
    if (!range) return nullptr;
    GetSession().Subscribe(ArdoComm::View::PartyLine, range->parameter);
    std::vector<QuenbyMessages::Data::PartyLine> lines;
    for (std::uint32_t at = range->first; at < range->end; ++at) {
        // The worker serves every connection: the first line that does not come ends the wait.
        auto line = GetPartyLine(static_cast<std::uint16_t>(at));
        if (!line) break;
        lines.push_back(std::move(*line));
    }
    auto response = std::make_unique<QuenbyMessages::PartyLineResponse>();
    response->SetResponseId(request.GetRequestId());
    response->SetPartyLines(lines);
    return response;
}

std::unique_ptr<QuenbyMessages::PartyLineChangeResponse>
PartyLineHandler::ProcessPartyLineChange(const QuenbyMessages::PartyLineChangeRequest& request) {
    auto response = std::make_unique<QuenbyMessages::PartyLineChangeResponse>();
    const Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) return response;
    const QuenbyMessages::Data::PartyLine& requested = request.GetPartyLine();
    const auto change = toPartyLineModel(requested);
    bool valid = change && change->first < PartyLineCount();
    if (valid) {
        const std::uint16_t ports = configuration->portCount();
        const auto& members = change->second.members;
        valid = std::all_of(members.begin(), members.end(), [&](const auto& member) { return member.first < ports; });
    }
    ChangeListEntry<Model::PartyLine>(*response, requested.GetIndex(), change, valid, [&](const auto& applied) {
        response->SetPartyLine(toPartyLineData(change->first, applied));
    });
    return response;
}

void PartyLineHandler::CommitChanges(QuenbyMessages::ChangeResponse& response,
                                     const QuenbyMessages::ChangeRequest& request) {
    CommitListChanges<Model::PartyLine>(response.GetChangeStatistics(), request);
}

void PartyLineHandler::ClearChanges(QuenbyMessages::ChangeResponse& response,
                                    const QuenbyMessages::ChangeRequest& request) {
    ClearListChanges<Model::PartyLine>(response.GetChangeStatistics(), request);
}

} // namespace ArdoVizedo

#include "gateway/sessions/assignment_group_handler.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "api/change_messages.h"
#include "api/list_messages.h"
#include "gateway/clients/change_statistics.h"
#include "gateway/clients/resource_list_change_actions.h"
#include "gateway/comm/resource_list_changes.h"
#include "gateway/sessions/quenby_client.h"
#include "gateway/sessions/resource_list_apply.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::Data::AssignmentGroupMember;
using Tessel::Model::AssignmentGroupModel;
using Tessel::Model::FunctionKeyEntry;

constexpr int kResourceType = static_cast<int>(QuenbyMessages::ResourceType::ASSIGNMENT_GROUP);
constexpr int kOneGroup = 0;
constexpr int kEveryGroup = 1;

std::optional<FunctionKeyEntry> toMemberEntry(const AssignmentGroupMember& member) {
    const auto matrix = SessionUnit::Narrow<std::uint8_t>(member.GetMatrixIndex());
    const auto type = SessionUnit::Narrow<std::uint8_t>(member.GetResourceType());
    const auto index = SessionUnit::Narrow<std::uint16_t>(member.GetResourceIndex());
    if (!matrix || !type || !index) return std::nullopt;
    FunctionKeyEntry entry(*matrix, *type, *index);
    entry.action = member.GetDelete() ? FunctionKeyEntry::Remove : FunctionKeyEntry::Add;
    return entry;
}

} // namespace

std::optional<std::pair<std::uint16_t, AssignmentGroupModel>>
toAssignmentGroupModel(const QuenbyMessages::Data::AssignmentGroup& record) {
    const auto index = SessionUnit::Narrow<std::uint16_t>(record.GetIndex());
    if (!index) return std::nullopt;
    AssignmentGroupModel model(*index);
    if (!record.GetMemberList().empty()) {
        auto& members = model.members.edit();
        for (const AssignmentGroupMember& member : record.GetMemberList()) {
            const auto entry = toMemberEntry(member);
            if (!entry) return std::nullopt;
            members.push_back(*entry);
        }
    }
    if (const auto& scroll = record.GetMemberOnlyScrollEnabled()) model.memberOnlyScroll = Model::flagByte(*scroll);
    return std::pair{*index, std::move(model)};
}

QuenbyMessages::Data::AssignmentGroup toAssignmentGroupData(std::uint16_t index, const AssignmentGroupModel& model) {
    QuenbyMessages::Data::AssignmentGroup record(index);
    if (model.members.isSet()) {
        std::vector<AssignmentGroupMember> members;
        members.reserve(model.members->size());
        for (const FunctionKeyEntry& entry : *model.members) {
            members.emplace_back(entry.key.matrixIndex, entry.key.functionType, entry.key.functionIndex,
                                 entry.action == FunctionKeyEntry::Remove);
        }
        record.SetMemberList(members);
    }
    if (model.memberOnlyScroll.isSet()) record.SetMemberOnlyScrollEnabled(model.memberOnlyScroll.value() != 0);
    return record;
}

std::uint16_t AssignmentGroupHandler::GroupCount() const {
    return FunctionCount(Tessel::Model::IntercomDefinitions::AssignmentGroup);
}

bool AssignmentGroupHandler::IsValidIndex(int index) const { return index >= 0 && index < GroupCount(); }

std::optional<QuenbyMessages::Data::AssignmentGroup>
AssignmentGroupHandler::GetAssignmentGroup(std::uint16_t index) const {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    Model::AssignmentGroup* group = configuration != nullptr
                                        ? ResourceListApply::FindEntity<Model::AssignmentGroup>(*configuration, index)
                                        : nullptr;
    if (group == nullptr) return std::nullopt;
    const auto model = group->model();
    if (!model) {
        ReportNotPopulated("  Error: Assignment Group data not yet populated...");
        return std::nullopt;
    }
    return toAssignmentGroupData(index, *model);
}

std::unique_ptr<QuenbyMessages::AssignmentGroupResponse>
AssignmentGroupHandler::ProcessAssignmentGroupRequest(const QuenbyMessages::AssignmentGroupRequest& request) {
    if (RequireClientConfig() == nullptr) return nullptr;
    const int index = request.GetIndex().value_or(-1);
    std::uint32_t first = 0;
    std::uint32_t end = 0;
    if (request.GetRequestType() == kEveryGroup) {
        GetSession().Subscribe(ArdoComm::View::AssignmentGroup, Narrow<std::uint16_t>(index).value_or(0xFFFF));
        end = GroupCount();
    } else if (request.GetRequestType() == kOneGroup && request.GetIndex() && IsValidIndex(index)) {
        first = static_cast<std::uint32_t>(index);
        end = first + 1;
        GetSession().Subscribe(ArdoComm::View::AssignmentGroup, static_cast<std::uint16_t>(first));
    } else {
        Warn("  Error: AssignmentGroup request (Index=" + std::to_string(index) +
             ") exceeds valid ranges. Ignoring request...");
        return nullptr;
    }
    std::vector<QuenbyMessages::Data::AssignmentGroup> groups;
    for (std::uint32_t at = first; at < end; ++at) {
        // The worker serves every connection: the first group that does not come ends the wait.
        auto group = GetAssignmentGroup(static_cast<std::uint16_t>(at));
        if (!group) break;
        groups.push_back(std::move(*group));
    }
    if (groups.empty()) return nullptr;
    auto response = std::make_unique<QuenbyMessages::AssignmentGroupResponse>(request.GetRequestId());
    response->SetAssignmentGroups(groups);
    return response;
}

std::unique_ptr<QuenbyMessages::AssignmentGroupChangeResponse>
AssignmentGroupHandler::ProcessAssignmentGroupChange(const QuenbyMessages::AssignmentGroupChangeRequest& request) {
    auto response = std::make_unique<QuenbyMessages::AssignmentGroupChangeResponse>();
    Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) return response;
    const auto change = toAssignmentGroupModel(request.GetAssignmentGroup());
    Model::AssignmentGroup* target = nullptr;
    if (change && IsValidIndex(change->first)) {
        target = ResourceListApply::FindEntity<Model::AssignmentGroup>(*configuration, change->first);
        const auto& members = change->second.members;
        if (target != nullptr && members.isSet() &&
            !std::all_of(members->begin(), members->end(),
                         [&](const FunctionKeyEntry& member) { return target->isValidMember(member); })) {
            target = nullptr;
        }
    }
    if (target != nullptr) {
        response->SetResult(1);
        auto action = std::make_shared<AssignmentGroupChangeAction>(*target, change->second);
        GetActionHistory().Execute(action);
        if (const auto* applied = action->GetAppliedChange()) {
            response->SetAssignmentGroup(toAssignmentGroupData(change->first, *applied));
        }
    } else {
        response->SetResult(2);
    }
    auto& statistics = response->GetChangeStatistics();
    statistics.GetOrAddResourceChange(kResourceType, request.GetAssignmentGroup().GetIndex());
    Model::PreviewChangeItems items;
    configuration->generatePreviewItems(items);
    FillChangeStatistics(statistics, items);
    return response;
}

void AssignmentGroupHandler::CommitChanges(QuenbyMessages::ChangeResponse& response,
                                           const QuenbyMessages::ChangeRequest& request) {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return;
    ResourceListApply::Commit<ArdoComm::AssignmentGroupChange, Model::AssignmentGroup>(
        *configuration, GetClient(), response.GetChangeStatistics(), request, kResourceType, GroupCount());
}

void AssignmentGroupHandler::ClearChanges(QuenbyMessages::ChangeResponse& response,
                                          const QuenbyMessages::ChangeRequest& request) {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return;
    ResourceListApply::Clear<Model::AssignmentGroup>(*configuration, response.GetChangeStatistics(), request,
                                                     kResourceType, GroupCount());
}

} // namespace ArdoVizedo

/*
 * Serves assignment groups to a desktop, translating between the records of its messages and the
 * intercom model. A list request settles the range, subscribes the session and converts the groups
 * one by one. A change goes the other way: it is converted and validated as a whole, handed to the
 * shared change helper, and answered with the values that were applied. Committing and clearing
 * are left to shared list helpers. Wire numbers are wider than the model's, so a value that does
 * not fit makes the conversion fail.
 */
#include "gateway/sessions/assignment_group_handler.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "api/change_messages.h"
#include "api/list_messages.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::Data::AssignmentGroupMember;
using Tessel::Model::AssignmentGroupModel;
using Tessel::Model::FunctionKeyEntry;

// A number out of range refuses the member. Cut down silently, a matrix index of 256 would become
// 0 and name a different matrix.
std::optional<FunctionKeyEntry> toMemberEntry(const AssignmentGroupMember& member) {
    const auto matrix = SessionUnit::Narrow<std::uint8_t>(member.GetMatrixIndex());
    const auto type = SessionUnit::Narrow<std::uint8_t>(member.GetResourceType());
    const auto index = SessionUnit::Narrow<std::uint16_t>(member.GetResourceIndex());
    if (!matrix || !type || !index) return std::nullopt;
    FunctionKeyEntry entry(*matrix, *type, *index);
    // The entry carries its own direction, so one list can add some members and remove others.
    entry.action = member.GetDelete() ? FunctionKeyEntry::Remove : FunctionKeyEntry::Add;
    return entry;
}

} // namespace

// All or nothing: an index or a single member that does not fit yields no model, so a change is
// never half converted.
std::optional<std::pair<std::uint16_t, AssignmentGroupModel>>
toAssignmentGroupModel(const QuenbyMessages::Data::AssignmentGroup& record) {
    const auto index = SessionUnit::Narrow<std::uint16_t>(record.GetIndex());
    if (!index) return std::nullopt;
    AssignmentGroupModel model(*index);
    // edit() is called only when there is something to store. An empty list thus leaves the
    // members unset, which differs from a list that was set and holds nothing.
    if (!record.GetMemberList().empty()) {
        auto& members = model.members.edit();
        for (const AssignmentGroupMember& member : record.GetMemberList()) {
            const auto entry = toMemberEntry(member);
            if (!entry) return std::nullopt;
            members.push_back(*entry);
        }
    }
    // A record without the flag leaves the field unset, so it is not mistaken for "off".
    if (const auto& scroll = record.GetMemberOnlyScrollEnabled()) model.memberOnlyScroll = Model::flagByte(*scroll);
    return std::pair{*index, std::move(model)};
}

// The inverse of toAssignmentGroupModel. Fields the model has not set stay unset in the record,
// and Remove entries come back with their delete mark. It cannot fail, as the model's numbers are
// the narrower ones.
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

// Takes an int so that negative numbers can be refused. With 10 groups the valid indexes are 0 to
// 9.
bool AssignmentGroupHandler::IsValidIndex(int index) const { return index >= 0 && index < GroupCount(); }

std::optional<QuenbyMessages::Data::AssignmentGroup>
AssignmentGroupHandler::GetAssignmentGroup(std::uint16_t index) const {
    Model::AssignmentGroup* group = FindEntity<Model::AssignmentGroup>(index);
    // An unknown group and a group without data yet take the same path: both leave the model null
    // and are reported once, here, so callers need not report again.
    const auto model = group != nullptr ? group->model() : nullptr;
    if (!model) {
        ReportEntryMissing("  Error: Assignment Group data not yet populated...");
        return std::nullopt;
    }
    return toAssignmentGroupData(index, *model);
}

// Null means that no list is sent: the configuration is absent, the range was refused, or the very
// first group did not come.
std::unique_ptr<QuenbyMessages::AssignmentGroupResponse>
AssignmentGroupHandler::ProcessAssignmentGroupRequest(const QuenbyMessages::AssignmentGroupRequest& request) {
    const Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    const auto range = ReadListRequest(request.GetRequestType(), request.GetIndex(), GroupCount(), "AssignmentGroup");
    if (!range) return nullptr;
    // Subscribes before any group is read, so the subscription stands even if the answer turns out
    // to be null.
    GetSession().Subscribe(ArdoComm::View::AssignmentGroup, range->parameter);
    // A setup file holds all it has: its answer lists the groups it holds,
    // none if it holds none, where an intercom's list waits for them.
    const bool wholeSource = configuration->waitControl()->isSourceComplete();
    std::vector<QuenbyMessages::Data::AssignmentGroup> groups;
    bool missing = false;
    // The end is exclusive. Say 0 to 4 are asked for and group 2 is missing: a setup file answers
    // with 0, 1, 3 and 4, whereas an intercom's list stops there and answers with 0 and 1.
    for (std::uint32_t at = range->first; at < range->end; ++at) {
        // The worker serves every connection: the first group that does not come ends the wait.
        auto group = GetAssignmentGroup(static_cast<std::uint16_t>(at));
        if (!group && wholeSource) continue;
        if (!group) {
            missing = true;
            break;
        }
        groups.push_back(std::move(*group));
    }
    // When no group came, the time-out error was the answer; an intercom
    // without groups is answered with none, as its desktop waits for the list.
    if (groups.empty() && missing) return nullptr;
    auto response = std::make_unique<QuenbyMessages::AssignmentGroupResponse>(request.GetRequestId());
    response->SetAssignmentGroups(groups);
    return response;
}

// Unlike the list request, this returns a response in every case; without a configuration it goes
// back as constructed.
std::unique_ptr<QuenbyMessages::AssignmentGroupChangeResponse>
AssignmentGroupHandler::ProcessAssignmentGroupChange(const QuenbyMessages::AssignmentGroupChangeRequest& request) {
    auto response = std::make_unique<QuenbyMessages::AssignmentGroupChangeResponse>();
    if (RequireClientConfig() == nullptr) return response;
    const QuenbyMessages::Data::AssignmentGroup& requested = request.GetAssignmentGroup();
    const auto change = toAssignmentGroupModel(requested);
    // False as well when the conversion failed, which keeps the steps below from reading an empty
    // change.
    bool valid = change && IsValidIndex(change->first);
    if (valid) {
        const Model::AssignmentGroup* target = FindEntity<Model::AssignmentGroup>(change->first);
        const auto& members = change->second.members;
        // The null test must come first, because the member check uses the target. Members are
        // checked only if the change sets them, and one invalid member refuses the whole change.
        valid = target != nullptr &&
                (!members.isSet() || std::all_of(members->begin(), members->end(), [&](const FunctionKeyEntry& member) {
                    return target->isValidMember(member);
                }));
    }
    // The index comes from the request because the change may be empty. The callback reads the
    // change, so it may run only for one that was applied, and it answers with the applied model
    // rather than with what was asked for.
    ChangeListEntry<Model::AssignmentGroup>(*response, requested.GetIndex(), change, valid, [&](const auto& applied) {
        response->SetAssignmentGroup(toAssignmentGroupData(change->first, applied));
    });
    return response;
}

void AssignmentGroupHandler::CommitChanges(QuenbyMessages::ChangeResponse& response,
                                           const QuenbyMessages::ChangeRequest& request) {
    // The helper works on the response's own statistics object, so nothing has to be copied back.
    // ClearChanges follows the same pattern.
    CommitListChanges<Model::AssignmentGroup>(response.GetChangeStatistics(), request);
}

void AssignmentGroupHandler::ClearChanges(QuenbyMessages::ChangeResponse& response,
                                          const QuenbyMessages::ChangeRequest& request) {
    ClearListChanges<Model::AssignmentGroup>(response.GetChangeStatistics(), request);
}

} // namespace ArdoVizedo

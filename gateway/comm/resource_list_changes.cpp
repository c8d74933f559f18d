#include "gateway/comm/resource_list_changes.h"

#include "protocol/messages/assignment_group_messages.h"
#include "protocol/messages/ifb_messages.h"
#include "protocol/messages/party_line_messages.h"
#include "protocol/messages/special_list_messages.h"
#include "protocol/model/comm_log.h"

#include <optional>
#include <string>

namespace ArdoComm {

namespace {

using namespace Tessel::Message;
using Tessel::Model::OptionalValue;

/// The value of a field when it is set.
template <typename V>
const V* setValue(const OptionalValue<V>& field) {
    return field.isSet() ? &field.value() : nullptr;
}

/// One pair over every resource that carries the field, one entry each.
template <typename Set, typename ReadBack, typename Resources, typename Field, typename Add>
void addAggregate(MessageList& sets, MessageList& readBacks, const Resources& resources, Field field, Add add) {
    addRangePairs<Set, ReadBack>(
        sets, readBacks, resources, kWholeRange, [&](const auto& resource) { return setValue(resource.*field); },
        [](Set&, ReadBack&) {}, add);
}

/// For one list: a set and its read-back over the range of its members.
template <typename Set, typename ReadBack, typename Members>
void addMemberPair(MessageList& sets, MessageList& readBacks, std::uint16_t list, const Members& members) {
    addRangePairs<Set, ReadBack>(
        sets, readBacks, members, kWholeRange, [](const std::uint8_t& value) { return &value; },
        [list](Set& set, ReadBack& readBack) {
            set.SetFunctionIndex(list);
            readBack.SetFunctionIndex(list);
        },
        [](Set& set, std::uint16_t member, std::uint8_t value) { set.SetMember(member, value); });
}

FunctionAddress addressOf(const Tessel::Model::FunctionKey& key) {
    return FunctionAddress(key.matrixIndex, key.functionType, key.functionIndex);
}

PartyLineMemberState memberState(TalkListen member) {
    if (member.talk) {
        return member.listen ? PartyLineMemberState::TalkListen : PartyLineMemberState::Talk;
    }
    return member.listen ? PartyLineMemberState::Listen : PartyLineMemberState::None;
}

void reportUnsent(const std::string& what) {
    Tessel::commLog(Tessel::CommLogLevel::Warning,
                    what + " not sent: only one side changed and the frame has not reported the other");
}

} // namespace

void PartyLineChange::BuildMessages() {
    for (const auto& [line, model] : resources_) {
        RangePairs<PartyLineSetExtended, PartyLineRequestExtended> pairs(setMessages_, readBackMessages_);
        for (const auto& [port, member] : model.members) {
            if (!member.talk.isSet() && !member.listen.isSet()) {
                continue;
            }
            std::optional<TalkListen> reported;
            if ((!member.talk.isSet() || !member.listen.isSet()) && reportedValues() != nullptr) {
                reported = reportedValues()->Membership(line, port);
            }
            if ((!member.talk.isSet() || !member.listen.isSet()) && !reported) {
                reportUnsent("Party line " + std::to_string(line) + " port " + std::to_string(port));
                continue;
            }
            const TalkListen state{member.talk.isSet() ? *member.talk != 0 : reported->talk,
                                   member.listen.isSet() ? *member.listen != 0 : reported->listen};
            pairs
                .at(port,
                    [line](PartyLineSetExtended& set, PartyLineRequestExtended& readBack) {
                        set.SetFunctionIndex(line);
                        readBack.SetFunctionIndex(line);
                    })
                .SetMemberState(port, memberState(state));
        }
    }
    addAggregate<PartyLineLocalTallySet, PartyLineLocalTallyRequest>(
        setMessages_, readBackMessages_, resources_, &Tessel::Model::PartyLineModel::localTally,
        [](PartyLineLocalTallySet& set, std::uint16_t line, std::uint8_t tally) { set.SetTally(line, tally); });
    addAggregate<PartyLineTrunkTallySet, PartyLineTrunkTallyRequest>(
        setMessages_, readBackMessages_, resources_, &Tessel::Model::PartyLineModel::trunkTally,
        [](PartyLineTrunkTallySet& set, std::uint16_t line, std::uint8_t tally) { set.SetTally(line, tally); });
}

void SpecialListChange::BuildMessages() {
    for (const auto& [list, model] : resources_) {
        addMemberPair<SpecialListSetExtended, SpecialListRequestExtended>(setMessages_, readBackMessages_, list,
                                                                          model.members);
    }
    for (const auto& [list, model] : resources_) {
        if (model.functions.empty()) {
            continue;
        }
        auto& set = addSet<SpecialListGeneralFunctionSetExtended>();
        set.SetFunctionIndex(list);
        for (const auto& [position, function] : model.functions) {
            set.SetGeneralFunction(position, addressOf(function));
        }
        addReadBack<SpecialListGeneralFunctionRequestExtended>().SetFunctionIndex(list);
    }
}

void IFBChange::BuildMessages() {
    {
        RangePairs<IFBSetExtended, IFBRequestExtended> pairs(setMessages_, readBackMessages_);
        for (const auto& [ifb, model] : resources_) {
            if (!model.input.isSet() && !model.output.isSet()) {
                continue;
            }
            std::optional<IFBPorts> reported;
            if ((!model.input.isSet() || !model.output.isSet()) && reportedValues() != nullptr) {
                reported = reportedValues()->IfbPorts(ifb);
            }
            if ((!model.input.isSet() || !model.output.isSet()) && !reported) {
                reportUnsent("IFB " + std::to_string(ifb) + " ports");
                continue;
            }
            pairs.at(ifb).SetPorts(ifb, IFBPorts(model.input.isSet() ? *model.input : reported->input, 0xFFFF,
                                                 model.output.isSet() ? *model.output : reported->output));
        }
    }
    addAggregate<IFBListenSourceSet, IFBListenSourceRequest>(
        setMessages_, readBackMessages_, resources_, &Tessel::Model::IFBModel::listenSource,
        [](IFBListenSourceSet& set, std::uint16_t ifb, std::uint16_t port) { set.SetListenSource(ifb, port); });
    addAggregate<IFBDIMSet, IFBDIMRequest>(
        setMessages_, readBackMessages_, resources_, &Tessel::Model::IFBModel::dimLevel,
        [](IFBDIMSet& set, std::uint16_t ifb, std::uint8_t level) { set.SetDimLevel(ifb, level); });
    addAggregate<IFBTrunkTallySet, IFBTrunkTallyRequest>(
        setMessages_, readBackMessages_, resources_, &Tessel::Model::IFBModel::remoteTally,
        [](IFBTrunkTallySet& set, std::uint16_t ifb, std::uint8_t tally) { set.SetTally(ifb, tally); });
}

void IFBSpecialListChange::BuildMessages() {
    for (const auto& [list, model] : resources_) {
        addMemberPair<IFBSpecialListSet, IFBSpecialListRequest>(setMessages_, readBackMessages_, list, model.members);
    }
    addAggregate<IFBSpecialListTrunkTallySet, IFBSpecialListTrunkTallyRequest>(
        setMessages_, readBackMessages_, resources_, &Tessel::Model::IFBSpecialListModel::trunkTally,
        [](IFBSpecialListTrunkTallySet& set, std::uint16_t list, std::uint8_t tally) { set.SetTally(list, tally); });
    addAggregate<IFBSpecialListListenSourceSet, IFBSpecialListListenSourceRequest>(
        setMessages_, readBackMessages_, resources_, &Tessel::Model::IFBSpecialListModel::listenSource,
        [](IFBSpecialListListenSourceSet& set, std::uint16_t list, std::uint16_t port) {
            set.SetListenSource(list, port);
        });
}

void AssignmentGroupChange::BuildMessages() {
    for (const auto& [group, model] : resources_) {
        if (model.members->empty()) {
            continue;
        }
        auto& set = addSet<AssignmentGroupSet>();
        set.SetFunctionIndex(group);
        for (const auto& entry : *model.members) {
            if (entry.action == Tessel::Model::FunctionKeyEntry::Remove) {
                set.RemoveFunction(addressOf(entry.key));
            } else {
                set.AddFunction(addressOf(entry.key));
            }
        }
        addReadBack<AssignmentGroupRequest>().SetFunctionIndex(group);
    }
    addAggregate<AssignmentGroupSelfSet, AssignmentGroupSelfRequest>(
        setMessages_, readBackMessages_, resources_, &Tessel::Model::AssignmentGroupModel::memberOnlyScroll,
        [](AssignmentGroupSelfSet& set, std::uint16_t group, std::uint8_t flag) {
            set.SetMemberOnlyScroll(group, flag);
        });
}

} // namespace ArdoComm

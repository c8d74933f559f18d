// Application of the keypanel, key and key activity messages and of the
// messages about the resources that group ports: party lines, IFBs, special
// lists, IFB special lists and assignment groups.

#include "gateway/comm/apply_support.h"
#include "gateway/comm/intercom_configuration.h"

#include "protocol/model/map_lookup.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>

namespace ArdoComm {

namespace Message = Tessel::Message;
namespace Model = Tessel::Model;
namespace Type = Model::IntercomDefinitions;

namespace {

/// Keypanels, pages and keys travel as 8-bit indexes in the events.
constexpr std::uint32_t kByteIndexes = 256;

Model::FunctionKey functionKeyOf(const Message::FunctionAddress& address) {
    return {address.GetMatrixIndex(), address.GetFunctionType(), address.GetFunctionIndex()};
}

} // namespace

// ---- keypanels and keys ----------------------------------------------------------------

template <typename Request, typename Field>
void IntercomConfiguration::keypanelRange(const Request& message, Field field) {
    const IdentityValues sizes = Identity();
    forEachInRange(message, [&](std::uint16_t port) {
        requireBelow(port, sizes.structureValue1, "port");
        Model::KeypanelModel record;
        for (std::uint32_t keypanel = 0; keypanel < message.GetKeypanelCount(); ++keypanel) {
            requireBelow(keypanel, sizes.keypanelsPerPort, "keypanel");
            field(record, port, static_cast<std::uint8_t>(keypanel));
            KeypanelChanged.Emit(port, static_cast<std::uint8_t>(keypanel), &record);
        }
    });
}

void IntercomConfiguration::step(const Message::SoftwareRequestExtended& m) {
    keypanelRange(m, [&m](Model::KeypanelModel& record, std::uint16_t port, std::uint8_t keypanel) {
        record.software = m.GetSoftware(port, keypanel);
    });
}

namespace {

template <typename Request>
auto detectedType(const Request& m) {
    return [&m](Model::KeypanelModel& record, std::uint16_t port, std::uint8_t keypanel) {
        record.detectedType = m.GetKeypanelType(port, keypanel);
    };
}

template <typename Request>
auto configuredType(const Request& m) {
    return [&m](Model::KeypanelModel& record, std::uint16_t port, std::uint8_t keypanel) {
        record.configuredType = m.GetKeypanelType(port, keypanel);
    };
}

} // namespace

void IntercomConfiguration::step(const Message::KeypanelTypeRequestExtended& m) { keypanelRange(m, detectedType(m)); }
void IntercomConfiguration::step(const Message::KeypanelTypeRequestExtended2& m) { keypanelRange(m, detectedType(m)); }
void IntercomConfiguration::step(const Message::ConfigurableKeypanelTypeRequestExtended& m) {
    keypanelRange(m, configuredType(m));
}
void IntercomConfiguration::step(const Message::ConfigurableKeypanelTypeRequestExtended2& m) {
    keypanelRange(m, configuredType(m));
}

/// Restriction or latch-disable bits of every key of every page of a run of
/// ports: the talk bit and the listen bit of each key.
template <typename Request>
void IntercomConfiguration::keyBits(const Request& message, bool latch) {
    const IdentityValues sizes = Identity();
    forEachInRange(message, [&](std::uint16_t port) {
        requireBelow(port, sizes.structureValue1, "port");
        for (std::uint32_t page = 0; page < message.GetPageCount(); ++page) {
            requireBelow(page, sizes.pagesPerPort, "page");
            const auto& talk = message.GetTalkKeys(port, static_cast<std::uint8_t>(page));
            const auto& listen = message.GetListenKeys(port, static_cast<std::uint8_t>(page));
            for (std::uint32_t key = 0; key < message.GetKeyCount(); ++key) {
                requireBelow(key, std::min<std::uint32_t>(sizes.keysPerPage, kByteIndexes), "key");
                Model::KeyModel record;
                (latch ? record.talkLatchDisabled : record.talkRestricted) = talk.at(key) ? 1 : 0;
                (latch ? record.listenLatchDisabled : record.listenRestricted) = listen.at(key) ? 1 : 0;
                KeyChanged.Emit(port, static_cast<std::uint8_t>(page), static_cast<std::uint8_t>(key), &record);
            }
        }
    });
}

void IntercomConfiguration::step(const Message::KeyRestrictedRequest& m) { keyBits(m, false); }
void IntercomConfiguration::step(const Message::DigitalLockRequest& m) { keyBits(m, true); }

void IntercomConfiguration::step(const Message::KeyAssignmentRequestExtended& m) {
    const IdentityValues sizes = Identity();
    requireBelow(m.GetPortNumber(), sizes.structureValue1, "port");
    requireBelow(m.GetPageIndex(), sizes.pagesPerPort, "page");
    for (const auto& assignment : m.GetKeyAssignments()) {
        requireBelow(assignment.GetKeyIndex(), sizes.keysPerPage, "key");
        Model::KeyModel record;
        for (const auto& part : assignment.GetLevelAssignments()) {
            Model::KeyLevelRecord& level = record.levels.emplace_back(part.GetDirection(), part.GetLevelIndex());
            level.matrixIndex = part.GetMatrixIndex();
            level.functionType = part.GetKeyAssignmentFunctionType();
            level.functionIndex = part.GetFunctionIndex();
        }
        KeyChanged.Emit(m.GetPortNumber(), m.GetPageIndex(), assignment.GetKeyIndex(), &record);
    }
}

void IntercomConfiguration::step(const Message::KeyLabelRequest& m) {
    const IdentityValues sizes = Identity();
    requireBelow(m.GetPortNumber(), sizes.structureValue1, "port");
    requireBelow(m.GetPageIndex(), sizes.pagesPerPort, "page");
    const std::uint32_t first = m.GetRangeStart();
    for (std::uint32_t key = first; key < first + m.GetRangeCount(); ++key) {
        requireBelow(key, std::min<std::uint32_t>(sizes.keysPerPage, kByteIndexes), "key");
        Model::KeyModel record;
        record.label = m.GetLabel(static_cast<std::uint8_t>(key));
        KeyChanged.Emit(m.GetPortNumber(), m.GetPageIndex(), static_cast<std::uint8_t>(key), &record);
    }
}

void IntercomConfiguration::step(const Message::KeyStateRequest& m) {
    const IdentityValues sizes = Identity();
    requireBelow(m.GetPortNumber(), sizes.structureValue1, "port");
    // Until the frame's identification gives the keys per page the key
    // numbers cannot be placed on pages.
    const std::uint32_t keysPerPage = sizes.keysPerPage;
    if (keysPerPage == 0) throw std::out_of_range("the keys per page are not known yet");
    // The flat key number and the range's end are 8-bit.
    const std::uint8_t first = m.GetRangeStart();
    const auto end = static_cast<std::uint8_t>(first + m.GetRangeCount());
    for (std::uint32_t key = first; key < end; ++key) {
        const std::uint32_t page = key / keysPerPage;
        KeyActivityModel activity{static_cast<std::uint8_t>(m.GetTalkState(static_cast<std::uint16_t>(key))),
                                  static_cast<std::uint8_t>(m.GetListenState(static_cast<std::uint16_t>(key)))};
        KeyActivityChanged.Emit(m.GetPortNumber(), static_cast<std::uint8_t>(page),
                                static_cast<std::uint8_t>(key % keysPerPage), &activity);
    }
}

// ---- party lines -------------------------------------------------------------------

void IntercomConfiguration::step(const Message::PartyLineRequestExtended& m) {
    requireFunction(m.GetFunctionIndex(), Type::PartyLine);
    const std::uint32_t ports = Identity().structureValue1;
    Model::PartyLineModel record(m.GetFunctionIndex());
    forEachInRange(m, [&](std::uint16_t port) {
        requireBelow(port, ports, "port");
        const auto code = static_cast<std::uint8_t>(m.GetMemberState(port));
        record.members.update(port, [code](Model::PartyLineMember& member) {
            member.member = code >= 1 && code <= 3 ? 1 : 0;
            member.talk = code == 1 || code == 2 ? 1 : 0;
            member.listen = code == 1 || code == 3 ? 1 : 0;
        });
    });
    PartyLineChanged.Emit(record.index(), &record);
}

void IntercomConfiguration::step(const Message::PartyLineKeyRequestExtended& m) {
    requireFunction(m.GetFunctionIndex(), Type::PartyLine);
    const std::uint32_t ports = Identity().structureValue1;
    Model::PartyLineModel record(m.GetFunctionIndex());
    for (const auto& [port, on] : m.GetTalkPorts()) {
        requireBelow(port, ports, "port");
        record.members.update(port, [on](Model::PartyLineMember& member) { member.keyTalk = on ? 1 : 0; });
    }
    for (const auto& [port, on] : m.GetListenPorts()) {
        requireBelow(port, ports, "port");
        record.members.update(port, [on](Model::PartyLineMember& member) { member.keyListen = on ? 1 : 0; });
    }
    PartyLineChanged.Emit(record.index(), &record);
}

void IntercomConfiguration::partyLineTallies(const std::map<std::uint16_t, std::uint8_t>& tallies, bool trunk) {
    for (const auto& [partyLine, tally] : tallies) {
        requireFunction(partyLine, Type::PartyLine);
        Model::PartyLineModel record(partyLine);
        (trunk ? record.trunkTally : record.localTally) = tally;
        PartyLineChanged.Emit(partyLine, &record);
    }
}

void IntercomConfiguration::step(const Message::PartyLineLocalTallyRequest& m) {
    partyLineTallies(m.GetTallies(), false);
}
void IntercomConfiguration::step(const Message::PartyLineTrunkTallyRequest& m) {
    partyLineTallies(m.GetTallies(), true);
}

// ---- IFBs and IFB special lists ----------------------------------------------------------

/// Range shape over resource indexes: one fresh record per index.
template <typename Record, typename Request, typename Set>
void IntercomConfiguration::resourceRange(const Request& message, std::uint8_t functionType,
                                          IndexedEvent<Record>& event, Set set) {
    forEachInRange(message, [&](std::uint16_t resource) {
        requireFunction(resource, functionType);
        Record record = [&] {
            if constexpr (std::is_constructible_v<Record, std::uint16_t>) {
                return Record(resource);
            } else {
                return Record();
            }
        }();
        set(record, Model::mapAt(message.GetValues(), resource));
        event.Emit(resource, &record);
    });
}

void IntercomConfiguration::step(const Message::IFBRequestExtended& m) {
    resourceRange(m, Type::IFB, IFBChanged, [](Model::IFBModel& record, const Message::IFBPorts& ports) {
        record.input = ports.input;
        record.output = ports.output;
    });
}
void IntercomConfiguration::step(const Message::IFBListenSourceRequest& m) {
    resourceRange(m, Type::IFB, IFBChanged,
                  [](Model::IFBModel& record, std::uint16_t port) { record.listenSource = port; });
}
void IntercomConfiguration::step(const Message::IFBDIMRequest& m) {
    resourceRange(m, Type::IFB, IFBChanged,
                  [](Model::IFBModel& record, std::uint8_t level) { record.dimLevel = level; });
}
void IntercomConfiguration::step(const Message::IFBTrunkTallyRequest& m) {
    resourceRange(m, Type::IFB, IFBChanged,
                  [](Model::IFBModel& record, std::uint8_t tally) { record.remoteTally = tally; });
}
void IntercomConfiguration::step(const Message::IFBSpecialListListenSourceRequest& m) {
    resourceRange(m, Type::IFBSL, IFBSpecialListChanged,
                  [](Model::IFBSpecialListModel& record, std::uint16_t port) { record.listenSource = port; });
}
void IntercomConfiguration::step(const Message::IFBSpecialListTrunkTallyRequest& m) {
    resourceRange(m, Type::IFBSL, IFBSpecialListChanged,
                  [](Model::IFBSpecialListModel& record, std::uint8_t tally) { record.trunkTally = tally; });
}

void IntercomConfiguration::step(const Message::IFBSpecialListRequest& m) {
    requireFunction(m.GetFunctionIndex(), Type::IFBSL);
    Model::IFBSpecialListModel record;
    record.members = m.GetMembers();
    IFBSpecialListChanged.Emit(m.GetFunctionIndex(), &record);
}

// ---- special lists and assignment groups ----------------------------------------------------

void IntercomConfiguration::step(const Message::SpecialListRequestExtended& m) {
    requireFunction(m.GetFunctionIndex(), Type::SpecialList);
    Model::SpecialListModel record;
    record.members = m.GetMembers();
    SpecialListChanged.Emit(m.GetFunctionIndex(), &record);
}

void IntercomConfiguration::step(const Message::SpecialListGeneralFunctionRequestExtended& m) {
    requireFunction(m.GetFunctionIndex(), Type::SpecialList);
    Model::SpecialListModel record;
    for (const auto& [position, address] : m.GetGeneralFunctions()) record.functions[position] = functionKeyOf(address);
    SpecialListChanged.Emit(m.GetFunctionIndex(), &record);
}

void IntercomConfiguration::step(const Message::AssignmentGroupRequest& m) {
    requireFunction(m.GetFunctionIndex(), Type::AssignmentGroup);
    Model::AssignmentGroupModel record(m.GetFunctionIndex());
    auto& members = record.members.edit();
    for (const auto& address : m.GetFunctions()) {
        Model::FunctionKeyEntry& entry = members.emplace_back();
        entry.key = functionKeyOf(address);
    }
    AssignmentGroupChanged.Emit(record.index(), &record);
}

void IntercomConfiguration::step(const Message::AssignmentGroupSelfRequest& m) {
    for (const auto& [group, scroll] : m.GetMemberOnlyScroll()) {
        requireFunction(group, Type::AssignmentGroup);
        Model::AssignmentGroupModel record(group);
        record.memberOnlyScroll = scroll;
        AssignmentGroupChanged.Emit(group, &record);
    }
}

} // namespace ArdoComm

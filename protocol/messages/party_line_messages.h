#pragma once
// Party line membership (two bits per port) and the local and trunk tally
// flags of party lines.

#include "protocol/messages/shapes/indexed_range_shapes.h"

#include <map>

namespace Tessel::Message {

enum class PartyLineMemberState : std::uint8_t { None = 0, TalkListen = 1, Talk = 2, Listen = 3 };

class PartyLineRequestExtended final
    : public BasicMessage<PartyLineRequestExtended, 143, IUsesFunctionIndex, IUsesPortRange> {
public:
    using States = std::map<std::uint16_t, PartyLineMemberState>;
    using BasicMessage::BasicMessage;

    /// Throws std::out_of_range ("invalid map<K, T> key") for a port outside the reply.
    PartyLineMemberState GetMemberState(std::uint16_t port) const;
    const States& GetMemberStates() const { return states_; }

    std::string ToString() const override;
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    States states_;
};

class PartyLineSetExtended final
    : public BasicMessage<PartyLineSetExtended, 144, IUsesFunctionIndex, IUsesFunctionRange> {
public:
    using States = std::map<std::uint16_t, PartyLineMemberState>;
    using BasicMessage::BasicMessage;

    void SetMemberState(std::uint16_t port, PartyLineMemberState state) { states_[port] = state; }
    const States& GetMemberStates() const { return states_; }

    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor&) override { return true; }

private:
    States states_;
};

template <typename Self, std::uint16_t Type>
class PartyLineTallyRequest
    : public GuardedFlagsRequest<Self, Type, RefuseEmptyRange, NoLead, std::uint8_t, IUsesRange16x16> {
public:
    using GuardedFlagsRequest<Self, Type, RefuseEmptyRange, NoLead, std::uint8_t, IUsesRange16x16>::GuardedFlagsRequest;
    const auto& GetTallies() const { return this->GetValues(); }
};

template <typename Self, std::uint16_t Type>
class PartyLineTallySet : public UncloneablePresenceFlagsSet<Self, Type, NoLead, IUsesFunctionRange> {
public:
    using UncloneablePresenceFlagsSet<Self, Type, NoLead, IUsesFunctionRange>::UncloneablePresenceFlagsSet;
    void SetTally(std::uint16_t partyLine, std::uint8_t flag) { this->setFlag(partyLine, flag); }
};

class PartyLineLocalTallyRequest final : public PartyLineTallyRequest<PartyLineLocalTallyRequest, 114> {
public:
    using PartyLineTallyRequest::PartyLineTallyRequest;
};
class PartyLineLocalTallySet final : public PartyLineTallySet<PartyLineLocalTallySet, 115> {
public:
    using PartyLineTallySet::PartyLineTallySet;
};
class PartyLineTrunkTallyRequest final : public PartyLineTallyRequest<PartyLineTrunkTallyRequest, 188> {
public:
    using PartyLineTallyRequest::PartyLineTallyRequest;
};
class PartyLineTrunkTallySet final : public PartyLineTallySet<PartyLineTrunkTallySet, 189> {
public:
    using PartyLineTallySet::PartyLineTallySet;
};

} // namespace Tessel::Message

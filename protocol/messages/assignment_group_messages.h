#pragma once
// Assignment groups: the list of function addresses of one group, and the
// member-only-scroll flags of a range of groups.

#include "protocol/messages/special_list_messages.h"

#include <vector>

namespace Tessel::Message {

class AssignmentGroupRequest final : public BasicMessage<AssignmentGroupRequest, 224, IUsesFunctionIndex> {
public:
    using Functions = std::vector<FunctionAddress>;
    using BasicMessage::BasicMessage;

    const Functions& GetFunctions() const { return functions_; }

    bool WritePayload(WriteCursor& cursor) const override;
    /// False when the announced count needs more bytes than the payload holds.
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Functions functions_;
};

class AssignmentGroupSet final : public BasicMessage<AssignmentGroupSet, 225, IUsesFunctionIndex> {
public:
    using Functions = std::vector<FunctionAddress>;
    using BasicMessage::BasicMessage;

    void RemoveFunction(const FunctionAddress& address) { removed_.push_back(address); }
    void AddFunction(const FunctionAddress& address) { added_.push_back(address); }
    const Functions& GetRemovedFunctions() const { return removed_; }
    const Functions& GetAddedFunctions() const { return added_; }
    std::uint8_t GetFlag() const { return flag_; }

    /// Refused when a list holds more than 16 bits of entries or an address
    /// that does not fit its 3 bytes.
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor&) override { return true; }

private:
    Functions removed_;
    Functions added_;
    std::uint8_t flag_ = 0; // no setter: always sent as 0
};

class AssignmentGroupSelfRequest final : public GuardedFlagsRequest<AssignmentGroupSelfRequest, 296, RefuseEmptyRange,
                                                                    NoLead, std::uint8_t, IUsesFunctionRange> {
public:
    using GuardedFlagsRequest::GuardedFlagsRequest;
    const Values& GetMemberOnlyScroll() const { return values_; }
};

class AssignmentGroupSelfSet final : public PresenceFlagsSet<AssignmentGroupSelfSet, 297, NoLead, IUsesFunctionRange> {
public:
    using PresenceFlagsSetOver::PresenceFlagsSetOver;
    void SetMemberOnlyScroll(std::uint16_t group, std::uint8_t flag) { setFlag(group, flag); }
};

} // namespace Tessel::Message

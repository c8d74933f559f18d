/*
 * Models party lines and IFBs as records of mostly optional fields and wraps them in typed
 * messages. A record names its fields once, in VisitFields, which ReadRecord and WriteRecord both
 * rely on, so a new field needs a member, accessors and one line in that list. The message classes
 * take their storage and reading from base templates, chosen by message type, record type and JSON
 * key, and their accessors only forward to the record held there. IFBChangeResponse is the
 * exception: it has two counts of its own to read and visit.
 */
#pragma once
// Party lines and IFBs: requests, responses, updates and changes.

#include <optional>
#include <vector>

#include "api/record_messages.h"

namespace QuenbyMessages {
namespace Data {

// One IFB. Ports are 0-based; no port is -1 from the desktop and 65535 from
// the gateway. Dim level and output gain are the frame's one-byte codes,
// carried at full width so that the gateway can range-check them.
class IFB {
public:
    IFB() = default;
    // Json::Value can also be made from an int, but a plain int matches this constructor exactly,
    // so IFB(3) is the IFB with index 3 and not a JSON read.
    explicit IFB(int index) : index_(index) {}
    // The body runs after the member defaults are set, so the reader starts from index -1 and no
    // optional field set.
    explicit IFB(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    // Not const, because a reading visitor stores into the members through the references it is
    // given.
    void VisitFields(FieldVisitor& v);

    // There is no setter for the index: it comes from the constructor, so changing it means
    // building another record.
    int GetIndex() const { return index_; }
    const std::optional<int>& GetInputPort() const { return inputPort_; }
    // Sets the field and so makes it travel. SetInputPort(-1) is a present value that says "no
    // port", which differs from never calling the setter. The setters cannot unset a field again;
    // start from a new record for that.
    void SetInputPort(int value) { inputPort_ = value; }
    const std::optional<int>& GetOutputPort() const { return outputPort_; }
    void SetOutputPort(int value) { outputPort_ = value; }
    const std::optional<int>& GetListenPort() const { return listenPort_; }
    void SetListenPort(int value) { listenPort_ = value; }
    const std::optional<int>& GetDimLevel() const { return dimLevel_; }
    void SetDimLevel(int value) { dimLevel_ = value; }
    const std::optional<int>& GetOutputGain() const { return outputGain_; }
    void SetOutputGain(int value) { outputGain_ = value; }
    const std::optional<EnabledFlag>& GetRemoteTally() const { return remoteTally_; }
    void SetRemoteTally(const EnabledFlag& value) { remoteTally_ = value; }

    // Compares presence as well as value: an IFB whose dim level is unset differs from one whose
    // dim level is set to 0.
    bool operator==(const IFB&) const = default;

private:
    // -1 marks an IFB that was given no index; PartyLine starts at 0 instead.
    int index_ = -1;
    std::optional<int> inputPort_;
    std::optional<int> outputPort_;
    std::optional<int> listenPort_;
    std::optional<int> dimLevel_;
    std::optional<int> outputGain_;
    std::optional<EnabledFlag> remoteTally_;
};

// One port's entry in a party line: talk (plt), listen (pll) and membership.
class PartyLineMemberInfo {
public:
    PartyLineMemberInfo() = default;
    explicit PartyLineMemberInfo(int index) : index_(index) {}
    explicit PartyLineMemberInfo(const Json::Value& value) { ReadRecord(value, *this); }
    // There is no ToJson here because entries are visited as part of their PartyLine, through its
    // two Records fields.
    void VisitFields(FieldVisitor& v);

    int GetIndex() const { return index_; }
    // Testing the returned optional asks whether the flag is set, not whether it is true: after
    // SetPlt(false) it still tests as true. Read the value itself once presence is known.
    const std::optional<bool>& GetPlt() const { return plt_; }
    void SetPlt(bool value) { plt_ = value; }
    const std::optional<bool>& GetPll() const { return pll_; }
    void SetPll(bool value) { pll_ = value; }
    const std::optional<bool>& GetMember() const { return member_; }
    void SetMember(bool value) { member_ = value; }

    bool operator==(const PartyLineMemberInfo&) const = default;

private:
    int index_ = -1;
    std::optional<bool> plt_;
    std::optional<bool> pll_;
    std::optional<bool> member_;
};

class PartyLine {
public:
    PartyLine() = default;
    explicit PartyLine(int index) : index_(index) {}
    explicit PartyLine(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetIndex() const { return index_; }
    // The reference points into this record, so it must not outlive it, nor be taken from a
    // temporary PartyLine.
    const std::vector<PartyLineMemberInfo>& GetMemberList() const { return memberList_; }
    void SetMemberList(const std::vector<PartyLineMemberInfo>& value) { memberList_ = value; }
    const std::vector<PartyLineMemberInfo>& GetTransientMemberList() const { return transientMemberList_; }
    void SetTransientMemberList(const std::vector<PartyLineMemberInfo>& value) { transientMemberList_ = value; }
    const std::optional<EnabledFlag>& GetLocalTally() const { return localTally_; }
    void SetLocalTally(const EnabledFlag& value) { localTally_ = value; }
    const std::optional<EnabledFlag>& GetTrunkTally() const { return trunkTally_; }
    void SetTrunkTally(const EnabledFlag& value) { trunkTally_ = value; }

    // The member lists are compared element by element in order, so the same members listed in
    // another order make two party lines unequal.
    bool operator==(const PartyLine&) const = default;

private:
    int index_ = 0; // a party line read without an index is line 0, not -1
    // The lists are plain vectors, so unlike the tallies they cannot tell "not given" from "given
    // but empty" once the record is built.
    std::vector<PartyLineMemberInfo> memberList_;
    std::vector<PartyLineMemberInfo> transientMemberList_;
    std::optional<EnabledFlag> localTally_;
    std::optional<EnabledFlag> trunkTally_;
};

} // namespace Data

// The keys are arrays and not literals because a string literal cannot be a template argument.
// They are inline so that the whole program shares one array: with a separate array in each source
// file, the base templates named below would be different types in each. The singular keys hold
// one record, the plural ones a list.
inline constexpr char kPartyLineKey[] = "pl";
inline constexpr char kPartyLinesKey[] = "pls";
inline constexpr char kIfbKey[] = "ifb";
inline constexpr char kIfbsKey[] = "ifbs";

// The -1 is the same value that PartyLineResponse passes to its template, while IFBRequest and
// IFBResponse both pass 0. A change to one side of a pair should be weighed against the other.
class PartyLineRequest : public RecordRequest<MessageType::PartyLineRequest, -1> {
public:
    using RecordRequest::RecordRequest;
};

class IFBRequest : public RecordRequest<MessageType::IFBRequest, 0> {
public:
    using RecordRequest::RecordRequest;
};

class PartyLineResponse
    : public RecordListResponse<MessageType::PartyLineResponse, Data::PartyLine, kPartyLinesKey, -1> {
public:
    using RecordListResponse::RecordListResponse;
    const std::vector<Data::PartyLine>& GetPartyLines() const { return records(); }
    void SetPartyLines(const std::vector<Data::PartyLine>& value) { setRecords(value); }
};

class IFBResponse : public RecordListResponse<MessageType::IFBResponse, Data::IFB, kIfbsKey, 0> {
public:
    using RecordListResponse::RecordListResponse;
    const std::vector<Data::IFB>& GetIfbs() const { return records(); }
    void SetIfbs(const std::vector<Data::IFB>& value) { setRecords(value); }
};

// This class and PartyLineChangeRequest carry the same record under the same key, so only the
// message type tells them apart.
class PartyLineUpdate : public RecordMessage<MessageType::PartyLineUpdate, Data::PartyLine, kPartyLineKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::PartyLine& GetPartyLine() const { return record(); }
    void SetPartyLine(const Data::PartyLine& value) { setRecord(value); }
};

class IFBUpdate : public RecordMessage<MessageType::IFBUpdate, Data::IFB, kIfbKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::IFB& GetIFB() const { return record(); }
    void SetIFB(const Data::IFB& value) { setRecord(value); }
};

// Carries the party line's index and only the members and tallies to change.
class PartyLineChangeRequest
    : public RecordMessage<MessageType::PartyLineChangeRequest, Data::PartyLine, kPartyLineKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::PartyLine& GetPartyLine() const { return record(); }
    void SetPartyLine(const Data::PartyLine& value) { setRecord(value); }
};

// Carries the IFB's index and only the fields to change.
class IFBChangeRequest : public RecordMessage<MessageType::IFBChangeRequest, Data::IFB, kIfbKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::IFB& GetIFB() const { return record(); }
    void SetIFB(const Data::IFB& value) { setRecord(value); }
};

// The ResourceType argument is what sets this response's kind of resource apart from
// IFBChangeResponse; a copy of this class for another record needs its own.
class PartyLineChangeResponse : public RecordChangeResponse<MessageType::PartyLineChangeResponse, Data::PartyLine,
                                                            kPartyLineKey, ResourceType::PARTY_LINE> {
public:
    using RecordChangeResponse::RecordChangeResponse;
    const Data::PartyLine& GetPartyLine() const { return record(); }
    void SetPartyLine(const Data::PartyLine& value) { setRecord(value); }
    int GetPartyLinePendingChangeCount() const { return recordPendingChangeCount(); }
    void SetPartyLinePendingChangeCount(int count) { setRecordPendingChangeCount(count); }
};

class IFBChangeResponse
    : public RecordChangeResponse<MessageType::IFBChangeResponse, Data::IFB, kIfbKey, ResourceType::IFB> {
public:
    using RecordChangeResponse::RecordChangeResponse;
    // Hides the inherited constructor with the same parameter. That one would build the base from
    // the JSON and leave both output port counts at 0, whatever the message holds.
    explicit IFBChangeResponse(const Json::Value& message);

    const Data::IFB& GetIFB() const { return record(); }
    void SetIFB(const Data::IFB& value) { setRecord(value); }
    int GetIFBPendingChangeCount() const { return recordPendingChangeCount(); }
    void SetIFBPendingChangeCount(int count) { setRecordPendingChangeCount(count); }
    // Pending changes of the IFB's output port, and how many of them are gain changes.
    int GetPendingOutputPortChangeCount() const { return pendingOutputPortChangeCount_; }
    void SetPendingOutputPortChangeCount(int value) { pendingOutputPortChangeCount_ = value; }
    int GetPendingOutputPortGainChangeCount() const { return pendingOutputPortGainChangeCount_; }
    void SetPendingOutputPortGainChangeCount(int value) { pendingOutputPortGainChangeCount_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    // Kept apart from VisitFields so that the JSON constructor can read the counts alone, without
    // visiting the base's fields a second time.
    void VisitOutputPortCounts(FieldVisitor& v);

    int pendingOutputPortChangeCount_ = 0;
    int pendingOutputPortGainChangeCount_ = 0;
};

} // namespace QuenbyMessages

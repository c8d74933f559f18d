#pragma once
// Special lists, IFB special lists and assignment groups: requests,
// responses, updates and changes.

#include <optional>
#include <vector>

#include "api/key_messages.h"
#include "api/record_messages.h"

namespace QuenbyMessages {
namespace Data {

// A port of a special list or an IFB of an IFB special list: member true
// keeps or adds it, false removes it.
class IndexedMember {
public:
    IndexedMember() = default;
    explicit IndexedMember(int index) : index_(index) {}
    explicit IndexedMember(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetIndex() const { return index_; }
    bool GetMember() const { return member_; }
    void SetMember(bool value) { member_ = value; }

    bool operator==(const IndexedMember&) const = default;

private:
    int index_ = -1;
    bool member_ = false;
};

class PortMember : public IndexedMember {
public:
    using IndexedMember::IndexedMember;
};

class IFBListMember : public IndexedMember {
public:
    using IndexedMember::IndexedMember;
};

// A relay slot of a special list. The relay is read only when its three keys
// all read as integers; its level index never travels.
class Relay {
public:
    Relay() = default;
    Relay(int index, const KeyAssignment& relay) : index_(index), relay_(relay) {}
    explicit Relay(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetIndex() const { return index_; }
    const KeyAssignment& GetRelay() const { return relay_; }

    bool operator==(const Relay&) const = default;

private:
    int index_ = -1;
    KeyAssignment relay_;
};

// One special list.
class SpecialMember {
public:
    SpecialMember() = default;
    explicit SpecialMember(int index) : index_(index) {}
    explicit SpecialMember(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetIndex() const { return index_; }
    const std::vector<PortMember>& GetPortMembers() const { return portMembers_; }
    void SetPortMembers(const std::vector<PortMember>& value) { portMembers_ = value; }
    const std::vector<Relay>& GetRelays() const { return relays_; }
    void SetRelays(const std::vector<Relay>& value) { relays_ = value; }

    bool operator==(const SpecialMember&) const = default;

private:
    int index_ = -1;
    std::vector<PortMember> portMembers_;
    std::vector<Relay> relays_;
};

// One IFB special list. The listen source is carried at full width; the
// gateway range-checks it before taking its low 16 bits.
class IFBSpecialMember {
public:
    IFBSpecialMember() = default;
    explicit IFBSpecialMember(int index) : index_(index) {}
    explicit IFBSpecialMember(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetIndex() const { return index_; }
    const std::vector<IFBListMember>& GetIfbml() const { return ifbml_; }
    void SetIfbml(const std::vector<IFBListMember>& value) { ifbml_ = value; }
    const std::optional<EnabledFlag>& GetRemoteTally() const { return remoteTally_; }
    void SetRemoteTally(const EnabledFlag& value) { remoteTally_ = value; }
    const std::optional<int>& GetListenSourceIndex() const { return listenSourceIndex_; }
    void SetListenSourceIndex(int value) { listenSourceIndex_ = value; }

    bool operator==(const IFBSpecialMember&) const = default;

private:
    int index_ = -1;
    std::vector<IFBListMember> ifbml_;
    std::optional<EnabledFlag> remoteTally_;
    std::optional<int> listenSourceIndex_;
};

// One resource of an assignment group; delete true in a change removes it.
class AssignmentGroupMember : public ResourceLocation {
public:
    AssignmentGroupMember() = default;
    AssignmentGroupMember(int matrixIndex, int resourceType, int resourceIndex, bool remove)
        : ResourceLocation(matrixIndex, resourceType, resourceIndex), delete_(remove) {}
    explicit AssignmentGroupMember(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    bool GetDelete() const { return delete_; }
    void SetDelete(bool value) { delete_ = value; }

    bool operator==(const AssignmentGroupMember&) const = default;

private:
    bool delete_ = false;
};

class AssignmentGroup {
public:
    AssignmentGroup() = default;
    explicit AssignmentGroup(int index) : index_(index) {}
    explicit AssignmentGroup(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetIndex() const { return index_; }
    void SetIndex(int value) { index_ = value; }
    const std::vector<AssignmentGroupMember>& GetMemberList() const { return memberList_; }
    void SetMemberList(const std::vector<AssignmentGroupMember>& value) { memberList_ = value; }
    const std::optional<bool>& GetMemberOnlyScrollEnabled() const { return memberOnlyScrollEnabled_; }
    void SetMemberOnlyScrollEnabled(bool value) { memberOnlyScrollEnabled_ = value; }

    bool operator==(const AssignmentGroup&) const = default;

private:
    int index_ = -1;
    std::vector<AssignmentGroupMember> memberList_;
    std::optional<bool> memberOnlyScrollEnabled_;
};

} // namespace Data

inline constexpr char kSpecialListKey[] = "slml";
inline constexpr char kIfbSpecialListKey[] = "specialMember";
inline constexpr char kAssignmentGroupKey[] = "assignmentGroup";

class SpecialListRequest : public RecordRequest<MessageType::SLRequest, -1> {
public:
    using RecordRequest::RecordRequest;
};

class IFBSpecialListRequest : public RecordRequest<MessageType::IFBSLRequest, 0> {
public:
    using RecordRequest::RecordRequest;
};

class AssignmentGroupRequest : public RecordRequest<MessageType::AssignmentGroupRequest, -1> {
public:
    using RecordRequest::RecordRequest;
};

class SpecialListResponse
    : public RecordListResponse<MessageType::SLResponse, Data::SpecialMember, kSpecialListKey, -1> {
public:
    using RecordListResponse::RecordListResponse;
    const std::vector<Data::SpecialMember>& GetSlml() const { return records(); }
    void SetSlml(const std::vector<Data::SpecialMember>& value) { setRecords(value); }
};

class IFBSpecialListResponse
    : public RecordListResponse<MessageType::IFBSLResponse, Data::IFBSpecialMember, kIfbSpecialListKey, 0> {
public:
    using RecordListResponse::RecordListResponse;
    const std::vector<Data::IFBSpecialMember>& GetSpecialMembers() const { return records(); }
    void SetSpecialMembers(const std::vector<Data::IFBSpecialMember>& value) { setRecords(value); }
};

// Unlike the other responses it echoes "requestId" and a "requestType" that stays 2.
class AssignmentGroupResponse : public TavroMessage {
public:
    AssignmentGroupResponse();
    explicit AssignmentGroupResponse(int requestId);
    explicit AssignmentGroupResponse(const Json::Value& message);

    const std::vector<Data::AssignmentGroup>& GetAssignmentGroups() const { return assignmentGroups_; }
    void SetAssignmentGroups(const std::vector<Data::AssignmentGroup>& value) { assignmentGroups_ = value; }
    int GetRequestType() const { return requestType_; }
    void SetRequestType(int value) { requestType_ = value; }
    int GetRequestId() const { return requestId_; }
    void SetRequestId(int value) { requestId_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int requestType_ = 2;
    std::vector<Data::AssignmentGroup> assignmentGroups_;
    int requestId_ = -1;
};

class SpecialListUpdate : public RecordMessage<MessageType::SLUpdate, Data::SpecialMember, kSpecialListKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::SpecialMember& GetSlml() const { return record(); }
    void SetSlml(const Data::SpecialMember& value) { setRecord(value); }
};

class IFBSpecialListUpdate
    : public RecordMessage<MessageType::IFBSLUpdate, Data::IFBSpecialMember, kIfbSpecialListKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::IFBSpecialMember& GetSpecialMember() const { return record(); }
    void SetSpecialMember(const Data::IFBSpecialMember& value) { setRecord(value); }
};

class AssignmentGroupUpdate
    : public RecordMessage<MessageType::AssignmentGroupUpdate, Data::AssignmentGroup, kAssignmentGroupKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::AssignmentGroup& GetAssignmentGroup() const { return record(); }
    void SetAssignmentGroup(const Data::AssignmentGroup& value) { setRecord(value); }
};

class SpecialListChangeRequest
    : public RecordMessage<MessageType::SLChangeRequest, Data::SpecialMember, kSpecialListKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::SpecialMember& GetSlml() const { return record(); }
    void SetSlml(const Data::SpecialMember& value) { setRecord(value); }
};

class IFBSpecialListChangeRequest
    : public RecordMessage<MessageType::IFBSLChangeRequest, Data::IFBSpecialMember, kIfbSpecialListKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::IFBSpecialMember& GetSpecialMember() const { return record(); }
    void SetSpecialMember(const Data::IFBSpecialMember& value) { setRecord(value); }
};

class AssignmentGroupChangeRequest
    : public RecordMessage<MessageType::AssignmentGroupChangeRequest, Data::AssignmentGroup, kAssignmentGroupKey> {
public:
    using RecordMessage::RecordMessage;
    const Data::AssignmentGroup& GetAssignmentGroup() const { return record(); }
    void SetAssignmentGroup(const Data::AssignmentGroup& value) { setRecord(value); }
};

class SpecialListChangeResponse : public RecordChangeResponse<MessageType::SLChangeResponse, Data::SpecialMember,
                                                              kSpecialListKey, ResourceType::SPECIAL_LIST> {
public:
    using RecordChangeResponse::RecordChangeResponse;
    const Data::SpecialMember& GetSlml() const { return record(); }
    void SetSlml(const Data::SpecialMember& value) { setRecord(value); }
    int GetSpecialListPendingChangeCount() const { return recordPendingChangeCount(); }
    void SetSpecialListPendingChangeCount(int count) { setRecordPendingChangeCount(count); }
};

class IFBSpecialListChangeResponse
    : public RecordChangeResponse<MessageType::IFBSLChangeResponse, Data::IFBSpecialMember, kIfbSpecialListKey,
                                  ResourceType::IFB_SPECIAL_LIST> {
public:
    using RecordChangeResponse::RecordChangeResponse;
    const Data::IFBSpecialMember& GetSpecialMember() const { return record(); }
    void SetSpecialMember(const Data::IFBSpecialMember& value) { setRecord(value); }
    int GetIFBSpecialListPendingChangeCount() const { return recordPendingChangeCount(); }
    void SetIFBSpecialListPendingChangeCount(int count) { setRecordPendingChangeCount(count); }
};

class AssignmentGroupChangeResponse
    : public RecordChangeResponse<MessageType::AssignmentGroupChangeResponse, Data::AssignmentGroup,
                                  kAssignmentGroupKey, ResourceType::ASSIGNMENT_GROUP> {
public:
    using RecordChangeResponse::RecordChangeResponse;
    const Data::AssignmentGroup& GetAssignmentGroup() const { return record(); }
    void SetAssignmentGroup(const Data::AssignmentGroup& value) { setRecord(value); }
    int GetAssignmentGroupPendingChangeCount() const { return recordPendingChangeCount(); }
    void SetAssignmentGroupPendingChangeCount(int count) { setRecordPendingChangeCount(count); }
};

} // namespace QuenbyMessages

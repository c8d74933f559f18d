#include "api/list_messages.h"

namespace QuenbyMessages {
namespace Data {

void IndexedMember::VisitFields(FieldVisitor& v) {
    v.Int("index", index_);
    v.Bool("member", member_);
}

void Relay::VisitFields(FieldVisitor& v) {
    v.Int("index", index_);
    int matrixIndex = relay_.GetMatrixIndex();
    int resourceType = relay_.GetResourceType();
    int resourceIndex = relay_.GetResourceIndex();
    v.IntGroup({{"relayMatrixIndex", matrixIndex},
                {"relayResourceType", resourceType},
                {"relayResourceIndex", resourceIndex}});
    relay_.SetMatrixIndex(matrixIndex);
    relay_.SetResourceType(resourceType);
    relay_.SetResourceIndex(resourceIndex);
}

void SpecialMember::VisitFields(FieldVisitor& v) {
    v.Int("index", index_);
    v.Records("portMembers", portMembers_);
    v.Records("relays", relays_);
}

void IFBSpecialMember::VisitFields(FieldVisitor& v) {
    v.Int("index", index_);
    v.Records("ifbml", ifbml_);
    v.OptionalEnabledFlag("remoteTally", remoteTally_);
    v.OptionalInt("listenSourceIndex", listenSourceIndex_);
}

void AssignmentGroupMember::VisitFields(FieldVisitor& v) {
    v.Int("matrixIndex", matrixIndex_);
    v.Int("resourceType", resourceType_);
    v.Int("resourceIndex", resourceIndex_);
    v.Bool("delete", delete_);
}

void AssignmentGroup::VisitFields(FieldVisitor& v) {
    v.Int("index", index_);
    v.OptionalBool("memberOnlyScrollEnabled", memberOnlyScrollEnabled_);
    v.Records("memberList", memberList_);
}

} // namespace Data

AssignmentGroupResponse::AssignmentGroupResponse() : TavroMessage(ToInt(MessageType::AssignmentGroupResponse)) {}
AssignmentGroupResponse::AssignmentGroupResponse(int requestId)
    : TavroMessage(ToInt(MessageType::AssignmentGroupResponse)), requestId_(requestId) {}
AssignmentGroupResponse::AssignmentGroupResponse(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
void AssignmentGroupResponse::VisitFields(FieldVisitor& v) {
    v.Int("requestType", requestType_);
    v.Int("requestId", requestId_);
    v.Records("assignmentGroup", assignmentGroups_);
}

} // namespace QuenbyMessages

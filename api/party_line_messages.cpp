/*
 * Ties each JSON key of the party line and IFB records to the member that holds its value, in one
 * list that serves both reading and writing. PartyLine hands its two member lists on as nested
 * records, and IFBChangeResponse adds two counts to the fields its base class visits.
 */
#include "api/party_line_messages.h"

namespace QuenbyMessages {
namespace Data {

void IFB::VisitFields(FieldVisitor& v) {
    v.Int("index", index_);
    v.OptionalInt("inputPort", inputPort_);
    v.OptionalInt("outputPort", outputPort_);
    v.OptionalInt("listenPort", listenPort_);
    v.OptionalInt("dimLevel", dimLevel_);
    v.OptionalInt("outputGain", outputGain_);
    v.OptionalEnabledFlag("remoteTally", remoteTally_);
}

void PartyLineMemberInfo::VisitFields(FieldVisitor& v) {
    v.Int("index", index_);
    v.OptionalBool("plt", plt_);
    v.OptionalBool("pll", pll_);
    v.OptionalBool("member", member_);
}

void PartyLine::VisitFields(FieldVisitor& v) {
    v.Int("index", index_);
    v.Records("memberList", memberList_);
    v.Records("transientMemberList", transientMemberList_);
    v.OptionalEnabledFlag("localTally", localTally_);
    v.OptionalEnabledFlag("trunkTally", trunkTally_);
}

} // namespace Data

// The base's reader has read the shared fields; only the counts are left.
IFBChangeResponse::IFBChangeResponse(const Json::Value& message) : RecordChangeResponse(message) {
    // While the base constructor runs, a virtual call cannot reach this class's VisitFields and
    // the counts are not initialised yet. They are read here instead, once their defaults of 0 are
    // in place. The lambda captures nothing, so the object travels beside it as a void pointer.
    ReadRecordFields(message, {this, [](void* self, FieldVisitor& v) {
                                   static_cast<IFBChangeResponse*>(self)->VisitOutputPortCounts(v);
                               }});
}
void IFBChangeResponse::VisitFields(FieldVisitor& v) {
    // Without this call the override would hide the shared fields, and only the two counts would
    // be visited.
    RecordChangeResponse::VisitFields(v);
    VisitOutputPortCounts(v);
}
void IFBChangeResponse::VisitOutputPortCounts(FieldVisitor& v) {
    v.Int("pendingOutputPortChangeCount", pendingOutputPortChangeCount_);
    v.Int("pendingOutputPortGainChangeCount", pendingOutputPortGainChangeCount_);
}

} // namespace QuenbyMessages

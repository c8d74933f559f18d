/*
 * Binds the JSON names of the frame and mapping records to the members that hold them, one visitor
 * call per field. ReadRecord and WriteRecord work on these same records, so a key changed here
 * changes both the text that is accepted and the text that is produced. The visitor method chosen
 * sets the rule for the value, and the Optional forms go with std::optional members.
 */
#include "api/frame_messages.h"

namespace QuenbyMessages::Data {

void BaseFrame::VisitFields(FieldVisitor& v) {
    v.Int("frameIndex", frameIndex_);
    v.AnyText("frameIP", frameIP_);
    v.AnyText("frameMAC", frameMAC_);
}

void PortAllocationEntry::VisitFields(FieldVisitor& v) {
    v.Int("portIndex", portIndex_);
    v.OptionalInt("connection", connection_);
    v.OptionalInt("allocationIndex", allocationIndex_);
    v.OptionalInt("cloudConnection", cloudConnection_);
    v.OptionalBool("reserve", reserve_);
    v.OptionalInt("warning", warning_);
}

void Frame::VisitFields(FieldVisitor& v) {
    // Qualified on purpose: a bare VisitFields(v) would call this method again without end.
    BaseFrame::VisitFields(v);
    v.Int("type", type_);
    v.OptionalInt("portCount", portCount_);
    v.OptionalBool("isCloud", isCloud_);
    v.IntArray("availableConnectionTypes", availableConnectionTypes_);
    v.IntArray("availableCloudConnectionTypes", availableCloudConnectionTypes_);
    v.Records("portAllocationTable", portAllocationTable_);
}

void FrameMappingWarning::VisitFields(FieldVisitor& v) {
    // Strict calls here, unlike the integers of the other lists.
    v.StrictInt("warningCode", warningCode_);
    v.OptionalStrictInt("frameIndex", frameIndex_);
}

void RedundancyFrame::VisitFields(FieldVisitor& v) {
    BaseFrame::VisitFields(v);
    v.OptionalInt("guardBitmap", guardBitmap_);
    v.Records("frameMappingWarnings", frameMappingWarnings_);
}

void FrameMapping::VisitFields(FieldVisitor& v) {
    v.Records("frames", frames_);
    v.Records("redundancyFrames", redundancyFrames_);
    v.OptionalInt("redundancy", redundancy_);
    v.OptionalInt("redundancyFailover", redundancyFailover_);
    v.OptionalInt("frameIndex", frameIndex_);
    v.OptionalBool("isBehindNat", isBehindNat_);
}

} // namespace QuenbyMessages::Data

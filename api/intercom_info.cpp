/*
 * Gives each of the two intercom records one list that ties JSON keys to members. The visitor
 * passed in decides what is done with the fields, so the lists hold no reading or writing logic of
 * their own. IntercomInfo hands over its ResourceCounts as a nested record, which then presents
 * its own list.
 */
#include "api/intercom_info.h"

namespace QuenbyMessages::Data {

// With JsonTextWriter an absent count leaves its key out, while a count of 0 is written as 0. When
// all counts are absent the object has no members, and the text for it is null rather than {}.
void ResourceCounts::VisitFields(FieldVisitor& v) {
    v.OptionalInt("partyLineCount", partyLineCount_);
    v.OptionalInt("ifbCount", ifbCount_);
    v.OptionalInt("ifbSpecialListCount", ifbSpecialListCount_);
    v.OptionalInt("specialListCount", specialListCount_);
    v.OptionalInt("gpiOutputCount", gpiOutputCount_);
    v.OptionalInt("isoCount", isoCount_);
    v.OptionalInt("assignmentGroupCount", assignmentGroupCount_);
    v.OptionalInt("uplResourceCount", uplResourceCount_);
    v.OptionalInt("uplStatementCount", uplStatementCount_);
    v.OptionalInt("autoDialCount", autoDialCount_);
    v.OptionalInt("gpiInputCount", gpiInputCount_);
    v.OptionalInt("interpanelDimCount", interpanelDimCount_);
    v.OptionalInt("tramsel5032Count", tramsel5032Count_);
}

// The order of the calls does not fix the order in the text, because JsonTextWriter sorts the
// members of an object by key.
void IntercomInfo::VisitFields(FieldVisitor& v) {
    v.Text("intercomName", intercomName_);
    v.Text("intercomDescription", intercomDescription_);
    v.Int("deviceType", deviceType_);
    v.Text("partnerIp", partnerIp_);
    v.Text("ipAddress", ipAddress_);
    v.Bool("isUnicodeSupported", isUnicodeSupported_);
    v.Bool("usesSecondaryDescriptions", usesSecondaryDescriptions_);
    v.Bool("uses32CharacterUnicodeDescriptions", uses32CharacterUnicodeDescriptions_);
    v.Bool("isAutotableSupported", isAutotableSupported_);
    v.Bool("isLeaveListenActiveSupported", isLeaveListenActiveSupported_);
    v.Bool("isPPLKeyAssignmentSupported", isPPLKeyAssignmentSupported_);
    v.Bool("isPPLIKeyAssignmentSupported", isPPLIKeyAssignmentSupported_);
    v.Bool("isCallKeyAssignmentSupported", isCallKeyAssignmentSupported_);
    v.Bool("isStageAnnounceSupported", isStageAnnounceSupported_);
    v.Bool("isTrunkingActive", isTrunkingActive_);
    v.Int("frameCount", frameCount_);
    v.Int("portCount", portCount_);
    v.Int("keyCountPerPage", keyCountPerPage_);
    v.Bool("inputAlphasEnabled", inputAlphasEnabled_);
    v.Int("talkLayerCount", talkLayerCount_);
    v.Bool("isIntercomNameChangeSupported", isIntercomNameChangeSupported_);
    // The key is written even when no count is known; its value is then null.
    v.Record("resourceCounts", resourceCounts_);
    // JsonTextWriter drops an empty list, so no conflicts means no key rather than [].
    v.AnyTextList("capabilityConflicts", capabilityConflicts_);
}

} // namespace QuenbyMessages::Data

/*
 * Holds the description of one intercom and, nested in it, the counts of its resources. Both
 * classes are plain values that are built empty or from JSON, changed through setters, compared
 * member by member and written back with ToJson. Two ways of saying "not known" live side by side:
 * the resource counts are optionals, while the sizes kept directly in IntercomInfo start at -1. A
 * new member needs its accessors here and an entry in the matching VisitFields, or visitors will
 * not see it.
 */
#pragma once
// What the desktop learns about the intercom it works on.

#include <optional>
#include <string>
#include <vector>

#include "api/fields.h"

namespace QuenbyMessages::Data {

// Numbers of the sized resources; each is absent until known.
class ResourceCounts {
public:
    ResourceCounts() = default;
    // The members already have their defaults when the body runs, so ReadRecord starts from a
    // record with all counts absent.
    explicit ResourceCounts(const Json::Value& value) { ReadRecord(value, *this); }
    // This method is const although VisitFields is not, so writing must leave the fields as they
    // are.
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

// Makes one getter and setter pair for a count. The getter returns the optional itself, so callers
// can tell 0 from absent. The setter takes a plain int, so it cannot make a count absent again;
// assigning a fresh ResourceCounts does that.
#define QUENBY_RESOURCE_COUNT(Name, member)                                                                            \
    std::optional<int> Get##Name() const { return member; }                                                            \
    void Set##Name(int value) { member = value; }
    // Expands to GetPartyLineCount() and SetPartyLineCount(int), both working on partyLineCount_.
    // The first argument shapes the method names and the second must be the exact member name.
    QUENBY_RESOURCE_COUNT(PartyLineCount, partyLineCount_)
    QUENBY_RESOURCE_COUNT(IfbCount, ifbCount_)
    QUENBY_RESOURCE_COUNT(IfbSpecialListCount, ifbSpecialListCount_)
    QUENBY_RESOURCE_COUNT(SpecialListCount, specialListCount_)
    QUENBY_RESOURCE_COUNT(GpiOutputCount, gpiOutputCount_)
    QUENBY_RESOURCE_COUNT(IsoCount, isoCount_)
    QUENBY_RESOURCE_COUNT(AssignmentGroupCount, assignmentGroupCount_)
    QUENBY_RESOURCE_COUNT(UplResourceCount, uplResourceCount_)
    QUENBY_RESOURCE_COUNT(UplStatementCount, uplStatementCount_)
    QUENBY_RESOURCE_COUNT(AutoDialCount, autoDialCount_)
    QUENBY_RESOURCE_COUNT(GpiInputCount, gpiInputCount_)
    QUENBY_RESOURCE_COUNT(InterpanelDimCount, interpanelDimCount_)
    QUENBY_RESOURCE_COUNT(Tramsel5032Count, tramsel5032Count_)
#undef QUENBY_RESOURCE_COUNT

    bool operator==(const ResourceCounts&) const = default;

private:
    // Absent and 0 are different values, in comparisons as well as in the written text: a record
    // with an IFB count of 0 does not equal one whose IFB count is absent.
    std::optional<int> partyLineCount_, ifbCount_, ifbSpecialListCount_, specialListCount_, gpiOutputCount_, isoCount_,
        assignmentGroupCount_, uplResourceCount_, uplStatementCount_, autoDialCount_, gpiInputCount_,
        interpanelDimCount_, tramsel5032Count_;
};

// The members here, apart from the counts inside resourceCounts_, have no "absent" state: an unset
// flag reads as false and an unset text as empty.
class IntercomInfo {
public:
    IntercomInfo() = default;
    // ReadRecord works on members that already hold the defaults declared below.
    explicit IntercomInfo(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    // The text getters return references into this object. They are valid only while it lives, and
    // they show the new text after a later set.
    const std::string& GetIntercomName() const { return intercomName_; }
    void SetIntercomName(const std::string& value) { intercomName_ = value; }
    const std::string& GetIntercomDescription() const { return intercomDescription_; }
    void SetIntercomDescription(const std::string& value) { intercomDescription_ = value; }
    int GetDeviceType() const { return deviceType_; }
    void SetDeviceType(int value) { deviceType_ = value; }
    const std::string& GetPartnerIp() const { return partnerIp_; }
    void SetPartnerIp(const std::string& value) { partnerIp_ = value; }
    const std::string& GetIpAddress() const { return ipAddress_; }
    void SetIpAddress(const std::string& value) { ipAddress_ = value; }
    bool GetIsUnicodeSupported() const { return isUnicodeSupported_; }
    void SetIsUnicodeSupported(bool value) { isUnicodeSupported_ = value; }
    bool GetUsesSecondaryDescriptions() const { return usesSecondaryDescriptions_; }
    void SetUsesSecondaryDescriptions(bool value) { usesSecondaryDescriptions_ = value; }
    bool GetUses32CharacterUnicodeDescriptions() const { return uses32CharacterUnicodeDescriptions_; }
    void SetUses32CharacterUnicodeDescriptions(bool value) { uses32CharacterUnicodeDescriptions_ = value; }
    bool GetIsAutotableSupported() const { return isAutotableSupported_; }
    void SetIsAutotableSupported(bool value) { isAutotableSupported_ = value; }
    bool GetIsLeaveListenActiveSupported() const { return isLeaveListenActiveSupported_; }
    void SetIsLeaveListenActiveSupported(bool value) { isLeaveListenActiveSupported_ = value; }
    bool GetIsPPLKeyAssignmentSupported() const { return isPPLKeyAssignmentSupported_; }
    void SetIsPPLKeyAssignmentSupported(bool value) { isPPLKeyAssignmentSupported_ = value; }
    bool GetIsPPLIKeyAssignmentSupported() const { return isPPLIKeyAssignmentSupported_; }
    void SetIsPPLIKeyAssignmentSupported(bool value) { isPPLIKeyAssignmentSupported_ = value; }
    bool GetIsCallKeyAssignmentSupported() const { return isCallKeyAssignmentSupported_; }
    void SetIsCallKeyAssignmentSupported(bool value) { isCallKeyAssignmentSupported_ = value; }
    bool GetIsStageAnnounceSupported() const { return isStageAnnounceSupported_; }
    void SetIsStageAnnounceSupported(bool value) { isStageAnnounceSupported_ = value; }
    bool GetIsTrunkingActive() const { return isTrunkingActive_; }
    void SetIsTrunkingActive(bool value) { isTrunkingActive_ = value; }
    int GetFrameCount() const { return frameCount_; }
    void SetFrameCount(int value) { frameCount_ = value; }
    int GetPortCount() const { return portCount_; }
    void SetPortCount(int value) { portCount_ = value; }
    int GetKeyCountPerPage() const { return keyCountPerPage_; }
    void SetKeyCountPerPage(int value) { keyCountPerPage_ = value; }
    bool GetInputAlphasEnabled() const { return inputAlphasEnabled_; }
    void SetInputAlphasEnabled(bool value) { inputAlphasEnabled_ = value; }
    int GetTalkLayerCount() const { return talkLayerCount_; }
    void SetTalkLayerCount(int value) { talkLayerCount_ = value; }
    bool GetIsIntercomNameChangeSupported() const { return isIntercomNameChangeSupported_; }
    void SetIsIntercomNameChangeSupported(bool value) { isIntercomNameChangeSupported_ = value; }
    // Returns a copy, so calling a setter on the result does not change this object. To change one
    // count, take the copy, set the count on it and pass it back to SetResourceCounts.
    ResourceCounts GetResourceCounts() const { return resourceCounts_; }
    void SetResourceCounts(const ResourceCounts& value) { resourceCounts_ = value; }
    // Also a copy: two calls give two separate vectors, so begin() and end() must not be taken
    // from different calls.
    std::vector<std::string> GetCapabilityConflicts() const { return capabilityConflicts_; }
    void SetCapabilityConflicts(const std::vector<std::string>& value) { capabilityConflicts_ = value; }

    // Compares all members, so a member added later takes part without any change here, unlike in
    // VisitFields.
    bool operator==(const IntercomInfo&) const = default;

private:
    std::string intercomName_;
    std::string intercomDescription_;
    int deviceType_ = 0;
    std::string partnerIp_;
    std::string ipAddress_;
    // The feature flags start as false, so a default record claims no support until a flag is read
    // or set.
    bool isUnicodeSupported_ = false;
    bool usesSecondaryDescriptions_ = false;
    bool uses32CharacterUnicodeDescriptions_ = false;
    bool isAutotableSupported_ = false;
    bool isLeaveListenActiveSupported_ = false;
    bool isPPLKeyAssignmentSupported_ = false;
    bool isPPLIKeyAssignmentSupported_ = false;
    bool isCallKeyAssignmentSupported_ = false;
    bool isStageAnnounceSupported_ = false;
    bool isTrunkingActive_ = false;
    // -1 marks a size that is not known yet. Being a plain int, it is written out as -1 instead of
    // being left out, so code that computes with these sizes has to check for it first.
    int frameCount_ = -1;
    int portCount_ = -1;
    int keyCountPerPage_ = -1;
    bool inputAlphasEnabled_ = false;
    int talkLayerCount_ = -1;
    bool isIntercomNameChangeSupported_ = false;
    ResourceCounts resourceCounts_;
    // Empty by default, in which case JsonTextWriter writes no key for it.
    std::vector<std::string> capabilityConflicts_;
};

} // namespace QuenbyMessages::Data

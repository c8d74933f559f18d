/*
 * Holds the field lists of the port record and of the port request and response, and the log texts
 * of the port change results. Each message has two constructors: one starts an outgoing message
 * from a port index, the other lets the base read the message type and then fills the fields
 * through VisitFields.
 */
#include "api/port_messages.h"

namespace QuenbyMessages {

const char* PortChangeResultName(int code) {
    // The cast is defined for any int because the enumeration has a fixed underlying type. With no
    // default label, a compiler can warn when a new enumerator has no case.
    switch (static_cast<PortChangeResult>(code)) {
    case PortChangeResult::Unknown: return "Unknown";
    case PortChangeResult::Success: return "Success";
    case PortChangeResult::GeneralFailure: return "GeneralFailure";
    case PortChangeResult::InvalidPageSetup: return "InvalidPageSetup";
    }
    // Reached for codes outside the enumeration, such as 4 or -1; 0 is a known code and gives
    // "Unknown".
    return "Unspecified";
}

namespace Data {

// The keys are the wire format, while the order is only that of visiting. An optional field must
// use an Optional or text visitor that takes the std::optional itself, so that its absence is
// kept.
void Port::VisitFields(FieldVisitor& v) {
    v.Int("portIndex", portIndex_);
    v.Records("keyPanelInfo", keyPanelInfo_);
    v.BoolList("gpioInputStatuses", gpioInputStatuses_);
    v.BoolList("gpioOutputStatuses", gpioOutputStatuses_);
    v.IntList("crossPointGains", crossPointGains_);
    v.IntList("partyLineGains", partyLineGains_);
    v.OptionalInt("pageCount", pageCount_);
    v.OptionalEnabledFlag("keyLabels", keyLabels_);
    v.OptionalEnabledFlag("setupPageRestrict", setupPageRestrict_);
    v.OptionalEnabledFlag("toneEnabled", toneEnabled_);
    v.OptionalEnabledFlag("keyPanelPrivacy", keyPanelPrivacy_);
    v.OptionalEnabledFlag("portIsTif", portIsTif_);
    v.OptionalEnabledFlag("tifDialOutRestrict", tifDialOutRestrict_);
    v.OptionalEnabledFlag("doNotInterrupt", doNotInterrupt_);
    v.OptionalEnabledFlag("keyPanelMirroring", keyPanelMirroring_);
    v.OptionalEnabledFlag("remoteAssignmentGains", remoteAssignmentGains_);
    v.OptionalEnabledFlag("testTone", testTone_);
    v.OptionalEnabledFlag("priorityCallVolume", priorityCallVolume_);
    v.OptionalBool("online", online_);
    v.OptionalInt("priorityCallVolumeGain", priorityCallVolumeGain_);
    v.OptionalInt("defaultViewMode", defaultViewMode_);
    v.AnyText("firmwareVersion", firmwareVersion_);
}

} // namespace Data

PortRequest::PortRequest(int portIndex) : TavroMessage(ToInt(MessageType::PortRequest)), portIndex_(portIndex) {}
// ReadFields has to be called in this body and not by the base constructor: only now do portIndex_
// and requestId_ hold their defaults, and only now does a virtual call reach this VisitFields.
PortRequest::PortRequest(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void PortRequest::VisitFields(FieldVisitor& v) {
    v.Int("portIndex", portIndex_);
    v.Int("requestId", requestId_);
}

// Only the index of the port is filled in; the rest of the record, the pending count and the
// response id are left to the setters.
PortResponse::PortResponse(int portIndex) : TavroMessage(ToInt(MessageType::PortResponse)), port_(portIndex) {}
PortResponse::PortResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void PortResponse::VisitFields(FieldVisitor& v) {
    v.Record("port", port_);
    v.Int("pendingPortChangeCount", pendingPortChangeCount_);
    v.Int("responseId", responseId_);
}

} // namespace QuenbyMessages

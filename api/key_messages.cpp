/*
 * Names the result codes of key changes, lists the JSON fields of the key records and builds the
 * key messages. A message gets its type number when it is made from values; when made from JSON,
 * the base class takes the message first and ReadFields then fills the members through
 * VisitFields. Responses built from a request take over its changes or its target, so that the
 * answer names the same keys.
 */
#include "api/key_messages.h"

#include <iterator>

#include "api/message_types.h"

namespace QuenbyMessages {

const char* KeyAssignmentResultName(int code) {
    // The position in the table is the code, so the order must follow KeyAssignmentResult. Codes
    // 10 and 11 share one text, which therefore has to stand here twice; dropping the repeat would
    // move NeedsConfirmation from 12 to 11.
    static constexpr const char* kNames[] = {
        "Success",
        "Invalid_DestinationIndexesOutOfRange",
        "Invalid_AlphaNotFound",
        "Invalid_FunctionNotSupportedOnDigitalBeltPack",
        "Invalid_FunctionCannotBeMappedToDirection",
        "Invalid_FunctionNotSupported",
        "Invalid_UnableToAssignUnknownFunction",
        "Invalid_SpecialFunctionCanOnlyBeAssignedToLevel0",
        "Invalid_SpecialFunctionCanOnlyBeAssignedToLevel1",
        "Invalid_SpecialFunctionCannotBeAssignedToKey0",
        "Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0",
        "Invalid_SpecialFunctionDIMNeedsPPOrSLOnLevel0",
        "NeedsConfirmation",
    };
    // The table has 13 entries, for codes 0 to 12. Code 12 gives "NeedsConfirmation", while -1 and
    // 13 (NotValidated) both give "Unknown". The cast keeps the comparison signed.
    if (code < 0 || code >= static_cast<int>(std::size(kNames))) return "Unknown";
    return kNames[code];
}

namespace Data {

// Matrix, resource type and resource index are inherited from ResourceLocation. Listing them
// beside the level puts all four in one flat JSON object.
void KeyAssignment::VisitFields(FieldVisitor& v) {
    v.Int("levelIndex", levelIndex_);
    v.Int("matrixIndex", matrixIndex_);
    v.Int("resourceIndex", resourceIndex_);
    v.Int("resourceType", resourceType_);
}

// JsonTextWriter leaves out an absent label, absent flags and empty assignment lists, so a default
// Key is written with just its keyIndex of -1.
void Key::VisitFields(FieldVisitor& v) {
    v.Int("keyIndex", keyIndex_);
    v.AnyText("label", label_);
    v.Records("rxAssignments", rxAssignments_);
    v.OptionalBool("rxLatchDisabled", rxLatchDisabled_);
    v.OptionalBool("rxKeyRestricted", rxKeyRestricted_);
    v.Records("txAssignments", txAssignments_);
    v.OptionalBool("txLatchDisabled", txLatchDisabled_);
    v.OptionalBool("txKeyRestricted", txKeyRestricted_);
}

// The two pending counts are left out of the text while absent; the key is a nested object.
void KeyChange::VisitFields(FieldVisitor& v) {
    v.Int("portIndex", portIndex_);
    v.Int("pageIndex", pageIndex_);
    v.OptionalInt("pendingPortChangeCount", pendingPortChangeCount_);
    v.OptionalInt("pendingPageChangeCount", pendingPageChangeCount_);
    v.Record("key", key_);
}

void KeyActivityEntry::VisitFields(FieldVisitor& v) {
    v.Int("keyIndex", keyIndex_);
    v.OptionalBool("isTalkActive", isTalkActive_);
    v.OptionalBool("isListenActive", isListenActive_);
}

void KeyActivityInfo::VisitFields(FieldVisitor& v) {
    v.Int("portIndex", portIndex_);
    v.Int("keyPanelIndex", keyPanelIndex_);
    v.Records("keyActivity", keyActivity_);
    v.OptionalInt("alphaLength", alphaLength_);
    v.OptionalInt("displayedStartingKeyIndex", displayedStartingKeyIndex_);
    v.OptionalInt("keyCount", keyCount_);
}

} // namespace Data

KeyUpdate::KeyUpdate() : TavroMessage(ToInt(MessageType::KeyUpdate)) {}
// ReadFields has to be called here and not in the base constructor: while TavroMessage is being
// built, a virtual call cannot reach KeyUpdate's VisitFields, and the members set there do not
// exist yet. The other messages below follow the same pattern.
KeyUpdate::KeyUpdate(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void KeyUpdate::VisitFields(FieldVisitor& v) {
    v.Int("portIndex", portIndex_);
    v.Int("pageIndex", pageIndex_);
    v.Record("key", key_);
}

KeyChangeRequest::KeyChangeRequest() : TavroMessage(ToInt(MessageType::KeyChangeRequest)) {}
// Copies the changes; force_ keeps its default of false.
KeyChangeRequest::KeyChangeRequest(const std::vector<Data::KeyChange>& keyChanges)
    : TavroMessage(ToInt(MessageType::KeyChangeRequest)), keyChanges_(keyChanges) {}
KeyChangeRequest::KeyChangeRequest(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void KeyChangeRequest::VisitFields(FieldVisitor& v) {
    v.Records("keyChanges", keyChanges_);
    v.Bool("force", force_);
}

KeyChangeResponse::KeyChangeResponse() : TavroMessage(ToInt(MessageType::KeyChangeResponse)) {}
// Copies the requested changes but not the force flag. The result stays NotValidated until
// SetResult is called.
KeyChangeResponse::KeyChangeResponse(const KeyChangeRequest& request)
    : TavroMessage(ToInt(MessageType::KeyChangeResponse)), keyChanges_(request.GetKeyChanges()) {}
KeyChangeResponse::KeyChangeResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void KeyChangeResponse::VisitFields(FieldVisitor& v) {
    v.Int("result", result_);
    v.Records("keyChanges", keyChanges_);
    v.Int("pendingChangeCount", pendingChangeCount_);
    v.Int("warning", warning_);
}

// The request id is visited separately, so that a message can place its own field between the
// target and the id.
void KeyActivityTarget::VisitTarget(FieldVisitor& v) {
    v.Int("portIndex", portIndex_);
    v.Int("keyPanelIndex", keyPanelIndex_);
    v.Int("keyIndex", keyIndex_);
    v.Int("direction", direction_);
}
void KeyActivityTarget::VisitRequestId(FieldVisitor& v) { v.Int("requestId", requestId_); }

KeyActivityChangeRequest::KeyActivityChangeRequest() : TavroMessage(ToInt(MessageType::KeyActivityChangeRequest)) {}
// The request id is not a parameter and stays -1 until SetRequestId is called.
KeyActivityChangeRequest::KeyActivityChangeRequest(int portIndex, int keyPanelIndex, int keyIndex, int direction,
                                                   bool active)
    : TavroMessage(ToInt(MessageType::KeyActivityChangeRequest)),
      KeyActivityTarget(portIndex, keyPanelIndex, keyIndex, direction), active_(active) {}
KeyActivityChangeRequest::KeyActivityChangeRequest(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
void KeyActivityChangeRequest::VisitFields(FieldVisitor& v) {
    VisitTarget(v);
    v.Bool("active", active_);
    VisitRequestId(v);
}

KeyActivityChangeResponse::KeyActivityChangeResponse() : TavroMessage(ToInt(MessageType::KeyActivityChangeResponse)) {}
KeyActivityChangeResponse::KeyActivityChangeResponse(int portIndex, int keyPanelIndex, int keyIndex, int direction,
                                                     int result)
    : TavroMessage(ToInt(MessageType::KeyActivityChangeResponse)),
      KeyActivityTarget(portIndex, keyPanelIndex, keyIndex, direction), result_(result) {}
// Copying the request's KeyActivityTarget part carries over the request id along with the port,
// panel, key and direction, so the answer can be matched to its request. The message type is set
// anew, as the base message is not copied.
KeyActivityChangeResponse::KeyActivityChangeResponse(const KeyActivityChangeRequest& request, int result)
    : TavroMessage(ToInt(MessageType::KeyActivityChangeResponse)), KeyActivityTarget(request), result_(result) {}
KeyActivityChangeResponse::KeyActivityChangeResponse(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
// Same shape as the request, with the result in place of the active flag.
void KeyActivityChangeResponse::VisitFields(FieldVisitor& v) {
    VisitTarget(v);
    v.Int("result", result_);
    VisitRequestId(v);
}

} // namespace QuenbyMessages

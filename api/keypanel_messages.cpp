#include "api/keypanel_messages.h"

#include "api/message_types.h"

namespace QuenbyMessages {
namespace Data {

// Every key but the index is taken whenever it is there, whatever its value,
// by the JSON library's own conversions; a value those cannot convert makes
// the whole message unreadable.
void KeyPanelInfo::VisitFields(FieldVisitor& v) {
    v.StrictInt("keypanelIndex", keypanelIndex_);
    v.OptionalStrictInt("configuredKeypanelType", configuredKeypanelType_);
    v.OptionalStrictInt("detectedKeypanelType", detectedKeypanelType_);
    v.OptionalStrictInt("setupPageIndex", setupPageIndex_);
    v.AnyText("configuredKeypanelTypeText", configuredKeypanelTypeText_);
    v.AnyText("detectedKeypanelTypeText", detectedKeypanelTypeText_);
    v.OptionalStrictInt("reportedUsage", reportedUsage_);
    v.AnyBool("reportedSoftware", reportedSoftware_);
    v.AnyBool("reportedHide", reportedHide_);
    v.AnyBool("reportedRightAlignment", reportedRightAlignment_);
    v.OptionalStrictInt("configuredUsage", configuredUsage_);
    v.AnyBool("configuredSoftware", configuredSoftware_);
    v.AnyBool("configuredHide", configuredHide_);
    v.AnyBool("configuredRightAlignment", configuredRightAlignment_);
}

void SetupPage::VisitFields(FieldVisitor& v) {
    v.Int("portIndex", portIndex_);
    v.Int("setupPageIndex", setupPageIndex_);
    v.Records("key", keys_);
}

} // namespace Data

SetupPageResponse::SetupPageResponse() : TavroMessage(ToInt(MessageType::SetupPageResponse)) {}
SetupPageResponse::SetupPageResponse(int portIndex, int setupPageIndex)
    : TavroMessage(ToInt(MessageType::SetupPageResponse)), portIndex_(portIndex), setupPageIndex_(setupPageIndex) {}
SetupPageResponse::SetupPageResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void SetupPageResponse::VisitFields(FieldVisitor& v) {
    v.Int("portIndex", portIndex_);
    v.Int("setupPageIndex", setupPageIndex_);
    v.Int("responseId", responseId_);
    v.Records("key", keys_);
}

KeyPanelResponse::KeyPanelResponse() : TavroMessage(ToInt(MessageType::KeyPanelResponse)) {}
KeyPanelResponse::KeyPanelResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void KeyPanelResponse::VisitFields(FieldVisitor& v) {
    v.Record(kKeyPanelKey, keyPanel_);
    v.Int("responseId", responseId_);
}

} // namespace QuenbyMessages

/*
 * Carries a list of port records under the single key "ports", filled from the JSON tree in the
 * constructor body.
 */
#include "api/firmware_messages.h"

namespace QuenbyMessages {

KeyPanelFirmwareResponse::KeyPanelFirmwareResponse() : TavroMessage(ToInt(MessageType::KeyPanelFirmwareResponse)) {}
KeyPanelFirmwareResponse::KeyPanelFirmwareResponse(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
void KeyPanelFirmwareResponse::VisitFields(FieldVisitor& v) { v.Records("ports", ports_); }

} // namespace QuenbyMessages

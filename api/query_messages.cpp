#include "api/query_messages.h"

#include <json/json.h>

#include "api/list_bounds.h"
#include "api/message_types.h"

namespace QuenbyMessages {

namespace Data {
void DetectedDevice::VisitFields(FieldVisitor& v) {
    v.Text("ipAddress", ipAddress_);
    v.Int("deviceType", deviceType_);
    v.Bool("isActive", isActive_);
    v.Int("maxSessions", maxSessions_);
    v.Int("availableSessions", availableSessions_);
    v.Text("ipPartner", ipPartner_);
    v.Text("name", name_);
    v.Text("description", description_);
    v.Int("frameId", frameId_);
    v.Int("frameCount", frameCount_);
    v.Bool("supported", supported_);
}
} // namespace Data

IntercomQueryResponse::IntercomQueryResponse() : TavroMessage(ToInt(MessageType::IntercomQueryResponse)) {}
IntercomQueryResponse::IntercomQueryResponse(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
void IntercomQueryResponse::VisitFields(FieldVisitor& v) { v.Records("detectedDevices", detectedDevices_); }

MessageResponse::MessageResponse() : TavroMessage(ToInt(MessageType::MessageResponse)) {}
MessageResponse::MessageResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void MessageResponse::VisitFields(FieldVisitor& v) {
    v.Int("status", status_);
    v.Text("errorMessage", errorMessage_);
}

MatrixListResponse::MatrixListResponse() : TavroMessage(ToInt(MessageType::MatrixListResponse)) {}
MatrixListResponse::MatrixListResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void MatrixListResponse::VisitFields(FieldVisitor& v) { v.Records("matrix", matrices_); }

namespace {

// "adapters": {name: address, ...}, null when there are none; members that
// are not strings are taken in the JSON library's text form.
const CustomCodec kAdaptersCodec{[](void* field, const Json::Value* member) {
                                     auto& adapters = *static_cast<std::map<std::string, std::string>*>(field);
                                     if (member == nullptr || !member->isObject()) return;
                                     CheckListLength("adapters", member->size());
                                     for (auto it = member->begin(); it != member->end(); ++it)
                                         adapters[it.name()] = it->asString();
                                 },
                                 [](const void* field, Json::Value& object, const char* key) {
                                     const auto& adapters =
                                         *static_cast<const std::map<std::string, std::string>*>(field);
                                     Json::Value& member = object[Json::StaticString(key)];
                                     for (const auto& [name, address] : adapters) member[name] = address;
                                 }};

} // namespace

NetworkAdaptersResponse::NetworkAdaptersResponse() : TavroMessage(ToInt(MessageType::NetworkAdaptersResponse)) {}
NetworkAdaptersResponse::NetworkAdaptersResponse(const Json::Value& message) : TavroMessage(message) {
    ReadFields(message);
}
void NetworkAdaptersResponse::VisitFields(FieldVisitor& v) {
    v.Text("selectedAdapter", selectedAdapter_);
    v.Custom("adapters", adapters_, kAdaptersCodec);
}

SetNetworkAdapter::SetNetworkAdapter() : TavroMessage(ToInt(MessageType::SetNetworkAdapter)) {}
SetNetworkAdapter::SetNetworkAdapter(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void SetNetworkAdapter::VisitFields(FieldVisitor& v) {
    v.Text("adapterName", adapterName_);
    v.Text("adapterIP", adapterIP_);
}

void IntercomNameMessage::VisitFields(FieldVisitor& v) { v.Record("alphas", alphas_); }

IntercomNameResponse::IntercomNameResponse() : IntercomNameMessage(ToInt(MessageType::IntercomNameResponse)) {}
IntercomNameResponse::IntercomNameResponse(const AlphaSet& alphas)
    : IntercomNameMessage(ToInt(MessageType::IntercomNameResponse), alphas) {}
IntercomNameResponse::IntercomNameResponse(const Json::Value& message) : IntercomNameMessage(message) {
    ReadFields(message);
}

IntercomNameChangeRequest::IntercomNameChangeRequest()
    : IntercomNameMessage(ToInt(MessageType::IntercomNameChangeRequest)) {}
IntercomNameChangeRequest::IntercomNameChangeRequest(const Json::Value& message) : IntercomNameMessage(message) {
    ReadFields(message);
}

IntercomNameChangeResponse::IntercomNameChangeResponse()
    : IntercomNameMessage(ToInt(MessageType::IntercomNameChangeResponse)) {}
IntercomNameChangeResponse::IntercomNameChangeResponse(const AlphaSet& alphas)
    : IntercomNameMessage(ToInt(MessageType::IntercomNameChangeResponse), alphas) {}
IntercomNameChangeResponse::IntercomNameChangeResponse(const Json::Value& message) : IntercomNameMessage(message) {
    ReadFields(message);
}
void IntercomNameChangeResponse::VisitFields(FieldVisitor& v) {
    IntercomNameMessage::VisitFields(v);
    v.Int("result", result_);
}

} // namespace QuenbyMessages

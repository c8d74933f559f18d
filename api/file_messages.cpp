/*
 * Builds the file and workbook messages, from scratch or from a JSON tree or flat table where the
 * class takes one, and ties each JSON key to a member. A class with keys to read calls ReadFields
 * in its own constructor body, and VisitFields then pairs keys with members. That call cannot move
 * down into a base constructor, because virtual calls made there do not reach the derived
 * VisitFields. Requests that carry bytes also accept a FlatObject; a failure while reading one is
 * recorded in the table, not in the message.
 */
#include "api/file_messages.h"

#include "api/flat_json.h"
#include "api/message_types.h"

namespace QuenbyMessages {

// The requests that carry a file are read from a flat table too: the JSON
// library's tree would hold a second copy of the Base64 while it is decoded.
RequestIdMessage::RequestIdMessage(int messageType, const FlatObject& message)
    : AutoSerializableTavroMessage(messageType) {
    RegisterParameter(this);
    // An absent key, or a value that is neither a boolean nor a number in int range, leaves the id
    // at its initial value. This runs before the derived class reads its fields, so the id is set
    // even if one of them then fails the table.
    if (const auto id = AcceptFlatInt(message, GetKey())) SetRequestID(*id);
}

void FileDataRequest::VisitFields(FieldVisitor& v) {
    // The order matters for a flat table: once "data" fails to decode, later lookups find nothing,
    // so fileName_ stays empty too.
    v.Bytes("data", data_);
    v.Text("fileName", fileName_);
}

OpenFileRequest::OpenFileRequest() : FileDataRequest(ToInt(MessageType::OpenFileRequest)) {}
OpenFileRequest::OpenFileRequest(const Json::Value& message) : FileDataRequest(message) { ReadFields(message); }
// The message type comes from the class here; the table is not asked for it.
OpenFileRequest::OpenFileRequest(const FlatObject& message)
    : FileDataRequest(ToInt(MessageType::OpenFileRequest), message) {
    ReadFields(message);
}

OpenFileResponse::OpenFileResponse() : RequestIdMessage(ToInt(MessageType::OpenFileResponse)) {}
OpenFileResponse::OpenFileResponse(const Json::Value& message) : RequestIdMessage(message) { ReadFields(message); }
void OpenFileResponse::VisitFields(FieldVisitor& v) {
    v.Int("transferRequestResult", transferRequestResult_);
    v.Record("data", data_);
}

SaveFileRequest::SaveFileRequest() : RequestIdMessage(ToInt(MessageType::SaveFileRequest)) {}
// ReadFields is not needed: the class adds no keys, and the base receives the message for the id.
SaveFileRequest::SaveFileRequest(const Json::Value& message) : RequestIdMessage(message) {}

SaveFileResponse::SaveFileResponse() : RequestIdMessage(ToInt(MessageType::SaveFileResponse)) {}
SaveFileResponse::SaveFileResponse(const Json::Value& message) : RequestIdMessage(message) { ReadFields(message); }
void SaveFileResponse::VisitFields(FieldVisitor& v) {
    v.Int("result", result_);
    v.Bytes("data", data_);
}

MergeConfigurationFileRequest::MergeConfigurationFileRequest()
    : FileDataRequest(ToInt(MessageType::MergeConfigurationFileRequest)) {}
MergeConfigurationFileRequest::MergeConfigurationFileRequest(const Json::Value& message) : FileDataRequest(message) {
    ReadFields(message);
}
MergeConfigurationFileRequest::MergeConfigurationFileRequest(const FlatObject& message)
    : FileDataRequest(ToInt(MessageType::MergeConfigurationFileRequest), message) {
    ReadFields(message);
}
void MergeConfigurationFileRequest::VisitFields(FieldVisitor& v) {
    // This override replaces the inherited one, so without this call the file bytes and name would
    // not be visited.
    FileDataRequest::VisitFields(v);
    // Visited last: a flat table that failed on the bytes leaves forceMerge_ false.
    v.Bool("forceMerge", forceMerge_);
}

MergeConfigurationFileResponse::MergeConfigurationFileResponse()
    : RequestIdMessage(ToInt(MessageType::MergeConfigurationFileResponse)) {}
MergeConfigurationFileResponse::MergeConfigurationFileResponse(const Json::Value& message)
    : RequestIdMessage(message), IHasChangeStatistics(message) {
    ReadFields(message);
}
void MergeConfigurationFileResponse::VisitFields(FieldVisitor& v) {
    // The cast picks the statistics part out of two interface bases; RequestIdMessage already
    // registered the id part. A flat reader fails on Parameter, which is why this class is read
    // from the tree alone.
    v.Parameter(static_cast<IHasChangeStatistics&>(*this));
    v.Int("result", result_);
    v.Records("resourceChanges", resourceChanges_);
    v.Records("portChanges", portChanges_);
    v.Records("pageChanges", pageChanges_);
    v.Records("partyLineChanges", partyLineChanges_);
    v.Records("ifbChanges", ifbChanges_);
    v.Records("slChanges", slChanges_);
    v.Records("ifbslChanges", ifbslChanges_);
    v.Records("agChanges", agChanges_);
}

ExportExcelRequest::ExportExcelRequest() : TavroMessage(ToInt(MessageType::ExportExcelRequest)) {}

ExportExcelResponse::ExportExcelResponse() : TavroMessage(ToInt(MessageType::ExportExcelResponse)) {}
ExportExcelResponse::ExportExcelResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
void ExportExcelResponse::VisitFields(FieldVisitor& v) {
    v.Int("result", result_);
    v.Text("fileName", fileName_);
    v.Bytes("fileContents", fileContents_);
}

ImportExcelRequest::ImportExcelRequest() : TavroMessage(ToInt(MessageType::ImportExcelRequest)) {}
ImportExcelRequest::ImportExcelRequest(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
ImportExcelRequest::ImportExcelRequest(const FlatObject& message)
    : TavroMessage(ToInt(MessageType::ImportExcelRequest)) {
    ReadFields(message);
}
void ImportExcelRequest::VisitFields(FieldVisitor& v) {
    // Bytes that fail to decode from a flat table also leave both uppercase switches false, as
    // they are looked up afterwards.
    v.Bytes("fileContents", fileContents_);
    v.Bool("forceASCIIToUppercase", forceASCIIToUppercase_);
    v.Bool("forceUnicodeToUppercase", forceUnicodeToUppercase_);
}

} // namespace QuenbyMessages

/*
 * Declares the messages that move setup files and name workbooks, with requests and responses as
 * separate classes. Those derived from RequestIdMessage carry an id to match an answer with its
 * request; the Excel messages derive from TavroMessage directly and have none. Data enters through
 * setters, mutable references or a parsing constructor, and each class with keys of its own lists
 * them in VisitFields. Byte members hold the decoded bytes, and Base64 exists just in the JSON
 * text.
 */
#pragma once
// Setup files and name workbooks: their bytes travel as Base64 text.

#include <cstdint>
#include <string>
#include <vector>

#include "api/change_statistics.h"
#include "api/intercom_info.h"
#include "api/keypanel_messages.h"
#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "api/resource_records.h"

namespace QuenbyMessages {

using ByteArray = std::vector<std::uint8_t>;

// Self-serialising messages with a request id (written right after "messageType").
class RequestIdMessage : public AutoSerializableTavroMessage, public Interface::IHasRequestID {
protected:
    // Registration hands over a pointer to this very object, so each constructor has to do it,
    // whichever way the id is filled.
    explicit RequestIdMessage(int messageType) : AutoSerializableTavroMessage(messageType) { RegisterParameter(this); }
    // The tree is passed to both bases; the derived class still has to read its own fields.
    explicit RequestIdMessage(const Json::Value& message)
        : AutoSerializableTavroMessage(message), IHasRequestID(message) {
        RegisterParameter(this);
    }
    // Sets the id from the table but reads no other key; that is left to the derived constructor.
    RequestIdMessage(int messageType, const FlatObject& message);
    // Written out because the copy must register its own id part, at its own address; a defaulted
    // copy constructor would not make that call.
    RequestIdMessage(const RequestIdMessage& other) : AutoSerializableTavroMessage(other), IHasRequestID(other) {
        RegisterParameter(this);
    }
    // Needs no registration, since the object assigned to already registered itself when it was
    // constructed.
    RequestIdMessage& operator=(const RequestIdMessage&) = default;
};

// A setup file sent to the gateway: its bytes and its name.
class FileDataRequest : public RequestIdMessage {
public:
    std::string GetFileName() const { return fileName_; }
    void SetFileName(const std::string& value) { fileName_ = value; }
    // The mutable reference lets a caller fill or move out a large file without a copy. It stays
    // valid as long as the message does.
    ByteArray& GetData() { return data_; }
    const ByteArray& GetData() const { return data_; }

protected:
    using RequestIdMessage::RequestIdMessage;
    // The inherited constructors above do not call ReadFields, so a derived class must do so in
    // its own body, once.
    void VisitFields(FieldVisitor& v) override;

private:
    ByteArray data_;
    std::string fileName_;
};

// Adds no members: the class differs from its base in message type and in being constructible from
// outside, as the base constructors are protected.
class OpenFileRequest : public FileDataRequest {
public:
    OpenFileRequest();
    explicit OpenFileRequest(const Json::Value& message);
    // Check the table for failure after constructing: the bytes may have been refused, leaving the
    // message partly filled.
    explicit OpenFileRequest(const FlatObject& message);
};

class OpenFileResponse : public RequestIdMessage {
public:
    OpenFileResponse();
    explicit OpenFileResponse(const Json::Value& message);

    int GetTransferRequestResult() const { return transferRequestResult_; }
    void SetTransferRequestResult(int value) { transferRequestResult_ = value; }
    // Unlike the other file messages, this data is a structured record, visited as a nested object
    // and not as Base64.
    Data::IntercomInfo& GetData() { return data_; }
    const Data::IntercomInfo& GetData() const { return data_; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int transferRequestResult_ = 0;
    Data::IntercomInfo data_;
};

// Carries nothing but the request id; the file itself comes back in SaveFileResponse.
class SaveFileRequest : public RequestIdMessage {
public:
    SaveFileRequest();
    explicit SaveFileRequest(const Json::Value& message);
};

class SaveFileResponse : public RequestIdMessage {
public:
    SaveFileResponse();
    explicit SaveFileResponse(const Json::Value& message);

    int GetResult() const { return result_; }
    void SetResult(int value) { result_ = value; }
    // The whole file is held in memory, so prefer this reference to copying the vector.
    ByteArray& GetData() { return data_; }
    const ByteArray& GetData() const { return data_; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    // Starts at 0, so a 0 alone does not show that a result was set or read.
    int result_ = 0;
    ByteArray data_;
};

// Extends the file and its name with one switch, and is read from either JSON form like
// OpenFileRequest.
class MergeConfigurationFileRequest : public FileDataRequest {
public:
    MergeConfigurationFileRequest();
    explicit MergeConfigurationFileRequest(const Json::Value& message);
    explicit MergeConfigurationFileRequest(const FlatObject& message);

    bool GetForceMerge() const { return forceMerge_; }
    void SetForceMerge(bool value) { forceMerge_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    // Stays false when the key is absent, so forcing a merge has to be asked for explicitly.
    bool forceMerge_ = false;
};

// The records a merge changed, each as it now stands (pending).
class MergeConfigurationFileResponse : public RequestIdMessage, public Interface::IHasChangeStatistics {
public:
    // Leaves the result at 0 and the change lists empty; fill them before sending.
    MergeConfigurationFileResponse();
    explicit MergeConfigurationFileResponse(const Json::Value& message);

    int GetResult() const { return result_; }
    void SetResult(int value) { result_ = value; }
    // Returns the live list, so records can be appended in place.
    std::vector<Data::Resource>& GetResourceChanges() { return resourceChanges_; }
    const std::vector<Data::Resource>& GetResourceChanges() const { return resourceChanges_; }
    // Replaces the whole list with a copy of the argument. The other change lists have no setter
    // and are filled through their mutable getters.
    void SetResourceChanges(const std::vector<Data::Resource>& value) { resourceChanges_ = value; }
    std::vector<Data::Port>& GetPortChanges() { return portChanges_; }
    const std::vector<Data::Port>& GetPortChanges() const { return portChanges_; }
    std::vector<Data::SetupPage>& GetPageChanges() { return pageChanges_; }
    const std::vector<Data::SetupPage>& GetPageChanges() const { return pageChanges_; }
    std::vector<Data::PartyLine>& GetPartyLineChanges() { return partyLineChanges_; }
    const std::vector<Data::PartyLine>& GetPartyLineChanges() const { return partyLineChanges_; }
    std::vector<Data::IFB>& GetIfbChanges() { return ifbChanges_; }
    const std::vector<Data::IFB>& GetIfbChanges() const { return ifbChanges_; }
    std::vector<Data::SpecialMember>& GetSlChanges() { return slChanges_; }
    const std::vector<Data::SpecialMember>& GetSlChanges() const { return slChanges_; }
    std::vector<Data::IFBSpecialMember>& GetIfbslChanges() { return ifbslChanges_; }
    const std::vector<Data::IFBSpecialMember>& GetIfbslChanges() const { return ifbslChanges_; }
    std::vector<Data::AssignmentGroup>& GetAgChanges() { return agChanges_; }
    const std::vector<Data::AssignmentGroup>& GetAgChanges() const { return agChanges_; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int result_ = 0;
    // One list per record type, so a new type needs a member here, accessors, and a key in
    // VisitFields.
    std::vector<Data::Resource> resourceChanges_;
    std::vector<Data::Port> portChanges_;
    std::vector<Data::SetupPage> pageChanges_;
    std::vector<Data::PartyLine> partyLineChanges_;
    std::vector<Data::IFB> ifbChanges_;
    std::vector<Data::SpecialMember> slChanges_;
    std::vector<Data::IFBSpecialMember> ifbslChanges_;
    std::vector<Data::AssignmentGroup> agChanges_;
};

// Asks for the names as a workbook; no keys of its own.
class ExportExcelRequest : public TavroMessage {
public:
    ExportExcelRequest();
};

class ExportExcelResponse : public TavroMessage {
public:
    ExportExcelResponse();
    // Read from the tree alone: there is no constructor for a flat table, unlike
    // ImportExcelRequest.
    explicit ExportExcelResponse(const Json::Value& message);

    int GetResult() const { return result_; }
    void SetResult(int value) { result_ = value; }
    std::string GetFileName() const { return fileName_; }
    void SetFileName(const std::string& value) { fileName_ = value; }
    const ByteArray& GetFileContents() const { return fileContents_; }
    // Copies the workbook, so the caller keeps its own vector; there is no mutable getter to fill
    // it in place.
    void SetFileContents(const ByteArray& value) { fileContents_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    int result_ = 0;
    std::string fileName_;
    ByteArray fileContents_;
};

// Brings a workbook in, with two independent uppercase switches, one for ASCII and one for
// Unicode.
class ImportExcelRequest : public TavroMessage {
public:
    ImportExcelRequest();
    explicit ImportExcelRequest(const Json::Value& message);
    // As with the file requests, a refused workbook shows in the table's failure state and not as
    // an exception from the decoder.
    explicit ImportExcelRequest(const FlatObject& message);

    const ByteArray& GetFileContents() const { return fileContents_; }
    void SetFileContents(const ByteArray& value) { fileContents_ = value; }
    bool GetForceASCIIToUppercase() const { return forceASCIIToUppercase_; }
    void SetForceASCIIToUppercase(bool value) { forceASCIIToUppercase_ = value; }
    bool GetForceUnicodeToUppercase() const { return forceUnicodeToUppercase_; }
    void SetForceUnicodeToUppercase(bool value) { forceUnicodeToUppercase_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override;

private:
    ByteArray fileContents_;
    // Both switches are off unless the message turns them on.
    bool forceASCIIToUppercase_ = false;
    bool forceUnicodeToUppercase_ = false;
};

} // namespace QuenbyMessages

#pragma once
// The shapes that the resource-list families (party lines, IFBs, special
// lists, IFB special lists, assignment groups) and the port and frame
// messages share: a request for one record or all, a response with a list,
// a message carrying one record, and a change response with statistics.
// Each family's class derives from one of these and adds the accessor names
// its callers use.

#include <optional>
#include <vector>

#include "api/change_statistics.h"
#include "api/message_types.h"

namespace QuenbyMessages {

// requestType 0 asks for the record at "index", 1 for every record; the
// reader's default 2 asks for neither.
template <MessageType kType, int kDefaultRequestId>
class RecordRequest : public TavroMessage {
public:
    RecordRequest() : TavroMessage(ToInt(kType)), requestType_(1) {}
    explicit RecordRequest(int index) : TavroMessage(ToInt(kType)), requestType_(0), index_(index) {}
    explicit RecordRequest(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }

    int GetRequestType() const { return requestType_; }
    void SetRequestType(int value) { requestType_ = value; }
    const std::optional<int>& GetIndex() const { return index_; }
    void SetIndex(int value) { index_ = value; }
    int GetRequestId() const { return requestId_; }
    void SetRequestId(int value) { requestId_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override {
        v.Int("requestType", requestType_);
        v.OptionalInt("index", index_);
        v.Int("requestId", requestId_);
    }

private:
    int requestType_ = 2;
    std::optional<int> index_;
    int requestId_ = kDefaultRequestId;
};

// One record under `kKey`, always written; read only from an object.
template <MessageType kType, class Record, const char* kKey>
class RecordMessage : public TavroMessage {
public:
    RecordMessage() : TavroMessage(ToInt(kType)) {}
    explicit RecordMessage(const Record& record) : TavroMessage(ToInt(kType)), record_(record) {}
    explicit RecordMessage(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }

protected:
    RecordMessage(int messageType, const Record& record) : TavroMessage(messageType), record_(record) {}
    void VisitFields(FieldVisitor& v) override { v.Record(kKey, record_); }

    const Record& record() const { return record_; }
    Record& record() { return record_; }
    void setRecord(const Record& record) { record_ = record; }

private:
    Record record_{};
};

// One record under `kKey` (always written) and a result code.
template <MessageType kType, class Record, const char* kKey, int kDefaultResult>
class RecordResultMessage : public RecordMessage<kType, Record, kKey> {
    using Base = RecordMessage<kType, Record, kKey>;

public:
    RecordResultMessage() = default;
    explicit RecordResultMessage(const Record& record) : Base(record) {}
    explicit RecordResultMessage(const Json::Value& message) : Base(message) {
        ReadRecordFields(message, {this, [](void* self, FieldVisitor& v) {
                                       static_cast<RecordResultMessage*>(self)->VisitResult(v);
                                   }});
    }

    int GetResult() const { return result_; }
    void SetResult(int value) { result_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override {
        Base::VisitFields(v);
        VisitResult(v);
    }

private:
    void VisitResult(FieldVisitor& v) { v.Int("result", result_); }

    int result_ = kDefaultResult;
};

// The records asked for, with the id of the request answered.
template <MessageType kType, class Record, const char* kKey, int kDefaultResponseId>
class RecordListResponse : public TavroMessage {
public:
    RecordListResponse() : TavroMessage(ToInt(kType)) {}
    explicit RecordListResponse(const Json::Value& message) : TavroMessage(message) { ReadFields(message); }
    explicit RecordListResponse(const FlatObject& message) : TavroMessage(ToInt(kType)) { ReadFields(message); }

    int GetResponseId() const { return responseId_; }
    void SetResponseId(int value) { responseId_ = value; }

protected:
    void VisitFields(FieldVisitor& v) override {
        v.Int("responseId", responseId_);
        v.Records(kKey, records_);
    }

    const std::vector<Record>& records() const { return records_; }
    void setRecords(const std::vector<Record>& records) { records_ = records; }

private:
    std::vector<Record> records_;
    int responseId_ = kDefaultResponseId;
};

// Reads the pending changes of one record from change statistics: the first
// entry of its resource type and index, whatever its matrix.
inline int RecordPendingChangeCount(const Data::ChangeStatistics& statistics, ResourceType type, int index) {
    const auto* entry = statistics.FindResourceChange(static_cast<int>(type), index);
    return entry ? entry->GetPendingChangeCount() : 0;
}
inline void SetRecordPendingChangeCount(Data::ChangeStatistics& statistics, ResourceType type, int index, int count) {
    statistics.GetOrAddResourceChange(static_cast<int>(type), index).SetPendingChangeCount(count);
}

// The outcome of a change (1 taken into the pending changes, 2 refused,
// 0 no intercom configuration), the record as the gateway now holds it and
// the pending-change counts.
template <MessageType kType, class Record, const char* kKey, ResourceType kResourceType,
          int (Record::*kIndexOf)() const = &Record::GetIndex>
class RecordChangeResponse : public TavroMessage, public Interface::IHasChangeStatistics {
public:
    RecordChangeResponse() : TavroMessage(ToInt(kType)) {}
    explicit RecordChangeResponse(const Json::Value& message) : TavroMessage(message), IHasChangeStatistics(message) {
        ReadFields(message);
    }

    int GetResult() const { return result_; }
    void SetResult(int value) { result_ = value; }
    int GetPendingChangeCount() const { return GetChangeStatistics().GetPendingChangeCount(); }
    void SetPendingChangeCount(int count) { GetChangeStatistics().SetPendingChangeCount(count); }

protected:
    RecordChangeResponse(int messageType, const Record& record) : TavroMessage(messageType), record_(record) {}

    void VisitFields(FieldVisitor& v) override {
        v.Parameter(static_cast<IHasChangeStatistics&>(*this));
        v.Int("result", result_);
        v.Record(kKey, record_);
    }

    // The pending changes of the carried record.
    int recordPendingChangeCount() const {
        return RecordPendingChangeCount(GetChangeStatistics(), kResourceType, (record_.*kIndexOf)());
    }
    void setRecordPendingChangeCount(int count) {
        SetRecordPendingChangeCount(GetChangeStatistics(), kResourceType, (record_.*kIndexOf)(), count);
    }

    const Record& record() const { return record_; }
    Record& record() { return record_; }
    void setRecord(const Record& record) { record_ = record; }

private:
    Record record_{};
    int result_ = 0;
};

} // namespace QuenbyMessages

#pragma once
// Base of every API message, the parameter interfaces that messages share,
// and the on/off option record. Messages are plain values without locks;
// build or read one on one thread, then hand it on by shared pointer.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "api/fields.h"
#include "api/message_types.h"

namespace QuenbyMessages {

struct FlatObject;

class TavroMessage {
public:
    static constexpr int kUnsetMessageType = ToInt(MessageType::MaxSize);

    // A bare message of the unset type until SetMessageType is called.
    TavroMessage();
    // The writing constructor every message class calls with its own number.
    explicit TavroMessage(int messageType);
    // The reader: "messageType" by R1, the unset type when not accepted.
    explicit TavroMessage(const Json::Value& message);
    virtual ~TavroMessage();

    // A copy gets a held value of its own (empty until its ToJson), so copies
    // handed to different threads never write into one JSON tree.
    TavroMessage(const TavroMessage& other);
    TavroMessage& operator=(const TavroMessage& other);

    // Writes "messageType" and every field into the held value and returns
    // it. The held value is rebuilt on each call, so calling twice gives the
    // same object (lists are not appended a second time).
    virtual Json::Value& ToJson();
    // The compact JSON text of what ToJson writes, written straight from the
    // field list without touching the held value; with `typeFirst`, its
    // "messageType" leads instead of standing in key order.
    std::string ToJsonText(bool typeFirst = false);

    int GetMessageType() const { return messageType_; }
    void SetMessageType(int messageType) { messageType_ = messageType; }

    // "Name{key: value, ...}" for log lines; passwords, tokens and digests
    // are redacted, byte fields and lists shown by their size, and the whole
    // is capped (CapLogText).
    std::string ToText() const;

protected:
    // The class's field list (see fields.h); a bare message has none.
    virtual void VisitFields(FieldVisitor&) {}
    // Parts written right after "messageType" (the registered request id).
    virtual void VisitLeadingParameters(FieldVisitor&) {}
    // Reads the class's fields; called from the class's reader constructor.
    void ReadFields(const Json::Value& message);
    // The same from a flat table (flat_json.h), for the classes whose
    // constructor from one reads nothing else.
    void ReadFields(const FlatObject& message);
    // Zeroes the secret fields and their copies in the held value (unless a
    // copy of this message still shares it). Classes with secrets call it
    // from their destructor, where their field list is still theirs.
    void CleanseSecrets();

public:
    // Zeroes the secret texts of this message's class in `parsed`, the
    // object it was read from, once the receiver no longer needs it.
    void CleanseSecretsIn(const Json::Value& parsed);
    // Whether the class has secret fields: those that do say so, so that
    // the many that do not skip the walk that cleans them.
    virtual bool CarriesSecrets() const { return false; }
    // What the field list itself declares (what the test holds the above to).
    bool DeclaresSecretFields();

private:
    static RecordRef Whole(TavroMessage& message);
    // "messageType" followed by the whole message.
    static RecordRef Typed(TavroMessage& message);

    std::shared_ptr<Json::Value> value_;
    int messageType_ = kUnsetMessageType;
};

namespace Interface {

class ISerializableParameter {
public:
    virtual void Serialize(Json::Value& message) = 0;
    virtual ~ISerializableParameter() = default;
};

// A scalar parameter under its key; instantiated for int, unsigned int and bool.
template <class T>
class IHasValue : public ISerializableParameter {
public:
    explicit IHasValue(std::string key) : key_(std::move(key)) {}
    IHasValue(std::string key, const Json::Value& message);
    void Serialize(Json::Value& message) override;

    T GetValue() const { return value_; }
    void SetValue(T value) { value_ = value; }
    const std::string& GetKey() const { return key_; }

protected:
    T value_{};
    std::string key_;
};

extern template class IHasValue<int>;
extern template class IHasValue<unsigned int>;
extern template class IHasValue<bool>;

class IHasRequestID : public IHasValue<int> {
public:
    IHasRequestID() : IHasValue<int>("requestId") {}
    explicit IHasRequestID(const Json::Value& message) : IHasValue<int>("requestId", message) {}
    int GetRequestID() const { return GetValue(); }
    void SetRequestID(int requestId) { SetValue(requestId); }
};

// A data record under its key, read only from an object (R5).
template <class T>
class IHasObject : public ISerializableParameter {
public:
    explicit IHasObject(std::string key) : key_(std::move(key)) {}
    IHasObject(std::string key, const Json::Value& message) : key_(std::move(key)) {
        ReadRecordMember(message, key_, RecordRef::Of(object_));
    }
    void Serialize(Json::Value& message) override { WriteRecordMember(RecordRef::Of(object_), message, key_); }

protected:
    T object_{};
    std::string key_;
};

} // namespace Interface

// Base of the messages whose parameters (the request id) write themselves
// right after "messageType". Parameters are sub-objects of the message
// itself, so a copy never takes the original's list: each derived class
// registers its own parts in every constructor, the copy constructor too.
class AutoSerializableTavroMessage : public TavroMessage {
public:
    explicit AutoSerializableTavroMessage(int messageType) : TavroMessage(messageType) {}
    explicit AutoSerializableTavroMessage(const Json::Value& message) : TavroMessage(message) {}
    AutoSerializableTavroMessage(const AutoSerializableTavroMessage& other) : TavroMessage(other) {}
    AutoSerializableTavroMessage& operator=(const AutoSerializableTavroMessage& other) {
        TavroMessage::operator=(other); // the parameter list stays this object's own
        return *this;
    }

    void RegisterParameter(Interface::ISerializableParameter* parameter) { parameters_.push_back(parameter); }

protected:
    void VisitLeadingParameters(FieldVisitor& v) override;

private:
    std::vector<Interface::ISerializableParameter*> parameters_; // not owned: parts of this object
};

namespace Data {

// An option that a port or resource offers (isEnabled) and whether it is on (isSet).
class EnabledFlag {
public:
    EnabledFlag() = default;
    EnabledFlag(bool isEnabled, bool isSet) : isEnabled_(isEnabled), isSet_(isSet) {}

    bool GetIsEnabled() const { return isEnabled_; }
    bool GetIsSet() const { return isSet_; }
    void SetIsEnabled(bool value) { isEnabled_ = value; }
    void SetIsSet(bool value) { isSet_ = value; }

    bool operator==(const EnabledFlag&) const = default;

private:
    bool isEnabled_ = false;
    bool isSet_ = false;
};

} // namespace Data

// Shared reading functions of the record readers.
// R1: an isInt value, or a boolean as 0 or 1; nothing for any other value.
std::optional<int> AcceptInt(const Json::Value& value);
// R2: an isInt value (!= 0) or a boolean; nothing for any other value.
std::optional<bool> AcceptBool(const Json::Value& value);
bool readOptionalInt(std::optional<int>& target, const Json::Value& value);
bool readIntList(std::vector<int>& target, const Json::Value& value);
bool readBoolList(std::vector<bool>& target, const Json::Value& value);
void readOptionalEnabledFlag(std::optional<Data::EnabledFlag>& target, const Json::Value& value);

} // namespace QuenbyMessages

#include "api/tavro_message.h"

#include <json/json.h>

#include <limits>
#include <type_traits>

#include "api/flat_json.h"
#include "api/log_text.h"
#include "api/message_types.h"
#include "api/object_members.h"

namespace QuenbyMessages {
// The held value is made by the first ToJson: a received message never needs one.
TavroMessage::TavroMessage() = default;

TavroMessage::TavroMessage(int messageType) : messageType_(messageType) {}

TavroMessage::TavroMessage(const Json::Value& message) {
    if (const auto accepted = WalkedObject::MessageTypeOf(message)) {
        messageType_ = *accepted;
    } else if (const auto* m = FindMember(message, MessageTypeKey)) {
        if (auto v = AcceptInt(*m)) messageType_ = *v;
    }
}

TavroMessage::TavroMessage(const TavroMessage& other) : messageType_(other.messageType_) {}

TavroMessage& TavroMessage::operator=(const TavroMessage& other) {
    messageType_ = other.messageType_;
    return *this;
}

TavroMessage::~TavroMessage() = default;

Json::Value& TavroMessage::ToJson() {
    if (!value_) value_ = std::make_shared<Json::Value>();
    Json::Value& out = *value_;
    out = Json::Value(Json::objectValue);
    WriteRecordFields(Typed(*this), out);
    return out;
}

std::string TavroMessage::ToJsonText(bool typeFirst) {
    return WriteRecordJsonText(Typed(*this), typeFirst ? MessageTypeKey : std::string_view());
}

// The leading parameters and the class's own fields, in writing order.
RecordRef TavroMessage::Whole(TavroMessage& message) {
    return {&message, [](void* self, FieldVisitor& v) {
                auto* m = static_cast<TavroMessage*>(self);
                m->VisitLeadingParameters(v);
                m->VisitFields(v);
            }};
}

RecordRef TavroMessage::Typed(TavroMessage& message) {
    return {&message, [](void* self, FieldVisitor& v) {
                auto* m = static_cast<TavroMessage*>(self);
                v.Int(MessageTypeKey, m->messageType_);
                Whole(*m).visit(m, v);
            }};
}

std::string TavroMessage::ToText() const {
    // Describing reads the fields only; the shared field list wants a mutable object.
    auto* self = const_cast<TavroMessage*>(this);
    return CapLogText(std::string(MessageTypeName(messageType_)) + DescribeRecordFields(Whole(*self)));
}

void TavroMessage::ReadFields(const Json::Value& message) {
    ReadRecordFields(message,
                     {this, [](void* self, FieldVisitor& v) { static_cast<TavroMessage*>(self)->VisitFields(v); }});
}

void TavroMessage::ReadFields(const FlatObject& message) {
    ReadFlatRecordFields(message,
                         {this, [](void* self, FieldVisitor& v) { static_cast<TavroMessage*>(self)->VisitFields(v); }});
}

void TavroMessage::CleanseSecrets() {
    const Json::Value* image = value_ && value_.use_count() == 1 ? value_.get() : nullptr;
    CleanseSecretFields(Whole(*this), image, CleanseTarget::FieldsAndImage);
}

void TavroMessage::CleanseSecretsIn(const Json::Value& parsed) {
    if (CarriesSecrets()) CleanseSecretFields(Whole(*this), &parsed, CleanseTarget::ImageOnly);
}

bool TavroMessage::DeclaresSecretFields() { return QuenbyMessages::DeclaresSecretFields(Whole(*this)); }

void AutoSerializableTavroMessage::VisitLeadingParameters(FieldVisitor& v) {
    for (auto* parameter : parameters_) v.Parameter(*parameter);
}

namespace Interface {

template <class T>
IHasValue<T>::IHasValue(std::string key, const Json::Value& message) : key_(std::move(key)) {
    const auto* m = FindMember(message, key_);
    if (m == nullptr) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (auto v = AcceptBool(*m)) value_ = *v;
    } else {
        if (auto v = AcceptInt(*m)) value_ = static_cast<T>(*v);
    }
}

template <class T>
void IHasValue<T>::Serialize(Json::Value& message) {
    if constexpr (std::is_same_v<T, unsigned int>) {
        message[key_] = Json::UInt(value_);
    } else {
        message[key_] = value_;
    }
}

template class IHasValue<int>;
template class IHasValue<unsigned int>;
template class IHasValue<bool>;

} // namespace Interface

// What the JSON library's isInt accepts, read once by type: its isInt and
// asInt each test the type again, and every field read passes here.
std::optional<int> AcceptInt(const Json::Value& v) {
    // asInt64 rather than asLargestInt, which only calls it.
    static_assert(std::is_same_v<Json::LargestInt, Json::Int64> && std::is_same_v<Json::LargestUInt, Json::UInt64>);
    switch (v.type()) {
    case Json::intValue: {
        const Json::LargestInt n = v.asInt64();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(n);
    }
    case Json::uintValue: {
        const Json::LargestUInt n = v.asUInt64();
        if (n > static_cast<Json::LargestUInt>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(n);
    }
    case Json::realValue:
        if (v.isInt()) return v.asInt();
        return std::nullopt;
    case Json::booleanValue: return v.asBool() ? 1 : 0;
    default: return std::nullopt;
    }
}

std::optional<bool> AcceptBool(const Json::Value& v) {
    if (v.type() == Json::booleanValue) return v.asBool();
    if (const auto n = AcceptInt(v)) return *n != 0;
    return std::nullopt;
}

bool readOptionalInt(std::optional<int>& target, const Json::Value& value) {
    auto v = AcceptInt(value);
    if (v) target = *v;
    return v.has_value();
}

bool readIntList(std::vector<int>& target, const Json::Value& value) {
    if (!value.isArray()) return false;
    for (const auto& element : value) {
        if (auto v = AcceptInt(element)) target.push_back(*v);
    }
    return true;
}

bool readBoolList(std::vector<bool>& target, const Json::Value& value) {
    if (!value.isArray()) return false;
    for (const auto& element : value) {
        if (auto v = AcceptBool(element)) target.push_back(*v);
    }
    return true;
}

} // namespace QuenbyMessages

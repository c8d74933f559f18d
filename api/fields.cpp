// The reading, writing and describing visitors behind every field list.

#include "api/fields.h"

#include <json/json.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "api/base64.h"
#include "api/list_bounds.h"
#include "api/object_members.h"
#include "api/read_error.h"
#include "api/tavro_message.h"

namespace QuenbyMessages {
namespace {

// R3: strings only, cut at the first NUL.
std::optional<std::string> AcceptString(const Json::Value& v) {
    // Any other JSON type gives no value, so the caller leaves its field as it was; a number is
    // not turned into text here, unlike AnyText.
    if (!v.isString()) return std::nullopt;
    const char* begin = nullptr;
    const char* end = nullptr;
    v.getString(&begin, &end);
    // getString reports the stored length, so a NUL inside the text doesn't hide what follows it.
    // The five characters 'a', 'b', NUL, 'c', 'd' give "ab"; a text that starts with NUL gives an
    // empty string, which still counts as accepted.
    const void* nul = std::memchr(begin, '\0', static_cast<std::size_t>(end - begin));
    return std::string(begin, nul ? static_cast<const char*>(nul) : end);
}

// The innermost walked object of this thread (see WalkedObject).
thread_local const WalkedObject* innermostWalk = nullptr;

} // namespace

// Here rather than with the other rules: it reads through ObjectMembers.
void readOptionalEnabledFlag(std::optional<Data::EnabledFlag>& target, const Json::Value& value) {
    // The target is assigned in one place only, after both members pass, so every early exit
    // leaves it as the caller had it.
    if (!value.isObject()) return;
    const ObjectMembers members(value);
    const auto* isEnabled = members.Find("isEnabled");
    const auto* isSet = members.Find("isSet");
    // The type test is stricter than for a plain Bool field: {"isEnabled": 1, "isSet": true} is
    // not taken, because 1 is an integer and isBool() refuses it.
    if (isEnabled && isSet && isEnabled->isBool() && isSet->isBool()) {
        target = Data::EnabledFlag(isEnabled->asBool(), isSet->asBool());
    }
}

namespace {

// Reads the fields of `record` from `object`, which is an object.
void ReadObjectFields(const Json::Value& object, RecordRef record);

// Reads one JSON object into one record, one call per field. It keeps a reference to the member
// index, so the index must outlive the reader. Most rules write to the field only after a value is
// found and accepted, so whatever the record's initialisers gave stays in place for a missing or
// ill-typed member.
class JsonFieldReader final : public FieldVisitor {
public:
    explicit JsonFieldReader(const ObjectMembers& members) : members_(members) {}

    void Int(FieldKey key, int& value) override {
        if (const auto* m = Find(key)) {
            if (auto v = AcceptInt(*m)) value = *v;
        }
    }
    void UInt(FieldKey key, std::uint32_t& value) override {
        if (const auto* m = Find(key)) {
            // The value passes through a signed int: -1 is stored as 4294967295, while 3000000000
            // doesn't fit an int, is not accepted and leaves the field alone.
            if (auto v = AcceptInt(*m)) value = static_cast<std::uint32_t>(*v);
        }
    }
    void Bool(FieldKey key, bool& value) override {
        if (const auto* m = Find(key)) {
            if (auto v = AcceptBool(*m)) value = *v;
        }
    }
    void Text(FieldKey key, std::string& value, Secrecy) override {
        if (const auto* m = Find(key)) {
            if (auto v = AcceptString(*m)) value = std::move(*v);
        }
    }
    void Bytes(FieldKey key, std::vector<std::uint8_t>& value) override {
        const auto* m = Find(key);
        if (m == nullptr || !m->isString()) return;
        const char* begin = nullptr;
        const char* end = nullptr;
        m->getString(&begin, &end);
        // The decoder gets the full stored length, with no cut at a NUL as in Text, so a stray NUL
        // reaches the decoder's check instead of quietly shortening the data.
        auto bytes = Base64DecodeChecked(std::string_view(begin, static_cast<std::size_t>(end - begin)));
        // Thrown before the assignment below, so the field still holds its earlier bytes when the
        // error leaves the reader.
        if (!bytes) throw MessageReadError(std::string("\"") + key.c_str() + "\" is not valid Base64 text");
        value = std::move(*bytes);
    }
    void OptionalInt(FieldKey key, std::optional<int>& value) override {
        if (const auto* m = Find(key)) readOptionalInt(value, *m);
    }
    void OptionalBool(FieldKey key, std::optional<bool>& value) override {
        if (const auto* m = Find(key)) {
            if (auto v = AcceptBool(*m)) value = *v;
        }
    }
    void AnyText(FieldKey key, std::optional<std::string>& value) override {
        // A JSON null also counts as a value: the library converts it to "", so the field becomes
        // present and empty. The number 3 becomes "3" and true becomes "true".
        if (const auto* m = Find(key)) value = m->asString();
    }
    void AnyBool(FieldKey key, std::optional<bool>& value) override {
        // The JSON library's conversion: strings and containers raise its logic error.
        if (const auto* m = Find(key)) value = m->asBool();
    }
    void StrictInt(FieldKey key, int& value) override {
        const auto* m = Find(key);
        // Unlike Int, this overwrites the field even when the key is missing, so an initialiser
        // other than 0 doesn't survive reading. 2.9 is read as 2.
        value = m ? m->asInt() : 0;
    }
    void OptionalStrictInt(FieldKey key, std::optional<int>& value) override {
        // Here a missing key leaves the field absent, but an explicit null makes it present with
        // 0.
        if (const auto* m = Find(key)) value = m->asInt();
    }
    void OptionalEnabledFlag(FieldKey key, std::optional<Data::EnabledFlag>& value) override {
        if (const auto* m = Find(key)) readOptionalEnabledFlag(value, *m);
    }
    void IntList(FieldKey key, std::vector<int>& value) override {
        if (const auto* m = FindList(key)) readIntList(value, *m);
    }
    // Reading is the same for both list kinds; they differ only in how the writer treats an empty
    // list.
    void IntArray(FieldKey key, std::vector<int>& value) override { IntList(key, value); }
    void IntGroup(std::initializer_list<GroupedInt> members) override {
        // A missing member and a refused one both come back as no value, and either makes
        // ReadIntGroup leave the whole group unchanged. With keys a and b, {"a": 1} sets neither.
        ReadIntGroup(members, [this](FieldKey key) {
            const auto* m = Find(key);
            return m ? AcceptInt(*m) : std::nullopt;
        });
    }
    void BoolList(FieldKey key, std::vector<bool>& value) override {
        if (const auto* m = FindList(key)) readBoolList(value, *m);
    }
    void AnyTextList(FieldKey key, std::vector<std::string>& value) override {
        const auto* m = FindList(key);
        if (m == nullptr) return;
        // Elements are appended, so the vector is expected to start empty. An array or object
        // among the elements makes asString throw, which ends the reading of the whole message
        // instead of skipping that element.
        for (const auto& element : *m) value.push_back(element.asString());
    }
    void Parameter(Interface::ISerializableParameter&) override {
        // Interface parts read themselves in their constructors.
    }

protected:
    // A missing key returns before the rule is looked at, so both rules accept it. For a member
    // holding 5, ObjectOnly leaves the record as it was and ObjectOrNull throws; null is passed
    // over by both.
    void RecordField(FieldKey key, RecordRef record, RecordRule rule) override {
        const auto* m = Find(key);
        if (m == nullptr) return;
        if (m->isObject()) {
            ReadObjectFields(*m, record);
        } else if (rule == RecordRule::ObjectOrNull && !m->isNull()) {
            throw MessageReadError(std::string("\"") + key.c_str() + "\" is neither an object nor null");
        }
    }
    void OptionalRecordField(FieldKey key, OptionalRecordRef record) override {
        const auto* m = Find(key);
        // set() runs only once the member is known to be an object. It replaces any earlier value
        // with a newly constructed record, so no field of an old one shows through.
        if (m != nullptr && m->isObject()) ReadObjectFields(*m, record.set(record.optional));
    }
    void RecordListField(FieldKey key, RecordListRef records) override {
        const auto* m = Find(key);
        if (m == nullptr || !m->isArray()) return;
        const Json::ArrayIndex length = m->size();
        // The length is checked before reserve(), so a list past its bound raises its error
        // without memory being set aside for its records.
        CheckListLength(key, length);
        // The loop below looks at an element before it tests the count, so an empty array has to
        // leave here; begin() of an empty array must not be dereferenced.
        if (length == 0) return;
        // Only objects become records: in a long list, other elements must not reserve one each (the
        // size pre-scan charges objects only). A short list is reserved whole, whatever it holds.
        records.reserve(records.list,
                        length <= kReservedWhole
                            ? length
                            : static_cast<std::size_t>(std::count_if(
                                  m->begin(), m->end(), [](const Json::Value& e) { return e.isObject(); })));
        // Counted rather than compared with end(): each comparison is a call into the JSON library.
        auto element = m->begin();
        // The iterator moves only while another element remains: for three elements it steps twice
        // and the loop ends as i reaches 3, without going past the last one.
        for (Json::ArrayIndex i = 0;;) {
            // append() adds a default-constructed record and returns a reference into the vector.
            // It is used up at once, since a later append could move the records. For [{}, 5, {}]
            // the list ends with two records, in the order of the text.
            if (element->isObject()) ReadObjectFields(*element, records.append(records.list));
            if (++i == length) break;
            ++element;
        }
    }
    // The codec is called even when the key is missing and then gets nullptr, so it decides itself
    // what absence and a wrong type mean.
    void CustomField(FieldKey key, void* field, const CustomCodec& codec) override { codec.read(field, Find(key)); }

private:
    const Json::Value* Find(FieldKey key) const { return members_.Find(key); }
    // The member when it is an array within its bound; other shapes are not read.
    const Json::Value* FindList(FieldKey key) const {
        // A null result covers both a missing member and one that is no array, and callers treat
        // the two alike. Exceeding the bound throws instead, so callers never see a list that is
        // too long.
        const auto* m = Find(key);
        if (m == nullptr || !m->isArray()) return nullptr;
        CheckListLength(key, m->size());
        return m;
    }

    // Records reserved for a list of at most this many elements, objects or not: a few kilobytes.
    static constexpr Json::ArrayIndex kReservedWhole = 16;

    const ObjectMembers& members_;
};

// Writes one record into a JSON object, creating each member on first use. The values come as
// mutable references because the visitor interface is shared with the reader; nothing here changes
// them. The order of the calls doesn't show in the result, since the library keeps an object's
// members sorted by key.
class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(Json::Value& out) : out_(out) {}

    void Int(FieldKey key, int& value) override { Member(key) = value; }
    void UInt(FieldKey key, std::uint32_t& value) override { Member(key) = Json::UInt(value); }
    void Bool(FieldKey key, bool& value) override { Member(key) = value; }
    void Text(FieldKey key, std::string& value, Secrecy) override { Member(key) = value; }
    // Empty bytes still get their key, unlike the empty lists below that are left out.
    void Bytes(FieldKey key, std::vector<std::uint8_t>& value) override { Member(key) = Base64Encode(value); }
    void OptionalInt(FieldKey key, std::optional<int>& value) override {
        if (value) Member(key) = *value;
    }
    void OptionalBool(FieldKey key, std::optional<bool>& value) override {
        if (value) Member(key) = *value;
    }
    void AnyText(FieldKey key, std::optional<std::string>& value) override {
        if (value) Member(key) = *value;
    }
    void AnyBool(FieldKey key, std::optional<bool>& value) override {
        if (value) Member(key) = *value;
    }
    void StrictInt(FieldKey key, int& value) override { Member(key) = value; }
    void OptionalStrictInt(FieldKey key, std::optional<int>& value) override {
        if (value) Member(key) = *value;
    }
    void OptionalEnabledFlag(FieldKey key, std::optional<Data::EnabledFlag>& value) override {
        if (!value) return;
        Json::Value& flag = Member(key);
        // Both are written as JSON booleans, the only type readOptionalEnabledFlag accepts for
        // them.
        flag[Json::StaticString("isEnabled")] = value->GetIsEnabled();
        flag[Json::StaticString("isSet")] = value->GetIsSet();
    }
    void IntList(FieldKey key, std::vector<int>& value) override {
        // Only this test separates the two list kinds; the writing itself is shared with IntArray.
        if (value.empty()) return;
        IntArray(key, value);
    }
    void IntArray(FieldKey key, std::vector<int>& value) override {
        // The explicit array value matters for an empty vector: without it the member would stay
        // null and be written as null instead of []. The assignment yields the stored member, so
        // the appends below go into the tree and not into a copy.
        Json::Value& list = Member(key) = Json::Value(Json::arrayValue);
        for (const int v : value) list.append(v);
    }
    void IntGroup(std::initializer_list<GroupedInt> members) override {
        for (const auto& member : members) Member(member.key) = member.value;
    }
    void BoolList(FieldKey key, std::vector<bool>& value) override {
        if (value.empty()) return;
        // The new member starts as null and becomes an array at the first append. That is why the
        // empty vector had to return earlier: it would leave a null behind.
        Json::Value& list = Member(key);
        // The loop variable is a real bool because vector<bool> hands out proxy objects, which
        // must become bool before they become JSON values.
        for (const bool v : value) list.append(v);
    }
    void AnyTextList(FieldKey key, std::vector<std::string>& value) override {
        if (value.empty()) return;
        Json::Value& list = Member(key);
        for (const auto& v : value) list.append(v);
    }
    // The part gets the object itself and not a member, so its keys land beside the record's own
    // fields.
    void Parameter(Interface::ISerializableParameter& parameter) override { parameter.Serialize(out_); }

protected:
    void RecordField(FieldKey key, RecordRef record, RecordRule) override { WriteRecordFields(record, Member(key)); }
    void OptionalRecordField(FieldKey key, OptionalRecordRef record) override {
        // get() dereferences the optional, so present() has to be asked first here and in the
        // other visitors.
        if (record.present(record.optional)) WriteRecordFields(record.get(record.optional), Member(key));
    }
    void RecordListField(FieldKey key, RecordListRef records) override {
        const std::size_t count = records.size(records.list);
        if (count == 0) return;
        Json::Value& list = Member(key);
        // Each append returns the element just added and the record is written straight into it. A
        // record that writes no key stays in the list as null, so positions still match the
        // vector.
        for (std::size_t i = 0; i < count; ++i)
            WriteRecordFields(records.at(records.list, i), list.append(Json::Value()));
    }
    // The codec gets the enclosing object and the key, not a ready member, so it can leave the key
    // out altogether.
    void CustomField(FieldKey key, void* field, const CustomCodec& codec) override { codec.write(field, out_, key); }

private:
    // Keys are string literals, so the JSON library need not copy them.
    Json::Value& Member(const char* key) { return out_[Json::StaticString(key)]; }

    Json::Value& out_;
};

// "{key: value, ...}" for log lines. Secrets never leave as text.
class FieldDescriber final : public FieldVisitor {
public:
    // The opening brace is in text_ from the start and the closing one is added to a copy, so a
    // record without fields gives "{}".
    std::string Take() { return text_ + "}"; }

    void Int(FieldKey key, int& value) override { Add(key, std::to_string(value)); }
    void UInt(FieldKey key, std::uint32_t& value) override { Add(key, std::to_string(value)); }
    void Bool(FieldKey key, bool& value) override { Add(key, value ? "true" : "false"); }
    void Text(FieldKey key, std::string& value, Secrecy secrecy) override {
        // The marker replaces the value whatever it holds, so the log doesn't reveal even whether
        // a secret is empty or how long it is.
        Add(key, secrecy == Secrecy::Secret ? std::string("<redacted>") : Quote(value));
    }
    void Bytes(FieldKey key, std::vector<std::uint8_t>& value) override {
        Add(key, "<" + std::to_string(value.size()) + " bytes>");
    }
    void OptionalInt(FieldKey key, std::optional<int>& value) override {
        if (value) Add(key, std::to_string(*value));
    }
    void OptionalBool(FieldKey key, std::optional<bool>& value) override {
        if (value) Add(key, *value ? "true" : "false");
    }
    void AnyText(FieldKey key, std::optional<std::string>& value) override {
        if (value) Add(key, Quote(*value));
    }
    void AnyBool(FieldKey key, std::optional<bool>& value) override {
        if (value) Add(key, *value ? "true" : "false");
    }
    void StrictInt(FieldKey key, int& value) override { Int(key, value); }
    void OptionalStrictInt(FieldKey key, std::optional<int>& value) override { OptionalInt(key, value); }
    void OptionalEnabledFlag(FieldKey key, std::optional<Data::EnabledFlag>& value) override {
        if (value) {
            Add(key, std::string("{isEnabled: ") + (value->GetIsEnabled() ? "true" : "false") +
                         ", isSet: " + (value->GetIsSet() ? "true" : "false") + "}");
        }
    }
    // Lists are logged by length alone, which keeps long ones from flooding the log. An empty list
    // appears as [0], although the JSON writer leaves its key out.
    void IntList(FieldKey key, std::vector<int>& value) override { Count(key, value.size()); }
    void IntArray(FieldKey key, std::vector<int>& value) override { Count(key, value.size()); }
    void IntGroup(std::initializer_list<GroupedInt> members) override {
        for (const auto& member : members) Int(member.key, member.value);
    }
    void BoolList(FieldKey key, std::vector<bool>& value) override { Count(key, value.size()); }
    void AnyTextList(FieldKey key, std::vector<std::string>& value) override { Count(key, value.size()); }
    void Parameter(Interface::ISerializableParameter& parameter) override {
        // An interface part offers no field list to visit, so it is serialized into a temporary
        // value and described from there. If it writes nothing, the value stays null and
        // getMemberNames() returns no names.
        Json::Value scratch;
        parameter.Serialize(scratch);
        for (const auto& name : scratch.getMemberNames()) {
            const Json::Value& v = scratch[name];
            Add(name.c_str(), v.isObject() ? std::string("{...}") : v.asString());
        }
    }

protected:
    // A nested record gets its own describer, so its braces nest, as in {a: 1, b: {c: 2}}, and its
    // secret texts are redacted by the same rule.
    void RecordField(FieldKey key, RecordRef record, RecordRule) override { Add(key, DescribeRecordFields(record)); }
    void OptionalRecordField(FieldKey key, OptionalRecordRef record) override {
        if (record.present(record.optional)) Add(key, DescribeRecordFields(record.get(record.optional)));
    }
    void RecordListField(FieldKey key, RecordListRef records) override { Count(key, records.size(records.list)); }
    void CustomField(FieldKey key, void*, const CustomCodec&) override { Add(key, "..."); }

private:
    // Control characters are escaped so that a name cannot forge log lines.
    static std::string Quote(const std::string& text) {
        std::string quoted = "\"";
        for (const char c : text) {
            // The cast matters where char is signed: the bytes of a non-ASCII UTF-8 character
            // would be negative, compare below 0x20 and be escaped. With it they pass through
            // unchanged.
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                static constexpr char kHex[] = "0123456789abcdef";
                quoted += "\\x";
                // High digit first: a line feed, 0x0a, becomes the four characters \x0a.
                quoted += kHex[(c >> 4) & 0xf];
                quoted += kHex[c & 0xf];
            } else {
                quoted += c;
            }
        }
        return quoted + "\"";
    }
    void Count(const char* key, std::size_t size) { Add(key, "[" + std::to_string(size) + "]"); }
    void Add(const char* key, const std::string& value) {
        text_ += first_ ? "" : ", ";
        first_ = false;
        text_ += key;
        text_ += ": ";
        text_ += value;
    }

    std::string text_ = "{";
    bool first_ = true;
};

// Zeroes secret texts in the record and in its JSON image. The JSON
// library's string buffers are its own heap copies, so writing zeros into
// them is safe; nothing else in the tree changes.
class SecretCleanser final : public FieldVisitor {
public:
    // An image that is not an object is treated as no image, so member lookups give nullptr and
    // only the record's own texts remain to be zeroed.
    SecretCleanser(const Json::Value* json, CleanseTarget what)
        : json_(json && json->isObject() ? json : nullptr), what_(what) {}

    void Int(FieldKey, int&) override {}
    void UInt(FieldKey, std::uint32_t&) override {}
    void Bool(FieldKey, bool&) override {}
    void Text(FieldKey key, std::string& value, Secrecy secrecy) override {
        if (secrecy != Secrecy::Secret) return;
        // Counted before the value is looked at, so an empty secret counts too.
        // DeclaresSecretFields relies on this, as it may be given a record that was never filled.
        ++secrets_;
        // OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is not
        // read again. The string keeps its length and holds zero bytes afterwards; it does not
        // become empty.
        if (what_ == CleanseTarget::FieldsAndImage && !value.empty()) OPENSSL_cleanse(value.data(), value.size());
        // The image is handled under both targets; `what_` decides only about the field.
        if (const Json::Value* member = Member(key); member && member->isString()) {
            const char* begin = nullptr;
            const char* end = nullptr;
            if (member->getString(&begin, &end) && end > begin) {
                // The whole stored length is overwritten, including anything behind a NUL that
                // AcceptString cut off when filling the field. The const_cast is needed because
                // the tree arrives as const and the library offers only read access to the buffer.
                OPENSSL_cleanse(const_cast<char*>(begin), static_cast<std::size_t>(end - begin));
            }
        }
    }
    void Bytes(FieldKey, std::vector<std::uint8_t>&) override {}
    void OptionalInt(FieldKey, std::optional<int>&) override {}
    void OptionalBool(FieldKey, std::optional<bool>&) override {}
    void AnyText(FieldKey, std::optional<std::string>&) override {}
    void AnyBool(FieldKey, std::optional<bool>&) override {}
    void StrictInt(FieldKey, int&) override {}
    void OptionalStrictInt(FieldKey, std::optional<int>&) override {}
    void OptionalEnabledFlag(FieldKey, std::optional<Data::EnabledFlag>&) override {}
    void IntList(FieldKey, std::vector<int>&) override {}
    void IntArray(FieldKey, std::vector<int>&) override {}
    void IntGroup(std::initializer_list<GroupedInt>) override {}
    void BoolList(FieldKey, std::vector<bool>&) override {}
    void AnyTextList(FieldKey, std::vector<std::string>&) override {}
    void Parameter(Interface::ISerializableParameter&) override {}

protected:
    void RecordField(FieldKey key, RecordRef record, RecordRule) override {
        // Goes down record and image together. If the image has no such member, the nested call
        // gets nullptr and still handles the record's own texts.
        CleanseSecretFields(record, Member(key), what_);
    }
    void OptionalRecordField(FieldKey key, OptionalRecordRef record) override {
        if (record.present(record.optional)) CleanseSecretFields(record.get(record.optional), Member(key), what_);
    }
    void RecordListField(FieldKey key, RecordListRef records) override {
        const Json::Value* list = Member(key);
        // Indexing a value that is not an array is an error in the JSON library, so any other type
        // is dropped here.
        if (list != nullptr && !list->isArray()) list = nullptr;
        const std::size_t count = records.size(records.list);
        for (std::size_t i = 0; i < count; ++i) {
            // The bounds test covers an image list shorter than the vector: records past its end
            // are visited without an image.
            const Json::Value* element =
                list && i < list->size() ? &(*list)[static_cast<Json::ArrayIndex>(i)] : nullptr;
            CleanseSecretFields(records.at(records.list, i), element, what_);
        }
    }
    void CustomField(FieldKey, void*, const CustomCodec&) override {}

private:
    const Json::Value* Member(const char* key) const { return json_ ? FindMember(*json_, key) : nullptr; }

public:
    std::size_t Secrets() const { return secrets_; }

private:
    const Json::Value* json_;
    CleanseTarget what_;
    std::size_t secrets_ = 0;
};

} // namespace

void CleanseSecretFields(RecordRef record, const Json::Value* json, CleanseTarget what) {
    SecretCleanser cleanser(json, what);
    record.visit(record.record, cleanser);
}

bool DeclaresSecretFields(RecordRef record) {
    // Without an image to clean, the cleanser only counts (ImageOnly leaves the fields).
    SecretCleanser counter(nullptr, CleanseTarget::ImageOnly);
    record.visit(record.record, counter);
    return counter.Secrets() > 0;
}

namespace {

void ReadObjectFields(const Json::Value& object, RecordRef record) {
    // The index is built once for the object and serves every lookup of the visit. It is declared
    // before the reader, which refers to it, and so is destroyed after it. Nested records come
    // back to this function through the reader, each with an index of its own.
    const ObjectMembers members(object);
    JsonFieldReader reader(members);
    record.visit(record.record, reader);
}

} // namespace

// Walks form a stack per thread, linked through previous_. The pointer is switched in the body,
// after the members are built; if building the index throws, no destructor runs and the thread
// still points at the outer walk.
WalkedObject::WalkedObject(const Json::Value& object) : members_(object), previous_(innermostWalk) {
    innermostWalk = this;
}

// Puts back the walk that was current at construction. This holds only if walks end in reverse
// order of their start and on the thread that started them, as scoped local objects do.
WalkedObject::~WalkedObject() { innermostWalk = previous_; }

// Objects are matched by address, so an equal copy doesn't count as walked. Only the innermost
// walk is compared: while an inner one is active, asking for an outer object gives nullptr and
// callers take their ordinary path.
const ObjectMembers* WalkedObject::Of(const Json::Value& object) {
    const WalkedObject* walk = innermostWalk;
    return walk != nullptr && &walk->members_.Object() == &object ? &walk->members_ : nullptr;
}

std::optional<int> WalkedObject::MessageTypeOf(const Json::Value& object) {
    const WalkedObject* walk = innermostWalk;
    // No value comes back either when the object is not the innermost walked one or when the walk
    // holds no number, so a caller can't tell these two cases apart.
    return walk != nullptr && &walk->members_.Object() == &object ? walk->messageType_ : std::nullopt;
}

void ReadRecordFields(const Json::Value& object, RecordRef record) {
    // When the object is already being walked its index is reused, which saves building a second
    // one for the same members. The result is the same on both paths, only the cost differs.
    if (const ObjectMembers* walked = WalkedObject::Of(object)) {
        JsonFieldReader reader(*walked);
        record.visit(record.record, reader);
        return;
    }
    // A value that is not an object is passed over without an error and the record keeps what it
    // had.
    if (object.isObject()) ReadObjectFields(object, record);
}

void WriteRecordFields(RecordRef record, Json::Value& out) {
    JsonFieldWriter writer(out);
    record.visit(record.record, writer);
}

std::string DescribeRecordFields(RecordRef record) {
    FieldDescriber describer;
    record.visit(record.record, describer);
    return describer.Take();
}

const Json::Value* FindMember(const Json::Value& object, std::string_view key) {
    // Asked first so that lookups in the walked object use its index; other objects go to the
    // library's own search.
    if (const ObjectMembers* walked = WalkedObject::Of(object)) return walked->Find(key);
    // The library's find() accepts only objects and null, so other types must be turned away
    // before it.
    if (!object.isObject()) return nullptr;
    // The key is passed as a begin and end pointer, so a string_view without a terminating NUL
    // works.
    return object.find(key.data(), key.data() + key.size());
}

void ReadRecordMember(const Json::Value& object, const std::string& key, RecordRef record) {
    const Json::Value* member = FindMember(object, key);
    // A missing member and one of another type are treated alike: the record is left as it was.
    if (member != nullptr && member->isObject()) ReadRecordFields(*member, record);
}

void WriteRecordMember(RecordRef record, Json::Value& object, const std::string& key) {
    // `object` must be an object or null, as the library refuses to index other types by key. The
    // member is created before the record is written, so a record that writes no key leaves it as
    // null.
    WriteRecordFields(record, object[key]);
}

} // namespace QuenbyMessages

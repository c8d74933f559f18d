#pragma once
// Field declarations of API messages and records: the one place where the
// reading and writing rules live.
//
// How to add a message class
// --------------------------
// 1. Declare it in its family's header: derive from TavroMessage (or
//    RequestIdMessage of file_messages.h when it carries "requestId"; then
//    Interface::IHasChangeStatistics where it has statistics), hold every
//    field as a plain member whose initialiser is the reader's default, and
//    write the getters and setters. Declare, protected,
//        void VisitFields(FieldVisitor& v) override;
// 2. In the family's .cpp, list the fields once, one line per key, each with
//    the rule that reads it:
//        void ChangeRequest::VisitFields(FieldVisitor& v) {
//            v.Int("type", type_);
//            v.Records("resource", resource_);
//        }
//    Reading, writing (ToJson) and the redacted log text all come from that
//    list. Never index a Json::Value by hand in a class; a shape no rule
//    covers gets a CustomCodec (see below) written once. Change statistics
//    are declared first: v.Parameter(static_cast<IHasChangeStatistics&>(*this)).
//    Passwords and tokens are v.Text(key, field, Secrecy::Secret), and the
//    class's destructor calls CleanseSecrets().
// 3. The reader constructor is one line:
//        ChangeRequest::ChangeRequest(const Json::Value& m) : TavroMessage(m) { ReadFields(m); }
//    A class that reads nothing but its field list (no Parameter, no Custom)
//    may also take a FlatObject (flat_json.h); the factory then reads it
//    without the JSON library's tree whenever the text allows:
//        ChangeRequest::ChangeRequest(const FlatObject& m)
//            : TavroMessage(ToInt(MessageType::ChangeRequest)) { ReadFields(m); }
// 4. Register it in factory.cpp with one line:
//        Register<ChangeRequest>(MessageType::ChangeRequest),
//    Its type number, log name and direction are already in message_types.h;
//    until its class is registered the factory answers NotSupported for it.
// A request for one record or all, a list response, a one-record message or
// a change response with statistics need no field list of their own: derive
// from the shapes in record_messages.h and add the accessor names.
//
// A data record (Data::...) does the same with a non-virtual
//    void VisitFields(FieldVisitor& v);
// and builds its reader and writer from ReadRecord / WriteRecord:
//    explicit Resource(const Json::Value& j) { ReadRecord(j, *this); }
//    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
// Its default constructor must give the reader's defaults: list elements
// are default-constructed and then read.
//
// The rules (R1-R8 and their variants):
//   Int, UInt        R1: isInt values and booleans (0/1); anything else keeps the default.
//   Bool             R2: isInt values (!= 0) and booleans.
//   Text             R3: strings only, cut at the first NUL. Secret texts are redacted in ToText.
//   OptionalInt      R4: as R1, then present; written only when present.
//   OptionalBool     as R2, then present; written only when present.
//   Record           R5: read only from an object; written into its member (null if it writes no key).
//                    RecordRule::ObjectOrNull reads null/missing as the default and
//                    rejects any other type (a read error).
//   OptionalRecord   R5, present only when read from an object; written only when present.
//   Records          R6: read only from an array, object elements only; no key when empty.
//   Bytes            R7: Base64 text; malformed text is a read error (never truncated).
//   AnyText          present when the key exists; any scalar converted to text; arrays
//                    and objects are read errors.
//   AnyBool          present when the key exists; numbers and booleans converted; strings,
//                    arrays and objects are read errors.
//   StrictInt        the JSON library's int conversion: missing/null 0, booleans, reals cut
//                    toward zero; strings, containers and out-of-range numbers are read errors.
//   OptionalStrictInt  StrictInt, applied only when the key exists, then present.
//   OptionalEnabledFlag  an object whose "isEnabled" and "isSet" are both booleans.
//   IntList, BoolList    arrays of R1 / R2 values, other elements skipped; no key when empty.
//   IntArray         IntList, but written as [] when empty.
//   IntGroup         several R1 ints taken together: read only when every key is accepted,
//                    otherwise all keep their defaults; always written.
//   AnyTextList      an array whose elements convert as AnyText; no key when empty.
//   Parameter        an interface part (request id, change statistics) written by its own
//                    Serialize; its reading is done by the interface's constructor.
// A list (of records, values or texts) longer than its bound in
// list_bounds.cpp is a read error, raised before any entry is read.
// Read errors raise an exception out of the reader constructor; the factory
// catches it and reports the message as unreadable.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Json {
class Value;
}

namespace QuenbyMessages {

namespace Interface {
class ISerializableParameter;
}
namespace Data {
class EnabledFlag;
}

class FieldVisitor;

enum class Secrecy { Plain, Secret };
enum class RecordRule { ObjectOnly, ObjectOrNull };

// A record seen through its VisitFields, without knowing its type.
struct RecordRef {
    void* record;
    void (*visit)(void* record, FieldVisitor& visitor);

    template <class T>
    static RecordRef Of(T& record) {
        return {&record, [](void* r, FieldVisitor& v) { static_cast<T*>(r)->VisitFields(v); }};
    }
};

// The largest record a list may hold: a received message is charged this
// much for every object in an array before it is parsed (factory.cpp).
inline constexpr std::size_t kLargestListRecordBytes = 640;

// A std::vector of records seen without knowing the element type.
struct RecordListRef {
    void* list;
    std::size_t (*size)(const void* list);
    RecordRef (*at)(void* list, std::size_t index);
    RecordRef (*append)(void* list);
    void (*reserve)(void* list, std::size_t more);

    template <class T>
    static RecordListRef Of(std::vector<T>& list) {
        static_assert(sizeof(T) <= kLargestListRecordBytes, "raise kLargestListRecordBytes");
        return {&list, [](const void* l) { return static_cast<const std::vector<T>*>(l)->size(); },
                [](void* l, std::size_t i) { return RecordRef::Of((*static_cast<std::vector<T>*>(l))[i]); },
                [](void* l) { return RecordRef::Of(static_cast<std::vector<T>*>(l)->emplace_back()); },
                [](void* l, std::size_t more) {
                    auto* v = static_cast<std::vector<T>*>(l);
                    v->reserve(v->size() + more);
                }};
    }
};

// An optional record: `set` makes it present and returns it.
struct OptionalRecordRef {
    void* optional;
    bool (*present)(const void* optional);
    RecordRef (*get)(void* optional);
    RecordRef (*set)(void* optional);

    template <class T>
    static OptionalRecordRef Of(std::optional<T>& o) {
        return {&o, [](const void* p) { return static_cast<const std::optional<T>*>(p)->has_value(); },
                [](void* p) { return RecordRef::Of(**static_cast<std::optional<T>*>(p)); },
                [](void* p) { return RecordRef::Of(static_cast<std::optional<T>*>(p)->emplace()); }};
    }
};

// The key of a field as its field list writes it, a string literal: its
// length is taken where the list names it (the compiler folds it), so that
// the reader does not measure the key again on every lookup.
class FieldKey {
public:
    constexpr FieldKey(const char* text) : text_(text), size_(std::char_traits<char>::length(text)) {}

    constexpr const char* c_str() const { return text_; }
    constexpr std::size_t size() const { return size_; }
    constexpr operator const char*() const { return text_; }
    constexpr operator std::string_view() const { return {text_, size_}; }

private:
    const char* text_;
    std::size_t size_;
};

// For the few shapes no rule covers. `read` gets the member (nullptr when
// the key is missing); `write` gets the object that holds the key.
struct CustomCodec {
    void (*read)(void* field, const Json::Value* member);
    void (*write)(const void* field, Json::Value& object, const char* key);
};

// One member of an IntGroup.
struct GroupedInt {
    FieldKey key;
    int& value;
};

// IntGroup's rule for every reader: the members are set together, and only
// when each is present and accepted (`intOf` gives a member's value or none).
template <class IntOf>
void ReadIntGroup(std::initializer_list<GroupedInt> members, IntOf intOf) {
    std::vector<int> accepted;
    accepted.reserve(members.size());
    for (const auto& member : members) {
        const std::optional<int> v = intOf(member.key);
        if (!v) return;
        accepted.push_back(*v);
    }
    auto next = accepted.begin();
    for (const auto& member : members) member.value = *next++;
}

// A field list may hand over scalars that live only for the visit (locals
// read back after it); texts, bytes, lists and records it hands over must
// outlive the visit, since the text writer reads them after sorting keys.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Int(FieldKey key, int& value) = 0;
    virtual void UInt(FieldKey key, std::uint32_t& value) = 0;
    virtual void Bool(FieldKey key, bool& value) = 0;
    virtual void Text(FieldKey key, std::string& value, Secrecy secrecy = Secrecy::Plain) = 0;
    virtual void Bytes(FieldKey key, std::vector<std::uint8_t>& value) = 0;
    virtual void OptionalInt(FieldKey key, std::optional<int>& value) = 0;
    virtual void OptionalBool(FieldKey key, std::optional<bool>& value) = 0;
    virtual void AnyText(FieldKey key, std::optional<std::string>& value) = 0;
    virtual void AnyBool(FieldKey key, std::optional<bool>& value) = 0;
    virtual void StrictInt(FieldKey key, int& value) = 0;
    virtual void OptionalStrictInt(FieldKey key, std::optional<int>& value) = 0;
    virtual void OptionalEnabledFlag(FieldKey key, std::optional<Data::EnabledFlag>& value) = 0;
    virtual void IntList(FieldKey key, std::vector<int>& value) = 0;
    virtual void IntArray(FieldKey key, std::vector<int>& value) = 0;
    virtual void IntGroup(std::initializer_list<GroupedInt> members) = 0;
    virtual void BoolList(FieldKey key, std::vector<bool>& value) = 0;
    virtual void AnyTextList(FieldKey key, std::vector<std::string>& value) = 0;
    virtual void Parameter(Interface::ISerializableParameter& parameter) = 0;

    template <class T>
    void Record(FieldKey key, T& record, RecordRule rule = RecordRule::ObjectOnly) {
        RecordField(key, RecordRef::Of(record), rule);
    }
    template <class T>
    void OptionalRecord(FieldKey key, std::optional<T>& record) {
        OptionalRecordField(key, OptionalRecordRef::Of(record));
    }
    template <class T>
    void Records(FieldKey key, std::vector<T>& records) {
        RecordListField(key, RecordListRef::Of(records));
    }
    template <class T>
    void Custom(FieldKey key, T& field, const CustomCodec& codec) {
        CustomField(key, &field, codec);
    }

protected:
    virtual void RecordField(FieldKey key, RecordRef record, RecordRule rule) = 0;
    virtual void OptionalRecordField(FieldKey key, OptionalRecordRef record) = 0;
    virtual void RecordListField(FieldKey key, RecordListRef records) = 0;
    virtual void CustomField(FieldKey key, void* field, const CustomCodec& codec) = 0;
};

// Reads the fields of `record` from a JSON object by their rules.
void ReadRecordFields(const Json::Value& object, RecordRef record);
// Writes the fields of `record` into `out` (which becomes an object as soon
// as the first key is written).
void WriteRecordFields(RecordRef record, Json::Value& out);
// The compact JSON text of what WriteRecordFields writes for `record`, the
// same bytes as the JSON library's writer with no indentation and no
// comments gives for that tree, written without building it; but the
// top-level member `leadingKey`, if given, goes first instead of in key order.
std::string WriteRecordJsonText(RecordRef record, std::string_view leadingKey = {});
// That writer's text of a tree.
std::string WriteCompactJson(const Json::Value& value);
// The member `key` of `object`; nullptr when missing or when `object` is not an object.
const Json::Value* FindMember(const Json::Value& object, std::string_view key);
// R5 on a member of `object`: read only when it holds an object.
void ReadRecordMember(const Json::Value& object, const std::string& key, RecordRef record);
// Writes the record into object[key] (created as null first).
void WriteRecordMember(RecordRef record, Json::Value& object, const std::string& key);
// The fields of `record` as "{key: value, ...}", secrets redacted.
std::string DescribeRecordFields(RecordRef record);
// Zeroes secret texts: those of `record` itself when `what` says so, and,
// when `json` is given, the same texts in that JSON image of it (the parsed
// or written object).
enum class CleanseTarget { FieldsAndImage, ImageOnly };
void CleanseSecretFields(RecordRef record, const Json::Value* json, CleanseTarget what);
// Whether `record` (or a record it holds) has a secret text.
bool DeclaresSecretFields(RecordRef record);

template <class T>
void ReadRecord(const Json::Value& object, T& record) {
    ReadRecordFields(object, RecordRef::Of(record));
}
// Writing does not change the record; visiting needs a mutable reference
// only because the same field list also drives the reader.
template <class T>
void WriteRecord(const T& record, Json::Value& out) {
    WriteRecordFields(RecordRef::Of(const_cast<T&>(record)), out);
}

} // namespace QuenbyMessages

// Compact JSON text written straight from the field lists. Building the tree
// and freeing it cost more than writing it, so the text is produced from the
// fields themselves, byte for byte what the JSON library's compact writer
// gives for the tree WriteRecordFields builds: members in the library's key
// order (bytes compared as unsigned), its escapes, its number digits.

#include <json/json.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <deque>

#include "api/base64.h"
#include "api/fields.h"
#include "api/tavro_message.h"

namespace QuenbyMessages {
namespace {

enum class MemberKind : std::uint8_t {
    Int, // int and unsigned int alike: the digits are the same
    Bool,
    Text,
    Bytes,
    IntArray,
    BoolArray,
    TextArray,
    EnabledFlag,
    Record,
    RecordList,
    Tree, // a part written through the JSON library (parameters, custom codecs)
};

// One member of the object being written, held until its keys are sorted.
// Scalars are copied: a field list may hand over a local made for the visit.
struct PendingMember {
    std::string_view key;
    MemberKind kind;
    union {
        std::int64_t number;
        bool boolean;
        struct {
            bool isEnabled;
            bool isSet;
        } flag;
        const void* field;
        RecordRef record;
        RecordListRef list;
    };
};

// The JSON library's code point reading: no check of continuation bytes,
// U+FFFD for short, overlong, surrogate and over-long-lead sequences.
unsigned CodePointAt(const char*& s, const char* end) {
    constexpr unsigned kReplacement = 0xFFFD;
    const auto byte = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(s[i])); };
    const unsigned first = byte(0);
    if (first < 0x80) return first;
    if (first < 0xE0) {
        if (end - s < 2) return kReplacement;
        const unsigned c = ((first & 0x1F) << 6) | (byte(1) & 0x3F);
        s += 1;
        return c < 0x80 ? kReplacement : c;
    }
    if (first < 0xF0) {
        if (end - s < 3) return kReplacement;
        const unsigned c = ((first & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        s += 2;
        if (c >= 0xD800 && c <= 0xDFFF) return kReplacement;
        return c < 0x800 ? kReplacement : c;
    }
    if (first < 0xF8) {
        if (end - s < 4) return kReplacement;
        const unsigned c =
            ((first & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
        s += 3;
        return c < 0x10000 ? kReplacement : c;
    }
    return kReplacement;
}

void AppendUnicodeEscape(std::string& out, unsigned unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    const char text[] = {
        '\\', 'u', kHex[(unit >> 12) & 0xF], kHex[(unit >> 8) & 0xF], kHex[(unit >> 4) & 0xF], kHex[unit & 0xF]};
    out.append(text, sizeof text);
}

bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    std::size_t plain = 0;
    while (plain < text.size() && IsPlain(static_cast<unsigned char>(text[plain]))) ++plain;
    out.append(text.data(), plain);
    const char* const end = text.data() + text.size();
    for (const char* c = text.data() + plain; c != end; ++c) {
        switch (*c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            unsigned codePoint = CodePointAt(c, end);
            if (codePoint >= 0x20 && codePoint <= 0x7F) {
                out += static_cast<char>(codePoint);
            } else if (codePoint < 0x10000) {
                AppendUnicodeEscape(out, codePoint);
            } else {
                codePoint -= 0x10000;
                AppendUnicodeEscape(out, 0xD800 + ((codePoint >> 10) & 0x3FF));
                AppendUnicodeEscape(out, (codePoint & 0x3FF) + 0xDC00);
            }
        }
        }
    }
    out += '"';
}

template <class Integer>
void AppendInteger(std::string& out, Integer value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

template <class List, class AppendElement>
void AppendArray(std::string& out, const List& list, AppendElement appendElement) {
    out += '[';
    bool first = true;
    for (const auto& element : list) {
        if (!first) out += ',';
        first = false;
        appendElement(element);
    }
    out += ']';
}

// Collects one object's members from its field list, then writes them in key
// order; nested records reuse the same member stack, so a message is written
// with a handful of allocations whatever its size.
class JsonTextWriter final : public FieldVisitor {
public:
    JsonTextWriter(std::string& out, std::string_view leadingKey) : out_(out), leadingKey_(leadingKey) {
        members_.reserve(32);
    }

    // False when one object received a key twice: the tree merges such
    // members, which this writer does not imitate.
    bool Write(RecordRef record) {
        WriteObject(record);
        return !duplicateKey_;
    }

    void Int(FieldKey key, int& value) override { Add(key, MemberKind::Int).number = value; }
    void UInt(FieldKey key, std::uint32_t& value) override { Add(key, MemberKind::Int).number = value; }
    void Bool(FieldKey key, bool& value) override { Add(key, MemberKind::Bool).boolean = value; }
    void Text(FieldKey key, std::string& value, Secrecy) override { Add(key, MemberKind::Text, &value); }
    void Bytes(FieldKey key, std::vector<std::uint8_t>& value) override { Add(key, MemberKind::Bytes, &value); }
    void OptionalInt(FieldKey key, std::optional<int>& value) override {
        if (value) Int(key, *value);
    }
    void OptionalBool(FieldKey key, std::optional<bool>& value) override {
        if (value) Bool(key, *value);
    }
    void AnyText(FieldKey key, std::optional<std::string>& value) override {
        if (value) Add(key, MemberKind::Text, &*value);
    }
    void AnyBool(FieldKey key, std::optional<bool>& value) override { OptionalBool(key, value); }
    void StrictInt(FieldKey key, int& value) override { Int(key, value); }
    void OptionalStrictInt(FieldKey key, std::optional<int>& value) override { OptionalInt(key, value); }
    void OptionalEnabledFlag(FieldKey key, std::optional<Data::EnabledFlag>& value) override {
        if (!value) return;
        PendingMember& member = Add(key, MemberKind::EnabledFlag);
        member.flag.isEnabled = value->GetIsEnabled();
        member.flag.isSet = value->GetIsSet();
    }
    void IntList(FieldKey key, std::vector<int>& value) override {
        if (!value.empty()) IntArray(key, value);
    }
    void IntArray(FieldKey key, std::vector<int>& value) override { Add(key, MemberKind::IntArray, &value); }
    void IntGroup(std::initializer_list<GroupedInt> members) override {
        for (const auto& member : members) Int(member.key, member.value);
    }
    void BoolList(FieldKey key, std::vector<bool>& value) override {
        if (!value.empty()) Add(key, MemberKind::BoolArray, &value);
    }
    void AnyTextList(FieldKey key, std::vector<std::string>& value) override {
        if (!value.empty()) Add(key, MemberKind::TextArray, &value);
    }
    void Parameter(Interface::ISerializableParameter& parameter) override {
        Json::Value& tree = trees_.emplace_back();
        parameter.Serialize(tree);
        AddTreeMembers(tree);
    }

protected:
    void RecordField(FieldKey key, RecordRef record, RecordRule) override {
        Add(key, MemberKind::Record).record = record;
    }
    void OptionalRecordField(FieldKey key, OptionalRecordRef record) override {
        if (record.present(record.optional)) RecordField(key, record.get(record.optional), RecordRule::ObjectOnly);
    }
    void RecordListField(FieldKey key, RecordListRef records) override {
        if (records.size(records.list) == 0) return;
        Add(key, MemberKind::RecordList).list = records;
    }
    void CustomField(FieldKey key, void* field, const CustomCodec& codec) override {
        Json::Value& tree = trees_.emplace_back(Json::objectValue);
        codec.write(field, tree, key);
        AddTreeMembers(tree);
    }

private:
    PendingMember& Add(std::string_view key, MemberKind kind) {
        PendingMember& member = members_.emplace_back();
        member.key = key;
        member.kind = kind;
        return member;
    }
    void Add(std::string_view key, MemberKind kind, const void* field) { Add(key, kind).field = field; }

    void AddTreeMembers(const Json::Value& tree) {
        if (!tree.isObject()) return;
        for (auto it = tree.begin(); it != tree.end(); ++it) {
            const char* end = nullptr;
            const char* name = it.memberName(&end);
            Add(std::string_view(name, static_cast<std::size_t>(end - name)), MemberKind::Tree, &*it);
        }
    }

    // Insertion sort: objects have a few members, often nearly in order.
    void SortByKey(std::size_t first, std::size_t end) {
        for (std::size_t i = first + 1; i < end; ++i) {
            const PendingMember member = members_[i];
            std::size_t j = i;
            for (; j > first && member.key < members_[j - 1].key; --j) members_[j] = members_[j - 1];
            members_[j] = member;
            // An equal key stops the shift, so a repeat lands right after its twin.
            if (j > first && members_[j - 1].key == member.key) duplicateKey_ = true;
        }
    }

    // The top-level member of the leading key goes first, the rest keep their order.
    void LeadWith(std::size_t end) {
        const auto begin = members_.begin();
        const auto last = begin + static_cast<std::ptrdiff_t>(end);
        const auto lead = std::find_if(begin, last, [this](const PendingMember& m) { return m.key == leadingKey_; });
        if (lead != last) std::rotate(begin, lead, lead + 1);
    }

    // A record that writes no key stays null, as its tree member does.
    void WriteObject(RecordRef record) {
        const std::size_t first = members_.size();
        record.visit(record.record, *this);
        const std::size_t end = members_.size();
        if (first == end) {
            out_ += "null";
            return;
        }
        SortByKey(first, end);
        if (first == 0 && !leadingKey_.empty()) LeadWith(end);
        out_ += '{';
        for (std::size_t i = first; i < end; ++i) {
            // A copy: nested objects push onto the same stack, which may move it.
            const PendingMember member = members_[i];
            if (i != first) out_ += ',';
            AppendQuoted(out_, member.key);
            out_ += ':';
            WriteValue(member);
        }
        out_ += '}';
        members_.resize(first);
    }

    void WriteValue(const PendingMember& member) {
        switch (member.kind) {
        case MemberKind::Int: AppendInteger(out_, member.number); break;
        case MemberKind::Bool: AppendBool(out_, member.boolean); break;
        case MemberKind::Text: AppendQuoted(out_, *static_cast<const std::string*>(member.field)); break;
        case MemberKind::Bytes:
            AppendQuoted(out_, Base64Encode(*static_cast<const std::vector<std::uint8_t>*>(member.field)));
            break;
        case MemberKind::IntArray:
            AppendArray(out_, *static_cast<const std::vector<int>*>(member.field),
                        [this](int v) { AppendInteger(out_, v); });
            break;
        case MemberKind::BoolArray:
            AppendArray(out_, *static_cast<const std::vector<bool>*>(member.field),
                        [this](bool v) { AppendBool(out_, v); });
            break;
        case MemberKind::TextArray:
            AppendArray(out_, *static_cast<const std::vector<std::string>*>(member.field),
                        [this](const std::string& v) { AppendQuoted(out_, v); });
            break;
        case MemberKind::EnabledFlag:
            out_ += "{\"isEnabled\":";
            AppendBool(out_, member.flag.isEnabled);
            out_ += ",\"isSet\":";
            AppendBool(out_, member.flag.isSet);
            out_ += '}';
            break;
        case MemberKind::Record: WriteObject(member.record); break;
        case MemberKind::RecordList: {
            const RecordListRef& list = member.list;
            const std::size_t count = list.size(list.list);
            out_ += '[';
            for (std::size_t i = 0; i < count; ++i) {
                if (i != 0) out_ += ',';
                WriteObject(list.at(list.list, i));
            }
            out_ += ']';
            break;
        }
        case MemberKind::Tree: out_ += WriteCompactJson(*static_cast<const Json::Value*>(member.field)); break;
        }
    }

    std::string& out_;
    std::string_view leadingKey_;
    std::vector<PendingMember> members_;
    std::deque<Json::Value> trees_; // parts written through the library, alive until the text is done
    bool duplicateKey_ = false;
};

} // namespace

std::string WriteCompactJson(const Json::Value& value) {
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["commentStyle"] = "None";
        b["indentation"] = "";
        return b;
    }();
    return Json::writeString(builder, value);
}

std::string WriteRecordJsonText(RecordRef record, std::string_view leadingKey) {
    std::string text;
    if (JsonTextWriter(text, leadingKey).Write(record)) return text;
    Json::Value tree;
    WriteRecordFields(record, tree);
    return WriteCompactJson(tree);
}

} // namespace QuenbyMessages

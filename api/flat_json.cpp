/*
 * Turns a JSON text into one table of nodes in document order and fills records from it, without
 * building a tree. Parse runs the Parser once; false means the text is left to the JSON library,
 * which includes valid JSON such as decimals or escaped names. ReadFlatRecordFields then visits a
 * record with a FlatFieldReader, which finds keys with Find and decodes strings on demand, calling
 * itself for nested records. Failure is one flag in the table shared by all nested readers: once
 * set, lookups find nothing, so the caller must check it after reading.
 */
#include "api/flat_json.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>

#include "api/base64.h"
#include "api/fields.h"
#include "api/list_bounds.h"
#include "api/read_error.h"
#include "api/tavro_message.h"

namespace QuenbyMessages {
namespace {

// Bytes that end a run of plain string bytes: the quote, the backslash and
// the control characters, which the library takes raw but this reader leaves to it.
constexpr auto kStringStops = [] {
    // Indexed by byte value as unsigned. Bytes from 0x80 up stay false, so UTF-8 text passes
    // through as plain bytes.
    std::array<bool, 256> stops{};
    for (int c = 0; c < 0x20; ++c) stops[c] = true;
    stops['"'] = true;
    stops['\\'] = true;
    return stops;
}();

// Nesting this close to the library's limit is left to the library, which decides it, and so
// is any nesting deeper than API messages have, whatever the limit: the reader recurses.
constexpr unsigned kDepthMargin = 8;
// Counts containers, the outermost object being 1.
constexpr unsigned kDeepestFlat = 64;
// 18 digits cannot overflow a 64-bit integer, whatever their sign.
constexpr std::size_t kMostDigits = 18;

// Returns -1 for a character that is no hex digit, so callers can tell it from the digit 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The four hex digits after "\u" at `at`, or nothing.
std::optional<unsigned> ReadHex4(const char* at, const char* end) {
    // The length is tested first, so an escape cut off by the end of the text is refused without
    // reading past it.
    if (end - at < 4) return std::nullopt;
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = HexDigit(at[i]);
        if (digit < 0) return std::nullopt;
        // Each step shifts by one hex digit: "00e9" runs through 0, 0, 14 and ends at 14 * 16 + 9
        // = 233.
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// The two halves of a UTF-16 pair have separate ranges, so a unit can never be both.
bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A "\u" escape of a high surrogate at `at`, followed at once by one of a low surrogate.
bool PairedAt(const char* at, const char* end) {
    // Two escapes of six characters make 12, with the second backslash at offset 6. The length
    // test comes first and guards the indexing after it.
    if (end - at < 12 || at[0] != '\\' || at[1] != 'u' || at[6] != '\\' || at[7] != 'u') return false;
    const auto high = ReadHex4(at + 2, end);
    const auto low = ReadHex4(at + 8, end);
    return high && low && IsHighSurrogate(*high) && IsLowSurrogate(*low);
}

constexpr unsigned kReplacementCharacter = 0xFFFD;

// Writes one to four bytes by the size of cp, which callers keep at or below 0x10FFFF. U+00E9
// takes the second branch: 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp <= 0x7F) {
        out += static_cast<char>(cp);
    } else if (cp <= 0x7FF) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp <= 0xFFFF) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

// Recursive descent over a single cursor, at_. A method that reads a value starts on its first
// byte and, on success, leaves the cursor just past its end and its nodes in the table. After a
// false the cursor and the table are left half done, so the nodes count only when Run returns
// true.
class FlatJson::Parser {
public:
    Parser(std::string_view text, unsigned depthLimit, std::vector<FlatNode>& nodes)
        : at_(text.data()), begin_(text.data()), end_(text.data() + text.size()), depthLimit_(depthLimit),
          nodes_(nodes) {}

    bool Run() {
        SkipSpace();
        // The root has to be an object. It becomes node 0, and since no member value can have that
        // index, Find can use 0 for a missing key.
        if (at_ == end_ || *at_ != '{' || !Value(0)) return false;
        SkipSpace();
        // Anything but white space after the root refuses the text.
        return at_ == end_;
    }

private:
    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }
    bool At(char c) const { return at_ != end_ && *at_ == c; }

    // Gives back an index and not a reference, because a later push may move the nodes.
    std::uint32_t Push(FlatKind kind) {
        const auto index = static_cast<std::uint32_t>(nodes_.size());
        FlatNode node{};
        node.kind = kind;
        // Right as it stands for a scalar or string, which is one node long; Container corrects it
        // for itself once its children are known.
        node.next = index + 1;
        nodes_.push_back(node);
        return index;
    }

    bool Value(unsigned depth) {
        if (at_ == end_) return false;
        switch (*at_) {
        // The depth grows only on entering a container, and Container compares it with the limit
        // before reading further.
        case '{': return Container(depth + 1, FlatKind::Object, '}');
        case '[': return Container(depth + 1, FlatKind::Array, ']');
        case '"': return String(false);
        case 't': return Literal("true", FlatKind::True);
        case 'f': return Literal("false", FlatKind::False);
        case 'n': return Literal("null", FlatKind::Null);
        // Takes whatever is left, including bytes that start no value; Integer refuses those
        // because it finds no digits.
        default: return Integer();
        }
    }

    // Pushes its own node before its children, so a subtree lies in one unbroken run. {"a":[1,2]}
    // gives the object at 0, the name at 1, the array at 2 and the numbers at 3 and 4; both
    // containers end with next = 5.
    bool Container(unsigned depth, FlatKind kind, char close) {
        if (depth > depthLimit_) return false;
        const std::uint32_t self = Push(kind);
        ++at_;
        SkipSpace();
        std::uint32_t count = 0;
        if (At(close)) {
            ++at_;
        } else {
            for (;;) {
                if (kind == FlatKind::Object) {
                    // A name is pushed as a node of its own, directly before its value; Find
                    // relies on that pairing.
                    if (!At('"') || !String(true)) return false;
                    SkipSpace();
                    if (!At(':')) return false;
                    ++at_;
                    SkipSpace();
                }
                if (!Value(depth)) return false;
                ++count;
                SkipSpace();
                if (At(',')) {
                    ++at_;
                    SkipSpace();
                    // A trailing comma is refused on the next round: an object then misses the
                    // quote of a name, an array misses a value.
                    continue;
                }
                if (!At(close)) return false;
                ++at_;
                break;
            }
        }
        // Fetched by index only now, after the children were pushed. The size counts members or
        // elements, not nodes, so a name and its value count once.
        FlatNode& node = nodes_[self];
        node.size = count;
        node.next = static_cast<std::uint32_t>(nodes_.size());
        return true;
    }

    // Records where the string lies, without its quotes, and decodes nothing. An escaped quote
    // does not end it, because Escape steps over both characters.
    bool String(bool isName) {
        const char* const start = ++at_;
        bool escaped = false;
        for (;;) {
            while (at_ != end_ && !kStringStops[static_cast<unsigned char>(*at_)]) ++at_;
            if (at_ == end_) return false;
            if (*at_ == '"') break;
            // A control character stops the reading here, and so does a backslash in a name. Names
            // are thus free of escapes, which lets Find compare raw bytes.
            if (*at_ != '\\' || isName) return false;
            escaped = true;
            if (!Escape()) return false;
        }
        const std::uint32_t self = Push(FlatKind::String);
        FlatNode& node = nodes_[self];
        node.escaped = escaped;
        // The casts lose nothing, as Parse refuses texts whose length could exceed 32 bits.
        node.offset = static_cast<std::uint32_t>(start - begin_);
        node.size = static_cast<std::uint32_t>(at_ - start);
        ++at_;
        return true;
    }

    // Checks the escape at the backslash and steps past it.
    bool Escape() {
        if (end_ - at_ < 2) return false;
        switch (at_[1]) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't': at_ += 2; return true;
        case 'u': break;
        default: return false;
        }
        // Digits are checked now so that Text can later use the result of ReadHex4 without testing
        // it.
        if (!ReadHex4(at_ + 2, end_)) return false;
        // An unpaired surrogate reads as U+FFFD (see Text); a pair is stepped over whole.
        at_ += PairedAt(at_, end_) ? 12 : 6;
        return true;
    }

    // Does not look at what follows the word: in "truex" the x is refused by Container, which
    // expects a comma or its closing bracket.
    bool Literal(std::string_view word, FlatKind kind) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0) {
            return false;
        }
        at_ += word.size();
        Push(kind);
        return true;
    }

    // Value has already made sure there is a byte to look at.
    bool Integer() {
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        const char* const digits = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
        const auto count = static_cast<std::size_t>(at_ - digits);
        // No digits, more than 18 digits, or a leading zero as in "007" refuse the text; a lone
        // "0" passes.
        if (count == 0 || count > kMostDigits || (count > 1 && *digits == '0')) return false;
        // Numbers such as 12.5 or 1e3 are not cut to their integer part; they send the whole text
        // to the library.
        if (At('.') || At('e') || At('E')) return false;
        std::int64_t value = 0;
        for (const char* d = digits; d != at_; ++d) value = value * 10 + (*d - '0');
        nodes_[Push(FlatKind::Int)].integer = negative ? -value : value;
        return true;
    }

    const char* at_;
    const char* const begin_;
    const char* const end_;
    const unsigned depthLimit_;
    std::vector<FlatNode>& nodes_;
};

// A table can be parsed into again: nodes and the failure flag of the last text are dropped first.
// Use the nodes only after true.
bool FlatJson::Parse(std::string_view text, unsigned maxDepth) {
    nodes_.clear();
    failed_ = false;
    text_ = text;
    // The size bound keeps offsets and node indexes within 32 bits. The depth test also keeps the
    // subtraction below from wrapping around zero.
    if (text.size() >= std::numeric_limits<std::uint32_t>::max() / 2 || maxDepth <= kDepthMargin) return false;
    // Every value but the last needs a separator after it, so no text holds more than one in
    // two bytes: the table is taken once, before reading, at most 12 bytes per byte of text
    // (less than the size guard allows the library's tree), and pages never written stay free.
    nodes_.reserve(text.size() / 2 + 2);
    // The lower bound wins: a maxDepth of 20 allows 12 levels, and one of 1000 allows 64.
    return Parser(text, std::min(maxDepth - kDepthMargin, kDeepestFlat), nodes_).Run();
}

// Expects the index of an object node and gives that of the value, or 0 if the key is missing. It
// walks all members, so the last duplicate wins: for {"a":1,"a":2} it returns 4, the node of the
// 2.
std::uint32_t FlatJson::Find(std::uint32_t object, std::string_view key) const {
    const FlatNode& holder = nodes_[object];
    std::uint32_t found = 0;
    std::uint32_t at = object + 1;
    for (std::uint32_t n = 0; n < holder.size; ++n) {
        const FlatNode& name = nodes_[at];
        if (name.size == key.size() && std::memcmp(text_.data() + name.offset, key.data(), key.size()) == 0) {
            found = at + 1;
        }
        // Jumps from the value past its whole subtree, so names inside nested objects are not
        // mistaken for members of this one.
        at = nodes_[at + 1].next;
    }
    return found;
}

std::string FlatJson::Text(const FlatNode& node) const {
    const char* at = text_.data() + node.offset;
    const char* const end = at + node.size;
    // Without escapes the written bytes are already the value.
    if (!node.escaped) return std::string(at, end);
    std::string out;
    // Enough for the result, as decoding never lengthens: six characters of an escape give at most
    // three bytes, and a pair of twelve gives four.
    out.reserve(node.size);
    while (at != end) {
        if (*at != '\\') {
            out += *at++;
            continue;
        }
        // The parser accepted this escape, so a character does follow the backslash.
        const char c = at[1];
        at += 2;
        switch (c) {
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            // The parser checked the digits.
            const bool paired = PairedAt(at - 2, end);
            unsigned cp = *ReadHex4(at, end);
            at += 4;
            if (paired) {
                // Each half gives ten bits. For d83d and de00 that is 0x10000 + (0x3D << 10) +
                // 0x200 = 0x1F600. The cursor stands on the second backslash, so its digits begin
                // two further on.
                cp = 0x10000 + ((cp & 0x3FF) << 10) + (*ReadHex4(at + 2, end) & 0x3FF);
                at += 6;
            } else if (IsHighSurrogate(cp) || IsLowSurrogate(cp)) {
                // A lone half has no valid UTF-8 form, so U+FFFD takes its place.
                cp = kReplacementCharacter;
            }
            AppendUtf8(out, cp);
            break;
        }
        default: out += c; break; // '"', '\\' and '/'
        }
    }
    return out;
}

// Returns nothing when the text needs no change, so a caller can go on with the original and a
// copy is made just for a repair.
std::optional<std::string> WithUnpairedSurrogatesReplaced(std::string_view text) {
    std::optional<std::string> repaired;
    if (text.empty()) return repaired;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* at = begin;
    while ((at = static_cast<const char*>(std::memchr(at, '\\', static_cast<std::size_t>(end - at)))) != nullptr) {
        // A backslash as the last byte starts no complete escape, so the scan ends.
        if (end - at < 2) break;
        if (at[1] != 'u') {
            at += 2; // one escape, whatever it is: "\\ud800" is a backslash and "ud800"
            continue;
        }
        if (PairedAt(at, end)) {
            at += 12;
            continue;
        }
        const auto unit = ReadHex4(at + 2, end);
        if (unit && (IsHighSurrogate(*unit) || IsLowSurrogate(*unit))) {
            if (!repaired) repaired.emplace(text);
            repaired->replace(static_cast<std::size_t>(at - begin) + 2, 4, "fffd");
        }
        // Steps over the backslash and the u alone; the search finds the next backslash from
        // there.
        at += 2;
    }
    return repaired;
}

std::optional<int> AcceptFlatInt(const FlatNode& v) {
    switch (v.kind) {
    case FlatKind::Int:
        // Out of range counts as no int and is not truncated: 3000000000 gives nothing where int
        // has 32 bits.
        if (v.integer < std::numeric_limits<int>::min() || v.integer > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(v.integer);
    // Booleans count as numbers, while null, strings and containers give nothing.
    case FlatKind::True: return 1;
    case FlatKind::False: return 0;
    default: return std::nullopt;
    }
}

std::optional<int> AcceptFlatInt(const FlatObject& object, std::string_view key) {
    const std::uint32_t at = object.json.Find(object.node, key);
    // Index 0 means the key is missing, which looks to the caller the same as a value of the wrong
    // kind.
    return at == 0 ? std::nullopt : AcceptFlatInt(object.json.Node(at));
}

namespace {

// R2 on a flat value.
std::optional<bool> AcceptFlatBool(const FlatNode& v) {
    if (v.kind == FlatKind::True || v.kind == FlatKind::False) return v.kind == FlatKind::True;
    // Any nonzero int is true. A number outside int range gives nothing, whereas AnyBool below
    // would take it as true.
    if (const auto n = AcceptFlatInt(v)) return *n != 0;
    return std::nullopt;
}

// The field reader of fields.cpp on a flat table. Where the library's
// conversion would raise, or a reader would refuse the message, it fails
// the table, and from then on reads nothing.
class FlatFieldReader final : public FieldVisitor {
public:
    FlatFieldReader(FlatJson& json, std::uint32_t object) : json_(json), object_(object) {}

    // An absent key or unsuitable value leaves the member as it was, so its default survives.
    // Nothing fails here.
    void Int(FieldKey key, int& value) override {
        if (const auto* m = Find(key)) {
            if (auto v = AcceptFlatInt(*m)) value = *v;
        }
    }
    // Goes through int, so -1 arrives as 4294967295.
    void UInt(FieldKey key, std::uint32_t& value) override {
        if (const auto* m = Find(key)) {
            if (auto v = AcceptFlatInt(*m)) value = static_cast<std::uint32_t>(*v);
        }
    }
    void Bool(FieldKey key, bool& value) override {
        if (const auto* m = Find(key)) {
            if (auto v = AcceptFlatBool(*m)) value = *v;
        }
    }
    void Text(FieldKey key, std::string& value, Secrecy) override {
        const auto* m = Find(key);
        if (m == nullptr || m->kind != FlatKind::String) return;
        value = json_.Text(*m);
        // R3: cut at the first NUL, which only an escape can write.
        if (m->escaped) value.resize(std::strlen(value.c_str()));
    }
    void Bytes(FieldKey key, std::vector<std::uint8_t>& value) override {
        const auto* m = Find(key);
        if (m == nullptr || m->kind != FlatKind::String) return;
        // Decoded where it lies when nothing is escaped: a file message then
        // holds its text and its bytes, never a copy of its Base64 too.
        auto bytes = Base64DecodeChecked(m->escaped ? std::string_view(json_.Text(*m)) : json_.Written(*m));
        // Bad Base64 fails the table, with value untouched. The string made for escaped input
        // lived until the decoder returned, and the result owns its bytes.
        if (!bytes) return json_.Fail();
        value = std::move(*bytes);
    }
    void OptionalInt(FieldKey key, std::optional<int>& value) override {
        if (const auto* m = Find(key)) {
            if (auto v = AcceptFlatInt(*m)) value = *v;
        }
    }
    void OptionalBool(FieldKey key, std::optional<bool>& value) override {
        if (const auto* m = Find(key)) {
            if (auto v = AcceptFlatBool(*m)) value = *v;
        }
    }
    void AnyText(FieldKey key, std::optional<std::string>& value) override {
        if (const auto* m = Find(key)) {
            if (auto text = AnyTextOf(*m)) value = std::move(*text);
        }
    }
    // Null counts as false here, while a string, array or object fails the table.
    void AnyBool(FieldKey key, std::optional<bool>& value) override {
        const auto* m = Find(key);
        if (m == nullptr) return;
        switch (m->kind) {
        case FlatKind::Null: value = false; return;
        case FlatKind::True: value = true; return;
        case FlatKind::False: value = false; return;
        case FlatKind::Int: value = m->integer != 0; return;
        default: return json_.Fail();
        }
    }
    void StrictInt(FieldKey key, int& value) override {
        const auto* m = Find(key);
        // Reset before the lookup result is used: a missing key gives 0, unlike Int, which keeps
        // the old value.
        value = 0;
        if (m != nullptr) {
            if (auto v = StrictIntOf(*m)) value = *v;
        }
    }
    void OptionalStrictInt(FieldKey key, std::optional<int>& value) override {
        if (const auto* m = Find(key)) {
            // A null becomes 0 through StrictIntOf; only a missing key or a failure leaves the
            // optional as it was.
            if (auto v = StrictIntOf(*m)) value = *v;
        }
    }
    void OptionalEnabledFlag(FieldKey key, std::optional<Data::EnabledFlag>& value) override {
        const std::uint32_t at = FindIndex(key);
        if (at == 0 || json_.Node(at).kind != FlatKind::Object) return;
        const std::uint32_t isEnabled = json_.Find(at, "isEnabled");
        const std::uint32_t isSet = json_.Find(at, "isSet");
        // Both members must be present and be real booleans; {"isEnabled":true} alone, or a 1 in
        // place of true, leaves the value unchanged.
        if (isEnabled == 0 || isSet == 0) return;
        const FlatKind enabled = json_.Node(isEnabled).kind;
        const FlatKind set = json_.Node(isSet).kind;
        if ((enabled == FlatKind::True || enabled == FlatKind::False) &&
            (set == FlatKind::True || set == FlatKind::False)) {
            value = Data::EnabledFlag(enabled == FlatKind::True, set == FlatKind::True);
        }
    }
    // Appends without clearing, and skips elements that are no int: [1,"x",true] adds 1 and 1.
    void IntList(FieldKey key, std::vector<int>& value) override {
        ForEachListed(key, [&](const FlatNode& element) {
            if (auto v = AcceptFlatInt(element)) value.push_back(*v);
        });
    }
    void IntArray(FieldKey key, std::vector<int>& value) override { IntList(key, value); }
    // Supplies the lookup alone; a missing key and a value that is no int both give nothing.
    void IntGroup(std::initializer_list<GroupedInt> members) override {
        ReadIntGroup(members, [this](FieldKey key) {
            const auto* m = Find(key);
            return m ? AcceptFlatInt(*m) : std::nullopt;
        });
    }
    void BoolList(FieldKey key, std::vector<bool>& value) override {
        ForEachListed(key, [&](const FlatNode& element) {
            if (auto v = AcceptFlatBool(element)) value.push_back(*v);
        });
    }
    // Scalars become text, but a nested array or object fails the table and ends the loop.
    void AnyTextList(FieldKey key, std::vector<std::string>& value) override {
        ForEachListed(key, [&](const FlatNode& element) {
            if (auto text = AnyTextOf(element)) value.push_back(std::move(*text));
        });
    }
    // Interface parts read themselves from the library's tree in their constructors.
    void Parameter(Interface::ISerializableParameter&) override { json_.Fail(); }

protected:
    void RecordField(FieldKey key, RecordRef record, RecordRule rule) override {
        const std::uint32_t at = FindIndex(key);
        if (at == 0) return;
        const FlatKind kind = json_.Node(at).kind;
        if (kind == FlatKind::Object) {
            // The nested reader works on the same table, so a failure inside the record also stops
            // this one.
            ReadFlatRecordFields({json_, at}, record);
        } else if (rule == RecordRule::ObjectOrNull && kind != FlatKind::Null) {
            // Under ObjectOrNull a string or number is an error; under another rule it is ignored
            // like null.
            json_.Fail();
        }
    }
    // set is called only once an object is found, so null or a missing key leaves the optional
    // alone.
    void OptionalRecordField(FieldKey key, OptionalRecordRef record) override {
        const std::uint32_t at = FindIndex(key);
        if (at != 0 && json_.Node(at).kind == FlatKind::Object) {
            ReadFlatRecordFields({json_, at}, record.set(record.optional));
        }
    }
    void RecordListField(FieldKey key, RecordListRef records) override {
        const std::uint32_t at = FindIndex(key);
        if (at == 0) return;
        // The reference holds while the records are read, because reading adds no nodes.
        const FlatNode& list = json_.Node(at);
        if (list.kind != FlatKind::Array || !Fits(key, list.size) || list.size == 0) return;
        // As the tree's reader: a long list reserves its objects only, a short one whole.
        std::size_t objects = list.size;
        // Lists of up to 16 elements reserve their full length. A longer one is counted first, so
        // 1000 nulls reserve room for no records.
        if (list.size > kReservedWhole) {
            objects = 0;
            for (std::uint32_t e = at + 1; e != list.next; e = json_.Node(e).next) {
                objects += json_.Node(e).kind == FlatKind::Object;
            }
        }
        records.reserve(records.list, objects);
        // Elements that are no objects are skipped. A failure ends the loop, but records appended
        // so far stay in the list.
        for (std::uint32_t e = at + 1; e != list.next && !json_.Failed(); e = json_.Node(e).next) {
            if (json_.Node(e).kind == FlatKind::Object) ReadFlatRecordFields({json_, e}, records.append(records.list));
        }
    }
    // A codec reads the library's tree.
    void CustomField(FieldKey, void*, const CustomCodec&) override { json_.Fail(); }

private:
    // Field lookups start here, which is what makes a failed table read as if it had no keys.
    std::uint32_t FindIndex(FieldKey key) const { return json_.Failed() ? 0 : json_.Find(object_, key); }
    const FlatNode* Find(FieldKey key) const {
        const std::uint32_t at = FindIndex(key);
        return at == 0 ? nullptr : &json_.Node(at);
    }

    // The list bound; a list past it fails the table.
    bool Fits(FieldKey key, std::size_t length) {
        // Turns the exception for an overlong list into the failure flag, as this reader reports
        // errors through the table.
        try {
            CheckListLength(key, length);
            return true;
        } catch (const MessageReadError&) {
            json_.Fail();
            return false;
        }
    }
    template <class Each>
    void ForEachListed(FieldKey key, Each each) {
        const std::uint32_t at = FindIndex(key);
        if (at == 0) return;
        const FlatNode& list = json_.Node(at);
        if (list.kind != FlatKind::Array || !Fits(key, list.size)) return;
        // Following next steps over nested elements whole. An empty array has next = at + 1, so
        // the loop does not run.
        for (std::uint32_t e = at + 1; e != list.next && !json_.Failed(); e = json_.Node(e).next) each(json_.Node(e));
    }

    // The library's string conversion; containers fail.
    std::optional<std::string> AnyTextOf(const FlatNode& v) {
        switch (v.kind) {
        case FlatKind::Null: return std::string();
        case FlatKind::True: return std::string("true");
        case FlatKind::False: return std::string("false");
        case FlatKind::Int: return std::to_string(v.integer);
        case FlatKind::String: return json_.Text(v);
        // Returning nothing also keeps the caller from storing a half-made value.
        default: json_.Fail(); return std::nullopt;
        }
    }
    // The library's int conversion; values it refuses fail.
    std::optional<int> StrictIntOf(const FlatNode& v) {
        switch (v.kind) {
        // Null is 0 here, although AcceptFlatInt gives nothing for it.
        case FlatKind::Null: return 0;
        case FlatKind::True:
        case FlatKind::False:
        case FlatKind::Int:
            if (auto n = AcceptFlatInt(v)) return n;
            // Reached by a number outside int range, which then fails like a string or container
            // would.
            break;
        default: break;
        }
        json_.Fail();
        return std::nullopt;
    }

    // As in the tree's reader.
    static constexpr std::uint32_t kReservedWhole = 16;

    // A reference, not a copy: nested readers and the caller all see the same failure flag.
    FlatJson& json_;
    const std::uint32_t object_;
};

} // namespace

// Entry point and recursion step in one. A table that has failed, or a node that is no object,
// leaves the record untouched; otherwise visit hands each field of the record to the reader.
void ReadFlatRecordFields(const FlatObject& object, RecordRef record) {
    if (object.json.Failed() || object.json.Node(object.node).kind != FlatKind::Object) return;
    FlatFieldReader reader(object.json, object.node);
    record.visit(record.record, reader);
}

} // namespace QuenbyMessages

#pragma once
// A reader of JSON text into one flat table of values, for the message
// classes whose field lists can be read without the JSON library's tree
// (their constructor from a FlatObject). It takes a plain subset of JSON
// and refuses the rest: whatever it takes reads exactly as the library
// reads it, and the factory hands what it refuses (or what a field list
// cannot take from it) to the library, whose answer and error text stand.
// Plain values for one thread: a table is read on the thread that parsed it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuenbyMessages {

struct RecordRef;

enum class FlatKind : std::uint8_t { Null, False, True, Int, String, Array, Object };

// One value. Containers are followed by their contents (an object by name and
// value pairs), and `next` is the index past the whole value.
struct FlatNode {
    FlatKind kind;
    bool escaped;       // a string written with backslash escapes
    std::uint32_t size; // a string's written length, the entries of an array or object
    std::uint32_t next;
    union {
        std::int64_t integer;
        std::uint32_t offset; // where a string's written bytes start in the text
    };
};

class FlatJson {
public:
    // Takes only: objects, arrays, strings without raw control characters
    // (escapes valid, none in names), true, false, null,
    // and integers of at most 18 digits without leading zeros; nesting at
    // most `maxDepth` less a margin (and never past 64); nothing after the value. Anything else
    // gives false, as does a text too long to index.
    bool Parse(std::string_view text, unsigned maxDepth);

    const FlatNode& Node(std::uint32_t index) const { return nodes_[index]; }
    // The value under `key` in the object at `object` (the last one of that name, as the JSON
    // library keeps it), or 0 when missing; index 0 is the root, never a member.
    std::uint32_t Find(std::uint32_t object, std::string_view key) const;
    // A string's text with its escapes decoded: a high surrogate joins only
    // the low surrogate escaped right after it, and each surrogate left
    // unpaired reads as one U+FFFD.
    std::string Text(const FlatNode& node) const;
    // A string's bytes as written, escapes and all: for a string without
    // escapes its text, read in place (a file's Base64 is not copied).
    std::string_view Written(const FlatNode& node) const { return text_.substr(node.offset, node.size); }

    // A field list met a value it cannot read here; it stays failed.
    void Fail() { failed_ = true; }
    bool Failed() const { return failed_; }

private:
    class Parser;

    std::string_view text_;
    std::vector<FlatNode> nodes_;
    bool failed_ = false;
};

// An object of a parsed table, as a message's constructor takes it.
struct FlatObject {
    FlatJson& json;
    std::uint32_t node;
};

// The JSON library joins a high surrogate escape with whatever escape
// follows it and writes a lone one as invalid UTF-8: the text it is given has
// every unpaired surrogate escape written as "\ufffd" instead (the same
// length), so it reads them as Text does. Nothing when there is none.
std::optional<std::string> WithUnpairedSurrogatesReplaced(std::string_view text);

// R1 on a flat value.
std::optional<int> AcceptFlatInt(const FlatNode& value);
// R1 on the member `key` of `object`; nothing when it is missing.
std::optional<int> AcceptFlatInt(const FlatObject& object, std::string_view key);

// Reads the fields of `record` from `object` by the rules of fields.h. A value
// the rules would refuse, or one they read differently in the library's tree,
// fails the table instead, and the caller reads the text again with the library.
void ReadFlatRecordFields(const FlatObject& object, RecordRef record);

} // namespace QuenbyMessages

// Arbitrary bytes through the receive path: parse, build, then write the
// message back and describe it, as a receiver that logs would. What a
// message writes must read back, and be the very text the JSON library's
// writer gives for its tree; once written text has been read and written
// again it must stay the same. (The first pass may change: the JSON
// writer renders invalid UTF-8 in names as replacement characters.)
// And whatever the flat reader takes, the JSON library must read too, into
// the same values: the same texts, escapes decoded alike.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <json/json.h>

#include <memory>
#include <optional>

#include "api/factory.h"
#include "api/flat_json.h"
#include "api/tavro_message.h"

namespace {

std::string Rewrite(const std::string& text, const QuenbyMessages::Limits& limits) {
    const auto parsed = QuenbyMessages::ParseQuenbyMessage(text, limits);
    if (!parsed.message) {
        std::fprintf(stderr, "written text does not read back (%s): %s\n",
                     QuenbyMessages::ReadFailureName(parsed.failure), text.c_str());
        __builtin_trap();
    }
    return QuenbyMessages::WriteQuenbyMessage(*parsed.message);
}

using QuenbyMessages::FlatJson;
using QuenbyMessages::FlatKind;

// The flat value at `at` holds what the library's tree holds.
bool SameValue(const FlatJson& flat, std::uint32_t at, const Json::Value& tree) {
    const QuenbyMessages::FlatNode& node = flat.Node(at);
    switch (node.kind) {
    case FlatKind::Null: return tree.isNull();
    case FlatKind::False: return tree.isBool() && !tree.asBool();
    case FlatKind::True: return tree.isBool() && tree.asBool();
    case FlatKind::Int: return tree.isIntegral() && tree.isInt64() && tree.asInt64() == node.integer;
    case FlatKind::String: return tree.isString() && tree.asString() == flat.Text(node);
    case FlatKind::Array: {
        if (!tree.isArray() || tree.size() != node.size) return false;
        Json::ArrayIndex i = 0;
        for (std::uint32_t e = at + 1; e != node.next; e = flat.Node(e).next) {
            if (!SameValue(flat, e, tree[i++])) return false;
        }
        return true;
    }
    case FlatKind::Object: {
        if (!tree.isObject()) return false;
        // Each name once, by the member the library keeps (the last).
        for (std::uint32_t name = at + 1; name != node.next; name = flat.Node(name + 1).next) {
            const std::string key = flat.Text(flat.Node(name));
            const Json::Value* member = tree.find(key.data(), key.data() + key.size());
            if (member == nullptr || !SameValue(flat, flat.Find(at, key), *member)) return false;
        }
        return true;
    }
    }
    return false;
}

void CheckAgainstTheLibrary(std::string_view text) {
    FlatJson flat;
    if (!flat.Parse(text, 64)) return;
    const std::optional<std::string> repaired = QuenbyMessages::WithUnpairedSurrogatesReplaced(text);
    const std::string read = repaired ? *repaired : std::string(text);
    Json::CharReaderBuilder builder;
    builder["allowComments"] = false;
    builder["failIfExtra"] = true;
    builder["stackLimit"] = 64;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value tree;
    std::string errors;
    if (!reader->parse(read.data(), read.data() + read.size(), &tree, &errors) || !SameValue(flat, 0, tree)) {
        std::fprintf(stderr, "the flat reader and the library differ on: %s\n", read.c_str());
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckAgainstTheLibrary(text);
    QuenbyMessages::Limits limits;
    limits.maxMessageBytes = 1 << 20;
    const auto parsed = QuenbyMessages::ParseQuenbyMessage(text, limits);
    if (!parsed.message) return 0;
    (void)parsed.message->ToText();

    const std::string first = QuenbyMessages::WriteQuenbyMessage(*parsed.message);
    const std::string tree = QuenbyMessages::WriteCompactJson(parsed.message->ToJson());
    if (first != tree) {
        std::fprintf(stderr, "text differs from the tree's:\n  %s\n  %s\n", first.c_str(), tree.c_str());
        __builtin_trap();
    }
    const std::string second = Rewrite(first, limits);
    const std::string third = Rewrite(second, limits);
    if (second != third) {
        std::fprintf(stderr, "round trip differs:\n  %s\n  %s\n", second.c_str(), third.c_str());
        __builtin_trap();
    }
    return 0;
}

// Arbitrary bytes through the receive path: parse, build, then write the
// message back and describe it, as a receiver that logs would. What a
// message writes must read back, and be the very text the JSON library's
// writer gives for its tree; once written text has been read and written
// again it must stay the same. (The first pass may change: the JSON
// writer renders invalid UTF-8 in names as replacement characters.)

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "api/factory.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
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

// Arbitrary bytes through the receive path: parse, build, then write the
// message back and describe it, as a receiver that logs would.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "api/factory.h"
#include "api/tavro_message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    QuenbyMessages::Limits limits;
    limits.maxMessageBytes = 1 << 20;
    const auto parsed = QuenbyMessages::ParseQuenbyMessage(text, limits);
    if (parsed.message) {
        (void)QuenbyMessages::WriteQuenbyMessage(*parsed.message);
        (void)parsed.message->ToText();
    }
    return 0;
}

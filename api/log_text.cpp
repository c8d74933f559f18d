#include "api/log_text.h"

namespace QuenbyMessages {

std::string CapLogText(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t cut = limit;
    // Back off over continuation bytes so that no character is split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    std::string capped(text.substr(0, cut));
    capped += "... (" + std::to_string(text.size()) + " bytes)";
    return capped;
}

} // namespace QuenbyMessages

/*
 * Turns an address text into a VirtualIntercomAddress. The text is lower-cased and split into
 * words, the first word decides whether it is a simulation at all, and the rest are looked up as a
 * set, so their order does not matter. One table row supplies class, kind and frame index
 * together, and the options are then added independently.
 */
#include "gateway/clients/virtual_intercom_address.h"

#include <Poco/Ascii.h>
#include <Poco/StringTokenizer.h>

#include <algorithm>
#include <string>

namespace ArdoVizedo {

namespace {

using Variant = VirtualIntercomAddress::Variant;

struct KindWord {
    std::string_view word;
    Variant variant;
    VirtualIntercomAddress::Kind kind;
    std::uint16_t frameIndex;
};

// Tested in this order; the first word present wins.
constexpr KindWord kKindWords[] = {
    {"tarnel", Variant::Tarnel, VirtualIntercomAddress::Plain, 0},
    {"brask", Variant::Standard, VirtualIntercomAddress::Brask, 0},
    {"hybridbrask", Variant::Standard, VirtualIntercomAddress::Hybrid, 0},
    {"hybriddunbrae", Variant::Standard, VirtualIntercomAddress::Hybrid, 8},
    {"dunbrae", Variant::Dunbrae, VirtualIntercomAddress::Plain, 0},
};

} // namespace

std::optional<VirtualIntercomAddress> ParseVirtualIntercomAddress(std::string_view address) {
    std::string folded(address);
    for (char& c : folded) c = static_cast<char>(Poco::Ascii::toLower(c));

    const Poco::StringTokenizer words(folded, "-",
                                      Poco::StringTokenizer::TOK_IGNORE_EMPTY | Poco::StringTokenizer::TOK_TRIM);
    // The count is tested first, because an address such as "-" leaves no word 0 to compare.
    if (words.count() == 0 || words[0] != "mockdata") return std::nullopt;

    // Compares whole words, so "hybridbrask" does not also count as "brask".
    const auto has = [&words](std::string_view word) {
        return std::find(words.begin(), words.end(), word) != words.end();
    };

    VirtualIntercomAddress result;
    const auto* chosen = std::find_if(std::begin(kKindWords), std::end(kKindWords),
                                      [&has](const KindWord& kindWord) { return has(kindWord.word); });
    // Without a kind word the struct's defaults stand: Standard, Plain, frame index 0.
    if (chosen != std::end(kKindWords)) {
        result.variant = chosen->variant;
        result.kind = chosen->kind;
        result.frameIndex = chosen->frameIndex;
    }
    result.useInputAlphas = has("ialpha");
    if (has("trunk")) result.matrixCount = 2;
    return result;
}

} // namespace ArdoVizedo

#include "gateway/model/default_names.h"

#include <array>

namespace ArdoVizedo::Model {

namespace {

struct Abbreviation {
    const char* shortForm;
    const char* longForm;
};

// By resource type 0-14.
constexpr std::array<Abbreviation, 15> kAbbreviations{{
    {"N", "N"},
    {"P", "PL"},
    {"F", "IF"},
    {"S", "SL"},
    {"R", "RY"},
    {"I", "IS"},
    {"", ""},
    {"MTX", "MTX"},
    {"G", "GP"},
    {"U", "UR"},
    {"I", "IA"},
    {"L", "LA"},
    {"D", "AD"},
    {"A", "AG"},
    {"L", "IL"},
}};

std::string padded(std::uint32_t number, std::size_t width) {
    std::string text = std::to_string(number);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

} // namespace

std::string resourceTypeAbbreviation(std::uint8_t type, int form) {
    if (type >= kAbbreviations.size()) return "???";
    return form == 1 ? kAbbreviations[type].shortForm : kAbbreviations[type].longForm;
}

std::string portChannelLabel(std::uint16_t index) {
    const auto numbered = [](const char* prefix, unsigned number) { return prefix + std::to_string(number); };
    if (index < 40) return "VA" + padded(index + 1u, 2);
    if (index < 44) return numbered("HAL", index - 39u);
    if (index < 48) return numbered("AIO", index - 43u);
    if (index == 48) return "TAR ";
    if (index < 53) return std::string("CH ") + static_cast<char>('A' + (index - 49));
    if (index < 55) return numbered("PGM", index - 52u);
    if (index == 55) return "[SA]";
    if (index < 64) return numbered("TIE", index - 55u);
    return "ERR";
}

std::map<std::uint8_t, std::string> makeDefaultAlphaTexts(std::uint8_t matrixIndex, std::uint8_t functionType,
                                                          std::uint16_t functionIndex, bool tarnelIntercom) {
    if (matrixIndex == 0 && functionType == 0 && tarnelIntercom) {
        const std::string label = portChannelLabel(functionIndex);
        return {{1, label}, {2, label}, {3, label}, {4, label}};
    }
    const std::string shortForm = resourceTypeAbbreviation(functionType, 1);
    const std::string longForm = resourceTypeAbbreviation(functionType, 2);
    const std::uint32_t index = functionIndex;
    const std::string number = padded(index + 1, index < 999 ? 3 : 4);
    // Matrix 0 names lead with the abbreviation, trunk matrices end with it.
    const auto join = [&](const std::string& abbreviation, const std::string& digits) {
        return matrixIndex == 0 ? abbreviation + digits : digits + abbreviation;
    };
    std::string size1;
    std::string size2;
    if (index >= 999) {
        size1 = number;
        size2 = join(longForm, number);
    } else if (index < 99 && longForm.size() != 1) {
        size1 = join(longForm, number.substr(number.size() - 2));
        size2 = size1;
    } else {
        size1 = join(shortForm, number);
        size2 = join(longForm, number);
    }
    return {{1, size1}, {2, size2}, {3, size2}, {4, size2}};
}

} // namespace ArdoVizedo::Model

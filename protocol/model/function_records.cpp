#include "protocol/model/function_records.h"

#include "protocol/model/map_lookup.h"

#include <algorithm>
#include <stdexcept>

namespace Tessel::Model {

bool updateIfSet(OptionalText& target, const OptionalText& source) {
    if (!source.isSet()) return false;
    const bool changed = target.value() != source.value();
    target.set(source.value());
    return changed;
}

FunctionModel::FunctionModel(std::uint8_t functionType, std::uint16_t functionIndex)
    : functionType_(functionType), functionIndex_(functionIndex) {}

namespace {
std::size_t alphaSlot(std::uint8_t alphaSize) {
    if (alphaSize < 1 || alphaSize > FunctionModel::alphaSizeCount) throw std::out_of_range("invalid alpha size");
    return alphaSize - 1u;
}
} // namespace

AlphaEntry& FunctionModel::alpha(std::uint8_t alphaSize) { return alpha_[alphaSlot(alphaSize)]; }
const AlphaEntry& FunctionModel::alpha(std::uint8_t alphaSize) const { return alpha_[alphaSlot(alphaSize)]; }
AlphaEntry& FunctionModel::trunkedAlpha(std::uint8_t alphaSize) { return trunkedAlpha_[alphaSlot(alphaSize)]; }
const AlphaEntry& FunctionModel::trunkedAlpha(std::uint8_t alphaSize) const {
    return trunkedAlpha_[alphaSlot(alphaSize)];
}

void FunctionModel::setScrollFlags(std::uint8_t bits, std::uint8_t mask) {
    OptionalValue<bool>* const flags[] = {&localScroll_, &trunkScroll_, &tesselEditScroll_, &tramselScroll_};
    for (unsigned bit = 0; bit < 4; ++bit) {
        if (mask & (1u << bit)) flags[bit]->set((bits & (1u << bit)) == 0);
    }
}

void FunctionModel::clearValues() {
    const auto clearEntry = [](AlphaEntry& entry) {
        const bool wasEmpty = !entry.text.isSet() && entry.text.value().empty();
        entry.text.reset();
        if (wasEmpty) entry.isDuplicate.reset(false);
    };
    for (std::size_t i = 0; i < alphaSizeCount; ++i) {
        clearEntry(alpha_[i]);
        clearEntry(trunkedAlpha_[i]);
    }
    description_.reset();
    unicodeDescription_.reset();
    extendedDescription_.reset();
    latchDisable_.reset(false);
    backgroundColor_.reset(0);
    textColor_.reset(0);
    nullified_ = false;
}

std::pair<FunctionMap::iterator, bool> FunctionListModel::setFunction(std::uint16_t index,
                                                                      const FunctionModel& function) {
    return functions.try_emplace(index, function);
}

void KeyLevelRecord::assignFunction(const KeyLevelRecord& other) {
    matrixIndex = other.matrixIndex;
    functionType = other.functionType;
    functionIndex = other.functionIndex;
}

void KeyModel::mergeLevels(std::vector<KeyLevelRecord>& levels, const std::vector<KeyLevelRecord>& other) {
    for (const KeyLevelRecord& record : other) {
        const auto same = std::find_if(levels.begin(), levels.end(), [&](const KeyLevelRecord& own) {
            return own.direction == record.direction && own.level == record.level;
        });
        if (same != levels.end())
            same->assignFunction(record);
        else
            levels.push_back(record);
    }
}

KeyModel& PageModel::keyAt(std::uint8_t index) { return mapAt(keys, index); }

} // namespace Tessel::Model

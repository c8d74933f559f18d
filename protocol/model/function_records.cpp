#include "protocol/model/function_records.h"

#include "protocol/model/map_lookup.h"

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

bool FunctionModel::hasValues() const {
    for (std::size_t i = 0; i < alphaSizeCount; ++i) {
        if (alpha_[i].text.isSet() || trunkedAlpha_[i].text.isSet()) return true;
    }
    return description_.isSet() || unicodeDescription_.isSet() || extendedDescription_.isSet() ||
           localScroll_.isSet() || trunkScroll_.isSet() || tesselEditScroll_.isSet() || tramselScroll_.isSet() ||
           latchDisable_.isSet() || backgroundColor_.isSet() || textColor_.isSet();
}

void FunctionModel::merge(const FunctionModel& other) {
    for (std::size_t i = 0; i < alphaSizeCount; ++i) {
        alpha_[i].text.copyIfSet(other.alpha_[i].text);
        trunkedAlpha_[i].text.copyIfSet(other.trunkedAlpha_[i].text);
    }
    updateIfSet(description_, other.description_);
    updateIfSet(unicodeDescription_, other.unicodeDescription_);
    updateIfSet(extendedDescription_, other.extendedDescription_);
    localScroll_.copyIfSet(other.localScroll_);
    trunkScroll_.copyIfSet(other.trunkScroll_);
    tesselEditScroll_.copyIfSet(other.tesselEditScroll_);
    tramselScroll_.copyIfSet(other.tramselScroll_);
    latchDisable_.copyIfSet(other.latchDisable_);
    backgroundColor_.copyIfSet(other.backgroundColor_);
    textColor_.copyIfSet(other.textColor_);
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

void FunctionListModel::merge(const FunctionListModel& other) {
    for (const auto& [index, function] : other.functions) mapAt(functions, index).merge(function);
    backgroundColor.copyIfSet(other.backgroundColor);
    textColor.copyIfSet(other.textColor);
}

void KeyLevelRecord::assignFunction(const KeyLevelRecord& other) {
    matrixIndex = other.matrixIndex;
    functionType = other.functionType;
    functionIndex = other.functionIndex;
}

bool KeyModel::hasValues() const {
    return talkLatchDisabled.isSet() || listenLatchDisabled.isSet() || talkRestricted.isSet() ||
           listenRestricted.isSet() || reserved.isSet() || label.isSet() || !levels.empty();
}

void KeyModel::merge(const KeyModel& other) {
    for (const KeyLevelRecord& record : other.levels) {
        bool found = false;
        for (KeyLevelRecord& own : levels) {
            if (own.direction == record.direction && own.level == record.level) {
                own.assignFunction(record);
                found = true;
                break;
            }
        }
        if (!found) levels.push_back(record);
    }
    talkLatchDisabled.copyIfSet(other.talkLatchDisabled);
    listenLatchDisabled.copyIfSet(other.listenLatchDisabled);
    talkRestricted.copyIfSet(other.talkRestricted);
    listenRestricted.copyIfSet(other.listenRestricted);
    reserved.copyIfSet(other.reserved);
    label.copyIfSet(other.label);
}

bool PageModel::hasValues() const {
    if (pageFlag.isSet()) return true;
    for (const auto& [index, key] : keys) {
        if (key.hasValues()) return true;
    }
    return false;
}

void PageModel::merge(const PageModel& other) {
    for (const auto& [index, key] : other.keys) mapAt(keys, index).merge(key);
}

bool KeypanelModel::hasValues() const { return software.isSet() || configuredType.isSet() || detectedType.isSet(); }

void KeypanelModel::merge(const KeypanelModel& other) {
    software.copyIfSet(other.software);
    configuredType.copyIfSet(other.configuredType);
    detectedType.copyIfSet(other.detectedType);
}

} // namespace Tessel::Model

namespace Tessel::Model {
KeyModel& PageModel::keyAt(std::uint8_t index) { return mapAt(keys, index); }
} // namespace Tessel::Model

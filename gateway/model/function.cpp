#include "gateway/model/function.h"

#include "gateway/model/function_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/vizedo_matrix.h"
#include "protocol/model/enumerations.h"

#include <stdexcept>

namespace ArdoVizedo::Model {

using Tessel::Model::FunctionModel;

Function::Function(FunctionList* owner, std::uint16_t index, Function* base)
    : IDerivedConfiguration(base), IUsesIndex(index), owner_(owner) {}

std::uint8_t Function::functionType() const { return owner_->functionType(); }

std::size_t Function::alphaSlot(std::uint8_t alphaSize) {
    if (alphaSize < 1 || alphaSize > 4) throw std::out_of_range("invalid array<T, N> subscript");
    return alphaSize - 1u;
}

const Function::AlphaEntry& Function::alpha(std::uint8_t alphaSize) const {
    const auto slot = alphaSlot(alphaSize);
    if (alpha_[slot].text.isSet() || base() == nullptr || !base()->alpha_[slot].text.isSet()) return alpha_[slot];
    return base()->alpha_[slot];
}

const Function::AlphaEntry& Function::trunkedAlpha(std::uint8_t alphaSize) const {
    const auto slot = alphaSlot(alphaSize);
    if (trunkedAlpha_[slot].text.isSet() || base() == nullptr || !base()->trunkedAlpha_[slot].text.isSet()) {
        return trunkedAlpha_[slot];
    }
    return base()->trunkedAlpha_[slot];
}

template <class Visit>
void Function::visitCells(Visit&& visit) {
    visit(&Function::description_);
    visit(&Function::extendedDescription_);
    visit(&Function::localScroll_);
    visit(&Function::trunkScroll_);
    visit(&Function::tesselEditScroll_);
    visit(&Function::tramselScroll_);
    visit(&Function::latchDisable_);
    visit(&Function::backgroundColor_);
    visit(&Function::textColor_);
}

bool Function::isPresent() const {
    if (!(placeholder_.isSet() && placeholder_.value())) {
        for (const auto& entry : alpha_) {
            if (entry.text.isSet() && !entry.text.value().empty()) return true;
        }
    }
    return base() != nullptr && base()->isPresent();
}

bool Function::hasPendingValues() const {
    bool any = false;
    for (std::size_t slot = 0; slot < 4; ++slot)
        any = any || alpha_[slot].text.isSet() || trunkedAlpha_[slot].text.isSet();
    visitCells([&](auto member) { any = any || (this->*member).isSet(); });
    return any;
}

bool Function::isAlphasComplete() const { return alphasReceived_ || (placeholder_.isSet() && placeholder_.value()); }

bool Function::isDataComplete() const { return complete_ || (placeholder_.isSet() && placeholder_.value()); }

void Function::announce(const FunctionModel& change) const {
    owner_->notifyFunctionChanged(owner_->matrix()->GetMatrixIndex(), change);
}

void Function::updateFromModel(const FunctionModel& model) {
    FunctionModel change(functionType(), index());
    bool changed = false;
    if (placeholder_.isSet() && placeholder_.value() != model.isNullified()) {
        change.setNullified(model.isNullified());
        changed = true;
    }
    if (model.isNullified()) {
        complete_ = false;
        alphasReceived_ = false;
        for (auto& entry : alpha_) entry.text.markSet(false);
    }
    placeholder_.set(model.isNullified());
    if (!model.isNullified()) {
        for (std::uint8_t size = 1; size <= 4; ++size) {
            if (storeReceived(alpha_[size - 1].text, model.alpha(size).text)) {
                change.alpha(size).text = model.alpha(size).text.value();
                changed = true;
            }
            if (storeReceived(trunkedAlpha_[size - 1].text, model.trunkedAlpha(size).text)) {
                change.trunkedAlpha(size).text = model.trunkedAlpha(size).text.value();
                changed = true;
            }
        }
        if (Tessel::Model::updateIfSet(description_, model.unicodeDescription()) ||
            Tessel::Model::updateIfSet(description_, model.description())) {
            change.description() = description_.value();
            changed = true;
        }
        if (Tessel::Model::updateIfSet(extendedDescription_, model.extendedDescription())) {
            change.extendedDescription() = extendedDescription_.value();
            changed = true;
        }
        const auto takeFlag = [&](PropertyCell<bool>& cell, const PropertyCell<bool>& received,
                                  PropertyCell<bool>& out) {
            if (storeReceived(cell, received)) {
                out = received.value();
                changed = true;
            }
        };
        takeFlag(localScroll_, model.localScroll(), change.localScroll());
        takeFlag(trunkScroll_, model.trunkScroll(), change.trunkScroll());
        takeFlag(tesselEditScroll_, model.tesselEditScroll(), change.tesselEditScroll());
        takeFlag(tramselScroll_, model.tramselScroll(), change.tramselScroll());
        takeFlag(latchDisable_, model.latchDisable(), change.latchDisable());
        if (storeReceived(backgroundColor_, model.backgroundColor())) {
            change.backgroundColor() = backgroundColor_.value();
            changed = true;
        }
        if (storeReceived(textColor_, model.textColor())) {
            change.textColor() = textColor_.value();
            changed = true;
        }
    }
    const bool wasComplete = complete_;
    updateComplete();
    if (changed && wasComplete && owner_->matrix()->GetConfiguration()->areFunctionsReady()) announce(change);
}

void Function::setAlphas(const std::map<std::uint8_t, std::string>& texts) {
    FunctionModel change(functionType(), index());
    bool changed = false;
    for (const auto& [size, text] : texts) {
        if (size < 1 || size > 4) continue;
        auto& cell = alpha_[size - 1].text;
        if (!cell.isSet() || cell.value() != text) {
            change.alpha(size).text = text;
            changed = true;
        }
        cell.set(text);
    }
    if (changed && complete_) announce(change);
}

void Function::setAlpha(std::uint8_t alphaSize, const std::string& text, bool reevaluate) {
    alpha_[alphaSlot(alphaSize)].text.set(text);
    if (reevaluate) updateComplete();
}

bool Function::removePendingFields(FunctionModel& model) const {
    // A pending function may lie over no root function; its list tells its role.
    if (owner_->base() == nullptr) return model.hasValues();
    for (std::uint8_t size = 1; size <= 4; ++size) {
        if (alpha_[size - 1].text.isSet()) model.alpha(size).text.markSet(false);
        if (trunkedAlpha_[size - 1].text.isSet()) model.trunkedAlpha(size).text.markSet(false);
    }
    if (description_.isSet()) {
        model.description().markSet(false);
        model.unicodeDescription().markSet(false);
    }
    if (extendedDescription_.isSet()) model.extendedDescription().markSet(false);
    if (localScroll_.isSet()) model.localScroll().markSet(false);
    if (trunkScroll_.isSet()) model.trunkScroll().markSet(false);
    if (tesselEditScroll_.isSet()) model.tesselEditScroll().markSet(false);
    if (tramselScroll_.isSet()) model.tramselScroll().markSet(false);
    if (latchDisable_.isSet()) model.latchDisable().markSet(false);
    if (backgroundColor_.isSet()) model.backgroundColor().markSet(false);
    if (textColor_.isSet()) model.textColor().markSet(false);
    return model.hasValues();
}

bool Function::copyFrom(const Function& other) {
    bool changed = false;
    const auto copyAlphas = [&changed](std::array<AlphaEntry, 4>& mine, const std::array<AlphaEntry, 4>& theirs) {
        for (std::size_t slot = 0; slot < 4; ++slot) {
            if (copyCell(mine[slot].text, theirs[slot].text)) {
                changed = true;
            } else {
                mine[slot].isDuplicate = theirs[slot].isDuplicate;
            }
        }
    };
    copyAlphas(alpha_, other.alpha_);
    copyAlphas(trunkedAlpha_, other.trunkedAlpha_);
    visitCells([&](auto member) { changed = copyCell(this->*member, other.*member) || changed; });
    return changed;
}

FunctionModel Function::takeRevertModel() {
    FunctionModel revert(functionType(), index());
    if (base() == nullptr) return revert;
    const Function& from = *base();
    for (std::uint8_t size = 1; size <= 4; ++size) {
        auto& own = alpha_[size - 1].text;
        if (own.isSet() && own.value() != from.alpha_[size - 1].text.value()) {
            revert.alpha(size).text = from.alpha_[size - 1].text.value();
        }
        own.reset();
        auto& ownTrunked = trunkedAlpha_[size - 1].text;
        if (ownTrunked.isSet() && ownTrunked.value() != from.trunkedAlpha_[size - 1].text.value()) {
            revert.trunkedAlpha(size).text = from.trunkedAlpha_[size - 1].text.value();
        }
        ownTrunked.reset();
    }
    visitCells([&](auto member) { clearCell(this->*member); });
    return revert;
}

FunctionModel Function::toModel() const {
    FunctionModel model(functionType(), index());
    for (std::uint8_t size = 1; size <= 4; ++size) {
        model.alpha(size).text.copyIfSet(alpha(size).text);
        model.trunkedAlpha(size).text.copyIfSet(trunkedAlpha(size).text);
    }
    const auto* from = base();
    const auto effectiveCell = [from](const auto& own, auto member) -> const auto& {
        return own.isSet() || from == nullptr ? own : from->*member;
    };
    model.description().copyIfSet(effectiveCell(description_, &Function::description_));
    model.unicodeDescription().copyIfSet(effectiveCell(description_, &Function::description_));
    model.extendedDescription().copyIfSet(effectiveCell(extendedDescription_, &Function::extendedDescription_));
    model.localScroll().copyIfSet(effectiveCell(localScroll_, &Function::localScroll_));
    model.trunkScroll().copyIfSet(effectiveCell(trunkScroll_, &Function::trunkScroll_));
    model.tesselEditScroll().copyIfSet(effectiveCell(tesselEditScroll_, &Function::tesselEditScroll_));
    model.tramselScroll().copyIfSet(effectiveCell(tramselScroll_, &Function::tramselScroll_));
    model.latchDisable().copyIfSet(effectiveCell(latchDisable_, &Function::latchDisable_));
    model.backgroundColor() = effectiveValue(backgroundColor_, from ? &from->backgroundColor_ : nullptr, noColor);
    model.textColor() = effectiveValue(textColor_, from ? &from->textColor_ : nullptr, noColor);
    return model;
}

void Function::announceDefaultAlphas() const {
    FunctionModel model(functionType(), index());
    model.setNullified(true);
    model.backgroundColor() = backgroundColor_.value();
    model.textColor() = textColor_.value();
    announce(model);
}

void Function::updateAlphasReceived() {
    if (alphasReceived_) return;
    const auto& capabilities = owner_->matrix()->GetConfiguration()->capabilities();
    if (!capabilities.hasCapabilities()) return;
    bool received = true;
    if (Tessel::Model::functionTypeDefaultSupport(functionType())) {
        for (const auto size : capabilities.alphaSizes()) received = received && alpha_[size - 1].text.isSet();
    }
    alphasReceived_ = received;
}

bool Function::updateComplete() {
    if (owner_->base() != nullptr || complete_) return complete_;
    updateAlphasReceived();
    const auto& capabilities = owner_->matrix()->GetConfiguration()->capabilities();
    complete_ = alphasReceived_ && capabilities.hasCapabilities();
    return complete_;
}

} // namespace ArdoVizedo::Model

#include "gateway/model/function_list.h"

#include "gateway/model/intercom_configuration.h"
#include "gateway/model/vizedo_matrix.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo::Model {

using Tessel::Model::FunctionListModel;
using Tessel::Model::FunctionModel;

FunctionList::FunctionList(VizedoMatrix* matrix, std::uint8_t functionType, FunctionList* base)
    : IDerivedConfiguration(base), matrix_(matrix), functionType_(functionType),
      count_(base != nullptr ? base->count_ : 0),
      dataReady_(base != nullptr ? &base->dataReady_ : nullptr, *matrix->GetConfiguration()) {}

FunctionList::FunctionList(const FunctionList& other, VizedoMatrix* matrix)
    : IDerivedConfiguration(other), matrix_(matrix), functionType_(other.functionType_),
      backgroundColor_(other.backgroundColor_), textColor_(other.textColor_), count_(other.count_),
      dataReady_(other.dataReady_) {
    for (const auto& [index, function] : other.functions_) functions_.try_emplace(index, function, this);
}

std::uint16_t FunctionList::functionCount() const { return base() != nullptr ? base()->count_ : count_; }

Function* FunctionList::ownFunction(std::uint16_t index) {
    const auto found = functions_.find(index);
    return found != functions_.end() ? &found->second : nullptr;
}

const Function* FunctionList::ownFunction(std::uint16_t index) const {
    const auto found = functions_.find(index);
    return found != functions_.end() ? &found->second : nullptr;
}

Function* FunctionList::function(std::uint16_t index) {
    if (auto* own = ownFunction(index)) return own;
    return base() != nullptr ? base()->ownFunction(index) : nullptr;
}

const Function* FunctionList::function(std::uint16_t index) const {
    if (const auto* own = ownFunction(index)) return own;
    return base() != nullptr ? base()->ownFunction(index) : nullptr;
}

Function& FunctionList::getOrCreateFunction(std::uint16_t index) {
    if (auto* own = ownFunction(index)) return *own;
    Function* baseFunction = base() != nullptr ? base()->ownFunction(index) : nullptr;
    return functions_.try_emplace(index, this, index, baseFunction).first->second;
}

std::uint32_t FunctionList::ownBackgroundColor() const {
    return effectiveValue(backgroundColor_, base() ? &base()->backgroundColor_ : nullptr, Function::noColor);
}

std::uint32_t FunctionList::ownTextColor() const {
    return effectiveValue(textColor_, base() ? &base()->textColor_ : nullptr, Function::noColor);
}

bool FunctionList::isAlphasComplete() const {
    switch (functionType_) {
    case IntercomDefinitions::SPCL:
    case IntercomDefinitions::DIM:
    case IntercomDefinitions::DigitalInput:
    case IntercomDefinitions::Tramsel:
    case IntercomDefinitions::IO:
    case IntercomDefinitions::SIP: return true;
    case IntercomDefinitions::MatrixName:
        if (matrix_->GetMatrixIndex() != 0) return true;
        break;
    case IntercomDefinitions::InputAlpha:
        if (!matrix_->GetConfiguration()->useInputAlphas()) return true;
        break;
    default: break;
    }
    if (count_ == 0) return true;
    if (functions_.size() != count_) return false;
    for (const auto& [index, function] : functions_) {
        if (!function.isAlphasComplete()) return false;
    }
    return true;
}

bool FunctionList::isDataComplete() const {
    if (Tessel::Model::hasFunctionList(functionType_) && !(backgroundColor_.isSet() && textColor_.isSet())) {
        return false;
    }
    const bool counted = functionType_ <= 5 || functionType_ == 7 || functionType_ == 9 || functionType_ == 13 ||
                         functionType_ == 14 ||
                         (functionType_ == IntercomDefinitions::InputAlpha && matrix_->GetMatrixIndex() == 0 &&
                          matrix_->GetConfiguration()->useInputAlphas());
    if (!counted || count_ == 0) return true;
    if (functions_.size() < count_) return false;
    for (const auto& [index, function] : functions_) {
        if (!function.isDataComplete()) return false;
    }
    return true;
}

void FunctionList::markReadyWhenAlphasComplete() {
    if (!dataReady_.isDataReady() && isAlphasComplete()) dataReady_.setDataReady(true);
}

bool FunctionList::updateFromModel(const FunctionListModel& model) {
    for (const auto& [index, function] : model.functions) {
        getOrCreateFunction(index).updateFromModel(function);
        count_ = std::max<std::uint16_t>(count_, static_cast<std::uint16_t>(index + 1u));
        markReadyWhenAlphasComplete();
    }
    if (model.functionCount.isSet() && model.functionCount.value() != count_) {
        const bool wasComplete = isDataComplete() && count_ != 0;
        const auto oldCount = count_;
        count_ = model.functionCount.value();
        trimToCount();
        if (wasComplete) matrix_->NotifyFunctionListChanged(this, oldCount < count_);
    }
    storeReceived(backgroundColor_, model.backgroundColor);
    storeReceived(textColor_, model.textColor);
    return isDataComplete();
}

bool FunctionList::updateFunction(const FunctionModel& model) {
    getOrCreateFunction(model.functionIndex()).updateFromModel(model);
    count_ = std::max<std::uint16_t>(count_, static_cast<std::uint16_t>(model.functionIndex() + 1u));
    markReadyWhenAlphasComplete();
    return isDataComplete();
}

void FunctionList::setPlaceholder(std::uint16_t index) {
    FunctionModel placeholder(functionType_, index);
    placeholder.setNullified(true);
    getOrCreateFunction(index).updateFromModel(placeholder);
    markReadyWhenAlphasComplete();
}

void FunctionList::initSpclFunctions() {
    // The protocol library names the special functions' texts after key modes.
    for (std::uint8_t index = 0; index < 12; ++index) {
        FunctionModel spcl(functionType_, index);
        for (std::uint8_t size = 1; size <= 4; ++size) spcl.alpha(size).text = Tessel::Model::keyModeShortText(index);
        spcl.description() = Tessel::Model::keyModeLongText(index);
        getOrCreateFunction(index).updateFromModel(spcl);
    }
    count_ = static_cast<std::uint16_t>(functions_.size());
    markReadyWhenAlphasComplete();
}

int FunctionList::trimToCount() {
    if (base() != nullptr) count_ = base()->count_;
    int removed = 0;
    while (!functions_.empty() && functions_.rbegin()->first >= count_) {
        auto node = functions_.extract(std::prev(functions_.end()));
        if (base() == nullptr) retired_.push_back(std::move(node));
        ++removed;
    }
    return removed;
}

FunctionListModel FunctionList::toModel() const {
    FunctionListModel model(functionType_);
    for (std::uint32_t index = 0; index < functionCount(); ++index) {
        if (const Function* found = function(static_cast<std::uint16_t>(index))) {
            model.functions.emplace(found->index(), found->toModel());
        }
    }
    model.backgroundColor = ownBackgroundColor();
    model.textColor = ownTextColor();
    if (matrix_->GetMatrixIndex() == 0 && model.backgroundColor.value() == Function::noColor) {
        const auto defaults = Tessel::Model::defaultFunctionColors(functionType_);
        model.backgroundColor = defaults.background;
        if (model.textColor.value() == Function::noColor) model.textColor = defaults.text;
    }
    return model;
}

bool FunctionList::isAlphaInUse(std::uint8_t functionType, std::uint16_t index, const std::string& text) const {
    const auto twin = [](std::uint8_t type) { return type == IntercomDefinitions::InputAlpha ? 0 : type; };
    for (std::uint16_t i = 0; i < functionCount(); ++i) {
        const Function* candidate = function(i);
        if (candidate == nullptr || (i == index && twin(functionType_) == twin(functionType))) continue;
        for (std::uint8_t size = 1; size <= 4; ++size) {
            const auto& entry = candidate->alpha(size).text;
            if (entry.isSet() && entry.value() == text) return true;
        }
    }
    return false;
}

void FunctionList::addPreviewChangeItems(PreviewChangeItems&) const {}

void FunctionList::notifyFunctionChanged(std::int32_t matrixIndex, const FunctionModel& change) const {
    matrix_->NotifyFunctionChanged(matrixIndex, change);
}

} // namespace ArdoVizedo::Model

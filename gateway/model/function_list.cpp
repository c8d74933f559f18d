#include "gateway/model/function_list.h"

#include "api/change_messages.h"
#include "gateway/model/color_configuration.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/vizedo_matrix.h"
#include "protocol/model/enumerations.h"

#include <Poco/Logger.h>

#include <algorithm>

namespace ArdoVizedo::Model {

using QuenbyAPI::ChangeType;
using Tessel::Model::FunctionListModel;
using Tessel::Model::FunctionModel;
namespace Types = IntercomDefinitions;

namespace {

/// The entries of a change request that name functions (kind 0), with their
/// type and index checked at full width.
template <class Visit>
void forEachFunctionEntry(const QuenbyMessages::ChangeRequest& request, Visit&& visit) {
    for (const auto& entry : request.GetResource()) {
        const int type = entry.GetResourceType();
        const int index = entry.GetResourceIndex();
        if (entry.GetMatrixIndex() != 0 || type < 0 || type > 0xFF || index < 0 || index > 0xFFFF) continue;
        visit(static_cast<std::uint8_t>(type), static_cast<std::uint16_t>(index));
    }
}

bool isType(int changeType, ChangeType type) { return changeType == static_cast<int>(type); }

} // namespace

FunctionList::FunctionList(VizedoMatrix* matrix, std::uint8_t functionType, FunctionList* base)
    : IDerivedConfiguration(base), matrix_(matrix), functionType_(functionType),
      count_(base != nullptr ? base->count_ : 0),
      dataReady_(base != nullptr ? &base->dataReady_ : nullptr, *matrix->GetConfiguration()) {}

FunctionList::FunctionList(const FunctionList& other, VizedoMatrix* matrix)
    : IDerivedConfiguration(other), matrix_(matrix), functionType_(other.functionType_),
      backgroundColor_(other.backgroundColor_), textColor_(other.textColor_), count_(other.count_),
      dataReady_(other.dataReady_) {
    for (const auto& [index, function] : other.functions_)
        adoptFunction(index, std::make_shared<Function>(*function, this));
}

ConfigurationLock::Guard FunctionList::lock() const { return matrix_->GetConfiguration()->lock(); }

bool FunctionList::isSameResource(std::uint8_t typeA, std::uint16_t indexA, std::uint8_t typeB, std::uint16_t indexB) {
    const auto port = [](std::uint8_t type) { return type == Types::InputAlpha ? std::uint8_t{Types::Port} : type; };
    return indexA == indexB && port(typeA) == port(typeB);
}

std::uint16_t FunctionList::functionCount() const { return base() != nullptr ? base()->count_ : count_; }

Function* FunctionList::ownFunction(std::uint16_t index) {
    const auto found = functions_.find(index);
    return found != functions_.end() ? found->second.get() : nullptr;
}

const Function* FunctionList::ownFunction(std::uint16_t index) const {
    const auto found = functions_.find(index);
    return found != functions_.end() ? found->second.get() : nullptr;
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
    std::shared_ptr<Function> under;
    if (base() != nullptr) {
        const auto found = base()->functions_.find(index);
        if (found != base()->functions_.end()) under = found->second;
    }
    return adoptFunction(index, std::make_shared<Function>(this, index, std::move(under)));
}

Function& FunctionList::adoptFunction(std::uint16_t index, std::shared_ptr<Function> function) {
    const auto [it, added] = functions_.emplace(index, std::move(function));
    if (added) countFunction(*it->second, 1);
    return *it->second;
}

FunctionList::Functions::iterator FunctionList::eraseFunction(Functions::iterator it) {
    countFunction(*it->second, -1);
    return functions_.erase(it);
}

void FunctionList::removeFunction(std::uint16_t index) {
    const auto found = functions_.find(index);
    if (found != functions_.end()) eraseFunction(found);
}

void FunctionList::clearFunctions() {
    functions_.clear();
    alphasMissing_ = 0;
    dataMissing_ = 0;
}

void FunctionList::countFunction(const Function& function, int sign) {
    if (!function.isAlphasComplete()) alphasMissing_ += sign;
    if (!function.isDataComplete()) dataMissing_ += sign;
}

void FunctionList::countCompletenessChange(const Function& function, bool alphasBefore, bool dataBefore) {
    // A function a count change dropped may live on under a pending one; it no longer counts here.
    const auto found = functions_.find(function.index());
    if (found == functions_.end() || found->second.get() != &function) return;
    alphasMissing_ += (alphasBefore ? 1 : 0) - (function.isAlphasComplete() ? 1 : 0);
    dataMissing_ += (dataBefore ? 1 : 0) - (function.isDataComplete() ? 1 : 0);
}

template <class Self, class Visit>
bool FunctionList::anyFunction(Self& self, Visit&& visit) {
    bool any = false;
    const std::uint32_t count = self.functionCount();
    for (std::uint32_t index = 0; index < count; ++index) {
        if (auto* found = self.function(static_cast<std::uint16_t>(index))) any = visit(*found) || any;
    }
    return any;
}

// ---- colours ------------------------------------------------------------------------------

std::uint32_t FunctionList::ownBackgroundColor() const {
    return effectiveValue(backgroundColor_, base() ? &base()->backgroundColor_ : nullptr, Function::noColor);
}

std::uint32_t FunctionList::ownTextColor() const {
    return effectiveValue(textColor_, base() ? &base()->textColor_ : nullptr, Function::noColor);
}

std::uint32_t FunctionList::fallbackColor(std::uint32_t own, bool background) const {
    if (own != Function::noColor || matrix_->GetMatrixIndex() == 0) return own;
    // Trunk matrices show matrix 0's colours of the type unless they have their own.
    const VizedoMatrix* matrix0 = matrix_->GetConfiguration()->matrix(0);
    const FunctionList* local = matrix0 != nullptr ? matrix0->GetFunctionList(functionType_) : nullptr;
    if (local == nullptr) return own;
    return background ? local->ownBackgroundColor() : local->ownTextColor();
}

std::uint32_t FunctionList::backgroundColor() const { return fallbackColor(ownBackgroundColor(), true); }

std::uint32_t FunctionList::textColor() const { return fallbackColor(ownTextColor(), false); }

// ---- completeness ----------------------------------------------------------------------------

bool FunctionList::isAlphasComplete() const {
    switch (functionType_) {
    case Types::SPCL:
    case Types::DIM:
    case Types::DigitalInput:
    case Types::Tramsel:
    case Types::IO:
    case Types::SIP: return true;
    case Types::MatrixName:
        if (matrix_->GetMatrixIndex() != 0) return true;
        break;
    case Types::InputAlpha:
        if (!matrix_->GetConfiguration()->useInputAlphas()) return true;
        break;
    default: break;
    }
    if (count_ == 0) return true;
    return functions_.size() == count_ && alphasMissing_ == 0;
}

bool FunctionList::isDataComplete() const {
    if (Tessel::Model::hasFunctionList(functionType_) && !(backgroundColor_.isSet() && textColor_.isSet())) {
        return false;
    }
    const bool counted = functionType_ <= Types::ISO || functionType_ == Types::MatrixName ||
                         functionType_ == Types::UPLResource || functionType_ == Types::AssignmentGroup ||
                         functionType_ == Types::IFBSL ||
                         (functionType_ == Types::InputAlpha && matrix_->GetMatrixIndex() == 0 &&
                          matrix_->GetConfiguration()->useInputAlphas());
    if (!counted || count_ == 0) return true;
    return functions_.size() >= count_ && dataMissing_ == 0;
}

void FunctionList::markReadyWhenAlphasComplete() {
    if (!dataReady_.isDataReady() && isAlphasComplete()) dataReady_.setDataReady(true);
}

// ---- from the intercom -----------------------------------------------------------------------

namespace {

/// Index 0xFFFF would make the count wrap to 0: the frame never numbers a function so.
bool refusedIndex(std::uint8_t type, std::uint32_t index) {
    if (index < 0xFFFF) return false;
    Poco::Logger::get("Ardo.Vizedo")
        .warning("  Warning: function index " + std::to_string(index) + " of type " + std::to_string(type) +
                 " exceeds valid range. Ignoring function...");
    return true;
}

} // namespace

bool FunctionList::updateFromModel(const FunctionListModel& model) {
    for (const auto& [index, function] : model.functions) {
        if (refusedIndex(functionType_, index)) continue;
        getOrCreateFunction(index).updateFromModel(function);
        count_ = std::max<std::uint16_t>(count_, static_cast<std::uint16_t>(index + 1u));
        markReadyWhenAlphasComplete();
    }
    if (model.functionCount.isSet() && model.functionCount.value() != count_) {
        const bool wasComplete = isDataComplete() && count_ != 0;
        const std::uint16_t oldCount = count_;
        count_ = model.functionCount.value();
        trimToCount();
        if (wasComplete) matrix_->NotifyFunctionListChanged(this, oldCount < count_);
        // A count that drops below the missing functions completes the list.
        markReadyWhenAlphasComplete();
    }
    bool colorChanged = false;
    for (auto [own, received] :
         {std::pair{&backgroundColor_, &model.backgroundColor}, std::pair{&textColor_, &model.textColor}}) {
        if (!received->isSet()) continue;
        colorChanged = colorChanged || own->value() != received->value();
        *own = received->value();
    }
    const bool complete = isDataComplete();
    if (complete && colorChanged) {
        ensureDefaultColors();
        if (matrix_->GetMatrixIndex() == 0)
            matrix_->GetConfiguration()->refreshFunctionListInTrunkMatrices(functionType_);
    }
    return complete;
}

bool FunctionList::updateFunction(const FunctionModel& model) {
    if (refusedIndex(functionType_, model.functionIndex())) return isDataComplete();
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
    for (auto it = functions_.lower_bound(count_); it != functions_.end(); ++removed) {
        FunctionModel placeholder(functionType_, it->first);
        placeholder.setNullified(true);
        it->second->updateFromModel(placeholder);
        it = eraseFunction(it);
    }
    return removed;
}

void FunctionList::ensureDefaultColors() {
    for (const auto& [index, function] : functions_) function->ensureDefaultColors();
}

// ---- pending changes ---------------------------------------------------------------------------

std::optional<FunctionListModel> FunctionList::applyResourceChanges(const FunctionListModel& model,
                                                                    bool skipUnchanged) {
    const auto guard = lock();
    std::optional<FunctionListModel> applied;
    if (base() == nullptr) return applied;
    for (const auto& [index, requested] : model.functions) {
        if (base()->ownFunction(index) == nullptr) continue;
        Function& pending = getOrCreateFunction(index);
        ResourceChangeEntry entry(matrix_->GetMatrixIndex(), requested);
        if (pending.applyResourceChange(entry, skipUnchanged, false, false)) {
            if (!applied) applied.emplace(functionType_);
            applied->functions.insert_or_assign(index, entry.model);
        } else if (!pending.hasPendingValues()) {
            removeFunction(index);
        }
    }
    return applied;
}

std::optional<FunctionListModel> FunctionList::pendingChanges(const QuenbyMessages::ChangeRequest& request) const {
    std::optional<FunctionListModel> changes;
    if (base() == nullptr) return changes;
    const auto guard = lock();
    const int changeType = request.GetType();
    const bool everything =
        isType(changeType, ChangeType::ALL_CHANGES) ||
        (isType(changeType, ChangeType::NAME_EDITOR_RESOURCE_SPECIFIC) && request.GetResource().empty());
    const bool byResource = isType(changeType, ChangeType::RESOURCE_SPECIFIC) ||
                            isType(changeType, ChangeType::NAME_EDITOR_RESOURCE_SPECIFIC);
    // Which functions the request names, and whether it concerns this list at all.
    std::vector<std::uint16_t> named;
    bool concerned = everything;
    const bool portNames = functionType_ == Types::Port || functionType_ == Types::InputAlpha;
    forEachFunctionEntry(request, [&](std::uint8_t type, std::uint16_t index) {
        if (type == functionType_) named.push_back(index);
        if (isType(changeType, ChangeType::RESOURCE_SPECIFIC)
                ? type == (portNames ? std::uint8_t{Types::Port} : functionType_)
                : type == functionType_)
            concerned = true;
    });
    if (concerned && (everything || byResource)) {
        for (const auto& [index, function] : functions_) {
            if (!everything && std::find(named.begin(), named.end(), index) == named.end()) continue;
            if (auto model = function->pendingChangeModel()) {
                if (!changes) changes.emplace(functionType_);
                changes->functions.insert_or_assign(index, std::move(*model));
            }
        }
    }
    if (isType(changeType, ChangeType::ALL_CHANGES) || isType(changeType, ChangeType::CLEAR_ALL)) {
        for (auto [own, stored, out] :
             {std::tuple{&backgroundColor_, &base()->backgroundColor_, &FunctionListModel::backgroundColor},
              std::tuple{&textColor_, &base()->textColor_, &FunctionListModel::textColor}}) {
            if (!own->isSet() || own->value() == stored->value()) continue;
            if (!changes) changes.emplace(functionType_);
            (*changes).*out = own->value();
        }
    }
    return changes;
}

void FunctionList::discardPendingChanges(const QuenbyMessages::ChangeRequest& request) {
    if (base() == nullptr) return;
    const auto guard = lock();
    const int changeType = request.GetType();
    const bool names = isType(changeType, ChangeType::NAME_EDITOR_RESOURCE_SPECIFIC) ||
                       isType(changeType, ChangeType::CLEAR_NAME_EDITOR_RESOURCE_SPECIFIC);
    if (isType(changeType, ChangeType::ALL_CHANGES) || isType(changeType, ChangeType::CLEAR_ALL) ||
        (names && request.GetResource().empty())) {
        clearFunctions();
        clearCell(backgroundColor_);
        clearCell(textColor_);
        return;
    }
    if (changeType < static_cast<int>(ChangeType::RESOURCE_SPECIFIC) ||
        changeType > static_cast<int>(ChangeType::CLEAR_NAME_EDITOR_RESOURCE_SPECIFIC))
        return;
    forEachFunctionEntry(request, [&](std::uint8_t type, std::uint16_t index) {
        if (type == functionType_ || (functionType_ == Types::InputAlpha && type == Types::Port)) removeFunction(index);
    });
}

void FunctionList::restorePendingChanges(const FunctionList& snapshot) {
    if (base() == nullptr) return;
    const auto guard = lock();
    clearFunctions();
    for (const auto& [index, function] : snapshot.functions_)
        adoptFunction(index, std::make_shared<Function>(*function, this));
    copyCell(backgroundColor_, snapshot.backgroundColor_);
    copyCell(textColor_, snapshot.textColor_);
}

void FunctionList::addPreviewChangeItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    for (const auto& [index, function] : functions_) function->addPreviewChangeItems(items);
    const std::string typeText = Tessel::Model::functionTypeText(functionType_);
    if (backgroundColor_.isSet()) {
        items.emplace_back(3, typeText + " BackgroundColor " + formatHexColor(base()->backgroundColor_.value()) +
                                  " -> " + formatHexColor(backgroundColor_.value()));
    }
    if (textColor_.isSet()) {
        items.emplace_back(3, typeText + " TextColor " + formatHexColor(base()->textColor_.value()) + " -> " +
                                  formatHexColor(textColor_.value()));
    }
}

void FunctionList::notifyFunctionChanged(std::int32_t matrixIndex, const FunctionModel& change) const {
    matrix_->NotifyFunctionChanged(matrixIndex, change);
}

// ---- records -----------------------------------------------------------------------------------

FunctionListModel FunctionList::toModel() const {
    const auto& capabilities = matrix_->GetConfiguration()->capabilities();
    const bool trunkScrolls = Tessel::Model::supportsTrunkScroll(functionType_);
    FunctionModelOptions options;
    options.tarnelIntercom = capabilities.isTarnelIntercom();
    options.localScroll = Tessel::Model::supportsLocalScroll(functionType_);
    options.trunkScroll = capabilities.supportsTrunking() && trunkScrolls;
    options.tesselEditScroll = options.trunkScroll;
    options.tramselScroll = capabilities.supportsTramsel5032() && Tessel::Model::supportsTramselScroll(functionType_);
    options.latchApplies = trunkScrolls;
    options.latchDisablePerKey = capabilities.supportsLatchDisablePerKeyAssignment();
    FunctionListModel model(functionType_);
    anyFunction(*this, [&](const Function& function) {
        model.functions.emplace(function.index(), function.toModel(options));
        return false;
    });
    model.backgroundColor = ownBackgroundColor();
    model.textColor = ownTextColor();
    if (matrix_->GetMatrixIndex() == 0 && model.backgroundColor.value() == Function::noColor) {
        const auto defaults = Tessel::Model::defaultFunctionColors(functionType_);
        model.backgroundColor = defaults.background;
        if (model.textColor.value() == Function::noColor) model.textColor = defaults.text;
    }
    return model;
}

void FunctionList::addResourceData(std::vector<ResourceData>& out) const {
    const auto guard = lock();
    const auto& capabilities = matrix_->GetConfiguration()->capabilities();
    const bool trunkScrolls = Tessel::Model::supportsTrunkScroll(functionType_);
    ResourceSettings settings;
    settings.localScroll = Tessel::Model::supportsLocalScroll(functionType_);
    settings.trunkScroll = capabilities.supportsTrunking() && trunkScrolls;
    settings.tesselEditScroll = settings.trunkScroll;
    settings.tramselScroll = capabilities.supportsTramsel5032() && Tessel::Model::supportsTramselScroll(functionType_);
    settings.latchDisable = capabilities.supportsLatchDisablePerKeyAssignment() && trunkScrolls;
    anyFunction(*this, [&](const Function& function) {
        if (auto model = function.resourceModel())
            out.push_back(ResourceData{matrix_->GetMatrixIndex(), settings, std::move(*model)});
        return false;
    });
}

// ---- duplicate names -----------------------------------------------------------------------------

bool FunctionList::markDuplicateAlphas(Function::Results& results, FunctionModel& changed,
                                       const Function::Texts& texts) const {
    return anyFunction(*this, [&](const Function& function) {
        if (isSameResource(functionType_, function.index(), changed.functionType(), changed.functionIndex()))
            return false;
        return function.markDuplicateAlphas(results, changed, texts);
    });
}

bool FunctionList::markDuplicateTrunkedAlphas(Function::Results& results, FunctionModel& changed,
                                              const Function::Texts& texts) const {
    return anyFunction(*this, [&](const Function& function) {
        if (isSameResource(functionType_, function.index(), changed.functionType(), changed.functionIndex()))
            return false;
        return function.markDuplicateTrunkedAlphas(results, changed, texts);
    });
}

namespace {

/// The full check compares each pair of one type once: from the function
/// after other on in other's own list, everything in other lists.
template <class Compare>
bool findAfter(FunctionList& list, Function& other, Compare&& compare) {
    const std::uint8_t otherType = other.functionType();
    const std::uint32_t first = otherType == list.functionType() ? other.index() + 1u : 0u;
    bool any = false;
    for (std::uint32_t index = first; index < list.functionCount(); ++index) {
        Function* function = list.function(static_cast<std::uint16_t>(index));
        if (function == nullptr ||
            FunctionList::isSameResource(list.functionType(), function->index(), otherType, other.index()))
            continue;
        any = compare(*function) || any;
    }
    return any;
}

} // namespace

bool FunctionList::findDuplicateAlphas(Function::Results& results, Function& other, FunctionModel& otherModel,
                                       const Function::Texts& otherTexts) {
    return findAfter(*this, other, [&](Function& function) {
        return function.findDuplicateAlphas(results, other, otherModel, otherTexts);
    });
}

bool FunctionList::findDuplicateTrunkedAlphas(Function::Results& results, Function& other, FunctionModel& otherModel,
                                              const Function::Texts& otherTexts) {
    return findAfter(*this, other, [&](Function& function) {
        return function.findDuplicateTrunkedAlphas(results, other, otherModel, otherTexts);
    });
}

bool FunctionList::recheckDuplicateAlphas(Function::Results& results, Function& changed, FunctionModel& changedModel,
                                          const Function::Texts& oldTexts, const Function::Texts& newTexts) {
    return anyFunction(*this, [&](Function& function) {
        if (isSameResource(functionType_, function.index(), changed.functionType(), changed.index())) return false;
        return function.recheckDuplicateAlphas(results, changed, changedModel, oldTexts, newTexts);
    });
}

bool FunctionList::recheckDuplicateTrunkedAlphas(Function::Results& results, Function& changed,
                                                 FunctionModel& changedModel, const Function::Texts& oldTexts,
                                                 const Function::Texts& newTexts) {
    return anyFunction(*this, [&](Function& function) {
        if (isSameResource(functionType_, function.index(), changed.functionType(), changed.index())) return false;
        return function.recheckDuplicateTrunkedAlphas(results, changed, changedModel, oldTexts, newTexts);
    });
}

bool FunctionList::containsAlphaElsewhere(std::uint8_t functionType, std::uint16_t index, std::string_view text) const {
    const std::uint32_t count = functionCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        const Function* candidate = function(static_cast<std::uint16_t>(i));
        if (candidate == nullptr || isSameResource(functionType_, candidate->index(), functionType, index)) continue;
        if (candidate->hasAlphaText(text)) return true;
    }
    return false;
}

} // namespace ArdoVizedo::Model

/*
 * Holds the names, descriptions, scroll and latch flags and colours of a single function in a
 * matrix, either as a root filled by the intercom or as a pending layer over such a root.
 * updateFromModel stores received values in the root, announces real differences through the
 * owning list and then lets updateComplete judge whether all that the capabilities call for has
 * arrived. Pending values leave as a change record, are undone with takeRevertModel, or are
 * restored by copyFrom. Getters and record builders read the own value first and the base's next,
 * and colours end at the list's defaults. Completeness changes pass through changeCompleteness so
 * that the list hears of them.
 */
#include "gateway/model/function.h"

#include "gateway/model/color_configuration.h"
#include "gateway/model/default_names.h"
#include "gateway/model/function_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/vizedo_matrix.h"
#include "protocol/model/enumerations.h"

#include <stdexcept>
#include <utility>

namespace ArdoVizedo::Model {

using Tessel::Model::FunctionModel;
namespace Types = IntercomDefinitions;

namespace {

/// The record's field of a flag, by its position in the flag list.
template <class Model>
auto& flagIn(Model& model, std::size_t position) {
    // The positions have to match those in the table of forEachFlag. Position 4 is served by the
    // default branch, so a further flag without its own case would end up in latchDisable.
    switch (position) {
    case 0: return model.localScroll();
    case 1: return model.trunkScroll();
    case 2: return model.tesselEditScroll();
    case 3: return model.tramselScroll();
    default: return model.latchDisable();
    }
}

const char* alphaName(std::uint8_t alphaSize) {
    static constexpr const char* kNames[] = {"Alpha4", "Alpha6", "Alpha8", "Alpha8W"};
    // There is no range check: the size has to be 1 to 4, with size 1 reading entry 0. The preview
    // loop keeps to that range.
    return kNames[alphaSize - 1];
}

const char* trunkedAlphaName(std::uint8_t alphaSize) {
    static constexpr const char* kNames[] = {"TrunkedAlpha4", "TrunkedAlpha6", "TrunkedAlpha8", "TrunkedAlpha8W"};
    return kNames[alphaSize - 1];
}

/// The five flags: preview name, preview item type, cell, field of the record.
struct Flag {
    const char* name;
    int itemType;
    // A pointer to member, so the same entry reaches the flag in this function, in its base or in
    // another function.
    PropertyCell<bool> Function::*cell;
    std::size_t position;

    // Works for const and mutable records alike, since the constness of the model carries through
    // to the field.
    template <class Model>
    auto& in(Model& model) const {
        return flagIn(model, position);
    }
};

} // namespace

// The flags in the order of the records and previews. A member function so
// that the table may name the private cells.
template <class Visit>
void Function::forEachFlag(Visit&& visit) {
    // The methods that treat all flags alike walk this table. A new flag needs an entry here and a
    // case in flagIn, and a condition in updateComplete if the intercom has to send it.
    static const Flag flags[] = {
        {"LocalScroll", 1, &Function::localScroll_, 0},       {"TrunkScroll", 1, &Function::trunkScroll_, 1},
        {"TesselScroll", 1, &Function::tesselEditScroll_, 2}, {"TramselScroll", 1, &Function::tramselScroll_, 3},
        {"LatchDisable", 2, &Function::latchDisable_, 4},
    };
    for (const Flag& flag : flags) visit(flag);
}

// The base is held by shared ownership, while the owner is a plain pointer that is used without a
// null test. The list therefore has to outlive the function.
Function::Function(FunctionList* owner, std::uint16_t index, std::shared_ptr<Function> base)
    : IDerivedConfiguration(std::move(base)), IUsesIndex(index), owner_(owner) {}

std::uint8_t Function::functionType() const { return owner_->functionType(); }

std::size_t Function::alphaSlot(std::uint8_t alphaSize) {
    // Sizes count from 1 and slots from 0, so size 1 gives slot 0 and size 4 gives slot 3. Without
    // the check a size of 0 would wrap to a huge slot number.
    if (alphaSize < 1 || alphaSize > 4) throw std::out_of_range("invalid array<T, N> subscript");
    return alphaSize - 1u;
}

// Returns a pointer to member and not the array itself, so that callers can apply the same choice
// to this function and to its base.
Function::AlphaArray Function::*Function::arrayOf(Names names) {
    return names == Names::Alphas ? &Function::alpha_ : &Function::trunkedAlpha_;
}

Function::AlphaEntry& Function::modelEntry(FunctionModel& model, Names names, std::uint8_t alphaSize) {
    return names == Names::Alphas ? model.alpha(alphaSize) : model.trunkedAlpha(alphaSize);
}

const Function::AlphaEntry& Function::modelEntry(const FunctionModel& model, Names names, std::uint8_t alphaSize) {
    return names == Names::Alphas ? model.alpha(alphaSize) : model.trunkedAlpha(alphaSize);
}

const Function::AlphaEntry& Function::effectiveEntry(Names names, std::uint8_t alphaSize) const {
    const auto slot = alphaSlot(alphaSize);
    const AlphaArray Function::*entries = arrayOf(names);
    const AlphaEntry& own = (this->*entries)[slot];
    // The own entry is returned when its name is set, and also when the base has nothing better to
    // offer, so the result may be an unset entry. Text and duplicate mark come from the same
    // layer.
    if (own.text.isSet() || base() == nullptr || !(base()->*entries)[slot].text.isSet()) return own;
    return (base()->*entries)[slot];
}

// The result may be the base's entry, in which case a write through the reference changes the
// base. Use setAlpha to store a pending name.
Function::AlphaEntry& Function::effectiveEntry(Names names, std::uint8_t alphaSize) {
    return const_cast<AlphaEntry&>(std::as_const(*this).effectiveEntry(names, alphaSize));
}

const Function::AlphaEntry& Function::alpha(std::uint8_t alphaSize) const {
    return effectiveEntry(Names::Alphas, alphaSize);
}

const Function::AlphaEntry& Function::trunkedAlpha(std::uint8_t alphaSize) const {
    return effectiveEntry(Names::Trunked, alphaSize);
}

template <typename T>
T Function::effective(PropertyCell<T> Function::*cell, T fallback) const {
    // Without a base the lower layer is passed as null. The fallback is what the getters supply
    // for a value that no layer has: empty text, off, or noColor.
    return effectiveValue(this->*cell, base() != nullptr ? &(base()->*cell) : nullptr, std::move(fallback));
}

std::string Function::description() const { return effective(&Function::description_, std::string()); }
std::string Function::extendedDescription() const { return effective(&Function::extendedDescription_, std::string()); }
bool Function::localScroll() const { return effective(&Function::localScroll_, false); }
bool Function::trunkScroll() const { return effective(&Function::trunkScroll_, false); }
bool Function::tesselEditScroll() const { return effective(&Function::tesselEditScroll_, false); }
bool Function::tramselScroll() const { return effective(&Function::tramselScroll_, false); }
bool Function::latchDisable() const { return effective(&Function::latchDisable_, false); }

std::uint32_t Function::resolveColor(std::uint32_t color, bool background) const {
    // noColor marks the absence of an own colour, and the list's colour for the same role takes
    // its place.
    if (color != noColor) return color;
    return background ? owner_->backgroundColor() : owner_->textColor();
}

std::uint32_t Function::backgroundColor() const {
    // noColor does double duty: it is the fallback for a colour that was not stored and a storable
    // value meaning "use the list's colour". Both end in the same default.
    return resolveColor(effective(&Function::backgroundColor_, noColor), true);
}

std::uint32_t Function::textColor() const { return resolveColor(effective(&Function::textColor_, noColor), false); }

const Tessel::Model::IntercomCapabilitiesModel& Function::capabilities() const {
    return owner_->matrix()->GetConfiguration()->capabilities();
}

std::uint8_t Function::matrixIndex() const { return owner_->matrix()->GetMatrixIndex(); }

bool Function::isPresent() const {
    // The own names of a placeholder are passed over, because a free slot carries default names
    // that must not make it count as present.
    if (!(placeholder_.isSet() && placeholder_.value())) {
        for (const auto& entry : alpha_) {
            // One set, non-empty name of any size is enough. Trunked names do not count here.
            if (entry.text.isSet() && !entry.text.value().empty()) return true;
        }
    }
    // A pending function without own names is as present as its base. A pending name makes it
    // present even over a free slot.
    return base() != nullptr && base()->isPresent();
}

// Asks whether a cell is set and not whether its value differs from the base's, so a value changed
// back to the original still counts.
bool Function::hasPendingValues() const {
    bool any = false;
    for (std::size_t slot = 0; slot < 4; ++slot)
        any = any || alpha_[slot].text.isSet() || trunkedAlpha_[slot].text.isSet();
    forEachFlag([&](const Flag& flag) { any = any || (this->*flag.cell).isSet(); });
    return any || description_.isSet() || extendedDescription_.isSet() || backgroundColor_.isSet() ||
           textColor_.isSet();
}

// A free slot counts as complete, since it gets no real names and waiting for them would not end.
bool Function::isAlphasComplete() const { return alphasReceived_ || (placeholder_.isSet() && placeholder_.value()); }

bool Function::isDataComplete() const { return complete_ || (placeholder_.isSet() && placeholder_.value()); }

template <class Change>
void Function::changeCompleteness(Change&& change) {
    // The state is taken before and after the change, and the list hears of it just when one of
    // the two answers differs. Writes to complete_, alphasReceived_ and placeholder_ have to go
    // through here, or the list misses a change.
    const bool alphas = isAlphasComplete();
    const bool data = isDataComplete();
    change();
    if (alphas != isAlphasComplete() || data != isDataComplete()) owner_->countCompletenessChange(*this, alphas, data);
}

void Function::announce(const FunctionModel& change) const { owner_->notifyFunctionChanged(matrixIndex(), change); }

// ---- apply and clear ------------------------------------------------------------------

std::optional<FunctionModel> Function::pendingChangeModel() const {
    const Function* from = base();
    // A root has nothing pending, so there is no record.
    if (from == nullptr) return std::nullopt;
    FunctionModel model(functionType(), index());
    bool any = false;
    for (const Names names : {Names::Alphas, Names::Trunked}) {
        const AlphaArray Function::*entries = arrayOf(names);
        for (std::uint8_t size = 1; size <= 4; ++size) {
            const auto& own = (this->*entries)[size - 1].text;
            // A name equal to the base's is not sent: over "CAM1" a pending "CAM2" goes into the
            // record and a pending "CAM1" does not.
            if (own.isSet() && own.value() != (from->*entries)[size - 1].text.value()) {
                modelEntry(model, names, size).text = own.value();
                any = true;
            }
        }
    }
    const auto differs = [from, this](auto cell) {
        return (this->*cell).isSet() && (this->*cell).value() != (from->*cell).value();
    };
    if (differs(&Function::description_)) {
        model.description() = description_.value();
        // The same text goes into both description fields, so a reader of either one finds it.
        model.unicodeDescription() = description_.value();
        any = true;
    }
    if (differs(&Function::extendedDescription_)) {
        model.extendedDescription() = extendedDescription_.value();
        any = true;
    }
    forEachFlag([&](const Flag& flag) {
        if (!differs(flag.cell)) return;
        flag.in(model) = (this->*flag.cell).value();
        any = true;
    });
    // Colours travel as a pair.
    if (differs(&Function::backgroundColor_)) {
        model.backgroundColor() = backgroundColor_.value();
        // If just the background is pending, the text colour is filled in with its effective
        // value, and the next block does the same the other way round.
        model.textColor() = textColor();
        any = true;
    }
    if (differs(&Function::textColor_)) {
        model.textColor() = textColor_.value();
        model.backgroundColor() = backgroundColor();
        any = true;
    }
    // Pending cells that all match the base yield no record at all, so the caller is spared an
    // empty change.
    if (!any) return std::nullopt;
    return model;
}

FunctionModel Function::takeRevertModel() {
    FunctionModel revert(functionType(), index());
    // The comparison has to come before the cells are cleared, since it depends on their set
    // flags. With "CAM9" pending over "CAM1" the record carries "CAM1", and afterwards the pending
    // name is gone.
    if (const Function* from = base()) {
        const auto differs = [from, this](auto cell) {
            return (this->*cell).isSet() && (this->*cell).value() != (from->*cell).value();
        };
        for (const Names names : {Names::Alphas, Names::Trunked}) {
            const AlphaArray Function::*entries = arrayOf(names);
            for (std::uint8_t size = 1; size <= 4; ++size) {
                const auto& own = (this->*entries)[size - 1].text;
                const auto& stored = (from->*entries)[size - 1].text;
                if (own.isSet() && own.value() != stored.value()) modelEntry(revert, names, size).text = stored.value();
            }
        }
        if (differs(&Function::description_)) revert.description() = from->description_;
        if (differs(&Function::extendedDescription_)) revert.extendedDescription() = from->extendedDescription_;
        forEachFlag([&](const Flag& flag) {
            // A flag the base does not hold reverts to off, so the record still carries a definite
            // value for it.
            if (differs(flag.cell)) flag.in(revert) = from->effective(flag.cell, false);
        });
        if (differs(&Function::backgroundColor_))
            revert.backgroundColor() = from->resolveColor(from->effective(&Function::backgroundColor_, noColor), true);
        if (differs(&Function::textColor_))
            revert.textColor() = from->resolveColor(from->effective(&Function::textColor_, noColor), false);
    }
    // From here the pending values are dropped whether they differed or not. The record gathered
    // above is the last trace of them.
    for (auto* entries : {&alpha_, &trunkedAlpha_}) {
        for (auto& entry : *entries) entry.text.reset();
    }
    clearCell(description_);
    clearCell(extendedDescription_);
    forEachFlag([&](const Flag& flag) { clearCell(this->*flag.cell); });
    clearCell(backgroundColor_);
    clearCell(textColor_);
    return revert;
}

bool Function::copyFrom(const Function& other) {
    bool changed = false;
    const auto copyAlphas = [&changed](AlphaArray& mine, const AlphaArray& theirs) {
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
    // copyCell stands left of the ||, so the remaining cells are copied even after a change has
    // been found.
    changed = copyCell(description_, other.description_) || changed;
    changed = copyCell(extendedDescription_, other.extendedDescription_) || changed;
    forEachFlag([&](const Flag& flag) { changed = copyCell(this->*flag.cell, other.*flag.cell) || changed; });
    changed = copyCell(backgroundColor_, other.backgroundColor_) || changed;
    return copyCell(textColor_, other.textColor_) || changed;
}

// ---- from the intercom --------------------------------------------------------------------

void Function::updateFromModel(const FunctionModel& model) {
    // Collects just the values that turn out to differ. This record, and not the received one, is
    // what gets announced.
    FunctionModel change(functionType(), index());
    bool changed = false;
    bool forced = false;
    // Only a name tells whether the intercom holds the slot free: colours,
    // scroll flags and descriptions arrive for free slots too, and must not
    // turn a placeholder into a function that waits for names for ever.
    bool carriesName = false;
    for (std::uint8_t size = 1; size <= 4; ++size) carriesName = carriesName || model.alpha(size).text.isSet();
    // A report that neither frees the slot nor brings a name leaves the placeholder state as it
    // is.
    const bool speaksOfSlot = model.isNullified() || carriesName;
    // The first report on a slot has no earlier state to compare with and is no change by itself.
    // The comparison has to come before placeholder_ is overwritten below.
    if (speaksOfSlot && placeholder_.isSet() && placeholder_.value() != model.isNullified()) {
        change.setNullified(model.isNullified());
        changed = true;
    }
    if (model.isNullified()) {
        // The default names stay readable while the function counts as not present.
        changeCompleteness([this] { complete_ = alphasReceived_ = false; });
        const auto defaults = makeDefaultAlphaTexts(matrixIndex(), functionType(), index(), false);
        for (std::uint8_t size = 1; size <= 4; ++size) {
            const std::string& text = defaults.at(size);
            alpha_[size - 1].text.reset(text);
            change.alpha(size).text = text;
        }
        // A freed slot is announced even if its default names equal the former ones and even while
        // the function is not complete.
        forced = true;
    }
    if (speaksOfSlot) changeCompleteness([&] { placeholder_ = model.isNullified(); });
    if (!model.isNullified()) {
        const auto take = [&changed](auto& cell, const auto& received, auto& out) {
            if (!received.isSet()) return;
            const bool differs = cell.value() != received.value();
            // The cell is stored even when the value is the same, because storing marks it as
            // received. A scroll flag reported as off over a default of off is no change, yet
            // updateComplete needs to know that it came.
            cell = received.value();
            if (!differs) return;
            out = received.value();
            changed = true;
        };
        for (const Names names : {Names::Alphas, Names::Trunked}) {
            for (std::uint8_t size = 1; size <= 4; ++size) {
                take((this->*arrayOf(names))[size - 1].text, modelEntry(model, names, size).text,
                     modelEntry(change, names, size).text);
            }
        }
        // The unicode description goes first. The plain one is looked at just when the first call
        // returns false.
        if (Tessel::Model::updateIfSet(description_, model.unicodeDescription()) ||
            Tessel::Model::updateIfSet(description_, model.description())) {
            change.description() = description_.value();
            changed = true;
        }
        if (Tessel::Model::updateIfSet(extendedDescription_, model.extendedDescription())) {
            change.extendedDescription() = extendedDescription_.value();
            changed = true;
        }
        // Flags and colours use the same rule as the names: store what was received, report what
        // differs.
        forEachFlag([&](const Flag& flag) { take(this->*flag.cell, flag.in(model), flag.in(change)); });
        take(backgroundColor_, model.backgroundColor(), change.backgroundColor());
        take(textColor_, model.textColor(), change.textColor());
    }
    const bool functionsReady = owner_->matrix()->GetConfiguration()->areFunctionsReady();
    bool suppressed = false;
    // Applies to a function that turns up in a matrix other than 0 after the first load has
    // finished. Its names arrive piece by piece, and listeners should not see it half named.
    if (changed && !complete_ && !placeholder_.value() && matrixIndex() != 0 && functionsReady) {
        // A trunk matrix's function appears whole once its three byte alphas are there.
        if (alpha_[0].text.isSet() && alpha_[1].text.isSet() && alpha_[2].text.isSet()) {
            // The earlier pieces were held back, so the names of all sizes and both colours are
            // added to the record, not just those of the last report.
            for (std::uint8_t size = 1; size <= 4; ++size) change.alpha(size).text = alpha(size).text.value();
            change.backgroundColor() = backgroundColor();
            change.textColor() = textColor();
            forced = true;
        } else {
            // Names for sizes 1 to 3 are not all there yet. The values are stored but not
            // announced; the report that brings the last of them announces the whole.
            suppressed = true;
        }
    }
    // An ordinary change goes out just for a function that was complete before this report and
    // after the functions are ready. During the first load the many single values therefore cause
    // no announcements.
    if (!suppressed && (forced || (changed && complete_ && functionsReady))) announce(change);
    // Runs after the announcement on purpose of the test above, which needs the completeness from
    // before this report.
    updateComplete();
}

bool Function::removePendingFields(FunctionModel& model) const {
    // A pending function may lie over no root function; its list tells its role.
    if (owner_->base() == nullptr) return model.hasValues();
    for (const Names names : {Names::Alphas, Names::Trunked}) {
        for (std::uint8_t size = 1; size <= 4; ++size) {
            // A pending name covers the root's, so a change beneath it would not be visible to the
            // holder of the pending layer. The mark is taken off and the rest of the record stays.
            if ((this->*arrayOf(names))[size - 1].text.isSet()) modelEntry(model, names, size).text.markSet(false);
        }
    }
    if (description_.isSet()) {
        // Both description fields are filled from the same cell elsewhere, so both have to go.
        model.description().markSet(false);
        model.unicodeDescription().markSet(false);
    }
    if (extendedDescription_.isSet()) model.extendedDescription().markSet(false);
    forEachFlag([&](const Flag& flag) {
        if ((this->*flag.cell).isSet()) flag.in(model).markSet(false);
    });
    if (backgroundColor_.isSet()) model.backgroundColor().markSet(false);
    if (textColor_.isSet()) model.textColor().markSet(false);
    // False means that pending values cover the entire change and nothing is left to pass on.
    return model.hasValues();
}

void Function::setAlphas(const std::map<std::uint8_t, std::string>& texts) {
    FunctionModel change(functionType(), index());
    bool changed = false;
    for (const auto& [size, text] : texts) {
        if (size < 1 || size > 4) continue; // a received map may name sizes the model has not
        auto& cell = alpha_[size - 1].text;
        if (cell.value() != text) {
            change.alpha(size).text = text;
            changed = true;
        }
        // Stored even when equal, so that the name counts as received. The announcement below
        // depends on a real difference.
        cell = text;
    }
    // Before the function is complete the names are stored silently.
    if (changed && complete_) announce(change);
}

// A size outside 1 to 4 throws here, while setAlphas skips it. A caller that passes false for
// reevaluate, for instance to set several names in a row, has to call updateComplete afterwards if
// completeness matters.
void Function::setAlpha(std::uint8_t alphaSize, const std::string& text, bool reevaluate) {
    alpha_[alphaSlot(alphaSize)].text = text;
    if (reevaluate) updateComplete();
}

void Function::updateAlphasReceived() {
    // Once the names have been received this stays true until updateFromModel sees the slot freed.
    if (alphasReceived_) return;
    const auto& caps = capabilities();
    // Without capabilities the expected name sizes are unknown, and judging now could accept too
    // few names.
    if (!caps.hasCapabilities()) return;
    const std::uint8_t type = functionType();
    // Trunked names are expected just in matrix 0, with trunk inspection, and for types that can
    // scroll on trunks. Elsewhere waiting for them would never end.
    const bool trunked = caps.supportsTrunkInspect() && matrixIndex() == 0 && Tessel::Model::supportsTrunkScroll(type);
    bool received = true;
    // Just the sizes the intercom supports are needed: with sizes 1 and 3, slots 0 and 2 have to
    // be set. A type that needs neither kind of name passes at once.
    for (const auto size : caps.alphaSizes()) {
        if (Tessel::Model::functionTypeDefaultSupport(type)) received = received && alpha_[size - 1].text.isSet();
        if (trunked) received = received && trunkedAlpha_[size - 1].text.isSet();
    }
    changeCompleteness([&] { alphasReceived_ = received; });
}

bool Function::updateComplete() {
    // A function of a pending list is not judged, as its missing cells are normal. A complete root
    // function is not judged again, so completeness lasts until the slot is freed.
    if (owner_->base() != nullptr || complete_) return complete_;
    updateAlphasReceived();
    const auto& caps = capabilities();
    bool result = alphasReceived_ && caps.hasCapabilities();
    // In other matrices the names are enough. Matrix 0 also has to deliver the flags that its type
    // and the capabilities call for.
    if (result && matrixIndex() == 0) {
        const std::uint8_t type = functionType();
        const bool trunkScrolls = Tessel::Model::supportsTrunkScroll(type);
        if (Tessel::Model::supportsLocalScroll(type)) result = result && localScroll_.isSet();
        if (trunkScrolls) result = result && trunkScroll_.isSet() && tesselEditScroll_.isSet();
        if (Tessel::Model::supportsTramselScroll(type)) result = result && tramselScroll_.isSet();
        if (trunkScrolls && caps.supportsLatchDisablePerKeyAssignment()) result = result && latchDisable_.isSet();
        // Colours are demanded of one function alone, the SPCL function with index 0. The others
        // count as complete without them.
        if (caps.supportsKeypanelColors() && type == Types::SPCL && index() == 0)
            result = result && backgroundColor_.isSet() && textColor_.isSet();
    }
    changeCompleteness([&] { complete_ = result; });
    return complete_;
}

void Function::ensureDefaultColors() {
    // Works on the root even when called on a pending function, since the announcement concerns
    // the stored function and not the pending layer.
    Function& root = base() != nullptr ? *base() : *this;
    const bool placeholder = root.placeholder_.isSet() && root.placeholder_.value();
    if ((root.isPresent() && root.complete_) || placeholder) {
        FunctionModel change(functionType(), index());
        bool any = false;
        if (!root.backgroundColor_.isSet() || root.backgroundColor_.value() == noColor) {
            // The default goes into the announcement just for a colour the root does not have. The
            // cell itself stays unset or noColor, so the colour keeps following the list.
            change.backgroundColor() = root.owner_->backgroundColor();
            any = true;
        }
        if (!root.textColor_.isSet() || root.textColor_.value() == noColor) {
            change.textColor() = root.owner_->textColor();
            any = true;
        }
        // Tells listeners whether the colours belong to a free slot, so that it is not mistaken
        // for a present function.
        change.setNullified(placeholder);
        if (any) root.announce(change);
    }
    // Runs whether or not anything was announced, so a root that now has all its data becomes
    // complete here.
    root.updateComplete();
}

// Sends the default names and effective colours marked as nullified without storing anything: the
// function's own names and its completeness stay as they are.
void Function::announceDefaultAlphas() const {
    FunctionModel model(functionType(), index());
    const auto defaults = makeDefaultAlphaTexts(matrixIndex(), functionType(), index(), false);
    for (std::uint8_t size = 1; size <= 4; ++size) model.alpha(size).text = defaults.at(size);
    model.backgroundColor() = backgroundColor();
    model.textColor() = textColor();
    model.setNullified(true);
    announce(model);
}

// ---- records ----------------------------------------------------------------------------

std::optional<FunctionModel> Function::alphaModel() const {
    if (!isPresent()) return std::nullopt;
    const std::uint8_t type = functionType();
    // For an SPCL function the low byte of the index is the key assignment type, so index 260 is
    // checked as type 4. A type the intercom does not support gives no record.
    if (type == Types::SPCL && !capabilities().supportsKeyAssignmentType(static_cast<std::uint8_t>(index() & 0xFF)))
        return std::nullopt;
    FunctionModel model(type, index());
    const auto copyNames = [&](Names names) {
        for (std::uint8_t size = 1; size <= 4; ++size) {
            const AlphaEntry& entry = effectiveEntry(names, size);
            AlphaEntry& out = modelEntry(model, names, size);
            // A name that is not set stays unset in the record, so a reader can tell a missing
            // name from an empty one.
            out.text.copyIfSet(entry.text);
            out.isDuplicate = entry.isDuplicate.value();
        }
    };
    copyNames(Names::Alphas);
    // Trunked names are added just for matrix 0 and types that scroll on trunks, and not for
    // InputAlpha.
    if (matrixIndex() == 0 && type != Types::InputAlpha && Tessel::Model::supportsTrunkScroll(type))
        copyNames(Names::Trunked);
    return model;
}

std::optional<FunctionModel> Function::resourceModel() const {
    auto model = alphaModel();
    if (!model) return std::nullopt;
    if (matrixIndex() == 0 && functionType() != Types::InputAlpha) {
        // Picks the cell and not its value, so the set flag survives and copyIfSet can leave out a
        // description that no layer has. Returning a reference avoids copying the cell.
        const auto effectiveCell = [this](auto cell) -> const auto& {
            return (this->*cell).isSet() || base() == nullptr ? this->*cell : base()->*cell;
        };
        model->description().copyIfSet(effectiveCell(&Function::description_));
        model->extendedDescription().copyIfSet(effectiveCell(&Function::extendedDescription_));
        // The flags are written in any case, with off for one that neither layer holds; the
        // descriptions above may stay unset.
        forEachFlag([&](const Flag& flag) { flag.in(*model) = effective(flag.cell, false); });
    }
    model->backgroundColor() = backgroundColor();
    model->textColor() = textColor();
    return model;
}

// Unlike alphaModel this does not ask whether the function is present, so a free slot gets a
// record too.
FunctionModel Function::toModel(const FunctionModelOptions& options) const {
    const std::uint8_t type = functionType();
    FunctionModel model(type, index());
    for (std::uint8_t size = 1; size <= 4; ++size) model.alpha(size).text.copyIfSet(alpha(size).text);
    // InputAlpha borrows the default names of the port type; the record itself keeps its own type.
    const std::uint8_t namingType = type == Types::InputAlpha ? std::uint8_t{Types::Port} : type;
    const auto defaults = makeDefaultAlphaTexts(0, namingType, index(), options.tarnelIntercom);
    for (std::uint8_t size = 1; size <= 4; ++size) {
        const auto& trunked = trunkedAlpha(size).text;
        // Each trunked name is filled: a missing one takes the default for its size, so a reader
        // finds a text in all four sizes.
        model.trunkedAlpha(size).text = trunked.isSet() ? trunked.value() : defaults.at(size);
    }
    if (type != Types::InputAlpha) {
        const auto effectiveCell = [this](auto cell) -> const auto& {
            return (this->*cell).isSet() || base() == nullptr ? this->*cell : base()->*cell;
        };
        const auto& description = effectiveCell(&Function::description_);
        model.description().copyIfSet(description);
        model.unicodeDescription().copyIfSet(description);
        model.extendedDescription().copyIfSet(effectiveCell(&Function::extendedDescription_));
        // The options decide which flags appear at all. A flag left out stays unset, which is
        // different from being written as off.
        if (options.localScroll) model.localScroll() = localScroll();
        if (options.trunkScroll) model.trunkScroll() = trunkScroll();
        if (options.tesselEditScroll) model.tesselEditScroll() = tesselEditScroll();
        // Ports from 49 on always carry it: the files of Tramsel panels need it.
        if (options.tramselScroll || (type == Types::Port && index() >= 49)) model.tramselScroll() = tramselScroll();
        if (options.latchApplies) {
            // With a setting per key the stored flag is written. Without one, IFB, IFBSL and ISO
            // get a fixed true, and the field stays unset for other types.
            if (options.latchDisablePerKey) {
                model.latchDisable() = latchDisable();
            } else if (type == Types::IFB || type == Types::IFBSL || type == Types::ISO) {
                model.latchDisable() = true;
            }
        }
    }
    // The colour goes out unresolved, noColor included, where resourceModel puts in the list's
    // colour. The record thus keeps the difference between an own colour and the default.
    model.backgroundColor() = effective(&Function::backgroundColor_, noColor);
    model.textColor() = effective(&Function::textColor_, noColor);
    return model;
}

// ---- preview -------------------------------------------------------------------------------

std::string Function::previewText(std::string_view name, std::string_view oldText, std::string_view newText) const {
    std::string text = Tessel::Model::functionTypeText(functionType());
    // The number shown counts from 1: index 4 with a name changed from CAM1 to CAM5 gives the type
    // text followed by [5] Alpha4 'CAM1' -> 'CAM5'.
    text.append(" [").append(std::to_string(index() + 1u)).append("] ").append(name);
    text.append(" '").append(oldText).append("' -> '").append(newText).append("'");
    return text;
}

PreviewChangeItem Function::makePreviewChangeItem(int itemType, std::string_view name, std::string_view oldText,
                                                  std::string_view newText) const {
    // The item keeps the index counted from 0; just the text inside it counts from 1.
    return PreviewChangeItem(itemType, functionType(), index(), previewText(name, oldText, newText));
}

PreviewChangeItem Function::makeFlagPreviewChangeItem(int itemType, std::string_view name, bool oldValue,
                                                      bool newValue) const {
    return makePreviewChangeItem(itemType, name, oldValue ? "on" : "off", newValue ? "on" : "off");
}

void Function::addPreviewChangeItems(PreviewChangeItems& items) const {
    const Function* from = base();
    // A root has no earlier values to compare with and adds no items.
    if (from == nullptr) return;
    for (const Names names : {Names::Alphas, Names::Trunked}) {
        for (std::uint8_t size = 1; size <= 4; ++size) {
            const auto& own = (this->*arrayOf(names))[size - 1].text;
            // Each set name becomes an item, even one equal to the old text, unlike in
            // pendingChangeModel.
            if (!own.isSet()) continue;
            const char* name = names == Names::Alphas ? alphaName(size) : trunkedAlphaName(size);
            items.push_back(
                makePreviewChangeItem(1, name, from->effectiveEntry(names, size).text.value(), own.value()));
        }
    }
    if (description_.isSet())
        items.push_back(makePreviewChangeItem(1, "Description", from->description_.value(), description_.value()));
    if (extendedDescription_.isSet()) {
        items.push_back(makePreviewChangeItem(1, "ExtendedDescription", from->extendedDescription_.value(),
                                              extendedDescription_.value()));
    }
    forEachFlag([&](const Flag& flag) {
        const auto& own = this->*flag.cell;
        if (own.isSet())
            items.push_back(
                makeFlagPreviewChangeItem(flag.itemType, flag.name, (from->*flag.cell).value(), own.value()));
    });
    if (backgroundColor_.isSet()) {
        // Shows the stored colours as they are, without putting the list's colour in place of
        // noColor, so the preview reflects what is kept in the cells.
        items.push_back(makePreviewChangeItem(3, "BackgroundColor", formatHexColor(from->backgroundColor_.value()),
                                              formatHexColor(backgroundColor_.value())));
    }
    if (textColor_.isSet()) {
        items.push_back(makePreviewChangeItem(3, "TextColor", formatHexColor(from->textColor_.value()),
                                              formatHexColor(textColor_.value())));
    }
}

} // namespace ArdoVizedo::Model

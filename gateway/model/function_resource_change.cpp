// Requested values of a function (a rename in the name editor, a workbook
// import, a merged setup file) becoming its pending values: texts cut to what
// the intercom holds, optionally upper-cased, and requests that the type, the
// matrix or the intercom cannot take dropped, each with its warning.

#include "api/names.h"
#include "gateway/model/alpha_text.h"
#include "gateway/model/function.h"
#include "gateway/model/function_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/vizedo_matrix.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo::Model {

namespace {

using Warning = QuenbyMessages::ResourceChangeWarningCode;
using Field = QuenbyMessages::ResourceChangeParameter;

constexpr std::size_t kAlphaBytes[] = {4, 6, 8};
constexpr std::size_t kUnicodeAlphaUnits = 8;
constexpr std::size_t kDescriptionLength = 24;
constexpr std::size_t kEnhancedDescriptionLength = 32;

void warn(ResourceChangeEntry& entry, int field, Warning code) {
    entry.warnings.push_back({field, static_cast<int>(code)});
}

/// The store step: the request becomes the pending value, unless it only
/// repeats the current value and unchanged requests are skipped; then the
/// entry no longer requests it.
template <typename T>
bool store(PropertyCell<T>& pending, const T& current, Tessel::Model::OptionalValue<T>& requested, bool skipUnchanged) {
    if (!requested.isSet()) return false;
    if (skipUnchanged && requested.value() == current) {
        requested.markSet(false);
        return false;
    }
    pending = requested.value();
    return true;
}

/// Cuts a description to its limit in characters: UTF-16 code units for a
/// text with non-ASCII characters, bytes for a plain one. True when cut.
bool cutDescription(std::string& text, std::size_t limit) {
    if (isAscii(text)) {
        if (text.size() <= limit) return false;
        text.resize(limit);
        return true;
    }
    if (utf16Length(text) <= limit) return false;
    text = cutToUtf16Units(text, limit);
    return true;
}

} // namespace

bool Function::applyResourceChange(ResourceChangeEntry& entry, bool skipUnchanged, bool upperCaseAlphas,
                                   bool upperCaseUnicodeAlpha) {
    const auto guard = owner_->matrix()->GetConfiguration()->lock();
    bool changed = applyAlphaChanges(Names::Alphas, entry, skipUnchanged, upperCaseAlphas, upperCaseUnicodeAlpha);
    changed = applyTrunkedAlphaChanges(entry, skipUnchanged, upperCaseAlphas, upperCaseUnicodeAlpha) || changed;
    changed = applyDescriptionChange(entry, skipUnchanged) || changed;
    changed = applyExtendedDescriptionChange(entry, skipUnchanged) || changed;
    changed = applyFlagChanges(entry, skipUnchanged) || changed;
    // Colours never change through a resource change.
    entry.model.backgroundColor().markSet(false);
    entry.model.textColor().markSet(false);
    return changed;
}

bool Function::applyAlphaChanges(Names names, ResourceChangeEntry& entry, bool skipUnchanged, bool upperCaseAlphas,
                                 bool upperCaseUnicodeAlpha) {
    const int firstField = static_cast<int>(names == Names::Alphas ? Field::Alpha4 : Field::TrunkedAlpha4);
    bool changed = false;
    for (std::uint8_t size = 1; size <= 4; ++size) {
        auto& requested = modelEntry(entry.model, names, size).text;
        if (!requested.isSet()) continue;
        const int field = firstField + size - 1;
        std::string text = requested.value();
        if (size < 4) {
            // Cut at a character boundary: a multi-byte character is kept whole or dropped.
            if (text.size() > kAlphaBytes[size - 1]) {
                text = cutToBytes(text, kAlphaBytes[size - 1]);
                warn(entry, field, Warning::Warning_Trimmed);
            }
            if (upperCaseAlphas) upperCaseAscii(text);
        } else {
            if (!capabilities().supportsUnicodeAlphas()) {
                requested.markSet(false);
                warn(entry, field, Warning::Failure_NotSupported);
                continue;
            }
            if (utf16Length(text) > kUnicodeAlphaUnits) {
                text = cutToUtf16Units(text, kUnicodeAlphaUnits);
                warn(entry, field, Warning::Warning_Trimmed);
            }
            if (upperCaseUnicodeAlpha) text = upperCaseUnicode(text, unicodeCaseLocale());
        }
        requested = text;
        const std::string current = effectiveEntry(names, size).text.value();
        changed = store((this->*arrayOf(names))[size - 1].text, current, requested, skipUnchanged) || changed;
    }
    return changed;
}

bool Function::applyTrunkedAlphaChanges(ResourceChangeEntry& entry, bool skipUnchanged, bool upperCaseAlphas,
                                        bool upperCaseUnicodeAlpha) {
    const bool accepted = capabilities().supportsFrameTrunkInspect() && matrixIndex() == 0 &&
                          Tessel::Model::supportsTrunkScroll(functionType());
    if (accepted)
        return applyAlphaChanges(Names::Trunked, entry, skipUnchanged, upperCaseAlphas, upperCaseUnicodeAlpha);
    for (std::uint8_t size = 1; size <= 4; ++size) {
        auto& requested = entry.model.trunkedAlpha(size).text;
        if (!requested.isSet()) continue;
        requested.markSet(false);
        warn(entry, static_cast<int>(Field::TrunkedAlpha4) + size - 1, Warning::Failure_InvalidTypeOrIndexes);
    }
    return false;
}

bool Function::applyDescriptionChange(ResourceChangeEntry& entry, bool skipUnchanged) {
    auto& requested = entry.model.description();
    Tessel::Model::updateIfSet(requested, entry.model.unicodeDescription());
    if (!requested.isSet()) return false;
    const bool enhanced = capabilities().supportsEnhancedDescriptions();
    std::string text = requested.value();
    if (cutDescription(text, enhanced ? kEnhancedDescriptionLength : kDescriptionLength)) {
        requested = text;
        warn(entry, static_cast<int>(Field::Description), Warning::Warning_Trimmed);
    }
    if (isAscii(text) || enhanced) return store(description_, description(), requested, skipUnchanged);
    requested.markSet(false);
    warn(entry, static_cast<int>(Field::Description), Warning::Warning_UnicodeAlphaIgnored);
    return false;
}

bool Function::applyExtendedDescriptionChange(ResourceChangeEntry& entry, bool skipUnchanged) {
    auto& requested = entry.model.extendedDescription();
    if (!requested.isSet()) return false;
    if (!capabilities().usesSecondaryDescriptions()) {
        requested.markSet(false);
        warn(entry, static_cast<int>(Field::ExtendedDescription), Warning::Failure_NotSupported);
        return false;
    }
    std::string text = requested.value();
    if (cutDescription(text, kEnhancedDescriptionLength)) {
        requested = text;
        warn(entry, static_cast<int>(Field::ExtendedDescription), Warning::Warning_Trimmed);
    }
    return store(extendedDescription_, extendedDescription(), requested, skipUnchanged);
}

bool Function::applyFlagChanges(ResourceChangeEntry& entry, bool skipUnchanged) {
    const auto& caps = capabilities();
    const std::uint8_t type = functionType();
    auto& model = entry.model;
    const auto storeIf = [skipUnchanged](bool allowed, PropertyCell<bool>& pending, bool current,
                                         Tessel::Model::OptionalValue<bool>& requested) {
        if (allowed) return store(pending, current, requested, skipUnchanged);
        requested.markSet(false);
        return false;
    };
    const bool trunking = Tessel::Model::supportsTrunkScroll(type) && caps.supportsTrunking();
    const bool tramsel = Tessel::Model::supportsTramselScroll(type) && caps.supportsTramsel5032();
    bool changed = store(localScroll_, localScroll(), model.localScroll(), skipUnchanged);
    changed = storeIf(trunking, trunkScroll_, trunkScroll(), model.trunkScroll()) || changed;
    changed = storeIf(trunking, tesselEditScroll_, tesselEditScroll(), model.tesselEditScroll()) || changed;
    changed = storeIf(tramsel, tramselScroll_, tramselScroll(), model.tramselScroll()) || changed;
    const bool wasPending = latchDisable_.isSet();
    const bool latchStored = store(latchDisable_, latchDisable(), model.latchDisable(), skipUnchanged);
    if (caps.supportsLatchDisablePerKeyAssignment() || !model.latchDisable().isSet()) return latchStored || changed;
    // Without per-key latch disable the request goes, and so does what an earlier one left pending.
    clearCell(latchDisable_);
    model.latchDisable().markSet(false);
    warn(entry, static_cast<int>(Field::LatchDisable), Warning::Failure_NotSupported);
    return wasPending || changed;
}

} // namespace ArdoVizedo::Model

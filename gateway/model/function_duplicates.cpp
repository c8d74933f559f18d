// Duplicate-name marks of a function's alphas and trunked alphas: true when
// another function carries the same text, false when checked and unique,
// unset when not checked. Texts compare byte for byte; empty texts never take
// part. Marks go into the entry a getter shows, which may be the root's.

#include "gateway/model/function.h"
#include "gateway/model/function_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/vizedo_matrix.h"

#include <algorithm>

namespace ArdoVizedo::Model {

namespace {

bool contains(const Function::Texts& sorted, const std::string& text) {
    return std::binary_search(sorted.begin(), sorted.end(), text);
}

/// A record of the function, created when it first gets a mark.
Tessel::Model::FunctionModel& recordOf(std::optional<Tessel::Model::FunctionModel>& record, const Function& function) {
    if (!record) record.emplace(function.functionType(), function.index());
    return *record;
}

bool appendRecord(Function::Results& results, std::optional<Tessel::Model::FunctionModel>& record) {
    if (!record) return false;
    results.push_back(std::move(*record));
    return true;
}

} // namespace

Function::Texts Function::texts(Names names) const {
    Texts found;
    for (std::uint8_t size = 1; size <= 4; ++size) {
        const std::string& text = effectiveEntry(names, size).text.value();
        if (!text.empty()) found.push_back(text);
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

Function::Texts Function::alphaTexts() const { return texts(Names::Alphas); }

Function::Texts Function::trunkedAlphaTexts() const { return texts(Names::Trunked); }

bool Function::hasAlphaText(std::string_view text) const {
    for (std::uint8_t size = 1; size <= 4; ++size) {
        if (effectiveEntry(Names::Alphas, size).text.value() == text) return true;
    }
    return false;
}

bool Function::markDuplicates(Names names, Results& results, FunctionModel& changed, const Texts& changedTexts) const {
    std::optional<FunctionModel> record;
    for (std::uint8_t size = 1; size <= 4; ++size) {
        const std::string& text = effectiveEntry(names, size).text.value();
        if (text.empty() || !contains(changedTexts, text)) continue;
        modelEntry(recordOf(record, *this), names, size).isDuplicate = true;
        for (std::uint8_t form = 1; form <= 4; ++form) {
            AlphaEntry& entry = modelEntry(changed, names, form);
            if (entry.text.value() == text) entry.isDuplicate = true;
        }
    }
    return appendRecord(results, record);
}

bool Function::markDuplicateAlphas(Results& results, FunctionModel& changed, const Texts& changedTexts) const {
    return markDuplicates(Names::Alphas, results, changed, changedTexts);
}

bool Function::markDuplicateTrunkedAlphas(Results& results, FunctionModel& changed, const Texts& changedTexts) const {
    return markDuplicates(Names::Trunked, results, changed, changedTexts);
}

bool Function::findDuplicates(Names names, Results& results, Function& other, FunctionModel& otherModel,
                              const Texts& otherTexts) {
    std::optional<FunctionModel> record;
    for (std::uint8_t size = 1; size <= 4; ++size) {
        AlphaEntry& entry = effectiveEntry(names, size);
        const std::string& text = entry.text.value();
        const bool marked = entry.isDuplicate.isSet() && entry.isDuplicate.value();
        if (marked || text.empty() || !contains(otherTexts, text)) continue;
        entry.isDuplicate = true;
        modelEntry(recordOf(record, *this), names, size).isDuplicate = true;
        for (std::uint8_t form = 1; form <= 4; ++form) {
            AlphaEntry& otherEntry = other.effectiveEntry(names, form);
            if (otherEntry.text.value() != text) continue;
            otherEntry.isDuplicate = true;
            modelEntry(otherModel, names, form).isDuplicate = true;
        }
    }
    return appendRecord(results, record);
}

bool Function::findDuplicateAlphas(Results& results, Function& other, FunctionModel& otherModel,
                                   const Texts& otherTexts) {
    return findDuplicates(Names::Alphas, results, other, otherModel, otherTexts);
}

bool Function::findDuplicateTrunkedAlphas(Results& results, Function& other, FunctionModel& otherModel,
                                          const Texts& otherTexts) {
    return findDuplicates(Names::Trunked, results, other, otherModel, otherTexts);
}

bool Function::recheckDuplicates(Names names, Results& results, Function& changed, FunctionModel& changedModel,
                                 const Texts& oldTexts, const Texts& newTexts) {
    std::optional<FunctionModel> record;
    for (std::uint8_t size = 1; size <= 4; ++size) {
        AlphaEntry& entry = effectiveEntry(names, size);
        const std::string text = entry.text.value();
        if (text.empty()) continue;
        const bool isNew = contains(newTexts, text);
        const bool wasOld = contains(oldTexts, text);
        if (isNew == wasOld) continue;
        // A text the rename gave up stays a duplicate while another function
        // carries it; trunked alphas are not asked about.
        const bool freed = !isNew && (names == Names::Trunked || !owner_->matrix()->GetConfiguration()->isAlphaInUse(
                                                                     functionType(), index(), text));
        if (isNew || freed) {
            entry.isDuplicate = isNew;
            modelEntry(recordOf(record, *this), names, size).isDuplicate = isNew;
        }
        for (std::uint8_t form = 1; form <= 4; ++form) {
            AlphaEntry& changedEntry = modelEntry(changedModel, names, form);
            if (!changedEntry.text.isSet()) continue;
            AlphaEntry& shown = changed.effectiveEntry(names, form);
            const bool same = shown.text.value() == text;
            shown.isDuplicate = same;
            changedEntry.isDuplicate = same;
        }
    }
    return appendRecord(results, record);
}

bool Function::recheckDuplicateAlphas(Results& results, Function& changed, FunctionModel& changedModel,
                                      const Texts& oldTexts, const Texts& newTexts) {
    return recheckDuplicates(Names::Alphas, results, changed, changedModel, oldTexts, newTexts);
}

bool Function::recheckDuplicateTrunkedAlphas(Results& results, Function& changed, FunctionModel& changedModel,
                                             const Texts& oldTexts, const Texts& newTexts) {
    return recheckDuplicates(Names::Trunked, results, changed, changedModel, oldTexts, newTexts);
}

void Function::markRemainingUnique() {
    for (const Names names : {Names::Alphas, Names::Trunked}) {
        for (std::uint8_t size = 1; size <= 4; ++size) {
            AlphaEntry& entry = effectiveEntry(names, size);
            if (!entry.text.value().empty() && !entry.isDuplicate.isSet()) entry.isDuplicate = false;
        }
    }
}

void Function::clearDuplicateMarks() {
    for (const Names names : {Names::Alphas, Names::Trunked}) {
        for (std::uint8_t size = 1; size <= 4; ++size) effectiveEntry(names, size).isDuplicate.reset();
    }
}

} // namespace ArdoVizedo::Model

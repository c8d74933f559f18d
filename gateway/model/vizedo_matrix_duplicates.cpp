// The duplicate-name checks over a matrix's function lists.
//
// The full check compares every function with every other of the checked
// types. Compared list by list that is quadratic in the number of functions
// (about 50 s for 2048 ports with every list full), so it looks each
// function's texts up in an index by text instead (about 30 ms): only
// functions that share a text can take or give a mark, and they are visited
// in the same order as the list-by-list walk, so marks and results are the same.

#include "gateway/model/intercom_configuration.h"
#include "gateway/model/vizedo_matrix.h"
#include "protocol/model/enumerations.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <tuple>
#include <unordered_map>

namespace ArdoVizedo::Model {

using Tessel::Model::FunctionModel;

namespace {

/// A function of one of the checked lists, by list position and index: the
/// order of the list-by-list walk.
struct Occurrence {
    std::size_t list;
    std::uint16_t index;
    Function* function;

    auto key() const { return std::pair(list, index); }
};

/// The checked lists' functions by their texts, as one sorted array: texts
/// stay where the functions hold them while the check runs.
class NameIndex {
public:
    NameIndex(const std::vector<FunctionList*>& lists, bool trunked) {
        for (std::size_t position = 0; position < lists.size(); ++position) {
            FunctionList& list = *lists[position];
            const std::uint32_t count = list.functionCount();
            for (std::uint32_t i = 0; i < count; ++i) {
                Function* function = list.function(static_cast<std::uint16_t>(i));
                if (function != nullptr) add({position, function->index(), function}, trunked);
            }
        }
        // By hash first: equal texts still sort together, and few comparisons reach the bytes.
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return std::tie(a.hash, a.text, a.at.list, a.at.index) < std::tie(b.hash, b.text, b.at.list, b.at.index);
        });
        // Only texts that more than one function carries can make a duplicate.
        for (std::size_t first = 0; first < entries_.size();) {
            std::size_t end = first + 1;
            while (end < entries_.size() && entries_[end].hash == entries_[first].hash &&
                   entries_[end].text == entries_[first].text)
                ++end;
            if (end - first > 1) {
                for (std::size_t k = first; k < end; ++k) shared_[entries_[k].at.function].emplace_back(first, end);
            }
            first = end;
        }
    }

    /// The functions that share a text with the given function and that the
    /// walk compares it with: in its own list those after it, in other lists
    /// all, never the same resource; in walk order.
    std::vector<Occurrence> candidates(const Function& of) const {
        std::vector<Occurrence> found;
        const auto groups = shared_.find(&of);
        if (groups == shared_.end()) return found;
        for (const auto& [first, end] : groups->second) {
            for (std::size_t k = first; k < end; ++k) {
                const Occurrence& carrier = entries_[k].at;
                const std::uint8_t type = carrier.function->functionType();
                if (type == of.functionType() && carrier.index <= of.index()) continue;
                if (FunctionList::isSameResource(type, carrier.index, of.functionType(), of.index())) continue;
                found.push_back(carrier);
            }
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.key() < b.key(); });
        found.erase(
            std::unique(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.key() == b.key(); }),
            found.end());
        return found;
    }

private:
    struct Entry {
        std::size_t hash;
        std::string_view text;
        Occurrence at;
    };

    /// One entry per distinct non-empty text of the function.
    void add(const Occurrence& at, bool trunked) {
        std::string_view seen[4];
        std::size_t distinct = 0;
        for (std::uint8_t size = 1; size <= 4; ++size) {
            const std::string& text =
                (trunked ? at.function->trunkedAlpha(size) : at.function->alpha(size)).text.value();
            if (text.empty() || std::find(seen, seen + distinct, text) != seen + distinct) continue;
            seen[distinct++] = text;
            entries_.push_back({std::hash<std::string_view>{}(text), text, at});
        }
    }

    std::vector<Entry> entries_;
    std::unordered_map<const Function*, std::vector<std::pair<std::size_t, std::size_t>>> shared_;
};

} // namespace

Function::Results VizedoMatrix::FindDuplicateAlphas() {
    const auto guard = owner_->lock();
    const auto listsOf = [this](const std::vector<std::uint8_t>& types) {
        std::vector<FunctionList*> lists;
        for (const auto type : types) {
            if (FunctionList* list = GetFunctionList(type)) lists.push_back(list);
        }
        return lists;
    };
    const std::vector<FunctionList*> lists = listsOf(owner_->functionTypes());
    const std::vector<FunctionList*> trunkLists = owner_->capabilities().supportsTrunkInspect()
                                                      ? listsOf(owner_->functionTypesReduced())
                                                      : std::vector<FunctionList*>{};
    for (FunctionList* list : lists) {
        const std::uint32_t count = list->functionCount();
        for (std::uint32_t i = 0; i < count; ++i) {
            if (Function* function = list->function(static_cast<std::uint16_t>(i))) function->clearDuplicateMarks();
        }
    }
    const NameIndex alphas(lists, false);
    const NameIndex trunkedAlphas(trunkLists, true);

    Function::Results answer;
    for (FunctionList* list : lists) {
        const bool trunked = !trunkLists.empty() && Tessel::Model::supportsTrunkScroll(list->functionType());
        const std::uint32_t count = list->functionCount();
        for (std::uint32_t i = 0; i < count; ++i) {
            Function* function = list->function(static_cast<std::uint16_t>(i));
            if (function == nullptr) continue;
            FunctionModel record(function->functionType(), function->index());
            Function::Results results;
            if (const auto others = alphas.candidates(*function); !others.empty()) {
                const Function::Texts texts = function->alphaTexts();
                for (const Occurrence& other : others)
                    other.function->findDuplicateAlphas(results, *function, record, texts);
            }
            if (const auto others = trunked ? trunkedAlphas.candidates(*function) : std::vector<Occurrence>{};
                !others.empty()) {
                const Function::Texts texts = function->trunkedAlphaTexts();
                for (const Occurrence& other : others)
                    other.function->findDuplicateTrunkedAlphas(results, *function, record, texts);
            }
            function->markRemainingUnique();
            if (results.empty()) continue;
            answer.push_back(std::move(record));
            std::move(results.begin(), results.end(), std::back_inserter(answer));
        }
    }
    return answer;
}

bool VizedoMatrix::CheckDuplicateAlphas(Function::Results& results, FunctionModel& changed,
                                        const Function::Texts& texts) const {
    const auto guard = owner_->lock();
    bool any = false;
    for (const auto type : owner_->functionTypes()) {
        if (const FunctionList* list = GetFunctionList(type))
            any = list->markDuplicateAlphas(results, changed, texts) || any;
    }
    return any;
}

bool VizedoMatrix::CheckDuplicateAlphasReduced(Function::Results& results, FunctionModel& changed,
                                               const Function::Texts& texts) const {
    const auto guard = owner_->lock();
    bool any = false;
    for (const auto type : owner_->functionTypesReduced()) {
        if (const FunctionList* list = GetFunctionList(type))
            any = list->markDuplicateTrunkedAlphas(results, changed, texts) || any;
    }
    return any;
}

bool VizedoMatrix::CollectAlphaCollisions(Function::Results& results, Function& changed, FunctionModel& changedModel,
                                          const Function::Texts& oldTexts, const Function::Texts& newTexts) {
    const auto guard = owner_->lock();
    bool any = false;
    for (const auto type : owner_->functionTypes()) {
        if (FunctionList* list = GetFunctionList(type))
            any = list->recheckDuplicateAlphas(results, changed, changedModel, oldTexts, newTexts) || any;
    }
    return any;
}

bool VizedoMatrix::CollectTrunkAlphaCollisions(Function::Results& results, Function& changed,
                                               FunctionModel& changedModel, const Function::Texts& oldTexts,
                                               const Function::Texts& newTexts) {
    const auto guard = owner_->lock();
    bool any = false;
    for (const auto type : owner_->functionTypes()) {
        FunctionList* list = type != IntercomDefinitions::InputAlpha ? GetFunctionList(type) : nullptr;
        if (list != nullptr)
            any = list->recheckDuplicateTrunkedAlphas(results, changed, changedModel, oldTexts, newTexts) || any;
    }
    return any;
}

} // namespace ArdoVizedo::Model

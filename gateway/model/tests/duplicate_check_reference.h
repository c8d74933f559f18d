/*
 * Turns the configuration's function types into the lists matrix 0 holds, clears the marks in all
 * of them, then compares each function's texts with every list while the configuration stays
 * locked. Trunked texts take part only if the capabilities allow trunk inspection and the
 * function's type supports trunk scroll. The comparisons fill a record for the function and a list
 * of matches; a function with matches adds its record and then those matches to the answer. The
 * clearing pass has to finish before the first comparison, because marks also land on functions
 * other than the one being compared.
 */
#pragma once
// The full duplicate-name check walked list by list with the lists' own
// operations: every function against every list. Quadratic; the reference
// that the matrix's indexed check must equal, in its marks and its results.

#include "gateway/model/intercom_configuration.h"
#include "protocol/model/enumerations.h"

#include <vector>

namespace ArdoVizedo::Model::Testing {

inline Function::Results findDuplicateAlphasListByList(IntercomConfiguration& configuration) {
    VizedoMatrix& matrix0 = *configuration.matrix(0);
    const auto guard = configuration.lock();
    const auto listsOf = [&](const std::vector<std::uint8_t>& types) {
        std::vector<FunctionList*> lists;
        for (const auto type : types) {
            // A type without a list in matrix 0 is skipped, so the later loops need no null check.
            if (FunctionList* list = matrix0.GetFunctionList(type)) lists.push_back(list);
        }
        return lists;
    };
    const auto lists = listsOf(configuration.functionTypes());
    // An empty vector doubles as the sign that trunked names are not checked.
    const auto trunkLists = configuration.capabilities().supportsTrunkInspect()
                                ? listsOf(configuration.functionTypesReduced())
                                : std::vector<FunctionList*>{};
    const auto forEachFunction = [](FunctionList& list, auto&& visit) {
        // The counter is wider than the 16-bit index, so it would not wrap round even at a count
        // of 65536.
        for (std::uint32_t index = 0; index < list.functionCount(); ++index) {
            if (Function* function = list.function(static_cast<std::uint16_t>(index))) visit(*function);
        }
    };
    for (FunctionList* list : lists) forEachFunction(*list, [](Function& f) { f.clearDuplicateMarks(); });
    Function::Results answer;
    for (FunctionList* list : lists) {
        const bool trunked = !trunkLists.empty() && Tessel::Model::supportsTrunkScroll(list->functionType());
        forEachFunction(*list, [&](Function& function) {
            Tessel::Model::FunctionModel record(function.functionType(), function.index());
            Function::Results results;
            const auto texts = function.alphaTexts();
            for (FunctionList* other : lists) other->findDuplicateAlphas(results, function, record, texts);
            if (trunked) {
                const auto trunkedTexts = function.trunkedAlphaTexts();
                for (FunctionList* other : trunkLists)
                    other->findDuplicateTrunkedAlphas(results, function, record, trunkedTexts);
            }
            // Has to follow both comparisons: a name counts as unique only after no list has
            // matched it.
            function.markRemainingUnique();
            if (results.empty()) return;
            // The record is added only now because the comparisons above write its marks; it goes
            // in front of its matches so that each group starts with its leader.
            answer.push_back(record);
            answer.insert(answer.end(), results.begin(), results.end());
        });
    }
    return answer;
}

} // namespace ArdoVizedo::Model::Testing

// The names table's duplicate, resource type and search proxies over a
// names table of a few resources.

#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/name_model_proxy_list_model.h"
#include "desktop/models/name_table_proxy_models.h"
#include "desktop/models/resource_type.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro_desktopclient {
namespace {

// Chains the models as table, type filter, search: the search proxy sees only the rows the type
// filter lets through. Tests change a setting on either proxy and read the outcome at the end of
// the chain with shown().
class NameTableProxiesTest : public ::testing::Test {
protected:
    NameTableProxiesTest() {
        add(ResourceType::POINT_TO_POINT, 1, "ALFA", "ALFA-6", "IN", "first");
        add(ResourceType::POINT_TO_POINT, 12, "BETA", "BRAVO", "", "");
        add(ResourceType::PARTY_LINE, 3, "CONF", "CONFER", "", "talk");
        table_.updateNow();
        types_.setSourceModel(&table_);
        search_.setSourceModel(&types_);
        search_.setMinSearchLength(2);
        search_.setSearchByPortNumber(true);
        // Only the 4, 6 and 8 character names are switched on here. The tests switch on input
        // alphas, Unicode names and resource types themselves.
        for (auto setter :
             {&NameSearchProxyModel::setIs4CharNamesEnabled, &NameSearchProxyModel::setIs6CharNamesEnabled,
              &NameSearchProxyModel::setIs8CharNamesEnabled})
            (search_.*setter)(true);
    }
    void add(int role, int number, const char* alpha4, const char* alpha6, const char* input, const char* description) {
        auto resource = KeyAssignmentResource::create();
        resource->setRole(role);
        resource->setKeyAssignmentIndex(number);
        resource->setAlpha_4(alpha4);
        resource->setAlpha_6(alpha6);
        resource->setDescription(description);
        auto item = IntercomManagerItemViewModel::create();
        item->setKeyAssignmentResource(resource);
        // An empty text means that no input alpha is linked. The pointer is dereferenced, so pass
        // "" and not null.
        if (*input) {
            auto inputAlpha = InputAlphaResource::create();
            // The text goes into the 8U name, so a search finds it only with both input alphas and
            // Unicode names enabled.
            inputAlpha->setAlpha_8U(input);
            item->setInputAlphaResource(inputAlpha);
        }
        auto row = NameModel::create();
        row->setIntercomManagerItemViewModel(item);
        // Kept in insertion order so that a test can change a row directly: rows_[1] is number 12.
        rows_.push_back(row);
        table_.add(row);
    }
    // Gives the numbers in displayed order, so comparisons check sorting as well as filtering.
    std::vector<int> shown() const {
        std::vector<int> numbers;
        for (int row = 0; row < search_.rowCount(); ++row) {
            const auto* name = qobject_cast<NameModel*>(
                search_.index(row, 0).data(NameModelProxyListModel::ModelDataRole).value<QObject*>());
            numbers.push_back(name->intercomManagerItemViewModel()->keyAssignmentResource()->keyAssignmentIndex());
        }
        return numbers;
    }

    // Members are destroyed from the last to the first, so each proxy goes before the model it
    // reads from.
    std::vector<QSharedPointer<NameModel>> rows_;
    NameModelProxyListModel table_;
    NameResourceTypeFilterProxyModel types_;
    NameSearchProxyModel search_;
};

TEST_F(NameTableProxiesTest, SearchFollowsTheShownColumnsTheNumberAndExclusion) {
    struct Case {
        const char* query;
        std::vector<int> shown;
    };
    // "A" is shorter than the minimum of 2, so it filters nothing. "al" ignores case and finds
    // ALFA, but not the description "talk", since descriptions are not searched. "12" matches by
    // number.
    for (const Case& c : {Case{"A", {1, 12, 3}}, Case{"al", {1}}, Case{"12", {12}}, Case{"ON", {3}}, Case{"in", {}},
                          Case{"talk", {}}}) {
        search_.setSearchQuery(c.query);
        EXPECT_EQ(shown(), c.shown) << c.query;
    }
    search_.setIsInputAlphasEnabled(true);
    search_.setIsUnicodeNamesEnabled(true);
    search_.setSearchQuery("in");
    EXPECT_EQ(shown(), (std::vector<int>{1}));
    search_.setSearchQuery("1");
    search_.setSearchQuery("12");
    // Inversion shows the rows that do not match: 12 drops out, while 1 and 3 remain.
    search_.setIsInvertedMatch(true);
    EXPECT_EQ(shown(), (std::vector<int>{1, 3}));
    search_.setIsInvertedMatch(false);
    // CONF stands only in the 4 and 6 character names, so with both off nothing matches.
    search_.setIs4CharNamesEnabled(false);
    search_.setIs6CharNamesEnabled(false);
    search_.setSearchQuery("CONF");
    EXPECT_EQ(shown(), (std::vector<int>{}));
    search_.setIsCaseSensitive(true);
    search_.setIs4CharNamesEnabled(true);
    search_.setSearchQuery("conf");
    EXPECT_EQ(shown(), (std::vector<int>{}));
    search_.setIsResourceTypeEnabled(true);
    EXPECT_EQ(shown(), (std::vector<int>{}));
}

TEST_F(NameTableProxiesTest, TypeAndDuplicateFiltersPassEverythingWhileOff) {
    // Choosing a type has no effect until the filter is made active.
    types_.setTargetResourceType(ResourceType::PARTY_LINE);
    EXPECT_EQ(shown(), (std::vector<int>{1, 12, 3}));
    types_.setIsFilterActive(true);
    EXPECT_EQ(shown(), (std::vector<int>{3}));
    types_.setIsFilterActive(false);

    NameDuplicateFilterProxyModel duplicates;
    // Reads the table directly, outside the fixture's chain.
    duplicates.setSourceModel(&table_);
    EXPECT_EQ(duplicates.rowCount(), 3);
    duplicates.setFilterActive(true);
    EXPECT_EQ(duplicates.rowCount(), 0);
    rows_[1]->setInputAlpha8U_isDuplicate(true);
    // The flag is set on the row itself, so the filter is told to run again before the rows are
    // counted.
    duplicates.invalidate();
    EXPECT_EQ(duplicates.rowCount(), 1);

    // One character is below the minimum, so all three rows stay and number 12 is found at row 1.
    search_.setSearchQuery("x");
    EXPECT_EQ(search_.getIndexByUuid(rows_[1]->intercomManagerItemViewModel()->keyAssignmentResource()->id()), 1);
    search_.sortList();
    // Sorted by number and not as text: 3 comes before 12, and the party line lands between the
    // two ports.
    EXPECT_EQ(shown(), (std::vector<int>{1, 3, 12}));
}

} // namespace
} // namespace tavro_desktopclient

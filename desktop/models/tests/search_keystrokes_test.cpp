// The names table's search and the finder's search typed key by key over
// random names: whatever rows a keystroke reuses from the one before
// (narrowing, widening, clearing, an unrelated text), each option set shows
// what the same query shows in a search that starts afresh, and the names
// table shows what a plain expression pass over the row's texts finds.

#include "desktop/models/assignable_resource_proxy_models.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/name_model_proxy_list_model.h"
#include "desktop/models/name_table_proxy_models.h"
#include "desktop/models/proxy_rules.h"
#include "desktop/models/resource_type.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace tavro_desktopclient {
namespace {

// Letters of the queries, a space and a hyphen for word boundaries, and
// letters whose case folds outside ASCII (the Kelvin sign and the long s
// fold to ASCII letters).
const QString kLetters = QString::fromUtf8("MICPORmicpor \xC3\xA9\xC3\x9F\xE2\x84\xAA\xC5\xBF-1");

// The bounds of both distributions are inclusive, hence `size() - 1`, and a length of 0 gives an
// empty text. The generator comes by reference: each character drawn moves it on, so the texts
// depend on the order of the calls.
QString randomText(std::mt19937& random) {
    std::uniform_int_distribution<int> length(0, 8);
    std::uniform_int_distribution<qsizetype> letter(0, kLetters.size() - 1);
    QString text;
    for (int i = length(random); i > 0; --i) text += kLetters.at(letter(random));
    return text;
}

// The order is what is tested, as each entry is typed over the one before. "M", "MI", "MIC"
// narrows, "MI" widens again, "" clears, "PO" to "O" drops the first letter, and "OR" to "or"
// changes nothing but case. "k" and "s" aim at the letters that fold into ASCII.
const QStringList kTyped = {
    "M",
    "MI",
    "MIC",
    "MI",
    "",
    "P",
    "PO",
    "O",
    "OR",
    "or",
    "MIC",
    "mic",
    QString::fromUtf8("\xC3\xA9"),
    QString::fromUtf8("\xC3\xA9\xC3\x9F"),
    "k",
    "ks",
    "s",
    "",
    "1",
    "12",
    "-",
    "- M",
    "M",
    "",
};

struct SearchOptions {
    const char* name;
    bool caseSensitive = false;
    bool wholeWord = false;
    bool inverted = false;
    // Queries shorter than this let every row through, inverted or not.
    int minLength = 0;
};

// In the last set the minimum of 1 makes the empty query show all rows although the match is
// inverted.
const SearchOptions kOptionSets[] = {
    {"plain"},
    {"case", true},
    {"whole word", false, true},
    {"inverted", false, false, true},
    {"two letters at least", false, false, false, 2},
    {"case, whole word, inverted", true, true, true, 1},
};

template <class Search>
void applyOptions(Search& search, const SearchOptions& options) {
    search.setIsCaseSensitive(options.caseSensitive);
    search.setIsMatchWholeWord(options.wholeWord);
    search.setIsInvertedMatch(options.inverted);
    search.setMinSearchLength(options.minLength);
}

// Rows are compared by identity and position, so two equal lists mean the same objects in the same
// order.
QList<const QObject*> shownRows(const QAbstractItemModel& proxy) {
    QList<const QObject*> rows;
    for (int row = 0; row < proxy.rowCount(); ++row)
        rows << proxy.index(row, 0).data(proxy_rules::modelDataRole).value<QObject*>();
    return rows;
}

class SearchKeystrokesTest : public ::testing::Test {
protected:
    SearchKeystrokesTest() {
        // The fixed seed gives each test the same 300 rows, so a failure can be repeated. An extra
        // draw anywhere in the loop shifts the texts drawn after it.
        std::mt19937 random(63);
        for (int number = 1; number <= 300; ++number) {
            auto resource = KeyAssignmentResource::create();
            resource->setRole(ResourceType::POINT_TO_POINT);
            resource->setKeyAssignmentIndex(number);
            resource->setAlpha_4(randomText(random));
            resource->setAlpha_6(randomText(random));
            resource->setAlpha_8(randomText(random));
            resource->setDescription(randomText(random));
            auto item = IntercomManagerItemViewModel::create();
            item->setKeyAssignmentResource(resource);
            // Every third number, 3 to 300, gets an input alpha, so the finder meets 100 items
            // with one and 200 without.
            if (number % 3 == 0) {
                auto input = InputAlphaResource::create();
                input->setAlpha_4(randomText(random));
                item->setInputAlphaResource(input);
            }
            auto row = NameModel::create();
            row->setIntercomManagerItemViewModel(item);
            items_.add(item);
            names_.add(row);
            rows_.append(row);
        }
        items_.flushUpdate();
        names_.updateNow();
    }

    // Switches on the port number and the 4, 6 and 8 character names, the same four texts that
    // `namesByExpression` tests. The two must stay in step, or the expected rows differ.
    void setUpNames(NameSearchProxyModel& search, const SearchOptions& options) {
        search.setSourceModel(&names_);
        search.setSearchByPortNumber(true);
        search.setIs4CharNamesEnabled(true);
        search.setIs6CharNamesEnabled(true);
        search.setIs8CharNamesEnabled(true);
        applyOptions(search, options);
    }

    void setUpFinder(AssignableResourceSearchProxyModel& search, const SearchOptions& options) {
        search.setSourceModel(&items_);
        search.setSearchByPortNumber(true);
        search.setIsDescriptionSearchEnabled(true);
        search.setIsInputAlphasEnabled(true);
        search.setShowAllAlphas(true);
        search.setSortByAlpha(true);
        applyOptions(search, options);
        search.sortList();
    }

    // The rows of the names table the old expression pass lets through.
    QList<const QObject*> namesByExpression(const QString& query, const SearchOptions& options) const {
        const QString pattern = proxy_rules::buildSearchPattern(query, options.wholeWord);
        // With Unicode properties a letter such as é counts as a word character, which moves the
        // word boundaries a whole-word pattern can match at.
        QRegularExpression::PatternOptions caseOption = QRegularExpression::UseUnicodePropertiesOption;
        if (!options.caseSensitive) caseOption |= QRegularExpression::CaseInsensitiveOption;
        const QRegularExpression texts(pattern, caseOption);
        const QRegularExpression number(pattern);
        QList<const QObject*> rows;
        for (const auto& row : rows_) {
            const KeyAssignmentResource* r = row->intercomManagerItemViewModel()->keyAssignmentResource();
            const bool matched = number.match(QString::number(r->keyAssignmentIndex())).hasMatch() ||
                                 texts.match(r->alpha_4()).hasMatch() || texts.match(r->alpha_6()).hasMatch() ||
                                 texts.match(r->alpha_8()).hasMatch();
            // Too short a query passes each row before inversion counts. With a minimum of 2, "M"
            // shows all 300 rows. With inversion on, a row that matched has `matched` equal to
            // `inverted` and is left out.
            if (query.size() < options.minLength || matched != options.inverted) rows << row.data();
        }
        return rows;
    }

    QList<QSharedPointer<NameModel>> rows_;
    IntercomManagerItemViewModelProxyListModel items_;
    NameModelProxyListModel names_;
};

TEST_F(SearchKeystrokesTest, NamesTableTypedKeyByKeyShowsWhatAFreshSearchAndThePlainPassShow) {
    for (const SearchOptions& options : kOptionSets) {
        // `typed` lives through all 24 queries of an option set and can carry outcomes from key to
        // key, while `fresh` is made anew for each query and has none to reuse.
        NameSearchProxyModel typed;
        setUpNames(typed, options);
        for (const QString& query : kTyped) {
            typed.setSearchQuery(query);
            NameSearchProxyModel fresh;
            setUpNames(fresh, options);
            fresh.setSearchQuery(query);
            const QList<const QObject*> shown = shownRows(typed);
            EXPECT_EQ(shown, shownRows(fresh)) << options.name << ": " << query.toStdString();
            // Catches an error that both searches share, which the comparison with `fresh` cannot
            // show.
            EXPECT_EQ(shown, namesByExpression(query, options)) << options.name << ": " << query.toStdString();
        }
    }
}

TEST_F(SearchKeystrokesTest, FinderTypedKeyByKeyShowsWhatAFreshSearchShowsInTheSameOrder) {
    for (const SearchOptions& options : kOptionSets) {
        AssignableResourceSearchProxyModel typed;
        setUpFinder(typed, options);
        for (const QString& query : kTyped) {
            typed.setSearchQuery(query);
            // There is no expression pass here: the fresh search is the sole reference, and list
            // equality covers the sort order too.
            AssignableResourceSearchProxyModel fresh;
            setUpFinder(fresh, options);
            fresh.setSearchQuery(query);
            EXPECT_EQ(shownRows(typed), shownRows(fresh)) << options.name << ": " << query.toStdString();
        }
    }
}

// What the kept outcomes cannot know: a row added between two keystrokes,
// and texts changed while the rows were shown.
TEST_F(SearchKeystrokesTest, RowsAddedOrRenamedBetweenKeystrokesAreTestedAgain) {
    NameSearchProxyModel search;
    setUpNames(search, kOptionSets[0]);
    // Neither Q nor Z occurs in `kLetters`, so no random text can match and the next keystroke
    // starts from zero matching rows.
    search.setSearchQuery("QZ");
    ASSERT_EQ(search.rowCount(), 0);

    auto resource = KeyAssignmentResource::create();
    resource->setKeyAssignmentIndex(999);
    resource->setAlpha_4("QZX");
    auto item = IntercomManagerItemViewModel::create();
    item->setKeyAssignmentResource(resource);
    auto row = NameModel::create();
    row->setIntercomManagerItemViewModel(item);
    names_.add(row);
    names_.updateNow();
    // "QZX" extends "QZ", which had no matches; narrowing just those would miss the row added
    // since.
    search.setSearchQuery("QZX");
    EXPECT_EQ(shownRows(search), QList<const QObject*>{row.data()});

    rows_.first()->intercomManagerItemViewModel()->keyAssignmentResource()->setAlpha_4("QZXW");
    // Told the texts may have changed, as the table is by the answers that
    // rename: the narrowed query tests the row that did not match before.
    search.forgetTestedRows();
    // Number 999 drops out here because "QZX" lacks the W, and the first row, rejected by both
    // earlier queries, must now be the sole match.
    search.setSearchQuery("QZXW");
    EXPECT_EQ(shownRows(search), QList<const QObject*>{rows_.first().data()});
}

} // namespace
} // namespace tavro_desktopclient

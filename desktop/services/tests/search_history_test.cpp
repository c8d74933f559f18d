/*
 * Checks the order, the limit and the removal reports of a search history. The tests feed texts
 * through RecordingHistory, whose callback notes the dropped term and the texts held at that
 * moment, and then look at these records and the final order. Dropped terms are compared by
 * pointer where it matters which of two equal texts went.
 */
#include "desktop/services/search_history.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro_desktopclient {
namespace {

struct Term {
    QString text;
    QString searchTerm() const { return text; }
};
using TermPointer = QSharedPointer<Term>;

// A history of at most 10 terms that records the removals together with the
// texts the history held when each was reported.
struct RecordingHistory {
    SearchHistory<Term> history{10};
    std::vector<TermPointer> removed;
    std::vector<QStringList> heldAtRemoval;

    TermPointer add(const QString& text) {
        auto term = TermPointer::create(Term{text});
        // The report comes while add() is still running, so a test can read both records as soon
        // as it returns.
        history.add(term, [this](const TermPointer& gone) {
            removed.push_back(gone);
            heldAtRemoval.push_back(history.texts());
        });
        return term;
    }
};

// Both ends are included: numbered(2, 11) gives ten texts.
QStringList numbered(int from, int to) {
    QStringList texts;
    for (int i = from; i <= to; ++i) texts.append(QString::number(i));
    return texts;
}

TEST(SearchHistory, RepeatedTextMovesToTheNewestPlaceUnderTheNewTerm) {
    RecordingHistory h;
    const TermPointer older = h.add("north");
    h.add("south");
    const TermPointer newer = h.add("north");
    ASSERT_EQ(h.removed, std::vector<TermPointer>{older});
    // Only south is held here: the old term of a repeated text is reported before the new one is
    // in the history.
    EXPECT_EQ(h.heldAtRemoval.front(), QStringList{"south"}); // consistent when reported
    EXPECT_EQ(h.history.texts(), (QStringList{"south", "north"}));
    EXPECT_EQ(h.history.terms().last(), newer);
}

TEST(SearchHistory, TextsDifferingInCaseAreTwoTerms) {
    RecordingHistory h;
    h.add("North");
    h.add("north");
    EXPECT_TRUE(h.removed.empty());
    EXPECT_EQ(h.history.texts(), (QStringList{"North", "north"}));
}

TEST(SearchHistory, EleventhTextDropsTheOldestOnly) {
    RecordingHistory h;
    TermPointer first;
    for (const QString& text : numbered(1, 10)) {
        const TermPointer term = h.add(text);
        if (!first) first = term;
    }
    h.add("11");
    ASSERT_EQ(h.removed, std::vector<TermPointer>{first});
    // Unlike with a repeated text, the new term is already held when the drop is reported.
    EXPECT_EQ(h.heldAtRemoval.front(), numbered(2, 11));
    EXPECT_EQ(h.history.texts(), numbered(2, 11));
}

TEST(SearchHistory, RepeatInAFullHistoryRemovesOnlyTheEqualTerm) {
    RecordingHistory h;
    for (const QString& text : numbered(1, 10)) h.add(text);
    h.add("4");
    // One report, not two: the old 4 makes room for the new one, so 1 stays and the order ends in
    // 9, 10, 4.
    ASSERT_EQ(h.removed.size(), 1u);
    EXPECT_EQ(h.removed.front()->text, "4");
    QStringList expected = numbered(1, 10);
    expected.removeOne("4");
    expected.append("4");
    EXPECT_EQ(h.history.texts(), expected);
}

TEST(SearchHistory, SameTextTwiceFromTheFileIsKeptAtItsLaterPlace) {
    RecordingHistory h;
    for (const char* text : {"a", "b", "a", "c"}) h.add(text);
    EXPECT_EQ(h.removed.size(), 1u);
    EXPECT_EQ(h.history.texts(), (QStringList{"b", "a", "c"}));
}

TEST(SearchHistory, ClearReportsNothing) {
    RecordingHistory h;
    h.add("a");
    h.history.clear();
    EXPECT_TRUE(h.removed.empty());
    EXPECT_TRUE(h.history.texts().isEmpty());
}

} // namespace
} // namespace tavro_desktopclient

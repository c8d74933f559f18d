// The list model: coalesced updates, row signals, order, filters, bounds and
// persistent indexes, over a real kind (search history terms).
#include "desktop/models/resource_search_term.h"

#include "framework/model/entity_context.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <utility>

namespace tavro_desktopclient {
namespace {

using Term = QSharedPointer<ResourceSearchTerm>;

// A fresh identity is made on each call unless the caller passes one. Passing an id is how a test
// gets two separate objects that share one identity, which the list treats differently in add and
// in insertSorted.
Term term(const QString& text, const QUuid& id = QUuid::createUuid()) {
    auto t = ResourceSearchTerm::create(id);
    t->setSearchTerm(text);
    return t;
}

// Reads the list the way a view does, through rowCount and getVisible. The result therefore lags
// behind the source until an update has run, which is why the tests compare it with source() to
// tell the two apart.
QStringList rows(const ResourceSearchTermProxyListModel& model) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row) texts << model.getVisible(row)->searchTerm();
    return texts;
}

// Reads the source list, which follows each mutation at once and ignores filters and comparator.
// Entries come back under their base type, so the cast to ResourceSearchTerm relies on this model
// holding that one kind.
QStringList source(const ResourceSearchTermProxyListModel& model) {
    QStringList texts;
    for (const auto& entity : model.getSourceList())
        texts << static_cast<ResourceSearchTerm*>(entity.data())->searchTerm();
    return texts;
}

// A strict "less than", so two equal texts compare false both ways round. Both setComparator and
// sort take it in this form, whereas insertSorted wants a function returning a signed number.
bool byText(const ResourceSearchTerm* a, const ResourceSearchTerm* b) { return a->searchTerm() < b->searchTerm(); }

// Runs the events waiting in the queue, and a queued model update is one of them. Tests that call
// updateNow get the rows without it; the others see no row change until this has run.
void settle() { QCoreApplication::processEvents(); }

// Signals a view receives, as text.
struct ViewLog {
    // The connections name no context object, so they last as long as the model and not as long as
    // the log. Each lambda holds this, so a log has to stay at its address and be alive whenever
    // the model emits.
    explicit ViewLog(QAbstractItemModel* model) {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            entries << QStringLiteral("insert %1-%2").arg(first).arg(last);
        });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            entries << QStringLiteral("remove %1-%2").arg(first).arg(last);
        });
        // Qt counts the destination in the numbering from before the move and means the row the
        // block goes in front of. "move 2-2 to 4" in a list of four therefore leaves the row last,
        // at 3, and not at 4.
        QObject::connect(model, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex&, int first, int last, const QModelIndex&, int destination) {
                             entries << QStringLiteral("move %1-%2 to %3").arg(first).arg(last).arg(destination);
                         });
        // The two halves of a layout change are logged under different words, so a test can see
        // that they come as a pair and in this order. A lone "layout" or a second "layout?" would
        // show up in the comparison.
        QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, [this] { entries << "layout?"; });
        QObject::connect(model, &QAbstractItemModel::layoutChanged, [this] { entries << "layout"; });
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { entries << "reset"; });
        QObject::connect(model, &QAbstractItemModel::dataChanged, [this] { entries << "data"; });
    }
    QStringList entries;
};

TEST(EntityListModel, ChangesOfOnePassCoalesceIntoOneUpdate) {
    ResourceSearchTermProxyListModel model;
    // The tester listens to the model's signals and checks them against what the model then
    // reports. In Fatal mode a mismatch, such as a row count that does not fit an insertion,
    // aborts the run instead of just logging a warning.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ViewLog view(&model);
    QSignalSpy count(&model, &ResourceSearchTermProxyListModel::countChanged);
    // Each add reaches the source at once but merely marks the visible rows as outdated. Ten adds
    // share one pending update, so the view gets a single insertion of rows 0 to 9 and
    // countChanged fires once instead of ten times.
    for (int i = 0; i < 10; ++i) model.add(term(QString::number(i)));
    EXPECT_EQ(model.rowCount(), 0) << "views see nothing before the update";
    EXPECT_EQ(model.getSourceList().size(), 10);
    EXPECT_EQ(model.getSource(9)->searchTerm(), QStringLiteral("9"));
    settle();
    EXPECT_EQ(view.entries, QStringList{"insert 0-9"});
    EXPECT_EQ(count.count(), 1);
    EXPECT_EQ(model.count(), 10);
    EXPECT_EQ(model.property("length").toInt(), 10);
    EXPECT_FALSE(model.isDirty());
}

TEST(EntityListModel, MembershipIsByObjectAndSortedInsertionByIdentity) {
    ResourceSearchTermProxyListModel model;
    const auto a = term("a");
    model.add(a);
    // The same object a second time is refused, while the next line adds another object with the
    // same identity and gets in. Null is dropped as well, so four calls leave two entries.
    model.add(a);
    model.add(term("a again", a->getId()));
    model.add(nullptr);
    EXPECT_EQ(source(model), (QStringList{"a", "a again"}));
    // Here an equal identity is enough for refusal, although the object is new. The comparator's
    // constant result would give the entry a place, so an unchanged size shows that the identity
    // check decides.
    model.insertSorted(term("same id", a->getId()), [](auto*, auto*) { return 1; });
    EXPECT_EQ(model.getSourceList().size(), 2);
    // Identities are counted per entry: each removal by id takes one entry,
    // and entries added once identities are looked up are found as well.
    const auto b = term("b");
    // Two entries share this identity and the first one goes, leaving "a again" in front of the b
    // added next. An identity kept as a plain set would lose track of the second entry at this
    // point.
    model.removeById(a->getId());
    model.add(b);
    EXPECT_EQ(source(model), (QStringList{"a again", "b"}));
    model.removeById(a->getId());
    // No entry with this identity is left by now, so the call has to pass without effect. The
    // removal of b after it shows that the surplus call did not disturb the entries of another
    // identity.
    model.removeById(a->getId());
    model.removeById(b->getId());
    EXPECT_TRUE(model.getSourceList().isEmpty());
    // The same object comes back after its identity was counted down to nothing. It must be
    // accepted again and be found by id again, so neither membership nor the identity count may
    // keep a trace of the earlier removal.
    model.add(a);
    model.removeById(a->getId());
    EXPECT_TRUE(model.getSourceList().isEmpty());

    ResourceSearchTermProxyListModel sorted;
    // The first argument is an entry already in the list and the second is the new one; a positive
    // result means the entry belongs behind the new one. Inserting c into {m} compares "m" with
    // "c", gets a positive number and puts c in front.
    const auto compare = [](const ResourceSearchTerm* e, const ResourceSearchTerm* n) {
        return QString::compare(e->searchTerm(), n->searchTerm());
    };
    for (const char* text : {"m", "c", "x", "a"}) sorted.insertSorted(term(text), compare);
    EXPECT_EQ(source(sorted), (QStringList{"a", "c", "m", "x"}));
}

// A list filled from empty checks nothing until it is read: whichever read
// comes first, each entity is there once, where it was put in first, and a
// cleared list fills the same way again.
TEST(EntityListModel, AFillFromEmptyHoldsEachEntityOnceWhicheverReadComesFirst) {
    using Model = ResourceSearchTermProxyListModel;
    // One way of reading a freshly filled list. Each case runs on its own model, because the first
    // read settles the repeats and a second kind of read on the same model would find that work
    // already done.
    struct Case {
        const char* read;
        std::function<void(Model&, const QList<Term>&)> first;
        // What the source holds after the read, including the read's own effect. Removing position
        // 1 from b, a, c leaves b, c, and a sorted insertion whose comparator returns 0 throughout
        // places z at the end.
        QStringList expected;
    };
    const QList<Case> cases = {
        {"the update", [](Model&, const QList<Term>&) { settle(); }, {"b", "a", "c"}},
        {"a source row",
         [](Model& m, const QList<Term>&) { EXPECT_EQ(m.getSource(2)->searchTerm(), "c"); },
         {"b", "a", "c"}},
        {"removal by position", [](Model& m, const QList<Term>&) { m.removeAt(1); }, {"b", "c"}},
        {"removal by identity", [](Model& m, const QList<Term>& t) { m.removeById(t[0]->getId()); }, {"a", "c"}},
        {"sorting", [](Model& m, const QList<Term>&) { m.sort(byText); }, {"a", "b", "c"}},
        {"sorted insertion",
         [](Model& m, const QList<Term>&) { m.insertSorted(term("z"), [](auto*, auto*) { return 0; }); },
         {"b", "a", "c", "z"}},
    };
    for (const Case& c : cases) {
        Model model;
        const QList<Term> t = {term("b"), term("a"), term("c")};
        // The objects go in as b, a, b, c, a, c, and first occurrences give b, a, c. Positions
        // depend on that clean-up: getSource(2) has to return c, while the third object put in was
        // b.
        for (int i : {0, 1, 0, 2, 1, 2}) model.add(t[i]);
        c.first(model, t);
        EXPECT_EQ(source(model), c.expected) << c.read;
        settle();
        EXPECT_EQ(rows(model), c.expected) << c.read;
        // Refused where b is still held. In the case that removed b by identity it is a true
        // addition instead. Either way the list is not empty when clear follows.
        model.add(t[0]); // checked from the first read on
        model.clear();
        // After clear the list fills from empty once more, with c, c, a, and again keeps first
        // occurrences. The add of c after the source has been read must be refused too, so the
        // check has to work both during the fill and after it.
        for (int i : {2, 2, 1}) model.add(t[i]);
        EXPECT_EQ(source(model), (QStringList{"c", "a"})) << c.read;
        model.add(t[2]);
        EXPECT_EQ(source(model), (QStringList{"c", "a"})) << c.read;
    }
}

// Whatever order in memory a fill's entities lie in (rising, falling, or two
// rising runs that overlap), the first read finds none repeated, and the
// membership built later still refuses each one a second time.
TEST(EntityListModel, AFillInAnyAddressOrderIsCheckedForRepeats) {
    using Model = ResourceSearchTermProxyListModel;
    // Sorting by address gives the test a known order in memory, whatever the allocator returned.
    // The lists below are then built from positions in this one, so each has the shape its name
    // promises on every run.
    QList<Term> made;
    for (int i = 0; i < 200; ++i) made.append(term(QString::number(i)));
    std::sort(made.begin(), made.end(), [](const Term& a, const Term& b) { return a.data() < b.data(); });
    QList<Term> interleaved;
    // Takes one entry from the lower half and one from the upper in turn: 0, 100, 1, 101 and so
    // on. Even places rise and odd places rise, but neighbours jump back and forth, so the
    // addresses as a whole are unsorted.
    for (qsizetype i = 0; i < 100; ++i) interleaved << made[i] << made[i + 100];
    QList<Term> falling(made.crbegin(), made.crend());
    QList<Term> overlapping; // the upper half rises, then the lower
    // Starts at 100, runs up to 199 and then continues from 0 to 99. The extra entry appended next
    // is number 150, which already lies in the first run, so 201 additions must give 200 rows.
    for (qsizetype i = 0; i < 200; ++i) overlapping << made[(i + 100) % 200];
    overlapping.append(made[150]);
    const struct {
        const char* order;
        QList<Term> added;
        qsizetype held;
    } cases[] = {{"rising", made, 200},
                 {"two overlapping runs", interleaved, 200},
                 {"falling", falling, 200},
                 {"one repeated across runs", overlapping, 200}};
    for (const auto& c : cases) {
        Model model;
        for (const Term& t : c.added) model.add(t);
        settle();
        EXPECT_EQ(model.rowCount(), c.held) << c.order;
        // Everything is offered a second time, now against a list whose repeats were settled by
        // the update. If a single entity got through, the row count checked below would exceed
        // c.held.
        for (const Term& t : c.added) model.add(t);
        // Takes out the first entity added and puts it back. It has to be accepted, since it is no
        // longer held, and it has to land at the end of the source; the total stays at 200.
        model.removeAt(0);
        model.add(c.added.front());
        settle();
        EXPECT_EQ(model.rowCount(), c.held) << c.order;
        EXPECT_EQ(source(model).last(), c.added.front()->searchTerm()) << c.order;
    }
}

TEST(EntityListModel, NoOpMutationsQueueNothing) {
    ResourceSearchTermProxyListModel model;
    // Nothing here can alter an empty list: there is nothing to clear or sort, the id is unknown,
    // and 0 and -1 are both out of range. None of these calls may mark the model dirty, or views
    // would be updated for no reason.
    model.clear();
    model.removeById(QUuid::createUuid());
    model.removeAt(0);
    model.removeAt(-1);
    model.sort(byText);
    EXPECT_FALSE(model.isDirty());
    const auto a = term("a");
    model.add(a);
    settle();
    model.removeById(QUuid::createUuid());
    // With one entry held, position 1 is just past the end. The call must be ignored, like the
    // unknown identity before it, so the model stays as clean as settle left it.
    model.removeAt(1);
    EXPECT_FALSE(model.isDirty());
    model.removeById(a->getId());
    EXPECT_TRUE(model.isDirty());
    EXPECT_EQ(model.rowCount(), 1) << "rows change only with the update";
    settle();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(EntityListModel, ComparatorOrdersRowsStablyWhileSourceKeepsInsertionOrder) {
    ResourceSearchTermProxyListModel model;
    for (const char* text : {"b2", "a", "b1", "c"}) model.add(term(text));
    // Equal keys: only the first letter counts, so b2 and b1 must keep their order.
    model.setComparator([](const ResourceSearchTerm* x, const ResourceSearchTerm* y) {
        // Reads the first character without a length check, so the comparator needs texts that are
        // not empty. The ones added above all have at least one letter.
        return x->searchTerm().at(0) < y->searchTerm().at(0);
    });
    model.updateNow();
    EXPECT_EQ(rows(model), (QStringList{"a", "b2", "b1", "c"}));
    EXPECT_EQ(source(model), (QStringList{"b2", "a", "b1", "c"}));
    // Unlike the comparator, which arranges the visible rows alone, sort rearranges the source
    // itself. It also compares whole texts, so b1 now comes before b2, where the first-letter
    // comparator kept them in the order they were added.
    model.sort(byText);
    EXPECT_EQ(source(model), (QStringList{"a", "b1", "b2", "c"}));
}

TEST(EntityListModel, FiltersHideWithoutForgetting) {
    ResourceSearchTermProxyListModel model;
    for (const char* text : {"keep", "drop", "keep too", "drop too"}) model.add(term(text));
    model.setFilter([](ResourceSearchTerm* t) { return t->searchTerm().startsWith(QLatin1String("keep")); });
    // Starts at a value no count can have, so a second filter that is not called at all fails the
    // check below. After the update it holds the number given to the last call, 2, which equals
    // the entries that passed the first filter and not the four in the source.
    int left = -1;
    model.setSecondFilter([&left](ResourceSearchTerm*, int remaining) {
        left = remaining;
        return true;
    });
    model.updateNow();
    EXPECT_EQ(rows(model), (QStringList{"keep", "keep too"}));
    EXPECT_EQ(left, 2);
    EXPECT_EQ(model.getSourceList().size(), 4);
    // An empty function takes a filter away. Setting it queues nothing by itself, so the rows stay
    // at two until requestUpdate asks for an update and settle lets it run.
    model.setFilter({});
    model.setSecondFilter({});
    EXPECT_EQ(model.rowCount(), 2) << "a new filter waits for an update";
    model.requestUpdate();
    settle();
    EXPECT_EQ(model.rowCount(), 4);
}

TEST(EntityListModel, AnOrderOnlyUpdateIsOneLayoutChange) {
    ResourceSearchTermProxyListModel model;
    for (const char* text : {"c", "a", "b"}) model.add(term(text));
    model.updateNow();
    // Attached after the first update, so the insertion of c, a, b is not in the log. What remains
    // is the effect of the comparator: same entries, new order, and therefore no countChanged
    // either.
    ViewLog view(&model);
    QSignalSpy count(&model, &ResourceSearchTermProxyListModel::countChanged);
    model.setComparator(byText);
    model.updateNow();
    EXPECT_EQ(view.entries, (QStringList{"layout?", "layout"}));
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(rows(model), (QStringList{"a", "b", "c"}));
}

// Entities added to an ordered list come in where the order puts them, each
// found at its row as a view handling the insertion looks it up; a batch
// that scatters more runs than a view takes row by row is laid out once.
TEST(EntityListModel, AddedRowsComeInWhereTheOrderPutsThem) {
    ResourceSearchTermProxyListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setComparator(byText);
    for (const char* text : {"d", "b"}) model.add(term(text));
    model.updateNow();
    ViewLog view(&model);
    QList<Term> added;
    for (const char* text : {"e", "a", "c"}) added << term(text);
    QStringList found;
    // Looks each new term up from inside the insertion signal. The look-up by entity must already
    // agree with the rows at that moment, and not just once the whole batch is in, because real
    // views ask while they handle the signal.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int) {
        for (const Term& t : added)
            if (model.visibleRowOf(t.data()) == first) found << t->searchTerm();
    });
    for (const Term& t : added) model.add(t);
    model.updateNow();
    // Positions are given in the numbering that holds after the insertions before them. From b, d,
    // adding a at 0 gives a, b, d; c goes in at 2, giving a, b, c, d; e follows at 4.
    EXPECT_EQ(view.entries, (QStringList{"insert 0-0", "insert 2-2", "insert 4-4"}));
    EXPECT_EQ(found, (QStringList{"a", "c", "e"}));
    EXPECT_EQ(rows(model), (QStringList{"a", "b", "c", "d", "e"}));

    ResourceSearchTermProxyListModel scattered;
    QAbstractItemModelTester scatteredTester(&scattered, QAbstractItemModelTester::FailureReportingMode::Fatal);
    scattered.setComparator(byText);
    // Padding to three digits makes the order of the texts match the order of the numbers. Without
    // it "n10" would sort before "n2", and the odd numbers would not fall between their even
    // neighbours.
    const auto numbered = [](int i) { return term(QStringLiteral("n%1").arg(i, 3, 10, QLatin1Char('0'))); };
    for (int i = 0; i <= 260; i += 2) scattered.add(numbered(i));
    scattered.updateNow();
    ViewLog scatteredView(&scattered);
    for (int i = 1; i < 260; i += 2) scattered.add(numbered(i));
    scattered.updateNow();
    // The even numbers from 0 to 260 fill rows 0 to 130, and the 130 odd ones each belong in a gap
    // of their own. They arrive as one block at the end, rows 131 to 260, and a single layout
    // change then sorts them in.
    EXPECT_EQ(scatteredView.entries, (QStringList{"insert 131-260", "layout?", "layout"}));
    EXPECT_EQ(rows(scattered).at(1), QStringLiteral("n001"));
}

// A first fill takes the update's rows and index as they are; later changes
// to the source must not show through them, and every row stays found.
TEST(EntityListModel, RowsOfAFirstFillStayTheirOwnAfterLaterChanges) {
    ResourceSearchTermProxyListModel model;
    QList<Term> terms;
    for (const char* text : {"c", "a", "b"}) terms << term(text);
    for (const Term& t : terms) model.add(t);
    model.setComparator(byText);
    model.updateNow();
    // Asks for the row of each entity in source order. With source c, a, b and rows a, b, c the
    // answer is 2, 0, 1, so the list shows how each source entry maps to its visible row.
    const auto rowsFound = [&model] {
        QList<int> found;
        for (const auto& entity : model.getSourceList()) found << model.visibleRowOf(entity.data());
        return found;
    };
    EXPECT_EQ(rowsFound(), (QList<int>{2, 0, 1}));

    // "0" goes to the end of the source but sorts in front of everything. Once updated, each older
    // row moves down by one, and the look-ups for c, a, b and "0" must read 3, 1, 2, 0.
    model.add(term("0"));
    EXPECT_EQ(rows(model), (QStringList{"a", "b", "c"})) << "the source changed, the rows wait for an update";
    model.updateNow();
    EXPECT_EQ(rows(model), (QStringList{"0", "a", "b", "c"}));
    EXPECT_EQ(rowsFound(), (QList<int>{3, 1, 2, 0}));

    // Position 0 counts in the source, so this removes c, which is the last visible row. Its
    // look-up must turn to -1, while a, b and "0" stay at 1, 2 and 0.
    model.removeAt(0);
    model.updateNow();
    EXPECT_EQ(rows(model), (QStringList{"0", "a", "b"}));
    EXPECT_EQ(source(model), (QStringList{"a", "b", "0"}));
    EXPECT_EQ(model.visibleRowOf(terms.at(0).data()), -1);
    EXPECT_EQ(rowsFound(), (QList<int>{1, 2, 0}));

    // A view handling the first removal after a fill still finds the kept rows.
    ResourceSearchTermProxyListModel filled;
    for (const Term& t : terms) filled.add(t);
    filled.updateNow();
    // Set from within the removal signal. This list has no comparator, so its rows are c, a, b;
    // when c leaves, b must still be found during the signal, and once the update is over it
    // stands at row 1.
    bool keptFound = false;
    QObject::connect(&filled, &QAbstractItemModel::rowsRemoved,
                     [&] { keptFound = filled.visibleRowOf(terms.at(2).data()) >= 0; });
    filled.removeAt(0);
    filled.updateNow();
    EXPECT_TRUE(keptFound);
    EXPECT_EQ(filled.visibleRowOf(terms.at(2).data()), 1);

    // Emptied right after a fill: a view handling the removal still finds the rows.
    ResourceSearchTermProxyListModel emptied;
    for (const Term& t : terms) emptied.add(t);
    emptied.updateNow();
    // Begins at -1, the same value as "not found", so the later 2 proves both that the handler ran
    // and that b still had its row before the removal. After the update the look-up gives -1
    // again.
    int seen = -1;
    QObject::connect(&emptied, &QAbstractItemModel::rowsAboutToBeRemoved,
                     [&] { seen = emptied.visibleRowOf(terms.at(2).data()); });
    emptied.clear();
    emptied.updateNow();
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(emptied.visibleRowOf(terms.at(2).data()), -1);
}

// Removed rows go in contiguous runs, from the last run to the first; added
// rows are appended as one range; never a reset or dataChanged.
// Rows leave in contiguous runs, and come back in runs where they belong:
// a view keeps the rows it shows instead of laying every row out anew.
TEST(EntityListModel, RowChangesComeInContiguousRuns) {
    struct Case {
        const char* name;
        // The texts the filter lets through. Leaving and returning list the signals for hiding the
        // rest and for showing it again, so each case tests both directions with the same rows.
        QStringList keep;
        QStringList leaving;
        QStringList returning;
    };
    // In "every other" the rows 1, 3 and 5 leave as 5, then 3, then 1. Going from the back keeps
    // the numbers of the runs still to be removed valid. On return they come from the front, where
    // each insertion prepares the right position for the next.
    const QStringList all{"0", "1", "2", "3", "4", "5"};
    const QList<Case> cases = {
        {"every other",
         {"0", "2", "4"},
         {"remove 5-5", "remove 3-3", "remove 1-1"},
         {"insert 1-1", "insert 3-3", "insert 5-5"}},
        {"a block", {"0", "4", "5"}, {"remove 1-3"}, {"insert 1-3"}},
        {"head and tail", {"2", "3"}, {"remove 4-5", "remove 0-1"}, {"insert 0-1", "insert 4-5"}},
        {"everything", {}, {"remove 0-5"}, {"insert 0-5"}},
        {"nothing", all, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceSearchTermProxyListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        for (const QString& text : all) model.add(term(text));
        model.updateNow();
        ViewLog view(&model);
        const QStringList keep = c.keep;
        model.setFilter([keep](ResourceSearchTerm* t) { return keep.contains(t->searchTerm()); });
        model.updateNow();
        EXPECT_EQ(view.entries, c.leaving);
        EXPECT_EQ(rows(model), c.keep);
        // The log is emptied between the two halves, so the second comparison sees just the
        // signals of the return. The rows go back to their places in source order, since no
        // comparator is set.
        view.entries.clear();
        model.setFilter({});
        model.updateNow();
        EXPECT_EQ(view.entries, c.returning);
        EXPECT_EQ(rows(model), all);
    }
}

// Each persistent index follows its own entity through a reorder, and one
// whose entity left the view becomes invalid.
TEST(EntityListModel, PersistentIndexesFollowTheirEntities) {
    struct Case {
        const char* name;
        QStringList before;
        QStringList after; // the new visible order; missing entries are filtered out
    };
    const QList<Case> cases = {
        {"rotate", {"A", "B", "C"}, {"C", "A", "B"}},
        {"reverse", {"A", "B", "C", "D"}, {"D", "C", "B", "A"}},
        {"swap ends", {"A", "B", "C"}, {"C", "B", "A"}},
        {"drop and reorder", {"A", "B", "C", "D"}, {"D", "A", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceSearchTermProxyListModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        for (const QString& text : c.before) model.add(term(text));
        model.updateNow();
        QList<QPersistentModelIndex> held;
        // Taken while the rows still have their first order, so held.at(i) belongs to
        // c.before.at(i). The checks after the update depend on that pairing.
        for (int row = 0; row < model.rowCount(); ++row) held << QPersistentModelIndex(model.index(row));

        const QStringList order = c.after;
        model.setFilter([order](ResourceSearchTerm* t) { return order.contains(t->searchTerm()); });
        // Sorts by place in the wanted list, which lets a case name any order it likes. For "drop
        // and reorder" D ranks 0, A ranks 1 and C ranks 2, and B is kept out by the filter, so the
        // index held for A must stay at row 1 while C's stays at 2.
        model.setComparator([order](const ResourceSearchTerm* x, const ResourceSearchTerm* y) {
            return order.indexOf(x->searchTerm()) < order.indexOf(y->searchTerm());
        });
        model.updateNow();
        ASSERT_EQ(rows(model), c.after);
        for (int i = 0; i < c.before.size(); ++i) {
            const int expectedRow = static_cast<int>(c.after.indexOf(c.before.at(i)));
            if (expectedRow < 0) {
                EXPECT_FALSE(held.at(i).isValid()) << c.before.at(i).toStdString();
                continue;
            }
            // Validity is asserted before the row is read, since an invalid index reports row -1
            // and the failure would then look like a wrong position instead of a lost one.
            ASSERT_TRUE(held.at(i).isValid()) << c.before.at(i).toStdString();
            EXPECT_EQ(held.at(i).row(), expectedRow) << c.before.at(i).toStdString();
        }
    }
}

TEST(EntityListModel, ReadsStayWithinTheirLists) {
    ResourceSearchTermProxyListModel model;
    for (const char* text : {"shown", "hidden"}) model.add(term(text));
    model.setFilter([](ResourceSearchTerm* t) { return t->searchTerm() == QLatin1String("shown"); });
    model.updateNow();
    EXPECT_EQ(model.getVisible(-1), nullptr);
    // One row is visible, so count() is 1 and also the first row past the end. Negative rows, rows
    // past the end and an invalid index all give null instead of reading outside the list.
    EXPECT_EQ(model.getVisible(model.count()), nullptr);
    EXPECT_EQ(model.getVisible(QModelIndex()), nullptr);
    EXPECT_EQ(model.getSource(-1), nullptr);
    EXPECT_EQ(model.getSource(2), nullptr);
    ASSERT_NE(model.getSource(1), nullptr) << "the source list bounds getSource, not the visible rows";
    EXPECT_EQ(model.getSource(1)->searchTerm(), QStringLiteral("hidden"));

    const QModelIndex first = model.index(0);
    EXPECT_FALSE(model.data(first, Qt::DisplayRole).isValid());
    EXPECT_FALSE(model.data(QModelIndex(), ResourceSearchTermProxyListModel::modelDataRole).isValid());
    // 257 is one past Qt::UserRole and is the role published as "modelData". It is the one role
    // with a value; DisplayRole and an invalid index both yield an empty variant.
    EXPECT_EQ(model.data(first, 257).value<ResourceSearchTerm*>(), model.getVisible(0));
    EXPECT_EQ(model.roleNames(), (QHash<int, QByteArray>{{257, "modelData"}}));
}

TEST(EntityListModel, AddByIdTakesOnlyEntitiesOfItsKind) {
    // One term is attached to the context and the other is not, so the second id has nothing
    // behind it there. A null context is ignored in the same way, and the source ends with the one
    // entity that was found.
    dravikclient::EntityContext context;
    const auto t = term("found");
    context.attach(t);
    const auto other = ResourceSearchTerm::create();
    ResourceSearchTermProxyListModel model;
    model.addById(&context, t->getId());
    model.addById(&context, other->getId());
    model.addById(nullptr, t->getId());
    EXPECT_EQ(source(model), QStringList{"found"});
}

// A view that changes the model while it handles an update's signals gets a
// further update afterwards, never one nested inside the first.
TEST(EntityListModel, ChangesMadeDuringAnUpdateFollowIt) {
    ResourceSearchTermProxyListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto late = term("late");
    bool once = true;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] {
        // The handler acts on the first insertion and returns on later ones, as exchange hands
        // back the old value and stores false. The insertion of "late" triggers the same signal,
        // so without this the handler would run its body again.
        if (!std::exchange(once, false)) {
            return;
        }
        model.add(late);
        // Called while the outer update is still sending signals. The request is put off, so
        // "first" is alone when the outer call returns and "late" appears once settle has run the
        // follow-up.
        model.updateNow();
    });
    model.add(term("first"));
    model.updateNow();
    EXPECT_EQ(rows(model), QStringList{"first"});
    settle();
    EXPECT_EQ(rows(model), (QStringList{"first", "late"}));
}

TEST(EntityListModel, AThrowingFilterLeavesTheRowsAsTheyAre) {
    ResourceSearchTermProxyListModel model;
    model.add(term("kept"));
    model.updateNow();
    // The exception is thrown while settle runs the queued update. It must not leave
    // processEvents, and it must come before the rows are touched, so "kept" stays visible. "new"
    // is already in the source and shows up once the filter is gone.
    model.setFilter([](ResourceSearchTerm*) -> bool { throw std::runtime_error("broken filter"); });
    model.add(term("new"));
    settle();
    EXPECT_EQ(rows(model), QStringList{"kept"});
    model.setFilter({});
    model.requestUpdate();
    settle();
    EXPECT_EQ(rows(model), (QStringList{"kept", "new"}));
}

// One entity's change told to the list: it stays, moves alone, leaves or
// comes back, a row that stays is signalled as changed for the proxies over
// the list, and views keep the rows they had selected.
TEST(EntityListModel, OneChangedEntityMovesItsRowAloneAndKeepsTheSelection) {
    ResourceSearchTermProxyListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setComparator(byText);
    model.setFilter([](ResourceSearchTerm* t) { return !t->searchTerm().startsWith(u'x'); });
    const QList<Term> terms = {term("b"), term("d"), term("f"), term("h")};
    for (const Term& t : terms) model.add(t);
    model.updateNow();
    QItemSelectionModel selection(&model);
    // Selects d and h by their rows, 1 and 3. The same two objects are renamed and moved in the
    // steps, so the selection should end on the texts those objects have by then, z and y.
    selection.select(model.index(1), QItemSelectionModel::Select);
    selection.select(model.index(3), QItemSelectionModel::Select);
    const auto selected = [&] {
        QStringList texts;
        for (const QModelIndex& index : selection.selectedIndexes())
            texts << model.getVisible(index.row())->searchTerm();
        // A selection does not promise its indexes in row order, so the texts are sorted before
        // they are compared.
        texts.sort();
        return texts;
    };
    ViewLog log(&model);

    struct Step {
        int term;
        const char* text;
        QStringList rows;
        QStringList signalled;
    };
    // The first number picks an entry of terms, not a row, so each step acts on the same object
    // wherever it has moved to. In the last step h, now "a", becomes "y": it leaves row 0 and goes
    // in front of z, which stood at 3, and ends at row 2.
    const Step steps[] = {
        {3, "a", {"a", "b", "d", "f"}, {"move 3-3 to 0", "data"}},
        {0, "c", {"a", "c", "d", "f"}, {"data"}},
        {1, "z", {"a", "c", "f", "z"}, {"move 2-2 to 4", "data"}},
        {2, "x", {"a", "c", "z"}, {"remove 2-2"}},
        {2, "e", {"a", "c", "e", "z"}, {"insert 2-2"}},
        {3, "y", {"c", "e", "y", "z"}, {"move 0-0 to 3", "data"}},
    };
    QStringList expectedLog;
    for (const Step& step : steps) {
        terms.at(step.term)->setSearchTerm(step.text);
        model.updateEntity(terms.at(step.term).data());
        // The log is not cleared between steps, so the expectation grows with it. A late or
        // surplus signal from one step would then break the comparison in the next.
        expectedLog << step.signalled;
        EXPECT_EQ(rows(model), step.rows) << step.text;
        EXPECT_EQ(log.entries, expectedLog) << step.text;
    }
    EXPECT_EQ(rows(model), (QStringList{"c", "e", "y", "z"}));
    EXPECT_EQ(selected(), (QStringList{"y", "z"}));
    // The whole update finds every row where it belongs already.
    model.updateNow();
    // A full update over rows already in place adds no entry to the log, which shows that the
    // single changes left the same state a full update would have computed.
    EXPECT_EQ(log.entries, expectedLog);
    EXPECT_EQ(model.count(), 4);
}

// Many changes told one by one keep the rows and their look-ups where a whole
// update would put them.
TEST(EntityListModel, RowsOfManyOneEntityChangesAreTheWholeUpdatesRows) {
    ResourceSearchTermProxyListModel model;
    model.setComparator(byText);
    model.setFilter([](ResourceSearchTerm* t) { return !t->searchTerm().startsWith(u'Q'); });
    std::mt19937 random(63);
    std::uniform_int_distribution<int> letter('A', 'Z');
    QList<Term> terms;
    // The number makes each text unique: the first 300 use 0 to 299 and the changes start at 1000.
    // With no ties, byText allows one order only, so the rows told one by one and those of a whole
    // update can be compared exactly.
    const auto text = [&](int number) { return QString(QChar(letter(random))) + QString::number(number); };
    for (int i = 0; i < 300; ++i) {
        terms << term(text(i));
        model.add(terms.last());
    }
    model.updateNow();
    std::uniform_int_distribution<qsizetype> pick(0, terms.size() - 1);
    for (int change = 0; change < 2000; ++change) {
        const Term& changed = terms.at(pick(random));
        changed->setSearchTerm(text(change + 1000));
        model.updateEntity(changed.data());
        // A second entity, picked at random, is looked up after each change. This catches rows
        // that were shifted by another entity's move without their look-up being corrected, and it
        // checks that just the terms starting with Q have no row.
        const Term& probe = terms.at(pick(random));
        const int row = model.visibleRowOf(probe.data());
        ASSERT_EQ(row < 0, probe->searchTerm().startsWith(u'Q')) << change;
        if (row >= 0) {
            ASSERT_EQ(model.getVisible(row), probe.data()) << change;
        }
    }
    const QStringList told = rows(model);
    ViewLog log(&model);
    model.updateNow();
    EXPECT_TRUE(log.entries.isEmpty()) << log.entries.join(", ").toStdString();
    EXPECT_EQ(rows(model), told);
}

} // namespace
} // namespace tavro_desktopclient

#pragma once
// What a search proxy's rows gave for the last query it tested, kept so that
// the next keystroke tests only the rows whose outcome can change. A literal
// search without word boundaries is monotonic: a row that matches a text
// matches every text the first one starts with. So a longer query that
// starts with the last one (narrowing) tests only the rows that matched it,
// and a shorter one the last one starts with (widening) only the rows that
// did not. Whole-word searches break that ("MIC" as a word holds no word
// "MI"), so their owner asks for no reuse.
//
// The rows are the source's row objects, read once; any change of the
// source's rows drops them (from the signals sent before the change, and
// before the proxy's own handlers run: the owner calls follow before it hands
// the source to its base class). A row signalled as changed (its entity's
// texts or order values, told to the list) keeps the others' outcomes: only
// it is tested again by the next run, and the order is not used until then.
// A change not signalled through the source is dropped by the owner when its
// list is invalidated.
//
// Main thread only, like its proxy and the source's entities.

#include "desktop/models/proxy_rules.h"

#include <QAbstractItemModel>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace tavro_desktopclient {

// The part of IncrementalRowSearch that does not depend on the row's type:
// following the source and which rows passed.
class RowSearchMemory {
public:
    RowSearchMemory() = default;
    ~RowSearchMemory() { unfollow(); }
    RowSearchMemory(const RowSearchMemory&) = delete;
    RowSearchMemory& operator=(const RowSearchMemory&) = delete;

    // Follows source's row changes (null: none).
    void follow(QAbstractItemModel* source);
    // Forgets the rows and their outcomes: the next run reads them anew.
    void forget() {
        m_rowsKnown = false;
        m_matchedKnown = false;
        m_acceptedKnown = false;
        m_rankKnown = false;
    }
    // Forgets the rows' order only.
    void forgetOrder() {
        m_rankKnown = false;
        m_rankHeld = false;
    }
    // Whether the last run let a source row through; nothing while unknown.
    std::optional<bool> accepted(int sourceRow, const QModelIndex& sourceParent) const {
        if (!m_acceptedKnown || sourceParent.isValid() || sourceRow < 0 ||
            static_cast<std::size_t>(sourceRow) >= m_accepted.size())
            return std::nullopt;
        const char outcome = m_accepted[static_cast<std::size_t>(sourceRow)];
        if (outcome == unknownAcceptance) return std::nullopt;
        return outcome != 0;
    }

protected:
    enum class Reuse { Nothing, Matched, Unmatched, Everything };

    // What the outcomes of the last query tell of `query`'s.
    Reuse reuseFor(const QString& query, bool reusable) const;
    // Stores the run's outcome; whether any row's acceptance changed.
    bool storeAccepted(std::vector<char>&& accepted);
    void unfollow();
    // The source rows first..last changed: their outcomes are tested anew.
    void forgetRows(int first, int last);

    QAbstractItemModel* m_source = nullptr;
    // Per source row: its place in the order, while m_rankKnown.
    mutable std::vector<int> m_rank;
    mutable bool m_rankKnown = false;
    // After a row changed, the order is not taken again before the next run:
    // a proxy placing that row compares its texts (a few look-ups) instead of
    // sorting every row.
    bool m_rankHeld = false;

    static constexpr char unmatched = 0;
    static constexpr char matched = 1;
    static constexpr char never = 2;
    static constexpr char untested = 3;
    static constexpr char unknownAcceptance = 2;

    // Read when first needed (rowAt reads them too), and forgotten with them.
    mutable bool m_rowsKnown = false;
    // Per source row: unmatched, matched or never (passes under no query).
    std::vector<char> m_matched;
    QString m_testedQuery;
    mutable bool m_matchedKnown = false;

private:
    QList<QMetaObject::Connection> m_connections;
    std::vector<char> m_accepted;
    bool m_acceptedKnown = false;
};

template <class Row>
class IncrementalRowSearch : public RowSearchMemory {
public:
    // Tests the rows for query with match(const Row*), which gives whether a
    // row matches, or nothing for a row that never passes, and returns
    // whether the acceptance of any row changed since the last run. While
    // everyRowPasses nothing is tested; inverted lets the rows through that
    // do not match. reusable: whether query's outcomes follow from the last
    // query's (a search without word boundaries and the same options).
    template <class Match>
    bool run(const QString& query, bool reusable, bool everyRowPasses, bool inverted, const Match& match) {
        if (!m_rowsKnown) readRows();
        const std::size_t count = m_rows.size();
        std::vector<char> accepted(count, 1);
        if (everyRowPasses) {
            m_matchedKnown = false;
            return storeAccepted(std::move(accepted));
        }
        m_rankHeld = false;
        const Reuse reuse = reuseFor(query, reusable);
        if (reuse == Reuse::Nothing) m_matched.assign(count, unmatched);
        for (std::size_t i = 0; i < count; ++i) {
            char& outcome = m_matched[i];
            const bool known = outcome != untested && (outcome == never || reuse == Reuse::Everything ||
                                                       (reuse == Reuse::Matched && outcome == matched) ||
                                                       (reuse == Reuse::Unmatched && outcome == unmatched));
            if (!known) {
                const std::optional<bool> found = match(m_rows[i]);
                outcome = !found ? never : *found ? matched : unmatched;
            }
            accepted[i] = outcome != never && (outcome == matched) != inverted;
        }
        m_testedQuery = query;
        m_matchedKnown = true;
        return storeAccepted(std::move(accepted));
    }

    // Whether source row left comes before right in the order of
    // less(const Row&, const Row&), equals in source order; nothing while the
    // rows are unknown. The order is taken once, with one sort of the rows
    // read, and kept until the rows or the order are forgotten: a sorted
    // proxy inserting the rows a keystroke brings back compares places, not
    // the rows' texts.
    template <class Less>
    std::optional<bool> before(const QModelIndex& left, const QModelIndex& right, const Less& less) const {
        if (!m_rowsKnown || left.model() != m_source || right.model() != m_source || left.parent().isValid() ||
            right.parent().isValid())
            return std::nullopt;
        const auto l = static_cast<std::size_t>(left.row());
        const auto r = static_cast<std::size_t>(right.row());
        if (l >= m_rows.size() || r >= m_rows.size()) return std::nullopt;
        if (!m_rankKnown && m_rankHeld) return std::nullopt;
        if (!m_rankKnown) rank(less);
        return m_rank[l] < m_rank[r];
    }

    // The object of a source row, as read since the source's rows last
    // changed: a sorted proxy placing one row compares objects without going
    // through the source's data for each of them.
    const Row* rowAt(const QModelIndex& index) const {
        if (!m_source || index.model() != m_source || index.parent().isValid()) return nullptr;
        if (!m_rowsKnown) readRows();
        const auto at = static_cast<std::size_t>(index.row());
        return at < m_rows.size() ? m_rows[at] : nullptr;
    }

private:
    template <class Less>
    void rank(const Less& less) const {
        std::vector<int> order(m_rows.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this, &less](int a, int b) {
            const Row* x = m_rows[static_cast<std::size_t>(a)];
            const Row* y = m_rows[static_cast<std::size_t>(b)];
            return x && y && less(*x, *y);
        });
        m_rank.assign(order.size(), 0);
        for (std::size_t place = 0; place < order.size(); ++place)
            m_rank[static_cast<std::size_t>(order[place])] = static_cast<int>(place);
        m_rankKnown = true;
    }

    void readRows() const {
        const int count = m_source ? m_source->rowCount() : 0;
        m_rows.clear();
        m_rows.reserve(static_cast<std::size_t>(count));
        for (int row = 0; row < count; ++row) m_rows.push_back(proxy_rules::rowObject<Row>(m_source, row));
        m_rowsKnown = true;
        m_matchedKnown = false;
    }

    mutable std::vector<const Row*> m_rows;
};

} // namespace tavro_desktopclient

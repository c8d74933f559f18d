#pragma once
// The rows of one list whose sorted or filtered values an answer changed,
// told to the list once the answer has changed them. While they are few each
// is told alone (EntityListModelBase::updateEntity: it stays, signalling its
// data, or moves by itself, and each proxy over the list re-places that row
// alone); past a number of rows the views run one re-sort instead (resort),
// as telling that many rows one by one costs more than sorting them all at
// once.
//
// While a burst of answers is being delivered (ToldRowsBurst), the rows
// told are kept per list and told once the main thread has caught up with
// the bursts that came meanwhile: a row that bursts change many times is
// re-placed once, and bursts that change many rows cost each list one
// re-sort, whatever their number, as one answer about as many rows does.
//
// Main thread only, like its list.

#include "desktop/models/entity_list_model_base.h"

#include <QList>
#include <QPointer>
#include <QSet>

namespace dravikclient {
class Entity;
}

namespace tavro_desktopclient {

class ToldRows {
public:
    // More rows than this changed: one re-sort. A told row that stays costs
    // a few look-ups; one that moves costs each sorted proxy over the list a
    // pass over its rows (it leaves and comes back), which the finder's
    // benchmark measures at 1/165 of the re-sort a view runs on resort at
    // 10,000 rows and 1/115 at 30,000 (the sort grows by n log n, the pass
    // by n): the rows told alone are cheaper up to about a hundred moving
    // rows whatever the list's length. At 64 even an answer whose every row
    // moves costs about half a re-sort, and a name editor's send of a
    // screenful of names is still told row by row, keeping each view's
    // place and selection.
    static constexpr qsizetype aloneAtMost = 64;

    explicit ToldRows(EntityListModelBase* list) : m_list(list) {}
    ToldRows(const ToldRows&) = delete;
    ToldRows& operator=(const ToldRows&) = delete;

    // The entity's sorted or filtered values changed (once is enough).
    void add(dravikclient::Entity* entity);
    // Every row's values changed.
    void addEvery() { m_every = true; }
    // Whether the rows will be told as one re-sort.
    bool resorts() const { return m_every; }
    // Tells the list what was added, and starts again.
    void tell();

private:
    friend class ToldRowsBurst;
    // Tells the list now, whatever burst is open.
    void tellNow();

    QPointer<EntityListModelBase> m_list;
    bool m_every = false;
    // Only handed to the list, which looks them up among its rows: one gone
    // by the time they are told is passed over.
    QList<dravikclient::Entity*> m_entities;
    QSet<const dravikclient::Entity*> m_added;
};

// A burst of answers from the gateway: the link opens one before it hands
// the main thread a batch of answers and closes it after the last, and rows
// told in between wait for the close (bursts may nest: the outermost close
// tells), which tells them behind the answers already queued for the main
// thread: a burst opened before that joins them. Outside a burst rows are
// told at once.
class ToldRowsBurst {
public:
    static void open();
    static void close();
    // Whether a burst is open, or rows of one closed wait to be told.
    static bool isOpen();
    // The rows of `rows` join what the burst tells its list; true when they were taken.
    static bool keep(ToldRows& rows);

private:
    static void tellKept();
};

} // namespace tavro_desktopclient

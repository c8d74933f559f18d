/*
 * Exercises the newest-event-per-id queue through a subclass that records each id and sequence
 * number its handler is given. Most tests store events and call the slot directly on one thread,
 * which makes supersession, clearing and failure repeatable. The last one stores from a second
 * thread and drains the queued slot calls on the main thread before it checks what was handled.
 */
#include "framework/eventsource/throttled_event_source.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <atomic>
#include <map>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

using dravikclient::EventWrapper;
using dravikclient::ThrottledEventSource;

// Callers keep the result in a named variable, because storeEvent takes a non-const reference and
// writes the replaced event into it.
QSharedPointer<EventWrapper> event(int sequenceId) { return QSharedPointer<EventWrapper>::create(sequenceId); }

// Records what it handles; throws for the ids it is told to.
class RecordingSource : public ThrottledEventSource {
public:
    using ThrottledEventSource::onEventStored;
    std::vector<std::pair<QString, int>> handled;
    QString failingId;

private:
    void handle(const QString& id, QSharedPointer<EventWrapper>& event) override {
        handled.emplace_back(id, event->getSequenceId());
        // Throws after recording, so a failed event still shows in handled.
        if (id == failingId) throw std::runtime_error("handler failed");
    }
};

QString queueSize(const ThrottledEventSource& source) {
    return source.dumpDiagnostics().value(QStringLiteral("ThrottledEventSource Queue"));
}

TEST(ThrottledEventSource, KeepsOnlyTheNewestEventPerIdAndHandlesItOnce) {
    RecordingSource source;
    EXPECT_EQ(source.dumpDiagnostics(), (QHash<QString, QString>{{"ThrottledEventSource Queue", "0"}}));

    auto first = event(1);
    // The raw address is kept because storing swaps the pointer out of first and leaves it null.
    const EventWrapper* const firstRaw = first.data();
    source.storeEvent("port", first);
    EXPECT_TRUE(first.isNull()); // nothing was stored before
    auto second = event(2);
    source.storeEvent("port", second);
    EXPECT_EQ(second.data(), firstRaw); // the superseded event comes back
    auto other = event(1);
    source.storeEvent("key", other);
    EXPECT_EQ(queueSize(source), "2");

    source.onEventStored("port", 1); // superseded: nothing
    source.onEventStored("port", 2);
    source.onEventStored("port", 2); // already taken: nothing
    source.onEventStored("key", 1);
    EXPECT_EQ(source.handled, (std::vector<std::pair<QString, int>>{{"port", 2}, {"key", 1}}));
    EXPECT_EQ(queueSize(source), "0");
}

TEST(ThrottledEventSource, NotificationsForUnknownIdsLeaveNoEntry) {
    RecordingSource source;
    source.onEventStored("nobody", 3);
    EXPECT_TRUE(source.retrieveEvent("nobody", 3).isNull());
    EXPECT_TRUE(source.handled.empty());
    EXPECT_EQ(queueSize(source), "0");
}

TEST(ThrottledEventSource, StoringNothingClearsTheId) {
    RecordingSource source;
    auto stored = event(4);
    source.storeEvent("port", stored);
    QSharedPointer<EventWrapper> nothing;
    source.storeEvent("port", nothing);
    // The pointer went in null and came back holding the cleared event 4.
    EXPECT_EQ(nothing->getSequenceId(), 4);
    EXPECT_EQ(queueSize(source), "0");
}

TEST(ThrottledEventSource, HandlerFailureStaysInTheSlot) {
    RecordingSource source;
    source.failingId = "port";
    auto failing = event(1);
    source.storeEvent("port", failing);
    auto fine = event(1);
    source.storeEvent("key", fine);

    // The slot takes the event out before calling the handler, so the failure leaves nothing
    // queued and is not retried.
    EXPECT_NO_THROW(source.onEventStored("port", 1));
    source.onEventStored("key", 1);
    EXPECT_EQ(source.handled, (std::vector<std::pair<QString, int>>{{"port", 1}, {"key", 1}}));
    EXPECT_EQ(queueSize(source), "0");
}

// A producer thread stores and notifies through queued invocations while the
// main thread handles; per id the last event handled is the last one stored,
// no event is handled twice, and nothing is left behind.
TEST(ThrottledEventSource, ProducerOnAnotherThreadIsCoalescedSafely) {
    RecordingSource source;
    const std::vector<QString> ids{"a", "b", "c"};
    constexpr int perId = 400;
    std::atomic<bool> produced{false};

    std::thread producer([&] {
        for (int sequence = 1; sequence <= perId; ++sequence) {
            for (const QString& id : ids) {
                auto stored = event(sequence);
                // Storing must come before notifying. Otherwise the slot could run first, find no
                // match and do nothing, and the event stored afterwards would have no notification
                // left to take it out.
                source.storeEvent(id, stored);
                QMetaObject::invokeMethod(&source, "onEventStored", Qt::QueuedConnection, Q_ARG(QString, id),
                                          Q_ARG(int, sequence));
            }
        }
        produced = true;
    });
    while (!produced) QCoreApplication::processEvents();
    producer.join();
    // Calls posted after the last processEvents pass may still be waiting. The producer has been
    // joined, so none can be added after this delivery.
    QCoreApplication::sendPostedEvents(&source);

    std::map<QString, std::vector<int>> byId;
    for (const auto& [id, sequence] : source.handled) byId[id].push_back(sequence);
    ASSERT_EQ(byId.size(), ids.size());
    for (const auto& [id, sequences] : byId) {
        // How many events are handled per id depends on timing, but number 400 is never superseded
        // and so must come last.
        EXPECT_EQ(sequences.back(), perId) << id.toStdString();
        EXPECT_TRUE(std::is_sorted(sequences.begin(), sequences.end()));
        // Sorted with no equal neighbours means strictly increasing, so no event was handled
        // twice.
        EXPECT_EQ(std::adjacent_find(sequences.begin(), sequences.end()), sequences.end());
    }
    EXPECT_EQ(queueSize(source), "0");
}

} // namespace

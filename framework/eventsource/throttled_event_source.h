#pragma once
// A source for producers that report faster than the application consumes:
// it keeps only the newest event per id. A producer stores each event with
// storeEvent, then has onEventStored(id, sequenceId) run on the source's
// thread (queued when it runs elsewhere); a notification whose event has been
// superseded meanwhile does nothing, so each id is handled at most once per
// burst of stores.
//
// Threads: storeEvent, retrieveEvent and dumpDiagnostics may be called from
// any thread; events_ is guarded by mutex_, which is never held while handle
// runs. onEventStored and handle run on the thread that runs the slot.

#include "dravikclient_eventsource_export.h"
#include "framework/eventsource/event_source.h"
#include "framework/eventsource/event_wrapper.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>

#include <mutex>

namespace dravikclient {

class DRAVIKCLIENT_EVENTSOURCE_EXPORT ThrottledEventSource : public EventSource {
    Q_OBJECT

public:
    explicit ThrottledEventSource(QObject* parent = nullptr);
    ~ThrottledEventSource() override;

    // Stores the caller's event as the newest for the id and hands back, in
    // `event`, the one it replaces (null when there was none).
    void storeEvent(const QString& id, QSharedPointer<EventWrapper>& event);
    // Takes the id's event out when it is the one with that sequence id;
    // otherwise changes nothing and returns null.
    QSharedPointer<EventWrapper> retrieveEvent(const QString& id, int sequenceId);
    // {"ThrottledEventSource Queue": number of ids waiting}.
    QHash<QString, QString> dumpDiagnostics() const;

protected slots:
    // Handles the id's event when it is still the one with that sequence id.
    // What handle throws is logged and dropped here.
    void onEventStored(QString id, int sequenceId);

private:
    void doStart() override;
    void doStop() override;
    virtual void handle(const QString& id, QSharedPointer<EventWrapper>& event) = 0;

    mutable std::mutex mutex_;
    QHash<QString, QSharedPointer<EventWrapper>> events_; // guarded by mutex_
};

} // namespace dravikclient

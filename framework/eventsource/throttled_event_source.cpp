#include "framework/eventsource/throttled_event_source.h"

#include <QDebug>

#include <exception>
#include <utility>

namespace dravikclient {

ThrottledEventSource::ThrottledEventSource(QObject* parent) : EventSource(parent) {}

ThrottledEventSource::~ThrottledEventSource() = default;

void ThrottledEventSource::doStart() {}

void ThrottledEventSource::doStop() {}

void ThrottledEventSource::storeEvent(const QString& id, QSharedPointer<EventWrapper>& event) {
    const std::lock_guard lock(mutex_);
    if (event) {
        std::swap(events_[id], event);
    } else {
        // Storing nothing clears the id rather than leaving an entry that no
        // notification can ever take out.
        event = events_.take(id);
    }
}

// A look-up never inserts: a notification for an unknown id leaves no
// empty entry behind.
QSharedPointer<EventWrapper> ThrottledEventSource::retrieveEvent(const QString& id, int sequenceId) {
    const std::lock_guard lock(mutex_);
    const auto entry = events_.find(id);
    if (entry == events_.end() || !*entry || (*entry)->getSequenceId() != sequenceId) return {};
    QSharedPointer<EventWrapper> event = std::move(*entry);
    events_.erase(entry);
    return event;
}

QHash<QString, QString> ThrottledEventSource::dumpDiagnostics() const {
    const std::lock_guard lock(mutex_);
    return {{QStringLiteral("ThrottledEventSource Queue"), QString::number(events_.size())}};
}

void ThrottledEventSource::onEventStored(QString id, int sequenceId) {
    QSharedPointer<EventWrapper> event = retrieveEvent(id, sequenceId);
    if (!event) return;
    try {
        handle(id, event);
    } catch (const std::exception& error) {
        qCritical().noquote() << "ThrottledEventSource: handling event" << id << "failed:" << error.what();
    } catch (...) {
        qCritical().noquote() << "ThrottledEventSource: handling event" << id << "failed";
    }
}

} // namespace dravikclient

/*
 * Supplies empty start and stop hooks, so a subclass overrides only what it needs.
 */
#include "framework/eventsource/event_source.h"

namespace dravikclient {

EventSource::EventSource(QObject* parent) : QObject(parent) {}

EventSource::~EventSource() = default;

void EventSource::doStart() {}

void EventSource::doStop() {}

} // namespace dravikclient

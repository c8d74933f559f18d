/*
 * Sets the sequence id in the initialiser list, since the member is const.
 */
#include "framework/eventsource/event_wrapper.h"

namespace dravikclient {

EventWrapper::EventWrapper(int sequenceId, QObject* parent) : QObject(parent), sequenceId_(sequenceId) {}

EventWrapper::~EventWrapper() = default;

} // namespace dravikclient

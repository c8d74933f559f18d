#pragma once
// The base of the events a source carries; a subclass adds the data. Events
// travel between threads as QSharedPointer<EventWrapper>.
//
// Threads: the sequence id is fixed at construction and may be read from any
// thread.

#include "dravikclient_eventsource_export.h"

#include <QObject>

namespace dravikclient {

class DRAVIKCLIENT_EVENTSOURCE_EXPORT EventWrapper : public QObject {
public:
    EventWrapper(int sequenceId, QObject* parent = nullptr);
    ~EventWrapper() override;

    int getSequenceId() const { return sequenceId_; }

private:
    const int sequenceId_;
};

} // namespace dravikclient

#pragma once
// A producer of events that the application starts in its start sequence
// and stops after its event loop. The base does nothing in either.
//
// Threads: start and stop on the application's main thread.

#include "dravikclient_eventsource_export.h"

#include <QObject>

namespace dravikclient {

class DRAVIKCLIENT_EVENTSOURCE_EXPORT EventSource : public QObject {
    Q_OBJECT

public:
    explicit EventSource(QObject* parent = nullptr);
    ~EventSource() override;

    void start() { doStart(); }
    void stop() { doStop(); }

private:
    virtual void doStart();
    virtual void doStop();
};

} // namespace dravikclient

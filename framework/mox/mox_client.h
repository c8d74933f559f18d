#pragma once
// The public face of the Mox messaging library: sends requests to a Mox
// service, registers handlers for its responses and events, reads the event
// cache, and starts and stops the messaging. Without a transport it accepts
// registrations, drops requests and ignores start and stop.
//
// Thread safety: every member is called on the thread that owns the client,
// and every handler and callback is called on that thread. Only the
// transport's worker runs elsewhere. Call stop before the client or its
// transport is released.
#include "framework/mox/mox_sender.h"

#include <QObject>
#include <QPointer>

#include <functional>

namespace dravikclient {

class MoxClientImpl;
class MoxTransport;

class DRAVIKCLIENT_MOX_EXPORT MoxClient : public QObject, public MoxSender {
    Q_OBJECT

public:
    MoxClient(ActionDispatcher* dispatcher, QObject* parent);
    ~MoxClient() override;
    MoxClient(const MoxClient&) = delete;
    MoxClient& operator=(const MoxClient&) = delete;

    void addIncomingResponseHandler(const QUuid& id, const std::function<void(const MoxResponse&)>& handler) override;
    void addIncomingEventHandler(dravikcommon::MoxEventType type, const QLatin1String& name,
                                 const std::function<void(const MoxEvent&)>& handler);
    // The key is the type in decimal, "#" and the event name, e.g. "2#port".
    void addIncomingEventHandler(const QString& key, const std::function<void(const MoxEvent&)>& handler);
    void setTransactionCompletedCallback(const std::function<void()>& callback);

    // Borrowed, not owned; starts and stops nothing by itself.
    void setTransport(MoxTransport* transport);
    void start();
    void stop();

    void send(MoxRequest&& request) const override;
    // Inside an event handler: true when an event for id is still to be
    // dispatched in this transaction; the current event then comes again after it.
    bool waitFor(const QUuid& id);

    QByteArray getRawFromCache(const QUuid& id) const;
    // Valid until a later transaction replaces or removes the entry.
    const QByteArray& getRawFromCacheView(const QUuid& id) const;

protected:
    // The payload form stays visible beside the override above, and protected.
    using MoxSender::send;

private:
    // Shares the client's parent; the client deletes it unless that parent
    // already has.
    QPointer<MoxClientImpl> impl;
};

} // namespace dravikclient

#pragma once
// The concrete session behind MoxClient: handler tables per response id and
// per event key, the transaction-completed callback and the event cache (the
// latest state event per entity).
//
// Thread safety: owner's thread only, like MoxSession's dispatch; no locks.
#include "framework/mox/mox_session.h"

#include <functional>

namespace dravikclient {

class ActionDispatcher;

class MoxClientImpl : public MoxSession {
    Q_OBJECT

public:
    using ResponseHandler = std::function<void(const MoxResponse&)>;
    using EventHandler = std::function<void(const MoxEvent&)>;

    MoxClientImpl(ActionDispatcher* dispatcher, QObject* parent, const MoxSessionLimits& limits = {});
    ~MoxClientImpl() override;

    void addIncomingResponseHandler(const QUuid& id, const ResponseHandler& handler);
    void addIncomingEventHandler(dravikcommon::MoxEventType type, const QLatin1String& name,
                                 const EventHandler& handler);
    void addIncomingEventHandler(const QString& key, const EventHandler& handler);
    void setTransactionCompletedCallback(const std::function<void()>& callback);

    virtual QByteArray getRawFromCache(const QUuid& id) const;
    virtual const QByteArray& getRawFromCacheView(const QUuid& id) const;

protected:
    void onTransactionStarted() override;
    void updateCache(const QSharedPointer<MoxEvent>& event) override;
    void dispatchEvent(const MoxEvent& event) override;
    void onTransactionCompleted() override;
    void dispatchResponse(const MoxResponse& response) override;

private:
    QHash<QUuid, ResponseHandler> responseHandlers;
    QHash<QString, EventHandler> eventHandlers;
    std::function<void()> transactionCompletedCallback;
    const QByteArray emptyData;
    QHash<QUuid, QSharedPointer<MoxEvent>> eventCache;
    bool cacheFullLogged = false;
    ActionDispatcher* dispatcher; // kept for the program's handlers; not used here
};

} // namespace dravikclient

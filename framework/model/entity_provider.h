#pragma once
// What QML entity proxies look entities up through: by id or by alias, and
// told when an id gains or loses its entity.
//
// Threads: the thread that owns the provider only; signals are emitted
// synchronously from the concrete provider's operations.

#include "dravikclient_model_export.h"

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

namespace dravikclient {

class Entity;

class DRAVIKCLIENT_MODEL_EXPORT EntityProvider : public QObject {
    Q_OBJECT

public:
    explicit EntityProvider(QObject* parent = nullptr);
    ~EntityProvider() override;

    // Null when nothing is registered under the id or alias.
    QSharedPointer<Entity> getById(const QUuid& id) const { return doGetSharedPointerById(id); }
    QSharedPointer<Entity> getByAlias(const QString& alias) const { return doGetSharedPointerByAlias(alias); }

signals:
    void entityAttached(const QUuid& id);
    void entityDetached(const QUuid& id);

private:
    virtual QSharedPointer<Entity> doGetSharedPointerById(const QUuid& id) const = 0;
    virtual QSharedPointer<Entity> doGetSharedPointerByAlias(const QString& alias) const = 0;
};

} // namespace dravikclient

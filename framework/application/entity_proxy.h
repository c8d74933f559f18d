#pragma once
// The lookup a QML entity proxy holds: an id or an alias, the provider to ask
// and the entity found last, which it keeps alive while it shows it.
//
// Threads: the GUI thread, like the provider.

#include "framework/model/entity.h"
#include "framework/model/entity_provider.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

namespace dravikclient {

template <class T>
class EntityProxy {
public:
    virtual ~EntityProxy() = default;
    virtual QSharedPointer<T> get() = 0;
    virtual bool isNull() = 0;
};

template <class T, class Pointer = QSharedPointer<T>>
class EntityProxyContainer : public EntityProxy<T> {
public:
    // The cached entity, else the entity by id, else by alias; a miss leaves
    // the cache empty so the next call asks again. Null without a provider.
    Pointer get() override {
        if (entity_ || !provider_) return entity_;
        if (!id_.isNull()) entity_ = qSharedPointerObjectCast<T>(provider_->getById(id_));
        if (!entity_ && !alias_.isNull()) entity_ = qSharedPointerObjectCast<T>(provider_->getByAlias(alias_));
        return entity_;
    }
    bool isNull() override { return !get(); }

    void lookUpById(const QUuid& id) {
        id_ = id;
        alias_ = QString();
        entity_.reset();
    }
    void lookUpByAlias(const QString& alias) {
        id_ = QUuid();
        alias_ = alias;
        entity_.reset();
    }
    void setProvider(EntityProvider* provider) {
        provider_ = provider;
        entity_.reset();
    }
    void dropCache() { entity_.reset(); }

private:
    QUuid id_;
    QString alias_;
    Pointer entity_;
    QPointer<EntityProvider> provider_; // null: no provider (or it is gone)
};

} // namespace dravikclient

#pragma once
// The base of the QML elements that show one entity: QML names it by
// `entityId` or `entityAlias` (the id wins when both are set), and the proxy
// finds it through the provider published in the QML root context, exposes it
// as `data` and announces every (re)load with dataChanged and loadedChanged.
// Proxies named by id reload when that id is attached or detached; a subclass
// overrides onDataChanged to follow the entity's own signals.
//
// Objects handed to QML keep C++ ownership. When the provider is destroyed
// the proxy lets go of its entity and announces a null `data`.
//
// Threads: the GUI thread only, like the QML engine and the provider.

#include "dravikclient_application_export.h"
#include "framework/application/entity_proxy.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QUuid>

class QQmlContext;

namespace dravikclient {

class EntityProvider;

class DRAVIKCLIENT_APPLICATION_EXPORT QmlEntityProxy : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString entityId READ entityId WRITE entityId NOTIFY entityIdChanged)
    Q_PROPERTY(QString entityAlias READ entityAlias WRITE entityAlias NOTIFY entityAliasChanged)
    Q_PROPERTY(QObject* data READ data NOTIFY dataChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    explicit QmlEntityProxy(QObject* parent = nullptr);
    ~QmlEntityProxy() override;

    // Publishes the provider as the root context's "DRAVIK_ENTITYPROVIDER".
    static void registerEntityProvider(QQmlContext* context, EntityProvider* provider);

    // The id in braced form; the braced all-zero form when unset.
    QString entityId() const;
    // Text that is no id sets the null id.
    void entityId(const QString& text);
    QString entityAlias() const;
    void entityAlias(const QString& alias);

    QObject* data() const;
    bool loaded() const;

    void classBegin() override;
    void componentComplete() override;

signals:
    void entityIdChanged(const QString& entityId);
    void entityAliasChanged(const QString& entityAlias);
    void dataChanged(const QObject* data);
    void loadedChanged(bool loaded);

protected:
    // Called after every (re)load with the current data.
    virtual void onDataChanged(QObject* data);

private:
    void loadDataForId();
    void onProviderDestroyed();

    QUuid entityId_;
    QString entityAlias_;
    bool complete_ = false;
    // get() fills the cache, so reads through a const proxy still look up.
    mutable EntityProxyContainer<Entity, QSharedPointer<Entity>> container_;
};

} // namespace dravikclient

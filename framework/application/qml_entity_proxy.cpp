/*
 * Lets QML name an entity by id or alias and hands it the matching object. The setters only store
 * and announce their value until componentComplete has found the provider in the engine's root
 * context; from then on a changed id or alias, an attach or detach of the own id and the
 * provider's end all go through loadDataForId, which looks the entity up anew and tells QML.
 */
#include "framework/application/qml_entity_proxy.h"

#include "framework/model/entity_provider.h"

#include <QMetaType>
#include <QQmlContext>
#include <QQmlEngine>
#include <QVariant>

namespace dravikclient {

namespace {
const char* const providerProperty = "DRAVIK_ENTITYPROVIDER";

// Null for a missing property or a value of another kind.
EntityProvider* providerOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<EntityProvider*>()) return value.value<EntityProvider*>();
    return qobject_cast<EntityProvider*>(value.value<QObject*>());
}
} // namespace

QmlEntityProxy::QmlEntityProxy(QObject* parent) : QObject(parent) {}

QmlEntityProxy::~QmlEntityProxy() = default;

void QmlEntityProxy::registerEntityProvider(QQmlContext* context, EntityProvider* provider) {
    if (!context) return;
    context->setContextProperty(QString::fromLatin1(providerProperty), QVariant::fromValue(provider));
}

QString QmlEntityProxy::entityId() const { return entityId_.toString(QUuid::WithBraces); }

void QmlEntityProxy::entityId(const QString& text) {
    // Text that is no UUID gives the null id, so it clears an id set before and changes nothing
    // when there was none.
    const QUuid id = QUuid::fromString(text);
    if (id == entityId_) return;
    entityId_ = id;
    emit entityIdChanged(entityId());
    loadDataForId();
}

QString QmlEntityProxy::entityAlias() const { return entityAlias_; }

void QmlEntityProxy::entityAlias(const QString& alias) {
    // A null and an empty alias count as equal.
    if (alias == entityAlias_) return;
    entityAlias_ = alias;
    emit entityAliasChanged(alias);
    loadDataForId();
}

// QML must never collect an entity: the context and the cache own it.
QObject* QmlEntityProxy::data() const {
    QObject* const entity = container_.get().data();
    if (entity) QQmlEngine::setObjectOwnership(entity, QQmlEngine::CppOwnership);
    return entity;
}

// Asks the provider again whenever nothing is cached, so a read after a miss can find an entity
// that came later.
bool QmlEntityProxy::loaded() const { return !container_.isNull(); }

void QmlEntityProxy::classBegin() {}

void QmlEntityProxy::componentComplete() {
    // Must be set before the lookup at the end, which does nothing while it is false.
    complete_ = true;
    const QQmlContext* const ownContext = qmlContext(this);
    QQmlEngine* const engine = ownContext ? ownContext->engine() : nullptr;
    EntityProvider* const provider =
        engine ? providerOf(engine->rootContext()->contextProperty(QString::fromLatin1(providerProperty))) : nullptr;
    container_.setProvider(provider);
    if (provider) {
        const auto reloadOnOwnId = [this](const QUuid& id) {
            if (id == entityId_) loadDataForId();
        };
        // With this as the context object, Qt drops the connections when the proxy is destroyed.
        connect(provider, &EntityProvider::entityAttached, this, reloadOnOwnId);
        connect(provider, &EntityProvider::entityDetached, this, reloadOnOwnId);
        connect(provider, &QObject::destroyed, this, &QmlEntityProxy::onProviderDestroyed);
    }
    loadDataForId();
}

void QmlEntityProxy::onProviderDestroyed() {
    // Also drops the cached entity, so the lookup that follows gives null and QML learns that its
    // data is gone.
    container_.setProvider(nullptr);
    loadDataForId();
}

void QmlEntityProxy::loadDataForId() {
    if (!complete_) return;
    // An id wins over an alias. Either lookup empties the cache first, so a reload really asks the
    // provider.
    if (!entityId_.isNull()) {
        container_.lookUpById(entityId_);
    } else if (!entityAlias_.isEmpty()) {
        container_.lookUpByAlias(entityAlias_);
    }
    QObject* const current = data();
    // The hook runs before the signals, and both signals go out even when the lookup gives the
    // same entity as before.
    onDataChanged(current);
    emit dataChanged(current);
    emit loadedChanged(current != nullptr);
}

void QmlEntityProxy::onDataChanged(QObject* /*data*/) {}

} // namespace dravikclient

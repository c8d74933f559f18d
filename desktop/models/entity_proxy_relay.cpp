/*
 * Passes change notifications from a followed entity on to a proxy through Qt's meta-object
 * system. While connecting, follow records which proxy property each entity signal stands for.
 * When a signal arrives, relay looks it up in that map, reads the proxy's property and emits the
 * proxy's own notify signal.
 */
#include "desktop/models/entity_proxy_relay.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace tavro_desktopclient {

EntityProxyRelay::EntityProxyRelay(QObject* proxy, QStringList properties)
    : QObject(proxy), proxy_(proxy), properties_(std::move(properties)) {}

void EntityProxyRelay::follow(QObject* entity) {
    if (followed_) disconnect(followed_, nullptr, this, nullptr);
    followed_ = entity;
    proxyPropertyOfSignal_.clear();
    if (!entity) return;
    const QMetaObject* source = entity->metaObject();
    const QMetaObject* target = proxy_->metaObject();
    const QMetaMethod slot = staticMetaObject.method(staticMetaObject.indexOfSlot("relay()"));
    for (const QString& name : std::as_const(properties_)) {
        const QByteArray key = name.toLatin1();
        const QMetaProperty from = source->property(source->indexOfProperty(key.constData()));
        const int to = target->indexOfProperty(key.constData());
        // A name the entity lacks yields an invalid property, which has no notify signal, so a
        // name missing on either side is passed over.
        if (!from.hasNotifySignal() || to < 0) continue;
        proxyPropertyOfSignal_.insert(from.notifySignalIndex(), to);
        connect(entity, from.notifySignal(), this, slot);
    }
}

void EntityProxyRelay::relay() {
    if (!followed_ || sender() != followed_) return;
    const auto found = proxyPropertyOfSignal_.constFind(senderSignalIndex());
    if (found == proxyPropertyOfSignal_.cend()) return;
    const QMetaProperty property = proxy_->metaObject()->property(found.value());
    // Kept in a local because the signal argument below only points into its data, which must last
    // through the direct call.
    const QVariant value = property.read(proxy_);
    // The proxy's notify signal carries the property's own type.
    property.notifySignal().invoke(proxy_, Qt::DirectConnection, QGenericArgument(value.typeName(), value.constData()));
}

} // namespace tavro_desktopclient

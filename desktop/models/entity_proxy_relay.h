#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace tavro_desktopclient {

// Relays an entity's change signals to the proxy that shows it: for each
// named proxy property, the entity's notify signal of the property of the
// same name makes the proxy emit its own notify signal with the value the
// proxy reads now (the shown entity's value). Following another entity drops
// every relay from the one followed before. A child of its proxy, it dies with
// it. GUI thread only.
class EntityProxyRelay : public QObject {
    Q_OBJECT

public:
    EntityProxyRelay(QObject* proxy, QStringList properties);

    // Relays from entity (null: from nothing).
    void follow(QObject* entity);

private slots:
    void relay();

private:
    QObject* proxy_;
    QStringList properties_;
    QPointer<QObject> followed_;
    QHash<int, int> proxyPropertyOfSignal_; // entity signal index -> proxy property index
};

} // namespace tavro_desktopclient

/*
 * Named emits nameChanged() for real changes only, and NamedProxy relays that signal from the
 * Named it currently shows. Each load passes through onDataChanged(), which moves the connection
 * to the new entity, counts the load and announces the name anew.
 */
#pragma once
// A small entity kind with one changing property and its typed proxy, which
// follows the entity's signal the way the desktop's proxies do.

#include "framework/application/qml_entity_proxy.h"
#include "framework/model/entity.h"

#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

namespace application_test {

class Named : public dravikclient::Entity {
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
public:
    explicit Named(const QUuid& id, QString name = {}) : Entity(id), name_(std::move(name)) {}
    static QSharedPointer<Named> create() { return QSharedPointer<Named>::create(QUuid::createUuid()); }
    QString name() const { return name_; }
    void setName(const QString& name) {
        if (name == name_) return;
        name_ = name;
        emit nameChanged();
    }
signals:
    void nameChanged();

private:
    QString name_;
};

class NamedProxy : public dravikclient::QmlEntityProxy {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
public:
    using QmlEntityProxy::QmlEntityProxy;
    QString name() const { return named_ ? named_->name() : QStringLiteral("none"); }
    int loads = 0;
signals:
    void nameChanged();

protected:
    void onDataChanged(QObject* data) override {
        ++loads;
        // Without this the proxy would keep relaying the previous entity's changes, and reloading
        // the same entity would relay each change twice.
        if (named_) disconnect(named_, nullptr, this, nullptr);
        named_ = qobject_cast<Named*>(data);
        if (named_) connect(named_, &Named::nameChanged, this, &NamedProxy::nameChanged);
        emit nameChanged();
    }

private:
    // Turns null when the entity is deleted, so name() falls back to "none".
    QPointer<Named> named_;
};

} // namespace application_test

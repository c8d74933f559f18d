#pragma once

#include <QByteArray>
#include <QQmlEngine>

namespace tavro_desktopclient {

inline constexpr const char* entityModuleUri = "App.Entity";

// QML name of a class: its meta-object's class name without namespaces.
template <typename T>
QByteArray entityTypeName() {
    const QByteArray full = T::staticMetaObject.className();
    return full.mid(full.lastIndexOf(':') + 1);
}

// A proxy QML may create, in "App.Entity" 1.0.
template <typename T>
int registerEntityType() {
    const QByteArray name = entityTypeName<T>();
    return qmlRegisterType<T>(entityModuleUri, 1, 0, name.constData());
}

// An entity QML knows as a type of values but may not create.
template <typename T>
int registerUncreatableEntityType() {
    const QByteArray name = entityTypeName<T>();
    return qmlRegisterUncreatableType<T>(
        entityModuleUri, 1, 0, name.constData(),
        QStringLiteral("%1 is an entity: QML shows it through a proxy").arg(QString::fromUtf8(name)));
}

} // namespace tavro_desktopclient

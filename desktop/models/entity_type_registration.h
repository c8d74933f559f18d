#pragma once

#include <QQmlEngine>

namespace tavro_desktopclient {

inline constexpr const char* entityModuleUri = "App.Entity";

// A marked class (QML_ELEMENT, and QML_UNCREATABLE for an entity) in
// "App.Entity" 1.0, under its class name without namespaces. Proxies are
// created by QML; entities are known as types of values only.
template <typename T>
void registerEntityType() {
    qmlRegisterTypesAndRevisions<T>(entityModuleUri, 1);
}

} // namespace tavro_desktopclient

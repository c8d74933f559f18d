#pragma once
// Entity kinds for the context's tests: a base kind, a kind derived from it
// and an unrelated one, each created the way the desktop's kinds are.

#include "framework/model/entity.h"

#include <QSharedPointer>
#include <QUuid>

namespace model_test {

class Widget : public dravikclient::Entity {
    Q_OBJECT
public:
    explicit Widget(const QUuid& id, int number = 0) : Entity(id), number(number) {}
    static QSharedPointer<Widget> create() { return withId(QUuid::createUuid()); }
    static QSharedPointer<Widget> withId(const QUuid& id, int number = 0) {
        return QSharedPointer<Widget>::create(id, number);
    }
    int number;
};

class Gadget : public Widget {
    Q_OBJECT
public:
    using Widget::Widget;
    static QSharedPointer<Gadget> create() { return QSharedPointer<Gadget>::create(QUuid::createUuid()); }
};

class Gizmo : public dravikclient::Entity {
    Q_OBJECT
public:
    using Entity::Entity;
    static QSharedPointer<Gizmo> create() { return QSharedPointer<Gizmo>::create(QUuid::createUuid()); }
};

} // namespace model_test

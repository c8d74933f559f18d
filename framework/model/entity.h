#pragma once
// The base of every entity: a QObject with a fixed id, owned through
// QSharedPointer, that can hand out further shared pointers to itself.
//
// Threads: the id never changes and may be read from any thread; everything
// else belongs to the thread that owns the object (the GUI thread).

#include "dravikclient_model_export.h"

#include <QEnableSharedFromThis>
#include <QObject>
#include <QSharedPointer>
#include <QUuid>

namespace dravikclient {

class DRAVIKCLIENT_MODEL_EXPORT Entity : public QObject, public QEnableSharedFromThis<Entity> {
    Q_OBJECT
    Q_PROPERTY(QUuid id READ getId CONSTANT)

public:
    // The id is kept as given, a null one included; kinds generate ids in
    // their own create().
    explicit Entity(const QUuid& id, QObject* parent = nullptr);
    ~Entity() override;

    const QUuid& id() const { return id_; }
    QUuid getId() const { return id_; }

    // Shares the ownership of the QSharedPointer that owns this entity; null
    // when no shared pointer owns it (or no longer does).
    QSharedPointer<Entity> toSharedPointer();

private:
    const QUuid id_;
};

} // namespace dravikclient

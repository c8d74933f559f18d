#pragma once
// Makes entity contexts; a subclass can supply a specialised context.
//
// Threads: the thread that uses the contexts it makes.

#include "dravikclient_model_export.h"

#include <QObject>
#include <QSharedPointer>

namespace dravikclient {

class EntityContext;

class DRAVIKCLIENT_MODEL_EXPORT EntityContextFactory : public QObject {
    Q_OBJECT

public:
    explicit EntityContextFactory(QObject* parent = nullptr);
    ~EntityContextFactory() override;

    // A context with that QObject parent; the caller owns it as well.
    EntityContext* create(QObject* parent) const { return doCreate(parent); }
    // A parentless context owned by the returned pointer.
    QSharedPointer<EntityContext> create() const { return doCreate(); }

private:
    virtual QSharedPointer<EntityContext> doCreate() const;
    virtual EntityContext* doCreate(QObject* parent) const;
};

} // namespace dravikclient

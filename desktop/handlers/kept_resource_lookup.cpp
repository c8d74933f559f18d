#include "desktop/handlers/kept_resource_lookup.h"

#include "framework/model/entity_context.h"

#include <QObject>

namespace tavro_desktopclient {

KeptResourceLookup::KeptResourceLookup(dravikclient::EntityContext* context) : context_(context) {
    if (!context_) return;
    attached_ = QObject::connect(context_, &dravikclient::EntityContext::entityAttached, [this] { contextChanged(); });
    detached_ = QObject::connect(context_, &dravikclient::EntityContext::entityDetached, [this] { contextChanged(); });
}

KeptResourceLookup::~KeptResourceLookup() {
    QObject::disconnect(attached_);
    QObject::disconnect(detached_);
}

void KeptResourceLookup::contextChanged() {
    if (!inUse_) lookup_.reset();
}

KeptResourceLookup::Use::Use(KeptResourceLookup& kept) : kept_(kept) {
    if (!kept_.lookup_) kept_.lookup_.emplace(ResourceAddressLookup::indexed(*kept_.context_));
    kept_.inUse_ = true;
}

KeptResourceLookup::Use::~Use() { kept_.inUse_ = false; }

} // namespace tavro_desktopclient

/*
 * Follows the context's attach and detach signals to decide when the kept indexes must go: at once
 * while no use is open, otherwise after the outermost use, and then only for a detach.
 */
#include "desktop/handlers/kept_resource_lookup.h"

#include "framework/model/entity_context.h"

#include <QObject>

namespace tavro_desktopclient {

KeptResourceLookup::KeptResourceLookup(dravikclient::EntityContext* context) : context_(context) {
    if (!context_) return;
    attached_ =
        QObject::connect(context_, &dravikclient::EntityContext::entityAttached, [this] { contextChanged(false); });
    detached_ =
        QObject::connect(context_, &dravikclient::EntityContext::entityDetached, [this] { contextChanged(true); });
}

KeptResourceLookup::~KeptResourceLookup() {
    QObject::disconnect(attached_);
    QObject::disconnect(detached_);
}

void KeptResourceLookup::contextChanged(bool detached) {
    if (uses_ == 0)
        lookup_.reset();
    else if (detached)
        dropAfterUse_ = true;
}

KeptResourceLookup::Use::Use(KeptResourceLookup& kept) : kept_(kept) {
    // Built before the count goes up: if building throws, no destructor runs to bring the count
    // down again.
    if (!kept_.lookup_) kept_.lookup_.emplace(ResourceAddressLookup::indexed(*kept_.context_));
    ++kept_.uses_;
}

KeptResourceLookup::Use::~Use() {
    if (--kept_.uses_ > 0 || !kept_.dropAfterUse_) return;
    kept_.dropAfterUse_ = false;
    kept_.lookup_.reset();
}

} // namespace tavro_desktopclient

#pragma once
// An indexed lookup kept from one single-record answer to the next, so that a
// flood of updates (a frame echoing renames) finds each record's entities
// through the lookup's indexes instead of walking the context per record.
// The context's own changes drop it: any entity attached or detached outside
// a use makes the next use build the indexes again. Inside a use, the caller
// tells the lookup of every entity it makes (ResourceAddressLookup::added),
// as it does for an answer's own lookup; an entity detached inside a use
// (a rejected record's) drops the lookup once the outermost use ends. Uses
// may nest (an answer's handling that dispatches another).
//
// Threads: the main thread only, like the context it follows; no locks.

#include "desktop/handlers/resource_address_lookup.h"

#include <QMetaObject>

#include <optional>

namespace tavro_desktopclient {

class KeptResourceLookup {
public:
    explicit KeptResourceLookup(dravikclient::EntityContext* context);
    ~KeptResourceLookup();
    KeptResourceLookup(const KeptResourceLookup&) = delete;
    KeptResourceLookup& operator=(const KeptResourceLookup&) = delete;

    // The lookup for one record's handling; the context's changes meanwhile
    // are the caller's.
    class Use {
    public:
        explicit Use(KeptResourceLookup& kept);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;
        ResourceAddressLookup& lookup() { return *kept_.lookup_; }

    private:
        KeptResourceLookup& kept_;
    };

private:
    void contextChanged(bool detached);

    dravikclient::EntityContext* const context_;
    QMetaObject::Connection attached_;
    QMetaObject::Connection detached_;
    std::optional<ResourceAddressLookup> lookup_;
    int uses_ = 0;
    bool dropAfterUse_ = false;
};

} // namespace tavro_desktopclient

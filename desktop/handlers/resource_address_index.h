#pragma once
// The connected intercom's key assignment resources by address (type,
// number from 1, matrix), for the lookups the response handler makes per
// key assignment: one hash lookup instead of a walk over the whole
// catalogue. A resource with no matrix is never answered (a placeholder).
//
// Threads: the main thread only, like the context it follows; no locks.

#include "desktop/handlers/attached_entity_index.h"

#include <QHash>
#include <QSharedPointer>

namespace tavro_desktopclient {

class KeyAssignmentResource;

class ResourceAddressIndex {
public:
    explicit ResourceAddressIndex(dravikclient::EntityContext* context);

    // The resource of an address as messages give it (number from 0); null
    // for a negative number or when none is attached there.
    QSharedPointer<KeyAssignmentResource> find(int resourceIndex, int resourceType, int matrixIndex);

private:
    struct Address {
        int role = 0;
        int keyAssignmentIndex = 0;
        int matrixIndex = 0;
        friend bool operator==(const Address&, const Address&) = default;
        friend size_t qHash(const Address& address, size_t seed) noexcept {
            return qHashMulti(seed, address.role, address.keyAssignmentIndex, address.matrixIndex);
        }
    };

    AttachedEntityIndex<KeyAssignmentResource, Address> resources_;
};

} // namespace tavro_desktopclient

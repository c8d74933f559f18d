#pragma once
// The connected intercom's key assignment resources by address (type,
// number from 1, matrix), kept beside the entity context for the lookups the
// response handler makes per key assignment: one hash lookup instead of a
// walk over the whole catalogue.
//
// It follows the context instead of being told: resources attached since the
// last lookup are filed at the next one, under the address they hold then
// (handlers set a resource's address right after attaching it, before any
// lookup). A found resource is checked to be still attached and still at
// its address; a stale entry makes the next lookup file everything again.
// As a walk would, it answers with the first resource attached at an
// address, and never with a resource that has no matrix.
//
// Threads: the main thread only, like the context it follows; no locks.

#include <QHash>
#include <QMetaObject>
#include <QSharedPointer>
#include <QUuid>

#include <vector>

namespace dravikclient {
class EntityContext;
}

namespace tavro_desktopclient {

class KeyAssignmentResource;

class ResourceAddressIndex {
public:
    explicit ResourceAddressIndex(dravikclient::EntityContext* context);
    ~ResourceAddressIndex();
    ResourceAddressIndex(const ResourceAddressIndex&) = delete;
    ResourceAddressIndex& operator=(const ResourceAddressIndex&) = delete;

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

    QSharedPointer<KeyAssignmentResource> attached(const QUuid& id) const;
    static bool isAt(const KeyAssignmentResource& resource, const Address& address);
    void file(const QSharedPointer<KeyAssignmentResource>& resource);
    void fileAttached();
    void fileAll();

    dravikclient::EntityContext* const context_;
    QMetaObject::Connection attaching_;
    QHash<Address, QUuid> resources_;
    std::vector<QUuid> attachedSince_;
    // Everything is filed again at the next lookup.
    bool stale_ = true;
};

} // namespace tavro_desktopclient

#include "desktop/handlers/resource_address_index.h"

#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "framework/model/entity_context.h"

#include <QObject>

#include <cstddef>

namespace tavro_desktopclient {

namespace {
constexpr std::size_t kFileAllAfter = 4096;
} // namespace

ResourceAddressIndex::ResourceAddressIndex(dravikclient::EntityContext* context) : context_(context) {
    if (!context_) return;
    attaching_ = QObject::connect(context_, &dravikclient::EntityContext::entityAttached, [this](const QUuid& id) {
        if (stale_) return;
        // Long without lookups: filing everything later is cheaper than
        // remembering every entity attached meanwhile.
        if (attachedSince_.size() > kFileAllAfter + 2 * static_cast<std::size_t>(resources_.size())) {
            attachedSince_.clear();
            stale_ = true;
            return;
        }
        attachedSince_.push_back(id);
    });
}

ResourceAddressIndex::~ResourceAddressIndex() { QObject::disconnect(attaching_); }

QSharedPointer<KeyAssignmentResource> ResourceAddressIndex::attached(const QUuid& id) const {
    return context_->byId<KeyAssignmentResource>(id);
}

bool ResourceAddressIndex::isAt(const KeyAssignmentResource& resource, const Address& address) {
    return resource.role() == address.role && resource.keyAssignmentIndex() == address.keyAssignmentIndex &&
           resource.matrixResource() && resource.matrixResource()->matrixIndex() == address.matrixIndex;
}

// An address held by a resource that is still attached there keeps it.
void ResourceAddressIndex::file(const QSharedPointer<KeyAssignmentResource>& resource) {
    if (!resource || !resource->matrixResource()) return;
    const Address address{resource->role(), resource->keyAssignmentIndex(), resource->matrixResource()->matrixIndex()};
    QUuid& holder = resources_[address];
    if (!holder.isNull() && holder != resource->id()) {
        const QSharedPointer<KeyAssignmentResource> current = attached(holder);
        if (current && isAt(*current, address)) return;
    }
    holder = resource->id();
}

void ResourceAddressIndex::fileAttached() {
    // Swapped out first: filing reads the context, which attaches nothing.
    std::vector<QUuid> ids;
    ids.swap(attachedSince_);
    for (const QUuid& id : ids) file(attached(id));
}

// In attach order, so each address goes to its first resource.
void ResourceAddressIndex::fileAll() {
    resources_.clear();
    attachedSince_.clear();
    stale_ = false;
    for (KeyAssignmentResource* resource :
         context_->findAll<KeyAssignmentResource>([](KeyAssignmentResource* r) { return r->matrixResource(); }))
        file(context_->byId<KeyAssignmentResource>(resource->id()));
}

QSharedPointer<KeyAssignmentResource> ResourceAddressIndex::find(int resourceIndex, int resourceType, int matrixIndex) {
    if (!context_ || resourceIndex < 0) return nullptr;
    if (stale_)
        fileAll();
    else
        fileAttached();
    const Address address{resourceType, resourceIndex + 1, matrixIndex};
    const auto entry = resources_.constFind(address);
    if (entry == resources_.cend()) return nullptr;
    if (QSharedPointer<KeyAssignmentResource> resource = attached(*entry); resource && isAt(*resource, address))
        return resource;
    // Detached, or moved: another resource may hold the address now.
    fileAll();
    const QUuid holder = resources_.value(address);
    return holder.isNull() ? nullptr : attached(holder);
}

} // namespace tavro_desktopclient

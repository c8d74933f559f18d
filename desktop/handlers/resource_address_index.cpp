/*
 * Gives each key assignment resource that has a matrix its hash key, and turns the address in a
 * message into a key of the same form.
 */
#include "desktop/handlers/resource_address_index.h"

#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"

namespace tavro_desktopclient {

ResourceAddressIndex::ResourceAddressIndex(dravikclient::EntityContext* context)
    : resources_(context, [](const KeyAssignmentResource& resource) -> std::optional<Address> {
          if (!resource.matrixResource()) return std::nullopt;
          return Address{resource.role(), resource.keyAssignmentIndex(), resource.matrixResource()->matrixIndex()};
      }) {}

QSharedPointer<KeyAssignmentResource> ResourceAddressIndex::find(int resourceIndex, int resourceType, int matrixIndex) {
    // Messages count from 0 and resources from 1: index 4 is looked up as number 5.
    if (resourceIndex < 0) return nullptr;
    return resources_.find(Address{resourceType, resourceIndex + 1, matrixIndex});
}

} // namespace tavro_desktopclient

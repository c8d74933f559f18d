/*
 * Files shared resources in a hash under a key computed from their current values, so a resource
 * whose values change stays under its old key until that key is removed.
 */
#include "desktop/models/key_assignment_resource_index.h"

#include "desktop/models/matrix_resource.h"

namespace tavro_desktopclient {

size_t qHash(const KeyAssignmentResourceIndex::Key& key, size_t seed) noexcept {
    // Hashes the same three fields that equality compares, so equal keys always meet.
    return qHashMulti(seed, key.role, key.keyAssignmentIndex, key.matrixIndex);
}

KeyAssignmentResourceIndex::Key KeyAssignmentResourceIndex::keyOf(const KeyAssignmentResource& resource) {
    return {resource.role(), resource.keyAssignmentIndex(), resource.matrixResource()->matrixIndex()};
}

bool KeyAssignmentResourceIndex::insert(const QSharedPointer<KeyAssignmentResource>& resource) {
    if (!resource) return false;
    const Key key = keyOf(*resource);
    // QHash::insert would replace the earlier resource.
    if (m_resources.contains(key)) return false;
    m_resources.insert(key, resource);
    return true;
}

QSharedPointer<KeyAssignmentResource> KeyAssignmentResourceIndex::find(const Key& key) const {
    return m_resources.value(key);
}

void KeyAssignmentResourceIndex::remove(const Key& key) { m_resources.remove(key); }

} // namespace tavro_desktopclient

#pragma once

#include "desktop/models/key_assignment_resource.h"

#include <QHash>
#include <QSharedPointer>

namespace tavro_desktopclient {

// Finds a resource by what identifies it within the connected intercom: its
// kind (role), its number (keyAssignmentIndex, from 1) and its matrix. One
// hash lookup, never a walk over the resources; the first resource filed
// under a key keeps it, as lookups take the first match in attach order.
// A resource is filed under the key it has when it is inserted.
//
// Main thread only, like the resources it holds.
class KeyAssignmentResourceIndex {
public:
    struct Key {
        int role = 0;
        int keyAssignmentIndex = 0;
        int matrixIndex = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };

    static Key keyOf(const KeyAssignmentResource& resource);

    // False when another resource holds the key already.
    bool insert(const QSharedPointer<KeyAssignmentResource>& resource);
    // Null when none is filed under the key.
    QSharedPointer<KeyAssignmentResource> find(const Key& key) const;
    void remove(const Key& key);
    void clear() { m_resources.clear(); }
    qsizetype size() const { return m_resources.size(); }

private:
    QHash<Key, QSharedPointer<KeyAssignmentResource>> m_resources;
};

size_t qHash(const KeyAssignmentResourceIndex::Key& key, size_t seed = 0) noexcept;

} // namespace tavro_desktopclient

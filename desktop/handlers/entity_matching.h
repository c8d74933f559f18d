#pragma once
// The predicates by which the response handler finds its entities. API
// messages number ports and resources from 0, entities from 1: an entity
// matches the message number n when it holds n + 1, and a negative number
// matches nothing (no entity answers for "no resource"). Matrix numbers and
// types compare as they are; texts as each rule says. A reference that is
// unset never matches.
//
// Threads: the main thread only; the predicates keep no state.

#include "desktop/models/intercom_connection_history_entry.h"
#include "desktop/models/intercom_device.h"
#include "desktop/models/intercom_manager_item_view_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_model.h"
#include "desktop/models/resource_type.h"

#include "framework/model/entity_context.h"

#include <QSharedPointer>
#include <QString>

#include <functional>

namespace tavro_desktopclient {

inline std::function<bool(MatrixResource*)> matchesMatrix(int matrixIndex) {
    return [matrixIndex](MatrixResource* m) { return m && m->matrixIndex() == matrixIndex; };
}

// A key assignment or assignment group resource by its full address.
template <class TResource>
std::function<bool(TResource*)> matchesAddress(int resourceIndex, int resourceType, int matrixIndex) {
    return [=](TResource* r) {
        return resourceIndex >= 0 && r && r->keyAssignmentIndex() == resourceIndex + 1 && r->role() == resourceType &&
               r->matrixResource() && r->matrixResource()->matrixIndex() == matrixIndex;
    };
}

// The resource of the intercom's own matrix of one type and number.
template <class TResource>
std::function<bool(TResource*)> matchesLocal(int resourceIndex, ResourceType::Type type) {
    return matchesAddress<TResource>(resourceIndex, type, 0);
}

// The shared pointer of the first entity `accepts` takes, or null.
template <class T>
QSharedPointer<T> findShared(const dravikclient::EntityContext& context, const std::function<bool(T*)>& accepts) {
    T* const found = context.find<T>(accepts);
    return found ? context.byId<T>(found->id()) : nullptr;
}

// The intercom's own resource of one type and (message) number, or null.
template <class TResource = KeyAssignmentResource>
QSharedPointer<TResource> localResource(const dravikclient::EntityContext& context, int resourceIndex,
                                        ResourceType::Type type) {
    return findShared<TResource>(context, matchesLocal<TResource>(resourceIndex, type));
}

// A row whose key assignment resource satisfies `resource`.
inline std::function<bool(IntercomManagerItemViewModel*)> rowOf(std::function<bool(KeyAssignmentResource*)> resource) {
    return [resource = std::move(resource)](IntercomManagerItemViewModel* row) {
        return row && row->keyAssignmentResource() && resource(row->keyAssignmentResource());
    };
}

inline std::function<bool(NameModel*)> nameRowOf(std::function<bool(KeyAssignmentResource*)> resource) {
    return [row = rowOf(std::move(resource))](NameModel* name) {
        return name && name->intercomManagerItemViewModel() && row(name->intercomManagerItemViewModel());
    };
}

// A resource by number and type, on any matrix.
inline std::function<bool(KeyAssignmentResource*)> matchesNumberAndType(int resourceIndex, int resourceType) {
    return [=](KeyAssignmentResource* r) {
        return resourceIndex >= 0 && r && r->keyAssignmentIndex() == resourceIndex + 1 && r->role() == resourceType;
    };
}

inline std::function<bool(IntercomDevice*)> matchesDeviceAddress(const QString& address) {
    return [address](IntercomDevice* d) { return d && d->connectionString() == address; };
}

// One intercom, one history entry: the type, and the address ignoring case.
inline std::function<bool(IntercomConnectionHistoryEntry*)> matchesHistoryEntry(const QString& address,
                                                                                IntercomDeviceType::Type type) {
    return [address, type](IntercomConnectionHistoryEntry* e) {
        return e && e->intercomType() == type && e->connectionString().compare(address, Qt::CaseInsensitive) == 0;
    };
}

} // namespace tavro_desktopclient

#pragma once
// Small helpers the response handling shares: the received resource type as
// the stored one, the alpha order of key assignment resources, and the
// redraw of one entity's row of a list model.
//
// Threads: the main thread only; no state.

#include "desktop/models/alpha_format.h"
#include "desktop/models/resource_type.h"

#include <QList>

#include <optional>

namespace dravikclient {
class Entity;
}

namespace tavro_desktopclient {

class EntityListModelBase;
class KeyAssignmentResource;

// 0 to 14 as the ResourceType of that number; throws std::runtime_error
// ("invalid value for int to ResourceType::Type conversion") for any other.
ResourceType::Type ToResourceType(int value);
// The same without the exception: nothing for a value outside 0 to 14.
std::optional<ResourceType::Type> ResourceTypeOf(int value);

// Ascending by the alpha of `width` (case-sensitive UTF-16 order, no
// locale); a width outside 0 to 3 leaves the list as it is.
void SortKeyAssignmentResourcesByAlpha(QList<KeyAssignmentResource*>& resources, AlphaFormat::Type width);

// Tells the model's views that every role of the entity's row changed; the
// row is its visible row, found by hash (nothing when it shows none).
void RefreshEntityRow(EntityListModelBase& model, const dravikclient::Entity* entity);

} // namespace tavro_desktopclient

/*
 * Converts received type numbers, sorts resources by one of their alpha texts and announces a
 * changed row. The throwing conversion rests on the optional one, so both accept the same range.
 */
#include "desktop/handlers/resource_utilities.h"

#include "desktop/models/entity_list_model_base.h"
#include "desktop/models/key_assignment_resource.h"

#include <algorithm>
#include <stdexcept>

namespace tavro_desktopclient {

// The cast relies on the enumerators running without gaps between the two bounds: 0 and 14 pass,
// -1 and 15 give nothing.
std::optional<ResourceType::Type> ResourceTypeOf(int value) {
    if (value < ResourceType::POINT_TO_POINT || value > ResourceType::IFB_SPECIAL_LIST) return std::nullopt;
    return static_cast<ResourceType::Type>(value);
}

ResourceType::Type ToResourceType(int value) {
    const std::optional<ResourceType::Type> type = ResourceTypeOf(value);
    if (!type) throw std::runtime_error("invalid value for int to ResourceType::Type conversion");
    return *type;
}

namespace {

using AlphaReader = QString (KeyAssignmentResource::*)() const;

// Picks the getter once, so the sort does not repeat the switch for each comparison.
std::optional<AlphaReader> alphaOf(AlphaFormat::Type width) {
    switch (width) {
    case AlphaFormat::ALPHA_4: return &KeyAssignmentResource::alpha_4;
    case AlphaFormat::ALPHA_6: return &KeyAssignmentResource::alpha_6;
    case AlphaFormat::ALPHA_8: return &KeyAssignmentResource::alpha_8;
    case AlphaFormat::ALPHA_8U: return &KeyAssignmentResource::alpha_8U;
    }
    // Reached when a number outside the enumerators was cast to the type.
    return std::nullopt;
}

} // namespace

void SortKeyAssignmentResourcesByAlpha(QList<KeyAssignmentResource*>& resources, AlphaFormat::Type width) {
    const std::optional<AlphaReader> alpha = alphaOf(width);
    if (!alpha) return;
    // std::sort is not stable: resources with equal alphas may end up in either order.
    std::sort(resources.begin(), resources.end(), [reader = *alpha](const auto* a, const auto* b) {
        return QString::compare((a->*reader)(), (b->*reader)(), Qt::CaseSensitive) < 0;
    });
}

void RefreshEntityRow(EntityListModelBase& model, const dravikclient::Entity* entity) {
    const int row = model.visibleRowOf(entity);
    // A row that is not visible has no index to announce.
    if (row < 0) return;
    const QModelIndex index = model.index(row, 0);
    emit model.dataChanged(index, index, {});
}

} // namespace tavro_desktopclient

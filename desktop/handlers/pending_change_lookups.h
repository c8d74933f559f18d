#pragma once
// Lookups that the pending-change answers share: a resource list model by
// the address of its resource, its count, and the name editor's count of one
// resource type.
//
// Threads: the main thread only; nothing is kept between calls.

#include "desktop/models/application_model.h"
#include "desktop/models/resource_type.h"
#include "framework/model/entity_context.h"

#include <functional>

namespace tavro_desktopclient {

// The first list model (party line, IFB, special list, IFB special list or
// assignment group) whose resource satisfies `address`.
template <class TModel, class TResource>
TModel* FindListModel(const dravikclient::EntityContext* context, const std::function<bool(TResource*)>& address) {
    return context->find<TModel>(
        [&](TModel* model) { return model->resourceDetail() && address(model->resourceDetail()); });
}

template <class TModel, class TResource>
void SetListModelCount(const dravikclient::EntityContext* context, const std::function<bool(TResource*)>& address,
                       int count) {
    if (TModel* model = FindListModel<TModel>(context, address)) model->setPendingChangesCount(count);
}

// The name editor's per-type counts; types without one are ignored.
inline void SetNameEditorTypeCount(ApplicationModel& app, int resourceType, int count) {
    switch (resourceType) {
    case ResourceType::POINT_TO_POINT: app.setPpNamePendingChangeCount(count); break;
    case ResourceType::PARTY_LINE: app.setPlNamePendingChangeCount(count); break;
    case ResourceType::IFB: app.setIfbNamePendingChangeCount(count); break;
    case ResourceType::SPECIAL_LIST: app.setSlNamePendingChangeCount(count); break;
    case ResourceType::RELAY: app.setRyNamePendingChangeCount(count); break;
    case ResourceType::ISO: app.setIsoNamePendingChangeCount(count); break;
    case ResourceType::UPL_RESOURCE: app.setUrNamePendingChangeCount(count); break;
    case ResourceType::ASSIGNMENT_GROUP: app.setAgrpNamePendingChangeCount(count); break;
    case ResourceType::IFB_SPECIAL_LIST: app.setIfbslNamePendingChangeCount(count); break;
    default: break;
    }
}

} // namespace tavro_desktopclient

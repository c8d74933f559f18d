#pragma once

#include "gateway/model/resource_list_entity.h"
#include "protocol/model/port_records.h"

namespace ArdoVizedo::Model {

class SpecialList : public ResourceListEntity<SpecialList, Tessel::Model::SpecialListModel> {
public:
    static constexpr std::int32_t previewItemType = 8;
    static constexpr const char* dataName = "SpecialList";
    static constexpr std::int64_t dataWaitSeconds = 30;

    using ResourceListEntity::ResourceListEntity;
};

} // namespace ArdoVizedo::Model

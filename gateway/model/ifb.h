#pragma once

#include "gateway/model/resource_list_entity.h"
#include "protocol/model/port_records.h"

namespace ArdoVizedo::Model {

class IFB : public ResourceListEntity<IFB, Tessel::Model::IFBModel> {
public:
    static constexpr std::int32_t previewItemType = 7;
    static constexpr const char* dataName = "IFB";
    static constexpr std::int64_t dataWaitSeconds = 30;

    using ResourceListEntity::ResourceListEntity;
};

} // namespace ArdoVizedo::Model

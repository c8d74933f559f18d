#pragma once

#include "gateway/model/resource_list_entity.h"
#include "protocol/model/port_records.h"

namespace ArdoVizedo::Model {

class PartyLine : public ResourceListEntity<PartyLine, Tessel::Model::PartyLineModel> {
public:
    static constexpr std::int32_t previewItemType = 6;
    static constexpr const char* dataName = "PartyLine";
    static constexpr std::int64_t dataWaitSeconds = 30;

    using ResourceListEntity::ResourceListEntity;
};

} // namespace ArdoVizedo::Model

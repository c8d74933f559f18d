#pragma once

#include "gateway/model/resource_list_entity.h"
#include "protocol/model/port_records.h"

namespace ArdoVizedo::Model {

class AssignmentGroup : public ResourceListEntity<AssignmentGroup, Tessel::Model::AssignmentGroupModel> {
public:
    static constexpr std::int32_t previewItemType = 10;
    static constexpr const char* dataName = "AssignmentGroup";
    static constexpr std::int64_t dataWaitSeconds = 60;

    using ResourceListEntity::ResourceListEntity;
};

} // namespace ArdoVizedo::Model

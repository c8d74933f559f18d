#pragma once

#include "gateway/model/resource_list_entity.h"
#include "protocol/model/port_records.h"

namespace ArdoVizedo::Model {

class IFBSpecialList : public ResourceListEntity<IFBSpecialList, Tessel::Model::IFBSpecialListModel> {
public:
    static constexpr std::int32_t previewItemType = 9;
    static constexpr const char* dataName = "SpecialList";
    static constexpr std::int64_t dataWaitSeconds = 30;

    using ResourceListEntity::ResourceListEntity;
};

} // namespace ArdoVizedo::Model

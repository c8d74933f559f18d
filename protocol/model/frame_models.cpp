#include "protocol/model/frame_models.h"

namespace Tessel::Model {

bool FrameModelBase::hasValues() const { return macAddress.has_value() || ipAddress.has_value(); }

bool FrameModel::hasValues() const {
    return FrameModelBase::hasValues() || portCount || frameSetting || lastCloudFrame || mappingValue || versionText ||
           !versions.empty();
}

bool RedundantFrameModel::hasValues() const {
    return FrameModelBase::hasValues() || guardBitmap.has_value() || !warnings.empty();
}

} // namespace Tessel::Model

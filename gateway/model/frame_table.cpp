#include "gateway/model/frame_table.h"

#include "gateway/model/cell_list.h"
#include "gateway/model/intercom_configuration.h"

namespace ArdoVizedo::Model {

using Tessel::Model::IntercomConfigurationModel;

FrameTable::FrameTable(IntercomConfiguration& configuration, FrameTable* base)
    : IDerivedConfiguration(base), IPreviewChangeItemGenerator(11, -1), configuration_(&configuration),
      frameTableReady_(base != nullptr ? &base->frameTableReady_ : nullptr, configuration) {}

FrameTable::FrameTable(const FrameTable& other, IntercomConfiguration& configuration)
    : IDerivedConfiguration(other), IPreviewChangeItemGenerator(other), configuration_(&configuration),
      frameCount_(other.frameCount_), portCount_(other.portCount_), frameTableReady_(other.frameTableReady_) {}

std::uint16_t FrameTable::frameCount() const {
    return effectiveValue(frameCount_, base() ? &base()->frameCount_ : nullptr, std::uint16_t{0});
}

std::uint16_t FrameTable::portCount() const {
    return effectiveValue(portCount_, base() ? &base()->portCount_ : nullptr, std::uint16_t{0});
}

bool FrameTable::updateFromFrame(const IntercomConfigurationModel& configuration,
                                 const Tessel::Model::FrameTableModel& table) {
    const bool portsChanged = storeReceived(portCount_, configuration.portCount);
    return updateFromFrame(table) || portsChanged;
}

bool FrameTable::updateFromFrame(const Tessel::Model::FrameTableModel& table) {
    const bool changed = storeReceived(frameCount_, table.frameCount);
    if (isFrameDataComplete()) frameTableReady_.setDataReady(true);
    return changed;
}

bool FrameTable::isFrameDataComplete() const { return frameCount_.isSet() && portCount_.isSet(); }

void FrameTable::fillReconfigureData(IntercomConfigurationModel& record) const {
    record.frameTable.frameCount = frameCount();
}

bool FrameTable::fillPendingStructureChanges(IntercomConfigurationModel& record) const {
    if (!frameCount_.isSet()) return false;
    record.frameTable.frameCount = frameCount_.value();
    return true;
}

void FrameTable::applyIntercomSize(IntercomConfigurationModel& output, const IntercomConfigurationModel& requested) {
    if (!requested.frameTable.frameCount.isSet()) return;
    frameCount_ = requested.frameTable.frameCount.value();
    output.frameTable.frameCount = frameCount_.value();
}

void FrameTable::clearPendingChanges() { clearCells(*this); }

bool FrameTable::copyFrom(const FrameTable& other) { return copyCells(*this, other); }

void FrameTable::generatePreviewItems(PreviewChangeItems& items) const { appendCellPreviewItems(*this, items); }

} // namespace ArdoVizedo::Model

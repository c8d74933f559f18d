#pragma once
// The frame mapping of one intercom: frame count, total port count, the
// frames and redundancy. Stands here with the values the configuration reads;
// the frames, redundancy and the mapping requests join it.
//
// Threads: the root's table is written on the root's writer thread under the
// configuration lock; a pending table on the worker.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/configuration_record.h"

#include <cstdint>

namespace ArdoVizedo::Model {

class IntercomConfiguration;

class FrameTable : public IDerivedConfiguration<FrameTable>, public IPreviewChangeItemGenerator {
public:
    FrameTable(IntercomConfiguration& configuration, FrameTable* base);
    /// A snapshot's copy: same base, pending values included.
    FrameTable(const FrameTable& other, IntercomConfiguration& configuration);

    std::uint16_t frameCount() const;
    std::uint16_t portCount() const;

    /// Takes the frame's record (its total port count) and frame table; true
    /// when an already known value changed.
    bool updateFromFrame(const Tessel::Model::IntercomConfigurationModel& configuration,
                         const Tessel::Model::FrameTableModel& table);
    bool updateFromFrame(const Tessel::Model::FrameTableModel& table);
    bool isFrameDataComplete() const;

    void fillReconfigureData(Tessel::Model::IntercomConfigurationModel& record) const;
    bool fillPendingStructureChanges(Tessel::Model::IntercomConfigurationModel& record) const;
    void applyIntercomSize(Tessel::Model::IntercomConfigurationModel& output,
                           const Tessel::Model::IntercomConfigurationModel& requested);
    void clearPendingChanges();
    bool copyFrom(const FrameTable& other);
    void generatePreviewItems(PreviewChangeItems& items) const override;

    void resetDataReady() { frameTableReady_.resetDataReady(); }
    IWaitableConfigurationEntity& frameTableReady() { return frameTableReady_; }

    template <class Visit>
    static void visitCells(Visit&& visit) {
        visit("FrameCount", &FrameTable::frameCount_);
        visit("Ports", &FrameTable::portCount_);
    }

private:
    IntercomConfiguration* configuration_;
    PropertyCell<std::uint16_t> frameCount_;
    PropertyCell<std::uint16_t> portCount_;
    IWaitableConfigurationEntity frameTableReady_;
};

} // namespace ArdoVizedo::Model

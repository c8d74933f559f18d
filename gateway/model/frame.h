#pragma once
// One frame (chassis) of the intercom, and the redundant frame that stands
// beside a core frame of the same index. Both live in a FrameTable, which
// creates, looks up and owns them.
//
// Threads: the live table's frames are written on the root's writer thread
// under the configuration lock; a pending table's frames on the worker. The
// live table never removes a frame, so a pending frame's base stays valid.

#include "gateway/comm/poco_logger.h"
#include "gateway/model/derived_configuration.h"
#include "gateway/model/model_mixins.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "protocol/model/configuration_record.h"
#include "protocol/model/frame_models.h"
#include "protocol/model/mac_address.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ArdoVizedo::Model {

using Tessel::Model::MACAddress;

class Frame : public IDerivedConfiguration<const Frame>,
              public IUsesCapabilities,
              public IPreviewChangeItemGenerator,
              protected PocoLogger {
public:
    using FrameModel = Tessel::Model::FrameModel;

    /// Over a base frame the frame starts with the base's first port index.
    Frame(const Tessel::Model::IntercomCapabilitiesModel* capabilities, std::uint8_t index, const Frame* base);

    std::uint8_t index() const { return index_; }
    std::uint32_t ipAddress() const;
    MACAddress macAddress() const;
    /// Six lower-case hex bytes joined by ":"; all zero when no frame of the chain has one.
    std::string macAddressText() const;
    bool isActive() const;
    std::uint16_t portCount() const;
    std::uint8_t frameType() const;
    bool isCloud() const;
    std::uint8_t mappingByte() const;
    std::uint16_t structureValue() const;
    std::uint16_t firstPortIndex() const;
    /// The first port index past the frame's ports.
    std::uint16_t endPortIndex() const;

    /// Address, MAC address, port count, cloud flag and mapping byte.
    FrameModel createFrameModel() const;
    /// Port count and cloud flag.
    FrameModel createPortCountModel() const;
    /// Address, MAC address, port count, frame type, structure value and cloud flag.
    FrameModel createReconfigureModel() const;
    /// What of the pending values differs from the base frame; none when nothing.
    std::optional<FrameModel> createPendingChangeModel() const;

    /// Takes the requested address, MAC address and port count as pending
    /// values and appends what it took to the output. A new address makes the
    /// frame inactive until discovery finds it there.
    void applyRequestedValues(Tessel::Model::FrameTableModel& output, const FrameModel& requested);
    void clearPendingChanges();
    /// Takes other's pending address, MAC address and port count exactly (set
    /// or unset), and each other value it holds; true when anything changed.
    bool copyFrom(const Frame& other);

    /// Stores the reported values; true when the port count changed.
    bool updateFromFrame(const FrameModel& reported);
    void setFirstPortIndex(std::uint16_t index) { firstPortIndex_ = index; }
    void applyDiscoveryData(const PropertyCell<std::uint32_t>& address, const PropertyCell<bool>& active);

    bool isFrameMappingComplete() const;
    bool isFrameDataComplete() const;
    bool isPortAllocationDataComplete() const;

    /// "IPAddress", "MAC" and "PortCount" of a pending frame, also when equal to the base's.
    void generatePreviewItems(PreviewChangeItems& items) const override;

private:
    template <typename T>
    T effective(PropertyCell<T> Frame::*cell, T fallback = T{}) const;
    bool addressesComplete() const;

    std::uint8_t index_;
    PropertyCell<std::uint32_t> ipAddress_;
    PropertyCell<MACAddress> macAddress_;
    PropertyCell<bool> active_;
    PropertyCell<std::uint16_t> portCount_;
    PropertyCell<std::uint8_t> frameType_;
    PropertyCell<std::uint8_t> cloud_;
    PropertyCell<std::uint8_t> mappingByte_;
    PropertyCell<std::uint16_t> structureValue_;
    PropertyCell<std::uint16_t> firstPortIndex_;
};

class RedundantFrame : public IDerivedConfiguration<const RedundantFrame>,
                       public IUsesCapabilities,
                       public IPreviewChangeItemGenerator,
                       protected PocoLogger {
public:
    using RedundantFrameModel = Tessel::Model::RedundantFrameModel;

    /// Intelligent redundancy warns about a redundant frame that guards no core frame.
    static constexpr std::int32_t frameIsNotGuardingAnyCoreFrames = 1;
    static constexpr std::uint8_t intelligentRedundancy = 2;

    RedundantFrame(const Tessel::Model::IntercomCapabilitiesModel* capabilities, std::uint8_t index,
                   const RedundantFrame* base);

    std::uint8_t index() const { return index_; }
    std::uint32_t ipAddress() const;
    std::string macAddressText() const;
    bool isActive() const;
    std::uint8_t guardBitmap() const;

    /// Address, MAC address and guard bitmap, with the warnings of the redundancy mode.
    RedundantFrameModel createRedundantFrameModel(std::uint8_t redundancyMode) const;
    void applyRequestedValues(Tessel::Model::FrameTableModel& output, const RedundantFrameModel& requested,
                              std::uint8_t redundancyMode);
    void addWarnings(RedundantFrameModel& model, std::uint8_t redundancyMode) const;
    void clearPendingChanges();
    /// Takes other's pending address, MAC address and guard bitmap exactly;
    /// never the active flag.
    bool copyFrom(const RedundantFrame& other);

    /// Stores the reported values; true when any changed.
    bool updateFromFrame(const RedundantFrameModel& reported);
    /// Discovery found the frame: it is active.
    void applyDiscoveryData() { active_ = true; }

    bool isFrameMappingComplete() const;
    void generatePreviewItems(PreviewChangeItems& items) const override;

private:
    template <typename T>
    T effective(PropertyCell<T> RedundantFrame::*cell, T fallback = T{}) const;

    std::uint8_t index_;
    PropertyCell<std::uint32_t> ipAddress_;
    PropertyCell<MACAddress> macAddress_;
    PropertyCell<bool> active_;
    PropertyCell<std::uint8_t> guardBitmap_;
};

} // namespace ArdoVizedo::Model

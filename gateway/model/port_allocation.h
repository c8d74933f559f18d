#pragma once
// How one port reaches its frame: its connection type, the channel it takes
// on that connection, its cloud connection type and reserved flag, and the
// warning code the desktop's allocation table shows for it.
//
// Threads: a root port's allocation is written on the root's writer thread
// under the configuration lock and waited on from the worker; a pending one
// lives on the worker. Its waitable part is the root allocation's readiness.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/port_records.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ArdoVizedo::Model {

class Frame;
class Port;

class PortAllocation : public IDerivedConfiguration<PortAllocation>,
                       public IWaitableConfigurationEntity,
                       public IPreviewChangeItemGenerator {
public:
    using AllocationModel = Tessel::Model::PortAllocationSettings;
    /// Ports counted per connection type, one map per frame and pass.
    using Counts = std::map<std::uint8_t, std::uint16_t>;

    static constexpr std::int32_t noWarning = -1;
    static constexpr std::uint8_t noChannel = 255;
    static constexpr std::int64_t allocationWaitSeconds = 10;
    static constexpr std::int64_t cloudWaitSeconds = 30;

    /// Warning codes.
    enum Warning : std::int32_t {
        Unproblematic = 0,
        UnknownConnection = 1,
        NotMapped = 2,
        TrunkPortNotMapped = 3,
        NoChannel = 4,
        DuplicateChannel = 7,
        TooManyPorts = 8,
    };

    /// The two deadlines of an export: the allocation's and the cloud values'.
    struct Deadlines {
        Deadline allocation;
        Deadline cloud;
    };

    PortAllocation(Port* port, PortAllocation* base, const ICancellationSource& cancellationSource);
    /// A snapshot of the four values: same base and readiness link, no port
    /// and no warning.
    PortAllocation(const PortAllocation& other);

    std::uint8_t connectionType() const;
    std::uint8_t allocationChannel() const;
    std::uint8_t cloudConnectionType() const;
    bool reserved() const;
    std::int32_t warning() const;

    /// The requested values that differ from this object's own cells become
    /// pending; the record of what was taken.
    AllocationModel applyChange(const AllocationModel& request);
    /// The warning of this port among the ports of its frame, evaluated in
    /// port order with one counts map per frame; stored and returned.
    std::int32_t computeWarning(const Frame& frame, Counts& counts, bool tarnelIntercom);
    /// The selected values once the frame's data is there; none when nothing
    /// was selected or the data did not come in time.
    std::unique_ptr<AllocationModel> exportToModel(const Tessel::Model::PortModel& mask);
    std::unique_ptr<AllocationModel> exportToModel(const Tessel::Model::PortModel& mask, const Deadlines& deadlines);
    /// The same, with the warning computed when selected.
    std::unique_ptr<AllocationModel> exportToModel(const Tessel::Model::PortModel& mask, const Deadlines& deadlines,
                                                   const Frame& frame, Counts& counts, bool tarnelIntercom);
    Deadlines deadlines() const;

    /// The selected pending values that differ from the base's, connection
    /// type and channel also when forced; true when any was written.
    bool pendingChangeModel(const Tessel::Model::PortModel& mask, AllocationModel& out, bool force) const;
    /// The base's values of the selected pending values that differ, then the
    /// selected pending values are dropped; true when any was written.
    bool takeRevertModel(AllocationModel& out, const Tessel::Model::PortModel& mask);
    /// A root object takes the frame's values; what changed goes to changes.
    bool updateFromModel(const AllocationModel& received, AllocationModel& changes);
    bool hasPendingChanges(const Tessel::Model::PortModel& mask) const;
    /// Unsets in an update every value this object holds pending.
    void removePendingFields(AllocationModel& update) const;
    bool hasConnectionAndChannel() const;
    bool hasCloudAndReserved() const;
    bool copyFrom(const PortAllocation& other);
    void generatePreviewItems(PreviewChangeItems& items) const override;

    static std::string cloudConnectionTypeText(std::uint8_t code);

private:
    struct Field {
        const char* previewName;
        PropertyCell<std::uint8_t> PortAllocation::*cell;
        Tessel::Model::OptionalValue<std::uint8_t> AllocationModel::*field;
        std::string (*text)(std::uint8_t);
    };
    static const std::array<Field, 4> fields;

    /// Own cell set and different from the base's stored value.
    bool differsFromBase(PropertyCell<std::uint8_t> PortAllocation::*cell) const;
    std::uint8_t effective(PropertyCell<std::uint8_t> PortAllocation::*cell) const;

    PropertyCell<std::uint8_t> connectionType_;
    PropertyCell<std::uint8_t> allocationChannel_;
    PropertyCell<std::uint8_t> cloudConnectionType_;
    PropertyCell<std::uint8_t> reserved_;
    PropertyCell<std::int32_t> warning_{noWarning};
    Port* port_;
};

} // namespace ArdoVizedo::Model

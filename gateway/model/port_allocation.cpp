#include "gateway/model/port_allocation.h"

#include "gateway/model/frame.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/port.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo::Model {

using Tessel::Model::PortModel;

namespace {

std::string reservedText(std::uint8_t reserved) { return reserved != 0 ? "On" : "Off"; }
std::string channelText(std::uint8_t channel) { return std::to_string(channel); }

/// The record's warning field holds the signed code in 32 bits.
std::uint32_t warningField(std::int32_t warning) { return static_cast<std::uint32_t>(warning); }

} // namespace

const std::array<PortAllocation::Field, 4> PortAllocation::fields{{
    {"ConnectionType", &PortAllocation::connectionType_, &AllocationModel::connectionType,
     &Tessel::Model::connectionTypeText},
    {"AllocationChannel", &PortAllocation::allocationChannel_, &AllocationModel::allocationChannel, &channelText},
    {"CloudConnectionType", &PortAllocation::cloudConnectionType_, &AllocationModel::cloudConnectionType,
     &PortAllocation::cloudConnectionTypeText},
    {"Reserved", &PortAllocation::reserved_, &AllocationModel::reserved, &reservedText},
}};

PortAllocation::PortAllocation(Port* port, PortAllocation* base, const ICancellationSource& cancellationSource)
    : IDerivedConfiguration(base), IWaitableConfigurationEntity(base, cancellationSource),
      IPreviewChangeItemGenerator(4, port != nullptr ? port->index() : -1), port_(port) {}

PortAllocation::PortAllocation(const PortAllocation& other)
    : IDerivedConfiguration(other), IWaitableConfigurationEntity(other), IPreviewChangeItemGenerator(other),
      connectionType_(other.connectionType_), allocationChannel_(other.allocationChannel_),
      cloudConnectionType_(other.cloudConnectionType_), reserved_(other.reserved_), port_(nullptr) {}

std::string PortAllocation::cloudConnectionTypeText(std::uint8_t code) {
    static constexpr const char* kTexts[] = {"VALTRIX", "ST-2110 Multicast", "ST-2110 Unicast", "HALVINE", "WebRTC",
                                             "NDI"};
    if (code < std::size(kTexts)) return kTexts[code];
    return "? (" + std::to_string(code) + ")";
}

std::uint8_t PortAllocation::effective(PropertyCell<std::uint8_t> PortAllocation::*cell) const {
    return effectiveValue(this->*cell, base() != nullptr ? &(base()->*cell) : nullptr, std::uint8_t{0});
}

std::uint8_t PortAllocation::connectionType() const { return effective(&PortAllocation::connectionType_); }
std::uint8_t PortAllocation::allocationChannel() const { return effective(&PortAllocation::allocationChannel_); }
std::uint8_t PortAllocation::cloudConnectionType() const { return effective(&PortAllocation::cloudConnectionType_); }
bool PortAllocation::reserved() const { return effective(&PortAllocation::reserved_) != 0; }

std::int32_t PortAllocation::warning() const {
    return effectiveValue(warning_, base() != nullptr ? &base()->warning_ : nullptr, noWarning);
}

bool PortAllocation::differsFromBase(PropertyCell<std::uint8_t> PortAllocation::*cell) const {
    return base() != nullptr && (this->*cell).isSet() && (this->*cell).value() != (base()->*cell).value();
}

PortAllocation::AllocationModel PortAllocation::applyChange(const AllocationModel& request) {
    AllocationModel taken;
    for (const auto& f : fields) {
        const auto& requested = request.*f.field;
        auto& cell = this->*f.cell;
        if (!requested.isSet() || (cell.isSet() && cell.value() == requested.value())) continue;
        cell = requested.value();
        taken.*f.field = requested.value();
    }
    return taken;
}

std::int32_t PortAllocation::computeWarning(const Frame& frame, Counts& counts, bool tarnelIntercom) {
    const std::uint8_t type = connectionType();
    const std::uint16_t counted = ++counts[type];
    const std::int32_t before = warning();
    const std::uint8_t channel = allocationChannel();

    std::int32_t result = Unproblematic;
    bool decided = false;
    if (!frame.isCloud()) {
        if (type == 8) {
            result = UnknownConnection;
            decided = true;
        } else if (type == 0) {
            // A trunk port has its own code, whatever its trunk value is.
            const bool trunk = port_ != nullptr && port_->trunkPort() != 0;
            result = trunk ? TrunkPortNotMapped : NotMapped;
            decided = true;
        }
        if (channel == noChannel) {
            result = NoChannel;
            decided = true;
        }
        if (decided) warning_ = result;
    }
    if (!decided) {
        // A snapshot has no port and so no configuration to compare with.
        const IntercomConfiguration* configuration = port_ != nullptr ? &port_->configuration() : nullptr;
        bool duplicate = false;
        for (std::uint32_t index = frame.firstPortIndex(); configuration != nullptr && index < frame.endPortIndex();
             ++index) {
            if (index == port_->index()) continue;
            const Port* other = configuration->port(static_cast<std::uint16_t>(index));
            if (other != nullptr && other->allocation().connectionType() == type &&
                other->allocation().allocationChannel() == channel) {
                duplicate = true;
                break;
            }
        }
        if (duplicate) {
            result = DuplicateChannel;
        } else if (Tessel::Model::cardPortCapacity(tarnelIntercom, type) < counted) {
            result = TooManyPorts;
        }
        if (result != before) warning_ = result;
    }
    return result;
}

PortAllocation::Deadlines PortAllocation::deadlines() const {
    return {deadlineIn(allocationWaitSeconds), deadlineIn(cloudWaitSeconds)};
}

std::unique_ptr<PortAllocation::AllocationModel> PortAllocation::exportToModel(const PortModel& mask) {
    return exportToModel(mask, deadlines());
}

std::unique_ptr<PortAllocation::AllocationModel> PortAllocation::exportToModel(const PortModel& mask,
                                                                               const Deadlines& deadlines) {
    if (port_ == nullptr) return nullptr;
    const auto& selected = mask.allocation;
    bool allocationCapable = false;
    bool cloudCapable = false;
    {
        const auto guard = port_->configuration().lock();
        const auto& capabilities = port_->configuration().capabilities();
        allocationCapable = capabilities.supportsPexleyPortAllocation();
        cloudCapable = capabilities.supportsPortAllocationCloud();
    }
    std::unique_ptr<AllocationModel> result;
    if ((selected.connectionType.isSet() || selected.allocationChannel.isSet()) && allocationCapable &&
        waitUntil(deadlines.allocation)) {
        const auto guard = port_->configuration().lock();
        result = std::make_unique<AllocationModel>();
        if (selected.connectionType.isSet()) result->connectionType = connectionType();
        if (selected.allocationChannel.isSet()) result->allocationChannel = allocationChannel();
        if (selected.allocationWord.isSet()) result->allocationWord = warningField(warning());
    }
    if ((selected.cloudConnectionType.isSet() || (selected.reserved.isSet() && cloudCapable)) &&
        waitUntil(deadlines.cloud)) {
        const auto guard = port_->configuration().lock();
        if (!result) result = std::make_unique<AllocationModel>();
        if (selected.cloudConnectionType.isSet()) result->cloudConnectionType = cloudConnectionType();
        if (selected.reserved.isSet()) result->reserved = static_cast<std::uint8_t>(reserved());
    }
    return result;
}

std::unique_ptr<PortAllocation::AllocationModel> PortAllocation::exportToModel(const PortModel& mask,
                                                                               const Deadlines& deadlines,
                                                                               const Frame& frame, Counts& counts,
                                                                               bool tarnelIntercom) {
    auto result = exportToModel(mask, deadlines);
    if (!mask.allocation.allocationWord.isSet() || port_ == nullptr) return result;
    const auto guard = port_->configuration().lock();
    computeWarning(frame, counts, tarnelIntercom);
    if (result) result->allocationWord = warningField(warning());
    return result;
}

bool PortAllocation::pendingChangeModel(const PortModel& mask, AllocationModel& out, bool force) const {
    bool written = false;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const auto& f = fields[i];
        if (!(mask.allocation.*f.field).isSet()) continue;
        // Force sends the connection and channel whole; the cloud values only when changed.
        const bool forced = force && i < 2;
        if (!forced && !differsFromBase(f.cell)) continue;
        out.*f.field = i < 2 ? effective(f.cell) : (this->*f.cell).value();
        written = true;
    }
    return written;
}

bool PortAllocation::takeRevertModel(AllocationModel& out, const PortModel& mask) {
    if (base() == nullptr) return false;
    bool written = false;
    for (const auto& f : fields) {
        if (!(mask.allocation.*f.field).isSet()) continue;
        if (differsFromBase(f.cell)) {
            out.*f.field = (base()->*f.cell).value();
            written = true;
        }
        clearCell(this->*f.cell);
    }
    return written;
}

bool PortAllocation::updateFromModel(const AllocationModel& received, AllocationModel& changes) {
    bool changed = false;
    for (const auto& f : fields) {
        const auto& value = received.*f.field;
        if (!value.isSet()) continue;
        auto& cell = this->*f.cell;
        const bool differs = cell.value() != value.value();
        cell = value.value();
        if (differs) {
            changes.*f.field = value;
            changed = true;
        }
    }
    return changed;
}

bool PortAllocation::hasPendingChanges(const PortModel& mask) const {
    for (const auto& f : fields) {
        if ((mask.allocation.*f.field).isSet() && differsFromBase(f.cell)) return true;
    }
    return false;
}

void PortAllocation::removePendingFields(AllocationModel& update) const {
    if (base() == nullptr) return;
    for (const auto& f : fields) {
        if ((this->*f.cell).isSet()) (update.*f.field).markSet(false);
    }
}

bool PortAllocation::hasConnectionAndChannel() const { return connectionType_.isSet() && allocationChannel_.isSet(); }

bool PortAllocation::hasCloudAndReserved() const { return cloudConnectionType_.isSet() && reserved_.isSet(); }

bool PortAllocation::copyFrom(const PortAllocation& other) {
    bool changed = false;
    for (const auto& f : fields) changed = copyCell(this->*f.cell, other.*f.cell) || changed;
    return changed;
}

void PortAllocation::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    for (const auto& f : fields) {
        const auto& cell = this->*f.cell;
        if (cell.isSet())
            items.push_back(makePreviewItem(f.previewName, f.text((base()->*f.cell).value()), f.text(cell.value())));
    }
}

} // namespace ArdoVizedo::Model

#include "gateway/model/frame.h"

#include "gateway/comm/endpoint.h"

#include <algorithm>

namespace ArdoVizedo::Model {

using Tessel::Model::FrameModel;
using Tessel::Model::FrameTableModel;
using Tessel::Model::RedundantFrameModel;
using Tessel::Model::Capability::MF_AUTON;
using Tessel::Model::Capability::REDUND;

namespace {

constexpr std::int32_t kFrameItemType = 12;

std::string addressText(std::uint32_t address) { return ArdoComm::Endpoint::v4(address).addressText(); }

/// Stores a reported value; true when it differs from the stored one.
template <typename T>
bool takeReported(PropertyCell<T>& cell, const std::optional<T>& reported) {
    if (!reported) return false;
    const bool changed = cell.value() != *reported;
    cell = *reported;
    return changed;
}

/// A requested value becomes the pending value and is reported in the output.
template <typename T>
void takeRequested(PropertyCell<T>& pending, std::optional<T>& output, const std::optional<T>& requested) {
    if (!requested) return;
    pending = *requested;
    output = *requested;
}

bool anyValue(const FrameModel& model) { return model.hasValues() || model.online || model.allocationValue; }

} // namespace

// ---- Frame ---------------------------------------------------------------------------------

Frame::Frame(const Tessel::Model::IntercomCapabilitiesModel* capabilities, std::uint8_t index, const Frame* base)
    : IDerivedConfiguration(base), IUsesCapabilities(capabilities), IPreviewChangeItemGenerator(kFrameItemType, index),
      index_(index) {
    if (base != nullptr) firstPortIndex_ = base->firstPortIndex_;
}

template <typename T>
T Frame::effective(PropertyCell<T> Frame::*cell, T fallback) const {
    return effectiveValue(this->*cell, base() != nullptr ? &(base()->*cell) : nullptr, std::move(fallback));
}

std::uint32_t Frame::ipAddress() const { return effective(&Frame::ipAddress_); }
MACAddress Frame::macAddress() const { return effective(&Frame::macAddress_, macAddress_.value()); }
std::string Frame::macAddressText() const { return macAddress().toString(); }
bool Frame::isActive() const { return effective(&Frame::active_); }
std::uint16_t Frame::portCount() const { return effective(&Frame::portCount_); }
std::uint8_t Frame::frameType() const { return effective(&Frame::frameType_); }
bool Frame::isCloud() const { return effective(&Frame::cloud_) != 0; }
std::uint8_t Frame::mappingByte() const { return effective(&Frame::mappingByte_); }
std::uint16_t Frame::structureValue() const { return effective(&Frame::structureValue_); }
std::uint16_t Frame::firstPortIndex() const { return effective(&Frame::firstPortIndex_); }
std::uint16_t Frame::endPortIndex() const { return static_cast<std::uint16_t>(firstPortIndex() + portCount()); }

FrameModel Frame::createFrameModel() const {
    FrameModel model(index_);
    model.ipAddress = ipAddress();
    model.macAddress = macAddress();
    model.portCount = portCount();
    model.lastCloudFrame = effective(&Frame::cloud_);
    model.mappingValue = mappingByte();
    return model;
}

FrameModel Frame::createPortCountModel() const {
    FrameModel model(index_);
    model.portCount = portCount();
    model.lastCloudFrame = effective(&Frame::cloud_);
    return model;
}

FrameModel Frame::createReconfigureModel() const {
    FrameModel model(index_);
    model.ipAddress = ipAddress();
    model.macAddress = macAddress();
    model.portCount = portCount();
    model.frameSetting = frameType();
    model.allocationValue = structureValue();
    model.lastCloudFrame = effective(&Frame::cloud_);
    return model;
}

std::optional<FrameModel> Frame::createPendingChangeModel() const {
    FrameModel model(index_);
    if (base() == nullptr) {
        if (!portCount_.isSet()) return std::nullopt;
        model.portCount = portCount_.value();
        return model;
    }
    const auto differs = [this](auto cell) {
        return (this->*cell).isSet() && (this->*cell).value() != (base()->*cell).value();
    };
    bool any = false;
    if (differs(&Frame::ipAddress_)) {
        model.ipAddress = ipAddress_.value();
        any = true;
    }
    if (differs(&Frame::macAddress_)) {
        model.macAddress = macAddress_.value();
        any = true;
    }
    if (differs(&Frame::portCount_)) {
        model.portCount = portCount_.value();
        any = true;
    }
    if (!any) return std::nullopt;
    return model;
}

void Frame::applyRequestedValues(FrameTableModel& output, const FrameModel& requested) {
    if (!anyValue(requested)) return;
    FrameModel taken(index_);
    if (requested.ipAddress && *requested.ipAddress != ipAddress()) active_ = false;
    takeRequested(ipAddress_, taken.ipAddress, requested.ipAddress);
    takeRequested(macAddress_, taken.macAddress, requested.macAddress);
    takeRequested(portCount_, taken.portCount, requested.portCount);
    output.frames.push_back(std::move(taken));
}

void Frame::clearPendingChanges() {
    if (base() == nullptr) return;
    clearCell(ipAddress_);
    clearCell(macAddress_);
    clearCell(portCount_);
}

bool Frame::copyFrom(const Frame& other) {
    bool changed = copyCell(ipAddress_, other.ipAddress_);
    changed = copyCell(macAddress_, other.macAddress_) || changed;
    changed = copyCell(portCount_, other.portCount_) || changed;
    const auto takeSet = [&changed](auto& cell, const auto& from) {
        if (!from.isSet()) return;
        changed = changed || !cell.isSet() || cell.value() != from.value();
        cell = from;
    };
    takeSet(frameType_, other.frameType_);
    takeSet(structureValue_, other.structureValue_);
    takeSet(cloud_, other.cloud_);
    takeSet(mappingByte_, other.mappingByte_);
    takeSet(active_, other.active_);
    takeSet(firstPortIndex_, other.firstPortIndex_);
    return changed;
}

bool Frame::updateFromFrame(const FrameModel& reported) {
    const bool portsChanged = takeReported(portCount_, reported.portCount);
    takeReported(ipAddress_, reported.ipAddress);
    takeReported(macAddress_, reported.macAddress);
    takeReported(frameType_, reported.frameSetting);
    takeReported(structureValue_, reported.allocationValue);
    takeReported(cloud_, reported.lastCloudFrame);
    takeReported(mappingByte_, reported.mappingValue);
    takeReported(active_, reported.online);
    return portsChanged;
}

void Frame::applyDiscoveryData(const PropertyCell<std::uint32_t>& address, const PropertyCell<bool>& active) {
    if (ipAddress_.isSet() && address.isSet() && ipAddress_.value() != address.value()) {
        logStream().warning() << "Error: ClientConfig FrameIP does not match" << std::endl;
    }
    if (active.isSet()) active_ = active.value();
}

bool Frame::addressesComplete() const {
    return !hasCapability(MF_AUTON) || (ipAddress_.isSet() && macAddress_.isSet());
}

bool Frame::isFrameMappingComplete() const {
    const bool known = capabilities() != nullptr && capabilities()->hasCapabilities();
    return cloud_.isSet() && portCount_.isSet() && known && addressesComplete();
}

bool Frame::isFrameDataComplete() const {
    const bool known = capabilities() != nullptr && capabilities()->hasCapabilities();
    return portCount_.isSet() && frameType_.isSet() && cloud_.isSet() && known && addressesComplete();
}

bool Frame::isPortAllocationDataComplete() const { return portCount_.isSet() && cloud_.isSet(); }

void Frame::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    if (ipAddress_.isSet())
        items.push_back(
            makePreviewItem("IPAddress", addressText(base()->ipAddress_.value()), addressText(ipAddress_.value())));
    if (macAddress_.isSet())
        items.push_back(makePreviewItem("MAC", base()->macAddress_.value().toString(), macAddress_.value().toString()));
    if (portCount_.isSet())
        items.push_back(makePreviewItem("PortCount", base()->portCount_.value(), portCount_.value()));
}

// ---- RedundantFrame ---------------------------------------------------------------------------

RedundantFrame::RedundantFrame(const Tessel::Model::IntercomCapabilitiesModel* capabilities, std::uint8_t index,
                               const RedundantFrame* base)
    : IDerivedConfiguration(base), IUsesCapabilities(capabilities), IPreviewChangeItemGenerator(kFrameItemType, index),
      index_(index) {}

template <typename T>
T RedundantFrame::effective(PropertyCell<T> RedundantFrame::*cell, T fallback) const {
    return effectiveValue(this->*cell, base() != nullptr ? &(base()->*cell) : nullptr, std::move(fallback));
}

std::uint32_t RedundantFrame::ipAddress() const { return effective(&RedundantFrame::ipAddress_); }
std::string RedundantFrame::macAddressText() const {
    return effective(&RedundantFrame::macAddress_, macAddress_.value()).toString();
}
bool RedundantFrame::isActive() const { return effective(&RedundantFrame::active_); }
std::uint8_t RedundantFrame::guardBitmap() const { return effective(&RedundantFrame::guardBitmap_); }

RedundantFrameModel RedundantFrame::createRedundantFrameModel(std::uint8_t redundancyMode) const {
    RedundantFrameModel model(index_);
    model.ipAddress = ipAddress();
    model.macAddress = effective(&RedundantFrame::macAddress_, macAddress_.value());
    model.guardBitmap = guardBitmap();
    addWarnings(model, redundancyMode);
    return model;
}

void RedundantFrame::addWarnings(RedundantFrameModel& model, std::uint8_t redundancyMode) const {
    if (redundancyMode != intelligentRedundancy) return;
    const bool guarded = guardBitmap_.isSet() || (base() != nullptr && base()->guardBitmap_.isSet());
    if (!guarded || guardBitmap() == 0) model.warnings.push_back({frameIsNotGuardingAnyCoreFrames, std::nullopt});
}

void RedundantFrame::applyRequestedValues(FrameTableModel& output, const RedundantFrameModel& requested,
                                          std::uint8_t redundancyMode) {
    RedundantFrameModel taken(index_);
    if (requested.ipAddress && *requested.ipAddress != ipAddress()) active_ = false;
    takeRequested(ipAddress_, taken.ipAddress, requested.ipAddress);
    takeRequested(macAddress_, taken.macAddress, requested.macAddress);
    takeRequested(guardBitmap_, taken.guardBitmap, requested.guardBitmap);
    addWarnings(taken, redundancyMode);
    if (!taken.hasValues()) return;
    auto& frames = output.redundantFrames;
    auto found = std::find_if(frames.begin(), frames.end(), [&](const auto& f) { return f.frameIndex() == index_; });
    if (found == frames.end()) found = frames.insert(frames.end(), RedundantFrameModel(index_));
    if (taken.ipAddress) found->ipAddress = taken.ipAddress;
    if (taken.macAddress) found->macAddress = taken.macAddress;
    if (taken.guardBitmap) found->guardBitmap = taken.guardBitmap;
    found->warnings.insert(found->warnings.end(), taken.warnings.begin(), taken.warnings.end());
}

void RedundantFrame::clearPendingChanges() {
    if (base() == nullptr) return;
    clearCell(ipAddress_);
    clearCell(macAddress_);
    clearCell(guardBitmap_);
}

bool RedundantFrame::copyFrom(const RedundantFrame& other) {
    bool changed = copyCell(ipAddress_, other.ipAddress_);
    changed = copyCell(macAddress_, other.macAddress_) || changed;
    return copyCell(guardBitmap_, other.guardBitmap_) || changed;
}

bool RedundantFrame::updateFromFrame(const RedundantFrameModel& reported) {
    bool changed = takeReported(ipAddress_, reported.ipAddress);
    changed = takeReported(macAddress_, reported.macAddress) || changed;
    changed = takeReported(guardBitmap_, reported.guardBitmap) || changed;
    return takeReported(active_, reported.online) || changed;
}

bool RedundantFrame::isFrameMappingComplete() const {
    if (capabilities() == nullptr || !capabilities()->hasCapabilities()) return false;
    if (!hasCapability(MF_AUTON)) return true;
    const bool mapped = ipAddress_.isSet() && macAddress_.isSet() && guardBitmap_.isSet();
    return mapped && (!hasCapability(REDUND) || active_.isSet());
}

void RedundantFrame::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    if (ipAddress_.isSet())
        items.push_back(
            makePreviewItem("IPAddress", addressText(base()->ipAddress_.value()), addressText(ipAddress_.value())));
    if (macAddress_.isSet())
        items.push_back(makePreviewItem("MAC", base()->macAddress_.value().toString(), macAddress_.value().toString()));
    if (guardBitmap_.isSet())
        items.push_back(makePreviewItem("GuardBitmap", base()->guardBitmap_.value(), guardBitmap_.value()));
}

} // namespace ArdoVizedo::Model

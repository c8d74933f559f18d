#include "gateway/model/configuration_options.h"

#include "gateway/model/cell_list.h"
#include "gateway/model/intercom_configuration.h"

namespace ArdoVizedo::Model {

using Tessel::Model::IntercomConfigurationModel;

ConfigurationOptions::ConfigurationOptions(IntercomConfiguration& configuration, ConfigurationOptions* base)
    : IDerivedConfiguration(base), IPreviewChangeItemGenerator(11, -1), configuration_(&configuration) {}

ConfigurationOptions::ConfigurationOptions(const ConfigurationOptions& other, IntercomConfiguration& configuration)
    : IDerivedConfiguration(other), IPreviewChangeItemGenerator(other), configuration_(&configuration),
      useInputAlphas_(other.useInputAlphas_), enableUnicodeAlphas_(other.enableUnicodeAlphas_),
      maxIfbPriority_(other.maxIfbPriority_) {}

bool ConfigurationOptions::useInputAlphas() const {
    return effectiveValue(useInputAlphas_, base() ? &base()->useInputAlphas_ : nullptr, false);
}

bool ConfigurationOptions::enableUnicodeAlphas() const {
    return effectiveValue(enableUnicodeAlphas_, base() ? &base()->enableUnicodeAlphas_ : nullptr, false);
}

std::uint16_t ConfigurationOptions::maxIfbPriority() const {
    return effectiveValue(maxIfbPriority_, base() ? &base()->maxIfbPriority_ : nullptr, std::uint16_t{0});
}

bool ConfigurationOptions::updateFromFrame(const IntercomConfigurationModel& record) {
    bool changed = storeReceived(useInputAlphas_, record.useInputAlphas);
    changed = storeReceived(enableUnicodeAlphas_, record.enableUnicodeAlphas) || changed;
    return storeReceived(maxIfbPriority_, record.priorityRange1Maximum) || changed;
}

bool ConfigurationOptions::areAlphaOptionsKnown() const {
    return useInputAlphas_.isSet() && enableUnicodeAlphas_.isSet();
}

bool ConfigurationOptions::isComplete() const {
    return areAlphaOptionsKnown() &&
           (!configuration_->capabilities().supportsIfbPriorityRange() || maxIfbPriority_.isSet());
}

void ConfigurationOptions::fillReconfigureData(IntercomConfigurationModel& record) const {
    record.useInputAlphas = useInputAlphas();
    record.enableUnicodeAlphas = enableUnicodeAlphas();
    record.priorityRange1Maximum = maxIfbPriority();
}

namespace {

/// Writes the pending cell into the record when it differs from the base's stored value.
template <typename T>
bool writeChanged(Tessel::Model::OptionalValue<T>& field, const PropertyCell<T>& pending, const PropertyCell<T>& base) {
    if (!pending.isSet() || pending.value() == base.value()) return false;
    field = pending.value();
    return true;
}

/// Takes a requested field as the pending value and reports it in the output.
template <typename T>
void takeRequested(PropertyCell<T>& pending, Tessel::Model::OptionalValue<T>& output,
                   const Tessel::Model::OptionalValue<T>& requested) {
    if (!requested.isSet()) return;
    pending = requested.value();
    output = requested.value();
}

} // namespace

bool ConfigurationOptions::fillPendingStructureChanges(IntercomConfigurationModel& record) const {
    if (base() == nullptr) return false;
    bool written = writeChanged(record.useInputAlphas, useInputAlphas_, base()->useInputAlphas_);
    written = writeChanged(record.enableUnicodeAlphas, enableUnicodeAlphas_, base()->enableUnicodeAlphas_) || written;
    return writeChanged(record.priorityRange1Maximum, maxIfbPriority_, base()->maxIfbPriority_) || written;
}

void ConfigurationOptions::applyIntercomSize(IntercomConfigurationModel& output,
                                             const IntercomConfigurationModel& requested) {
    takeRequested(useInputAlphas_, output.useInputAlphas, requested.useInputAlphas);
    takeRequested(enableUnicodeAlphas_, output.enableUnicodeAlphas, requested.enableUnicodeAlphas);
    takeRequested(maxIfbPriority_, output.priorityRange1Maximum, requested.priorityRange1Maximum);
}

void ConfigurationOptions::clearPendingChanges() { clearCells(*this); }

bool ConfigurationOptions::copyFrom(const ConfigurationOptions& other) { return copyCells(*this, other); }

void ConfigurationOptions::generatePreviewItems(PreviewChangeItems& items) const {
    appendCellPreviewItems(*this, items);
}

ConfigurationSizeStatistics::ConfigurationSizeStatistics(IntercomConfiguration& configuration,
                                                         ConfigurationSizeStatistics* base)
    : IDerivedConfiguration(base), IWaitableConfigurationEntity(base, configuration) {}

void ConfigurationSizeStatistics::updateFromFrame(const ArdoComm::IntercomSizeModel& record) {
    received_ = record;
    setDataReady(true);
}

} // namespace ArdoVizedo::Model

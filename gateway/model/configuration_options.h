#pragma once
// The intercom-wide options of one configuration, and the frame's answer to a
// proposed size. The options stand here with the switches the configuration's
// readiness reads; the sizing numbers and the other switches join them.
//
// Threads: the root's objects are written on the root's writer thread under
// the configuration lock; pending ones on the worker.

#include "gateway/comm/configuration_records.h"
#include "gateway/model/derived_configuration.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/configuration_record.h"

#include <cstdint>
#include <optional>

namespace ArdoVizedo::Model {

class IntercomConfiguration;

class ConfigurationOptions : public IDerivedConfiguration<ConfigurationOptions>, public IPreviewChangeItemGenerator {
public:
    ConfigurationOptions(IntercomConfiguration& configuration, ConfigurationOptions* base);
    /// A snapshot's copy: same base, pending values included.
    ConfigurationOptions(const ConfigurationOptions& other, IntercomConfiguration& configuration);

    bool useInputAlphas() const;
    bool enableUnicodeAlphas() const;
    std::uint16_t maxIfbPriority() const;

    /// Takes the options the frame's record carries; true when an already known value changed.
    bool updateFromFrame(const Tessel::Model::IntercomConfigurationModel& record);
    /// The use-input-alphas and Unicode-alphas switches are known.
    bool areAlphaOptionsKnown() const;
    /// The alpha switches are known and, with IFB priority ranges, the highest IFB priority.
    bool isComplete() const;

    void fillReconfigureData(Tessel::Model::IntercomConfigurationModel& record) const;
    bool fillPendingStructureChanges(Tessel::Model::IntercomConfigurationModel& record) const;
    void applyIntercomSize(Tessel::Model::IntercomConfigurationModel& output,
                           const Tessel::Model::IntercomConfigurationModel& requested);
    void clearPendingChanges();
    bool copyFrom(const ConfigurationOptions& other);
    void generatePreviewItems(PreviewChangeItems& items) const override;

    template <class Visit>
    static void visitCells(Visit&& visit) {
        visit("UseInputAlphas", &ConfigurationOptions::useInputAlphas_);
        visit("EnableUnicodeAlphas", &ConfigurationOptions::enableUnicodeAlphas_);
        visit("MaxIFBPriority", &ConfigurationOptions::maxIfbPriority_);
    }

private:
    IntercomConfiguration* configuration_;
    PropertyCell<bool> useInputAlphas_;
    PropertyCell<bool> enableUnicodeAlphas_;
    PropertyCell<std::uint16_t> maxIfbPriority_;
};

class ConfigurationSizeStatistics : public IDerivedConfiguration<ConfigurationSizeStatistics>,
                                    public IWaitableConfigurationEntity {
public:
    ConfigurationSizeStatistics(IntercomConfiguration& configuration, ConfigurationSizeStatistics* base);
    ConfigurationSizeStatistics(const ConfigurationSizeStatistics& other) = default;

    /// A root object takes the frame's answer to a proposed size and is ready.
    void updateFromFrame(const ArdoComm::IntercomSizeModel& record);

private:
    std::optional<ArdoComm::IntercomSizeModel> received_;
};

} // namespace ArdoVizedo::Model

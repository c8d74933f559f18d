#pragma once
// The intercom-wide sizing numbers and option switches of one configuration,
// and the frame's answer to a proposed size.
//
// Threads: the root's objects are written on the root's writer thread under
// the configuration lock; pending ones on the worker. The statistics' wait
// runs before the lock, on the root's readiness.

#include "gateway/comm/configuration_records.h"
#include "gateway/comm/poco_logger.h"
#include "gateway/model/derived_configuration.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/configuration_record.h"

#include <cstdint>
#include <memory>

namespace ArdoVizedo::Model {

class IntercomConfiguration;

class ConfigurationOptions : public IDerivedConfiguration<ConfigurationOptions>,
                             public IPreviewChangeItemGenerator,
                             protected PocoLogger {
public:
    using IntercomConfigurationModel = Tessel::Model::IntercomConfigurationModel;
    /// Keys and keypanels are counted by 8-bit indexes: larger values are
    /// refused in a size change and read as 255.
    static constexpr std::uint16_t maximumEightBitCount = 255;

    ConfigurationOptions(IntercomConfiguration& configuration, ConfigurationOptions* base);
    /// A snapshot's copy: same base, pending values included.
    ConfigurationOptions(const ConfigurationOptions& other, IntercomConfiguration& configuration);

    std::uint16_t keys() const;
    std::uint16_t keypanels() const;
    std::uint16_t pages() const;
    std::uint8_t talkLevels() const;
    std::uint8_t listenLevels() const;
    std::uint16_t maxIfbPriority() const;
    std::uint16_t portsWithLabels() const;
    std::uint16_t labelsPerPort() const;
    std::uint16_t portsWithRemoteVolumes() const;
    std::uint16_t remoteVolumesPerPort() const;
    bool useInputAlphas() const;
    bool autoListenPickup() const;
    bool stackCallers() const;
    bool enableUnicodeAlphas() const;
    bool autonomousMode() const;
    bool trunkTallies() const;
    bool tifTallies() const;
    bool partyLineTallies() const;
    bool snoopTallies() const;

    /// Takes the options the frame's record carries; true when an already known value changed.
    bool updateFromFrame(const IntercomConfigurationModel& record);
    /// The use-input-alphas and Unicode-alphas switches are known.
    bool areAlphaOptionsKnown() const;
    /// The alpha switches are known and, with IFB priority ranges, the highest IFB priority.
    bool isComplete() const;

    /// Every option as its effective value, with the reconfigure defaults.
    void fillReconfigureData(IntercomConfigurationModel& record) const;
    /// The pending options that differ from the base's; true when any was written.
    bool fillPendingStructureChanges(IntercomConfigurationModel& record) const;
    /// The requested options become pending and are reported in the output.
    void applyIntercomSize(IntercomConfigurationModel& output, const IntercomConfigurationModel& requested);
    /// Drops every pending option (the listen levels are never pending).
    void clearPendingChanges();
    bool copyFrom(const ConfigurationOptions& other);
    void generatePreviewItems(PreviewChangeItems& items) const override;

    /// Every option in the order of size changes and previews: preview name,
    /// cell, record field and the value the reconfigure data takes without one.
    template <class Visit>
    static void visitOptions(Visit&& visit);
    /// The options' cells, then the listen levels (no preview).
    template <class Visit>
    static void visitCells(Visit&& visit) {
        visitOptions([&](const char* name, auto cell, auto, auto) { visit(name, cell); });
        visit(nullptr, &ConfigurationOptions::listenLevels_);
    }

private:
    template <typename T>
    T effective(PropertyCell<T> ConfigurationOptions::*cell, T fallback = T{}) const;

    IntercomConfiguration* configuration_;
    PropertyCell<std::uint16_t> keys_, keypanels_, pages_, talkLevels_, listenLevels_, maxIfbPriority_;
    PropertyCell<std::uint16_t> portsWithLabels_, labelsPerPort_, portsWithRemoteVolumes_, remoteVolumesPerPort_;
    PropertyCell<bool> useInputAlphas_, autoListenPickup_, stackCallers_, enableUnicodeAlphas_, autonomousMode_;
    PropertyCell<bool> trunkTallies_, tifTallies_, partyLineTallies_, snoopTallies_;
};

/// The frame's answer to a proposed size: whether it fits and the memory figures.
class ConfigurationSizeStatistics : public IDerivedConfiguration<ConfigurationSizeStatistics>,
                                    public IWaitableConfigurationEntity {
public:
    static constexpr std::int64_t waitSeconds = 3;

    ConfigurationSizeStatistics(IntercomConfiguration& configuration, ConfigurationSizeStatistics* base);
    ConfigurationSizeStatistics(const ConfigurationSizeStatistics& other) = default;

    /// Takes the frame's answer and marks the statistics ready.
    void updateFromFrame(const ArdoComm::IntercomSizeModel& record);
    /// The statistics once the answer is there (waits up to 3 seconds); none otherwise.
    std::unique_ptr<ArdoComm::IntercomSizeModel> createStatisticsRecord();

private:
    template <class Visit>
    static void visitCells(Visit&& visit);

    IntercomConfiguration* configuration_;
    ArdoComm::IntercomSizeModel values_;
};

} // namespace ArdoVizedo::Model

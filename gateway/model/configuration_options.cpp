/*
 * Keeps the option cells of a root or pending configuration and the frame's size answer, and moves
 * both between cells and records. One table, visitOptions, ties each option's preview name, cell,
 * record field and default together, and the methods that receive, compare, apply and clear
 * options loop over it. The listen levels stand outside that table, so code that needs them
 * handles them separately. Reads resolve a pending cell over the base's cell; the size statistics
 * do the same field by field, after waiting for the frame's answer.
 */
#include "gateway/model/configuration_options.h"

#include "gateway/model/cell_list.h"
#include "gateway/model/intercom_configuration.h"

#include <algorithm>
#include <type_traits>

namespace ArdoVizedo::Model {

using Tessel::Model::IntercomConfigurationModel;
using Model = IntercomConfigurationModel;

// The template is defined here and not in the header, so code that instantiates it, or visitCells
// and the cell helpers built on it, has to stay in this file. A new option needs a line here to be
// received, copied, previewed and cleared.
template <class Visit>
void ConfigurationOptions::visitOptions(Visit&& visit) {
    using O = ConfigurationOptions;
    // Typed on purpose: effective() deduces T from both the cell and the fallback, so a plain 0,
    // being an int, would not compile against a 16-bit cell.
    const std::uint16_t zero = 0;
    visit("Keys", &O::keys_, &Model::keysPerPort, zero);
    visit("Keypanels", &O::keypanels_, &Model::keypanelsPerPort, zero);
    visit("Pages", &O::pages_, &Model::setupPagesPerPort, zero);
    visit("TalkLevels", &O::talkLevels_, &Model::talkLevelCount, zero);
    visit("MaxIFBPriority", &O::maxIfbPriority_, &Model::priorityRange1Maximum, zero);
    visit("PortsWithLabels", &O::portsWithLabels_, &Model::panelsWithKeyLabelsCount, zero);
    visit("MaxLabelsPerPort", &O::labelsPerPort_, &Model::keyLabelsPerPanelCount, zero);
    visit("PortsWithRemoteVolumes", &O::portsWithRemoteVolumes_, &Model::panelsWithGainsCount, zero);
    visit("MaxRemoteVolumesPerPort", &O::remoteVolumesPerPort_, &Model::remoteVolumesPerPortCount, zero);
    visit("UseInputAlphas", &O::useInputAlphas_, &Model::useInputAlphas, false);
    visit("AutoListenFunctionsPickupAllTalkLevels", &O::autoListenPickup_,
          &Model::autoListenFunctionsPickUpAllTalkLevels, false);
    visit("AlwaysStackCallersInCallWaitingWindow", &O::stackCallers_, &Model::alwaysStackCallersInCallWaitingWindow,
          false);
    visit("EnableUnicodeAlphas", &O::enableUnicodeAlphas_, &Model::enableUnicodeAlphas, false);
    visit("ForceAutonomousModeWhenNoAudioLinksUp", &O::autonomousMode_, &Model::forceAutonomousModeWhenNoAudioLinksUp,
          false);
    // The frame generates these tallies unless told otherwise.
    visit("GenerateTalliesForInUseTrunkAssignments", &O::trunkTallies_, &Model::generateTalliesForInUseTrunkAssignments,
          true);
    visit("GenerateTalliesForOffHookTIFAssignments", &O::tifTallies_, &Model::generateTalliesForOffHookTIFAssignments,
          true);
    visit("GenerateIndefinitePartyLineTallies", &O::partyLineTallies_, &Model::generateIndefinitePartyLineTallies,
          true);
    visit("GenerateSnoopTallies", &O::snoopTallies_, &Model::generateSnoopTallies, true);
}

ConfigurationOptions::ConfigurationOptions(IntercomConfiguration& configuration, ConfigurationOptions* base)
    : IDerivedConfiguration(base), IPreviewChangeItemGenerator(11, -1), configuration_(&configuration) {}

// The cells start empty and are filled by copyCells in the body, which also covers the listen
// levels through visitCells.
ConfigurationOptions::ConfigurationOptions(const ConfigurationOptions& other, IntercomConfiguration& configuration)
    : IDerivedConfiguration(other), IPreviewChangeItemGenerator(other), PocoLogger(other),
      configuration_(&configuration) {
    copyCells(*this, other);
}

template <typename T>
T ConfigurationOptions::effective(PropertyCell<T> ConfigurationOptions::*cell, T fallback) const {
    return effectiveValue(this->*cell, base() != nullptr ? &(base()->*cell) : nullptr, std::move(fallback));
}

std::uint16_t ConfigurationOptions::keys() const {
    // A received count is stored unchecked and limited only on reading: 300 from the frame reads
    // as 255, so a loop with an 8-bit index can still end.
    return std::min(effective(&ConfigurationOptions::keys_), maximumEightBitCount);
}
std::uint16_t ConfigurationOptions::keypanels() const {
    return std::min(effective(&ConfigurationOptions::keypanels_), maximumEightBitCount);
}
std::uint16_t ConfigurationOptions::pages() const { return effective(&ConfigurationOptions::pages_); }
std::uint8_t ConfigurationOptions::talkLevels() const {
    return static_cast<std::uint8_t>(effective(&ConfigurationOptions::talkLevels_));
}
std::uint8_t ConfigurationOptions::listenLevels() const {
    return static_cast<std::uint8_t>(effective(&ConfigurationOptions::listenLevels_));
}
std::uint16_t ConfigurationOptions::maxIfbPriority() const { return effective(&ConfigurationOptions::maxIfbPriority_); }
std::uint16_t ConfigurationOptions::portsWithLabels() const {
    return effective(&ConfigurationOptions::portsWithLabels_);
}
std::uint16_t ConfigurationOptions::labelsPerPort() const { return effective(&ConfigurationOptions::labelsPerPort_); }
std::uint16_t ConfigurationOptions::portsWithRemoteVolumes() const {
    return effective(&ConfigurationOptions::portsWithRemoteVolumes_);
}
std::uint16_t ConfigurationOptions::remoteVolumesPerPort() const {
    return effective(&ConfigurationOptions::remoteVolumesPerPort_);
}
bool ConfigurationOptions::useInputAlphas() const { return effective(&ConfigurationOptions::useInputAlphas_); }
bool ConfigurationOptions::autoListenPickup() const { return effective(&ConfigurationOptions::autoListenPickup_); }
bool ConfigurationOptions::stackCallers() const { return effective(&ConfigurationOptions::stackCallers_); }
bool ConfigurationOptions::enableUnicodeAlphas() const {
    return effective(&ConfigurationOptions::enableUnicodeAlphas_);
}
bool ConfigurationOptions::autonomousMode() const { return effective(&ConfigurationOptions::autonomousMode_); }
bool ConfigurationOptions::trunkTallies() const { return effective(&ConfigurationOptions::trunkTallies_); }
bool ConfigurationOptions::tifTallies() const { return effective(&ConfigurationOptions::tifTallies_); }
bool ConfigurationOptions::partyLineTallies() const { return effective(&ConfigurationOptions::partyLineTallies_); }
bool ConfigurationOptions::snoopTallies() const { return effective(&ConfigurationOptions::snoopTallies_); }

bool ConfigurationOptions::updateFromFrame(const IntercomConfigurationModel& record) {
    bool changed = false;
    visitOptions([&](const char*, auto cell, auto field, auto) {
        // The store stands left of the ||, so it runs for every option even after a change was
        // found; the other way round, the first change would stop the rest from being stored.
        changed = storeReceived(this->*cell, record.*field) || changed;
    });
    return storeReceived(listenLevels_, record.listenLevelCount) || changed;
}

bool ConfigurationOptions::areAlphaOptionsKnown() const {
    // Looks at this object's own cells without falling back to the base.
    return useInputAlphas_.isSet() && enableUnicodeAlphas_.isSet();
}

bool ConfigurationOptions::isComplete() const {
    // The IFB priority counts only where the intercom supports the range; elsewhere waiting for it
    // could keep the options incomplete for good.
    return areAlphaOptionsKnown() &&
           (!configuration_->capabilities().supportsIfbPriorityRange() || maxIfbPriority_.isSet());
}

void ConfigurationOptions::fillReconfigureData(IntercomConfigurationModel& record) const {
    const auto guard = configuration_->lock();
    visitOptions([&](const char*, auto cell, auto field, auto reconfigureDefault) {
        // The table's default applies where neither this object nor the base has a value. The
        // tally switches therefore go out as true here, while their getters, which pass no
        // default, read false in the same state.
        record.*field = effective(cell, reconfigureDefault);
    });
    // The loop wrote the stored counts as they are. These lines replace them with the getters'
    // limited values, so a stored key count of 300 goes out as 255, and add the listen levels,
    // which the table lacks.
    record.keysPerPort = keys();
    record.keypanelsPerPort = keypanels();
    record.talkLevelCount = talkLevels();
    record.listenLevelCount = listenLevels();
}

bool ConfigurationOptions::fillPendingStructureChanges(IntercomConfigurationModel& record) const {
    if (base() == nullptr) return false;
    const auto guard = configuration_->lock();
    bool written = false;
    visitOptions([&](const char*, auto cell, auto field, auto) {
        const auto& pending = this->*cell;
        // A pending value equal to the base's is no change and is left out: 4 pages pending over 4
        // writes nothing, 6 over 4 writes 6.
        if (!pending.isSet() || pending.value() == (base()->*cell).value()) return;
        record.*field = pending.value();
        written = true;
    });
    // A changed keypanel count takes the key count along even when no key change is pending. With
    // keypanels going from 4 to 6 and keys at 32, the record carries both 6 and 32.
    if (keypanels_.isSet() && keypanels_.value() != base()->keypanels_.value()) record.keysPerPort = keys();
    return written;
}

void ConfigurationOptions::applyIntercomSize(IntercomConfigurationModel& output,
                                             const IntercomConfigurationModel& requested) {
    const auto guard = configuration_->lock();
    visitOptions([&](const char* name, auto cell, auto field, auto) {
        const auto& asked = requested.*field;
        if (!asked.isSet()) return;
        bool eightBitCount = false; // keys and keypanels: 8-bit indexes loop up to them
        // Cells of another type, such as the bool switches, cannot be compared with these member
        // pointers, so the comparison must not be compiled for them.
        if constexpr (std::is_same_v<decltype(cell), PropertyCell<std::uint16_t> ConfigurationOptions::*>)
            eightBitCount = cell == &ConfigurationOptions::keys_ || cell == &ConfigurationOptions::keypanels_;
        // 255 is still accepted and 256 is refused. A refused value reaches neither the cell nor
        // the output, and the return leaves only this visit, so the remaining options are still
        // applied.
        if (eightBitCount && static_cast<std::uint32_t>(asked.value()) > maximumEightBitCount) {
            logStream().warning() << "  Warning: " << name << " of " << static_cast<std::uint32_t>(asked.value())
                                  << " exceeds valid range. Ignoring value..." << std::endl;
            return;
        }
        this->*cell = asked.value();
        output.*field = asked.value();
    });
    // Reports the effective key count next to the keypanels, also when the request named no keys
    // or its key count was refused.
    if (output.keypanelsPerPort.isSet()) output.keysPerPort = keys();
}

void ConfigurationOptions::clearPendingChanges() {
    // A root's cells hold the received values themselves, so clearing them would forget what the
    // frame reported.
    if (base() == nullptr) return;
    visitOptions([&](const char*, auto cell, auto, auto) { clearCell(this->*cell); });
}

bool ConfigurationOptions::copyFrom(const ConfigurationOptions& other) { return copyCells(*this, other); }

void ConfigurationOptions::generatePreviewItems(PreviewChangeItems& items) const {
    appendCellPreviewItems(*this, items);
}

// ---- size statistics ------------------------------------------------------------------------

template <class Visit>
void ConfigurationSizeStatistics::visitCells(Visit&& visit) {
    using Size = ArdoComm::IntercomSizeModel;
    // Storing and reporting both go through this list, so a field left out would be neither kept
    // nor returned. The order does not matter, as each field is handled on its own.
    visit(&Size::resultCode);
    visit(&Size::ramUsage);
    visit(&Size::ramAvailable);
    visit(&Size::flashUsage);
    visit(&Size::flashAvailable);
    visit(&Size::currentPoolSize);
    visit(&Size::newPoolSize);
    visit(&Size::currentAllocated);
    visit(&Size::firstExtraByte);
    visit(&Size::secondExtraByte);
}

ConfigurationSizeStatistics::ConfigurationSizeStatistics(IntercomConfiguration& configuration,
                                                         ConfigurationSizeStatistics* base)
    : IDerivedConfiguration(base), IWaitableConfigurationEntity(base, configuration), configuration_(&configuration) {}

void ConfigurationSizeStatistics::updateFromFrame(const ArdoComm::IntercomSizeModel& record) {
    // Fields the answer leaves unset keep their earlier values, so a partial answer adds to what
    // is known.
    visitCells([&](auto field) { (values_.*field).copyIfSet(record.*field); });
    // Readiness is signalled once; later answers only update the values.
    if (!isDataReady()) setDataReady(true);
}

std::unique_ptr<ArdoComm::IntercomSizeModel> ConfigurationSizeStatistics::createStatisticsRecord() {
    // The wait comes before the lock: the answer is stored under that lock, so holding it here
    // would keep the answer out until the time runs out.
    if (!waitForDataReady(waitSeconds)) return nullptr;
    const auto guard = configuration_->lock();
    auto record = std::make_unique<ArdoComm::IntercomSizeModel>();
    const ArdoComm::IntercomSizeModel* under = base() != nullptr ? &base()->values_ : nullptr;
    // Each field is resolved separately: this object's value, then the base's, then zero or the
    // type's empty value. One record can therefore mix figures from both levels.
    visitCells([&](auto field) {
        using Value = std::remove_cvref_t<decltype((values_.*field).value())>;
        (*record).*field = effectiveValue(values_.*field, under != nullptr ? &(under->*field) : nullptr, Value{});
    });
    return record;
}

} // namespace ArdoVizedo::Model

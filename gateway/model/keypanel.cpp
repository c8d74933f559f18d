/*
 * Holds the values of one panel slot in layers: a keypanel over a base stores its own pending
 * cells and reads the rest through the base, while a root keypanel stores what was received.
 * Received values enter through updateFromModel and updateKeyActivity, which announce changes once
 * the matching readiness part is set and until then test whether the data has become complete.
 * Requests enter through applyModel and come out through pendingChangeModel or clearPending.
 * Exports wait for readiness first and lock afterwards, so a waiting reader does not hold up the
 * thread that completes the data.
 */
#include "gateway/model/keypanel.h"

#include "api/key_messages.h"
#include "api/keypanel_messages.h"
#include "gateway/comm/configuration_records.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/keypanel_model_table.h"
#include "gateway/model/port.h"
#include "protocol/model/keypanel_types.h"

#include <algorithm>

namespace ArdoVizedo::Model {

using Tessel::Model::KeypanelModel;
namespace Data = QuenbyMessages::Data;

namespace {

// The model table lists this code as Model 242/4 with 16 keys.
constexpr std::uint16_t kTramsel5032PanelType = 242;

} // namespace

Keypanel::Keypanel(Port& port, std::uint8_t index, Keypanel* base)
    : IDerivedConfiguration(base), port_(&port), index_(index),
      keypanelData_(base != nullptr ? &base->keypanelData_ : nullptr, port.configuration()),
      activityData_(base != nullptr ? &base->activityData_ : nullptr, port.configuration()) {
    // Over a base activities_ stays empty, so the readers go through activityHolder() and
    // updateKeyActivity() returns at its range check.
    if (base != nullptr) return;
    activities_.reserve(port.keysPerPage());
    for (std::uint32_t key = 0; key < port.keysPerPage(); ++key) {
        activities_.emplace_back(static_cast<std::uint8_t>(key), nullptr);
    }
}

// activities_ is left out of the initialisers and starts empty: on a copy without a base,
// keyActivity() returns null for every index.
Keypanel::Keypanel(const Keypanel& other, Port& port)
    : IDerivedConfiguration(other), port_(&port), index_(other.index_), setupPage_(other.setupPage_),
      configuredType_(other.configuredType_), detectedType_(other.detectedType_), keypanelData_(other.keypanelData_),
      activityData_(other.activityData_) {}

std::uint8_t Keypanel::setupPage() const {
    return effectiveValue(setupPage_, base() != nullptr ? &base()->setupPage_ : nullptr, noSetupPage);
}

// The fallback 1 is not above 1, so effectiveType() passes over it and takes the detected type.
std::uint16_t Keypanel::configuredType() const {
    return effectiveValue(configuredType_, base() != nullptr ? &base()->configuredType_ : nullptr, std::uint16_t{1});
}

std::uint16_t Keypanel::detectedType() const {
    return effectiveValue(detectedType_, base() != nullptr ? &base()->detectedType_ : nullptr, std::uint16_t{0});
}

// Configured 0 and 1 both defer to the detected type: configured 1 with detected 109 gives 109,
// configured 121 with detected 109 gives 121.
std::uint16_t Keypanel::effectiveType() const {
    const std::uint16_t configured = configuredType();
    return configured > 1 ? configured : detectedType();
}

bool Keypanel::isKeypanelType() const {
    const std::uint16_t type = effectiveType();
    // Code 3, the table's Trunk Port, is ruled out here whatever isPanelTypeCode answers for it.
    return type != 3 && Tessel::Model::isPanelTypeCode(type);
}

void Keypanel::updateFromModel(const KeypanelModel& model) {
    KeypanelModel change;
    // Must be read before the cells are replaced; the comparison below would otherwise see the new
    // type twice.
    const std::uint16_t typeBefore = effectiveType();
    if (replaceWithReceived(setupPage_, model.software)) change.software = model.software;
    if (replaceWithReceived(configuredType_, model.configuredType)) change.configuredType = model.configuredType;
    if (replaceWithReceived(detectedType_, model.detectedType)) change.detectedType = model.detectedType;

    const std::uint16_t typeAfter = effectiveType();
    Data::KeyActivityInfo info(port_->index(), index_);
    bool infoChanged = false;
    // Going from type 109 to 121 reports key count 8 instead of 16 and starting index 8 instead of
    // 0. Going from 109 to 113 leaves both alike, so only the alpha length can be reported. A code
    // the table lacks is read as row 0.
    if (typeAfter != typeBefore) {
        const KeypanelModelInfo& before = findKeypanelModel(typeBefore);
        const KeypanelModelInfo& after = findKeypanelModel(typeAfter);
        const auto alphaBefore = Tessel::Model::keypanelAlphaSize(typeBefore);
        const auto alphaAfter = Tessel::Model::keypanelAlphaSize(typeAfter);
        // Sets a field of info only when old and new differ, so a change between types with the
        // same layout raises no KeyPanelUpdate.
        const auto report = [&infoChanged](auto setter, auto oldValue, auto newValue) {
            if (oldValue == newValue) return;
            setter(static_cast<int>(newValue));
            infoChanged = true;
        };
        report([&info](int value) { info.SetAlphaLength(value); }, alphaBefore, alphaAfter);
        report([&info](int value) { info.SetKeyCount(value); }, before.keyCount, after.keyCount);
        report([&info](int value) { info.SetDisplayedStartingKeyIndex(value); }, before.displayedStartingKeyIndex,
               after.displayedStartingKeyIndex);
    }

    IntercomConfiguration& configuration = port_->configuration();
    if (keypanelData_.isDataReady()) {
        // Changes made before the data was complete are not announced.
        if (change.hasValues()) {
            port_->onKeypanelChanged(index_, change);
            if (infoChanged) configuration.raiseKeyPanelUpdate(QuenbyMessages::KeyPanelUpdate(info));
        }
    } else if (updateDataReady()) {
        // Reached by the call that completes the data; once the part is ready, calls take the
        // branch above instead.
        port_->updateDataReady();
    }
    // Only the port's first keypanel counts for its status. The test does not depend on the data
    // being ready: a detected type is enough while the setup page is still missing.
    if (index_ == 0 && (detectedType_.isSet() || !configuration.capabilities().supportsKeypanelTypes())) {
        port_->updateStatusReady();
    }
}

void Keypanel::updateKeyActivity(std::uint8_t keyIndex, const ArdoComm::KeyActivityModel& activity) {
    if (keyIndex >= activities_.size()) return;
    Data::KeyActivityEntry entry(keyIndex);
    const bool changed = activities_[keyIndex].updateFromModel(activity, entry);
    // Once the part is ready, only a real change goes out, and the update carries just this key.
    if (changed && activityData_.isDataReady()) {
        Data::KeyActivityInfo info(port_->index(), index_);
        info.SetKeyActivity({entry});
        port_->configuration().raiseKeyPanelUpdate(QuenbyMessages::KeyPanelUpdate(info));
        return;
    }
    // The port's state data waits for the activity of every keypanel.
    if (!activityData_.isDataReady() && updateActivityDataReady()) port_->updateDataReady();
}

std::unique_ptr<KeypanelModel> Keypanel::applyModel(const KeypanelModel& model, bool compare) {
    auto result = std::make_unique<KeypanelModel>();
    // With compare set, the request is measured against the effective value, pending included.
    // With base 2 and pending 3, a request for 2 is taken and stored as a pending 2, which
    // hasSetupPageChange() then does not count as a change.
    if (model.software.isSet() && (!compare || model.software.value() != setupPage())) {
        setupPage_ = model.software.value();
        result->software = model.software.value();
    }
    // Only a configuration read from a file takes a detected type from a request.
    if (model.detectedType.isSet() && port_->configuration().sourceType() == 2 &&
        (!compare || model.detectedType.value() != detectedType())) {
        detectedType_ = model.detectedType.value();
        result->detectedType = model.detectedType.value();
    }
    if (!result->hasValues()) return nullptr;
    return result;
}

void Keypanel::removePendingFields(KeypanelModel& update) const {
    if (base() == nullptr) return;
    // A pending value hides the base's, so a new base value must not be passed on as this
    // keypanel's own.
    if (setupPage_.isSet()) update.software.markSet(false);
    if (configuredType_.isSet()) update.configuredType.markSet(false);
}

std::unique_ptr<KeypanelModel> Keypanel::clearPending() {
    if (base() == nullptr) return nullptr;
    auto result = std::make_unique<KeypanelModel>();
    const Keypanel& under = *base();
    // The result has to be built before the cells are cleared, because the comparison needs the
    // pending values. Pending 3 over base 2 returns 2, the value in force again; pending 2 over
    // base 2 is dropped without being reported.
    if (setupPage_.isSet() && setupPage_.value() != under.setupPage_.value()) result->software = under.setupPage();
    if (configuredType_.isSet() && configuredType_.value() != under.configuredType_.value()) {
        result->configuredType = under.configuredType();
    }
    if (detectedType_.isSet() && detectedType_.value() != under.detectedType_.value()) {
        result->detectedType = under.detectedType();
    }
    clearCell(setupPage_);
    clearCell(configuredType_);
    clearCell(detectedType_);
    if (!result->hasValues()) return nullptr;
    return result;
}

KeypanelModel Keypanel::pendingChangeModel(bool forceSetupPage, bool forceType) const {
    KeypanelModel model;
    if (base() == nullptr) return model;
    // A forced field goes in at its effective value even when nothing is pending; without a base
    // the model stays empty whatever the flags say.
    if (hasSetupPageChange() || forceSetupPage) model.software = setupPage();
    if (hasTypeChange() || forceType) model.configuredType = configuredType();
    // Only a file configuration takes a detected type; it must reach the file, not just the preview.
    if (hasDetectedTypeChange()) model.detectedType = detectedType();
    return model;
}

bool Keypanel::hasSetupPageChange() const {
    return base() != nullptr && setupPage_.isSet() && setupPage_.value() != base()->setupPage_.value();
}

bool Keypanel::hasDetectedTypeChange() const {
    return base() != nullptr && detectedType_.isSet() && detectedType_.value() != base()->detectedType_.value();
}

bool Keypanel::hasTypeChange() const {
    return base() != nullptr && configuredType_.isSet() && configuredType_.value() != base()->configuredType_.value();
}

std::unique_ptr<KeypanelModel> Keypanel::exportModel(Deadline deadline, bool substituteTramselType) {
    if (!keypanelData_.waitUntil(deadline)) return nullptr;
    const auto guard = port_->configuration().lock();
    auto model = std::make_unique<KeypanelModel>();
    model->software = setupPage();
    model->configuredType = configuredType();
    model->detectedType = detectedType();
    // The main panel of a port in the frame's Tramsel 5032 table shows as that panel.
    if (substituteTramselType && index_ == 0 && port_->tramsel5032Port() != 0 && configuredType() == 0 &&
        detectedType() == 0) {
        model->configuredType = kTramsel5032PanelType;
    }
    return model;
}

std::unique_ptr<KeypanelModel> Keypanel::toModel(Deadline deadline) { return exportModel(deadline, true); }

std::unique_ptr<KeypanelModel> Keypanel::toFileModel(Deadline deadline) { return exportModel(deadline, false); }

Keypanel::Activities Keypanel::keyActivities(Deadline deadline) {
    Activities result;
    if (!activityData_.waitUntil(deadline)) return result;
    const auto guard = port_->configuration().lock();
    for (const auto& activity : activityHolder().activities_) {
        result.emplace(activity.keyIndex(), std::pair(activity.isTalkActive(), activity.isListenActive()));
    }
    return result;
}

const KeyActivity* Keypanel::keyActivity(std::uint8_t keyIndex) const {
    const auto& activities = activityHolder().activities_;
    return keyIndex < activities.size() ? &activities[keyIndex] : nullptr;
}

bool Keypanel::copyFrom(const Keypanel& other) {
    // Copied in a statement of its own so that both cells are handled: writing changed ||
    // copyCell(...) below would skip the type whenever the page had changed.
    const bool changed = copyCell(setupPage_, other.setupPage_);
    return copyCell(configuredType_, other.configuredType_) || changed;
}

bool Keypanel::updateDataReady() {
    if (keypanelData_.isDataReady()) return true;
    // Where the intercom does not support keypanel types, neither type cell is waited for and the
    // setup page alone completes the data.
    const bool typesKnown = !port_->configuration().capabilities().supportsKeypanelTypes() ||
                            (configuredType_.isSet() && detectedType_.isSet());
    if (!setupPage_.isSet() || !typesKnown) return false;
    keypanelData_.setDataReady(true);
    return true;
}

bool Keypanel::updateActivityDataReady() {
    if (activityData_.isDataReady()) return true;
    // Source type 1 waits until every key's activity is complete, so one incomplete key holds the
    // whole part back. With any other source type the part becomes ready at the first call.
    if (port_->configuration().sourceType() == 1) {
        const auto& activities = activityHolder().activities_;
        const bool complete = activities.size() == port_->keysPerPage() &&
                              std::all_of(activities.begin(), activities.end(),
                                          [](const KeyActivity& activity) { return activity.isComplete(); });
        if (!complete) return false;
    }
    activityData_.setDataReady(true);
    return true;
}

bool Keypanel::isTypeKnown() const {
    if (index_ != 0) return false;
    const bool detectedKnown = detectedType_.isSet() || (base() != nullptr && base()->detectedType_.isSet());
    return detectedKnown || !port_->configuration().capabilities().supportsKeypanelTypes();
}

std::string Keypanel::setupPageText(std::uint8_t page) { return page == noSetupPage ? "(None)" : std::to_string(page); }

std::string Keypanel::typeText(std::uint16_t type) { return Tessel::Model::keypanelTypeName(type); }

PreviewChangeItem Keypanel::previewItem(const char* name, const std::string& oldText,
                                        const std::string& newText) const {
    const std::uint16_t port = port_->index();
    // Indices count from 0 but the text counts from 1: port 4, keypanel 0, page 15 changed to 3
    // reads Port[5]-Keypanel[1] SetupPage "(None)" -> "3".
    return PreviewChangeItem(4, port,
                             "Port[" + std::to_string(port + 1) + "]-Keypanel[" + std::to_string(index_ + 1) + "] " +
                                 name + " \"" + oldText + "\" -> \"" + newText + "\"");
}

void Keypanel::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    if (setupPage_.isSet()) {
        items.push_back(
            previewItem("SetupPage", setupPageText(base()->setupPage_.value()), setupPageText(setupPage_.value())));
    }
    if (configuredType_.isSet()) {
        items.push_back(
            previewItem("Type", typeText(base()->configuredType_.value()), typeText(configuredType_.value())));
    }
}

void Keypanel::notifyWaiters() {
    keypanelData_.notifyWaiters();
    activityData_.notifyWaiters();
}

// The cells keep their values, so the next updateFromModel() can complete the data again even if
// it brings nothing new.
void Keypanel::resetDataReady() {
    keypanelData_.resetDataReady();
    activityData_.resetDataReady();
}

} // namespace ArdoVizedo::Model

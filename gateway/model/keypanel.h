#pragma once
// One keypanel slot of a port: the panel type configured for it and the one
// the connected panel reports, the setup page it shows, and the live activity
// of its keys.
//
// The key activity is the frame's live state and never pending: a keypanel
// over a base holds none of its own and reads its base keypanel's.
//
// Threads: a root keypanel is written on the root's writer thread under the
// configuration lock; a pending one lives on the worker. Its two readiness
// parts are the root keypanel's; waits run before the lock is taken.

#include "gateway/model/derived_configuration.h"
#include "gateway/model/key.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/function_records.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ArdoVizedo::Model {

class Port;

class Keypanel : public IDerivedConfiguration<Keypanel> {
public:
    using KeypanelModel = Tessel::Model::KeypanelModel;
    /// Per key index its talk and listen activity.
    using Activities = std::map<std::uint8_t, std::pair<bool, bool>>;

    static constexpr std::uint8_t noSetupPage = 15;
    static constexpr std::int64_t dataWaitSeconds = 30;
    static constexpr std::int64_t fileWaitSeconds = 600;

    /// One key activity per key of a page, over the base's activity of the
    /// key where the base has one.
    Keypanel(Port& port, std::uint8_t index, Keypanel* base);
    /// A snapshot's copy of the three values, belonging to the given port;
    /// without key activities.
    Keypanel(const Keypanel& other, Port& port);

    std::uint8_t index() const { return index_; }
    std::uint8_t setupPage() const;
    std::uint16_t configuredType() const;
    std::uint16_t detectedType() const;
    /// The configured type when it is a real one (above 1), else the detected one.
    std::uint16_t effectiveType() const;
    /// False for the port kinds that are no panel (trunk, stage announce,
    /// program input, tie line, 2-wire).
    bool isKeypanelType() const;

    /// A root keypanel takes received values; changes are announced once its data is ready.
    void updateFromModel(const KeypanelModel& model);
    /// A root keypanel takes a key's received activity; unknown keys are ignored.
    void updateKeyActivity(std::uint8_t keyIndex, const ArdoComm::KeyActivityModel& activity);
    /// The requested setup page (and, on a file configuration, the detected
    /// type) become pending; what was taken, or none.
    std::unique_ptr<KeypanelModel> applyModel(const KeypanelModel& model, bool compare);
    void setSetupPage(std::uint8_t page) { setupPage_ = page; }
    /// Unsets in an update of the base what this keypanel holds pending.
    void removePendingFields(KeypanelModel& update) const;
    /// Drops the pending values; the base's values of those that differed, or none.
    std::unique_ptr<KeypanelModel> clearPending();
    KeypanelModel pendingChangeModel(bool forceSetupPage, bool forceType) const;
    bool hasSetupPageChange() const;
    bool hasTypeChange() const;
    bool hasDetectedTypeChange() const;
    /// The three effective values once the data is there; none after the deadline.
    std::unique_ptr<KeypanelModel> toModel(Deadline deadline);
    std::unique_ptr<KeypanelModel> toFileModel(Deadline deadline);
    /// Every key's activity once known; empty after the deadline.
    Activities keyActivities(Deadline deadline);
    const KeyActivity* keyActivity(std::uint8_t keyIndex) const;
    bool copyFrom(const Keypanel& other);

    /// Marks the keypanel's data ready when complete; the ready flag.
    bool updateDataReady();
    bool updateActivityDataReady();
    bool isDataReady() const { return keypanelData_.isDataReady(); }
    /// Keypanel 0 knows its detected type, or the intercom reports none.
    bool isTypeKnown() const;

    void generatePreviewItems(PreviewChangeItems& items) const;
    void notifyWaiters();
    void resetDataReady();

    static std::string setupPageText(std::uint8_t page);
    static std::string typeText(std::uint16_t type);

private:
    std::unique_ptr<KeypanelModel> exportModel(Deadline deadline, bool substituteTramselType);
    PreviewChangeItem previewItem(const char* name, const std::string& oldText, const std::string& newText) const;

    Port* port_;
    std::uint8_t index_;
    PropertyCell<std::uint8_t> setupPage_{noSetupPage};
    PropertyCell<std::uint16_t> configuredType_{1};
    PropertyCell<std::uint16_t> detectedType_{0};
    /// The keypanel whose key activities this one shows: its base, if any.
    const Keypanel& activityHolder() const { return base() != nullptr ? *base() : *this; }

    /// One per key index, in key order; filled when a keypanel without a base
    /// is built, never changed afterwards.
    std::vector<KeyActivity> activities_;
    IWaitableConfigurationEntity keypanelData_;
    IWaitableConfigurationEntity activityData_;
};

} // namespace ArdoVizedo::Model

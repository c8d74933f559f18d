#pragma once
// One port of the intercom: the settings of the panel on it, its gains, its
// keypanel slots and setup pages (with their keys), its allocation, and what
// the frame reports about it (GPIO states, crosspoint and party-line gains,
// priorities, VOX, network settings, online state and firmware).
//
// Threads: a root port is written on the root's writer thread under the
// configuration lock; a pending port, and a snapshot's, on the worker. The
// worker operations of a pending port read the root port's values and take
// the configuration lock themselves; their waits for the root's readiness run
// before it. Keypanels and pages are held in node-stable maps and never
// replaced, so the pending objects over them stay valid while the root port
// lives (a pending port holds its root port in shared ownership).

#include "gateway/comm/poco_logger.h"
#include "gateway/model/derived_configuration.h"
#include "gateway/model/event_parameters.h"
#include "gateway/model/keypanel.h"
#include "gateway/model/model_mixins.h"
#include "gateway/model/page.h"
#include "gateway/model/port_allocation.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/configuration_record.h"
#include "protocol/model/function_records.h"
#include "protocol/model/port_records.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ArdoComm {
struct KeyActivityModel;
}

namespace ArdoVizedo::Model {

class Frame;
class IntercomConfiguration;

/// The status of one port for the keypanel firmware and status view.
struct PortStatusRecord {
    std::uint16_t portIndex = 0;
    PropertyCell<std::uint16_t> keypanelType{1};
    PropertyCell<bool> online;
    PropertyCell<std::string> firmwareVersion;
};

class Port : public IDerivedConfiguration<Port>,
             public IUsesFunctionIndex,
             public IUsesIndex<std::uint16_t>,
             public IPreviewChangeItemGenerator,
             protected PocoLogger {
public:
    using PortModel = Tessel::Model::PortModel;
    using KeypanelModel = Tessel::Model::KeypanelModel;
    using PageModel = Tessel::Model::PageModel;
    using GainMap = Tessel::Model::IndexMap<std::uint16_t, std::uint8_t>;
    using BitSet = std::vector<bool>;
    using RemoteVolumes = std::map<std::uint16_t, Tessel::Model::RemoteAssignmentGain>;
    using Keypanels = std::map<std::uint8_t, std::unique_ptr<Keypanel>>;
    using Pages = std::map<std::uint8_t, std::unique_ptr<Page>>;

    static constexpr std::uint8_t noGain = 255;
    /// Answers of validateSetupPages.
    enum SetupPageCheck : int { SetupPagesAccepted = 1, SetupPagesRejected = 3 };
    static constexpr std::int64_t portWaitSeconds = 15;
    static constexpr std::int64_t stateWaitSeconds = 30;
    static constexpr std::int64_t gainWaitSeconds = 30;
    static constexpr std::int64_t portDataWaitSeconds = 120;

    /// A port sized by the intercom's record (keys per page, keypanels and
    /// pages), over a base port when given.
    Port(IntercomConfiguration& owner, std::uint16_t index, const Tessel::Model::IntercomConfigurationModel& sizing,
         std::shared_ptr<Port> base);
    /// A pending port over a root port: a keypanel and a page over the base's
    /// for every slot and page of the intercom's options.
    Port(IntercomConfiguration& owner, std::shared_ptr<Port> base);
    /// A snapshot for undo: same base, every page, keypanel and pending value
    /// copied; the frame's status values are left out.
    Port(const Port& other, IntercomConfiguration& owner);
    ~Port() override;

    IntercomConfiguration& configuration() const { return *configuration_; }
    std::uint8_t keysPerPage() const { return keysPerPage_; }

    // ---- lookups ---------------------------------------------------------------------------
    const Keypanels& keypanels() const { return keypanels_; }
    const Pages& pages() const { return pages_; }
    const Keypanel* findKeypanel(std::uint8_t slot) const;
    const Page* findPage(std::uint8_t index) const;
    Page* findPage(std::uint8_t index);
    /// The slot's keypanel, made (over the base port's) when missing and the
    /// slot lies below the intercom's keypanel count; none otherwise.
    Keypanel* keypanel(std::uint8_t slot);
    /// The same for a setup page and the intercom's page count.
    Page* page(std::uint8_t index);
    /// Keypanel 0's effective type; 0 without one.
    std::uint16_t keypanelType() const;
    std::uint8_t inputGain() const;
    std::uint8_t outputGain() const;
    std::uint8_t trunkPort() const;
    std::uint8_t tramsel5032Port() const;
    /// The gain stored for the index here or in the base port; 255 when neither has one.
    std::uint8_t crossPointGain(std::uint16_t destination) const;
    std::uint8_t partyLineGain(std::uint16_t partyLine) const;
    BitSet gpioInputStatuses() const;
    BitSet gpioOutputStatuses() const;
    PortAllocation& allocation() { return allocation_; }
    const PortAllocation& allocation() const { return allocation_; }
    /// The panel settings apply: no trunk or Tramsel 5032 port, a connection
    /// that carries a panel, and a panel type on keypanel 0.
    bool supportsPanelSettings() const;

    // ---- pending edits ---------------------------------------------------------------------
    /// Takes a requested change as pending values (in compare mode only what
    /// differs); what was taken, or none.
    std::unique_ptr<PortModel> applyModel(const PortModel& change, bool compare);
    /// Whether the setup pages a request gives its keypanels may be taken.
    SetupPageCheck validateSetupPages(const std::map<std::uint8_t, KeypanelModel>& keypanels) const;
    void setPendingOutputGain(std::optional<std::uint8_t> gain);
    /// On a pending port clearPending with the same arguments.
    void applySelection(const PortModel& selection, bool withPanels, bool notify);
    /// Drops the selected pending values; the values the port returns to, or
    /// none when nothing changed. With notify the owner announces them.
    std::unique_ptr<PortModel> clearPending(const PortModel& selection, bool withPanels, bool notify);
    void clearAllPending(bool notify);
    /// The selected pending values that differ from the base port; none when there are none.
    std::unique_ptr<PortModel> pendingChangeModel(const PortModel& selection, bool force) const;
    std::unique_ptr<PortModel> pendingChangeModel() const;
    bool hasPendingChanges(const PortModel& selection) const;
    bool hasPendingInputGain() const;
    bool hasPendingOutputGain() const;
    bool hasPendingPriorityCallMinimumVolume() const;
    /// Every keypanel's record once one has a setup page or type change.
    std::vector<KeypanelModel> keypanelChangeModels() const;
    /// Every changed page's record (every key of every page once a flag changed).
    std::vector<PageModel> pageChangeModels() const;
    /// Unsets in an update of the base every field this port holds pending;
    /// true when the update still carries a value.
    bool removePendingFields(PortModel& update) const;
    /// The same for an update of one of this port's keys.
    bool removePendingKeyFields(std::uint8_t pageIndex, std::uint8_t keyIndex, Tessel::Model::KeyModel& update) const;
    /// Takes over the pending state of a snapshot; true when anything differed.
    bool copyFrom(const Port& other);
    void onKeypanelChanged(std::uint8_t slot, const KeypanelModel& change);
    void raiseKeyChanged(KeyChangedEventParameters& parameters);
    void generatePreviewItems(PreviewChangeItems& items) const override;

    // ---- data from the intercom (root) -----------------------------------------------------
    void updateFromModel(const PortModel& model);
    void updateKeypanel(std::uint8_t slot, const KeypanelModel& model);
    void updateKey(std::uint8_t pageIndex, std::uint8_t keyIndex, const Tessel::Model::KeyModel& model);
    void updateKeyActivity(std::uint8_t slot, std::uint8_t keyIndex, const ArdoComm::KeyActivityModel& activity);
    /// Marks each group of the port's data ready that is complete.
    void updateDataReady();
    void updateStatusReady();
    bool isStatusComplete() const;

    // ---- exports ------------------------------------------------------------------------------
    /// The selected effective values after waiting for the groups they need
    /// (each group's time-out counted from the call); none when nothing came.
    std::unique_ptr<PortModel> toModel(const PortModel& selection);
    /// The settings without the gains: the desktop's port request.
    std::unique_ptr<PortModel> toModel();
    /// toModel, then the allocation's selected values with its warning.
    std::unique_ptr<PortModel> toModelWithAllocation(const PortModel& selection,
                                                     const PortAllocation::Deadlines& deadlines, const Frame& frame,
                                                     PortAllocation::Counts& counts, bool tarnelIntercom);
    /// Every keypanel's values that arrive within one 30-second wait.
    std::map<std::uint8_t, KeypanelModel> keypanelModels();
    /// Every effective value for a setup file; none when the file parameters
    /// do not arrive by the deadline.
    std::unique_ptr<PortModel> toFileModel(Deadline deadline);
    PortStatusRecord statusRecord() const;

    // ---- readiness -----------------------------------------------------------------------------
    void wakeWaiters();
    void resetDataReady();
    /// The frame is about to send every file parameter again: the root's file
    /// parameter readiness is reset, its values are kept.
    void prepareFileParametersQuery();
    bool waitForPortData();

private:
    enum class Requirement : std::uint8_t {
        None,
        TifDialOut,
        KeyLabels,
        PriorityCall,
        Mirroring,
        TestTone,
        RemoteVolumes
    };
    enum class Use : std::uint8_t { Edit, Readiness, Export };
    enum class ValueText : std::uint8_t { OnOff, Decimal, DefaultView, Gain };

    /// One value of the port with its field of the port record.
    template <typename T>
    struct Cell {
        const char* previewName;
        PropertyCell<T> Port::*cell;
        Tessel::Model::OptionalValue<T> PortModel::*field;
        Requirement requirement;
        ValueText text;
        T fallback;
    };

    /// The default view and the twelve one-byte panel settings, in preview order.
    template <class Visit>
    static void visitSettings(Visit&& visit);
    /// The input and output gain.
    template <class Visit>
    static void visitGains(Visit&& visit);
    /// The IFB priorities and the IFB listen destination (frame data).
    template <class Visit>
    static void visitIfbCells(Visit&& visit);

    static std::string valueText(std::uint32_t value, ValueText text);
    /// The keypanel slots of the intercom's options (8-bit indexes).
    std::uint32_t optionSlots() const;
    template <typename T>
    T effective(const Cell<T>& cell) const;
    template <typename T>
    bool differsFromBase(PropertyCell<T> Port::*cell) const;
    bool available(Requirement requirement, Use use) const;
    bool inputGainApplicable() const;
    bool outputGainApplicable() const;
    template <typename T>
    bool gainApplicable(const Cell<T>& cell) const;
    const Port& root() const { return base() != nullptr ? *base() : *this; }
    Port& root() { return base() != nullptr ? *base() : *this; }
    bool panelCellsComplete() const;
    bool gainMapsComplete(std::uint16_t partyLines) const;
    /// Runs the keypanels' own readiness on the way.
    bool portDataComplete(bool live) const;
    bool fileParametersComplete(bool live) const;
    bool allocationComplete() const;
    bool stateComplete(bool live) const;
    void fillGains(PortModel& model, bool partyLines) const;
    void fillFileModel(PortModel& model) const;
    /// The entries of a keypanel or page map, collected under the lock.
    template <class Map>
    std::vector<std::pair<std::uint8_t, typename Map::mapped_type::pointer>> members(const Map& map) const;

    IntercomConfiguration* configuration_;
    PortAllocation allocation_;
    std::uint8_t keysPerPage_ = 0;
    Pages pages_;
    Keypanels keypanels_;
    BitSet gpioInputStatuses_;
    BitSet gpioOutputStatuses_;
    GainMap crossPointGains_;
    GainMap partyLineGains_;
    PropertyCell<std::uint32_t> defaultView_;
    PropertyCell<std::uint8_t> setupPageRestrict_;
    PropertyCell<std::uint8_t> ifbPriority_{1};
    PropertyCell<std::uint8_t> trunkIfbPriority_{1};
    PropertyCell<std::uint8_t> trunkPriority_{1};
    PropertyCell<std::uint16_t> ifbListenDestination_;
    PropertyCell<std::uint8_t> toneEnabled_;
    PropertyCell<std::uint8_t> keypanelPrivacy_;
    PropertyCell<std::uint8_t> portIsTIF_;
    PropertyCell<std::uint8_t> tifDialOutRestrict_;
    PropertyCell<std::uint8_t> keyLabels_;
    PropertyCell<std::uint8_t> doNotInterrupt_;
    PropertyCell<std::uint8_t> priorityCallMinimumVolumeEnabled_;
    PropertyCell<std::uint8_t> priorityCallMinimumVolume_;
    PropertyCell<std::uint8_t> keypanelMirroring_;
    PropertyCell<std::uint8_t> remoteAssignmentGains_;
    PropertyCell<std::uint8_t> testTone_;
    PropertyCell<std::uint8_t> inputGain_{noGain};
    PropertyCell<std::uint8_t> outputGain_{noGain};
    PropertyCell<std::uint8_t> trunkPort_;
    PropertyCell<std::uint8_t> tramsel5032Port_;
    PropertyCell<std::uint8_t> online_;
    PropertyCell<std::string> firmwareVersion_;
    PropertyCell<std::uint8_t> voxEnable_;
    PropertyCell<std::uint8_t> voxThreshold_{195};
    PropertyCell<std::uint8_t> voxHoldTime_{5};
    Tessel::Model::PexleyWANSettings wanSettings_;
    Tessel::Model::PexleyValtrixSettings valtrixSettings_;
    RemoteVolumes remoteVolumes_;
    bool remoteVolumesReceived_ = false;
    PropertyCell<std::uint16_t> pollDelay_;
    IWaitableConfigurationEntity portData_;
    IWaitableConfigurationEntity gainData_;
    IWaitableConfigurationEntity fileParameterData_;
    IWaitableConfigurationEntity stateData_;
    bool statusComplete_ = false; ///< written on the root's writer thread under the configuration lock
};

template <class Visit>
void Port::visitSettings(Visit&& visit) {
    using R = Requirement;
    using V = ValueText;
    visit(Cell<std::uint32_t>{"DefaultView", &Port::defaultView_, &PortModel::displayOptions, R::None, V::DefaultView,
                              0});
    const Cell<std::uint8_t> settings[] = {
        {"SetupPageRestrict", &Port::setupPageRestrict_, &PortModel::setupPageRestrict, R::None, V::OnOff, 0},
        {"ToneEnabled", &Port::toneEnabled_, &PortModel::toneEnabled, R::None, V::OnOff, 0},
        {"KeypanelPrivacy", &Port::keypanelPrivacy_, &PortModel::keypanelPrivacy, R::None, V::OnOff, 0},
        {"PortIsTIF", &Port::portIsTIF_, &PortModel::portIsTIF, R::None, V::OnOff, 0},
        {"TIFDialOutRestrict", &Port::tifDialOutRestrict_, &PortModel::tifDialOutRestrict, R::TifDialOut, V::OnOff, 0},
        {"KeyLabels", &Port::keyLabels_, &PortModel::keyLabels, R::KeyLabels, V::OnOff, 0},
        {"DoNotInterrupt", &Port::doNotInterrupt_, &PortModel::doNotInterrupt, R::None, V::OnOff, 0},
        {"PriorityCallMinimumVolumeEnabled", &Port::priorityCallMinimumVolumeEnabled_,
         &PortModel::priorityCallMinimumVolumeEnabled, R::PriorityCall, V::OnOff, 0},
        {"PriorityCallMinimumVolume", &Port::priorityCallMinimumVolume_, &PortModel::priorityCallMinimumVolume,
         R::PriorityCall, V::Decimal, 0},
        {"KeypanelMirroring", &Port::keypanelMirroring_, &PortModel::keypanelMirroring, R::Mirroring, V::OnOff, 0},
        {"RemoteAssignmentGains", &Port::remoteAssignmentGains_, &PortModel::remoteVolumeEnable, R::RemoteVolumes,
         V::OnOff, 0},
        {"TestTone", &Port::testTone_, &PortModel::toneStatus, R::TestTone, V::OnOff, 0},
    };
    for (const auto& setting : settings) visit(setting);
}

template <class Visit>
void Port::visitGains(Visit&& visit) {
    visit(Cell<std::uint8_t>{"InputGain", &Port::inputGain_, &PortModel::inputGain, Requirement::None, ValueText::Gain,
                             noGain});
    visit(Cell<std::uint8_t>{"OutputGain", &Port::outputGain_, &PortModel::outputGain, Requirement::None,
                             ValueText::Gain, noGain});
}

template <class Visit>
void Port::visitIfbCells(Visit&& visit) {
    visit(Cell<std::uint8_t>{nullptr, &Port::ifbPriority_, &PortModel::ifbPriority, Requirement::None,
                             ValueText::Decimal, 1});
    visit(Cell<std::uint8_t>{nullptr, &Port::trunkIfbPriority_, &PortModel::trunkIfbPriority, Requirement::None,
                             ValueText::Decimal, 1});
    visit(Cell<std::uint8_t>{nullptr, &Port::trunkPriority_, &PortModel::trunkPriority, Requirement::None,
                             ValueText::Decimal, 1});
    visit(Cell<std::uint16_t>{nullptr, &Port::ifbListenDestination_, &PortModel::ifbListenDestination,
                              Requirement::None, ValueText::Decimal, 0});
}

template <typename T>
T Port::effective(const Cell<T>& cell) const {
    return effectiveValue(this->*cell.cell, base() != nullptr ? &(base()->*cell.cell) : nullptr, cell.fallback);
}

template <typename T>
bool Port::differsFromBase(PropertyCell<T> Port::*cell) const {
    return base() != nullptr && (this->*cell).isSet() && (this->*cell).value() != (base()->*cell).value();
}

template <typename T>
bool Port::gainApplicable(const Cell<T>& cell) const {
    return cell.cell == &Port::inputGain_ ? inputGainApplicable() : outputGainApplicable();
}

} // namespace ArdoVizedo::Model

#pragma once
// The gateway's model of one intercom: the root that holds what the frame or
// the setup file holds, a pending configuration per desktop session over it,
// and snapshots of a pending configuration for undo.
//
// Threads and ownership:
// - The root belongs to its intercom client. It is written on its writer
//   thread (the UDP I/O thread of a live intercom, the worker for a file)
//   under its ConfigurationLock, which every layer over it shares. Readers on
//   the worker take the same lock (lock()); waits for data happen without it.
// - A pending configuration belongs to its session and is touched on the
//   worker only. The root's events reach it through the poster it was built
//   with (the worker's queue), so its handlers run on the worker; events it
//   raises itself go to the session on the worker.
// - Events raised under the lock go out when the lock is released.
// - cancel() may come from any thread (the websocket server's): it sets the
//   root's shared cancel flag and wakes every wait without touching data
//   readiness. The server thread may keep waitControl() to cancel without
//   reaching the configuration.
// - Resource-list entities and ports live in the root in shared ownership; a
//   count change replaces them, and a pending configuration keeps the old
//   ones alive until it has re-layered itself on the worker.

#include "gateway/comm/event_publisher.h"
#include "gateway/comm/poco_logger.h"
#include "gateway/model/color_configuration.h"
#include "gateway/model/configuration_lock.h"
#include "gateway/model/configuration_options.h"
#include "gateway/model/derived_configuration.h"
#include "gateway/model/event_parameters.h"
#include "gateway/model/frame_table.h"
#include "gateway/model/model_mixins.h"
#include "gateway/model/port_configuration.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/resource_limits.h"
#include "gateway/model/vizedo_matrix.h"
#include "gateway/model/waitable_configuration_entity.h"
#include "protocol/model/capabilities.h"
#include "protocol/model/configuration_record.h"
#include "protocol/model/enumerations.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace QuenbyMessages {
class KeyChangeRequest;
class KeyChangeResponse;
class KeyPanelUpdate;
namespace Data {
class KeyAssignment;
}
} // namespace QuenbyMessages

namespace Tessel::Model {
struct ConfigurationModelSet;
}

namespace ArdoComm {
class Change;
}

namespace ArdoVizedo::Model {

class PartyLine;
class IFB;
class SpecialList;
class IFBSpecialList;
class AssignmentGroup;

/// Hands a task to the thread that must run it (the worker's queue, or the
/// root's writer thread). Empty: run it at once on the calling thread.
using TaskPoster = std::function<void(std::function<void()>)>;

class IntercomConfiguration : public IDerivedConfiguration<IntercomConfiguration>,
                              public ICancellationSource,
                              public IPreviewChangeItemGenerator,
                              protected PocoLogger {
public:
    static constexpr std::int64_t dataWaitSeconds = 30;
    static constexpr std::uint8_t noAlphaFormat = 255;

    template <class Entity>
    using EntityMap = std::map<std::uint16_t, std::shared_ptr<Entity>>;

    /// A root: matrix 0 with its lists, no data, an empty capability map.
    IntercomConfiguration();
    /// A pending configuration over a root: one pending object over each of
    /// the root's. The root's events run its handlers through the poster.
    explicit IntercomConfiguration(IntercomConfiguration* base, TaskPoster toWorker = {});
    /// A snapshot: over the same base, with every pending value of the source
    /// (cells with their set flags, the pending intercom name, the entities'
    /// pending values). Subscribes to nothing.
    IntercomConfiguration(const IntercomConfiguration& other);
    IntercomConfiguration& operator=(const IntercomConfiguration&) = delete;
    ~IntercomConfiguration() override;

    /// A snapshot of the ports a key change names, over this configuration's
    /// base; restoring it with copyFrom touches those ports only.
    std::unique_ptr<IntercomConfiguration> createKeySnapshot(const QuenbyMessages::KeyChangeRequest& request) const;

    /// The lock of the root; hold it around reads that reach root values.
    [[nodiscard]] ConfigurationLock::Guard lock() const { return ConfigurationLock::Guard(rootLock()); }
    /// The root's writer thread, for the few root writes a session asks for.
    void setRootWriter(TaskPoster writer);

    // ---- lookups -------------------------------------------------------------
    // What a lookup returns belongs to the thread that owns this layer: a
    // pending configuration's objects to the worker, a root's to its writer
    // thread (the root may replace them when a count changes).
    Port* port(std::uint16_t index) const { return portConfiguration_->port(index); }
    /// The entity of the index; std::out_of_range "invalid map<K, T> key" when absent.
    PartyLine& partyLine(std::uint16_t index) const;
    IFB& ifb(std::uint16_t index) const;
    SpecialList& specialList(std::uint16_t index) const;
    IFBSpecialList& ifbSpecialList(std::uint16_t index) const;
    AssignmentGroup& assignmentGroup(std::uint16_t index) const;
    /// This configuration's matrix, else the direct base's, else none.
    VizedoMatrix* matrix(std::uint8_t index) const;
    /// ensureMatrix, then this configuration's matrix (none when the base lacks it).
    VizedoMatrix* obtainMatrix(std::uint8_t index);
    void ensureMatrix(std::uint8_t index);
    /// The first non-empty capability map from here to the root (the root's
    /// when all are empty); the root's writer thread replaces it, so read it
    /// under lock(). Unknown capabilities are an empty map. The
    /// protocol library names some questions differently: hasCapability is
    /// supports, hasEntries is hasCapabilities, isKnownNonTarnelIntercom is
    /// isNotTarnelIntercom, isPexleyIntercom (the capability alone) is
    /// hasPexleyCapability, supportsIntercomNameChange is supportsIntercomName,
    /// supportsTrunkAlphas is supportsFrameTrunkInspect,
    /// supportsTifDialOutRestrict is supportsTifDialoutRestriction,
    /// supportsLatchDisablePerKey is supportsLatchDisablePerKeyAssignment,
    /// supportsPortAllocation is supportsPexleyPortAllocation,
    /// supportsCloudPortAllocation is supportsPortAllocationCloud and
    /// supportsSpclFunction is supportsKeyAssignmentType.
    const Tessel::Model::IntercomCapabilitiesModel& capabilities() const;
    FrameTable& frameTable() const { return *frameTable_; }
    ConfigurationOptions& configurationOptions() const { return *options_; }
    ConfigurationSizeStatistics& sizeStatistics() const { return *sizeStatistics_; }
    ColorConfiguration& colorConfiguration() const { return *colors_; }
    PortConfiguration& portConfiguration() const { return *portConfiguration_; }
    const ResourceLimits& limits() const { return limits_; }
    const std::map<std::uint8_t, std::unique_ptr<VizedoMatrix>>& matrices() const { return matrices_; }
    std::uint16_t portCount() const { return frameTable_->portCount(); }
    std::uint16_t matrixCount() const;
    std::int32_t sourceType() const;
    void setSourceType(std::int32_t type) { sourceType_ = type; }
    bool useInputAlphas() const { return options_->useInputAlphas(); }

    // ---- intercom-wide values (effective) -------------------------------------
    std::string intercomDescription() const;
    std::uint8_t deviceType() const;
    std::uint32_t partnerIpAddress() const;
    std::uint16_t partyLineCount() const;
    std::uint16_t specialListCount() const;
    std::uint16_t ifbCount() const;
    std::uint16_t ifbSpecialListCount() const;
    std::uint16_t assignmentGroupCount() const;
    bool portFeatureFlag1() const;
    bool portFeatureFlag2() const;

    // ---- intercom name ---------------------------------------------------------
    std::optional<std::string> intercomNameAlpha(std::uint8_t format) const;
    std::string intercomName() const;
    bool isIntercomNameChangeSupported() const;
    bool isTrunkingActive() const;
    bool waitForIntercomName();
    void clearPendingIntercomName(bool notify);
    std::unique_ptr<Tessel::Model::IntercomConfigurationModel> buildIntercomNameModel() const;
    std::unique_ptr<Tessel::Model::IntercomConfigurationModel> buildChangedIntercomNameModel() const;

    // ---- function types ---------------------------------------------------------
    std::vector<std::uint8_t> functionTypes() const;
    std::vector<std::uint8_t> functionTypesReduced() const;
    /// Functions of matrix 0's list of the types 0-6, 8-10, 12-14 (0 without a list).
    std::array<std::uint16_t, 13> functionCounts() const;
    /// On a root it asks the pending configurations over it (alphaQuery), so
    /// it is asked on the worker only.
    bool isAlphaInUse(std::uint8_t type, std::uint16_t index, const std::string& text);
    /// Marks, in records, the functions whose names one changed function repeats (matrix 0).
    bool checkDuplicateAlphas(Function::Results& results, Tessel::Model::FunctionModel& changed,
                              const Function::Texts& texts) const;
    bool checkDuplicateAlphasReduced(Function::Results& results, Tessel::Model::FunctionModel& changed,
                                     const Function::Texts& texts) const;
    /// The resources of every matrix, in matrix order.
    void collectResources(std::vector<ResourceData>& out) const;
    /// Trunk matrices whose lists are complete take matrix 0's new colours of the type.
    void refreshFunctionListInTrunkMatrices(std::uint8_t functionType);
    /// Gives a trunk matrix's function (and the matrix's name) placeholders with
    /// default names when the frame has not reported them. Arguments are the
    /// desktop's, checked at full width; the root is written on its writer thread.
    void requestTrunkFunction(int matrixIndex, int functionType, int functionIndex);

    // ---- keys (intercom_configuration_keys.cpp) --------------------------------
    /// 0 when the assignment may be placed on the key; else its reason code
    /// (KeyAssignmentResult). Force accepts a trunk port without asking.
    std::int32_t keyAssignmentCode(const Tessel::Model::KeyLevelRecord& assignment, std::uint16_t portIndex,
                                   std::uint8_t pageIndex, std::uint8_t keyIndex, bool force) const;
    /// The reason code of the special function of a SPCL code on a key of the
    /// kind (0 talk, 1 listen) and level.
    std::int32_t keyAssignmentTypeCode(std::uint8_t spclCode, std::uint16_t portIndex, std::uint8_t pageIndex,
                                       std::uint8_t keyIndex, std::uint32_t kind, std::uint8_t level) const;
    /// The code and, when it asks for confirmation of a port assignment, that
    /// port's condition: 1 trunk port, 2 Tramsel 5032 port, else 0.
    std::pair<std::int32_t, std::int32_t> validateKeyAssignment(const Tessel::Model::KeyLevelRecord& assignment,
                                                                std::uint16_t portIndex, std::uint8_t pageIndex,
                                                                std::uint8_t keyIndex, bool force) const;
    /// The same for a desktop assignment of a direction (0 talk, 1 listen);
    /// values beyond their fields' widths give code 1.
    std::pair<std::int32_t, std::int32_t> validateKeyAssignment(int direction,
                                                                const QuenbyMessages::Data::KeyAssignment& assignment,
                                                                int portIndex, int pageIndex, int keyIndex,
                                                                bool force) const;
    /// Applies a desktop key change to this configuration's keys (on the
    /// worker); the response lists what each named key took.
    std::unique_ptr<QuenbyMessages::KeyChangeResponse> applyKeyChange(const QuenbyMessages::KeyChangeRequest& request);

    // ---- reconfigure data -----------------------------------------------------
    void fillConfigurationModel(Tessel::Model::IntercomConfigurationModel& model) const;
    std::unique_ptr<Tessel::Model::IntercomConfigurationModel> buildReconfigureData();
    std::unique_ptr<Tessel::Model::IntercomConfigurationModel> buildReconfigureDataWhenSized();
    void fillConfigurationModelWhenSized(Tessel::Model::IntercomConfigurationModel& model);
    std::unique_ptr<Tessel::Model::IntercomConfigurationModel> buildChangedReconfigureData() const;
    std::unique_ptr<Tessel::Model::IntercomConfigurationModel>
    applyConfigurationModel(const Tessel::Model::IntercomConfigurationModel& requested);

    // ---- clearing and copying ----------------------------------------------------
    void clearPendingConfigurationChanges(bool notify);
    bool copyFrom(const IntercomConfiguration& other);
    /// Puts back every pending value of a snapshot of this configuration:
    /// what copyFrom takes, the functions of every matrix and the pending
    /// resource-list entities. Raises no events. Used when the intercom
    /// refused an apply whose records were taken from this configuration.
    void restorePendingChanges(const IntercomConfiguration& snapshot);

    // ---- population and updates from the intercom (root) ----------------------
    // Called on the root's writer thread, one record at a time. Each is a
    // thread boundary: a record that names what the root does not hold is
    // skipped, and nothing is thrown to the caller.
    void updateConfiguration(const Tessel::Model::IntercomConfigurationModel& model);
    void updateFrameTable(const Tessel::Model::FrameTableModel& model);
    void updateCapabilities(const Tessel::Model::IntercomCapabilitiesModel& model);
    void setFunctionList(std::uint8_t matrixIndex, const Tessel::Model::FunctionListModel& model);
    void updateFunction(std::uint8_t matrixIndex, const Tessel::Model::FunctionModel& model);
    void updatePort(std::uint16_t portIndex, const Tessel::Model::PortModel& model);
    void updateKeypanel(std::uint16_t portIndex, std::uint8_t slot, const Tessel::Model::KeypanelModel& model);
    void updateKey(std::uint16_t portIndex, std::uint8_t pageIndex, std::uint8_t keyIndex,
                   const Tessel::Model::KeyModel& model);
    void updateKeyActivity(std::uint16_t portIndex, std::uint8_t slot, std::uint8_t keyIndex,
                           const ArdoComm::KeyActivityModel& activity);
    void updatePartyLine(std::uint16_t index, const Tessel::Model::PartyLineModel& model);
    void updateIFB(std::uint16_t index, const Tessel::Model::IFBModel& model);
    void updateSpecialList(std::uint16_t index, const Tessel::Model::SpecialListModel& model);
    void updateIFBSpecialList(std::uint16_t index, const Tessel::Model::IFBSpecialListModel& model);
    void updateAssignmentGroup(std::uint16_t index, const Tessel::Model::AssignmentGroupModel& model);
    void updateSizeStatistics(const ArdoComm::IntercomSizeModel& model);
    /// Builds the root from a setup file's records (on the worker).
    void loadModelSet(const Tessel::Model::ConfigurationModelSet& set);
    /// File mode: writes an applied change record straight into the root.
    void applyFileChange(const ArdoComm::Change& change);
    /// Fills a set for saving. Every wait of it ends at one deadline, the given
    /// seconds from the start; what does not arrive in time is left out.
    void populateModelSet(Tessel::Model::ConfigurationModelSet& set, std::int64_t timeoutSeconds = dataWaitSeconds);
    /// The same to a deadline of the caller's: a save run again after it was
    /// parked keeps the deadline of its first run.
    void populateModelSet(Tessel::Model::ConfigurationModelSet& set, Deadline deadline);
    void prepareFileParametersQuery();
    /// Clears the cancelled state and marks every readiness not ready, so the
    /// next requests wait for the data to be fetched again.
    void invalidateAll();
    void invalidateSizing();
    void checkFunctionsReady();

    // ---- readiness and cancellation -------------------------------------------
    bool waitForConfigurationData() { return configurationData_.waitForDataReady(dataWaitSeconds); }
    bool waitForFunctions(std::int64_t seconds) { return functionsData_.waitForDataReady(seconds); }
    bool waitForSizingData(std::int64_t seconds) { return sizingData_.waitForDataReady(seconds); }
    bool areFunctionsReady() const { return functionsData_.isDataReady(); }
    bool isConfigurationDataReady() const { return configurationData_.isDataReady(); }
    bool isSizingDataReady() const { return sizingData_.isDataReady(); }
    bool isCancelled() const override { return waitControl_->isCancelled(); }
    const std::shared_ptr<WaitControl>& waitControl() const override { return waitControl_; }
    /// Ends every wait at once, from any thread; data already arrived stays ready.
    void cancel() { waitControl_->cancel(); }
    /// Leaves the cancelled state; readiness is left as it is.
    void resetCancellation() { waitControl_->resetCancellation(); }

    // ---- preview ---------------------------------------------------------------
    void generatePreviewItems(PreviewChangeItems& items) const override;

    // ---- events (raise and on...Changed operations) ---------------------------
    virtual void raisePortChanged(const PortChangedEventParameters& parameters);
    virtual void raiseKeyPanelUpdate(const QuenbyMessages::KeyPanelUpdate& update);
    virtual void raiseKeyChanged(const KeyChangedEventParameters& parameters);
    virtual void raiseFunctionListChanged(const FunctionList* list, int count);
    virtual void raiseResourceChanged(const ResourceChangedEventParameters& parameters);
    virtual void raisePartyLineChanged(std::uint16_t index, const Tessel::Model::PartyLineModel& model);
    virtual void raiseIFBChanged(const IFBChangedEventParameters& parameters);
    virtual void raiseSpecialListChanged(std::uint16_t index, const Tessel::Model::SpecialListModel& model);
    virtual void raiseIFBSpecialListChanged(std::uint16_t index, const Tessel::Model::IFBSpecialListModel& model);
    virtual void raiseAssignmentGroupChanged(std::uint16_t index, const Tessel::Model::AssignmentGroupModel& model);
    virtual void raiseConfigurationEventA();
    virtual void raiseConfigurationEventB();

    void onConfigurationChanged();
    void onPortChanged(const PortChangedEventParameters& parameters);
    void onKeyChanged(const KeyChangedEventParameters& parameters);
    void onFunctionListChanged(const FunctionList* list, int count);
    void onResourceChanged(const ResourceChangedEventParameters& parameters);
    void onPartyLineChanged(std::uint16_t index, Tessel::Model::PartyLineModel& model);
    void onIFBChanged(const IFBChangedEventParameters& parameters);
    void onSpecialListChanged(std::uint16_t index, Tessel::Model::SpecialListModel& model);
    void onIFBSpecialListChanged(std::uint16_t index, Tessel::Model::IFBSpecialListModel& model);
    void onAssignmentGroupChanged(std::uint16_t index, Tessel::Model::AssignmentGroupModel& model);
    void onColorsChanged(const IntercomColorModel& colors);
    void onAlphaQuery(bool& answer, IntercomDefinitions::FunctionType type, std::uint16_t index,
                      const std::string& text);

    EventPublisher<>& configurationChanged() { return configurationChanged_; }
    EventPublisher<>& capabilitiesChanged() { return capabilitiesChanged_; }
    EventPublisher<const PortChangedEventParameters*>& portChanged() { return portChanged_; }
    EventPublisher<QuenbyMessages::KeyPanelUpdate*>& keyPanelUpdate() { return keyPanelUpdate_; }
    EventPublisher<KeyChangedEventParameters*>& keyChanged() { return keyChanged_; }
    EventPublisher<const FunctionList*, int>& functionListChanged() { return functionListChanged_; }
    EventPublisher<ResourceChangedEventParameters*>& resourceChanged() { return resourceChanged_; }
    EventPublisher<std::uint16_t, Tessel::Model::PartyLineModel*>& partyLineChanged() { return partyLineChanged_; }
    EventPublisher<IFBChangedEventParameters*>& ifbChanged() { return ifbChanged_; }
    EventPublisher<std::uint16_t, Tessel::Model::SpecialListModel*>& specialListChanged() {
        return specialListChanged_;
    }
    EventPublisher<std::uint16_t, Tessel::Model::IFBSpecialListModel*>& ifbSpecialListChanged() {
        return ifbSpecialListChanged_;
    }
    EventPublisher<std::uint16_t, Tessel::Model::AssignmentGroupModel*>& assignmentGroupChanged() {
        return assignmentGroupChanged_;
    }
    EventPublisher<const IntercomColorModel&>& colorsChanged() { return colorsChanged_; }
    EventPublisher<bool&, IntercomDefinitions::FunctionType, std::uint16_t, const std::string&>& alphaQuery() {
        return alphaQuery_;
    }

private:
    /// One sizing value: its preview name (none for the fourteenth), its
    /// cell and its field of the configuration record.
    struct SizingValue {
        const char* previewName;
        PropertyCell<std::uint16_t> IntercomConfiguration::*cell;
        Tessel::Model::OptionalValue<std::uint16_t> Tessel::Model::IntercomConfigurationModel::*field;
    };
    static const std::array<SizingValue, 14> sizingValues;
    template <class Entity>
    struct Kind;
    using ResourceLists = std::tuple<EntityMap<PartyLine>, EntityMap<IFB>, EntityMap<SpecialList>,
                                     EntityMap<IFBSpecialList>, EntityMap<AssignmentGroup>>;

    /// The key snapshot's constructor: the base given, ports filled by the caller.
    IntercomConfiguration(IntercomConfiguration* base, bool keySnapshot);

    const IntercomConfiguration& root() const;
    IntercomConfiguration& root();
    /// This configuration's port of the index, else the root's.
    const Port* keyCheckPort(std::uint16_t index) const;
    ConfigurationLock& rootLock() const;
    template <class Entity>
    EntityMap<Entity>& entities() {
        return std::get<EntityMap<Entity>>(resourceLists_);
    }
    template <class Entity>
    const EntityMap<Entity>& entities() const {
        return std::get<EntityMap<Entity>>(resourceLists_);
    }
    template <class Visit>
    void forEachResourceList(Visit&& visit) {
        std::apply([&](auto&... lists) { (visit(lists), ...); }, resourceLists_);
    }
    template <class Entity>
    Entity& entityAt(std::uint16_t index) const;
    /// Replaces a pending entity whose base the root has replaced, keeping its
    /// pending values; drops those the root no longer has.
    void relayerResourceLists();
    std::uint16_t sizingValue(std::uint8_t number) const;
    /// A value of this configuration through the effective-value rule.
    template <typename T>
    T effective(PropertyCell<T> IntercomConfiguration::*cell, T fallback) const {
        return effectiveValue(this->*cell, base() != nullptr ? &(base()->*cell) : nullptr, std::move(fallback));
    }
    Function* intercomNameFunction() const;
    void subscribeToBase();
    void updateReadiness();
    template <class Entity>
    void updateEntity(std::uint16_t index, const typename Entity::RecordType& model);
    template <class Entity>
    void replaceEntities(std::uint16_t count);
    /// Runs an update from the writer thread: under the lock, with a failure
    /// logged and dropped.
    template <class Update>
    void applyUpdate(const char* what, Update&& update);
    void placeTrunkFunction(std::uint8_t matrixIndex, std::uint8_t functionType, std::uint16_t functionIndex);
    template <class Entity, class Record>
    void forwardEntityChange(std::uint16_t index, Record& record,
                             void (IntercomConfiguration::*raise)(std::uint16_t, const Record&));
    void raise(std::function<void()> emission) { rootLock().raise(std::move(emission)); }

    std::unique_ptr<ConfigurationLock> lock_; ///< the root's only
    std::shared_ptr<WaitControl> waitControl_;
    TaskPoster rootWriter_;
    Tessel::Model::ObservedCapabilities capabilities_;
    PropertyCell<std::string> description_;
    PropertyCell<std::uint8_t> deviceType_;
    PropertyCell<std::uint32_t> partnerIpAddress_;
    PropertyCell<std::uint16_t> partyLines_, specialLists_, ifbs_, ifbSpecialLists_, relays_, isos_, assignmentGroups_,
        autodials_, digitalInputs_, uplResources_, fourteenthValue_, uplStatements_, dims_, tramsel5032s_;
    std::map<std::uint8_t, std::unique_ptr<VizedoMatrix>> matrices_;
    std::uint16_t matrixCount_ = 1;
    std::unique_ptr<FrameTable> frameTable_;
    std::unique_ptr<ConfigurationOptions> options_;
    std::unique_ptr<ConfigurationSizeStatistics> sizeStatistics_;
    std::unique_ptr<PortConfiguration> portConfiguration_;
    std::unique_ptr<ColorConfiguration> colors_;
    ResourceLimits limits_{*this};
    ResourceLists resourceLists_;
    std::map<std::uint16_t, std::string> extraTable_;
    PropertyCell<std::uint8_t> nameAlphaFormat_{noAlphaFormat};
    PropertyCell<bool> portFeatureFlag1_, portFeatureFlag2_;
    PropertyCell<bool> redundantAudio_, ringWiring_, testAudio_;

    EventPublisher<> configurationChanged_;
    EventPublisher<> capabilitiesChanged_;
    EventPublisher<const PortChangedEventParameters*> portChanged_;
    EventPublisher<QuenbyMessages::KeyPanelUpdate*> keyPanelUpdate_;
    EventPublisher<KeyChangedEventParameters*> keyChanged_;
    EventPublisher<const FunctionList*, int> functionListChanged_;
    EventPublisher<ResourceChangedEventParameters*> resourceChanged_;
    EventPublisher<std::uint16_t, Tessel::Model::PartyLineModel*> partyLineChanged_;
    EventPublisher<IFBChangedEventParameters*> ifbChanged_;
    EventPublisher<std::uint16_t, Tessel::Model::SpecialListModel*> specialListChanged_;
    EventPublisher<std::uint16_t, Tessel::Model::IFBSpecialListModel*> ifbSpecialListChanged_;
    EventPublisher<std::uint16_t, Tessel::Model::AssignmentGroupModel*> assignmentGroupChanged_;
    EventPublisher<const IntercomColorModel&> colorsChanged_;
    EventPublisher<bool&, IntercomDefinitions::FunctionType, std::uint16_t, const std::string&> alphaQuery_;
    /// Raised by the root when a count change replaced resource-list entities;
    /// pending configurations re-layer on it.
    EventPublisher<> resourceListsReplaced_;

    IWaitableConfigurationEntity configurationData_;
    IWaitableConfigurationEntity functionsData_;
    IWaitableConfigurationEntity sizingData_;
    std::int32_t sourceType_ = 0;
    bool keySnapshot_ = false;
    TaskPoster toWorker_;
    /// Posted handlers run only while this pending configuration lives.
    std::shared_ptr<int> lifeline_ = std::make_shared<int>(0);
    EventTokenList subscriptions_; ///< released first on destruction
};

} // namespace ArdoVizedo::Model

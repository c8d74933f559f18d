// A port's data from the intercom: taking it, knowing when each group of it
// is complete, and exporting it for requests, setup files and the status view.

#include "gateway/comm/configuration_records.h"
#include "gateway/model/frame_table.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/port.h"
#include "gateway/model/port_selection.h"

#include <algorithm>
#include <utility>

namespace ArdoVizedo::Model {

using Tessel::Model::OptionalValue;
using Tessel::Model::PortModel;
namespace Types = IntercomDefinitions;

namespace {

/// One field of a record as its effective value: this port's, else the base
/// port's, else the default.
template <class Record, typename T>
void takeEffective(Record& out, const Record& own, const Record* under, OptionalValue<T> Record::*field, T fallback) {
    // The null test comes first because forming under->*field without a base record would
    // dereference null. A port with no base then chooses only between its own value and the
    // fallback.
    out.*field = effectiveValue(own.*field, under != nullptr ? &(under->*field) : nullptr, std::move(fallback));
}

// Each field falls back on its own, so the result can mix sources: a pending port that sets only
// number16 keeps that value and takes the other five from the base port, or from the defaults
// where the base has none.
Tessel::Model::PexleyWANSettings effectiveSettings(const Tessel::Model::PexleyWANSettings& own,
                                                   const Tessel::Model::PexleyWANSettings* under) {
    using Settings = Tessel::Model::PexleyWANSettings;
    Settings out;
    takeEffective(out, own, under, &Settings::number32, std::uint32_t{0});
    // Unlike the other fallbacks here, this one is not zero or empty: option1 set in neither
    // record comes out as 1.
    takeEffective(out, own, under, &Settings::option1, std::uint8_t{1});
    takeEffective(out, own, under, &Settings::option2, std::uint8_t{0});
    takeEffective(out, own, under, &Settings::option3, std::uint8_t{0});
    takeEffective(out, own, under, &Settings::number16, std::uint16_t{0});
    takeEffective(out, own, under, &Settings::text, std::string());
    return out;
}

Tessel::Model::PexleyValtrixSettings effectiveSettings(const Tessel::Model::PexleyValtrixSettings& own,
                                                       const Tessel::Model::PexleyValtrixSettings* under) {
    using Settings = Tessel::Model::PexleyValtrixSettings;
    Settings out;
    takeEffective(out, own, under, &Settings::text1, std::string());
    takeEffective(out, own, under, &Settings::number32, std::uint32_t{0});
    // Set in neither record, option1 comes out as 255, while the other numbers fall back to 0.
    takeEffective(out, own, under, &Settings::option1, std::uint8_t{255});
    takeEffective(out, own, under, &Settings::number16a, std::uint16_t{0});
    takeEffective(out, own, under, &Settings::number16b, std::uint16_t{0});
    takeEffective(out, own, under, &Settings::text2, std::string());
    return out;
}

/// Matrix 0's count of party lines.
std::uint16_t partyLineFunctionCount(const IntercomConfiguration& configuration) {
    // A missing matrix and a missing party-line list both count as 0. The readiness check then
    // does not wait for party-line gains, and fillGains exports an empty map for them.
    const VizedoMatrix* matrix0 = configuration.matrix(0);
    const FunctionList* list = matrix0 != nullptr ? matrix0->GetFunctionList(Types::PartyLine) : nullptr;
    return list != nullptr ? list->functionCount() : 0;
}

} // namespace

// ---- taking the frame's data ----------------------------------------------------------------

void Port::updateFromModel(const PortModel& model) {
    // The lock is held for the whole update, so a reader that takes it sees the record applied
    // entirely or not at all. On a root port updateDataReady takes the same lock again below,
    // which relies on the lock being re-entrant.
    const auto guard = configuration_->lock();
    // Each of the first three flags is tested below against the readiness of its own group. A
    // change noted in unmarked travels in the change record but does not cause an event by itself.
    bool dataChanged = false;
    bool gainChanged = false;
    bool statusChanged = false;
    bool unmarked = false;
    PortModel change(index());

    // Keypanels and pages are updated first, because updateDataReady at the end asks the keypanels
    // whether they are complete. Their changes are not entered in this port's change record, and
    // an entry whose slot or page gives null is skipped.
    for (const auto& [slot, entry] : model.keypanels) {
        if (Keypanel* target = keypanel(slot)) target->updateFromModel(entry);
    }
    for (const auto& [pageIndex, entry] : model.pages) {
        if (Page* target = page(pageIndex)) target->updateFromModel(entry);
    }
    // A received set equal to the stored one is ignored, so a source that repeats its state causes
    // no event.
    const auto takeBits = [&](BitSet& own, OptionalValue<BitSet> PortModel::*field) {
        const auto& received = model.*field;
        if (!received.isSet() || received.value() == own) return;
        own = received.value();
        change.*field = received;
        dataChanged = true;
    };
    takeBits(gpioInputStatuses_, &PortModel::localLogicSetA);
    takeBits(gpioOutputStatuses_, &PortModel::localLogicSetB);

    // The change record receives a field only when replaceWithReceived reports a change. It
    // therefore carries differences, not everything that was received.
    const auto receive = [&](auto& cell, const auto& received, auto& changeField, bool& mark) {
        if (!replaceWithReceived(cell, received)) return;
        changeField = received;
        mark = true;
    };
    // Builds a visitor bound to one flag. Each cell names both its member in the port and its
    // field in the record, so the same visitor serves settings, IFB cells and gains; only the flag
    // differs.
    const auto receiveCell = [&](bool& mark) {
        return [&](const auto& cell) { receive(this->*cell.cell, model.*cell.field, change.*cell.field, mark); };
    };
    visitSettings(receiveCell(dataChanged));
    visitIfbCells(receiveCell(dataChanged));
    visitGains(receiveCell(gainChanged));

    if (model.crossPointGains.isSet()) {
        bool changed = false;
        for (const auto& [destination, gain] : model.crossPointGains.value()) {
            // A new destination starts at 0. A first gain of 0 is therefore stored without
            // counting as a change, while a first gain of 5 counts. Destinations the record does
            // not name keep their gain.
            auto& stored = crossPointGains_.try_emplace(destination, std::uint8_t{0}).first->second;
            changed = changed || stored != gain;
            stored = gain;
        }
        // The desktop's port update lists every destination in order, so the
        // whole map goes with a change.
        if (changed) {
            change.crossPointGains = crossPointGains_;
            dataChanged = true;
        }
    }
    // The party-line gains are replaced as a whole, unlike the crosspoint gains: a line absent
    // from the received map is gone afterwards.
    if (model.partyLineGains.isSet() && model.partyLineGains.value() != partyLineGains_) {
        partyLineGains_ = model.partyLineGains.value();
        change.partyLineGains = model.partyLineGains;
        dataChanged = true;
    }
    receive(trunkPort_, model.trunkPort, change.trunkPort, unmarked);
    receive(tramsel5032Port_, model.tramsel5032Table, change.tramsel5032Table, unmarked);
    // No flag is passed along, so an allocation change alone does not raise the port event below.
    allocation_.updateFromModel(model.allocation, change.allocation);
    receive(online_, model.online, change.online, statusChanged);
    // The firmware version belongs to the status group, so its change is announced only once
    // statusComplete_ is set.
    if (Tessel::Model::updateIfSet(firmwareVersion_, model.firmwareVersion)) {
        change.firmwareVersion = model.firmwareVersion;
        statusChanged = true;
    }
    receive(voxEnable_, model.voxEnabled, change.voxEnabled, unmarked);
    receive(voxThreshold_, model.voxThreshold, change.voxThreshold, unmarked);
    receive(voxHoldTime_, model.voxHoldTime, change.voxHoldTime, unmarked);
    receive(pollDelay_, model.pollDelay, change.pollDelay, unmarked);
    // These settings and the remote volumes below are stored without a flag or an entry in the
    // change record, so a listener does not learn of them from this event.
    wanSettings_.merge(model.wanSettings);
    valtrixSettings_.merge(model.valtrixSettings);
    // An empty map means that none were sent and leaves the stored volumes alone. The flag tells
    // fillFileModel whether this port has volumes of its own or should use its base's.
    if (!model.remoteAssignmentGains.empty()) {
        remoteVolumesReceived_ = true;
        remoteVolumes_ = model.remoteAssignmentGains;
    }
    // Changes that arrive before their group is complete are not announced.
    if ((portData_.isDataReady() && dataChanged) || (gainData_.isDataReady() && gainChanged) ||
        (statusComplete_ && statusChanged)) {
        // One ready group with a change is enough to send the whole record, including changed
        // fields of groups that are still incomplete.
        configuration_->onPortChanged(PortChangedEventParameters(change));
    }
    // This runs after the announcement on purpose. The record that supplies a group's last missing
    // value finds the group not ready above, so it completes the initial load and does not count
    // as a change of that group.
    updateDataReady();
}

void Port::updateKeypanel(std::uint8_t slot, const KeypanelModel& model) {
    const auto guard = configuration_->lock();
    if (Keypanel* target = keypanel(slot)) target->updateFromModel(model);
}

void Port::updateKey(std::uint8_t pageIndex, std::uint8_t keyIndex, const Tessel::Model::KeyModel& model) {
    const auto guard = configuration_->lock();
    Page* target = page(pageIndex);
    // An unknown page leads to a null key, so an update for a page or key the port lacks is
    // dropped silently.
    if (Key* key = target != nullptr ? target->key(keyIndex) : nullptr) key->updateFromModel(model);
}

void Port::updateKeyActivity(std::uint8_t slot, std::uint8_t keyIndex, const ArdoComm::KeyActivityModel& activity) {
    const auto guard = configuration_->lock();
    if (Keypanel* target = keypanel(slot)) target->updateKeyActivity(keyIndex, activity);
}

// ---- readiness ------------------------------------------------------------------------------------

bool Port::panelCellsComplete() const {
    // The visitor cannot stop early, so the flag starts true and can only fall. Cells that do not
    // apply to this port under Use::Readiness are passed over; waiting for them could hold the
    // port back forever.
    bool complete = true;
    visitSettings([&](const auto& cell) {
        if (available(cell.requirement, Use::Readiness) && !(this->*cell.cell).isSet()) complete = false;
    });
    return complete;
}

// A map with at least one entry counts as complete. An empty map passes only if there is nothing
// to describe: with 8 party lines an empty partyLineGains_ fails, with 0 it passes.
bool Port::gainMapsComplete(std::uint16_t partyLines) const {
    return (!crossPointGains_.empty() || configuration_->portCount() == 0) &&
           (!partyLineGains_.empty() || partyLines == 0);
}

bool Port::portDataComplete(bool live) const {
    // On a live source the trunk port has to arrive before its value decides below whether the
    // panel settings matter. Other sources go on without it.
    const auto& capabilities = configuration_->capabilities();
    if (capabilities.supportsTrunkInspect() && live && !trunkPort_.isSet()) return false;
    if (capabilities.supportsTramsel5032() && !tramsel5032Port_.isSet()) return false;
    // A trunk or Tramsel 5032 port has no panel settings to wait for.
    if (trunkPort_.value() == 0 && tramsel5032Port_.value() == 0 && !panelCellsComplete()) return false;
    // This is the same count that fillGains uses when it exports the party-line gains.
    if (!gainMapsComplete(partyLineFunctionCount(*configuration_))) return false;
    // The loop does not return at the first failure, so updateDataReady is still called on every
    // keypanel found after an incomplete one.
    bool keypanelsComplete = true;
    for (std::uint32_t slot = 0; slot < optionSlots(); ++slot) {
        const auto found = keypanels_.find(static_cast<std::uint8_t>(slot));
        // A slot the frame has not described yet is not complete.
        if (found == keypanels_.end() || !found->second->updateDataReady()) keypanelsComplete = false;
    }
    return keypanelsComplete;
}

bool Port::stateComplete(bool live) const {
    // Only a live source has to deliver the GPIO states; for any other source the keypanels alone
    // decide.
    if (live && (gpioInputStatuses_.empty() || gpioOutputStatuses_.empty())) return false;
    for (std::uint32_t slot = 0; slot < optionSlots(); ++slot) {
        const auto found = keypanels_.find(static_cast<std::uint8_t>(slot));
        if (found == keypanels_.end() || !found->second->updateActivityDataReady()) return false;
    }
    return true;
}

bool Port::allocationComplete() const {
    const auto& capabilities = configuration_->capabilities();
    // The cloud test has to come first. A cloud port waits for its cloud values even when the
    // intercom also supports Pexley port allocation, whose connection and channel are awaited for
    // the other ports.
    if (configuration_->frameTable().isCloudPort(index())) return allocation_.hasCloudAndReserved();
    if (capabilities.supportsPexleyPortAllocation()) return allocation_.hasConnectionAndChannel();
    if (capabilities.supportsTrunkInspect()) return trunkPort_.isSet();
    return true;
}

// Asks for more than portDataComplete because a setup file also holds the IFB cells, gains, poll
// delay and, where supported, VOX values. Keypanels are not checked here; toFileModel asks each of
// them separately.
bool Port::fileParametersComplete(bool live) const {
    const auto& capabilities = configuration_->capabilities();
    if (capabilities.supportsTrunkInspect() && live && !trunkPort_.isSet()) return false;
    if (trunkPort_.value() == 0 && tramsel5032Port_.value() == 0 &&
        (!panelCellsComplete() || !ifbPriority_.isSet() || !trunkIfbPriority_.isSet() ||
         !ifbListenDestination_.isSet())) {
        return false;
    }
    if (!gainMapsComplete(configuration_->partyLineCount())) return false;
    if (!inputGain_.isSet() || !outputGain_.isSet() || !pollDelay_.isSet()) return false;
    if (capabilities.supportsVox() && (!voxEnable_.isSet() || !voxThreshold_.isSet() || !voxHoldTime_.isSet())) {
        return false;
    }
    if (capabilities.hasPexleyCapability()) {
        // The connection type decides which extra settings are awaited: 4 needs the WAN settings,
        // 1 and 11 need the Valtrix settings, and another type, such as 0, needs neither.
        const std::uint8_t connection = allocation_.connectionType();
        if (connection == 4 && !wanSettings_.hasValues()) return false;
        if ((connection == 1 || connection == 11) && !valtrixSettings_.hasValues()) return false;
    }
    return true;
}

void Port::updateDataReady() {
    // A pending port's readiness is its root port's.
    if (base() != nullptr) return;
    const auto guard = configuration_->lock();
    // Source type 1 is the one treated as live, with the stricter conditions that follow from it.
    const bool live = configuration_->sourceType() == 1;
    // Each group becomes ready by itself, so a gain request can be answered while the port data is
    // still loading. This method only ever turns readiness on; the reset methods take it back.
    if (!portData_.isDataReady() && portDataComplete(live)) portData_.setDataReady(true);
    if (!stateData_.isDataReady() && stateComplete(live)) stateData_.setDataReady(true);
    if (!gainData_.isDataReady() && inputGain_.isSet() && outputGain_.isSet()) gainData_.setDataReady(true);
    if (!allocation_.isDataReady() && allocationComplete()) allocation_.setDataReady(true);
    if (!fileParameterData_.isDataReady() && fileParametersComplete(live)) fileParameterData_.setDataReady(true);
    updateStatusReady();
}

// The firmware version is not required here, and statusRecord leaves it out while it is empty.
bool Port::isStatusComplete() const {
    const Keypanel* main = findKeypanel(0);
    return online_.isSet() && main != nullptr && main->isTypeKnown();
}

void Port::updateStatusReady() {
    if (base() != nullptr || !isStatusComplete()) return;
    // From here on updateFromModel announces status changes. The port configuration is told as
    // well, because its own status wait covers all ports and has to be checked again after each of
    // them.
    statusComplete_ = true;
    configuration_->portConfiguration().updateStatusReady();
}

void Port::wakeWaiters() {
    // The keypanels and pages are notified along with the port's own groups, because a file export
    // hands its deadline to them too and may be waiting in one of them.
    for (auto* entity : {&portData_, &gainData_, &fileParameterData_, &stateData_}) entity->notifyWaiters();
    allocation_.notifyWaiters();
    for (const auto& [slot, panel] : keypanels_) panel->notifyWaiters();
    for (const auto& [index, page] : pages_) page->notifyWaiters();
}

void Port::resetDataReady() {
    // updateDataReady does nothing on a pending port, so the flags that count are the root's, and
    // a reset called on either port must reach them.
    Port& target = root();
    for (auto* entity : {&target.portData_, &target.gainData_, &target.fileParameterData_, &target.stateData_}) {
        entity->resetDataReady();
    }
    for (const auto& [slot, panel] : target.keypanels_) panel->resetDataReady();
    for (const auto& [index, page] : target.pages_) page->resetDataReady();
}

// Only the file group is reset, so other requests are still answered. The stored cells keep their
// values, and the next updateDataReady that finds them all set makes the group ready again.
void Port::prepareFileParametersQuery() { root().fileParameterData_.resetDataReady(); }

// Call this without the configuration lock: updateFromModel needs that lock to store the data that
// ends the wait.
bool Port::waitForPortData() { return portData_.waitForDataReady(portDataWaitSeconds); }

// ---- exports ---------------------------------------------------------------------------------------

void Port::fillGains(PortModel& model, bool partyLines) const {
    GainMap crossPoints;
    const std::uint16_t ports = configuration_->portCount();
    crossPoints.reserve(ports);
    // Every port index gets an entry, whether or not a gain was received for it: with 3 ports the
    // keys are 0, 1 and 2. The caller must hold the configuration lock.
    for (std::uint32_t destination = 0; destination < ports; ++destination) {
        crossPoints.try_emplace(static_cast<std::uint16_t>(destination),
                                crossPointGain(static_cast<std::uint16_t>(destination)));
    }
    model.crossPointGains = std::move(crossPoints);
    if (!partyLines) return;
    GainMap lines;
    const std::uint16_t count = partyLineFunctionCount(*configuration_);
    for (std::uint32_t line = 0; line < count; ++line) {
        lines.try_emplace(static_cast<std::uint16_t>(line), partyLineGain(static_cast<std::uint16_t>(line)));
    }
    model.partyLineGains = std::move(lines);
}

std::unique_ptr<PortModel> Port::toModel(const PortModel& selection) {
    // Each group's time-out counts from the request, so the request never
    // waits longer than its longest group.
    const Deadline portDeadline = portData_.deadlineIn(portWaitSeconds);
    const Deadline stateDeadline = stateData_.deadlineIn(stateWaitSeconds);
    const Deadline gainDeadline = gainData_.deadlineIn(gainWaitSeconds);
    // Stays null until a group delivers something. A group that times out is left out while the
    // others are still returned, so null means that no selected group could be answered here.
    std::unique_ptr<PortModel> record;
    // A source that holds all its data (a file) answers at once: no time-out.
    const auto timedOut = [this](const char* group) {
        if (!configuration_->isCancelled() && !configuration_->waitControl()->isSourceComplete())
            logStream().warning() << "  " << group << " data retrieval timed out" << std::endl;
    };
    const auto created = [&record, this]() -> PortModel& {
        if (!record) record = std::make_unique<PortModel>(index());
        return *record;
    };
    // The crosspoint mark opens the whole port group. Party-line gains and panel settings marked
    // without it are not exported.
    if (selected(selection, &PortModel::crossPointGains)) {
        if (portData_.waitUntil(portDeadline)) {
            // The lock is taken only after the wait has ended, because the writer thread needs it
            // to complete the data.
            const auto guard = configuration_->lock();
            fillGains(created(), selected(selection, &PortModel::partyLineGains));
            if (supportsPanelSettings()) {
                visitSettings([&](const auto& cell) {
                    const bool marked = selected(selection, cell.field);
                    // Key labels go out when they are marked or available; any other setting has
                    // to be both. A marked but unavailable setting is therefore dropped unless it
                    // is a key label.
                    const bool wanted = cell.requirement == Requirement::KeyLabels
                                            ? marked || available(cell.requirement, Use::Export)
                                            : marked && available(cell.requirement, Use::Export);
                    // The record can be used directly, since the created() call above has already
                    // made it.
                    if (wanted) (*record).*cell.field = effective(cell);
                });
            }
        } else {
            timedOut("Port");
        }
    }
    if (selected(selection, &PortModel::localLogicSetA) || selected(selection, &PortModel::localLogicSetB)) {
        if (stateData_.waitUntil(stateDeadline)) {
            const auto guard = configuration_->lock();
            PortModel& target = created();
            if (selected(selection, &PortModel::localLogicSetA)) target.localLogicSetA = gpioInputStatuses();
            if (selected(selection, &PortModel::localLogicSetB)) target.localLogicSetB = gpioOutputStatuses();
        } else {
            timedOut("Port state");
        }
    }
    if (selected(selection, &PortModel::inputGain) || selected(selection, &PortModel::outputGain)) {
        if (gainData_.waitUntil(gainDeadline)) {
            const auto guard = configuration_->lock();
            PortModel& target = created();
            visitGains([&](const auto& cell) {
                // A marked gain that does not apply to this port stays unset in the answer.
                if (selected(selection, cell.field) && gainApplicable(cell)) target.*cell.field = effective(cell);
            });
        } else {
            timedOut("Port gain");
        }
    }
    if (selected(selection, &PortModel::trunkPort)) {
        // The trunk port is read without a wait, so the answer holds whatever is known at this
        // moment.
        const auto guard = configuration_->lock();
        created().trunkPort = trunkPort();
    }
    return record;
}

// The setting selection marks no gains, so this call never waits for the gain group.
std::unique_ptr<PortModel> Port::toModel() { return toModel(selectSettingFields()); }

std::unique_ptr<PortModel> Port::toModelWithAllocation(const PortModel& selection,
                                                       const PortAllocation::Deadlines& deadlines, const Frame& frame,
                                                       PortAllocation::Counts& counts, bool tarnelIntercom) {
    auto record = toModel(selection);
    if (auto allocation = allocation_.exportToModel(selection, deadlines, frame, counts, tarnelIntercom)) {
        // The record is null when the selection marks only allocation fields, as
        // selectCloudAllocationFields does, so it is made here to carry the allocation.
        if (!record) record = std::make_unique<PortModel>(index());
        record->allocation = *allocation;
    }
    return record;
}

template <class Map>
std::vector<std::pair<std::uint8_t, typename Map::mapped_type::pointer>> Port::members(const Map& map) const {
    // Collected under the lock: the writer thread may add entries, and a wait
    // must not hold the lock.
    const auto guard = configuration_->lock();
    // Callers use these raw pointers after the lock is released, which relies on the entries
    // staying in the map until they are done.
    std::vector<std::pair<std::uint8_t, typename Map::mapped_type::pointer>> result;
    for (const auto& [index, member] : map) result.emplace_back(index, member.get());
    return result;
}

std::map<std::uint8_t, Port::KeypanelModel> Port::keypanelModels() {
    std::map<std::uint8_t, KeypanelModel> models;
    // One deadline is shared by all keypanels, so the time limit does not multiply with their
    // number. A keypanel that gives no model is left out of the result.
    const Deadline deadline = portData_.deadlineIn(Keypanel::dataWaitSeconds);
    for (const auto& [slot, panel] : members(keypanels_)) {
        if (auto model = panel->toModel(deadline)) models.emplace(slot, *model);
    }
    return models;
}

std::unique_ptr<PortModel> Port::toFileModel(Deadline deadline) {
    auto record = std::make_unique<PortModel>(index());
    for (const auto& [slot, panel] : members(keypanels_)) {
        if (auto model = panel->toFileModel(deadline)) record->keypanels.emplace(slot, *model);
    }
    for (const auto& [pageIndex, page] : members(pages_)) record->pages.emplace(pageIndex, page->toModel(deadline));
    // The port's own data is awaited last, under the deadline already used for keypanels and
    // pages. If it fails, the whole record is dropped, including the parts collected so far, so no
    // partly filled port is returned.
    if (!fileParameterData_.waitUntil(deadline)) {
        if (!configuration_->isCancelled() && !configuration_->waitControl()->isSourceComplete()) {
            logStream().warning() << "  Port file parameter data retrieval timed out" << std::endl;
        }
        return nullptr;
    }
    const auto guard = configuration_->lock();
    fillFileModel(*record);
    return record;
}

// The caller must hold the configuration lock, and the file parameters should be complete;
// otherwise cells not yet received are written with their fallback values.
void Port::fillFileModel(PortModel& model) const {
    const auto& capabilities = configuration_->capabilities();
    fillGains(model, true);
    visitSettings([&](const auto& cell) {
        if (available(cell.requirement, Use::Export)) model.*cell.field = effective(cell);
    });
    // The gains are written whether or not they apply to the port.
    const auto write = [&](const auto& cell) { model.*cell.field = effective(cell); };
    visitGains(write);
    model.trunkPort = trunkPort();
    visitIfbCells(write);
    // Performs the fallback for single cells read by member pointer, with 0 as the last resort.
    const auto effectiveCell = [this](PropertyCell<std::uint8_t> Port::*cell) {
        return effectiveValue(this->*cell, base() != nullptr ? &(base()->*cell) : nullptr, std::uint8_t{0});
    };
    if (capabilities.supportsVox()) {
        model.voxEnabled = effectiveCell(&Port::voxEnable_);
        model.voxThreshold = effectiveCell(&Port::voxThreshold_);
        model.voxHoldTime = effectiveCell(&Port::voxHoldTime_);
    }
    model.pollDelay = effectiveValue(pollDelay_, base() != nullptr ? &base()->pollDelay_ : nullptr, std::uint16_t{0});
    model.wanSettings = effectiveSettings(wanSettings_, base() != nullptr ? &base()->wanSettings_ : nullptr);
    model.valtrixSettings =
        effectiveSettings(valtrixSettings_, base() != nullptr ? &base()->valtrixSettings_ : nullptr);
    // The volumes come from one port as a whole, never mixed. The flag decides, so a pending port
    // that received none exports its base's.
    if (remoteVolumesReceived_) {
        model.remoteAssignmentGains = remoteVolumes_;
    } else if (base() != nullptr && base()->remoteVolumesReceived_) {
        model.remoteAssignmentGains = base()->remoteVolumes_;
    }
    model.allocation.connectionType = allocation_.connectionType();
    model.allocation.allocationChannel = allocation_.allocationChannel();
    model.allocation.cloudConnectionType = allocation_.cloudConnectionType();
    model.allocation.reserved = static_cast<std::uint8_t>(allocation_.reserved());
}

PortStatusRecord Port::statusRecord() const {
    const auto guard = configuration_->lock();
    PortStatusRecord record;
    record.portIndex = index();
    // A port whose keypanels lack slot 0 reports no type.
    if (const Keypanel* main = findKeypanel(0)) record.keypanelType = main->detectedType();
    // A status the source never gave (a file's, a simulation's) stays unsaid.
    const PropertyCell<std::uint8_t>* baseOnline = base() != nullptr ? &base()->online_ : nullptr;
    // Both cells are tested before the value is read, because the fallback of 0 would otherwise
    // report an unknown port as offline. Any nonzero value counts as online.
    if (online_.isSet() || (baseOnline != nullptr && baseOnline->isSet())) {
        record.online = effectiveValue(online_, baseOnline, std::uint8_t{0}) != 0;
    }
    const std::string firmware =
        effectiveValue(firmwareVersion_, base() != nullptr ? &base()->firmwareVersion_ : nullptr, std::string());
    if (!firmware.empty()) record.firmwareVersion = firmware;
    return record;
}

} // namespace ArdoVizedo::Model

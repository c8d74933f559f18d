// A port's construction, lookups, pending edits and preview.

#include "gateway/model/port.h"

#include "gateway/model/intercom_configuration.h"
#include "gateway/model/port_selection.h"
#include "protocol/model/enumerations.h"

#include <algorithm>
#include <stdexcept>

namespace ArdoVizedo::Model {

using Tessel::Model::KeypanelModel;
using Tessel::Model::PortModel;
using Tessel::Model::Capability::TARNEL_INTERCOM;

namespace {

/// Counts of keys, keypanels and pages are 8-bit indexes.
std::uint8_t eightBit(std::uint32_t count) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(count, 0xFF)); }

/// A count of 8-bit indexes from the intercom's options.
std::uint32_t indexCount(std::uint32_t count) { return std::min<std::uint32_t>(count, 0x100); }

} // namespace

// Turns a raw cell value into preview text. The default view knows two views, so 1 picks view 1
// and every other number, such as 0 or 7, picks view 0. A gain is narrowed to eight bits first.
// Decimal leaves the switch and prints the number itself.
std::string Port::valueText(std::uint32_t value, ValueText text) {
    switch (text) {
    case ValueText::OnOff: return value != 0 ? "On" : "Off";
    case ValueText::DefaultView: return Tessel::Model::defaultViewText(value == 1 ? 1 : 0);
    case ValueText::Gain: return Tessel::Model::gainText(static_cast<std::uint8_t>(value));
    case ValueText::Decimal: break;
    }
    return std::to_string(value);
}

// ---- construction -------------------------------------------------------------------------

Port::Port(IntercomConfiguration& owner, std::uint16_t index, const Tessel::Model::IntercomConfigurationModel& sizing,
           std::shared_ptr<Port> base)
    : IDerivedConfiguration(std::move(base)), IUsesIndex(index), IPreviewChangeItemGenerator(4, index),
      configuration_(&owner), allocation_(this, this->base() != nullptr ? &this->base()->allocation_ : nullptr, owner),
      keysPerPage_(eightBit(sizing.keysPerPort.value())),
      portData_(this->base() != nullptr ? &this->base()->portData_ : nullptr, owner),
      gainData_(this->base() != nullptr ? &this->base()->gainData_ : nullptr, owner),
      fileParameterData_(this->base() != nullptr ? &this->base()->fileParameterData_ : nullptr, owner),
      stateData_(this->base() != nullptr ? &this->base()->stateData_ : nullptr, owner) {
    // eightBit stops at 255, so a record asking for 256 or more keypanels gives slots 0 to 254. A
    // pending port is sized from the intercom's options instead, where the limit is 256 and slot
    // 255 can exist.
    for (std::uint32_t slot = 0; slot < eightBit(sizing.keypanelsPerPort.value()); ++slot) {
        const auto at = static_cast<std::uint8_t>(slot);
        keypanels_.emplace(at, std::make_unique<Keypanel>(*this, at, nullptr));
    }
    for (std::uint32_t page = 0; page < eightBit(sizing.setupPagesPerPort.value()); ++page) {
        const auto at = static_cast<std::uint8_t>(page);
        Page* under = this->base() != nullptr ? this->base()->findPage(at) : nullptr;
        pages_.emplace(at, std::make_unique<Page>(*this, at, under));
    }
}

// The base must not be null, because nearly every initializer dereferences it. They read it
// through this->base(), since the parameter of the same name has already been moved from when the
// first base class is built.
Port::Port(IntercomConfiguration& owner, std::shared_ptr<Port> base)
    : IDerivedConfiguration(std::move(base)), IUsesIndex(this->base()->index()),
      IPreviewChangeItemGenerator(4, this->base()->index()), configuration_(&owner),
      allocation_(this, &this->base()->allocation_, owner), keysPerPage_(this->base()->keysPerPage_),
      portData_(&this->base()->portData_, owner), gainData_(&this->base()->gainData_, owner),
      fileParameterData_(&this->base()->fileParameterData_, owner), stateData_(&this->base()->stateData_, owner) {
    // A root port with fewer keypanels or pages than the options gets its
    // missing ones here without a base.
    for (std::uint32_t slot = 0; slot < optionSlots(); ++slot) {
        // The loop counter is 32 bits wide because the count can be 256. An 8-bit counter would
        // wrap from 255 to 0 and the loop would never end. The narrowing here is lossless, as the
        // counter stays at 255 or below.
        const auto at = static_cast<std::uint8_t>(slot);
        const auto under = this->base()->keypanels_.find(at);
        keypanels_.emplace(at, std::make_unique<Keypanel>(
                                   *this, at, under != this->base()->keypanels_.end() ? under->second.get() : nullptr));
    }
    for (std::uint32_t page = 0; page < indexCount(owner.configurationOptions().pages()); ++page) {
        const auto at = static_cast<std::uint8_t>(page);
        pages_.emplace(at, std::make_unique<Page>(*this, at, this->base()->findPage(at)));
    }
}

// Shares the base port with the original but gets its own copy of each pending cell. Members
// absent from the list, such as online state, firmware version, VOX and network settings, start at
// their declared defaults, so a new pending member has to be added here by hand to be part of
// undo.
Port::Port(const Port& other, IntercomConfiguration& owner)
    : IDerivedConfiguration(other), IUsesFunctionIndex(other), IUsesIndex(other), IPreviewChangeItemGenerator(other),
      PocoLogger(other), configuration_(&owner), allocation_(other.allocation_), keysPerPage_(other.keysPerPage_),
      gpioInputStatuses_(other.gpioInputStatuses_), gpioOutputStatuses_(other.gpioOutputStatuses_),
      crossPointGains_(other.crossPointGains_), partyLineGains_(other.partyLineGains_),
      defaultView_(other.defaultView_), setupPageRestrict_(other.setupPageRestrict_), ifbPriority_(other.ifbPriority_),
      trunkIfbPriority_(other.trunkIfbPriority_), trunkPriority_(other.trunkPriority_),
      ifbListenDestination_(other.ifbListenDestination_), toneEnabled_(other.toneEnabled_),
      keypanelPrivacy_(other.keypanelPrivacy_), portIsTIF_(other.portIsTIF_),
      tifDialOutRestrict_(other.tifDialOutRestrict_), keyLabels_(other.keyLabels_),
      doNotInterrupt_(other.doNotInterrupt_),
      priorityCallMinimumVolumeEnabled_(other.priorityCallMinimumVolumeEnabled_),
      priorityCallMinimumVolume_(other.priorityCallMinimumVolume_), keypanelMirroring_(other.keypanelMirroring_),
      remoteAssignmentGains_(other.remoteAssignmentGains_), testTone_(other.testTone_), inputGain_(other.inputGain_),
      outputGain_(other.outputGain_), trunkPort_(other.trunkPort_), tramsel5032Port_(other.tramsel5032Port_),
      portData_(other.portData_), gainData_(other.gainData_), fileParameterData_(other.fileParameterData_),
      stateData_(other.stateData_) {
    // Keypanels and pages are held by unique_ptr and take their port in the constructor, so each
    // is rebuilt with this port as its owner. Sharing or moving them would tie the snapshot to the
    // port it was taken from.
    for (const auto& [slot, keypanel] : other.keypanels_) {
        keypanels_.emplace(slot, std::make_unique<Keypanel>(*keypanel, *this));
    }
    for (const auto& [index, page] : other.pages_) pages_.emplace(index, std::make_unique<Page>(*page, *this));
}

Port::~Port() = default;

// ---- lookups ----------------------------------------------------------------------------------

std::uint32_t Port::optionSlots() const { return indexCount(configuration_->configurationOptions().keypanels()); }

// Looks up without creating, so const callers can probe any slot. A null result means this port
// has no such keypanel, even if the base port has one.
const Keypanel* Port::findKeypanel(std::uint8_t slot) const {
    const auto found = keypanels_.find(slot);
    return found != keypanels_.end() ? found->second.get() : nullptr;
}

const Page* Port::findPage(std::uint8_t index) const {
    const auto found = pages_.find(index);
    return found != pages_.end() ? found->second.get() : nullptr;
}

// as_const selects the const overload; without it the function would call itself. Casting const
// away is valid because the port is not const here and its map holds pointers to non-const pages.
Page* Port::findPage(std::uint8_t index) { return const_cast<Page*>(std::as_const(*this).findPage(index)); }

// An existing keypanel is returned before the option count is looked at, so a slot beyond the
// count stays reachable once it has been made. Only creation is bounded: with 4 keypanels in the
// options, slot 4 yields null unless it is already in the map.
Keypanel* Port::keypanel(std::uint8_t slot) {
    if (const auto found = keypanels_.find(slot); found != keypanels_.end()) return found->second.get();
    if (slot >= configuration_->configurationOptions().keypanels()) return nullptr;
    Keypanel* under = nullptr;
    if (base() != nullptr) {
        const auto found = base()->keypanels_.find(slot);
        if (found != base()->keypanels_.end()) under = found->second.get();
    }
    return keypanels_.emplace(slot, std::make_unique<Keypanel>(*this, slot, under)).first->second.get();
}

// Follows the same order as keypanel(): existing page first, then the limit, then creation over
// the base's page. Callers that must respect the current page count have to check it themselves.
Page* Port::page(std::uint8_t index) {
    if (Page* own = findPage(index)) return own;
    if (index >= configuration_->configurationOptions().pages()) return nullptr;
    Page* under = base() != nullptr ? base()->findPage(index) : nullptr;
    return pages_.emplace(index, std::make_unique<Page>(*this, index, under)).first->second.get();
}

std::uint16_t Port::keypanelType() const {
    const Keypanel* main = findKeypanel(0);
    return main != nullptr ? main->effectiveType() : 0;
}

// Offers this port's own cell first, then the base's cell, with 255 as the fallback. Only the
// direct base is consulted, which is enough for a pending port over a root port.
std::uint8_t Port::inputGain() const {
    return effectiveValue(inputGain_, base() != nullptr ? &base()->inputGain_ : nullptr, noGain);
}

std::uint8_t Port::outputGain() const {
    return effectiveValue(outputGain_, base() != nullptr ? &base()->outputGain_ : nullptr, noGain);
}

std::uint8_t Port::trunkPort() const {
    return effectiveValue(trunkPort_, base() != nullptr ? &base()->trunkPort_ : nullptr, std::uint8_t{0});
}

std::uint8_t Port::tramsel5032Port() const {
    return effectiveValue(tramsel5032Port_, base() != nullptr ? &base()->tramsel5032Port_ : nullptr, std::uint8_t{0});
}

// The map is resolved entry by entry, not as a whole. With {7: 100} here and {7: 80, 8: 90} in the
// base, destination 7 gives 100, 8 gives 90 and 9 gives 255.
std::uint8_t Port::crossPointGain(std::uint16_t destination) const {
    for (const Port* port = this; port != nullptr; port = port->base()) {
        if (const auto found = port->crossPointGains_.find(destination); found != port->crossPointGains_.end()) {
            return found->second;
        }
    }
    return noGain;
}

std::uint8_t Port::partyLineGain(std::uint16_t partyLine) const {
    for (const Port* port = this; port != nullptr; port = port->base()) {
        if (const auto found = port->partyLineGains_.find(partyLine); found != port->partyLineGains_.end()) {
            return found->second;
        }
    }
    return noGain;
}

// Unlike the gain maps, the bits are taken as one set: an empty vector means this port has none of
// its own and defers to the base, while a non-empty one hides the base completely, even if every
// bit is false.
Port::BitSet Port::gpioInputStatuses() const {
    if (!gpioInputStatuses_.empty() || base() == nullptr) return gpioInputStatuses_;
    return base()->gpioInputStatuses();
}

Port::BitSet Port::gpioOutputStatuses() const {
    if (!gpioOutputStatuses_.empty() || base() == nullptr) return gpioOutputStatuses_;
    return base()->gpioOutputStatuses();
}

// The answer depends on the purpose as well as the feature. TIF dial-out is exported even where
// the capability is absent, but edits to it need the capability. The test tone can be edited on
// any source with mirroring, yet readiness waits for it only when the source type is 1.
bool Port::available(Requirement requirement, Use use) const {
    const auto& capabilities = configuration_->capabilities();
    switch (requirement) {
    case Requirement::None: return true;
    case Requirement::TifDialOut: return use == Use::Export || capabilities.supportsTifDialoutRestriction();
    case Requirement::KeyLabels: return configuration_->portFeatureFlag1();
    case Requirement::PriorityCall: return capabilities.supportsPriorityCallVolume();
    case Requirement::Mirroring: return capabilities.supportsMirroring();
    case Requirement::TestTone:
        // The frame reports the test tone of a live intercom only.
        return capabilities.supportsMirroring() && (use != Use::Readiness || configuration_->sourceType() == 1);
    case Requirement::RemoteVolumes: return configuration_->portFeatureFlag2();
    }
    return false;
}

// All tests must pass. Connection types 3, 9, 10 and 11 rule the settings out everywhere, type 0
// only on a Tarnel intercom, and keypanel types 256 to 259 rule them out too. A port without
// keypanel 0 has type 0 and passes the last test, so type 255 and type 260 are accepted as well.
bool Port::supportsPanelSettings() const {
    if (trunkPort() != 0 || tramsel5032Port() != 0) return false;
    const std::uint8_t connection = allocation_.connectionType();
    if (connection == 3 || connection == 9 || connection == 10 || connection == 11) return false;
    if (connection == 0 && configuration_->capabilities().isTarnelIntercom()) return false;
    const std::uint16_t type = keypanelType();
    return type < 256 || type > 259;
}

// Connection type 10 on a Tarnel intercom switches off the input gain only; type 9 does the same
// for the output gain. On other intercoms both gains apply whatever the connection.
bool Port::inputGainApplicable() const {
    return !(allocation_.connectionType() == 10 && configuration_->capabilities().isTarnelIntercom());
}

bool Port::outputGainApplicable() const {
    return !(allocation_.connectionType() == 9 && configuration_->capabilities().isTarnelIntercom());
}

// ---- pending edits ------------------------------------------------------------------------------

std::unique_ptr<PortModel> Port::applyModel(const PortModel& change, bool compare) {
    // The lock is held until the return, so the option counts, the displaced setup pages and the
    // reported result all describe one consistent state.
    const auto guard = configuration_->lock();
    const auto& options = configuration_->configurationOptions();
    auto result = std::make_unique<PortModel>(index());
    for (const auto& [pageIndex, pageModel] : change.pages) {
        // page() hands back an existing page even above the option count, so the count is checked
        // before it is called. Pages out of range are skipped silently and the rest of the request
        // still counts.
        if (pageIndex >= options.pages()) continue;
        Page* target = page(pageIndex);
        if (target == nullptr) continue;
        if (auto taken = target->applyModel(pageModel, compare)) result->pages.emplace(pageIndex, std::move(*taken));
    }
    // Compare mode measures against the effective value, not the base. With base 0 and pending 1,
    // a request for 0 is taken and stored as pending 0; differsFromBase then reports no change, so
    // the edit has in effect been undone. The result lists just what was stored.
    const auto take = [&](const auto& cell) {
        const auto& requested = change.*cell.field;
        if (!requested.isSet() || (compare && requested.value() == effective(cell))) return;
        this->*cell.cell = requested.value();
        (*result).*cell.field = requested.value();
    };
    // The check runs before this request's keypanels are applied, so it rests on the type keypanel
    // 0 has at this point.
    if (supportsPanelSettings()) {
        visitSettings([&](const auto& cell) {
            if (available(cell.requirement, Use::Edit)) take(cell);
        });
    }
    // The input gain is the frame's; only the output gain is taken.
    visitGains([&](const auto& cell) {
        if (cell.cell == &Port::outputGain_ && outputGainApplicable()) take(cell);
    });
    // A result without values is dropped here and created again further down if a keypanel took
    // something.
    if (!result->hasValues()) result.reset();

    std::map<std::uint8_t, KeypanelModel> keypanels;
    const std::uint32_t slots = optionSlots();
    for (const auto& [slot, entry] : change.keypanels) {
        if (slot >= slots) continue;
        Keypanel* target = keypanel(slot);
        if (target == nullptr) continue;
        const auto taken = target->applyModel(entry, compare);
        if (!taken) continue;
        keypanels[slot] = *taken;
        // A setup page is shown by at most one of the first eight keypanels.
        // Only a page this request moves displaces another: a record equal to
        // what the port shows (a merged file) changes nothing.
        if (!taken->software.isSet() || slot > 7 || taken->software.value() == Keypanel::noSetupPage) continue;
        // The new owner already holds the page, so it is skipped and every other panel showing
        // that page is cleared and reported as cleared. Swapping pages 2 and 3 between panels 0
        // and 1 works in one request: panel 0 takes 3 and clears panel 1, then panel 1 takes 2,
        // which nobody shows any more.
        for (const auto& [other, panel] : keypanels_) {
            if (other == slot || other >= slots || panel->setupPage() != taken->software.value()) continue;
            panel->setSetupPage(Keypanel::noSetupPage);
            KeypanelModel cleared;
            cleared.software = Keypanel::noSetupPage;
            keypanels[other] = cleared;
        }
    }
    if (!keypanels.empty()) {
        if (!result) result = std::make_unique<PortModel>(index());
        result->keypanels = std::move(keypanels);
    }
    return result;
}

// Plays the request through on a local copy of the shown pages, so nothing on the port changes. It
// mirrors the displacement done in applyModel; a change to one rule needs the same change in the
// other.
Port::SetupPageCheck Port::validateSetupPages(const std::map<std::uint8_t, KeypanelModel>& requested) const {
    if (std::none_of(requested.begin(), requested.end(),
                     [](const auto& entry) { return entry.second.software.isSet(); })) {
        return SetupPagesAccepted;
    }
    const auto guard = configuration_->lock();
    const Keypanel* main = findKeypanel(0);
    if (main != nullptr && !main->isKeypanelType()) return SetupPagesRejected;
    const std::uint32_t slots = optionSlots();
    // The copy starts from the effective page of each keypanel below the option count, so panels
    // the request does not mention still take part in the conflict search.
    std::map<std::uint8_t, std::uint8_t> pages;
    for (const auto& [slot, panel] : keypanels_) {
        if (slot < slots) pages[slot] = panel->setupPage();
    }
    for (const auto& [slot, entry] : requested) {
        if (!entry.software.isSet()) continue;
        const std::uint8_t page = entry.software.value();
        // noSetupPage is the highest accepted value and means that the panel shows none. One bad
        // entry rejects the whole request, not just that slot.
        if (slot > 7 || page > Keypanel::noSetupPage) return SetupPagesRejected;
        pages[slot] = page;
        if (page == Keypanel::noSetupPage) continue;
        for (auto& [other, shown] : pages) {
            if (other != slot && shown == page) {
                shown = Keypanel::noSetupPage;
                break;
            }
        }
    }
    // A port without keypanel 0 counts as showing page 0 there.
    const auto shownOnMain = pages.find(0);
    // The final state decides, not the single steps. If keypanel 0 shows page 2 and the request
    // gives page 2 to slot 1, keypanel 0 ends up with none and the request is rejected. If it also
    // gives page 4 to slot 0, keypanel 0 ends on 4 and it is accepted.
    const std::uint8_t mainPage = shownOnMain != pages.end() ? shownOnMain->second : 0;
    return mainPage == Keypanel::noSetupPage ? SetupPagesRejected : SetupPagesAccepted;
}

// An empty optional leaves a pending gain as it is. Dropping one goes through clearPending.
void Port::setPendingOutputGain(std::optional<std::uint8_t> gain) {
    if (gain) outputGain_ = *gain;
}

void Port::applySelection(const PortModel& selection, bool withPanels, bool notify) {
    if (base() != nullptr) clearPending(selection, withPanels, notify);
}

void Port::clearAllPending(bool notify) {
    if (base() != nullptr) clearPending(selectAllFields(), true, notify);
}

std::unique_ptr<PortModel> Port::clearPending(const PortModel& selection, bool withPanels, bool notify) {
    // Only a pending port holds pending values; a root's values are the frame's.
    if (base() == nullptr) return nullptr;
    const auto guard = configuration_->lock();
    auto result = std::make_unique<PortModel>(index());
    bool changed = false;
    if (withPanels) {
        // Each panel is cleared whether or not notify is set; the flag only decides if its
        // restored values enter the result. Pages receive the flag themselves and do not count as
        // a change here, so a port with nothing but page edits returns null.
        for (const auto& [slot, panel] : keypanels_) {
            if (auto reverted = panel->clearPending()) {
                changed = true;
                if (notify) result->keypanels[slot] = *reverted;
            }
        }
        for (const auto& [index, page] : pages_) page->clearPending(notify);
    }
    // The own bits are cleared in every selected case, but reported only if they differed from the
    // base. The reported value is what the port shows afterwards.
    const auto revertBits = [&](BitSet Port::*bits, BitSet (Port::*effectiveBits)() const,
                                Tessel::Model::OptionalValue<BitSet> PortModel::*field) {
        if (!selected(selection, field)) return;
        BitSet& own = this->*bits;
        if (!own.empty() && own != base()->*bits) {
            (*result).*field = (base()->*effectiveBits)();
            changed = true;
        }
        own.clear();
    };
    revertBits(&Port::gpioInputStatuses_, &Port::gpioInputStatuses, &PortModel::localLogicSetA);
    revertBits(&Port::gpioOutputStatuses_, &Port::gpioOutputStatuses, &PortModel::localLogicSetB);
    const auto revertGains = [&](GainMap Port::*gains, Tessel::Model::OptionalValue<GainMap> PortModel::*field) {
        if (!selected(selection, field)) return;
        GainMap& own = this->*gains;
        // One differing entry is enough to report the base's complete map, because the pending map
        // is dropped as a whole.
        if (!own.empty() && own != base()->*gains) {
            (*result).*field = base()->*gains;
            changed = true;
        }
        own.clear();
    };
    revertGains(&Port::crossPointGains_, &PortModel::crossPointGains);
    revertGains(&Port::partyLineGains_, &PortModel::partyLineGains);
    const auto revertCell = [&](const auto& cell) {
        if (!selected(selection, cell.field)) return;
        // The difference has to be tested before the cell is cleared. With base 80, a pending 90
        // reports 80 and counts as a change, while a pending 80 is cleared without a trace in the
        // result.
        if (differsFromBase(cell.cell)) {
            (*result).*cell.field = (base()->*cell.cell).value();
            changed = true;
        }
        clearCell(this->*cell.cell);
    };
    visitSettings(revertCell);
    visitGains(revertCell);
    // The call stands left of the || so that it runs even when changed is already true. The other
    // way round, short-circuiting would leave the allocation's pending values in place.
    changed = allocation_.takeRevertModel(result->allocation, selection) || changed;
    if (!changed) return nullptr;
    if (notify) configuration_->onPortChanged(PortChangedEventParameters(*result));
    return result;
}

std::unique_ptr<PortModel> Port::pendingChangeModel(const PortModel& selection, bool force) const {
    if (base() == nullptr) return nullptr;
    const auto guard = configuration_->lock();
    auto model = std::make_unique<PortModel>(index());
    const auto pendingGains = [&](GainMap Port::*gains, Tessel::Model::OptionalValue<GainMap> PortModel::*field) {
        // The map goes out complete as soon as it differs from the base anywhere, including
        // entries that match the base.
        if (selected(selection, field) && !(this->*gains).empty() && this->*gains != base()->*gains) {
            (*model).*field = this->*gains;
        }
    };
    pendingGains(&Port::crossPointGains_, &PortModel::crossPointGains);
    pendingGains(&Port::partyLineGains_, &PortModel::partyLineGains);
    visitSettings([&](const auto& cell) {
        if (selected(selection, cell.field) && differsFromBase(cell.cell))
            (*model).*cell.field = (this->*cell.cell).value();
    });
    // The frame takes both gains in one message: a changed gain travels with the other one.
    if (selected(selection, &PortModel::inputGain) && differsFromBase(&Port::inputGain_)) {
        // The partner is the effective gain, pending or from the base, and it is added even if the
        // selection leaves it out. A pending input gain of 90 over a base output gain of 80 sends
        // 90 and 80. With both pending, the second block writes the same pair again.
        model->inputGain = inputGain_.value();
        model->outputGain = outputGain();
    }
    if (selected(selection, &PortModel::outputGain) && differsFromBase(&Port::outputGain_)) {
        model->outputGain = outputGain_.value();
        model->inputGain = inputGain();
    }
    allocation_.pendingChangeModel(selection, model->allocation, force);
    if (!model->hasValues()) return nullptr;
    return model;
}

std::unique_ptr<PortModel> Port::pendingChangeModel() const { return pendingChangeModel(selectAllFields(), false); }

// Covers the same fields as pendingChangeModel. Keypanel and page edits are not included;
// keypanelChangeModels and pageChangeModels report those.
bool Port::hasPendingChanges(const PortModel& selection) const {
    if (base() == nullptr) return false;
    const auto guard = configuration_->lock();
    bool pending = (selected(selection, &PortModel::crossPointGains) && !crossPointGains_.empty() &&
                    crossPointGains_ != base()->crossPointGains_) ||
                   (selected(selection, &PortModel::partyLineGains) && !partyLineGains_.empty() &&
                    partyLineGains_ != base()->partyLineGains_);
    const auto test = [&](const auto& cell) {
        pending = pending || (selected(selection, cell.field) && differsFromBase(cell.cell));
    };
    visitSettings(test);
    visitGains(test);
    return pending || allocation_.hasPendingChanges(selection);
}

bool Port::hasPendingInputGain() const {
    const auto guard = configuration_->lock();
    return differsFromBase(&Port::inputGain_);
}

bool Port::hasPendingOutputGain() const {
    const auto guard = configuration_->lock();
    return differsFromBase(&Port::outputGain_);
}

bool Port::hasPendingPriorityCallMinimumVolume() const {
    const auto guard = configuration_->lock();
    return differsFromBase(&Port::priorityCallMinimumVolume_);
}

std::vector<KeypanelModel> Port::keypanelChangeModels() const {
    std::vector<KeypanelModel> models;
    if (base() == nullptr) return models;
    const auto guard = configuration_->lock();
    const auto any = [this](bool (Keypanel::*test)() const) {
        return std::any_of(keypanels_.begin(), keypanels_.end(),
                           [test](const auto& entry) { return (entry.second.get()->*test)(); });
    };
    // The two kinds of change are tracked apart and handed to each panel, so the records can carry
    // one kind without the other. A changed detected type counts as a type change.
    const bool setupPageChange = any(&Keypanel::hasSetupPageChange);
    const bool typeChange = any(&Keypanel::hasTypeChange) || any(&Keypanel::hasDetectedTypeChange);
    // Once one panel changes, every panel's value is sent, so the frame gets the whole set.
    if (!setupPageChange && !typeChange) return models;
    for (const auto& [slot, panel] : keypanels_)
        models.push_back(panel->pendingChangeModel(setupPageChange, typeChange));
    return models;
}

std::vector<Port::PageModel> Port::pageChangeModels() const {
    std::vector<PageModel> models;
    if (base() == nullptr) return models;
    const auto guard = configuration_->lock();
    const auto any = [this](bool (Page::*test)() const) {
        return std::any_of(pages_.begin(), pages_.end(),
                           [test](const auto& entry) { return (entry.second.get()->*test)(); });
    };
    if (!any(&Page::hasChanges)) return models;
    // Determined over all pages before the first record is built, since a flag change on one page
    // affects what the others send.
    const bool keepEmpty = any(&Page::hasFlagChanges);
    for (const auto& [index, page] : pages_) {
        if (auto model = page->pendingChangeModel(keepEmpty)) models.push_back(std::move(*model));
    }
    return models;
}

// Keeps an update of the base from overriding what the user sees as pending. A field is removed as
// soon as a pending value is set, even one equal to the base. On a root port the update is left
// untouched.
bool Port::removePendingFields(PortModel& update) const {
    if (base() == nullptr) return update.hasValues();
    if (!crossPointGains_.empty()) update.crossPointGains.markSet(false);
    if (!partyLineGains_.empty()) update.partyLineGains.markSet(false);
    const auto unset = [&](const auto& cell) {
        if ((this->*cell.cell).isSet()) (update.*cell.field).markSet(false);
    };
    visitSettings(unset);
    visitGains(unset);
    allocation_.removePendingFields(update.allocation);
    for (auto& [slot, entry] : update.keypanels) {
        if (const Keypanel* pending = findKeypanel(slot)) pending->removePendingFields(entry);
    }
    return update.hasValues();
}

bool Port::removePendingKeyFields(std::uint8_t pageIndex, std::uint8_t keyIndex,
                                  Tessel::Model::KeyModel& update) const {
    // A page or key this port does not hold itself has nothing pending, so the update passes
    // unchanged and the answer is simply whether it carries a value.
    const Page* pending = findPage(pageIndex);
    const Key* key = pending != nullptr ? pending->ownKey(keyIndex) : nullptr;
    return key != nullptr ? key->removePendingFields(update) : update.hasValues();
}

bool Port::copyFrom(const Port& other) {
    const auto guard = configuration_->lock();
    // Everything the snapshot holds must be here before anything is taken.
    for (const auto& [index, page] : other.pages_) {
        // Both checks finish before the first copy, so a missing page or keypanel throws with this
        // port still unchanged. The copies below rely on them: findPage is dereferenced without a
        // test.
        if (findPage(index) == nullptr) throw std::out_of_range("invalid map<K, T> key");
    }
    for (const auto& [slot, panel] : other.keypanels_) {
        if (findKeypanel(slot) == nullptr) throw std::out_of_range("invalid map<K, T> key");
    }
    bool changed = false;
    // As with every copy here, the call comes before || changed, so later entries are still copied
    // once an earlier one has differed.
    for (const auto& [index, page] : other.pages_) changed = findPage(index)->copyFrom(*page) || changed;
    for (const auto& [slot, panel] : other.keypanels_) changed = keypanels_.at(slot)->copyFrom(*panel) || changed;
    const auto copy = [&](const auto& cell) { changed = copyCell(this->*cell.cell, other.*cell.cell) || changed; };
    // Keypanels are copied first because this check reads keypanel 0's type, which is now the
    // snapshot's. The gains follow the allocation in turn, since whether they apply depends on its
    // connection type.
    if (supportsPanelSettings()) {
        visitSettings(copy);
        visitIfbCells(copy);
        changed = allocation_.copyFrom(other.allocation_) || changed;
    }
    visitGains([&](const auto& cell) {
        if (gainApplicable(cell)) copy(cell);
    });
    return changed;
}

// Wraps the change in a port record holding only this slot, so listeners get a single kind of
// event for port and keypanel changes.
void Port::onKeypanelChanged(std::uint8_t slot, const KeypanelModel& change) {
    PortModel model(index());
    model.keypanels[slot] = change;
    configuration_->onPortChanged(PortChangedEventParameters(std::move(model)));
}

void Port::raiseKeyChanged(KeyChangedEventParameters& parameters) {
    // The port index is filled in here, just before the event goes to the configuration.
    parameters.portIndex = index();
    configuration_->onKeyChanged(parameters);
}

void Port::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    const auto guard = configuration_->lock();
    // Items are appended to the caller's list in a fixed order: keypanels, pages, settings, gains,
    // then the allocation. A root port adds none.
    for (const auto& [slot, panel] : keypanels_) panel->generatePreviewItems(items);
    for (const auto& [index, page] : pages_) page->generatePreviewItems(items);
    const auto preview = [&](const auto& cell, std::int32_t itemType) {
        const auto& own = this->*cell.cell;
        if (!own.isSet()) return;
        PreviewChangeItem item = makePreviewItem(cell.previewName, valueText((base()->*cell.cell).value(), cell.text),
                                                 valueText(own.value(), cell.text));
        // Replaces the item type for each cell, so that the output gain can carry 5 while the
        // settings and the input gain carry 4.
        item.itemType = itemType;
        items.push_back(std::move(item));
    };
    visitSettings([&](const auto& cell) { preview(cell, 4); });
    // The output gain has an item type of its own.
    visitGains([&](const auto& cell) { preview(cell, cell.cell == &Port::outputGain_ ? 5 : 4); });
    allocation_.generatePreviewItems(items);
}

} // namespace ArdoVizedo::Model

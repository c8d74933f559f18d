// The configuration's change events: raising them, and how a pending
// configuration passes its base's events on to its session.

#include "api/keypanel_messages.h"
#include "gateway/model/assignment_group.h"
#include "gateway/model/ifb.h"
#include "gateway/model/ifb_special_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/party_line.h"
#include "gateway/model/special_list.h"

#include <exception>

namespace ArdoVizedo::Model {

using Tessel::Model::AssignmentGroupModel;
using Tessel::Model::IFBSpecialListModel;
using Tessel::Model::PartyLineModel;
using Tessel::Model::SpecialListModel;

namespace {

/// Keeps an event argument alive until a queued emission has run.
template <typename T>
std::shared_ptr<T> held(const T& value) {
    // The copies of a queued callable share this one object, which lives as long as one of them
    // does. Subscribers are handed a bare pointer into it, so whatever they need after the
    // emission they must copy.
    return std::make_shared<T>(value);
}

} // namespace

// ---- raising ---------------------------------------------------------------------------------
// Each raise copies its arguments: the emission may wait for the model lock
// to be released.

void IntercomConfiguration::raisePortChanged(const PortChangedEventParameters& parameters) {
    raise([this, arguments = held(parameters)] { portChanged_.Emit(arguments.get()); });
}

void IntercomConfiguration::raiseKeyPanelUpdate(const QuenbyMessages::KeyPanelUpdate& update) {
    raise([this, arguments = held(update)] { keyPanelUpdate_.Emit(arguments.get()); });
}

void IntercomConfiguration::raiseKeyChanged(const KeyChangedEventParameters& parameters) {
    raise([this, arguments = held(parameters)] { keyChanged_.Emit(arguments.get()); });
}

// The list itself is not copied, only its pointer is. It has to outlive a queued emission, and
// subscribers see its state at the time of the emission, while count is the value from the time of
// the raise.
void IntercomConfiguration::raiseFunctionListChanged(const FunctionList* list, int count) {
    raise([this, list, count] { functionListChanged_.Emit(list, count); });
}

void IntercomConfiguration::raiseResourceChanged(const ResourceChangedEventParameters& parameters) {
    raise([this, arguments = held(parameters)] { resourceChanged_.Emit(arguments.get()); });
}

void IntercomConfiguration::raisePartyLineChanged(std::uint16_t index, const PartyLineModel& model) {
    raise([this, index, arguments = held(model)] { partyLineChanged_.Emit(index, arguments.get()); });
}

void IntercomConfiguration::raiseIFBChanged(const IFBChangedEventParameters& parameters) {
    raise([this, arguments = held(parameters)] { ifbChanged_.Emit(arguments.get()); });
}

void IntercomConfiguration::raiseSpecialListChanged(std::uint16_t index, const SpecialListModel& model) {
    raise([this, index, arguments = held(model)] { specialListChanged_.Emit(index, arguments.get()); });
}

void IntercomConfiguration::raiseIFBSpecialListChanged(std::uint16_t index, const IFBSpecialListModel& model) {
    raise([this, index, arguments = held(model)] { ifbSpecialListChanged_.Emit(index, arguments.get()); });
}

void IntercomConfiguration::raiseAssignmentGroupChanged(std::uint16_t index, const AssignmentGroupModel& model) {
    raise([this, index, arguments = held(model)] { assignmentGroupChanged_.Emit(index, arguments.get()); });
}

void IntercomConfiguration::raiseConfigurationEventA() {
    raise([this] { configurationChanged_.Emit(); });
}

// A pending configuration raises this straight from its base's event. No handler with masking
// stands in between, since the event carries no values.
void IntercomConfiguration::raiseConfigurationEventB() {
    raise([this] { capabilitiesChanged_.Emit(); });
}

// ---- changes reported by the entities, and by the base on a pending configuration ------

void IntercomConfiguration::onConfigurationChanged() {
    // Without a base this does nothing, unlike onPortChanged or onKeyChanged, which then raise the
    // change themselves.
    if (base() != nullptr) raiseConfigurationEventA();
}

// Without a base the change goes out as reported. With one, the fields that have a pending value
// here are taken out first, so the session does not see a base value in place of its own edit. If
// the base reports a new output gain while one is pending here, the gain is dropped, and with it
// the IFB events below.
void IntercomConfiguration::onPortChanged(const PortChangedEventParameters& parameters) {
    if (base() == nullptr) {
        raisePortChanged(parameters);
        return;
    }
    // Held to the end of the method, so the pending values and the IFBs are read in one state.
    // Emissions raised below may wait until it is released.
    const auto guard = lock();
    const std::uint16_t portIndex = parameters.port.portIndex();
    const Port* pending = port(portIndex);
    // A port this configuration does not hold ends the matter: the change is dropped, not passed
    // on unmasked.
    if (pending == nullptr) return;
    // A separate copy, because the masking edits it in place and the reported parameters are
    // const.
    PortChangedEventParameters visible(parameters.port);
    const bool carriesValues = pending->removePendingFields(visible.port);
    // The IFBs whose output is this port show its output gain.
    if (visible.port.outputGain.isSet()) {
        // Matrix 0 must exist here. A missing IFB list is tolerated and counts as zero functions,
        // so no IFB is reported.
        const FunctionList* ifbList = matrix(0)->GetFunctionList(IntercomDefinitions::IFB);
        const std::uint16_t ifbCount = ifbList != nullptr ? ifbList->functionCount() : 0;
        for (const auto& [index, ifb] : entities<IFB>()) {
            // Entities can exist beyond the list's current count. With a count of 4, IFB 5 is
            // passed over even if its output is this port.
            if (index >= ifbCount || ifb->output() != portIndex) continue;
            // Only the index and the gain are filled in. This is the kind of report without a
            // difference that onIFBChanged treats separately.
            IFBChangedEventParameters outputGain(index);
            outputGain.outputGain = visible.port.outputGain.value();
            raiseIFBChanged(outputGain);
        }
    }
    // The port's own event follows those of its IFBs, and is left out when the masking removed
    // everything.
    if (carriesValues) raisePortChanged(visible);
}

// Works like onPortChanged, but the masking is done by the port for one key, found by page and key
// index. The change is dropped when the port is not held here or nothing remains of the key.
void IntercomConfiguration::onKeyChanged(const KeyChangedEventParameters& parameters) {
    if (base() == nullptr) {
        raiseKeyChanged(parameters);
        return;
    }
    const auto guard = lock();
    const Port* pending = port(parameters.portIndex);
    if (pending == nullptr) return;
    KeyChangedEventParameters visible = parameters;
    if (pending->removePendingKeyFields(parameters.pageIndex, parameters.keyIndex, visible.key)) {
        raiseKeyChanged(visible);
    }
}

void IntercomConfiguration::onFunctionListChanged(const FunctionList* list, int count) {
    // A null list has no type to look up, so it is passed on as it came, even on a pending
    // configuration.
    if (base() == nullptr || list == nullptr) {
        raiseFunctionListChanged(list, count);
        return;
    }
    const auto guard = lock();
    // The reported list belongs to the base. The session is given this configuration's list of the
    // same type instead, so that it reads pending values too. Throws if there is no matrix 0.
    FunctionList* own = matrices_.at(0)->GetFunctionList(list->functionType());
    if (own == nullptr) {
        raiseFunctionListChanged(list, count);
        return;
    }
    // The trim runs before the raise, and what it returns is added to the reported count: a count
    // of 8 and a return of 2 are raised as 10.
    raiseFunctionListChanged(own, count + own->trimToCount());
}

void IntercomConfiguration::onResourceChanged(const ResourceChangedEventParameters& parameters) {
    if (base() == nullptr) {
        // Nothing leaves while the functions are being populated.
        if (areFunctionsReady()) raiseResourceChanged(parameters);
        return;
    }
    // The matrix index is wider than the map's key. Without this test 256 would be cast to 0 and
    // matched against matrix 0.
    if (parameters.matrixIndex < 0 || parameters.matrixIndex > 0xFF) return;
    const auto guard = lock();
    const auto own = matrices_.find(static_cast<std::uint8_t>(parameters.matrixIndex));
    const FunctionList* list =
        own != matrices_.end() ? own->second->GetFunctionList(parameters.function.functionType()) : nullptr;
    const Function* pending = list != nullptr ? list->ownFunction(parameters.function.functionIndex()) : nullptr;
    // No matrix, no list and no function of its own all end here: there is nothing to mask, so the
    // change passes unaltered. This differs from ports and keys, where a missing port drops the
    // change.
    if (pending == nullptr) {
        raiseResourceChanged(parameters);
        return;
    }
    ResourceChangedEventParameters visible = parameters;
    if (pending->removePendingFields(visible.function)) raiseResourceChanged(visible);
}

// The shared path of the party line, special list, IFB special list and assignment group handlers.
// Entity picks the map to search, and raiseChange is the member that emits the result. The record
// is not const because maskPending edits it in place.
template <class Entity, class Record>
void IntercomConfiguration::forwardEntityChange(std::uint16_t index, Record& record,
                                                void (IntercomConfiguration::*raiseChange)(std::uint16_t,
                                                                                           const Record&)) {
    if (base() == nullptr) {
        (this->*raiseChange)(index, record);
        return;
    }
    // A base entity this configuration does not hold yet (its count has just
    // grown) has nothing to mask; the change waits for the re-layering.
    const auto guard = lock();
    const auto& pending = entities<Entity>();
    const auto found = pending.find(index);
    // The order matters: the entity must be found before it is used, and masked before the raise,
    // which copies the record as it then stands.
    if (found != pending.end() && found->second->maskPending(record)) (this->*raiseChange)(index, record);
}

void IntercomConfiguration::onPartyLineChanged(std::uint16_t index, PartyLineModel& model) {
    forwardEntityChange<PartyLine>(index, model, &IntercomConfiguration::raisePartyLineChanged);
}

void IntercomConfiguration::onSpecialListChanged(std::uint16_t index, SpecialListModel& model) {
    forwardEntityChange<SpecialList>(index, model, &IntercomConfiguration::raiseSpecialListChanged);
}

void IntercomConfiguration::onIFBSpecialListChanged(std::uint16_t index, IFBSpecialListModel& model) {
    forwardEntityChange<IFBSpecialList>(index, model, &IntercomConfiguration::raiseIFBSpecialListChanged);
}

void IntercomConfiguration::onAssignmentGroupChanged(std::uint16_t index, AssignmentGroupModel& model) {
    forwardEntityChange<AssignmentGroup>(index, model, &IntercomConfiguration::raiseAssignmentGroupChanged);
}

void IntercomConfiguration::onIFBChanged(const IFBChangedEventParameters& parameters) {
    if (base() == nullptr) {
        raiseIFBChanged(parameters);
        return;
    }
    // A report without a difference has no fields to mask. It is passed on if it carries a gain
    // and dropped if it does not.
    if (!parameters.difference) {
        if (parameters.outputGain) raiseIFBChanged(parameters);
        return;
    }
    if (!parameters.ifbIndex) return;
    const auto guard = lock();
    const auto& pending = entities<IFB>();
    const auto found = pending.find(*parameters.ifbIndex);
    if (found == pending.end()) return;
    // Built from the index and difference alone. A gain in the reported parameters is left behind,
    // because it was worked out from the base's port and is looked up again below.
    IFBChangedEventParameters visible(*parameters.ifbIndex, *parameters.difference);
    // The result is not needed: HasChanges decides at the end, once the gain has been filled in.
    // The masking must come before the output is read, so that a pending output hides the base's.
    found->second->maskPending(*visible.difference);
    // Reached only when the base's new output survived the masking. Its gain comes from this
    // configuration's port, so a pending gain shows. With 10 ports held, output 12 reports 255.
    if (visible.difference->output.isSet()) {
        // An output port the configuration does not hold has no gain to report.
        const auto outputIndex = visible.difference->output.value();
        const Port* output = outputIndex < portCount() ? port(outputIndex) : nullptr;
        visible.outputGain = output != nullptr ? output->outputGain() : std::uint8_t{255};
    }
    if (visible.HasChanges()) raiseIFBChanged(visible);
}

void IntercomConfiguration::onColorsChanged(const IntercomColorModel& colors) {
    IntercomColorModel visible = colors;
    // The lock covers only the masking and is released before the raise, which works on a copy.
    // Without a base the colours pass unmasked.
    if (base() != nullptr) {
        const auto guard = lock();
        if (!colors_->maskPendingChanges(visible)) return;
    }
    raise([this, arguments = held(visible)] { colorsChanged_.Emit(*arguments); });
}

void IntercomConfiguration::onAlphaQuery(bool& answer, IntercomDefinitions::FunctionType type, std::uint16_t index,
                                         const std::string& text) {
    if (base() == nullptr) {
        // Emitted directly and not through raise: a queued emission would write to answer after
        // this call had returned.
        alphaQuery_.Emit(answer, type, index, text);
        return;
    }
    // A pending configuration answers from its own matrix 0 and overwrites answer, so texts
    // pending here count as well.
    const auto guard = lock();
    answer = matrices_.at(0)->IsAlphaInUse(type, index, text);
}

// ---- a pending configuration's subscriptions to its base ----------------------------------

void IntercomConfiguration::subscribeToBase() {
    // There must be a base. Apart from the alpha query, each callback below copies its arguments
    // on the emitting thread and leaves the handling to onWorker.
    IntercomConfiguration& source = *base();
    // Runs a handler on the worker while this configuration lives. The
    // subscription callbacks themselves run on the root's writer thread and
    // touch nothing of this configuration.
    const auto onWorker = [post = toWorker_, alive = std::weak_ptr<int>(lifeline_),
                           self = this](std::function<void(IntercomConfiguration&)> handle) {
        auto run = [alive, self, handle = std::move(handle)] {
            // self is a raw pointer, so this test must come before it is touched. The weak pointer
            // lets work still queued for a destroyed configuration fall away, but does not keep
            // the configuration alive while a handler runs.
            if (alive.expired()) return;
            // A failed update, such as a lookup of a missing matrix 0, is logged and ends here. It
            // does not reach the worker or the base's emission, and later updates still run.
            try {
                handle(*self);
            } catch (const std::exception& e) {
                self->logStream().error() << "  Error: configuration update failed: " << e.what() << std::endl;
            }
        };
        // With no worker set, the handler runs at once on the emitting thread. toWorker_ was
        // copied when subscribing, so replacing it later does not affect these subscriptions.
        if (post) {
            post(std::move(run));
        } else {
            run();
        }
    };
    const auto keep = [this](auto token) { subscriptions_.push_back(std::move(token)); };

    keep(source.configurationChanged().Subscribe(
        [onWorker] { onWorker([](IntercomConfiguration& self) { self.onConfigurationChanged(); }); }));
    keep(source.capabilitiesChanged().Subscribe(
        [onWorker] { onWorker([](IntercomConfiguration& self) { self.raiseConfigurationEventB(); }); }));
    // The pointer leads into the emission's own copy, which may be gone when the worker gets to
    // it, hence the copy taken here.
    keep(source.portChanged().Subscribe([onWorker](const PortChangedEventParameters* parameters) {
        onWorker([copy = *parameters](IntercomConfiguration& self) { self.onPortChanged(copy); });
    }));
    keep(source.keyPanelUpdate().Subscribe([onWorker](QuenbyMessages::KeyPanelUpdate* update) {
        onWorker([copy = *update](IntercomConfiguration& self) { self.raiseKeyPanelUpdate(copy); });
    }));
    keep(source.keyChanged().Subscribe([onWorker](KeyChangedEventParameters* parameters) {
        onWorker([copy = *parameters](IntercomConfiguration& self) { self.onKeyChanged(copy); });
    }));
    // Here the pointer itself travels to the worker, where onFunctionListChanged reads the list's
    // type. The base's list must still exist by then.
    keep(source.functionListChanged().Subscribe([onWorker](const FunctionList* list, int count) {
        onWorker([list, count](IntercomConfiguration& self) { self.onFunctionListChanged(list, count); });
    }));
    keep(source.resourceChanged().Subscribe([onWorker](ResourceChangedEventParameters* parameters) {
        onWorker([copy = *parameters](IntercomConfiguration& self) { self.onResourceChanged(copy); });
    }));
    // The inner callable is mutable because the handler masks the captured copy in place. The same
    // holds for the other three entity records.
    keep(source.partyLineChanged().Subscribe([onWorker](std::uint16_t index, PartyLineModel* model) {
        onWorker([index, copy = *model](IntercomConfiguration& self) mutable { self.onPartyLineChanged(index, copy); });
    }));
    keep(source.ifbChanged().Subscribe([onWorker](IFBChangedEventParameters* parameters) {
        onWorker([copy = *parameters](IntercomConfiguration& self) { self.onIFBChanged(copy); });
    }));
    keep(source.specialListChanged().Subscribe([onWorker](std::uint16_t index, SpecialListModel* model) {
        onWorker(
            [index, copy = *model](IntercomConfiguration& self) mutable { self.onSpecialListChanged(index, copy); });
    }));
    keep(source.ifbSpecialListChanged().Subscribe([onWorker](std::uint16_t index, IFBSpecialListModel* model) {
        onWorker(
            [index, copy = *model](IntercomConfiguration& self) mutable { self.onIFBSpecialListChanged(index, copy); });
    }));
    keep(source.assignmentGroupChanged().Subscribe([onWorker](std::uint16_t index, AssignmentGroupModel* model) {
        onWorker([index, copy = *model](IntercomConfiguration& self) mutable {
            self.onAssignmentGroupChanged(index, copy);
        });
    }));
    keep(source.colorsChanged().Subscribe([onWorker](const IntercomColorModel& colors) {
        onWorker([copy = colors](IntercomConfiguration& self) { self.onColorsChanged(copy); });
    }));
    // The root asks on the worker and needs the answer at once.
    keep(source.alphaQuery().Subscribe([this](bool& answer, IntercomDefinitions::FunctionType type, std::uint16_t index,
                                              const std::string& text) { onAlphaQuery(answer, type, index, text); }));
    // The re-layering runs like the change handlers, on the worker and under the same catch.
    keep(source.resourceListsReplaced_.Subscribe(
        [onWorker] { onWorker([](IntercomConfiguration& self) { self.relayerResourceLists(); }); }));
}

} // namespace ArdoVizedo::Model

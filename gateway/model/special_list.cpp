/*
 * Keeps a special list as layers: the layer without a base holds what the intercom sent, and a
 * layer above it stores only its own pending entries and reads through to the base for the rest.
 * Requests enter through setValues, which needs a base; pendingChanges then picks the entries that
 * differ from the base, and clearPending drops them. Received data enters through
 * updateFromIntercom, which also decides when the baseless layer is ready for model. For undo,
 * snapshot has to run before setValues, because restore puts back the pending entries recorded at
 * that moment.
 */
#include "gateway/model/special_list.h"

#include "protocol/model/enumerations.h"

#include <string>

namespace ArdoVizedo::Model {

namespace Types = IntercomDefinitions;

const SpecialList::FunctionKey SpecialList::noRelay{0, 0xFF, 0};

namespace {

constexpr std::int32_t kSetupFile = 2;

/// "(none)" for an empty slot (or the special "no assignment" function), else
/// the function type's text and the one-based index.
std::string relayText(const SpecialList::FunctionKey& key) {
    if (key.functionType == Types::SPCL || key.functionType == 0xFF) return "(none)";
    return Tessel::Model::functionTypeText(key.functionType) + " " + std::to_string(key.functionIndex + 1);
}

} // namespace

SpecialList::SpecialList(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<SpecialList> base)
    : MembershipListEntity(owner, index, std::move(base)) {}

// The touched maps are copied with the relays, so a copied snapshot can still be restored.
SpecialList::SpecialList(const SpecialList& other, IntercomConfiguration& owner)
    : MembershipListEntity(other, owner), relays_(other.relays_), touchedPorts_(other.touchedPorts_),
      touchedSlots_(other.touchedSlots_) {}

std::unique_ptr<SpecialList> SpecialList::newSibling() const {
    return std::make_unique<SpecialList>(owner(), index(), sharedBase());
}

// An own entry wins even when it is an empty relay; otherwise the question goes down until a layer
// has no base. Methods here call this while already holding the guard, so owner().lock() must let
// the same thread take it again.
SpecialList::FunctionKey SpecialList::relay(std::uint16_t slot) const {
    const auto guard = owner().lock();
    if (const auto found = relays_.find(slot); found != relays_.end()) return found->second;
    return base() != nullptr ? base()->relay(slot) : noRelay;
}

// Returns just the entries that were taken, or null when there is no base or nothing was taken.
// With a port count of 10, a request naming ports 9 and 10 stores and returns port 9 alone.
std::unique_ptr<SpecialList::RecordType> SpecialList::setValues(const RecordType& request, bool raiseEvent,
                                                                bool onlyIfDifferent) {
    if (base() == nullptr) return nullptr;
    const auto guard = owner().lock();
    auto taken = std::make_unique<RecordType>();
    const std::uint16_t ports = owner().portCount();
    for (const auto& [port, value] : request.members) {
        const bool member = value != 0;
        if (port >= ports || (onlyIfDifferent && isMember(port) == member)) continue;
        memberships_.insert_or_assign(port, member);
        taken->members.insert_or_assign(port, flagByte(member));
    }
    if (usesRelays()) {
        for (const auto& [slot, key] : request.functions) {
            if (slot >= relaySlots) continue;
            const FunctionKey shown = relay(slot);
            // relay() answers noRelay both for a slot held as empty and for one no layer holds, so
            // equality proves nothing there: a slot showing type 0xFF takes the request even with
            // onlyIfDifferent.
            if (onlyIfDifferent && shown.functionType != 0xFF && shown == key) continue;
            relays_.insert_or_assign(slot, key);
            taken->functions.insert_or_assign(slot, key);
        }
    }
    if (!taken->hasValues()) return nullptr;
    if (raiseEvent) owner().raiseSpecialListChanged(index(), *taken);
    return taken;
}

// Collects what will show once the own entries are gone, which is the base's value and not the
// dropped one. The comparison has to come before relays_ is cleared. No lock is taken here;
// clearPending already holds it.
SpecialList::RecordType SpecialList::discard() {
    RecordType dropped;
    discardMemberships(dropped);
    if (base() != nullptr) {
        // All three fields count: a relay moved to another matrix is a change.
        for (const auto& [slot, key] : relays_) {
            const FunctionKey under = base()->relay(slot);
            if (under != key) dropped.functions.insert_or_assign(slot, under);
        }
    }
    relays_.clear();
    return dropped;
}

// Without a base the entries are received data, so they are left alone.
void SpecialList::clearPending(bool raiseEvent) {
    if (base() == nullptr) return;
    const auto guard = owner().lock();
    RecordType dropped = discard();
    if (raiseEvent && dropped.hasValues()) owner().onSpecialListChanged(index(), dropped);
}

std::unique_ptr<SpecialList::RecordType> SpecialList::pendingChanges() const {
    if (base() == nullptr) return nullptr;
    const auto guard = owner().lock();
    auto changes = std::make_unique<RecordType>();
    const std::uint16_t ports = owner().portCount();
    for (const auto& [port, member] : memberships_) {
        // An entry can be stored and still change nothing: adding port 3 when the base already has
        // it as a member leaves a pending true that is not sent.
        if (port < ports && base()->isMember(port) != member) changes->members.insert_or_assign(port, flagByte(member));
    }
    for (const auto& [slot, key] : relays_) {
        if (base()->relay(slot) != key) changes->functions.insert_or_assign(slot, key);
    }
    return changes->hasValues() ? std::move(changes) : nullptr;
}

std::unique_ptr<SpecialList::RecordType> SpecialList::model() {
    // The wait comes before the lock, so the lock is not held here while updateFromIntercom, which
    // needs one too, delivers the data.
    if (!waitForData()) return nullptr;
    const auto guard = owner().lock();
    auto model = std::make_unique<RecordType>();
    const std::uint16_t ports = owner().portCount();
    for (std::uint32_t port = 0; port < ports; ++port) {
        // Members alone are listed, so a port missing from the record is a non-member. Relays
        // differ: each slot is written, empty ones included.
        if (isMember(static_cast<std::uint16_t>(port)))
            model->members.insert_or_assign(static_cast<std::uint16_t>(port), 1);
    }
    if (usesRelays()) {
        for (std::uint16_t slot = 0; slot < relaySlots; ++slot) model->functions.insert_or_assign(slot, relay(slot));
    }
    return model;
}

void SpecialList::updateFromIntercom(const RecordType& received) {
    const auto guard = owner().lock();
    RecordType changes;
    const std::uint16_t ports = owner().portCount();
    for (const auto& [port, value] : received.members) {
        if (port >= ports) break;
        const bool member = value != 0;
        // A first arrival only fills the map and is no change. If port 3 is held as false and a 1
        // arrives, the change record gets port 3 with the new flag.
        const auto [held, added] = memberships_.try_emplace(port, member);
        if (!added && held->second != member) changes.members.insert_or_assign(port, flagByte(member));
        held->second = member;
    }
    // An empty slot arrives as the key of no function and is kept as such: it
    // is a received value like any other.
    for (const auto& [slot, key] : received.functions) {
        if (slot >= relaySlots) continue;
        relays_.insert_or_assign(slot, key);
        changes.functions.insert_or_assign(slot, key);
    }
    if (base() != nullptr) return;
    // Until the list is ready, values are stored without an event; afterwards the changes are
    // announced and readiness needs no second check.
    if (data_.isDataReady()) {
        if (changes.hasValues()) owner().onSpecialListChanged(index(), changes);
        return;
    }
    // A setup file holds relays only when it has the block for them, and
    // nothing arrives later to complete them: its memberships are enough.
    const bool relaysKnown = !usesRelays() || relays_.size() == relaySlots || owner().sourceType() == kSetupFile;
    // Map keys are unique, so as many entries below the port count as there are ports means that
    // none is missing. Entries at or beyond the count, left from a larger one, are not counted.
    const auto portsHeld = std::distance(memberships_.begin(), memberships_.lower_bound(ports));
    if (portsHeld == ports && relaysKnown) data_.setDataReady(true);
}

// Removes what an own entry hides, whatever its value, and tells whether anything visible remains.
// Without a base nothing is hidden.
bool SpecialList::maskPending(RecordType& change) const {
    if (base() == nullptr) return change.hasValues();
    const auto guard = owner().lock();
    for (const auto& [port, member] : memberships_) change.members.erase(port);
    for (const auto& [slot, key] : relays_) change.functions.erase(slot);
    return change.hasValues();
}

// Records the own value of each named port and slot, not the value shown, so that restore can tell
// "nothing was pending" from "false was pending". Out-of-range entries are skipped as in
// setValues.
std::unique_ptr<SpecialList> SpecialList::snapshot(const RecordType& request) const {
    const auto guard = owner().lock();
    auto kept = newSibling();
    const std::uint16_t ports = owner().portCount();
    for (const auto& [port, value] : request.members) {
        if (port >= ports) continue;
        const auto own = memberships_.find(port);
        kept->touchedPorts_[port] = own != memberships_.end() ? std::optional(own->second) : std::nullopt;
    }
    if (usesRelays()) {
        for (const auto& [slot, key] : request.functions) {
            if (slot >= relaySlots) continue;
            const auto own = relays_.find(slot);
            kept->touchedSlots_[slot] = own != relays_.end() ? std::optional(own->second) : std::nullopt;
        }
    }
    return kept;
}

// If port 5 had no pending entry before the change, its entry is erased and the event carries what
// the base shows for it. Each touched entry is reported, even if its value is the same as before;
// an empty snapshot raises nothing and gives false.
bool SpecialList::restore(const SpecialList& snapshot) {
    const auto guard = owner().lock();
    RecordType shown;
    for (const auto& [port, kept] : snapshot.touchedPorts_) {
        if (kept) {
            memberships_.insert_or_assign(port, *kept);
        } else {
            memberships_.erase(port);
        }
        shown.members.insert_or_assign(port, flagByte(isMember(port)));
    }
    for (const auto& [slot, kept] : snapshot.touchedSlots_) {
        if (kept) {
            relays_.insert_or_assign(slot, *kept);
        } else {
            relays_.erase(slot);
        }
        shown.functions.insert_or_assign(slot, relay(slot));
    }
    if (!shown.hasValues()) return false;
    owner().raiseSpecialListChanged(index(), shown);
    return true;
}

bool SpecialList::copyOwnValues(const SpecialList& other) {
    // Compared before the assignment, since afterwards the two maps are always equal.
    const bool changed = relays_ != other.relays_;
    relays_ = other.relays_;
    return changed;
}

// Slots are shown one-based, so slot 0 reads "-Relay[1]". The old text comes from the base, so
// this is for layers that have one.
void SpecialList::ownPreviewItems(PreviewChangeItems& items) const {
    for (const auto& [slot, key] : relays_) {
        items.push_back(makePreviewItem("-Relay[" + std::to_string(slot + 1) + "]", relayText(base()->relay(slot)),
                                        relayText(relay(slot))));
    }
}

} // namespace ArdoVizedo::Model

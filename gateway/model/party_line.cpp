/*
 * Holds a line's member, talk and listen flags per port, plus two tallies, in layers: a root that
 * updateFromIntercom() fills with received data, and party lines over it whose set cells are
 * pending changes. An unset cell reads as the base's, so a request stored by setValues() shows at
 * once, while pendingChanges() reduces it to what differs from the base. To undo one request,
 * snapshot() has to run before setValues() and restore() after it. Readers building a record wait
 * until updateReadiness() has found every port filled. Flags and tallies are shared under the
 * owner's lock, which private helpers such as discard() expect to be held already.
 */
#include "gateway/model/party_line.h"

#include <string>

namespace ArdoVizedo::Model {

using Entry = PartyLinePortParticipant::Entry;

namespace {

constexpr std::int32_t kLiveIntercom = 1;

// An unset flag counts as off, so callers can compare a flag that was never received with a
// received 0 and see no change.
bool flagOn(const PropertyCell<std::uint8_t>& field) { return field.isSet() && field.value() != 0; }

} // namespace

// ---- one port's flags ----------------------------------------------------------------

std::optional<Entry> PartyLinePortParticipant::setValues(const Entry& entry, bool onlyIfDifferent,
                                                         const PartyLinePortParticipant& base, bool& refusedMember) {
    Entry result;
    // The whole cell is kept, not just its value: a refused membership must go back to unset,
    // where it reads as the base's, and not to a pending 0.
    const PropertyCell<std::uint8_t> memberBefore = member_;
    if (entry.member.isSet()) {
        member_ = flagByte(entry.member.value() != 0);
        result.member = member_.value();
    }
    // The intercom knows membership only through talk and listen: a membership
    // they would not carry is refused rather than shown and never sent.
    const auto finish = [&](bool report) -> std::optional<Entry> {
        // This has to run after talk and listen are stored, since it compares membership with
        // their effective values. With a base that is all off, member 1, talk 0, listen 0 gives
        // true against false: the membership is taken back, while the two zeros stay taken and
        // reported. With talk 1 both sides are true and the membership stands.
        if (entry.member.isSet() && (member_.value() != 0) != (isTalker(&base) || isListener(&base))) {
            member_ = memberBefore;
            result.member.reset();
            refusedMember = true;
        }
        return report ? std::optional(result) : std::nullopt;
    };
    if (member_.isSet() && member_.value() == 0 && !onlyIfDifferent) {
        // Removing a member silences it, whatever the entry says about talk and listen.
        talk_ = 0;
        listen_ = 0;
        result.talk = 0;
        result.listen = 0;
        // The membership check can be left out here: member, talk and listen are all an own 0 now,
        // so they agree whatever the base holds.
        return result;
    }
    bool listenHandled = false;
    if (!onlyIfDifferent || isListener(&base) != flagOn(entry.listen)) {
        if (entry.listen.isSet()) {
            listen_ = flagByte(entry.listen.value() != 0);
            result.listen = listen_.value();
        }
        listenHandled = true;
    }
    // Talk already shows the requested state, so no pending cell is made for it. The membership
    // check still runs, and only a handled listen flag makes the entry worth reporting.
    if (onlyIfDifferent && isTalker(&base) == flagOn(entry.talk)) return finish(listenHandled);
    if (entry.talk.isSet()) {
        talk_ = flagByte(entry.talk.value() != 0);
        result.talk = talk_.value();
    }
    return finish(true);
}

std::optional<Entry> PartyLinePortParticipant::clearPending(const PartyLinePortParticipant& base) {
    Entry result;
    visitCells([&](const char*, auto cell, auto field, auto) {
        auto& own = this->*cell;
        const auto& under = base.*cell;
        // The result tells listeners what the port shows once the pending flag is gone. Own talk 1
        // over base talk 0 reports talk 0; own talk 1 over base talk 1 reports nothing. The
        // comparison must come before the cell is cleared.
        if (own.isSet() && own.value() != under.value()) (result.*field).set(flagByte(flagOn(under)));
        clearCell(own);
    });
    return result.hasValues() ? std::optional(result) : std::nullopt;
}

// Membership is not looked at: a differing member flag alone yields nothing to send.
std::optional<Entry> PartyLinePortParticipant::pendingChanges(const PartyLinePortParticipant& base) const {
    Entry change;
    if (talk_.isSet() && talk_.value() != base.talk_.value()) {
        change.talk = talk_.value();
        // The partner flag is filled with its effective value, so sending one change does not
        // switch the other off. Over a base with talk 0 and listen 1, a pending talk 1 gives talk
        // 1, listen 1. If both flags differ, this branch covers both, as the own listen flag is
        // read first.
        change.listen = flagByte(isListener(&base));
    } else if (listen_.isSet() && listen_.value() != base.listen_.value()) {
        change.listen = listen_.value();
        change.talk = flagByte(isTalker(&base));
    } else {
        return std::nullopt;
    }
    return change;
}

std::optional<Entry> PartyLinePortParticipant::updateFromIntercom(const Entry& entry) {
    Entry changes;
    visitCells([&](const char*, auto cell, auto field, auto) {
        const auto& received = entry.*field;
        if (!received.isSet()) return;
        auto& own = this->*cell;
        const bool before = flagOn(own);
        // The cell is set even when the state stays off, because readiness depends on flags being
        // set. A first received 0 therefore counts as data but is not reported as a change.
        own = flagByte(received.value() != 0);
        if (flagOn(own) != before) changes.*field = own;
    });
    return changes.hasValues() ? std::optional(changes) : std::nullopt;
}

std::optional<Entry> PartyLinePortParticipant::restore(const PartyLinePortParticipant& snapshot, CellMask mask,
                                                       const PartyLinePortParticipant& base) {
    Entry shown;
    std::size_t position = 0;
    visitCells([&](const char*, auto cell, auto field, auto) {
        // The position advances for skipped cells too, since mask bits follow the order of
        // visitCells().
        if (!mask.test(position++)) return;
        auto& own = this->*cell;
        const auto& kept = snapshot.*cell;
        // Must be read before the assignment below overwrites the cell. A flag pending now but
        // unset in the snapshot was added in between; after the assignment its effective value is
        // the base's, and that is what gets reported.
        const bool dropped = own.isSet() && !kept.isSet();
        own = kept;
        if (kept.isSet()) {
            shown.*field = kept;
        } else if (dropped) {
            (shown.*field).set(flagByte(effective(cell, &base)));
        }
    });
    return shown.hasValues() ? std::optional(shown) : std::nullopt;
}

void PartyLinePortParticipant::maskPending(Entry& entry) const {
    visitCells([&](const char*, auto cell, auto field, auto) {
        // A pending flag hides the base's, so a change underneath it is not visible on this layer.
        if ((this->*cell).isSet()) (entry.*field).markSet(false);
    });
}

CellMask PartyLinePortParticipant::touchedBy(const Entry& entry) {
    CellMask mask;
    // Bits 0, 1 and 2 must stay in step with the first three cells of visitCells(). Member also
    // marks talk and listen because a removal sets both to 0. The transient flags are never
    // marked, so restore() leaves them alone.
    mask.set(0, entry.member.isSet());
    mask.set(1, entry.talk.isSet() || entry.member.isSet());
    mask.set(2, entry.listen.isSet() || entry.member.isSet());
    return mask;
}

// ---- the party line ------------------------------------------------------------------------

PartyLine::PartyLine(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<PartyLine> base)
    : ResourceListEntity(owner, index, base), memberData_(base ? &base->memberData_ : nullptr, owner) {}

PartyLine::PartyLine(const PartyLine& other, IntercomConfiguration& owner)
    : ResourceListEntity(other, owner), participants_(other.participants_), localTally_(other.localTally_),
      trunkTally_(other.trunkTally_), memberData_(other.memberData_), touchedPorts_(other.touchedPorts_),
      touchedTallies_(other.touchedTallies_) {}

// The sibling shares owner, index and base but starts with no participants or tallies of its own,
// which lets snapshot() fill in just what a request concerns.
std::unique_ptr<PartyLine> PartyLine::newSibling() const {
    return std::make_unique<PartyLine>(owner(), index(), sharedBase());
}

// The pointer leads into the map: inserting other ports keeps it valid, but copyFrom() replaces
// the contents, so use it only under the lock.
const PartyLinePortParticipant* PartyLine::findParticipant(std::uint16_t port) const {
    const auto found = participants_.find(port);
    return found != participants_.end() ? &found->second : nullptr;
}

// A participant created here has every flag unset, so on a pending layer it still reads as the
// base until something is stored.
PartyLinePortParticipant& PartyLine::participant(std::uint16_t port) { return participants_[port]; }

const PartyLinePortParticipant& PartyLine::baseParticipant(std::uint16_t port) const {
    // One shared, constant participant with all flags unset stands in for a missing one. Callers
    // get a reference without a null check, and the base's map is not changed by a lookup.
    static const PartyLinePortParticipant none;
    const PartyLinePortParticipant* under = base() != nullptr ? base()->findParticipant(port) : nullptr;
    return under != nullptr ? *under : none;
}

bool PartyLine::tallies() const { return owner().capabilities().supportsPartyLineTallies(); }

// buildModel() calls this while holding the owner's lock, so the lock must allow the same thread
// to take it again.
bool PartyLine::localTally() const {
    const auto guard = owner().lock();
    return shownValue(*this, &PartyLine::localTally_, std::uint8_t{0}) != 0;
}

bool PartyLine::trunkTally() const {
    const auto guard = owner().lock();
    return shownValue(*this, &PartyLine::trunkTally_, std::uint8_t{0}) != 0;
}

std::unique_ptr<PartyLine::RecordType> PartyLine::setValues(const RecordType& request, bool raiseEvent,
                                                            bool onlyIfDifferent) {
    // A root holds received data only, so requests are not taken there.
    if (base() == nullptr) return nullptr;
    const auto guard = owner().lock();
    auto taken = std::make_unique<RecordType>();
    bool stored = false;
    const std::uint16_t ports = owner().portCount();
    for (const auto& [port, entry] : request.members) {
        if (port >= ports) continue;
        bool refusedMember = false;
        if (auto result = participant(port).setValues(entry, onlyIfDifferent, baseParticipant(port), refusedMember)) {
            taken->members.insert_or_assign(port, *result);
            stored = true;
        }
        if (refusedMember) {
            // Ports count from 0 inside and from 1 in messages: port 0 is reported as Port[1].
            warnRefused(("-Port[" + std::to_string(port + 1) + "] membership").c_str(),
                        "without matching talk and listen cannot be sent");
        }
    }
    if (tallies()) {
        visitCells([&](const char*, auto cell, auto field, auto fallback) {
            const auto requested = normalizedFlag(request.*field);
            if (!requested.isSet()) return;
            // Skipping an equal value avoids a pending cell that would hide later base changes of
            // this tally.
            if (onlyIfDifferent && shownValue(*this, cell, fallback) == requested.value()) return;
            this->*cell = requested;
            (*taken).*field = requested;
            stored = true;
        });
    }
    if (raiseEvent && taken->hasValues()) owner().raisePartyLineChanged(index(), *taken);
    return stored ? std::move(taken) : nullptr;
}

// The caller must hold the lock. On a pending layer the participants stay in the map with all
// flags unset; on a root they are not touched, and only the tallies are handled.
PartyLine::RecordType PartyLine::discard() {
    RecordType dropped;
    if (base() != nullptr) {
        for (auto& [port, participant] : participants_) {
            if (auto entry = participant.clearPending(baseParticipant(port)))
                dropped.members.insert_or_assign(port, *entry);
        }
    }
    discardPendingCells(*this, dropped);
    return dropped;
}

void PartyLine::clearPending(bool raiseEvent) {
    if (base() == nullptr) return;
    const auto guard = owner().lock();
    RecordType dropped = discard();
    if (raiseEvent && dropped.hasValues()) owner().onPartyLineChanged(index(), dropped);
}

std::unique_ptr<PartyLine::RecordType> PartyLine::pendingChanges() const {
    if (base() == nullptr) return nullptr;
    const auto guard = owner().lock();
    auto changes = std::make_unique<RecordType>();
    const std::uint16_t ports = owner().portCount();
    for (const auto& [port, participant] : participants_) {
        // The map is ordered by port, so no later entry can be within the port count either.
        if (port >= ports) break;
        if (auto entry = participant.pendingChanges(baseParticipant(port)))
            changes->members.insert_or_assign(port, *entry);
    }
    visitCells([&](const char*, auto cell, auto field, auto) {
        const auto& own = this->*cell;
        if (own.isSet() && own.value() != (base()->*cell).value()) (*changes).*field = own;
    });
    return changes->hasValues() ? std::move(changes) : nullptr;
}

std::unique_ptr<PartyLine::RecordType> PartyLine::buildModel(bool withTransients) {
    // The wait comes before the lock is taken: updateFromIntercom() needs that lock to deliver the
    // data being waited for.
    if (!waitForData(withTransients ? data_ : memberData_, dataWaitSeconds)) return nullptr;
    const auto guard = owner().lock();
    auto model = std::make_unique<RecordType>();
    const std::uint16_t ports = owner().portCount();
    for (std::uint32_t index = 0; index < ports; ++index) {
        const auto port = static_cast<std::uint16_t>(index);
        const PartyLinePortParticipant* own = findParticipant(port);
        const PartyLinePortParticipant& under = baseParticipant(port);
        const PartyLinePortParticipant& shown = own != nullptr ? *own : under;
        // With an own participant, unset flags fall through to the base's. Without one, the base's
        // participant is itself the one shown, and nothing lies below it.
        const PartyLinePortParticipant* below = own != nullptr ? &under : nullptr;
        Entry entry;
        if (shown.isMember(below)) {
            entry.member = 1;
            entry.talk = flagByte(shown.isTalker(below));
            entry.listen = flagByte(shown.isListener(below));
        }
        // Transient state is reported for ports that are not members too. Such a port with only
        // transient talk on gets keyTalk 1 and keyListen 0, with member, talk and listen left
        // unset.
        if (withTransients && (shown.isTransientTalker(below) || shown.isTransientListener(below))) {
            entry.keyTalk = flagByte(shown.isTransientTalker(below));
            entry.keyListen = flagByte(shown.isTransientListener(below));
        }
        if (entry.hasValues()) model->members.insert_or_assign(port, entry);
    }
    if (tallies()) {
        model->localTally = flagByte(localTally());
        model->trunkTally = flagByte(trunkTally());
    }
    return model;
}

std::unique_ptr<PartyLine::RecordType> PartyLine::model() { return buildModel(false); }

std::unique_ptr<PartyLine::RecordType> PartyLine::completeModel() { return buildModel(true); }

void PartyLine::updateFromIntercom(const RecordType& received) {
    const auto guard = owner().lock();
    RecordType changes;
    const std::uint16_t ports = owner().portCount();
    for (const auto& [port, entry] : received.members) {
        if (port >= ports) break;
        if (auto changed = participant(port).updateFromIntercom(entry))
            changes.members.insert_or_assign(port, *changed);
    }
    visitCells([&](const char*, auto cell, auto field, auto) {
        const auto& value = received.*field;
        if (!value.isSet()) return;
        auto& own = this->*cell;
        const bool before = flagOn(own);
        own = flagByte(value.value() != 0);
        if (flagOn(own) != before) changes.*field = own;
    });
    if (base() != nullptr) return;
    // Changes are announced only once the complete data was ready. Checking before
    // updateReadiness() keeps the update that completes the first load from being announced as a
    // change.
    if (data_.isDataReady() && changes.hasValues()) owner().onPartyLineChanged(index(), changes);
    updateReadiness();
}

void PartyLine::updateReadiness() {
    // Only a live source has to deliver the transient flags before the data counts as complete.
    const bool live = owner().sourceType() == kLiveIntercom;
    const std::uint16_t ports = owner().portCount();
    bool members = !tallies() || (localTally_.isSet() && trunkTally_.isSet());
    bool complete = members;
    std::uint32_t expected = 0;
    for (const auto& [port, participant] : participants_) {
        // The ports must run from 0 without a gap. With 4 ports and entries for 0, 1 and 3, the
        // walk stops at 3 while 2 is expected; 2 is not 4, so nothing becomes ready.
        if (port >= ports || port != expected) break;
        ++expected;
        members = members && participant.hasMemberData();
        complete = complete && participant.hasCompleteData(live);
    }
    if (expected != ports) return;
    if (complete && !data_.isDataReady()) data_.setDataReady(true);
    if (members && !memberData_.isDataReady()) memberData_.setDataReady(true);
}

bool PartyLine::maskPending(RecordType& change) const {
    if (base() == nullptr) return change.hasValues();
    const auto guard = owner().lock();
    decltype(change.members) visible;
    // Entries are taken by copy and collected anew, so a port whose flags are all hidden drops out
    // of the change. Talk 0 and listen 1 over a pending talk leaves listen 1 alone.
    for (auto [port, entry] : change.members) {
        if (const PartyLinePortParticipant* own = findParticipant(port)) own->maskPending(entry);
        if (entry.hasValues()) visible.insert_or_assign(port, entry);
    }
    change.members = std::move(visible);
    maskPendingFields(*this, change);
    return change.hasValues();
}

std::unique_ptr<PartyLine> PartyLine::snapshot(const RecordType& request) const {
    const auto guard = owner().lock();
    auto kept = newSibling();
    const std::uint16_t ports = owner().portCount();
    for (const auto& [port, entry] : request.members) {
        if (port >= ports) continue;
        const PartyLinePortParticipant* own = findParticipant(port);
        // An empty participant records that nothing was pending on the port. restore() needs it to
        // unset the flags the request added; a port without an entry would be skipped.
        kept->participants_.insert_or_assign(port, own != nullptr ? *own : PartyLinePortParticipant());
        kept->touchedPorts_[port] |= PartyLinePortParticipant::touchedBy(entry);
    }
    if (tallies()) {
        kept->localTally_ = localTally_;
        kept->trunkTally_ = trunkTally_;
        kept->touchedTallies_ = carriedCells<PartyLine>(request);
    }
    return kept;
}

bool PartyLine::restore(const PartyLine& snapshot) {
    const auto guard = owner().lock();
    RecordType shown;
    // Only flags the request could touch go back, so pending changes made to other ports or flags
    // since the snapshot survive.
    for (const auto& [port, mask] : snapshot.touchedPorts_) {
        const PartyLinePortParticipant* kept = snapshot.findParticipant(port);
        if (kept == nullptr) continue;
        if (auto entry = participant(port).restore(*kept, mask, baseParticipant(port))) {
            shown.members.insert_or_assign(port, *entry);
        }
    }
    if (tallies()) restoreReportedCells(*this, snapshot, snapshot.touchedTallies_, shown);
    if (!shown.hasValues()) return false;
    owner().raisePartyLineChanged(index(), shown);
    return true;
}

bool PartyLine::copyFrom(const PartyLine& other) {
    const auto guard = owner().lock();
    bool changed = participants_ != other.participants_;
    participants_ = other.participants_;
    // copyCells() stands first so that it always runs; behind a true changed, the short circuit
    // would leave the tallies uncopied.
    return copyCells(*this, other) || changed;
}

void PartyLine::resetRoot(bool completeToo) {
    const auto guard = owner().lock();
    discard();
    // When only the member data is reset, data_ stays ready: completeModel() still answers and
    // changes are still announced, while model() waits for the next updateReadiness() that finds
    // the member data filled.
    if (completeToo) data_.resetDataReady();
    memberData_.resetDataReady();
}

// The call is passed down to the root, as the reset applies to received data; pending changes
// above it are kept.
void PartyLine::resetDataReady() {
    if (base() != nullptr) {
        base()->resetDataReady();
        return;
    }
    resetRoot(true);
}

void PartyLine::resetMemberDataReady() {
    if (base() != nullptr) {
        base()->resetMemberDataReady();
        return;
    }
    resetRoot(false);
}

void PartyLine::notifyWaiters() {
    // model() waits on memberData_ and completeModel() on data_, so both need waking.
    data_.notifyWaiters();
    memberData_.notifyWaiters();
}

void PartyLine::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    const auto guard = owner().lock();
    for (const auto& [port, participant] : participants_) {
        const PartyLinePortParticipant& under = baseParticipant(port);
        const std::string name = "-Port[" + std::to_string(port + 1) + "] ";
        // Each pending flag is listed, even one equal to the base's that pendingChanges() would
        // leave out. Membership gets no item of its own.
        if (participant.talk().isSet()) {
            items.push_back(makePreviewItem(name + "Talk", under.talk().value() != 0, participant.talk().value() != 0));
        }
        if (participant.listen().isSet()) {
            items.push_back(
                makePreviewItem(name + "Listen", under.listen().value() != 0, participant.listen().value() != 0));
        }
    }
    visitCells([&](const char* name, auto cell, auto, auto) {
        const auto& own = this->*cell;
        if (own.isSet()) items.push_back(makePreviewItem(name, (base()->*cell).value() != 0, own.value() != 0));
    });
}

} // namespace ArdoVizedo::Model

/*
 * Keeps one list's memberships and two cells in layers: a root, whose base() is null, and a
 * pending list whose own entries hide those of its base. updateFromIntercom stores received values
 * and, on the root, marks the data ready, which model() waits for. Edits enter through setValues,
 * leave through pendingChanges as differences from the base, and are dropped by clearPending.
 * snapshot and restore undo one request and leave alone the pending values it did not name. The
 * owner's lock guards this shared state.
 */
#include "gateway/model/ifb_special_list.h"

#include "protocol/model/enumerations.h"

#include <iterator>
#include <string>

namespace ArdoVizedo::Model {

IFBSpecialList::IFBSpecialList(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<IFBSpecialList> base)
    : MembershipListEntity(owner, index, std::move(base)) {}

// The touched marks are copied too, so restore() works from a copied snapshot as from the first
// one.
IFBSpecialList::IFBSpecialList(const IFBSpecialList& other, IntercomConfiguration& owner)
    : MembershipListEntity(other, owner), remoteTally_(other.remoteTally_), listenSource_(other.listenSource_),
      touchedIfbs_(other.touchedIfbs_), touchedCells_(other.touchedCells_) {}

// Shares owner, index and base with this list but takes over none of its pending values;
// snapshot() fills in what it needs.
std::unique_ptr<IFBSpecialList> IFBSpecialList::newSibling() const {
    return std::make_unique<IFBSpecialList>(owner(), index(), sharedBase());
}

bool IFBSpecialList::remoteTally() const {
    const auto guard = owner().lock();
    return shownValue(*this, &IFBSpecialList::remoteTally_, std::uint8_t{0}) != 0;
}

std::uint16_t IFBSpecialList::listenSource() const {
    const auto guard = owner().lock();
    return shownValue(*this, &IFBSpecialList::listenSource_, noPort);
}

// Gives 0 while matrix 0 or its IFB list is missing, so model() then lists no members and
// updateFromIntercom stores none.
std::uint16_t IFBSpecialList::ifbFunctionCount() const {
    const VizedoMatrix* matrix0 = owner().matrix(0);
    const FunctionList* ifbs = matrix0 != nullptr ? matrix0->GetFunctionList(IntercomDefinitions::IFB) : nullptr;
    return ifbs != nullptr ? ifbs->functionCount() : 0;
}

std::unique_ptr<IFBSpecialList::RecordType> IFBSpecialList::setValues(const RecordType& requested, bool raiseEvent,
                                                                      bool onlyIfDifferent) {
    // Edits belong to a pending list; a root has no base and refuses them.
    if (base() == nullptr) return nullptr;
    const auto guard = owner().lock();
    RecordType request = requested;
    request.trunkTally = normalizedFlag(requested.trunkTally);
    auto taken = std::make_unique<RecordType>();
    const std::uint16_t ifbs = owner().ifbCount();
    for (const auto& [ifb, value] : request.members) {
        const bool member = value != 0;
        // An IFB out of range is passed over by itself and the rest of the request still counts:
        // with 10 IFBs, index 9 is taken and 10 is not. Under onlyIfDifferent a membership that
        // already shows is left out as well.
        if (ifb >= ifbs || (onlyIfDifferent && isMember(ifb) == member)) continue;
        memberships_.insert_or_assign(ifb, member);
        taken->members.insert_or_assign(ifb, flagByte(member));
    }
    // A value the intercom cannot take is refused, not shown and then never sent.
    const auto take = [&](auto cell, auto field, auto fallback, bool usable, const char* name) {
        const auto& value = request.*field;
        // This test comes before the support check, so under onlyIfDifferent a request for the
        // value already shown gives no warning.
        if (onlyIfDifferent && shownValue(*this, cell, fallback) == value.value()) return;
        if (!usable) {
            warnRefused(name, "is not supported by the intercom");
            return;
        }
        this->*cell = value;
        (*taken).*field = value;
    };
    if (request.trunkTally.isSet()) {
        take(&IFBSpecialList::remoteTally_, &RecordType::trunkTally, std::uint8_t{0}, usesRemoteTally(), "RemoteTally");
    }
    // A port that fails isPortOrNone is skipped silently; take() warns just for values the
    // intercom does not support.
    if (request.listenSource.isSet() && isPortOrNone(request.listenSource.value(), owner().portCount())) {
        take(&IFBSpecialList::listenSource_, &RecordType::listenSource, noPort, usesListenSource(), "ListenSource");
    }
    if (!taken->hasValues()) return nullptr;
    if (raiseEvent) owner().raiseIFBSpecialListChanged(index(), *taken);
    return taken;
}

std::unique_ptr<IFBSpecialList::RecordType> IFBSpecialList::pendingChanges() const {
    if (base() == nullptr) return nullptr;
    const auto guard = owner().lock();
    auto changes = std::make_unique<RecordType>();
    for (const auto& [ifb, member] : memberships_) {
        // A membership changed and then changed back equals the base's again, so it stays in the
        // map but is not sent.
        if (base()->isMember(ifb) != member) changes->members.insert_or_assign(ifb, flagByte(member));
    }
    const auto send = [&](auto cell, auto field, bool usable) {
        const auto& own = this->*cell;
        if (usable && own.isSet() && own.value() != (base()->*cell).value()) (*changes).*field = own;
    };
    send(&IFBSpecialList::remoteTally_, &RecordType::trunkTally, usesRemoteTally());
    send(&IFBSpecialList::listenSource_, &RecordType::listenSource, usesListenSource());
    return changes->hasValues() ? std::move(changes) : nullptr;
}

IFBSpecialList::RecordType IFBSpecialList::discard() {
    RecordType dropped;
    discardMemberships(dropped);
    discardPendingCells(*this, dropped);
    return dropped;
}

void IFBSpecialList::clearPending(bool raiseEvent) {
    if (base() == nullptr) return;
    const auto guard = owner().lock();
    RecordType dropped = discard();
    if (raiseEvent && dropped.hasValues()) owner().onIFBSpecialListChanged(index(), dropped);
}

std::unique_ptr<IFBSpecialList::RecordType> IFBSpecialList::model() {
    // The wait comes before the lock, because updateFromIntercom needs that lock to bring in the
    // data waited for.
    if (!waitForData()) return nullptr;
    const auto guard = owner().lock();
    auto model = std::make_unique<RecordType>();
    const std::uint16_t ifbs = ifbFunctionCount();
    for (std::uint32_t ifb = 0; ifb < ifbs; ++ifb) {
        if (isMember(static_cast<std::uint16_t>(ifb)))
            model->members.insert_or_assign(static_cast<std::uint16_t>(ifb), 1);
    }
    if (usesRemoteTally()) model->trunkTally = flagByte(remoteTally());
    if (usesListenSource()) model->listenSource = listenSource();
    return model;
}

void IFBSpecialList::updateFromIntercom(const RecordType& record) {
    const auto guard = owner().lock();
    RecordType received = record;
    received.trunkTally = normalizedFlag(record.trunkTally);
    RecordType changes;
    const std::uint16_t ifbs = ifbFunctionCount();
    for (const auto& [ifb, value] : received.members) {
        if (ifb >= ifbs) break;
        const bool member = value != 0;
        const auto [held, added] = memberships_.try_emplace(ifb, member);
        // A membership heard of for the first time is stored but not reported as a change. If IFB
        // 4 is held as false and a 1 arrives, 4 goes into the changes as a member.
        if (!added && held->second != member) changes.members.insert_or_assign(ifb, flagByte(member));
        held->second = member;
    }
    visitCells([&](const char*, auto cell, auto field, auto) {
        const auto& value = received.*field;
        if (!value.isSet()) return;
        auto& own = this->*cell;
        // Compared before the cell is overwritten; afterwards the two would be equal and no change
        // would be reported.
        const bool changed = own.value() != value.value();
        own = value;
        if (changed) changes.*field = own;
    });
    // A pending layer stops here: the event and the ready mark below are the root's business.
    if (base() != nullptr) return;
    if (data_.isDataReady()) {
        if (changes.hasValues()) owner().onIFBSpecialListChanged(index(), changes);
        return;
    }
    // Counts the held memberships below ifbs. Keys are unique, so with 3 IFBs a count of 3 means
    // that 0, 1 and 2 have all arrived. Supported cells must be set too before the data counts as
    // ready.
    const auto held = std::distance(memberships_.begin(), memberships_.lower_bound(ifbs));
    if (held == ifbs && (remoteTally_.isSet() || !usesRemoteTally()) &&
        (listenSource_.isSet() || !usesListenSource())) {
        data_.setDataReady(true);
    }
}

bool IFBSpecialList::maskPending(RecordType& change) const {
    if (base() == nullptr) return change.hasValues();
    const auto guard = owner().lock();
    // A base change to an IFB with a pending membership stays hidden behind it, so it is taken out
    // of what will be reported. The result tells whether anything visible is left.
    for (const auto& [ifb, member] : memberships_) change.members.erase(ifb);
    maskPendingFields(*this, change);
    return change.hasValues();
}

std::unique_ptr<IFBSpecialList> IFBSpecialList::snapshot(const RecordType& request) const {
    const auto guard = owner().lock();
    auto kept = newSibling();
    const std::uint16_t ifbs = owner().ifbCount();
    for (const auto& [ifb, value] : request.members) {
        if (ifb >= ifbs) continue;
        const auto own = memberships_.find(ifb);
        // An empty optional records that nothing was pending, which differs from a pending false:
        // restore() erases the entry for the first and writes false for the second.
        kept->touchedIfbs_[ifb] = own != memberships_.end() ? std::optional(own->second) : std::nullopt;
    }
    copyCells(*kept, *this);
    // Both cells were copied above; this mask limits restore() to the ones the request carried.
    kept->touchedCells_ = carriedCells<IFBSpecialList>(request);
    return kept;
}

bool IFBSpecialList::restore(const IFBSpecialList& snapshot) {
    const auto guard = owner().lock();
    RecordType shown;
    for (const auto& [ifb, kept] : snapshot.touchedIfbs_) {
        if (kept) {
            memberships_.insert_or_assign(ifb, *kept);
        } else {
            memberships_.erase(ifb);
        }
        // Read after the entry is put back, so the event carries what the list now shows, the
        // base's membership where the pending one was erased.
        shown.members.insert_or_assign(ifb, flagByte(isMember(ifb)));
    }
    restoreReportedCells(*this, snapshot, snapshot.touchedCells_, shown);
    if (!shown.hasValues()) return false;
    owner().raiseIFBSpecialListChanged(index(), shown);
    return true;
}

void IFBSpecialList::ownPreviewItems(PreviewChangeItems& items) const {
    // Reads the base without a test, so it may be called on a pending list only.
    if (remoteTally_.isSet()) {
        items.push_back(makePreviewItem("RemoteTally", base()->remoteTally_.value() != 0, remoteTally_.value() != 0));
    }
    // Listen sources show zero-based, so no port shows as 65535.
    if (listenSource_.isSet()) {
        items.push_back(makePreviewItem("ListenSource", base()->listenSource_.value(), listenSource_.value()));
    }
}

} // namespace ArdoVizedo::Model

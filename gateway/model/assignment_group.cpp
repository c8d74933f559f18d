/*
 * Holds an assignment group's member list and scroll flag in two layers. An object without a base
 * keeps the list reported by the intercom; one with a base keeps additions and removals still
 * pending against that base, and what users see is the base list with those operations applied.
 * Edits enter as requests or as a whole wanted list, leave as the operations that still differ
 * from the base, and can be dropped or rolled back from a snapshot. Both layers are guarded by the
 * owner's lock, which methods take again while calling each other, so it must allow nested locking
 * by one thread.
 */
#include "gateway/model/assignment_group.h"

#include "protocol/model/enumerations.h"

#include <algorithm>
#include <string>

namespace ArdoVizedo::Model {

namespace Types = IntercomDefinitions;
using Member = AssignmentGroup::Member;
using Members = AssignmentGroup::Members;

namespace {

constexpr std::uint32_t kAdd = Member::Add;
constexpr std::uint32_t kRemove = Member::Remove;

// Compares the key alone and ignores the action, so a pending removal also counts as a match.
bool names(const Members& list, const Tessel::Model::FunctionKey& function) {
    return std::any_of(list.begin(), list.end(), [&](const Member& entry) { return entry.key == function; });
}

Member operation(const Tessel::Model::FunctionKey& function, std::uint32_t action) {
    Member entry;
    entry.key = function;
    entry.action = action;
    return entry;
}

} // namespace

AssignmentGroup::AssignmentGroup(IntercomConfiguration& owner, std::uint16_t index,
                                 std::shared_ptr<AssignmentGroup> base)
    : ResourceListEntity(owner, index, std::move(base)) {}

// Copies the object's own state, including snapshot bookkeeping, for use under another owner.
AssignmentGroup::AssignmentGroup(const AssignmentGroup& other, IntercomConfiguration& owner)
    : ResourceListEntity(other, owner), members_(other.members_), membersReceived_(other.membersReceived_),
      memberOnlyScroll_(other.memberOnlyScroll_), touchedMembers_(other.touchedMembers_),
      touchedCells_(other.touchedCells_) {}

bool AssignmentGroup::isAllowedMemberType(const Member& member) {
    switch (member.key.functionType) {
    case Types::Port:
    case Types::PartyLine:
    case Types::IFB:
    case Types::SpecialList:
    case Types::Relay:
    case Types::ISO:
    case Types::Group:
    case Types::UPLResource:
    case Types::InputAlpha:
    case Types::AutoDial:
    case Types::AssignmentGroup:
    case Types::IFBSL: return true;
    default: return false;
    }
}

// Shares the owner, index and base but starts without pending operations; snapshot() fills such an
// object with the state to keep.
std::unique_ptr<AssignmentGroup> AssignmentGroup::newSibling() const {
    return std::make_unique<AssignmentGroup>(owner(), index(), sharedBase());
}

bool AssignmentGroup::memberOnlyScroll() const {
    const auto guard = owner().lock();
    return shownValue(*this, &AssignmentGroup::memberOnlyScroll_, std::uint8_t{0}) != 0;
}

// False without a base. The base list is read as plain membership, so the actions of its entries
// play no part. Takes no lock itself; callers hold the owner's.
bool AssignmentGroup::baseHolds(const FunctionKey& function) const {
    return base() != nullptr && names(base()->members_, function);
}

// Answers for one function what effectiveMembers() answers for the whole list, without building
// it. A pending entry overrides the base; without one, the base decides.
bool AssignmentGroup::shows(const FunctionKey& function) const {
    bool member = baseHolds(function);
    for (const Member& entry : members_) {
        if (entry.key == function) member = entry.action == kAdd;
    }
    return member;
}

// Returns a copy, so callers may change members_ while they walk the result. Base members keep
// their order and additions follow at the end: base {A, B} with pending Remove A and Add C gives
// {B, C}. Without a base, the object's own entries are applied to an empty list.
Members AssignmentGroup::effectiveMembers() const {
    const auto guard = owner().lock();
    Members members = base() != nullptr ? base()->members_ : Members{};
    for (const Member& entry : members_) {
        if (entry.action != kAdd) {
            std::erase_if(members, [&](const Member& held) { return held.key == entry.key; });
        } else if (!names(members, entry.key)) {
            members.push_back(entry);
        }
    }
    return members;
}

// Tells whether the operation would alter the base list. Adding a function the base holds, or
// removing one it lacks, has no effect, and an action that is neither Add nor Remove gives false.
bool AssignmentGroup::isEffectiveChange(const Member& entry) const {
    const auto guard = owner().lock();
    if (entry.action == kAdd) return !baseHolds(entry.key);
    return entry.action == kRemove && baseHolds(entry.key);
}

// The index range is checked on matrix 0 alone: with 8 functions, index 7 passes and 8 fails.
// Members on other matrices are accepted by type, as are those on matrix 0 while its function list
// is not available.
bool AssignmentGroup::isValidMember(const Member& member) const {
    if (!isAllowedMemberType(member)) return false;
    if (member.key.matrixIndex != 0) return true;
    const VizedoMatrix* matrix0 = owner().matrix(0);
    const FunctionList* list = matrix0 != nullptr ? matrix0->GetFunctionList(member.key.functionType) : nullptr;
    return list == nullptr || member.key.functionIndex < list->functionCount();
}

// Leaves at most one operation for the function, and none when the base already agrees. If the
// base holds A and Remove A is pending, asking for membership erases the removal and adds nothing.
// Call it with the owner's lock held and a base present.
void AssignmentGroup::setPendingMembership(const FunctionKey& function, bool member) {
    std::erase_if(members_, [&](const Member& entry) { return entry.key == function; });
    if (baseHolds(function) != member) members_.push_back(operation(function, member ? kAdd : kRemove));
}

// Merges the request into the pending layer and returns the part that was taken, or null when
// nothing was. The request's member entries are operations, not a complete list; replaceMembers()
// handles complete lists.
std::unique_ptr<AssignmentGroup::RecordType> AssignmentGroup::setValues(const RecordType& request, bool raiseEvent,
                                                                        bool onlyIfDifferent) {
    if (base() == nullptr) return nullptr;
    const auto guard = owner().lock();
    auto taken = std::make_unique<RecordType>();
    if (request.members.isSet()) {
        for (const Member& entry : request.members.value()) {
            // Only additions and removals reach the intercom; any other code
            // would be shown as a removal and never sent.
            if (entry.action != kAdd && entry.action != kRemove) {
                warnRefused(("operation " + std::to_string(entry.action)).c_str(), "is neither Add nor Remove");
                continue;
            }
            if (onlyIfDifferent && !isEffectiveChange(entry)) continue;
            // At most one operation per function may be pending, so look for an earlier one before
            // storing another.
            const auto own = std::find_if(members_.begin(), members_.end(),
                                          [&](const Member& held) { return held.key == entry.key; });
            if (own == members_.end()) {
                // Validation applies to a function with no pending entry. Cancelling an operation
                // already held needs no check.
                if (!isValidMember(entry)) continue;
                members_.push_back(entry);
            } else if (own->action != entry.action) {
                members_.erase(own); // the opposite operation cancels the pending one
            }
            // Also reached when the same operation was already pending: the list stays as it is,
            // yet the entry is returned as taken.
            taken->members.edit().push_back(entry);
        }
    }
    const auto scroll = normalizedFlag(request.memberOnlyScroll);
    if (scroll.isSet() && (!onlyIfDifferent || memberOnlyScroll() != (scroll.value() != 0))) {
        memberOnlyScroll_ = scroll;
        taken->memberOnlyScroll = scroll;
    }
    if (!taken->hasValues()) return nullptr;
    // Listeners get the accepted part, not the whole request.
    if (raiseEvent) owner().raiseAssignmentGroupChanged(index(), *taken);
    return taken;
}

// Turns a complete member list into pending operations by comparing it with what is shown now.
// With {A, B} shown and {B, C} wanted, it records Remove A and Add C and returns both. A request
// whose members field is not set leaves the membership alone, whereas a set but empty list removes
// every member. No event is raised here; the caller gets the changes as the return value.
std::unique_ptr<AssignmentGroup::RecordType> AssignmentGroup::replaceMembers(const RecordType& fileModel) {
    if (base() == nullptr) return nullptr;
    auto taken = std::make_unique<RecordType>();
    // Gathered under the lock and used after the block below has released this method's guard, so
    // the trunk requests are not made while it is held.
    Members trunkMembers;
    {
        const auto guard = owner().lock();
        if (fileModel.members.isSet()) {
            const Members& wanted = fileModel.members.value();
            // A separate copy, needed because setPendingMembership() edits members_ inside the
            // loops.
            Members current = effectiveMembers();
            for (const Member& member : current) {
                if (names(wanted, member.key)) continue;
                setPendingMembership(member.key, false);
                taken->members.edit().push_back(operation(member.key, kRemove));
            }
            for (const Member& member : wanted) {
                if (!isValidMember(member) || names(current, member.key)) continue;
                setPendingMembership(member.key, true);
                // Makes a repeated entry in the wanted list count as already present, so it is
                // added and reported once.
                current.push_back(member);
                taken->members.edit().push_back(operation(member.key, kAdd));
                if (member.key.matrixIndex != 0) trunkMembers.push_back(member);
            }
        }
        const auto scroll = normalizedFlag(fileModel.memberOnlyScroll);
        if (scroll.isSet() && memberOnlyScroll() != (scroll.value() != 0)) {
            memberOnlyScroll_ = scroll;
            taken->memberOnlyScroll = scroll;
        }
    }
    for (const Member& member : trunkMembers) {
        owner().requestTrunkFunction(member.key.matrixIndex, member.key.functionType, member.key.functionIndex);
    }
    return taken->hasValues() ? std::move(taken) : nullptr;
}

// Builds the record of what still differs from the base. Operations the base has meanwhile caught
// up with are left out here but stay in members_.
std::unique_ptr<AssignmentGroup::RecordType> AssignmentGroup::pendingChanges() const {
    if (base() == nullptr) return nullptr;
    const auto guard = owner().lock();
    auto changes = std::make_unique<RecordType>();
    // Set when something passes the filters. The operations list may be opened below and end up
    // empty, so its presence alone does not mean there is a change.
    bool kept = false;
    if (!members_.empty()) {
        Members& operations = changes->members.edit();
        for (const Member& entry : members_) {
            if (!isEffectiveChange(entry)) continue;
            operations.push_back(entry);
            kept = true;
        }
    }
    if (memberOnlyScroll_.isSet() && memberOnlyScroll_.value() != base()->memberOnlyScroll_.value()) {
        changes->memberOnlyScroll = memberOnlyScroll_;
        kept = true;
    }
    return kept ? std::move(changes) : nullptr;
}

// Drops the pending layer and tells listeners how the view goes back. A pending Add C that the
// base lacks is reported as Remove C; operations with no effect on the base are skipped because
// nothing visible changes. The inverses must be collected before members_ is cleared.
void AssignmentGroup::clearPending(bool raiseEvent) {
    if (base() == nullptr) return;
    const auto guard = owner().lock();
    RecordType dropped;
    if (!members_.empty()) {
        Members& inverse = dropped.members.edit();
        for (const Member& entry : members_) {
            if (!isEffectiveChange(entry)) continue;
            inverse.push_back(operation(entry.key, entry.action == kAdd ? kRemove : kAdd));
        }
        members_.clear();
    }
    discardPendingCells(*this, dropped);
    if (raiseEvent && dropped.hasValues()) owner().onAssignmentGroupChanged(index(), dropped);
}

// Returns the complete shown state with pending edits included, or null when waitForData() fails.
// The wait comes before any lock is taken in this method.
std::unique_ptr<AssignmentGroup::RecordType> AssignmentGroup::model() {
    if (!waitForData()) return nullptr;
    auto model = std::make_unique<RecordType>();
    model->members = effectiveMembers();
    model->memberOnlyScroll = flagByte(memberOnlyScroll());
    // The names of members on other matrices are fetched when not yet known.
    for (const Member& member : model->members.value()) {
        if (member.key.matrixIndex == 0) continue;
        owner().requestTrunkFunction(member.key.matrixIndex, member.key.functionType, member.key.functionIndex);
    }
    return model;
}

// Takes the received members as the complete list and works out the differences itself. Holding
// {A, B} and receiving {B, C} leaves {B, C} and yields Remove A and Add C as changes. A field that
// is not set in the record leaves the stored one untouched.
void AssignmentGroup::updateFromIntercom(const RecordType& received) {
    const auto guard = owner().lock();
    RecordType changes;
    if (received.members.isSet()) {
        // An empty list is a valid answer, so arrival is remembered separately instead of being
        // judged from members_.
        membersReceived_ = true;
        const Members& list = received.members.value();
        // Removals are collected first, because the erase below discards the entries they are made
        // from.
        for (const Member& held : members_) {
            if (!names(list, held.key)) changes.members.edit().push_back(operation(held.key, kRemove));
        }
        std::erase_if(members_, [&](const Member& held) { return !names(list, held.key); });
        for (const Member& member : list) {
            // members_ grows in this loop, so a function listed twice is stored and reported once.
            if (names(members_, member.key)) continue;
            members_.push_back(operation(member.key, kAdd));
            changes.members.edit().push_back(member);
        }
    }
    const auto scroll = normalizedFlag(received.memberOnlyScroll);
    if (scroll.isSet()) {
        const bool changed = memberOnlyScroll_.value() != scroll.value();
        memberOnlyScroll_ = scroll;
        if (changed) changes.memberOnlyScroll = scroll;
    }
    if (base() != nullptr) return;
    // Once the data is ready, differences go out as events. Before that, the values are stored
    // without a change event, and the object becomes ready when a member list has arrived and the
    // flag is set, in either order.
    if (data_.isDataReady()) {
        if (changes.hasValues()) owner().onAssignmentGroupChanged(index(), changes);
        return;
    }
    if (membersReceived_ && memberOnlyScroll_.isSet()) data_.setDataReady(true);
}

// Merges operations into this object's own list without validation, events or a result, unlike
// setValues().
void AssignmentGroup::applyChange(const RecordType& change) {
    const auto guard = owner().lock();
    if (change.members.isSet()) {
        for (const Member& entry : change.members.value()) applyMemberOperation(entry);
    }
    const auto scroll = normalizedFlag(change.memberOnlyScroll);
    if (scroll.isSet()) memberOnlyScroll_ = scroll;
}

// Returns whether the list changed. A removal erases the entry for its key and is never stored
// itself, so on a list of plain members Add A followed by Remove A leaves nothing behind.
bool AssignmentGroup::applyMemberOperation(const Member& entry) {
    const auto guard = owner().lock();
    if (entry.action != kAdd) {
        return std::erase_if(members_, [&](const Member& held) { return held.key == entry.key; }) > 0;
    }
    const auto own =
        std::find_if(members_.begin(), members_.end(), [&](const Member& held) { return held.key == entry.key; });
    if (own == members_.end()) {
        members_.push_back(entry);
        return true;
    }
    if (own->action == entry.action) return false;
    members_.erase(own); // the addition cancels a pending removal
    return true;
}

// Strips from a change what the pending layer hides, and returns whether anything is left to show.
// With Add C pending, a change of Add C and Remove A shrinks to Remove A. Without a base there is
// nothing to hide, so the change stays whole.
bool AssignmentGroup::maskPending(RecordType& change) const {
    if (base() == nullptr) return change.hasValues();
    const auto guard = owner().lock();
    if (change.members.isSet()) {
        Members& visible = change.members.edit();
        std::erase_if(visible, [&](const Member& entry) { return names(members_, entry.key); });
        // An emptied list must not remain as a set field, or it would read as a member change
        // without entries.
        if (visible.empty()) change.members.markSet(false);
    }
    maskPendingFields(*this, change);
    return change.hasValues();
}

// Take it before the request is applied; restore() then undoes that request. It remembers the
// functions and fields the request touches, so later edits to other functions survive the
// rollback.
std::unique_ptr<AssignmentGroup> AssignmentGroup::snapshot(const RecordType& request) const {
    const auto guard = owner().lock();
    auto kept = newSibling();
    if (request.members.isSet()) {
        for (const Member& entry : request.members.value()) {
            const auto own = std::find_if(members_.begin(), members_.end(),
                                          [&](const Member& held) { return held.key == entry.key; });
            // An empty optional records that no operation was pending, which restore() must tell
            // apart from a stored action.
            kept->touchedMembers_.try_emplace(entry.key, own != members_.end() ? std::optional(own->action)
                                                                               : std::optional<std::uint32_t>());
        }
    }
    copyCells(*kept, *this);
    kept->touchedCells_ = carriedCells<AssignmentGroup>(request);
    return kept;
}

// Puts the touched functions back to their remembered pending state and returns whether an event
// was raised. If the base holds A and the undone request removed it, A goes from hidden to shown
// and Add A is reported.
bool AssignmentGroup::restore(const AssignmentGroup& snapshot) {
    const auto guard = owner().lock();
    RecordType shown;
    for (const auto& [function, kept] : snapshot.touchedMembers_) {
        // The view is compared before and after, since replacing an operation need not change what
        // is shown.
        const bool before = shows(function);
        std::erase_if(members_, [&](const Member& held) { return held.key == function; });
        if (kept) members_.push_back(operation(function, *kept));
        const bool after = shows(function);
        if (before != after) shown.members.edit().push_back(operation(function, after ? kAdd : kRemove));
    }
    restoreReportedCells(*this, snapshot, snapshot.touchedCells_, shown);
    if (!shown.hasValues()) return false;
    owner().raiseAssignmentGroupChanged(index(), shown);
    return true;
}

bool AssignmentGroup::copyFrom(const AssignmentGroup& other) {
    const auto guard = owner().lock();
    const bool changed = members_ != other.members_;
    members_ = other.members_;
    // copyCells() stands first so that it runs even when the members already differ; the other
    // order would skip the copy.
    return copyCells(*this, other) || changed;
}

// With a base, the reset is passed on and the pending operations here stay. The object without a
// base clears its members and flag and waits for data again.
void AssignmentGroup::resetDataReady() {
    if (base() != nullptr) {
        base()->resetDataReady();
        return;
    }
    const auto guard = owner().lock();
    members_.clear();
    clearCell(memberOnlyScroll_);
    data_.resetDataReady();
}

// Describes the pending layer in text, one item per stored operation, including those the base
// already reflects. Indexes are zero-based inside and shown from 1: group index 0 adding function
// index 4 on matrix 0 starts with "AG[1] Add (Matrix[1] " and ends with "[5])".
void AssignmentGroup::generatePreviewItems(PreviewChangeItems& items) const {
    if (base() == nullptr) return;
    const auto guard = owner().lock();
    const std::string group = "AG[" + std::to_string(index() + 1) + "] ";
    for (const Member& entry : members_) {
        items.emplace_back(changeItemType(), previewIndex(),
                           group + (entry.action != kAdd ? "Remove" : "Add") + " (Matrix[" +
                               std::to_string(entry.key.matrixIndex + 1) + "] " +
                               Tessel::Model::functionTypeText(entry.key.functionType) + "[" +
                               std::to_string(entry.key.functionIndex + 1) + "])");
    }
    // The flag is listed whenever a pending value exists, with the base value as the old one.
    if (memberOnlyScroll_.isSet()) {
        items.push_back(makePreviewItem("MemberOnlyScroll", base()->memberOnlyScroll_.value() != 0,
                                        memberOnlyScroll_.value() != 0));
    }
}

} // namespace ArdoVizedo::Model

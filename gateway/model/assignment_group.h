#pragma once
// One assignment group: its member functions, each named by matrix, function
// type and function index, and its member-only-scroll flag. A root holds the
// member list; a pending group holds add and remove operations applied in
// order over the root's list.
//
// Threads: as every resource-list entity (resource_list_entity.h).

#include "gateway/model/resource_list_entity.h"
#include "protocol/model/port_records.h"

#include <map>
#include <optional>
#include <vector>

namespace ArdoVizedo::Model {

class AssignmentGroup : public ResourceListEntity<AssignmentGroup> {
public:
    using RecordType = Tessel::Model::AssignmentGroupModel;
    using FunctionKey = Tessel::Model::FunctionKey;
    using Member = Tessel::Model::FunctionKeyEntry;
    using Members = std::vector<Member>;
    static constexpr std::int32_t previewItemType = 10;
    static constexpr const char* dataName = "AssignmentGroup";
    static constexpr std::int64_t dataWaitSeconds = 60;

    AssignmentGroup(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<AssignmentGroup> base);
    AssignmentGroup(const AssignmentGroup& other, IntercomConfiguration& owner);

    /// Function types a group may hold: 0-5, 8, 9, 10, 12, 13 and 14.
    static bool isAllowedMemberType(const Member& member);

    std::unique_ptr<AssignmentGroup> newSibling() const;
    bool memberOnlyScroll() const;
    /// The root's members with the pending operations applied, each function once.
    Members effectiveMembers() const;
    /// Whether the operation changes the root's list: an addition of a function
    /// it lacks, a removal of one it holds.
    bool isEffectiveChange(const Member& operation) const;
    /// An allowed type and, on matrix 0, an index below its list's count.
    bool isValidMember(const Member& member) const;

    std::unique_ptr<RecordType> setValues(const RecordType& request, bool raiseEvent, bool onlyIfDifferent);
    /// A file merge: the pending operations that make the members those of the file.
    std::unique_ptr<RecordType> replaceMembers(const RecordType& fileModel);
    std::unique_ptr<RecordType> pendingChanges() const;
    void clearPending(bool raiseEvent);
    std::unique_ptr<RecordType> model();
    void updateFromIntercom(const RecordType& received);
    /// File mode: applies a change record's operations and scroll to the root.
    void applyChange(const RecordType& change);
    /// Adds or removes one function in this group's own list; true when it changed.
    bool applyMemberOperation(const Member& operation);
    bool maskPending(RecordType& change) const;
    std::unique_ptr<AssignmentGroup> snapshot(const RecordType& request) const;
    bool restore(const AssignmentGroup& snapshot);
    bool copyFrom(const AssignmentGroup& other);
    /// On the root: forgets the members and the scroll and makes the data not ready.
    void resetDataReady();
    void generatePreviewItems(PreviewChangeItems& items) const override;

    template <class Visit>
    static void visitCells(Visit&& visit) {
        visit("MemberOnlyScroll", &AssignmentGroup::memberOnlyScroll_, &RecordType::memberOnlyScroll, std::uint8_t{0});
    }

private:
    bool baseHolds(const FunctionKey& function) const;
    /// Whether the function is a member once the pending operations are applied.
    bool shows(const FunctionKey& function) const;
    /// Leaves at most the one pending operation that makes the function (not) a member.
    void setPendingMembership(const FunctionKey& function, bool member);

    Members members_;
    bool membersReceived_ = false;
    PropertyCell<std::uint8_t> memberOnlyScroll_{0};
    /// On a snapshot: the functions the change named with the pending
    /// operation each had before it (none: nothing was pending), and the cells it named.
    std::map<FunctionKey, std::optional<std::uint32_t>> touchedMembers_;
    CellMask touchedCells_;
};

} // namespace ArdoVizedo::Model

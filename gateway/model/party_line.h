#pragma once
// One party line: for every port whether it is a member and whether it talks
// and listens on the line, the transient talk and listen state a live
// intercom reports, and the line's local and trunk tallies.
//
// Threads: as every resource-list entity (resource_list_entity.h). The root's
// participants are created on its writer thread only; a pending party line
// finds the root's participant of a port without creating it.

#include "gateway/model/resource_list_entity.h"
#include "protocol/model/port_records.h"

#include <map>
#include <optional>

namespace ArdoVizedo::Model {

/// One port's flags on a party line. Flags are 0 or 1; an unset flag reads as
/// the base participant's, else off. The base participant is handed in by
/// the owning party line (an empty one when the root has none for the port).
class PartyLinePortParticipant {
public:
    using Entry = Tessel::Model::PartyLineMember;

    bool isMember(const PartyLinePortParticipant* base) const {
        return effective(&PartyLinePortParticipant::member_, base);
    }
    bool isTalker(const PartyLinePortParticipant* base) const {
        return effective(&PartyLinePortParticipant::talk_, base);
    }
    bool isListener(const PartyLinePortParticipant* base) const {
        return effective(&PartyLinePortParticipant::listen_, base);
    }
    bool isTransientTalker(const PartyLinePortParticipant* base) const {
        return effective(&PartyLinePortParticipant::transientTalk_, base);
    }
    bool isTransientListener(const PartyLinePortParticipant* base) const {
        return effective(&PartyLinePortParticipant::transientListen_, base);
    }

    /// Takes a requested entry; the taken values, or none. A membership that
    /// talk and listen would not carry to the intercom is refused and reported
    /// through refusedMember.
    std::optional<Entry> setValues(const Entry& entry, bool onlyIfDifferent, const PartyLinePortParticipant& base,
                                   bool& refusedMember);
    /// Drops the pending flags; the base's values of those that differed.
    std::optional<Entry> clearPending(const PartyLinePortParticipant& base);
    /// Talk and listen to send (always as a pair), or none.
    std::optional<Entry> pendingChanges(const PartyLinePortParticipant& base) const;
    /// A root participant takes the flags the entry carries; the changed ones, or none.
    std::optional<Entry> updateFromIntercom(const Entry& entry);
    /// Puts back the masked flags from a snapshot; what the port shows after.
    std::optional<Entry> restore(const PartyLinePortParticipant& snapshot, CellMask mask,
                                 const PartyLinePortParticipant& base);
    /// Unsets in a base change every flag this participant holds pending.
    void maskPending(Entry& entry) const;
    bool hasMemberData() const { return member_.isSet() && talk_.isSet() && listen_.isSet(); }
    bool hasCompleteData(bool live) const {
        return hasMemberData() && (!live || (transientTalk_.isSet() && transientListen_.isSet()));
    }
    const PropertyCell<std::uint8_t>& talk() const { return talk_; }
    bool operator==(const PartyLinePortParticipant&) const = default;
    const PropertyCell<std::uint8_t>& listen() const { return listen_; }

    template <class Visit>
    static void visitCells(Visit&& visit) {
        constexpr std::uint8_t off = 0;
        visit(nullptr, &PartyLinePortParticipant::member_, &Entry::member, off);
        visit(nullptr, &PartyLinePortParticipant::talk_, &Entry::talk, off);
        visit(nullptr, &PartyLinePortParticipant::listen_, &Entry::listen, off);
        visit(nullptr, &PartyLinePortParticipant::transientTalk_, &Entry::keyTalk, off);
        visit(nullptr, &PartyLinePortParticipant::transientListen_, &Entry::keyListen, off);
    }
    /// The flags a change of member, talk and listen may touch (member false silences).
    static CellMask touchedBy(const Entry& entry);

private:
    bool effective(PropertyCell<std::uint8_t> PartyLinePortParticipant::*cell,
                   const PartyLinePortParticipant* base) const {
        return effectiveValue(this->*cell, base != nullptr ? &(base->*cell) : nullptr, std::uint8_t{0}) != 0;
    }

    PropertyCell<std::uint8_t> member_;
    PropertyCell<std::uint8_t> talk_;
    PropertyCell<std::uint8_t> listen_;
    PropertyCell<std::uint8_t> transientTalk_;
    PropertyCell<std::uint8_t> transientListen_;
};

class PartyLine : public ResourceListEntity<PartyLine> {
public:
    using RecordType = Tessel::Model::PartyLineModel;
    static constexpr std::int32_t previewItemType = 6;
    static constexpr const char* dataName = "PartyLine";
    static constexpr std::int64_t dataWaitSeconds = 30;

    PartyLine(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<PartyLine> base);
    PartyLine(const PartyLine& other, IntercomConfiguration& owner);

    std::unique_ptr<PartyLine> newSibling() const;
    /// This layer's participant of the port, or none; nothing is created.
    const PartyLinePortParticipant* findParticipant(std::uint16_t port) const;
    bool localTally() const;
    bool trunkTally() const;

    std::unique_ptr<RecordType> setValues(const RecordType& request, bool raiseEvent, bool onlyIfDifferent);
    void clearPending(bool raiseEvent);
    std::unique_ptr<RecordType> pendingChanges() const;
    /// Members with talk and listen, and the tallies; none after the time-out.
    std::unique_ptr<RecordType> model();
    /// model() with the transient talk and listen state of every port.
    std::unique_ptr<RecordType> completeModel();
    bool waitForMemberDataReady() { return waitForData(memberData_, dataWaitSeconds); }
    /// Waits for the member data (what a setup file holds) to a shared deadline.
    bool waitUntil(Deadline deadline) { return memberData_.waitUntil(deadline); }
    void updateFromIntercom(const RecordType& received);
    /// File mode: an applied change record is taken as received data.
    void applyChange(const RecordType& change) { updateFromIntercom(change); }
    bool maskPending(RecordType& change) const;
    std::unique_ptr<PartyLine> snapshot(const RecordType& request) const;
    bool restore(const PartyLine& snapshot);
    bool copyFrom(const PartyLine& other);
    /// On the root: drops the received tallies and makes both data not ready.
    void resetDataReady();
    /// The same for the member data only (before a file save re-reads it).
    void resetMemberDataReady();
    void prepareFileParametersQuery() { resetMemberDataReady(); }
    void notifyWaiters();
    void generatePreviewItems(PreviewChangeItems& items) const override;

    template <class Visit>
    static void visitCells(Visit&& visit) {
        visit("LocalTally", &PartyLine::localTally_, &RecordType::localTally, std::uint8_t{0});
        visit("TrunkTally", &PartyLine::trunkTally_, &RecordType::trunkTally, std::uint8_t{0});
    }

private:
    /// This layer's participant of the port, created when absent (write paths only).
    PartyLinePortParticipant& participant(std::uint16_t port);
    /// The participant under this layer's one for the port (an empty one when none).
    const PartyLinePortParticipant& baseParticipant(std::uint16_t port) const;
    bool tallies() const;
    std::unique_ptr<RecordType> buildModel(bool withTransients);
    RecordType discard();
    void updateReadiness();
    void resetRoot(bool completeToo);

    std::map<std::uint16_t, PartyLinePortParticipant> participants_;
    PropertyCell<std::uint8_t> localTally_;
    PropertyCell<std::uint8_t> trunkTally_;
    IWaitableConfigurationEntity memberData_;
    /// On a snapshot: the flags of each port and the tallies the change touched.
    std::map<std::uint16_t, CellMask> touchedPorts_;
    CellMask touchedTallies_;
};

} // namespace ArdoVizedo::Model

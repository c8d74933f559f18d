#pragma once
// One IFB special list: which IFBs belong to it, its remote (trunk) tally and
// its listen source port.
//
// Threads: as every resource-list entity (resource_list_entity.h).

#include "gateway/model/membership_list_entity.h"
#include "protocol/model/port_records.h"

#include <map>
#include <optional>

namespace ArdoVizedo::Model {

class IFBSpecialList : public MembershipListEntity<IFBSpecialList> {
public:
    using RecordType = Tessel::Model::IFBSpecialListModel;
    static constexpr std::int32_t previewItemType = 9;
    // The time-out warning names it as the special list's does.
    static constexpr const char* dataName = "SpecialList";
    static constexpr std::int64_t dataWaitSeconds = 30;
    static constexpr std::uint16_t noPort = 0xFFFF;
    static constexpr const char* memberPreviewPrefix = "IFB[";

    IFBSpecialList(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<IFBSpecialList> base);
    IFBSpecialList(const IFBSpecialList& other, IntercomConfiguration& owner);

    std::unique_ptr<IFBSpecialList> newSibling() const;
    bool remoteTally() const;
    std::uint16_t listenSource() const;

    std::unique_ptr<RecordType> setValues(const RecordType& request, bool raiseEvent, bool onlyIfDifferent);
    /// Only the memberships that differ from the base travel.
    std::unique_ptr<RecordType> pendingChanges() const;
    void clearPending(bool raiseEvent);
    std::unique_ptr<RecordType> model();
    void updateFromIntercom(const RecordType& received);
    /// File mode: an applied change record is taken as received data.
    void applyChange(const RecordType& change) { updateFromIntercom(change); }
    bool maskPending(RecordType& change) const;
    std::unique_ptr<IFBSpecialList> snapshot(const RecordType& request) const;
    bool restore(const IFBSpecialList& snapshot);

    template <class Visit>
    static void visitCells(Visit&& visit) {
        visit("RemoteTally", &IFBSpecialList::remoteTally_, &RecordType::trunkTally, std::uint8_t{0});
        visit("ListenSource", &IFBSpecialList::listenSource_, &RecordType::listenSource, noPort);
    }

private:
    friend class MembershipListEntity<IFBSpecialList>;

    bool usesRemoteTally() const { return owner().capabilities().supportsIfbSpecialListTrunkTally(); }
    bool usesListenSource() const { return owner().capabilities().supportsIfbSpecialListListenSource(); }
    /// The IFBs of matrix 0's IFB list: the memberships the intercom reports.
    std::uint16_t ifbFunctionCount() const;
    RecordType discard();
    bool copyOwnValues(const IFBSpecialList& other) { return copyCells(*this, other); }
    void ownPreviewItems(PreviewChangeItems& items) const;

    PropertyCell<std::uint8_t> remoteTally_{0};
    PropertyCell<std::uint16_t> listenSource_{0};
    /// On a snapshot: the IFBs the change named with the pending membership
    /// each had before it (none: nothing was pending), and the cells it named.
    std::map<std::uint16_t, std::optional<bool>> touchedIfbs_;
    CellMask touchedCells_;
};

} // namespace ArdoVizedo::Model

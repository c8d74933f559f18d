#pragma once
// One special list: which ports are members, and on intercoms that have them
// the list's four relays, each a function of the intercom or none.
//
// Threads: as every resource-list entity (resource_list_entity.h).

#include "gateway/model/membership_list_entity.h"
#include "protocol/model/port_records.h"

#include <map>
#include <optional>

namespace ArdoVizedo::Model {

class SpecialList : public MembershipListEntity<SpecialList> {
public:
    using RecordType = Tessel::Model::SpecialListModel;
    using FunctionKey = Tessel::Model::FunctionKey;
    static constexpr std::int32_t previewItemType = 8;
    static constexpr const char* dataName = "SpecialList";
    static constexpr std::int64_t dataWaitSeconds = 30;
    static constexpr std::uint16_t relaySlots = 4;
    static constexpr const char* memberPreviewPrefix = "-Port[";
    /// The key of an empty relay slot.
    static const FunctionKey noRelay;

    SpecialList(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<SpecialList> base);
    SpecialList(const SpecialList& other, IntercomConfiguration& owner);

    std::unique_ptr<SpecialList> newSibling() const;
    /// The relay of the first layer that holds the slot; noRelay when none does.
    FunctionKey relay(std::uint16_t slot) const;

    std::unique_ptr<RecordType> setValues(const RecordType& request, bool raiseEvent, bool onlyIfDifferent);
    void clearPending(bool raiseEvent);
    std::unique_ptr<RecordType> pendingChanges() const;
    std::unique_ptr<RecordType> model();
    void updateFromIntercom(const RecordType& received);
    /// File mode: an applied change record is taken as received data.
    void applyChange(const RecordType& change) { updateFromIntercom(change); }
    bool maskPending(RecordType& change) const;
    std::unique_ptr<SpecialList> snapshot(const RecordType& request) const;
    bool restore(const SpecialList& snapshot);

private:
    friend class MembershipListEntity<SpecialList>;

    bool usesRelays() const { return owner().capabilities().isNotTarnelIntercom(); }
    RecordType discard();
    bool copyOwnValues(const SpecialList& other);
    void ownPreviewItems(PreviewChangeItems& items) const;

    std::map<std::uint16_t, FunctionKey> relays_;
    /// On a snapshot: the ports and slots the change named, with the pending
    /// value each had before it (none: nothing was pending).
    std::map<std::uint16_t, std::optional<bool>> touchedPorts_;
    std::map<std::uint16_t, std::optional<FunctionKey>> touchedSlots_;
};

} // namespace ArdoVizedo::Model

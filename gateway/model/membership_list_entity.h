#pragma once
// What the two special-list kinds share beyond every resource-list entity
// (a special list's members are ports, an IFB special list's are IFBs): a
// membership flag per member, held per layer (the first layer that holds a
// member decides), copied, reset and previewed the same way. Each kind adds
// its other values through three hooks, which this class may call:
//     RecordType discard();                       drops every pending value
//                                                 (discardMemberships first)
//     bool copyOwnValues(const Self& other);      takes the other values over;
//                                                 true when any differed
//     void ownPreviewItems(PreviewChangeItems&) const;  previews them
// and names a member in previews after memberPreviewPrefix ("-Port[").
//
// Threads: as every resource-list entity (resource_list_entity.h).

#include "gateway/model/resource_list_entity.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ArdoVizedo::Model {

template <class Self>
class MembershipListEntity : public ResourceListEntity<Self> {
public:
    MembershipListEntity(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<Self> base)
        : ResourceListEntity<Self>(owner, index, std::move(base)) {}
    /// A copy over the same base, owned by the given configuration.
    MembershipListEntity(const MembershipListEntity& other, IntercomConfiguration& owner)
        : ResourceListEntity<Self>(other, owner), memberships_(other.memberships_) {}

    /// The membership of the first layer that holds the member; false when none does.
    bool isMember(std::uint16_t member) const {
        const auto guard = this->owner().lock();
        if (const auto found = memberships_.find(member); found != memberships_.end()) return found->second;
        return this->base() != nullptr && this->base()->isMember(member);
    }

    /// Takes over the other's memberships and values; true when any differed.
    bool copyFrom(const Self& other) {
        const auto guard = this->owner().lock();
        const bool changed = memberships_ != other.memberships_;
        memberships_ = other.memberships_;
        return self().copyOwnValues(other) || changed;
    }

    /// On the root: forgets the received values and makes the data not ready.
    void resetDataReady() {
        if (this->base() != nullptr) {
            this->base()->resetDataReady();
            return;
        }
        const auto guard = this->owner().lock();
        self().discard();
        this->data_.resetDataReady();
    }

    void generatePreviewItems(PreviewChangeItems& items) const override {
        if (this->base() == nullptr) return;
        const auto guard = this->owner().lock();
        for (const auto& [member, on] : memberships_) {
            items.push_back(
                this->makePreviewItem(Self::memberPreviewPrefix + std::to_string(member + 1) + "]-Membership",
                                      this->base()->isMember(member), on));
        }
        self().ownPreviewItems(items);
    }

protected:
    /// Drops the pending memberships. Where one differed from the base's,
    /// the record gets the membership shown from now on.
    template <class Record>
    void discardMemberships(Record& dropped) {
        if (this->base() != nullptr) {
            for (const auto& [member, on] : memberships_) {
                const bool under = this->base()->isMember(member);
                if (under != on) dropped.members.insert_or_assign(member, flagByte(under));
            }
        }
        memberships_.clear();
    }

    std::map<std::uint16_t, bool> memberships_;

private:
    Self& self() { return static_cast<Self&>(*this); }
    const Self& self() const { return static_cast<const Self&>(*this); }
};

} // namespace ArdoVizedo::Model

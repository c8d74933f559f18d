#pragma once
// What the five resource-list entities (party line, IFB, special list, IFB
// special list, assignment group) share: owner, index, base link, the root's
// received record and its readiness, and a pending record over it. Each kind
// keeps the operations under the same names; their own values and rules join
// their classes.
//
// Threads: a root entity is written on the root's writer thread under the
// configuration lock; pending entities and snapshots on the worker. Root
// entities live in shared ownership (see IntercomConfiguration): a count
// change replaces them without destroying what a pending entity lies over.

#include "gateway/comm/poco_logger.h"
#include "gateway/model/derived_configuration.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/model_mixins.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/waitable_configuration_entity.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace ArdoVizedo::Model {

template <class Self, class Record>
class ResourceListEntity : public IDerivedConfiguration<Self>,
                           public IUsesFunctionIndex,
                           public IUsesIndex<std::uint16_t>,
                           public IPreviewChangeItemGenerator,
                           protected PocoLogger {
public:
    using RecordType = Record;

    ResourceListEntity(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<Self> base)
        : IDerivedConfiguration<Self>(base), IUsesIndex(index),
          IPreviewChangeItemGenerator(Self::previewItemType, index), owner_(&owner),
          data_(base ? &base->data_ : nullptr, owner) {}
    /// A snapshot's copy: same base and index, pending values included.
    ResourceListEntity(const Self& other, IntercomConfiguration& owner)
        : IDerivedConfiguration<Self>(other), IUsesIndex(other), IPreviewChangeItemGenerator(other), PocoLogger(other),
          owner_(&owner), received_(other.received_), pending_(other.pending_), data_(other.data_) {}

    IntercomConfiguration& owner() const { return *owner_; }

    /// A root entity takes a received record as a whole and is ready.
    void updateFromIntercom(const Record& record) {
        received_ = record;
        data_.setDataReady(true);
    }
    /// The effective record once the data is there; none after the time-out.
    std::unique_ptr<Record> model() {
        if (!data_.waitForDataReady(Self::dataWaitSeconds)) {
            if (!owner_->isCancelled()) {
                logStream().warning() << "  " << Self::dataName << " data retrieval timed out" << std::endl;
            }
            return nullptr;
        }
        const auto guard = owner_->lock();
        if (pending_) return std::make_unique<Record>(*pending_);
        return std::make_unique<Record>(this->base() ? this->base()->received_ : received_);
    }
    /// Takes the request as the pending record; the record taken, or none on a root.
    std::unique_ptr<Record> setValues(const Record& request, bool, bool) {
        if (this->base() == nullptr) return nullptr;
        pending_ = request;
        return std::make_unique<Record>(request);
    }
    std::unique_ptr<Record> pendingChanges() const { return pending_ ? std::make_unique<Record>(*pending_) : nullptr; }
    /// Whether a base change stays visible through this entity.
    bool maskPending(Record& record) const { return !pending_ && record.hasValues(); }
    bool copyFrom(const Self& other) {
        const bool changed = pending_.has_value() != other.pending_.has_value();
        pending_ = other.pending_;
        return changed;
    }
    void generatePreviewItems(PreviewChangeItems&) const override {}
    /// Waits for the root's data to a deadline shared with other waits.
    bool waitUntil(Deadline deadline) { return data_.waitUntil(deadline); }
    void resetDataReady() { data_.resetDataReady(); }
    void notifyWaiters() { data_.notifyWaiters(); }
    bool isDataReady() const { return data_.isDataReady(); }

private:
    IntercomConfiguration* owner_;
    Record received_;
    std::optional<Record> pending_;
    IWaitableConfigurationEntity data_;
};

} // namespace ArdoVizedo::Model

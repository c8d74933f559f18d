#pragma once
// What the five resource-list entities (party line, IFB, special list, IFB
// special list, assignment group) share: owner, index, base link, logger,
// preview generator and the readiness of the root's data. Each kind keeps the
// same operations under the same names (setValues, pendingChanges,
// clearPending, model, updateFromIntercom, maskPending, snapshot, restore,
// newSibling, generatePreviewItems, resetDataReady) with its own values.
//
// Threads: a root entity is written on the root's writer thread under the
// configuration lock; pending entities and snapshots are touched on the
// worker only, and hold the lock while they read the root entity under them.
// Waits run before the lock is taken. Root entities live in shared ownership
// (see IntercomConfiguration): a count change replaces them without
// destroying what a pending entity lies over.
//
// Undo: a snapshot is an entity of the same kind over the same base that
// holds the pending values from before a change together with the scope of
// that change (which fields, ports, slots or members it named); restore puts
// back exactly that scope, so an undo never drops a pending value that an
// earlier change set.

#include "gateway/comm/poco_logger.h"
#include "gateway/model/cell_list.h"
#include "gateway/model/derived_configuration.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/model_mixins.h"
#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"
#include "gateway/model/waitable_configuration_entity.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace ArdoVizedo::Model {

/// The records carry flags as bytes; the model keeps them as 0 or 1.
inline std::uint8_t flagByte(bool on) { return on ? 1 : 0; }

/// A received or requested flag field with its value cut to 0 or 1.
inline PropertyCell<std::uint8_t> normalizedFlag(const PropertyCell<std::uint8_t>& field) {
    PropertyCell<std::uint8_t> flag(flagByte(field.value() != 0));
    flag.markSet(field.isSet());
    return flag;
}

/// A port value a request may carry: a port of the intercom, or none (0xFFFF).
inline bool isPortOrNone(std::uint16_t port, std::uint16_t portCount) { return port < portCount || port == 0xFFFF; }

// Operations over an entity's cell list whose entries name, after the preview
// name and the cell, the cell's record field and the value shown when neither
// layer holds one:
//     visit("DIM", &IFB::dimLevel_, &IFBModel::dimLevel, std::uint8_t{255});

/// The value a cell shows: the own cell, else the base's, else the fallback.
template <class Entity, class T>
T shownValue(const Entity& entity, PropertyCell<T> Entity::*cell, T fallback) {
    return effectiveValue(entity.*cell, entity.base() != nullptr ? &(entity.base()->*cell) : nullptr, fallback);
}

/// The cells whose record fields a request carries, by list position.
template <class Entity, class Record>
CellMask carriedCells(const Record& record) {
    CellMask mask;
    std::size_t position = 0;
    Entity::visitCells([&](const char*, auto, auto field, auto) { mask.set(position++, (record.*field).isSet()); });
    return mask;
}

/// Unsets in a change of the base every field whose cell the entity holds pending.
template <class Entity, class Record>
void maskPendingFields(const Entity& entity, Record& change) {
    Entity::visitCells([&](const char*, auto cell, auto field, auto) {
        if ((entity.*cell).isSet()) (change.*field).markSet(false);
    });
}

/// Drops the pending cells. Where a dropped value differed from the base's
/// stored one, the record gets the value shown from now on.
template <class Entity, class Record>
void discardPendingCells(Entity& entity, Record& record) {
    Entity::visitCells([&](const char*, auto cell, auto field, auto fallback) {
        auto& own = entity.*cell;
        if (entity.base() != nullptr && own.isSet() && own.value() != (entity.base()->*cell).value()) {
            const auto& under = entity.base()->*cell;
            (record.*field).set(under.isSet() ? under.value() : fallback);
        }
        clearCell(own);
    });
}

/// Undo: puts back the masked cells of a snapshot. The record gets each
/// restored cell, or the value shown now where a pending value was dropped.
template <class Entity, class Record>
void restoreReportedCells(Entity& entity, const Entity& snapshot, CellMask mask, Record& record) {
    std::size_t position = 0;
    Entity::visitCells([&](const char*, auto cell, auto field, auto fallback) {
        if (!mask.test(position++)) return;
        auto& own = entity.*cell;
        const auto& kept = snapshot.*cell;
        const bool dropped = own.isSet() && !kept.isSet();
        own = kept;
        record.*field = kept;
        if (dropped) (record.*field).set(shownValue(entity, cell, fallback));
    });
}

template <class Self>
class ResourceListEntity : public IDerivedConfiguration<Self>,
                           public IUsesFunctionIndex,
                           public IUsesIndex<std::uint16_t>,
                           public IPreviewChangeItemGenerator,
                           protected PocoLogger {
public:
    ResourceListEntity(IntercomConfiguration& owner, std::uint16_t index, std::shared_ptr<Self> base)
        : IDerivedConfiguration<Self>(base), IUsesIndex(index),
          IPreviewChangeItemGenerator(Self::previewItemType, index), owner_(&owner),
          data_(base ? &base->data_ : nullptr, owner) {}
    /// A copy over the same base, owned by the given configuration.
    ResourceListEntity(const ResourceListEntity& other, IntercomConfiguration& owner)
        : IDerivedConfiguration<Self>(other), IUsesIndex(other), IPreviewChangeItemGenerator(other), PocoLogger(other),
          owner_(&owner), data_(other.data_) {}

    IntercomConfiguration& owner() const { return *owner_; }

    /// Waits for the root's data to a deadline shared with other waits.
    bool waitUntil(Deadline deadline) { return data_.waitUntil(deadline); }
    void notifyWaiters() { data_.notifyWaiters(); }
    bool isDataReady() const { return data_.isDataReady(); }
    /// Before a live intercom is saved to a file: forget what the frame sends again.
    void prepareFileParametersQuery() { static_cast<Self*>(this)->resetDataReady(); }

protected:
    /// Waits for the given readiness of the root; after a time-out that is no
    /// cancellation it logs the data's warning line.
    bool waitForData(IWaitableConfigurationEntity& data, std::int64_t seconds) const {
        if (data.waitForDataReady(seconds)) return true;
        if (!owner_->isCancelled()) {
            logStream().warning() << "  " << Self::dataName << " data retrieval timed out" << std::endl;
        }
        return false;
    }
    bool waitForData() { return waitForData(data_, Self::dataWaitSeconds); }
    /// Warns that a requested value was refused; the rest of the request is still taken.
    void warnRefused(const char* what, const char* reason) const {
        logStream().warning() << "  Warning: " << ChangeItemType{Self::previewItemType} << "[" << index() + 1 << "] "
                              << what << " " << reason << "; ignored" << std::endl;
    }

    IntercomConfiguration* owner_;
    IWaitableConfigurationEntity data_;
};

} // namespace ArdoVizedo::Model

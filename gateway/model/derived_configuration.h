#pragma once
// The layering of the gateway's model of one intercom, and how to write a
// model entity.
//
// Three roles
// -----------
// - Root (base object): holds what the intercom or the loaded setup file
//   holds. Owned by the intercom client's root IntercomConfiguration; written
//   on the root's writer thread (the UDP I/O thread of a live intercom, the
//   worker for a file) under the root's lock (ConfigurationLock).
// - Pending (derived object): lies over a root object and holds only what a
//   desktop session changed and has not applied. Owned by the session's
//   pending IntercomConfiguration; touched on the worker only.
// - Snapshot: a copy of a pending object over the same base, kept by a change
//   action for undo and restored with copyFrom.
//
// How to write an entity
// ----------------------
// 1. Derive from IDerivedConfiguration<Entity> and hold every configurable
//    value as a PropertyCell<T> (property_cell.h). Name the cells once in
//    visitCells (cell_list.h); copyFrom, clearing and masked restore follow.
// 2. Every getter reads effectiveValue(own, base() ? &base()->cell : nullptr,
//    default): the pending value, else the root's, else the default.
// 3. A root entity takes received records with storeReceived (a change is a
//    different value over a known one), reports changes through its
//    configuration's on...Changed operation, and marks its data ready with
//    its IWaitableConfigurationEntity part (waitable_configuration_entity.h).
//    A pending entity's waitable part is built over the root entity's, so
//    every wait goes to the root.
// 4. A snapshot for undo is a copy of the entity (over the same base, pending
//    cells included) plus the CellMask of what the change touched; restore
//    copies back exactly the masked cells.
// 5. Previews derive from IPreviewChangeItemGenerator (preview_change_item.h):
//    one item per set cell of a pending entity, old value from the base.
// 6. Entities that a count change from the intercom may replace live in the
//    root as std::shared_ptr, and the pending entity holds its base through
//    that shared pointer: the root may drop it, the pending layer's pointer
//    stays valid until the session's pending configuration is rebuilt.
// 7. Public operations that read root values from the worker hold the root's
//    lock (IntercomConfiguration::lock()); waits happen before taking it,
//    never under it, and events raised under it go out when it is released.

#include <memory>

namespace ArdoVizedo::Model {

/// The base link of a model object: the object under it, or none on a base
/// object. Set by the constructor and never changed; only one level is ever
/// built, so a base object has no base of its own.
template <typename T>
class IDerivedConfiguration {
public:
    virtual ~IDerivedConfiguration() = default;

    T* base() const { return base_.get(); }

protected:
    /// A base that outlives this object by construction (a member of the root).
    explicit IDerivedConfiguration(T* base = nullptr) : base_(std::shared_ptr<T>(), base) {}
    /// A base that the root may drop while this object still lies over it.
    explicit IDerivedConfiguration(std::shared_ptr<T> base) : base_(std::move(base)) {}
    IDerivedConfiguration(const IDerivedConfiguration&) = default;
    IDerivedConfiguration& operator=(const IDerivedConfiguration&) = delete;

    /// The base link as a shared pointer, for copies that must keep it alive too.
    const std::shared_ptr<T>& sharedBase() const { return base_; }

private:
    std::shared_ptr<T> base_;
};

} // namespace ArdoVizedo::Model

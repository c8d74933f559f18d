#pragma once
// Property cells: every configurable value of a model entity is one cell, a
// value with a set flag. On a base object (the root configuration's) "set"
// means known: received from the intercom or read from a file. On a derived
// object (a session's pending configuration) it means pending: the user
// changed it and the change is not yet applied.
//
// The records the model exchanges with the communication layer and setup
// files carry their optional fields in the same shape, so a cell and a record
// field copy into each other whole.

#include "protocol/model/optional_value.h"

#include <bitset>
#include <cstddef>

namespace ArdoVizedo::Model {

template <typename T>
using PropertyCell = Tessel::Model::OptionalValue<T>;

/// The value a property shows: the own cell when set, else the base's cell when
/// set (one level down only), else the property's default.
template <typename T>
T effectiveValue(const PropertyCell<T>& own, const PropertyCell<T>* base, T defaultValue) {
    if (own.isSet()) return own.value();
    if (base != nullptr && base->isSet()) return base->value();
    return defaultValue;
}

/// Takes over another cell as stored (value and flag); true when either differed.
template <typename T>
bool copyCell(PropertyCell<T>& target, const PropertyCell<T>& source) {
    if (target == source) return false;
    target = source;
    return true;
}

/// Drops a pending value: only the flag is cleared, the value stays as it was.
template <typename T>
void clearCell(PropertyCell<T>& cell) {
    cell.markSet(false);
}

/// Stores a received field into a base object's cell when the record carries
/// it. True when it replaced a different value that was already known: the
/// first value to arrive is not a change.
template <typename T>
bool storeReceived(PropertyCell<T>& cell, const PropertyCell<T>& received) {
    if (!received.isSet()) return false;
    const bool changed = cell.isSet() && cell.value() != received.value();
    cell = received;
    return changed;
}

/// Stores a received field into a cell whether or not a value was known;
/// true when it replaced a different value.
template <typename T>
bool replaceWithReceived(PropertyCell<T>& cell, const PropertyCell<T>& received) {
    if (!received.isSet()) return false;
    const bool changed = cell.value() != received.value();
    cell = received.value();
    return changed;
}

/// Which cells of an entity a change touched, by their position in the
/// entity's cell list. A snapshot for undo is a copy of the entity together
/// with this mask; restoring copies back exactly the masked cells, so an undo
/// never unsets a pending value that an earlier change had set.
using CellMask = std::bitset<64>;

} // namespace ArdoVizedo::Model

#pragma once
// Operations over an entity's property cells, written once for every entity.
//
// An entity names its cells once, in declaration order, in a static member
//
//     template <class Visit>
//     static void visitCells(Visit&& visit) {
//         visit("LocalTally", &PartyLine::localTally_);
//         visit("TrunkTally", &PartyLine::trunkTally_);
//     }
//
// (the name is the preview name, nullptr for a cell without preview; a list
// may name each cell's record field as a third argument), and gets copy,
// clear, presence and masked restore from that one list:
//
//     bool PartyLine::copyFrom(const PartyLine& other) { return copyCells(*this, other); }
//
// A cell's position in the list is its bit in a CellMask (at most 64 cells
// per list; an entity with more groups them into sub-objects).

#include "gateway/model/preview_change_item.h"
#include "gateway/model/property_cell.h"

#include <cstddef>

namespace ArdoVizedo::Model {

/// Takes over every cell of other; true when any differed (value or flag).
template <class Entity>
bool copyCells(Entity& target, const Entity& source) {
    bool changed = false;
    Entity::visitCells(
        [&](const char*, auto member, auto...) { changed = copyCell(target.*member, source.*member) || changed; });
    return changed;
}

/// Clears the set flag of every cell.
template <class Entity>
void clearCells(Entity& entity) {
    Entity::visitCells([&](const char*, auto member, auto...) { clearCell(entity.*member); });
}

/// The cells that are set, by list position.
template <class Entity>
CellMask setCells(const Entity& entity) {
    CellMask mask;
    std::size_t position = 0;
    Entity::visitCells([&](const char*, auto member, auto...) { mask.set(position++, (entity.*member).isSet()); });
    return mask;
}

/// Copies back the masked cells from a snapshot taken before a change; true
/// when any of them differed.
template <class Entity>
bool restoreCells(Entity& target, const Entity& snapshot, CellMask mask) {
    bool changed = false;
    std::size_t position = 0;
    Entity::visitCells([&](const char*, auto member, auto...) {
        if (mask.test(position++)) changed = copyCell(target.*member, snapshot.*member) || changed;
    });
    return changed;
}

/// One preview item per named cell that a pending entity holds, with the
/// base's stored value as the old value.
template <class Entity>
void appendCellPreviewItems(const Entity& entity, PreviewChangeItems& items) {
    if (entity.base() == nullptr) return;
    Entity::visitCells([&](const char* name, auto member, auto...) {
        const auto& cell = entity.*member;
        if (name != nullptr && cell.isSet()) {
            items.push_back(entity.makePreviewItem(name, (entity.base()->*member).value(), cell.value()));
        }
    });
}

} // namespace ArdoVizedo::Model

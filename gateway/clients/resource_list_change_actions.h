#pragma once
// Change actions of the five resource lists (party lines, IFBs, special
// lists, IFB special lists, assignment groups). Each keeps its change record
// and the target's undo record for exactly what the change names, and applies
// the record again on every Apply: on a redo the target raises its change
// event, so the desktop hears of it; the first Apply is answered by the
// handler's own response. Revert restores the undo record, which raises the
// event with what changed.
//
// Threads: the gateway worker, like the session's client configuration they
// change (see ActionHistory).

#include "gateway/clients/action_history.h"
#include "gateway/model/assignment_group.h"
#include "gateway/model/ifb.h"
#include "gateway/model/ifb_special_list.h"
#include "gateway/model/party_line.h"
#include "gateway/model/special_list.h"

#include <memory>

namespace ArdoVizedo {

template <class Entity>
class ResourceListChangeAction : public IAction {
public:
    using Record = typename Entity::RecordType;

    /// `target` belongs to the session's client configuration.
    ResourceListChangeAction(Entity& target, const Record& change)
        : target_(target), change_(change), undo_(target.snapshot(change)) {}

    bool Apply(bool redo) override {
        // Every field the record carries is stored, also one equal to what shows.
        applied_ = target_.setValues(change_, redo, false);
        return true;
    }
    bool Revert(bool) override { return target_.restore(*undo_); }
    /// What the latest Apply set; none when it set nothing.
    const Record* GetAppliedChange() const { return applied_.get(); }

private:
    Entity& target_;
    const Record change_;
    const std::unique_ptr<Entity> undo_;
    std::unique_ptr<Record> applied_;
};

using PartyLineChangeAction = ResourceListChangeAction<Model::PartyLine>;
using IFBChangeAction = ResourceListChangeAction<Model::IFB>;
using SpecialListChangeAction = ResourceListChangeAction<Model::SpecialList>;
using IFBSpecialListChangeAction = ResourceListChangeAction<Model::IFBSpecialList>;
using AssignmentGroupChangeAction = ResourceListChangeAction<Model::AssignmentGroup>;

} // namespace ArdoVizedo

/*
 * Holds two copies of a function, one with the change applied, and writes either into the list
 * under the configuration's lock. It keeps the list and index, not the function's address, so each
 * Apply or Revert looks the function up anew.
 */
#include "gateway/clients/resource_change_action.h"

#include "gateway/model/function_list.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/vizedo_matrix.h"

namespace ArdoVizedo {

ResourceChangeAction::ResourceChangeAction(Model::Function& target, Model::ResourceChangeEntry& item, bool import,
                                           bool forceAsciiUpperCase, bool forceUnicodeUpperCase)
    : list_(target.list()), index_(target.index()), before_(target), after_(target) {
    changed_ = after_.applyResourceChange(item, import, forceAsciiUpperCase, forceUnicodeUpperCase);
}

Model::Function* ResourceChangeAction::Target() const {
    // Checked first, so that getOrCreateFunction never creates an entry past the list's count.
    if (index_ >= list_->functionCount()) return nullptr;
    return &list_->getOrCreateFunction(index_);
}

bool ResourceChangeAction::Apply(bool) {
    // Held across both lookup and copy.
    const auto guard = list_->matrix()->GetConfiguration()->lock();
    Model::Function* target = Target();
    return target != nullptr && target->copyFrom(after_);
}

bool ResourceChangeAction::Revert(bool) {
    const auto guard = list_->matrix()->GetConfiguration()->lock();
    Model::Function* target = Target();
    return target != nullptr && target->copyFrom(before_);
}

} // namespace ArdoVizedo

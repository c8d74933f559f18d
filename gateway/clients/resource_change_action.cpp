#include "gateway/clients/resource_change_action.h"

namespace ArdoVizedo {

ResourceChangeAction::ResourceChangeAction(Model::Function& target, Model::ResourceChangeEntry& item, bool import,
                                           bool forceAsciiUpperCase, bool forceUnicodeUpperCase)
    : target_(target), before_(target), after_(target) {
    changed_ = after_.applyResourceChange(item, import, forceAsciiUpperCase, forceUnicodeUpperCase);
}

bool ResourceChangeAction::Apply(bool) { return target_.copyFrom(after_); }

bool ResourceChangeAction::Revert(bool) { return target_.copyFrom(before_); }

} // namespace ArdoVizedo

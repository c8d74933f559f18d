#pragma once
// The change action of one function's names and settings. The change is
// made once, at construction, on a copy of the function (under the model's
// rules, which rewrite the request and add its warnings); afterwards Apply
// and Revert copy the whole after and before states in. No model events.
//
// Threads: the gateway worker, like the session's client configuration it
// changes (see ActionHistory).

#include "gateway/clients/action_history.h"
#include "gateway/model/function.h"

namespace ArdoVizedo {

class ResourceChangeAction : public IAction {
public:
    /// `target` belongs to the session's client configuration. `item` is
    /// rewritten to what was taken and gets the warnings of what was not.
    ResourceChangeAction(Model::Function& target, Model::ResourceChangeEntry& item, bool import,
                         bool forceAsciiUpperCase, bool forceUnicodeUpperCase);

    /// Whether the function changed; an unchanged one is not kept.
    bool Apply(bool redo) override;
    bool Revert(bool) override;
    /// Whether the request changed a value of the function.
    bool IsChanged() const { return changed_; }

private:
    Model::Function& target_;
    const Model::Function before_;
    Model::Function after_;
    bool changed_ = false;
};

} // namespace ArdoVizedo

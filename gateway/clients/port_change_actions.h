#pragma once
// Change actions of a port's settings (PortChangeAction: an output gain or a
// port record from the desktop) and of keys (KeyChangeAction). The change is
// made once, at construction, on a copy of the target; afterwards Apply and
// Revert copy the whole after and before states in. No model events.
//
// Threads: the gateway worker, like the session's client configuration they
// change (see ActionHistory).

#include "api/key_messages.h"
#include "gateway/clients/action_history.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/port.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace ArdoVizedo {

class PortChangeAction : public IAction {
public:
    /// A new output gain (none leaves the gain as it is). The applied change
    /// carries the gain only when it differs from the pending one before.
    PortChangeAction(Model::Port& target, std::optional<std::uint8_t> outputGain);
    /// A port record made from the desktop's request; every value it carries is taken.
    PortChangeAction(Model::Port& target, const Tessel::Model::PortModel& change);

    /// Whether the port changed; an unchanged one is not kept.
    bool Apply(bool redo) override;
    bool Revert(bool) override;
    /// What the change set, made at construction; none when nothing was set.
    const Tessel::Model::PortModel* GetAppliedChange() const { return applied_.get(); }

private:
    Model::Port& target_;
    const Model::Port before_;
    Model::Port after_;
    std::unique_ptr<Tessel::Model::PortModel> applied_;
};

class KeyChangeAction : public IAction {
public:
    /// `configuration` is the session's client configuration; only the ports
    /// the request names are copied, before and after the change.
    KeyChangeAction(Model::IntercomConfiguration& configuration, const QuenbyMessages::KeyChangeRequest& request);

    bool Apply(bool redo) override;
    bool Revert(bool) override;
    /// The response the change made, handed over once; none afterwards.
    std::unique_ptr<QuenbyMessages::KeyChangeResponse> TakeResponse() { return std::move(response_); }

private:
    Model::IntercomConfiguration& configuration_;
    const std::unique_ptr<Model::IntercomConfiguration> before_;
    const std::unique_ptr<Model::IntercomConfiguration> after_;
    std::unique_ptr<QuenbyMessages::KeyChangeResponse> response_;
};

} // namespace ArdoVizedo

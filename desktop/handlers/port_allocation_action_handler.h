#pragma once
// The port allocation dialog's commands: each edit shows on its row at once,
// with a free channel chosen for the types that need one, and goes to the
// gateway as a change of that one port; the frame setup view model says
// whether edits wait for an apply or a clear. It keeps no state between
// actions.
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/handles_actions.h"

#include <QList>

#include <optional>

namespace tavro_desktopclient {

class PortAllocationTablePort;

class PortAllocationActionHandler : public HandlesActions<PortAllocationActionTypes> {
public:
    explicit PortAllocationActionHandler(HandlerDependencies dependencies) : HandlesActions(dependencies) {}

    void process(const ChangeConnectionTypeAction& action) const override;
    void process(const ChangeCloudConnectionTypeAction& action) const override;
    void process(const ChangeChannelAction& action) const override;
    void process(const ChangeReserveAction& action) const override;
    void process(const ApplyPortAllocationChangesAction& action) const override;
    void process(const ClearPortAllocationChangesAction& action) const override;

    // The lowest of the channels 0 to 15 that `used` does not hold; -1 when
    // all are taken. Values outside 0..15 are ignored.
    static int lowestFreeAllocationIndex(const QList<int>& used);

private:
    PortAllocationTablePort* row(int portIndex) const;
    void markChanges(bool pending) const;
    // The channel a port of `frameIndex` gets when it changes to `type`; -1
    // for none free. Types without channels give nothing.
    std::optional<int> allocationFor(int frameIndex, int portIndex, ConnectionType::Type type) const;
};

} // namespace tavro_desktopclient

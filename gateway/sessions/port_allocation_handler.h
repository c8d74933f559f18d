#pragma once
// The port allocation table: for every port of every frame how it is
// connected, which channel it takes, its cloud connection, whether it is
// reserved and the warning its allocation raises. An edit writes the pending
// values at once (no action, so no undo) and answers with the entries whose
// values or warnings changed (none when nothing did); apply (change type 12)
// sends the regular frames' whole table, clear (13) drops the pending values.
//
// Threads: the worker, like every unit; the waits for the table's data
// block it (3 seconds for the frame table, one deadline for the ports).

#include <cstdint>
#include <memory>
#include <vector>

#include "gateway/sessions/session_unit.h"

namespace QuenbyMessages {
class ChangeRequest;
class PortAllocationChangeRequest;
class PortAllocationChangeResponse;
class PortAllocationTableResponse;
namespace Data {
class Frame;
}
} // namespace QuenbyMessages

namespace ArdoVizedo {

namespace Model {
class Frame;
}

class PortAllocationHandler : public SessionUnit {
public:
    // The answer to an edit that was taken.
    static constexpr int kChangeResult = 6;

    using SessionUnit::SessionUnit;

    // None without a configuration, or when the table's data does not come
    // while the configuration is not ready (the time-out error goes
    // instead); once it is ready, the read's failure (no frames).
    std::unique_ptr<QuenbyMessages::PortAllocationTableResponse> ProcessPortAllocationRequest();
    // None without a configuration (the time-out error goes instead), and
    // for an edit that names a port outside its frame or a value outside
    // what the table offers (the failure goes instead); an edit that
    // changes nothing is answered as taken, with no entry.
    std::unique_ptr<QuenbyMessages::PortAllocationChangeResponse>
    ProcessPortAllocationChange(const QuenbyMessages::PortAllocationChangeRequest& request);

    void CommitChanges(const QuenbyMessages::ChangeRequest& request);
    void ClearChanges(const QuenbyMessages::ChangeRequest& request);

    // The connection types offered for a frame that is not the cloud frame.
    std::vector<int> AvailableConnectionTypes() const;
    // The cloud frame's offer.
    static std::vector<int> AvailableCloudConnectionTypes() { return {4, 3}; }

private:
    QuenbyMessages::Data::Frame MakeFrameAllocation(const Model::Frame& frame);
    bool IsValidChange(const QuenbyMessages::PortAllocationChangeRequest& request) const;
};

} // namespace ArdoVizedo

#pragma once
// Which frames make up the intercom: reading the frame mapping, changing it
// as a pending change (an undoable action) that a live frame tests first,
// publishing the changed frames' addresses for discovery, and its part in
// apply (change type 14) and clear (15).
//
// Threads: the worker, like every unit; the waits for the table and for the
// frame's test result block it, 3 seconds each at most.

#include <cstdint>
#include <memory>

#include "gateway/sessions/session_unit.h"

namespace QuenbyMessages {
class ChangeRequest;
class FrameMappingChangeRequest;
class FrameMappingChangeResponse;
class FrameMappingResponse;
} // namespace QuenbyMessages

namespace Tessel::Model {
struct FrameTableModel;
}

namespace ArdoVizedo {

class FrameMappingHandler : public SessionUnit {
public:
    static constexpr std::uint8_t kNoTestResult = 255;

    using SessionUnit::SessionUnit;

    // None without a configuration or frame table (time-out error).
    std::unique_ptr<QuenbyMessages::FrameMappingResponse> ProcessFrameMappingRequest();
    // None without a configuration (time-out error), or when the mapping
    // names an address that does not parse or a value outside its field.
    std::unique_ptr<QuenbyMessages::FrameMappingChangeResponse>
    ProcessFrameMappingChangeRequest(const QuenbyMessages::FrameMappingChangeRequest& request);

    void CommitChanges(const QuenbyMessages::ChangeRequest& request);
    void ClearChanges(const QuenbyMessages::ChangeRequest& request);

    // Has a live frame test the table with the pending values; 0 accepted,
    // 255 no answer (or no live frame), anything else the frame's failure.
    std::uint8_t RunFrameTableTest();
    // Emits the session's frame addresses: the non-zero addresses of the
    // frames, then of the redundant frames; nothing when there are none.
    void PublishFrameAddresses(const Tessel::Model::FrameTableModel& table);
};

} // namespace ArdoVizedo

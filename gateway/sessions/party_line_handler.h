#pragma once
// Party lines: reading them (one or every line, with the view a live intercom
// then keeps up to date), changing the members of one line as a pending
// change (an undoable action), and their part in apply and clear.
//
// Threads: the worker, like every unit; a read waits for the line's data
// (30 seconds), a read of every line stops at the first that does not come.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "gateway/sessions/resource_list_unit.h"
#include "protocol/model/port_records.h"

namespace QuenbyMessages {
class ChangeRequest;
class ChangeResponse;
class PartyLineChangeRequest;
class PartyLineChangeResponse;
class PartyLineRequest;
class PartyLineResponse;
namespace Data {
class PartyLine;
}
} // namespace QuenbyMessages

namespace ArdoVizedo {

// The desktop's record as a change of (index, members and tallies): each
// listed member's member, talk and listen flags as given, the last entry of
// a port winning; transient members are not taken. None when the index or a
// member index does not fit 16 bits.
std::optional<std::pair<std::uint16_t, Tessel::Model::PartyLineModel>>
toPartyLineModel(const QuenbyMessages::Data::PartyLine& record);
// A line as the desktop is sent it: members that are set, transient talkers
// and listeners in their own list, and the tallies that are set.
QuenbyMessages::Data::PartyLine toPartyLineData(std::uint16_t index, const Tessel::Model::PartyLineModel& model);

class PartyLineHandler : public ResourceListUnit {
public:
    using ResourceListUnit::ResourceListUnit;

    // None without a configuration and for a request outside range.
    std::unique_ptr<QuenbyMessages::PartyLineResponse>
    ProcessPartyLineRequest(const QuenbyMessages::PartyLineRequest& request);
    std::unique_ptr<QuenbyMessages::PartyLineChangeResponse>
    ProcessPartyLineChange(const QuenbyMessages::PartyLineChangeRequest& request);

    void CommitChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);
    void ClearChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);

private:
    std::uint16_t PartyLineCount() const { return EntityCount<Model::PartyLine>(); }
    // The line as the desktop is sent it; none when its data did not come.
    std::optional<QuenbyMessages::Data::PartyLine> GetPartyLine(std::uint16_t index) const;
};

} // namespace ArdoVizedo

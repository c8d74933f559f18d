#pragma once
// The session's IFB unit: reads IFBs (with the gain of each one's output
// port), changes them as undoable actions, and applies or clears their
// pending changes for the change unit.
//
// Threads: the worker, like every unit.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "api/party_line_messages.h"
#include "gateway/sessions/resource_list_unit.h"
#include "protocol/model/port_records.h"

namespace ArdoVizedo {

/// An IFB change from the desktop: the record to take and the gain for the
/// IFB's output port, which the IFB record does not carry.
struct IFBModelChange {
    Tessel::Model::IFBModel record;
    std::optional<std::uint8_t> outputGain;
};

/// None when the index or a value does not fit its field; a port of -1 is no port.
std::optional<IFBModelChange> toIFBModel(const QuenbyMessages::Data::IFB& ifb);
/// The record's fields that are set, then the gain when given.
QuenbyMessages::Data::IFB toIFBData(std::uint16_t index, const Tessel::Model::IFBModel* record,
                                    std::optional<std::uint8_t> outputGain);

class IFBHandler : public ResourceListUnit {
public:
    using ResourceListUnit::ResourceListUnit;

    std::unique_ptr<QuenbyMessages::IFBResponse> ProcessIFBRequest(const QuenbyMessages::IFBRequest& request);
    std::unique_ptr<QuenbyMessages::IFBChangeResponse>
    ProcessIFBChange(const QuenbyMessages::IFBChangeRequest& request);
    /// The IFB as it shows now; none when its data did not come (reported).
    std::optional<QuenbyMessages::Data::IFB> GetIFB(std::uint16_t index);
    bool IsValidIFBChange(std::uint16_t index, const Tessel::Model::IFBModel& record,
                          std::optional<std::uint8_t> outputGain) const;
    /// The statistics and the output-port counts of a change response.
    void FillIFBChangeStatistics(int index, QuenbyMessages::IFBChangeResponse& response) const;

    void CommitChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);
    void ClearChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);

private:
    /// GetIFB; without `readGain` the output port's gain is left out, and
    /// when it does not come in time `readGain` turns false.
    std::optional<QuenbyMessages::Data::IFB> ReadIFB(std::uint16_t index, bool& readGain);
    std::uint16_t IFBCount() const { return EntityCount<Model::IFB>(); }
};

} // namespace ArdoVizedo

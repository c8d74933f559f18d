#pragma once
// The size and options of the intercom: reading them, changing them as a
// pending change (an undoable action) checked by a live frame first (the
// sizing check), and their part in apply (change type 8) and clear (9).
// Also the conversions between the frame's structure record and the API's
// configuration record, frame table included, which the frame mapping and
// port allocation units share.
//
// Threads: the worker, like every unit; the waits for the frame's answers
// block it (3 seconds for the sizing check, up to 30 for the structure).

#include <cstdint>
#include <memory>
#include <optional>

#include "gateway/sessions/session_unit.h"

namespace QuenbyMessages {
class ChangeRequest;
class ConfigurationChangeRequest;
class ConfigurationChangeResponse;
class ConfigurationResponse;
namespace Data {
class FrameMapping;
class IntercomConfigurationData;
class ResourceCounts;
} // namespace Data
} // namespace QuenbyMessages

namespace Tessel::Model {
struct FrameTableModel;
struct IntercomConfigurationModel;
} // namespace Tessel::Model

namespace ArdoComm {
struct IntercomSizeModel;
}

namespace ArdoVizedo {

namespace Model {
class ResourceLimits;
}

class ConfigurationHandler : public SessionUnit {
public:
    using Structure = Tessel::Model::IntercomConfigurationModel;
    using SizingResult = ArdoComm::IntercomSizeModel;

    // Results of a change (the sizing check's codes; 3 is not used).
    static constexpr int kSuccess = 0;
    static constexpr int kInvalidParameter = 4;
    static constexpr int kUnknown = 5;

    using SessionUnit::SessionUnit;

    // None without a configuration or when its data does not come (time-out error).
    std::unique_ptr<QuenbyMessages::ConfigurationResponse> ProcessConfigurationRequest();
    std::unique_ptr<QuenbyMessages::ConfigurationChangeResponse>
    ProcessConfigurationChangeRequest(const QuenbyMessages::ConfigurationChangeRequest& request);

    void CommitChanges(const QuenbyMessages::ChangeRequest& request);
    void ClearChanges(const QuenbyMessages::ChangeRequest& request);

    // Whether the session's intercom can check a size: a live client whose
    // capabilities are known and not those of a Tarnel intercom.
    bool CanRunSizingCheck() const;
    // Has the live frame check the structure and waits (3 seconds) for its
    // answer; none when the check cannot run or no answer came.
    std::optional<SizingResult> RunSizingCheck(const Structure& structure);

    // ---- conversions (configuration_conversions.cpp) ------------------------------------
    static std::optional<QuenbyMessages::Data::IntercomConfigurationData>
    ToConfigurationData(const Structure& structure, bool indefiniteTalliesEnabled, const SizingResult* sizing);
    static std::optional<QuenbyMessages::Data::ResourceCounts> ToResourceCounts(const Structure& structure);
    // The structure a change asks for; none when a value lies outside what
    // the record can hold (checked at full width), "keysPerPort" comes while
    // the keys per page are unknown (0), or the frame mapping is refused.
    static std::unique_ptr<Structure> FromConfigurationData(const QuenbyMessages::Data::IntercomConfigurationData& data,
                                                            std::uint16_t keysPerPage);
    static std::optional<QuenbyMessages::Data::FrameMapping>
    ToFrameMapping(const Tessel::Model::FrameTableModel& table);
    // Fills the table from the desktop's mapping; false (the table half
    // filled, to be dropped) when an address does not parse, a value lies
    // outside its field, or there are more frames than indexes.
    static bool FromFrameMapping(const QuenbyMessages::Data::FrameMapping& mapping,
                                 Tessel::Model::FrameTableModel& table);
    // Every present option lies within its range.
    static bool CheckOptions(const Structure& structure);
    // Every present count is within the configuration's maximum for its
    // type, and the GPI counts are multiples of 16.
    static bool CheckResources(const Structure& structure, const Model::ResourceLimits& limits);
};

} // namespace ArdoVizedo

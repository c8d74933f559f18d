#pragma once

// All records of one intercom configuration: what one setup file holds, what
// the communication layer collects from a live intercom, and what the
// gateway's changes are merged into. Copyable as a whole.

#include "protocol/file/SetupFileHeader.h"
#include "protocol/model/Capabilities.h"
#include "protocol/model/ConfigurationRecord.h"
#include "protocol/model/FunctionRecords.h"
#include "protocol/model/PortRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace Tessel::File {
class UnknownBlock;
}

namespace Tessel::Model {

/// Function lists of one matrix, by function type.
using MatrixFunctionLists = std::map<std::uint8_t, FunctionListModel>;

struct ConfigurationModelSet {
    IntercomConfigurationModel configuration;
    IntercomCapabilitiesModel capabilities;
    std::map<std::uint16_t, MatrixFunctionLists> matrices;
    std::map<std::uint16_t, PortModel> ports;
    std::map<std::uint16_t, SpecialListModel> specialLists;
    std::map<std::uint16_t, PartyLineModel> partyLines;
    std::map<std::uint16_t, IFBModel> ifbs;
    std::map<std::uint16_t, IFBSpecialListModel> ifbSpecialLists;
    std::map<std::uint16_t, AssignmentGroupModel> assignmentGroups;
    // Device, panel and table collections join here with their file blocks.

    File::SetupFileHeader header;
    /// Blocks of types this system does not interpret, in file order. Shared
    /// and never changed, so copies of a configuration may hold the same ones.
    std::vector<std::shared_ptr<const File::UnknownBlock>> unknownBlocks;

    /// The function-type map of a matrix, created empty when absent.
    MatrixFunctionLists& functionLists(std::uint16_t matrix) { return matrices[matrix]; }
    /// The list of a type within a matrix's map, created empty when absent.
    static FunctionListModel& functionList(MatrixFunctionLists& lists, std::uint8_t functionType)
    {
        return lists.try_emplace(functionType, functionType).first->second;
    }
};

/// Copies every (capability index, flag) pair of source into target.
void copyCapabilityFlags(IntercomCapabilitiesModel& target, const std::map<std::int16_t, bool>& source);

} // namespace Tessel::Model

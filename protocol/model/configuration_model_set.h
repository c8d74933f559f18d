#pragma once

// All records of one intercom configuration: what one setup file holds, what
// the communication layer collects from a live intercom, and what the
// gateway's changes are merged into. Copyable as a whole.

#include "protocol/model/capabilities.h"
#include "protocol/model/configuration_record.h"
#include "protocol/model/device_records.h"
#include "protocol/model/function_records.h"
#include "protocol/model/panel_records.h"
#include "protocol/model/port_records.h"
#include "protocol/model/setup_file_header.h"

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
    // Interface devices and functions with device data.
    std::map<std::uint16_t, DigitalInputModel> digitalInputs;
    std::map<std::uint16_t, DIMModel> dims;
    std::map<std::uint16_t, XPTFIModel> xptfis;
    std::map<std::uint16_t, PlimmetModel> plimmets;
    std::map<std::uint16_t, PGMListenSourceModel> pgmListenSources;
    std::map<std::uint16_t, TallyModel> tallies;
    std::map<std::uint16_t, RelayModel> relays;
    std::map<std::uint16_t, ISOModel> isos;
    std::map<std::uint16_t, UPLResourceModel> uplResources;
    std::map<std::uint16_t, AutoDialModel> autoDials;
    std::map<std::uint16_t, UPLModel> upls;
    // Frame-level tables.
    MasterControllerTrunkmasterMapModel masterControllerTrunkmasterMap;
    std::map<std::uint16_t, MADIConfigurationModel> madis;
    // Panels of the panel families, screensaver and keypanel passwords.
    std::map<std::uint16_t, Gessa32Model> gessa32s;
    std::map<std::uint16_t, Tramsel32Model> tramsel32s;
    std::map<std::uint16_t, Tramsel5032Model> tramsel5032s;
    std::map<std::uint16_t, Tovin102Model> tovin102s;
    Tramsel5032MapModel tramsel5032Map;
    KeypanelScreensaverModel keypanelScreensaver;
    std::map<std::uint16_t, KeypanelPasswordModel> keypanelPasswords;

    File::SetupFileHeader header;
    /// Blocks of types this system does not interpret, in file order. Shared
    /// and never changed, so copies of a configuration may hold the same ones.
    std::vector<std::shared_ptr<const File::UnknownBlock>> unknownBlocks;

    /// The function-type map of a matrix, created empty when absent.
    MatrixFunctionLists& functionLists(std::uint16_t matrix) { return matrices[matrix]; }
    /// The list of a type within a matrix's map, created empty when absent.
    static FunctionListModel& functionList(MatrixFunctionLists& lists, std::uint8_t functionType) {
        return lists.try_emplace(functionType, functionType).first->second;
    }
};

/// Copies every (capability index, flag) pair of source into target.
void copyCapabilityFlags(IntercomCapabilitiesModel& target, const std::map<std::int16_t, bool>& source);

} // namespace Tessel::Model

#include "gateway/comm/poll_inputs.h"

#include "gateway/comm/intercom_configuration.h"
#include "protocol/model/panel_records.h"

namespace ArdoComm {
namespace {

namespace Cap = Tessel::Model::Capability;

/// The matrix function types, in the order the builders walk them.
constexpr std::uint8_t kMatrixFunctionTypes[] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 13, 14};
/// The matrix function types that carry descriptions.
constexpr std::uint8_t kDescribedTypes[] = {0, 1, 2, 3, 4, 5, 9, 13, 14};

} // namespace

PollInputs ReadPollInputs(const IntercomConfiguration& configuration, std::map<std::uint16_t, bool> machineOnline) {
    PollInputs in;
    const IdentityValues identity = configuration.Identity();
    const FrameTableInfo& frames = configuration.FrameCards();
    const IntercomCapabilities& capabilities = configuration.Capabilities();

    in.portCount = frames.machineCount();
    in.frameCount = static_cast<std::uint16_t>(frames.frameCount());
    in.madiCount = frames.madiCount();
    for (const std::uint8_t type : kMatrixFunctionTypes) {
        in.functionCounts[type] = configuration.Matrix0FunctionCount(type);
    }
    in.functionCounts[Tessel::Model::IntercomDefinitions::SIP] =
        configuration.Matrix0FunctionCount(Tessel::Model::IntercomDefinitions::SIP);
    in.relayCount = identity.relayCount;
    in.isoCount = identity.isoCount;
    in.uplCount = identity.uplCount;
    in.uplResourceCount = identity.uplResourceCount;
    in.autoDialCount = identity.autoDialCount;
    in.assignmentGroupCount = identity.assignmentGroupCount;
    in.dimCount = identity.dimCount;
    in.digitalInputCount = identity.digitalInputCount;
    in.gpioCount = identity.plimmetCount; // the frame's GPIO units
    in.sipCount = in.functionCount(Tessel::Model::IntercomDefinitions::SIP);
    in.panelCount = identity.panelCount;
    in.tramsel5032PanelCount = identity.tramsel5032PanelCount;
    in.tramsel5032PageCount = Tessel::Model::Tramsel5032Model::pageCount;
    in.trunkmasterMapCount = configuration.ReadModelSet([](const Tessel::Model::ConfigurationModelSet& set) {
        return static_cast<std::uint16_t>(set.masterControllerTrunkmasterMap.size());
    });
    in.keypanelPageCount = identity.pagesPerPort;

    for (std::int16_t index = 0; index < static_cast<std::int16_t>(in.capabilityStates.size()); ++index) {
        in.capabilityStates[static_cast<std::size_t>(index)] = capabilities.State(index);
    }
    in.tarnel = in.reported(Cap::TARNEL_INTERCOM);
    in.trunkCapable = in.reported(Cap::TRUNK_INSPECT) && !in.tarnel && !in.reported(Cap::ICOM_FENWRAY) &&
                      !in.reported(Cap::ICOM_FENWRAY3) && !in.reported(Cap::ICOM_FENWRAY3_LITE);
    in.pexleyWithoutTarnel = in.reported(Cap::PEXLEY_INTERCOM) && in.capabilityStates[Cap::TARNEL_INTERCOM] == 1;
    in.pollsDescriptionsPeriodically = !in.pexleyWithoutTarnel && !in.tarnel && capabilities.FrameType() == 3;
    in.partyLineTallies = in.reported(Cap::PL_TALLIES) && !in.tarnel;
    in.ifbTrunkTallies = in.reported(Cap::IFB_TK_TALLY) && !in.tarnel;
    in.keyLabelsAvailable = configuration.IsKeyLabelsActive();
    in.remoteVolumeAvailable = configuration.IsRemoteVolumeActive();
    in.alphaSizes = configuration.AlphaSizes();
    in.descriptionResourceTypes.clear();
    for (const std::uint32_t type : capabilities.DescriptionTypes()) {
        in.descriptionResourceTypes.push_back(static_cast<std::int32_t>(type));
    }

    for (const MatrixFunctions* matrix : configuration.Matrices()) {
        if (!matrix->isPresent()) {
            continue;
        }
        PolledMatrix polled{matrix->matrixIndex(), {}};
        for (const std::uint8_t type : kMatrixFunctionTypes) {
            if (configuration.SupportsFunctionType(polled.index, type)) {
                polled.validTypes.push_back(type);
            }
        }
        in.presentMatrices.push_back(std::move(polled));
    }
    for (const std::uint8_t type : kDescribedTypes) {
        if (in.functionCount(type) != 0) {
            in.descriptionFunctionTypes.push_back(type);
        }
    }
    in.aliasFunctions = configuration.FunctionTypeCounts();
    in.keyLabelPorts = configuration.KeyLabelStates();
    in.remoteVolumePorts = configuration.RemoteVolumeEnables();
    if (const auto cloud = frames.cloudFrame()) {
        in.cloudFrame = CloudFrameBlock{cloud->firstPort, cloud->portCount};
    }
    in.machineOnline = std::move(machineOnline);
    return in;
}

} // namespace ArdoComm

#include "protocol/messages/factory.h"

#include "protocol/messages/alpha_messages.h"
#include "protocol/messages/assignment_group_messages.h"
#include "protocol/messages/description_messages.h"
#include "protocol/messages/device_table_messages.h"
#include "protocol/messages/dim_messages.h"
#include "protocol/messages/discovery_messages.h"
#include "protocol/messages/frame_port_allocation_messages.h"
#include "protocol/messages/frame_table_messages.h"
#include "protocol/messages/function_attribute_messages.h"
#include "protocol/messages/identification_messages.h"
#include "protocol/messages/ifb_messages.h"
#include "protocol/messages/key_assignment_messages.h"
#include "protocol/messages/key_bits_messages.h"
#include "protocol/messages/key_label_messages.h"
#include "protocol/messages/keypanel_software_messages.h"
#include "protocol/messages/login_messages.h"
#include "protocol/messages/panel_assignment_messages.h"
#include "protocol/messages/party_line_messages.h"
#include "protocol/messages/port_allocation_messages.h"
#include "protocol/messages/port_priority_messages.h"
#include "protocol/messages/port_setting_messages.h"
#include "protocol/messages/reconfigure_intercom_messages.h"
#include "protocol/messages/session_control_messages.h"
#include "protocol/messages/special_list_messages.h"
#include "protocol/messages/status_report_messages.h"
#include "protocol/messages/status_version_messages.h"
#include "protocol/messages/system_configuration_messages.h"

#include <algorithm>
#include <iterator>

namespace Tessel {
namespace {

using Creator = std::unique_ptr<TesselMessage> (*)(const std::uint8_t*, std::size_t);

template <typename T>
std::unique_ptr<TesselMessage> make(const std::uint8_t* bytes, std::size_t length) {
    return std::make_unique<T>(bytes, length);
}

struct FactoryRow {
    std::uint16_t code;
    const char* className;
    Creator create; ///< null until the class is built
};

using namespace Tessel::Message;

// Every type code a frame may send that has a message class, ascending.
// One line per class: a class joins the factory by naming its creator here.
constexpr FactoryRow kFactoryTable[] = {
    {3, "ActivateAll", &make<ActivateAll>},
    {4, "AbortAll", &make<AbortAll>},
    {5, "IFBPriorityRequest", &make<IFBPriorityRequest>},
    {8, "SoftwareSet", &make<SoftwareSet>},
    {9, "AlphaRequest", &make<AlphaRequest>},
    {10, "AlphaSet", &make<AlphaSet>},
    {21, "ToneRequest", &make<ToneRequest>},
    {22, "ToneSet", &make<ToneSet>},
    {23, "FunctionRestrictionRequest", &make<FunctionRestrictionRequest>},
    {24, "FunctionRestrictionSet", &make<FunctionRestrictionSet>},
    {25, "KeyRestrictedRequest", &make<KeyRestrictedRequest>},
    {26, "KeyRestrictedSet", &make<KeyRestrictedSet>},
    {29, "CrosspointForceInhibitInputRequest", &make<CrosspointForceInhibitInputRequest>},
    {31, "CrosspointForceInhibitOutputRequest", &make<CrosspointForceInhibitOutputRequest>},
    {35, "MachineStatusRequest", &make<MachineStatusRequest>},
    {38, "MachineVersionRequest", &make<MachineVersionRequest>},
    {41, "FindByKeyAssignment", &make<FindByKeyAssignment>},
    {42, "Tovin102AssignmentRequest", &make<Tovin102AssignmentRequest>},
    {44, "Tovin102SetupRequest", &make<Tovin102SetupRequest>},
    {46, "ExclusiveControlRequest", &make<ExclusiveControlRequest>},
    {47, "ExclusiveControlClear", &make<ExclusiveControlClear>},
    {48, "SoftwareRestrictionRequest", &make<SoftwareRestrictionRequest>},
    {49, "SoftwareRestrictionSet", &make<SoftwareRestrictionSet>},
    {50, "AliasRequest", &make<AliasRequest>},
    {51, "AliasSet", &make<AliasSet>},
    {52, "TrunkPriorityRequest", &make<TrunkPriorityRequest>},
    {54, "TrunkIFBPriorityRequest", &make<TrunkIFBPriorityRequest>},
    {56, "ActivateQuery", &make<ActivateQuery>},
    {67, "LoggingStatusRequest", &make<LoggingStatusRequest>},
    {68, "LoggingStatusSet", &make<LoggingStatusSet>},
    {69, "LogDTSet", &make<LogDTSet>},
    {71, "TrimRequest", &make<TrimRequest>},
    {73, "TrimSetSave", &make<TrimSetSave>},
    {79, "DescriptionSet", &make<DescriptionSet>},
    {91, "ActiveMasterControllerRequest", &make<ActiveMasterControllerRequest>},
    {93, "CapabilityRequest", &make<CapabilityRequest>},
    {94, "VolumeRequest", &make<VolumeRequest>},
    {96, "VolumeTableRequest", &make<VolumeTableRequest>},
    {98, "PriorityRangeRequest", &make<PriorityRangeRequest>},
    {103, "KeyStateRequest", &make<KeyStateRequest>},
    {104, "KeyStateSet", &make<KeyStateSet>},
    {109, "TIFRestrictionRequest", &make<TIFRestrictionRequest>},
    {110, "TIFRestrictionSet", &make<TIFRestrictionSet>},
    {111, "PollDelayRequest", &make<PollDelayRequest>},
    {114, "PartyLineLocalTallyRequest", &make<PartyLineLocalTallyRequest>},
    {115, "PartyLineLocalTallySet", &make<PartyLineLocalTallySet>},
    {120, "TIFPortRequest", &make<TIFPortRequest>},
    {121, "TIFPortSet", &make<TIFPortSet>},
    {122, "TIFStatusRequest", &make<TIFStatusRequest>},
    {127, "IFBDIMRequest", &make<IFBDIMRequest>},
    {128, "IFBDIMSet", &make<IFBDIMSet>},
    {129, "UPLRequest", &make<UPLRequest>},
    {137, "RelayRequestExtended", &make<RelayRequestExtended>},
    {139, "IFBRequestExtended", &make<IFBRequestExtended>},
    {140, "IFBSetExtended", &make<IFBSetExtended>},
    {141, "ISORequestExtended", &make<ISORequestExtended>},
    {143, "PartyLineRequestExtended", &make<PartyLineRequestExtended>},
    {144, "PartyLineSetExtended", &make<PartyLineSetExtended>},
    {145, "SpecialListRequestExtended", &make<SpecialListRequestExtended>},
    {146, "SpecialListSetExtended", &make<SpecialListSetExtended>},
    {147, "SpecialListGeneralFunctionRequestExtended", &make<SpecialListGeneralFunctionRequestExtended>},
    {148, "SpecialListGeneralFunctionSetExtended", &make<SpecialListGeneralFunctionSetExtended>},
    {149, "ISOSelfRequestExtended", &make<ISOSelfRequestExtended>},
    {151, "DigitalInputRequestExtended", &make<DigitalInputRequestExtended>},
    {153, "DIMMembershipRequestExtended", &make<DIMMembershipRequestExtended>},
    {155, "DIMVolumeRequestExtended", &make<DIMVolumeRequestExtended>},
    {163, "DIMNameRequestExtended", &make<DIMNameRequestExtended>},
    {165, "PartyLineKeyRequestExtended", &make<PartyLineKeyRequestExtended>},
    {170, "UPLConflictRequest", &make<UPLConflictRequest>},
    {172, "KeypanelPrivacyRequest", &make<KeypanelPrivacyRequest>},
    {173, "KeypanelPrivacySet", &make<KeypanelPrivacySet>},
    {174, "DigitalLockRequest", &make<DigitalLockRequest>},
    {175, "DigitalLockSet", &make<DigitalLockSet>},
    {177, "LocalLogicRequest", &make<LocalLogicRequest>},
    {178, "HeadsetStatusRequest", &make<HeadsetStatusRequest>},
    {179, "KeyAssignmentRequestExtended", &make<KeyAssignmentRequestExtended>},
    {180, "KeyAssignmentSetExtended", &make<KeyAssignmentSetExtended>},
    {184, "KeypanelDisplayOptionRequest", &make<KeypanelDisplayOptionRequest>},
    {185, "KeypanelDisplayOptionSet", &make<KeypanelDisplayOptionSet>},
    {186, "TovinModeRestrictRequest", &make<TovinModeRestrictRequest>},
    {188, "PartyLineTrunkTallyRequest", &make<PartyLineTrunkTallyRequest>},
    {189, "PartyLineTrunkTallySet", &make<PartyLineTrunkTallySet>},
    {190, "IFBListenSourceRequest", &make<IFBListenSourceRequest>},
    {191, "IFBListenSourceSet", &make<IFBListenSourceSet>},
    {192, "IFBListenDestinationRequest", &make<IFBListenDestinationRequest>},
    {194, "AutoDialPhoneNumberRequest", &make<AutoDialPhoneNumberRequest>},
    {197, "TrunkPortRequest", &make<TrunkPortRequest>},
    {202, "FastDescriptionRequest", &make<FastDescriptionRequest>},
    {203, "KeypanelScreensaverRequest", &make<KeypanelScreensaverRequest>},
    {207, "KeypanelPasswordRequest", &make<KeypanelPasswordRequest>},
    {209, "AlphaCounterRequest", &make<AlphaCounterRequest>},
    {218, "EstablishConnection", &make<EstablishConnection>},
    {219, "SingleByteRequest", &make<SingleByteRequest>},
    {220, "IPParametersRequest", &make<IPParametersRequest>},
    {222, "NetworkBroadcast", &make<NetworkBroadcast>},
    {224, "AssignmentGroupRequest", &make<AssignmentGroupRequest>},
    {225, "AssignmentGroupSet", &make<AssignmentGroupSet>},
    {226, "IFBSpecialListRequest", &make<IFBSpecialListRequest>},
    {227, "IFBSpecialListSet", &make<IFBSpecialListSet>},
    {231, "Tramsel32AssignmentRequest", &make<Tramsel32AssignmentRequest>},
    {233, "Tramsel32KeyRestrictRequest", &make<Tramsel32KeyRestrictRequest>},
    {235, "Tramsel32PageLockRequest", &make<Tramsel32PageLockRequest>},
    {237, "Tramsel32PageMapRequest", &make<Tramsel32PageMapRequest>},
    {240, "KeyLabelStateRequest", &make<KeyLabelStateRequest>},
    {241, "KeyLabelStateSet", &make<KeyLabelStateSet>},
    {242, "KeyLabelRequest", &make<KeyLabelRequest>},
    {243, "KeyLabelSet", &make<KeyLabelSet>},
    {244, "DoNotInterruptRequest", &make<DoNotInterruptRequest>},
    {245, "DoNotInterruptSet", &make<DoNotInterruptSet>},
    {246, "VoxEnableRequest", &make<VoxEnableRequest>},
    {248, "VoxThresholdRequest", &make<VoxThresholdRequest>},
    {250, "VoxHoldTimeRequest", &make<VoxHoldTimeRequest>},
    {257, "LoginLogout", &make<LoginLogout>},
    {258, "AuthTableRequest", &make<AuthTableRequest>},
    {261, "ConnectionsRequest", &make<ConnectionsRequest>},
    {264, "Gessa32AssignmentRequest", &make<Gessa32AssignmentRequest>},
    {266, "Gessa32KeyRestrictRequest", &make<Gessa32KeyRestrictRequest>},
    {268, "Gessa32PageLockRequest", &make<Gessa32PageLockRequest>},
    {270, "Gessa32PageMapRequest", &make<Gessa32PageMapRequest>},
    {276, "GPIOConfigRequest", &make<GPIOConfigRequest>},
    {278, "ProgramListenSourceRequest", &make<ProgramListenSourceRequest>},
    {280, "WexamDiscovery", &make<WexamDiscovery>},
    {281, "FrameMappingRequest", &make<FrameMappingRequest>},
    {282, "FrameMappingSet", &make<FrameMappingSet>},
    {286, "AlarmPoolRequest", &make<AlarmPoolRequest>},
    {287, "AlarmTextRequest", &make<AlarmTextRequest>},
    {296, "AssignmentGroupSelfRequest", &make<AssignmentGroupSelfRequest>},
    {297, "AssignmentGroupSelfSet", &make<AssignmentGroupSelfSet>},
    {298, "UPLResourceRequest", &make<UPLResourceRequest>},
    {301, "KeyAssignmentColorRequest", &make<KeyAssignmentColorRequest>},
    {302, "KeyAssignmentColorSet", &make<KeyAssignmentColorSet>},
    {303, "MatrixFunctionColorRequest", &make<MatrixFunctionColorRequest>},
    {307, "SystemColorRequest", &make<SystemColorRequest>},
    {311, "MADIConfigRequest", &make<MADIConfigRequest>},
    {317, "ReconfigureIntercomRev3", &make<ReconfigureIntercomRev3>},
    {318, "PortAllocationRequest", &make<PortAllocationRequest>},
    {323, "IFBTrunkTallyRequest", &make<IFBTrunkTallyRequest>},
    {324, "IFBTrunkTallySet", &make<IFBTrunkTallySet>},
    {325, "MasterControllerToTrunkmasterMapRequest", &make<MasterControllerToTrunkmasterMapRequest>},
    {327, "IFBSpecialListTrunkTallyRequest", &make<IFBSpecialListTrunkTallyRequest>},
    {328, "IFBSpecialListTrunkTallySet", &make<IFBSpecialListTrunkTallySet>},
    {329, "SoftwareRequestExtended", &make<SoftwareRequestExtended>},
    {331, "KeypanelTypeRequestExtended", &make<KeypanelTypeRequestExtended>},
    {332, "ConfigurableKeypanelTypeRequestExtended", &make<ConfigurableKeypanelTypeRequestExtended>},
    {337, "AlphaCounterRequestExtended", &make<AlphaCounterRequestExtended>},
    {346, "TallyDefinitionRequest", &make<TallyDefinitionRequest>},
    {349, "MicMuteRequest", &make<MicMuteRequest>},
    {352, "ForwardToKeypanel", &make<ForwardToKeypanel>},
    {353, "AFKRequest", &make<AFKRequest>},
    {355, "VolumePriorityEnabledRequest", &make<VolumePriorityEnabledRequest>},
    {356, "VolumePriorityEnabledSet", &make<VolumePriorityEnabledSet>},
    {357, "VolumePriorityMinimumRequest", &make<VolumePriorityMinimumRequest>},
    {358, "VolumePriorityMinimumSet", &make<VolumePriorityMinimumSet>},
    {360, "SIPPortRequestExtended", &make<SIPPortRequestExtended>},
    {364, "ToneStatusRequest", &make<ToneStatusRequest>},
    {365, "MirrorStatusRequest", &make<MirrorStatusRequest>},
    {366, "MirrorSupervisorRequest", &make<MirrorSupervisorRequest>},
    {367, "MirrorSupervisorSet", &make<MirrorSupervisorSet>},
    {368, "PexleyPortAllocationTableRequest", &make<PexleyPortAllocationTableRequest>},
    {369, "PexleyPortAllocationTableSet", &make<PexleyPortAllocationTableSet>},
    {370, "PexleyWANRequest", &make<PexleyWANRequest>},
    {372, "PexleyValtrixRequest", &make<PexleyValtrixRequest>},
    {376, "IFBSpecialListListenSourceRequest", &make<IFBSpecialListListenSourceRequest>},
    {377, "IFBSpecialListListenSourceSet", &make<IFBSpecialListListenSourceSet>},
    {378, "KeyAssignmentLatchDisableRequest", &make<KeyAssignmentLatchDisableRequest>},
    {379, "KeyAssignmentLatchDisableSet", &make<KeyAssignmentLatchDisableSet>},
    {380, "LogTokenAcquire", &make<LogTokenAcquire>},
    {382, "IntercomNameSet", &make<IntercomNameSet>},
    {384, "AutoDialPhoneNumberRequestExtended", &make<AutoDialPhoneNumberRequestExtended>},
    {391, "ReconfigureIntercomRev4", &make<ReconfigureIntercomRev4>},
    {396, "LastFilenameRequest", &make<LastFilenameRequest>},
    {400, "AuditLogCompleteSet", &make<AuditLogCompleteSet>},
    {401, "AuditLogUserSet", &make<AuditLogUserSet>},
    {407, "DescriptionCounterRequest", &make<DescriptionCounterRequest>},
    {414, "BraskVersionInspect", &make<BraskVersionInspect>},
    {449, "Tramsel5032AssignmentRequest", &make<Tramsel5032AssignmentRequest>},
    {451, "Tramsel5032KeyRestrictRequest", &make<Tramsel5032KeyRestrictRequest>},
    {453, "Tramsel5032PageLockRequest", &make<Tramsel5032PageLockRequest>},
    {455, "Tramsel5032PageMapRequest", &make<Tramsel5032PageMapRequest>},
    {457, "Tramsel5032TableRequest", &make<Tramsel5032TableRequest>},
    {463, "KeypanelTypeRequestExtended2", &make<KeypanelTypeRequestExtended2>},
    {464, "ConfigurableKeypanelTypeRequestExtended2", &make<ConfigurableKeypanelTypeRequestExtended2>},
    {465, "ConfigurableKeypanelTypeSetExtended2", &make<ConfigurableKeypanelTypeSetExtended2>},
    {474, "RemoteVolumeEnableQuery", &make<RemoteVolumeEnableQuery>},
    {475, "RemoteVolumeEnableSet", &make<RemoteVolumeEnableSet>},
    {476, "RemoteVolumeQuery", &make<RemoteVolumeQuery>},
    {488, "ReplicateStart", &make<ReplicateStart>},
    {489, "ReplicateApply", &make<ReplicateApply>},
    {493, "PexleyRedundancyStatus", &make<PexleyRedundancyStatus>},
    {505, "PortAllocationCloudRequest", &make<PortAllocationCloudRequest>},
    {507, "ReservedPortRequest", &make<ReservedPortRequest>},
    {508, "ReservedPortSet", &make<ReservedPortSet>},
};
static_assert(std::size(kFactoryTable) == 192);

const FactoryRow* findRow(std::uint16_t code) {
    const auto it = std::lower_bound(std::begin(kFactoryTable), std::end(kFactoryTable), code,
                                     [](const FactoryRow& row, std::uint16_t c) { return row.code < c; });
    return it != std::end(kFactoryTable) && it->code == code ? it : nullptr;
}

} // namespace

std::uint16_t peekMessageType(const std::uint8_t* bytes, std::size_t length) {
    TesselMessage probe(bytes, length);
    return probe.parseHeader() ? probe.messageType() : kInvalidMessageType;
}

std::unique_ptr<TesselMessage> createMessage(const std::uint8_t* bytes, std::size_t length) {
    const FactoryRow* row = findRow(peekMessageType(bytes, length));
    if (!row || !row->create) {
        return nullptr;
    }
    return row->create(bytes, length);
}

const char* messageClassName(std::uint16_t code) {
    const FactoryRow* row = findRow(code);
    return row ? row->className : nullptr;
}

bool isMessageClassBuilt(std::uint16_t code) {
    const FactoryRow* row = findRow(code);
    return row && row->create;
}

} // namespace Tessel

#include "gateway/comm/poll_request_lists.h"

#include "gateway/comm/poll_request_helpers.h"

namespace ArdoComm {

using namespace Tessel::Message;
namespace Cap = Tessel::Model::Capability;
namespace Type = Tessel::Model::IntercomDefinitions;

void AppendSoftwareRequests(MessageList& out, std::uint16_t n) { appendChunks<SoftwareRequestExtended>(out, n, 200); }

void AppendDigitalLockRequests(MessageList& out, std::uint16_t n) { appendChunks<DigitalLockRequest>(out, n, 16); }

void AppendKeyRestrictedRequests(MessageList& out, std::uint16_t n) { appendChunks<KeyRestrictedRequest>(out, n, 16); }

void AppendTrimRequests(MessageList& out, std::uint16_t n) { appendChunks<TrimRequest>(out, n, 64); }

void AppendCrosspointVolumeRequests(MessageList& out, std::uint16_t n) {
    for (std::uint32_t port = 0; port < n; ++port) {
        appendVolumeRequests(out, static_cast<std::uint16_t>(port), n);
    }
}

void AppendKeypanelDisplayOptionRequest(MessageList& out, std::uint16_t n) {
    appendRange<KeypanelDisplayOptionRequest>(out, 0, n);
}

void AppendSoftwareRestrictionRequest(MessageList& out, std::uint16_t n) {
    appendRange<SoftwareRestrictionRequest>(out, 0, n);
}

void AppendToneRequest(MessageList& out, std::uint16_t n) { appendRange<ToneRequest>(out, 0, n); }

void AppendTIFPortRequest(MessageList& out, std::uint16_t n) { appendRange<TIFPortRequest>(out, 0, n); }

void AppendKeypanelPrivacyRequest(MessageList& out, std::uint16_t n) { appendRange<KeypanelPrivacyRequest>(out, 0, n); }

void AppendDoNotInterruptRequest(MessageList& out, std::uint16_t n) { appendRange<DoNotInterruptRequest>(out, 0, n); }

void AppendTIFRestrictionRequest(MessageList& out, const PollInputs& in) {
    if (in.reported(Cap::TIF_DIALOUT_RESTRICT)) {
        appendRange<TIFRestrictionRequest>(out, 0, in.portCount);
    }
}

void AppendMirrorSupervisorRequest(MessageList& out, const PollInputs& in) {
    if (in.reported(Cap::MIRRORING)) {
        appendRange<MirrorSupervisorRequest>(out, 0, in.portCount);
    }
}

void AppendToneStatusRequest(MessageList& out, const PollInputs& in) {
    if (in.reported(Cap::MIRRORING)) {
        appendRange<ToneStatusRequest>(out, 0, in.portCount);
    }
}

void AppendVolumePriorityRequests(MessageList& out, const PollInputs& in) {
    if (in.reported(Cap::PRIORITY_CALL_VOL)) {
        appendRange<VolumePriorityEnabledRequest>(out, 0, in.portCount);
        appendRange<VolumePriorityMinimumRequest>(out, 0, in.portCount);
    }
}

void AppendPartyLineVolumeRequests(MessageList& out, const PollInputs& in) {
    // Without party lines the request covers nothing and no reply reads:
    // a run of them would reset the session.
    if (in.functionCount(Type::PartyLine) == 0) {
        return;
    }
    for (std::uint32_t port = 0; port < in.portCount; ++port) {
        auto& request = append<VolumeRequest>(out);
        request.SetPortNumber(static_cast<std::uint16_t>(port));
        request.SetVolumeType(VolumeRequest::PartyLine);
        request.SetRange(0, in.functionCount(Type::PartyLine));
    }
}

void AppendKeyAssignmentRequests(MessageList& out, const PollInputs& in) {
    for (std::uint32_t port = 0; port < in.portCount; ++port) {
        appendPageRequests<KeyAssignmentRequestExtended>(out, static_cast<std::uint16_t>(port), in.pageCount());
    }
}

void AddConfigurableKeypanelTypeRequests(MessageList& out, const PollInputs& in, std::uint16_t start,
                                         std::uint16_t count) {
    if (!in.reported(Cap::KEYPANEL_TYPES)) {
        return;
    }
    forEachChunk(count, 64, [&](std::uint16_t s, std::uint16_t c) {
        if (in.reported(Cap::MORE_KP_TYPES)) {
            appendRange<ConfigurableKeypanelTypeRequestExtended2>(out, start + s, c);
        } else if (in.reported(Cap::_128_KEYS)) {
            appendRange<ConfigurableKeypanelTypeRequestExtended>(out, start + s, c);
        }
    });
}

void AddKeypanelTypeRequests(MessageList& out, const PollInputs& in, std::uint16_t start, std::uint16_t count) {
    if (!in.reported(Cap::KEYPANEL_TYPES)) {
        return;
    }
    forEachChunk(count, 64, [&](std::uint16_t s, std::uint16_t c) {
        if (in.reported(Cap::MORE_KP_TYPES)) {
            appendRange<KeypanelTypeRequestExtended2>(out, start + s, c);
        } else if (in.reported(Cap::_128_KEYS)) {
            appendRange<KeypanelTypeRequestExtended>(out, start + s, c);
        }
    });
}

void AppendKeypanelTypeRequests(MessageList& out, const PollInputs& in) {
    // Per chunk the configurable and the plain request, side by side.
    forEachChunk(in.portCount, 64, [&](std::uint16_t s, std::uint16_t c) {
        AddConfigurableKeypanelTypeRequests(out, in, s, c);
        AddKeypanelTypeRequests(out, in, s, c);
    });
}

void AppendKeyLabelRequests(MessageList& out, const PollInputs& in) {
    if (!in.keyLabelsAvailable) {
        return;
    }
    appendRange<KeyLabelStateRequest>(out, 0, in.portCount);
    for (const auto& [port, flags] : in.keyLabelPorts) {
        if (flags != 0) {
            appendPageRequests<KeyLabelRequest>(out, port, in.pageCount());
        }
    }
}

void AppendRemoteVolumeRequests(MessageList& out, const PollInputs& in) {
    if (!in.remoteVolumeAvailable) {
        return;
    }
    appendRange<RemoteVolumeEnableQuery>(out, 0, in.portCount);
    for (const auto& [port, flags] : in.remoteVolumePorts) {
        if (flags != 0) {
            append<RemoteVolumeQuery>(out).SetPortNumber(port);
        }
    }
}

void AppendVoxRequests(MessageList& out, const PollInputs& in) {
    if (!in.reported(Cap::VOX)) {
        return;
    }
    appendRange<VoxEnableRequest>(out, 0, in.portCount);
    forEachChunk(in.portCount, 512, [&](std::uint16_t s, std::uint16_t c) {
        appendRange<VoxHoldTimeRequest>(out, s, c);
        appendRange<VoxThresholdRequest>(out, s, c);
    });
}

void AppendPexleyPortRequests(MessageList& out, const PollInputs& in) {
    if (!in.reported(Cap::PEXLEY_INTERCOM) || in.portCount == 0) {
        return;
    }
    appendChunks<PexleyWANRequest>(out, in.portCount, 16);
    appendChunks<PexleyValtrixRequest>(out, in.portCount, 4);
}

void AppendISORequests(MessageList& out, const PollInputs& in) {
    if (in.isoCount == 0) {
        return;
    }
    appendChunks<ISORequestExtended>(out, in.isoCount, 256);
    appendRange<ISOSelfRequestExtended>(out, 0, in.isoCount);
}

void AppendAutoDialRequests(MessageList& out, const PollInputs& in) {
    if (in.reported(Cap::AUTO_DIAL_64)) {
        appendChunks<AutoDialPhoneNumberRequestExtended>(out, in.autoDialCount, 16);
    } else {
        appendChunks<AutoDialPhoneNumberRequest>(out, in.autoDialCount, 16);
    }
}

void AppendAssignmentGroupRequests(MessageList& out, const PollInputs& in) {
    if (in.assignmentGroupCount == 0) {
        return;
    }
    for (std::uint32_t group = 0; group < in.assignmentGroupCount; ++group) {
        append<AssignmentGroupRequest>(out).SetFunctionIndex(static_cast<std::uint16_t>(group));
    }
    appendRange<AssignmentGroupSelfRequest>(out, 0, in.assignmentGroupCount);
}

void AppendDIMRequests(MessageList& out, const PollInputs& in) {
    for (std::uint32_t dim = 0; dim < in.dimCount; ++dim) {
        auto& request = append<DIMMembershipRequestExtended>(out);
        request.SetDIMIndex(static_cast<std::uint16_t>(dim));
        request.SetRange(0, in.portCount);
    }
    for (std::uint32_t dim = 0; dim < in.dimCount; ++dim) {
        append<DIMNameRequestExtended>(out).SetDIMIndex(static_cast<std::uint16_t>(dim));
    }
    for (std::uint32_t dim = 0; dim < in.dimCount; ++dim) {
        append<DIMVolumeRequestExtended>(out).SetDIMIndex(static_cast<std::uint16_t>(dim));
    }
}

void AppendIFBRequests(MessageList& out, const PollInputs& in) {
    const std::uint16_t n = in.functionCount(Type::IFB);
    if (n == 0) {
        return;
    }
    appendChunks<IFBRequestExtended>(out, n, 128);
    if (in.reported(Cap::AUTO_TABLE)) {
        appendChunks<IFBListenSourceRequest>(out, n, 256);
    }
    appendChunks<IFBDIMRequest>(out, n, 256);
    if (in.ifbTrunkTallies) {
        appendRange<IFBTrunkTallyRequest>(out, 0, n);
    }
}

void AppendIFBSpecialListRequests(MessageList& out, const PollInputs& in) {
    const std::uint16_t n = in.functionCount(Type::IFBSL);
    if (n == 0) {
        return;
    }
    for (std::uint32_t list = 0; list < n; ++list) {
        appendIFBSpecialListRequest(out, static_cast<std::uint16_t>(list), in);
    }
    if (in.reported(Cap::IFBSL_TK_TALLY)) {
        appendRange<IFBSpecialListTrunkTallyRequest>(out, 0, n);
    }
    if (in.reported(Cap::IFBSL_LSTN_SRC)) {
        appendChunks<IFBSpecialListListenSourceRequest>(out, n, 256);
    }
}

void AppendSpecialListRequests(MessageList& out, const PollInputs& in) {
    const std::uint16_t n = in.functionCount(Type::SpecialList);
    for (std::uint32_t list = 0; list < n; ++list) {
        appendListRequest<SpecialListRequestExtended>(out, static_cast<std::uint16_t>(list), in.portCount);
    }
    if (!in.tarnel) {
        for (std::uint32_t list = 0; list < n; ++list) {
            append<SpecialListGeneralFunctionRequestExtended>(out).SetFunctionIndex(static_cast<std::uint16_t>(list));
        }
    }
}

void AppendPartyLineRequests(MessageList& out, const PollInputs& in) {
    const std::uint16_t n = in.functionCount(Type::PartyLine);
    if (n == 0) {
        return;
    }
    for (std::uint32_t line = 0; line < n; ++line) {
        appendListRequest<PartyLineRequestExtended>(out, static_cast<std::uint16_t>(line), in.portCount);
    }
    if (in.partyLineTallies) {
        appendRange<PartyLineLocalTallyRequest>(out, 0, n);
        appendRange<PartyLineTrunkTallyRequest>(out, 0, n);
    }
}

void AppendPortAllocationRequests(MessageList& out, const PollInputs& in) {
    if (in.cloudFrame && in.reported(Cap::PORT_ALLOC_CLOUD)) {
        appendCloudPortRequest<PortAllocationCloudRequest>(out, *in.cloudFrame);
    } else if (in.reported(Cap::PORT_ALLOCATION)) {
        if (in.reported(Cap::PEXLEY_INTERCOM)) {
            append<PexleyPortAllocationTableRequest>(out);
        } else {
            append<PortAllocationRequest>(out);
        }
    }
}

void AppendTovin102PanelRequests(MessageList& out, const PollInputs& in) {
    const std::uint16_t panels = in.panelCount;
    if (panels == 0) {
        return;
    }
    constexpr std::uint8_t kModes = 3;
    for (std::uint32_t panel = 0; panel < panels; ++panel) {
        for (std::uint8_t mode = 0; mode < kModes; ++mode) {
            auto& request = append<Tovin102AssignmentRequest>(out);
            request.SetTovinIndex(static_cast<std::uint8_t>(panel));
            request.SetTovinMode(mode);
        }
    }
    for (std::uint8_t mode = 0; mode < kModes; ++mode) {
        auto& request = append<Tovin102SetupRequest>(out);
        request.SetRange(0, static_cast<std::uint8_t>(panels));
        request.SetTovinMode(mode);
    }
    append<TovinModeRestrictRequest>(out).SetRange(0, static_cast<std::uint8_t>(panels));
}

void AppendGessa32PanelRequests(MessageList& out, const PollInputs& in) {
    if (in.reported(Cap::CONFIG_GESSA32)) {
        appendPanelFamily<Gessa32Family>(out, in.panelCount, {8, 16, 4});
    }
}

void AppendTramsel32PanelRequests(MessageList& out, const PollInputs& in) {
    if (in.reported(Cap::CONFIG_TRAMSEL32)) {
        appendPanelFamily<Tramsel32Family>(out, in.panelCount, {8, 16, 4});
    }
}

void AppendTramsel5032PanelRequests(MessageList& out, const PollInputs& in) {
    if (!in.reported(Cap::TRAMSEL_5032) || in.tramsel5032PanelCount == 0) {
        return;
    }
    append<Tramsel5032TableRequest>(out);
    appendPanelFamily<Tramsel5032Family>(out, in.tramsel5032PanelCount,
                                         {static_cast<std::uint8_t>(in.tramsel5032PageCount), 8, 8});
}

void AppendFunctionRequests(MessageList& out, const PollInputs& in) {
    const std::uint16_t ports = in.portCount;
    const auto count = [&](std::uint8_t type) { return in.functionCount(type); };
    const std::pair<std::uint8_t, std::uint16_t> alphaTypes[] = {
        {Type::Port, ports},
        {Type::PartyLine, count(Type::PartyLine)},
        {Type::IFB, count(Type::IFB)},
        {Type::SpecialList, count(Type::SpecialList)},
        {Type::Relay, in.relayCount},
        {Type::ISO, in.isoCount},
        {Type::UPLResource, in.uplResourceCount},
        {Type::InputAlpha, count(Type::InputAlpha)},
        {Type::AutoDial, in.autoDialCount},
        {Type::AssignmentGroup, in.assignmentGroupCount},
        {Type::IFBSL, count(Type::IFBSL)},
    };
    for (const auto& [type, n] : alphaTypes) {
        for (const std::uint8_t size : in.alphaSizes) {
            appendAlphaRequests(out, 0, type, size, n);
        }
    }
    for (const auto& [type, n] : alphaTypes) {
        if (type == Type::InputAlpha) {
            continue;
        }
        for (const std::uint8_t size : in.alphaSizes) {
            appendAliasRequests(out, type, size, n);
        }
    }

    if (in.reported(Cap::KEYPANEL_COLORS)) {
        for (const auto& matrix : in.presentMatrices) {
            append<MatrixFunctionColorRequest>(out).SetMatrixIndex(matrix.index);
        }
        const std::uint8_t kind = in.reported(Cap::TEXT_COLOR) ? 5 : 1;
        const std::pair<std::uint8_t, std::uint16_t> colourTypes[] = {
            {Type::SPCL, 1},
            {Type::Port, count(Type::Port)},
            {Type::PartyLine, count(Type::PartyLine)},
            {Type::IFB, count(Type::IFB)},
            {Type::SpecialList, count(Type::SpecialList)},
            {Type::Relay, count(Type::Relay)},
            {Type::ISO, count(Type::ISO)},
            {Type::UPLResource, count(Type::UPLResource)},
            {Type::IFBSL, count(Type::IFBSL)},
        };
        for (const auto& [type, n] : colourTypes) {
            appendKeyAssignmentColorRequests(out, type, n, kind);
        }
    }

    const std::pair<std::uint8_t, std::uint16_t> restrictionTypes[] = {
        {Type::Port, ports},
        {Type::PartyLine, count(Type::PartyLine)},
        {Type::IFB, count(Type::IFB)},
        {Type::SpecialList, count(Type::SpecialList)},
        {Type::Relay, count(Type::Relay)},
        {Type::ISO, count(Type::ISO)},
        {Type::UPLResource, count(Type::UPLResource)},
        {Type::AutoDial, in.autoDialCount},
        {Type::AssignmentGroup, count(Type::AssignmentGroup)},
        {Type::IFBSL, count(Type::IFBSL)},
    };
    for (const auto& [type, n] : restrictionTypes) {
        appendTypedChunks<FunctionRestrictionRequest>(out, type, n, 512);
    }
    if (in.reported(Cap::LATCH_DISABLE_PER_KA)) {
        for (const auto& [type, n] : restrictionTypes) {
            if (type != Type::AutoDial && type != Type::AssignmentGroup) {
                appendTypedChunks<KeyAssignmentLatchDisableRequest>(out, type, n, 512);
            }
        }
    }

    auto descriptionTypes = std::vector(std::begin(restrictionTypes), std::end(restrictionTypes));
    const auto enhancedTypes = descriptionTypes;
    descriptionTypes.insert(descriptionTypes.end(), {{Type::DIM, in.dimCount},
                                                     {Type::DigitalInput, in.digitalInputCount},
                                                     {Type::Tramsel, in.panelCount},
                                                     {Type::IO, in.madiCount},
                                                     {Type::SIP, in.sipCount}});
    for (const auto& [type, n] : descriptionTypes) {
        appendDescriptionChunks(out, type, n, kDescriptionResource);
    }
    if (in.reported(Cap::ENHANCED_DESCS) && !in.tarnel) {
        for (const auto& [type, n] : enhancedTypes) {
            appendDescriptionChunks(out, type, n, kSecondDescriptionResource);
        }
    }
}

void AppendPortFileParameterRequests(MessageList& out, const PollInputs& in) {
    const std::uint16_t ports = in.portCount;
    AppendSoftwareRequests(out, ports);
    AppendKeypanelTypeRequests(out, in);
    AppendKeyAssignmentRequests(out, in);
    if (ports != 0) {
        AppendDigitalLockRequests(out, ports);
        AppendKeyRestrictedRequests(out, ports);
        AppendKeyLabelRequests(out, in);
        AppendCrosspointVolumeRequests(out, ports);
    } else {
        AppendKeyLabelRequests(out, in);
    }
    AppendPartyLineVolumeRequests(out, in);
    appendRange<KeypanelDisplayOptionRequest>(out, 0, ports);
    appendRange<SoftwareRestrictionRequest>(out, 0, ports);
    appendRange<IFBPriorityRequest>(out, 0, ports);
    appendRange<TrunkIFBPriorityRequest>(out, 0, ports);
    appendRange<TrunkPriorityRequest>(out, 0, ports);
    appendChunks<IFBListenDestinationRequest>(out, ports, 256);
    appendRange<ToneRequest>(out, 0, ports);
    appendRange<TIFPortRequest>(out, 0, ports);
    AppendTIFRestrictionRequest(out, in);
    appendRange<KeypanelPrivacyRequest>(out, 0, ports);
    appendRange<DoNotInterruptRequest>(out, 0, ports);
    AppendVolumePriorityRequests(out, in);
    AppendMirrorSupervisorRequest(out, in);
    AppendRemoteVolumeRequests(out, in);
    AppendToneStatusRequest(out, in);
    if (in.trunkCapable) {
        appendRange<TrunkPortRequest>(out, 0, ports);
    }
    if (ports != 0) {
        AppendTrimRequests(out, ports);
        AppendVoxRequests(out, in);
        appendChunks<PollDelayRequest>(out, ports, 64);
    } else {
        AppendVoxRequests(out, in);
    }
    AppendPexleyPortRequests(out, in);
}

void AppendAllFileParameterRequests(MessageList& out, const PollInputs& in) {
    append<PriorityRangeRequest>(out);
    if (in.reported(Cap::SYSTEM_COLORS)) {
        appendRange<SystemColorRequest>(out, 0, 2);
    }
    if (in.reported(Cap::TWO_TRUNKMASTERS)) {
        appendRange<MasterControllerToTrunkmasterMapRequest>(out, 0, static_cast<std::uint8_t>(in.trunkmasterMapCount));
    }
    AppendPortAllocationRequests(out, in);
    AppendFunctionRequests(out, in);
    AppendPortFileParameterRequests(out, in);
    AppendPartyLineRequests(out, in);
    AppendIFBRequests(out, in);
    AppendSpecialListRequests(out, in);
    AppendIFBSpecialListRequests(out, in);
    AppendAssignmentGroupRequests(out, in);
    appendChunks<RelayRequestExtended>(out, in.relayCount, 128);
    AppendISORequests(out, in);
    appendChunks<UPLRequest>(out, in.uplCount, 10);
    appendChunks<UPLResourceRequest>(out, in.uplResourceCount, 128);
    if (in.reported(Cap::KP_SCRN_SAVER)) {
        append<KeypanelScreensaverRequest>(out).SetUnicode(false);
    }
    if (in.reported(Cap::KP_PASSWORDS)) {
        append<KeypanelPasswordRequest>(out);
    }
    if (in.gpioCount != 0) {
        appendRange<GPIOConfigRequest>(out, 0, in.gpioCount);
    }
    append<TallyDefinitionRequest>(out);
    appendChunks<DigitalInputRequestExtended>(out, in.digitalInputCount, 128);
    AppendDIMRequests(out, in);
    AppendAutoDialRequests(out, in);
    AppendTovin102PanelRequests(out, in);
    AppendGessa32PanelRequests(out, in);
    AppendTramsel32PanelRequests(out, in);
    AppendTramsel5032PanelRequests(out, in);
    if (in.reported(Cap::XPT_INSPECT)) {
        for (std::uint32_t port = 0; port < in.portCount; ++port) {
            auto& request = append<CrosspointForceInhibitInputRequest>(out);
            request.SetPortNumber(static_cast<std::uint16_t>(port));
            request.SetRange(0, in.portCount);
        }
    }
    if (in.reported(Cap::PGM_LSTN_SRC) && in.portCount != 0xFFFF) {
        appendChunks<ProgramListenSourceRequest>(out, std::uint32_t{in.portCount} + 1, 256);
    }
    for (std::uint32_t madi = 0; madi < in.madiCount; ++madi) {
        append<MADIConfigRequest>(out).SetFunctionIndex(static_cast<std::uint16_t>(madi));
    }
}

} // namespace ArdoComm

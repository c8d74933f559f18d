// The builders of each view: which of the view's requests are due in a
// collection window, for the subscribed item or the whole intercom.
// Run with the manager's mutex held.

#include "gateway/comm/poll_request_helpers.h"
#include "gateway/comm/subscription_manager.h"

#include <algorithm>
#include <numeric>

namespace ArdoComm {
namespace {

using namespace Tessel::Message;
namespace Cap = Tessel::Model::Capability;
namespace Type = Tessel::Model::IntercomDefinitions;

constexpr std::uint16_t kAll = kAllItems;

// Matrix function types with local scroll, and with trunk scroll, in list order.
constexpr std::uint8_t kLocalScrollTypes[] = {Type::Port,        Type::PartyLine,       Type::IFB,
                                              Type::SpecialList, Type::Relay,           Type::ISO,
                                              Type::UPLResource, Type::AssignmentGroup, Type::IFBSL};
constexpr std::uint8_t kTrunkScrollTypes[] = {Type::Port,  Type::PartyLine, Type::IFB,         Type::SpecialList,
                                              Type::Relay, Type::ISO,       Type::UPLResource, Type::IFBSL};

/// A request of class T for one item (start p, count 1), or over every port.
template <typename T>
void appendItemOrAll(MessageList& out, std::uint16_t p, std::uint16_t ports) {
    if (p == kAll) {
        appendRange<T>(out, 0, ports);
    } else {
        appendRange<T>(out, p, 1);
    }
}

void appendFrameMappingRequest(MessageList& out, const PollInputs& in) {
    if (in.reported(Cap::MF_AUTON)) {
        auto& request = append<FrameMappingRequest>(out);
        request.SetRedundancyOption(in.reported(Cap::REDUND));
        request.SetBehindNatOption(in.reported(Cap::BRASK_BEHIND_NAT));
    }
}

void appendNewIdRequest(MessageList& out) {
    out.push_back(std::make_unique<SingleByteRequest>(SingleByteRequest::NewIDRequest));
}

void appendMachineStatusRequests(MessageList& out, std::uint32_t machineType, std::uint16_t n, std::uint32_t chunk) {
    forEachChunk(n, chunk, [&](std::uint16_t start, std::uint16_t count) {
        auto& request = append<MachineStatusRequest>(out);
        request.SetMachineType(machineType);
        request.SetRange(start, count);
    });
}

void appendMachineVersionRequest(MessageList& out, std::uint32_t machineType, std::uint16_t index) {
    auto& request = append<MachineVersionRequest>(out);
    request.SetMachineType(machineType);
    request.SetFunctionIndex(index);
}

/// The entry under the cursor; then the cursor moves on, and past the last
/// entry the list is rebuilt and the cursor starts over.
template <typename List>
typename List::value_type takeRoundRobin(List& list, std::size_t& cursor, const List& rebuilt) {
    const auto entry = list[cursor];
    if (++cursor >= list.size()) {
        list = rebuilt;
        cursor = 0;
    }
    return entry;
}

} // namespace

void SubscriptionManager::BuildAlphaPolls(Build& b) {
    for (const auto& matrix : b.in.presentMatrices) {
        for (const std::uint8_t type : matrix.validTypes) {
            const std::uint16_t count = b.in.functionCount(type);
            if (matrix.index == 0 && count == 0) {
                continue;
            }
            for (const std::uint8_t size : b.in.alphaSizes) {
                if (matrix.index == 0) {
                    appendAlphaRequests(b.out, 0, type, size, count);
                } else {
                    // Other matrices' counts are not known here: the session
                    // fetches the following ranges itself.
                    auto request = std::make_unique<AlphaRequest>(matrix.index, type, size);
                    request->SetRange(0, alphaChunkLimit(size));
                    request->SetRequestNextRange(true);
                    b.out.push_back(std::move(request));
                }
            }
        }
    }
}

void SubscriptionManager::BuildFunctionPolls(Build& b, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::Functions), item, w); };
    const auto appendAliases = [&](const std::pair<std::uint8_t, std::uint16_t>& entry) {
        for (const std::uint8_t size : b.in.alphaSizes) {
            appendAliasRequests(b.out, entry.first, size, entry.second);
        }
    };
    if (w.initial) {
        BuildAlphaPolls(b);
        aliasList_ = b.in.aliasFunctions;
        aliasCursor_ = 0;
        std::for_each(aliasList_.begin(), aliasList_.end(), appendAliases);
    } else if (due(2) && !aliasList_.empty()) {
        appendAliases(takeRoundRobin(aliasList_, aliasCursor_, b.in.aliasFunctions));
    }
    if (due(6) && b.in.reported(Cap::KEYPANEL_COLORS)) {
        for (const auto& matrix : b.in.presentMatrices) {
            append<MatrixFunctionColorRequest>(b.out).SetMatrixIndex(matrix.index);
        }
    }
    if (due(7) && b.in.reported(Cap::KEYPANEL_COLORS)) {
        const std::uint8_t kind = b.in.reported(Cap::TEXT_COLOR) ? 5 : 1;
        appendKeyAssignmentColorRequests(b.out, Type::SPCL, 1, kind);
        for (const std::uint8_t type : kTrunkScrollTypes) {
            appendKeyAssignmentColorRequests(b.out, type, b.in.functionCount(type), kind);
        }
    }
    if (due(8)) {
        for (const std::uint8_t type : kLocalScrollTypes) {
            appendTypedChunks<FunctionRestrictionRequest>(b.out, type, b.in.functionCount(type), 512);
        }
    }
    if (due(9) && b.in.reported(Cap::LATCH_DISABLE_PER_KA)) {
        for (const std::uint8_t type : kTrunkScrollTypes) {
            appendTypedChunks<KeyAssignmentLatchDisableRequest>(b.out, type, b.in.functionCount(type), 512);
        }
    }
}

void SubscriptionManager::MakeDescriptionRequest(Build& b, std::uint8_t type, std::int32_t resource) {
    const auto count = std::min<std::uint16_t>(b.in.functionCount(type), FastDescriptionRequest::kChunk);
    appendDescriptionRequest(b.out, type, 0, count, resource).SetRequestNextRange(true);
}

void SubscriptionManager::BuildDescriptionPolls(Build& b, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::Descriptions), item, w); };
    const bool enhanced = b.in.reported(Cap::ENHANCED_DESCS);
    if (w.initial) {
        descriptionListA_ = descriptionListB_ = b.in.descriptionFunctionTypes;
        descriptionCursorA_ = descriptionCursorB_ = 0;
        for (const std::uint8_t type : descriptionListA_) {
            for (const std::int32_t resource : b.in.descriptionResourceTypes) {
                MakeDescriptionRequest(b, type, resource);
            }
        }
    } else if (b.in.pollsDescriptionsPeriodically) {
        if (due(3) && !descriptionListA_.empty()) {
            MakeDescriptionRequest(
                b, takeRoundRobin(descriptionListA_, descriptionCursorA_, b.in.descriptionFunctionTypes),
                kDescriptionResource);
        }
        if (enhanced && due(4) && !descriptionListB_.empty()) {
            MakeDescriptionRequest(
                b, takeRoundRobin(descriptionListB_, descriptionCursorB_, b.in.descriptionFunctionTypes),
                kSecondDescriptionResource);
        }
    }
    if (enhanced && b.in.tarnel && due(5)) {
        append<DescriptionCounterRequest>(b.out);
    }
}

void SubscriptionManager::AddKeyLabelRequests(Build& b, std::uint16_t p) {
    const std::uint8_t pages = b.in.pageCount();
    if (pages == 0) {
        return;
    }
    if (p != kAll) {
        appendPageRequests<KeyLabelRequest>(b.out, p, pages);
        return;
    }
    for (const auto& [port, flags] : b.in.keyLabelPorts) {
        if (flags != 0) {
            appendPageRequests<KeyLabelRequest>(b.out, port, pages);
        }
    }
}

void SubscriptionManager::AddVolumePriorityRequests(Build& b, std::uint16_t p) {
    if (p == kAll) {
        AppendVolumePriorityRequests(b.out, b.in);
        return;
    }
    appendRange<VolumePriorityEnabledRequest>(b.out, p, 1);
    appendRange<VolumePriorityMinimumRequest>(b.out, p, 1);
}

void SubscriptionManager::BuildPortPolls(Build& b, const Subscription& s, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::Port), item, w); };
    const std::uint16_t p = s.parameter;
    const std::uint16_t ports = b.in.portCount;
    const bool all = p == kAll;
    // A Functions subscription polls these for every port already.
    const bool functionsPolled = HasView(View::Functions);

    if (!functionsPolled && !all && IsPollDue(static_cast<int>(View::Functions), 8, w)) {
        auto& request = append<FunctionRestrictionRequest>(b.out);
        request.SetKeyAssignmentFunctionType(Type::Port);
        request.SetRange(p, 1);
    }
    if (due(10)) {
        if (all) {
            AppendSoftwareRequests(b.out, ports);
        } else {
            appendRange<SoftwareRequestExtended>(b.out, p, 1);
        }
    }
    if (due(11)) {
        const std::uint16_t start = all ? 0 : p;
        const std::uint16_t count = all ? ports : 1;
        AddConfigurableKeypanelTypeRequests(b.out, b.in, start, count);
        AddKeypanelTypeRequests(b.out, b.in, start, count);
    }
    if (!functionsPolled && b.in.reported(Cap::LATCH_DISABLE_PER_KA) && due(9) && !all) {
        auto& request = append<KeyAssignmentLatchDisableRequest>(b.out);
        request.SetKeyAssignmentFunctionType(Type::Port);
        request.SetRange(p, 1);
    }
    if (due(12) && !all) {
        appendRange<LocalLogicRequest>(b.out, p, 1);
    }
    if (due(13)) {
        if (all) {
            AppendKeyAssignmentRequests(b.out, b.in);
        } else {
            appendPageRequests<KeyAssignmentRequestExtended>(b.out, p, b.in.pageCount());
        }
    }
    if (b.in.keyLabelsAvailable && due(14)) {
        AddKeyLabelRequests(b, p);
    }
    if (due(15)) {
        if (all) {
            AppendDigitalLockRequests(b.out, ports);
        } else {
            appendRange<DigitalLockRequest>(b.out, p, 1);
        }
    }
    if (due(16)) {
        if (all) {
            AppendKeyRestrictedRequests(b.out, ports);
        } else {
            appendRange<KeyRestrictedRequest>(b.out, p, 1);
        }
    }
    if (due(17) && !all) {
        append<KeyStateRequest>(b.out).SetPortNumber(p);
    }
    if (due(18)) {
        if (all) {
            AppendCrosspointVolumeRequests(b.out, ports);
        } else {
            appendVolumeRequests(b.out, p, ports);
        }
    }
    if (due(19)) {
        if (all) {
            AppendPartyLineVolumeRequests(b.out, b.in);
        } else if (b.in.functionCount(Type::PartyLine) != 0) {
            auto& request = append<VolumeRequest>(b.out);
            request.SetPortNumber(p);
            request.SetVolumeType(VolumeRequest::PartyLine);
            request.SetRange(0, b.in.functionCount(Type::PartyLine));
        }
    }
    if (due(20)) {
        appendItemOrAll<KeypanelDisplayOptionRequest>(b.out, p, ports);
    }
    if (due(21)) {
        appendItemOrAll<SoftwareRestrictionRequest>(b.out, p, ports);
    }
    if (due(22)) {
        appendItemOrAll<ToneRequest>(b.out, p, ports);
    }
    if (due(23)) {
        appendItemOrAll<TIFPortRequest>(b.out, p, ports);
    }
    if (b.in.reported(Cap::TIF_DIALOUT_RESTRICT) && due(24)) {
        appendItemOrAll<TIFRestrictionRequest>(b.out, p, ports);
    }
    if (due(25)) {
        appendItemOrAll<KeypanelPrivacyRequest>(b.out, p, ports);
    }
    if (due(26)) {
        appendItemOrAll<DoNotInterruptRequest>(b.out, p, ports);
    }
    if (b.in.reported(Cap::PRIORITY_CALL_VOL) && due(27)) {
        AddVolumePriorityRequests(b, p);
    }
    if (b.in.reported(Cap::MIRRORING) && due(28)) {
        appendItemOrAll<MirrorSupervisorRequest>(b.out, p, ports);
    }
    if (b.in.reported(Cap::MIRRORING) && due(30)) {
        appendItemOrAll<ToneStatusRequest>(b.out, p, ports);
    }
    if (b.in.keyLabelsAvailable && due(14) && (all || IsFirstOfView(s))) {
        appendRange<KeyLabelStateRequest>(b.out, 0, ports);
    }
    if (b.in.remoteVolumeAvailable && due(29) && IsFirstOfView(s)) {
        appendRange<RemoteVolumeEnableQuery>(b.out, 0, b.in.functionCount(Type::Port));
    }
}

void SubscriptionManager::BuildGlobalPortPolls(Build& b, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::GlobalPort), item, w); };
    if (due(42)) {
        appendFrameMappingRequest(b.out, b.in);
    }
    if (due(48) && b.in.trunkCapable) {
        appendRange<TrunkPortRequest>(b.out, 0, b.in.portCount);
    }
    if (due(49) && b.in.reported(Cap::TRAMSEL_5032)) {
        append<Tramsel5032TableRequest>(b.out);
    }
    if (due(38)) {
        AppendTrimRequests(b.out, b.in.portCount);
    }
    if (due(45) && b.in.tarnel) {
        b.deferred.fillTarnelPortTable = true;
    }
}

void SubscriptionManager::BuildPartyLineItemPolls(Build& b, std::uint16_t line, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::PartyLine), item, w); };
    const std::uint16_t ports = b.in.functionCount(Type::Port);
    if (due(31)) {
        appendListRequest<PartyLineRequestExtended>(b.out, line, ports);
    }
    if (due(34)) {
        appendListRequest<PartyLineKeyRequestExtended>(b.out, line, ports);
    }
}

void SubscriptionManager::BuildPartyLinePolls(Build& b, const Subscription& s, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::PartyLine), item, w); };
    const std::uint16_t lines = b.in.functionCount(Type::PartyLine);
    if (s.parameter == kAll) {
        for (std::uint32_t line = 0; line < lines; ++line) {
            BuildPartyLineItemPolls(b, static_cast<std::uint16_t>(line), w);
        }
    } else {
        BuildPartyLineItemPolls(b, s.parameter, w);
    }
    if (b.in.partyLineTallies && IsFirstOfView(s)) {
        if (due(35)) {
            appendRange<PartyLineLocalTallyRequest>(b.out, 0, lines);
        }
        if (due(33)) {
            appendRange<PartyLineTrunkTallyRequest>(b.out, 0, lines);
        }
    }
}

void SubscriptionManager::BuildIFBPolls(Build& b, const Subscription& s, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::IFB), item, w); };
    if (s.parameter == kAll) {
        AppendIFBRequests(b.out, b.in);
        return;
    }
    if (!IsFirstOfView(s)) {
        return; // the first IFB subscription polls every IFB
    }
    const std::uint16_t n = b.in.functionCount(Type::IFB);
    if (due(36)) {
        appendChunks<IFBRequestExtended>(b.out, n, 128);
    }
    if (b.in.reported(Cap::AUTO_TABLE) && due(32)) {
        appendChunks<IFBListenSourceRequest>(b.out, n, 256);
    }
    if (due(37)) {
        appendChunks<IFBDIMRequest>(b.out, n, 256);
    }
    if (due(38)) {
        AppendTrimRequests(b.out, b.in.portCount);
    }
    if (b.in.ifbTrunkTallies && due(33)) {
        appendRange<IFBTrunkTallyRequest>(b.out, 0, n);
    }
}

void SubscriptionManager::BuildSpecialListPolls(Build& b, const Subscription& s, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::SpecialList), item, w); };
    if (s.parameter == kAll) {
        AppendSpecialListRequests(b.out, b.in);
        return;
    }
    if (due(31)) {
        appendListRequest<SpecialListRequestExtended>(b.out, s.parameter, b.in.functionCount(Type::Port));
    }
    if (due(39) && !b.in.tarnel) {
        append<SpecialListGeneralFunctionRequestExtended>(b.out).SetFunctionIndex(s.parameter);
    }
}

void SubscriptionManager::BuildIFBSpecialListPolls(Build& b, const Subscription& s, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::IFBSpecialList), item, w); };
    if (s.parameter == kAll) {
        AppendIFBSpecialListRequests(b.out, b.in);
        return;
    }
    if (due(31)) {
        appendIFBSpecialListRequest(b.out, s.parameter, b.in);
    }
    if (IsFirstOfView(s)) {
        const std::uint16_t lists = b.in.functionCount(Type::IFBSL);
        if (b.in.reported(Cap::IFBSL_TK_TALLY) && due(33)) {
            appendRange<IFBSpecialListTrunkTallyRequest>(b.out, 0, lists);
        }
        if (b.in.reported(Cap::IFBSL_LSTN_SRC) && due(32)) {
            appendChunks<IFBSpecialListListenSourceRequest>(b.out, lists, 256);
        }
    }
}

void SubscriptionManager::BuildAssignmentGroupPolls(Build& b, const Subscription& s, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::AssignmentGroup), item, w); };
    if (s.parameter == kAll) {
        AppendAssignmentGroupRequests(b.out, b.in);
        return;
    }
    if (due(31)) {
        append<AssignmentGroupRequest>(b.out).SetFunctionIndex(s.parameter);
    }
    if (due(40)) {
        appendRange<AssignmentGroupSelfRequest>(b.out, s.parameter, 1);
    }
}

void SubscriptionManager::BuildIntercomConfigurationPolls(Build& b, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::IntercomConfiguration), item, w); };
    if (due(41)) {
        appendNewIdRequest(b.out);
    }
    if (due(42)) {
        appendFrameMappingRequest(b.out, b.in);
    }
    if (due(43) && b.in.reported(Cap::IFBP_RANGE_QUERY)) {
        append<PriorityRangeRequest>(b.out);
    }
}

void SubscriptionManager::BuildFrameMappingPolls(Build& b, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::FrameMapping), item, w); };
    if (due(41)) {
        appendNewIdRequest(b.out);
    }
    if (due(42)) {
        appendFrameMappingRequest(b.out, b.in);
    }
    if (due(44) && b.in.reported(Cap::REDUND)) {
        auto& request = append<MachineStatusRequest>(b.out);
        request.SetMachineType(5);
        request.SetRange(0, b.in.frameCount);
    }
}

void SubscriptionManager::BuildPortAllocationPolls(Build& b, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::PortAllocationTable), item, w); };
    if (due(42)) {
        appendFrameMappingRequest(b.out, b.in);
    }
    if (due(45) && b.in.reported(Cap::PORT_ALLOCATION) && b.in.reported(Cap::PEXLEY_INTERCOM)) {
        append<PexleyPortAllocationTableRequest>(b.out);
    }
    if (b.in.cloudFrame) {
        if (due(46) && b.in.reported(Cap::PORT_ALLOC_CLOUD)) {
            appendCloudPortRequest<PortAllocationCloudRequest>(b.out, *b.in.cloudFrame);
        }
        if (due(47) && b.in.reported(Cap::RESERVE_PORTS)) {
            appendCloudPortRequest<ReservedPortRequest>(b.out, *b.in.cloudFrame);
        }
    }
    if (due(48) && b.in.trunkCapable) {
        appendRange<TrunkPortRequest>(b.out, 0, b.in.portCount);
    }
}

void SubscriptionManager::BuildFrameVersionPolls(Build& b, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::FrameVersions), item, w); };
    if (due(51)) {
        for (std::uint32_t frame = 0; frame < b.in.frameCount; ++frame) {
            appendMachineVersionRequest(b.out, 0, static_cast<std::uint16_t>(frame));
        }
    }
    if (due(52) && (b.in.tarnel || b.in.pexleyWithoutTarnel)) {
        for (std::uint32_t frame = 0; frame < b.in.frameCount; ++frame) {
            auto& request = append<BraskVersionInspect>(b.out);
            request.SetFrameIndex(static_cast<std::uint8_t>(frame));
            request.SetInspectSelector(0);
        }
    }
}

void SubscriptionManager::BuildKeypanelVersionPolls(Build& b, const PollWindow& w) {
    const auto due = [&](int item) { return IsPollDue(static_cast<int>(View::KeypanelVersions), item, w); };
    if (due(53) && FindNextOnlineMachine(b.in.machineOnline, lastVersionMachine_)) {
        appendMachineVersionRequest(b.out, 2, lastVersionMachine_);
    }
    if (due(54)) {
        appendMachineStatusRequests(b.out, 2, b.in.portCount, 200);
    }
    if (due(11)) {
        AddKeypanelTypeRequests(b.out, b.in, 0, b.in.portCount);
    }
}

void SubscriptionManager::BuildColorPolls(Build& b, const PollWindow& w) {
    if (IsPollDue(static_cast<int>(View::Colors), 55, w) && b.in.reported(Cap::SYSTEM_COLORS)) {
        appendRange<SystemColorRequest>(b.out, 0, 2);
    }
}

void SubscriptionManager::BuildTesselSessionPolls(Build& b, const PollWindow& w) {
    if (!IsPollDue(static_cast<int>(View::TesselSessions), 31, w)) {
        return;
    }
    const auto holders = std::accumulate(
        subscriptions_.begin(), subscriptions_.end(), std::int64_t{0}, [](std::int64_t sum, const Entry& e) {
            return e.subscription.view == View::TesselSessions ? sum + e.subscription.count : sum;
        });
    // Polled while anyone holds the view, however many do.
    if (holders >= 1) {
        append<ConnectionsRequest>(b.out);
    }
}

} // namespace ArdoComm

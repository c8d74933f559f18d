/*
 * Generates a whole intercom configuration in memory and answers the few requests that a
 * simulation has to react to. Start drives everything: the configuration step fills record_, which
 * is then handed to the model, and the later steps read their counts back from record_ and feed
 * the model list by list. After that, SendMessage and RequestView write made-up answers into the
 * same model, so a caller sees the result there and not as a return value. The protected steps are
 * virtual, so a derived family can replace the generated frames, counts and capabilities while the
 * order in Start stays the same.
 */
#include "gateway/clients/mock_virtual_intercom_client.h"

#include "gateway/comm/intercom_changes.h"
#include "gateway/comm/port_changes.h"
#include "gateway/comm/subscription.h"
#include "gateway/model/key.h"
#include "gateway/model/keypanel.h"
#include "gateway/model/port.h"
#include "protocol/model/capabilities.h"
#include "protocol/model/capability_requirements.h"

#include <string>

namespace ArdoVizedo {

namespace {

using Tessel::Model::FrameModel;
using Tessel::Model::MACAddress;
using Tessel::Model::RedundantFrameModel;
namespace Capability = Tessel::Model::Capability;

// Capability 0, which every capability list of a simulation holds.
constexpr std::uint16_t kDeviceDownload = 0;

constexpr std::uint32_t ipv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
    return (std::uint32_t{a} << 24) | (std::uint32_t{b} << 16) | (std::uint32_t{c} << 8) | d;
}

struct KindLayout {
    std::uint8_t intercomType;
    std::uint16_t frameCount;
    std::uint8_t redundancy;
};

// Plain leaves the switch and shares the final return with any value outside the enumeration, so
// the result is always a usable layout with at least one frame.
KindLayout layoutOf(MockVirtualIntercomClient::Kind kind) {
    switch (kind) {
    case VirtualIntercomAddress::Brask: return {10, 8, 1};
    case VirtualIntercomAddress::Hybrid: return {15, 9, 2};
    case VirtualIntercomAddress::Plain: break;
    }
    return {10, 1, 1};
}

// The frame setting starts at 0; StoreSingleFrame overwrites it with the frame type of its family.
// The port count given here feeds the total that StoreProfile sums up.
FrameModel makeFrame(std::uint8_t index, std::uint32_t address, const std::string& mac, std::uint16_t ports,
                     bool cloud) {
    FrameModel frame(index);
    frame.ipAddress = address;
    frame.macAddress = MACAddress(mac);
    frame.online = true;
    frame.portCount = ports;
    frame.frameSetting = 0;
    frame.lastCloudFrame = cloud;
    return frame;
}

RedundantFrameModel makeRedundantFrame(std::uint8_t index, std::uint32_t address, const std::string& mac,
                                       std::uint8_t guardBitmap) {
    RedundantFrameModel frame(index);
    frame.ipAddress = address;
    frame.macAddress = MACAddress(mac);
    frame.online = true;
    frame.guardBitmap = guardBitmap;
    return frame;
}

// The values are matched to the members of MockIntercomProfile by position alone. Reordering those
// members would silently move the counts: here 16 is the GPI outputs, 15 the ISOs and 14 the
// assignment groups. The last four counts are for labels and remote volumes, and the four flags
// follow them.
const MockIntercomProfile kStandardProfile = {
    "MOCK", "MockIntercom-SampleData", 10, 11, 12, 13, 16, 15, 14, 18, 17, 32, 20, 19, 21, 1, 2, 3, 4, true, true, true,
    true};

} // namespace

// Only the values that come from the address, and the fixed system colours, are stored here.
// SimulateConfiguration in this class does not touch these fields, so they survive a second Start.
MockVirtualIntercomClient::MockVirtualIntercomClient(const VirtualIntercomAddress& address)
    : IntercomClient(ipv4(127, 0, 0, 1)), matrixCount_(address.matrixCount), kind_(address.kind) {
    record_.frameTable.frameTableValue = address.frameIndex;
    record_.useInputAlphas = address.useInputAlphas;
    record_.systemColor[0] = 0xFFFFFFFFu;
    record_.systemColor[1] = 0xFFFFFFFFu;
    // Start stores all there is, at once: what it leaves out never comes, so
    // a request answers with what the simulation holds rather than wait.
    GetIntercomConfiguration().waitControl()->setSourceComplete();
}

void MockVirtualIntercomClient::Start() {
    // Later steps read what earlier ones stored: keep the order.
    SimulateConfiguration();
    // Up to this point only record_ has been filled. The capabilities go to the model first and
    // the configuration record follows on the next line.
    SimulateCapabilities();
    GetIntercomConfiguration().updateConfiguration(record_);
    SimulateMatrixNames();
    SimulateFunctionLists();
    SimulateSpecialFunction();
    // Creates the resources that the steps below refer to. SimulatePortFunctions has to come after
    // it, because both set the scroll flags of the ports and the later values are meant to stay.
    SimulateFunctions();
    SimulatePortFunctions();
    SimulatePorts();
    SimulateInputAlphas();
    SimulateTrunkFunctions();
    SimulateKeys();
    SimulateKeypanels();
    SimulateKeyActivity();
    SimulatePartyLines();
    SimulateSpecialLists();
    SimulateIFBs();
    SimulateIFBSpecialLists();
    SimulateAssignmentGroups();
    ArdoComm::SessionModel status;
    status.connectionState = ConnectionState::Connected;
    status.authorizationState = AuthorizationState::Complete;
    // Reported last, so that whoever reacts to the connected state finds the model already filled.
    OnSessionStatus(status);
}

// Ownership ends here: the change is destroyed on return, whichever branch ran. A null change
// fails all three casts and has no effect.
void MockVirtualIntercomClient::SendMessage(std::unique_ptr<ArdoComm::Change> change) {
    const std::unique_ptr<ArdoComm::Change> taken = std::move(change);
    if (dynamic_cast<const ArdoComm::IntercomStructureChange*>(taken.get()) != nullptr) {
        // The figures are constants and do not depend on the sizes in the change. Result code 0
        // makes the check succeed, whatever was asked for.
        ArdoComm::IntercomSizeModel size;
        size.resultCode = 0;
        size.ramUsage = 1000;
        size.ramAvailable = 10000;
        size.flashUsage = 2000;
        size.flashAvailable = 12000;
        size.currentPoolSize = 500;
        size.newPoolSize = 600;
        size.currentAllocated = 250;
        size.firstExtraByte = 50;
        size.secondExtraByte = 60;
        GetIntercomConfiguration().updateSizeStatistics(size);
    } else if (dynamic_cast<const ArdoComm::FrameMappingChange*>(taken.get()) != nullptr) {
        // Only the redundancy value is filled in. The mapping carried by the change is not copied
        // into record_, so a later RequestView still reports the generated header.
        Tessel::Model::FrameTableModel answer;
        answer.redundancyValue = 0;
        GetIntercomConfiguration().updateFrameTable(answer);
    } else if (const auto* key = dynamic_cast<const ArdoComm::KeyActivityChange*>(taken.get())) {
        EchoKeyActivity(*key);
    }
}

// With no frame to report a key press back, the client writes the new state into the model itself.
// For a key with talk on and listen off, a change that turns listen on reads talk 1 and listen 0,
// sets listen to 1 and stores 1 and 1.
void MockVirtualIntercomClient::EchoKeyActivity(const ArdoComm::KeyActivityChange& change) {
    using Direction = ArdoComm::KeyActivityChange::Direction;
    // The activity record has a field for talk and one for listen only, so a change in another
    // direction has nowhere to go and is dropped.
    if (change.direction() != Direction::Talk && change.direction() != Direction::Listen) return;
    // The activity record carries both directions: the other one keeps its value.
    ArdoComm::KeyActivityModel activity;
    auto& model = GetIntercomConfiguration();
    {
        // The port, keypanel and key pointers are used only while this guard is held. Just the two
        // copied numbers leave the block, and the lock is released before the update below.
        const auto guard = model.lock();
        const Model::Port* port = model.port(change.portIndex());
        const Model::Keypanel* keypanel = port != nullptr ? port->findKeypanel(change.keyPanelIndex()) : nullptr;
        const Model::KeyActivity* current = keypanel != nullptr ? keypanel->keyActivity(change.keyIndex()) : nullptr;
        // When the port, keypanel or key is not found, the other direction keeps the default of a
        // fresh record and the update is still sent.
        if (current != nullptr) {
            activity.talk = current->isTalkActive() ? 1 : 0;
            activity.listen = current->isListenActive() ? 1 : 0;
        }
    }
    const std::uint8_t value = change.active() ? 1 : 0;
    (change.direction() == Direction::Talk ? activity.talk : activity.listen) = value;
    model.updateKeyActivity(change.portIndex(), change.keyPanelIndex(), change.keyIndex(), activity);
}

// The header fields are copied one by one instead of passing the whole table, which leaves the
// frame lists out of the answer. They come from record_, so before the first Start only the frame
// table value has been set by this class.
void MockVirtualIntercomClient::RequestView(const ArdoComm::Subscription& subscription) {
    if (subscription.view != ArdoComm::View::FrameMapping) return;
    const Tessel::Model::FrameTableModel& generated = record_.frameTable;
    Tessel::Model::FrameTableModel header;
    header.frameTableValue = generated.frameTableValue;
    header.frameCount = generated.frameCount;
    header.redundancyMode = generated.redundancyMode;
    header.redundancyFailure = generated.redundancyFailure;
    header.braskFrameBehindNat = generated.braskFrameBehindNat;
    GetIntercomConfiguration().updateFrameTable(header);
}

void MockVirtualIntercomClient::SimulateConfiguration() {
    auto& table = record_.frameTable;
    const KindLayout layout = layoutOf(kind_);
    table.frameCount = layout.frameCount;
    table.redundancyMode = layout.redundancy;
    record_.deviceType = layout.intercomType;

    // A second Start regenerates the lists rather than adding to them.
    table.frames.clear();
    table.redundantFrames.clear();
    if (kind_ == VirtualIntercomAddress::Plain) {
        table.frames.push_back(makeFrame(0, ipv4(127, 0, 0, 1), "12:34:56:78:90:ab", 64, false));
        table.redundantFrames.push_back(makeRedundantFrame(0, ipv4(127, 0, 0, 100), "11:22:33:44:55:66", 18));
    } else {
        // Brask gets 8 frames of 8 ports, 64 in all, and Hybrid 9 frames, 72 in all. The index is
        // appended as one digit to complete the last octet of the MAC address, so a layout of more
        // than ten frames would no longer give valid addresses.
        for (std::uint8_t index = 0; index < layout.frameCount; ++index) {
            const std::string number = std::to_string(index);
            // Only the last frame of a hybrid is the cloud frame: index 8 of 9.
            const bool cloud = kind_ == VirtualIntercomAddress::Hybrid && index + 1 == layout.frameCount;
            table.frames.push_back(makeFrame(index, ipv4(127, 0, 0, 0) + index, "12:34:56:78:90:b" + number, 8, cloud));
            table.redundantFrames.push_back(
                makeRedundantFrame(index, ipv4(1, 2, 3, 100) + index, "11:22:33:44:55:a" + number, index));
        }
    }

    // Has to follow the frame lists, because the port count is summed from them.
    StoreProfile(kStandardProfile);
    table.redundancyFailure = 1;
    table.braskFrameBehindNat = false;
}

// Call it before StoreProfile, which needs the 64 ports of the frame stored here. The redundancy
// failure and the NAT flag are not set, so a family that needs them has to set them itself.
void MockVirtualIntercomClient::StoreSingleFrame(std::uint8_t intercomType, std::uint8_t frameType, bool cloud,
                                                 bool redundantOnline) {
    auto& table = record_.frameTable;
    table.frameCount = 1;
    table.redundancyMode = 0;
    record_.deviceType = intercomType;
    table.frames.clear();
    table.redundantFrames.clear();
    FrameModel frame = makeFrame(0, ipv4(127, 0, 0, 1), "12:34:56:78:90:ab", 64, cloud);
    frame.frameSetting = frameType;
    table.frames.push_back(frame);
    RedundantFrameModel redundant = makeRedundantFrame(0, ipv4(127, 0, 0, 100), "11:22:33:44:55:66", 18);
    redundant.online = redundantOnline;
    table.redundantFrames.push_back(redundant);
}

void MockVirtualIntercomClient::StoreProfile(const MockIntercomProfile& profile) {
    using Record = Tessel::Model::IntercomConfigurationModel;
    // The same name is stored under each alpha size from 1 to 4, so size 0 is not used as a key.
    for (std::uint8_t size = 1; size <= 4; ++size) record_.names[size] = profile.matrixName;
    record_.deviceTypeText = std::string(profile.intercomName);

    std::uint16_t ports = 0;
    // A frame without a port count adds nothing. The cast is needed because the addition is done
    // in int.
    for (const FrameModel& frame : record_.frameTable.frames) {
        ports = static_cast<std::uint16_t>(ports + frame.portCount.value_or(0));
    }
    record_.portCount = ports;

    record_.partyLineCount = profile.partyLines;
    record_.specialListCount = profile.specialLists;
    record_.ifbCount = profile.ifbs;
    record_.ifbSpecialListCount = profile.ifbSpecialLists;
    record_.gpiOutputCount = profile.gpiOutputs;
    record_.isoCount = profile.isos;
    record_.assignmentGroupCount = profile.assignmentGroups;
    record_.uplResourceCount = profile.uplResources;
    record_.autoDialCount = profile.autoDials;
    record_.gpiInputCount = profile.gpiInputs;
    record_.uplStatementCount = profile.uplStatements;
    record_.interpanelDimCount = profile.interpanelDims;
    record_.tramsel5032Count = profile.tramsel5032Units;

    // These limits are the same for all profiles. The key steps take their loop bounds from them:
    // 4 pages of 16 keys give 64 key records per port, and 4 keypanels of 16 keys give 64 activity
    // records per port.
    record_.keypanelsPerPort = 4;
    record_.setupPagesPerPort = 4;
    record_.keysPerPort = 16;
    record_.talkLevelCount = 2;
    record_.listenLevelCount = 1;
    record_.priorityRange1Maximum = 3;
    record_.panelsWithKeyLabelsCount = profile.portsWithLabels;
    record_.keyLabelsPerPanelCount = profile.labelsPerPort;
    record_.panelsWithGainsCount = profile.portsWithRemoteVolumes;
    record_.remoteVolumesPerPortCount = profile.remoteVolumesPerPort;
    record_.enableUnicodeAlphas = true;
    // One profile flag switches the whole group through member pointers, so an option added to the
    // list follows the same flag without another assignment.
    for (auto flag : {&Record::autoListenFunctionsPickUpAllTalkLevels, &Record::alwaysStackCallersInCallWaitingWindow,
                      &Record::forceAutonomousModeWhenNoAudioLinksUp}) {
        record_.*flag = profile.callHandling;
    }
    for (auto flag :
         {&Record::generateTalliesForInUseTrunkAssignments, &Record::generateTalliesForOffHookTIFAssignments,
          &Record::generateIndefinitePartyLineTallies, &Record::generateSnoopTallies}) {
        record_.*flag = profile.tallies;
    }
    record_.keyLabelsActive = profile.keyLabels;
    record_.remoteVolumesActive = profile.remoteGains;
}

void MockVirtualIntercomClient::SimulateCapabilities() {
    std::vector<std::uint16_t> indexes = {
        Capability::MF_AUTON,
        Capability::PEXLEY_INTERCOM,
        Capability::UNICODE_ALPHAS,
        Capability::TRUNK_ENHANCEMENTS,
        Capability::TOVIN_102,
        Capability::LATCH_DISABLE_PER_KA,
        Capability::ENHANCED_DESCS,
        Capability::SYSTEM_COLORS,
        Capability::KEYPANEL_TYPES,
        Capability::KEYPANEL_COLORS,
        Capability::TIF_DIALOUT_RESTRICT,
        Capability::MIRRORING,
        Capability::PRIORITY_CALL_VOL,
        Capability::PL_TALLIES,
        Capability::AUTO_TABLE,
        Capability::IFB_TK_TALLY,
        Capability::IFBSL_TK_TALLY,
        Capability::REDUND,
        Capability::BRASK_BEHIND_NAT,
        Capability::PORT_ALLOCATION,
        Capability::_2WIRE_CFG,
        kDeviceDownload,
    };
    // The list above is common to all kinds and the rest depends on the address. A Hybrid with two
    // matrices, for example, adds both port allocation capabilities below and TRUNK_INSPECT, while
    // a Brask with one matrix adds none.
    if (kind_ == VirtualIntercomAddress::Plain) indexes.push_back(Capability::TARNEL_INTERCOM);
    if (kind_ == VirtualIntercomAddress::Hybrid) {
        indexes.push_back(Capability::PORT_ALLOC_CLOUD);
        indexes.push_back(Capability::RESERVE_PORTS);
    }
    if (matrixCount_ > 1) indexes.push_back(Capability::TRUNK_INSPECT);
    SetCapabilities(indexes);
}

// Starts from a fresh record, so nothing carries over from an earlier call. Each step only ever
// sets true, so an index that is listed twice, or is also required, does no harm. Indexes are
// converted to a signed 16-bit value and must not exceed 32767.
void MockVirtualIntercomClient::SetCapabilities(const std::vector<std::uint16_t>& indexes) {
    Tessel::Model::IntercomCapabilitiesModel capabilities;
    capabilities.set(kDeviceDownload, true);
    for (const std::uint16_t index : indexes) capabilities.set(static_cast<std::int16_t>(index), true);
    // A simulated frame must be one this system accepts: without the required
    // capabilities a setup file saved from it would not open again.
    for (const auto& [index, kind] : Tessel::Model::capabilityRequirements())
        if (kind == Tessel::Model::CapabilityRequirementKind::Required) capabilities.set(index, true);
    GetIntercomConfiguration().updateCapabilities(capabilities);
}

} // namespace ArdoVizedo

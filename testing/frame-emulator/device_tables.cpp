#include "testing/frame-emulator/device_tables.h"

#include "protocol/file/setup_file.h"

#include <string_view>

namespace ArdoTesting {
namespace {

constexpr std::uint16_t kRelayRequestExtended = 137;
constexpr std::uint16_t kISORequestExtended = 141;
constexpr std::uint16_t kUPLResourceRequest = 298;
constexpr std::uint16_t kDIMMembershipRequestExtended = 153;
constexpr std::uint16_t kDIMVolumeRequestExtended = 155;
constexpr std::uint16_t kDIMNameRequestExtended = 163;
constexpr std::uint16_t kGPIOConfigRequest = 276;

std::uint16_t u16At(const Bytes& payload, std::size_t offset) {
    return offset + 1 < payload.size() ? static_cast<std::uint16_t>((payload[offset] << 8) | payload[offset + 1]) : 0;
}

/// The reply of a range request: one entry per index of the range.
template <typename WriteEntry>
FrameEmulator::Answer rangeAnswer(WriteEntry writeEntry) {
    return [writeEntry](const DecodedFrame& request, EmulatedIntercom&) -> std::optional<Reply> {
        const std::uint16_t start = u16At(request.payload, 0);
        const std::uint16_t count = u16At(request.payload, 2);
        PayloadWriter out;
        for (std::uint32_t i = 0; i < count; ++i) {
            writeEntry(out, static_cast<std::uint16_t>(start + i));
        }
        return Reply(out.take());
    };
}

/// The reply of a request about one DIM, named by the payload's first word.
template <typename WriteDim>
FrameEmulator::Answer dimAnswer(const std::map<std::uint16_t, EmulatedDim>& dims, WriteDim writeDim) {
    return [dims, writeDim](const DecodedFrame& request, EmulatedIntercom&) -> std::optional<Reply> {
        const auto found = dims.find(u16At(request.payload, 0));
        PayloadWriter out;
        writeDim(out, found == dims.end() ? EmulatedDim{} : found->second, request.payload);
        return Reply(out.take());
    };
}

template <typename Map>
typename Map::mapped_type valueOr(const Map& map, std::uint16_t key) {
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

} // namespace

void answerDeviceRequests(FrameEmulator& emulator, const EmulatedDevices& devices) {
    emulator.setAnswer(kRelayRequestExtended,
                       rangeAnswer([relays = devices.relays](PayloadWriter& out, std::uint16_t i) {
                           const auto words = valueOr(relays, i);
                           out.u16(words.first).u16(words.second);
                       }));
    emulator.setAnswer(kISORequestExtended, rangeAnswer([isos = devices.isos](PayloadWriter& out, std::uint16_t i) {
                           out.u16(valueOr(isos, i));
                       }));
    emulator.setAnswer(kUPLResourceRequest,
                       rangeAnswer([resources = devices.uplResources](PayloadWriter& out, std::uint16_t i) {
                           const auto resource = valueOr(resources, i);
                           out.u16(resource.first).u16(resource.second).u8(resource.flag ? 1 : 0);
                       }));
    emulator.setAnswer(kGPIOConfigRequest, rangeAnswer([gpios = devices.gpios](PayloadWriter& out, std::uint16_t i) {
                           const auto unit = valueOr(gpios, i);
                           out.u8(unit.first ? 1 : 0).u32(unit.second);
                       }));
    emulator.setAnswer(kDIMMembershipRequestExtended,
                       dimAnswer(devices.dims, [](PayloadWriter& out, const EmulatedDim& dim, const Bytes& request) {
                           // DIM index, port range start, port range count.
                           const std::uint16_t start = u16At(request, 2);
                           const std::uint16_t count = u16At(request, 4);
                           std::vector<bool> bits(count, false);
                           for (std::uint32_t i = 0; i < count; ++i) {
                               const std::size_t port = start + i;
                               bits[i] = port < dim.members.size() && dim.members[port];
                           }
                           out.bitmap(bits);
                       }));
    emulator.setAnswer(kDIMVolumeRequestExtended, dimAnswer(devices.dims, [](PayloadWriter& out, const EmulatedDim& dim,
                                                                             const Bytes&) { out.u16(dim.volume); }));
    emulator.setAnswer(kDIMNameRequestExtended, dimAnswer(devices.dims, [](PayloadWriter& out, const EmulatedDim& dim,
                                                                           const Bytes&) { out.text(dim.name, 8); }));
}

void answerWithZeros(FrameEmulator& emulator, const std::vector<std::uint16_t>& types) {
    // Room for the values of the largest range a request asks for here.
    constexpr std::size_t kZeroBytes = 1024;
    for (const std::uint16_t type : types) {
        emulator.setAnswer(type, [](const DecodedFrame&, EmulatedIntercom&) -> std::optional<Reply> {
            return Reply(Bytes(kZeroBytes, 0));
        });
    }
}

EmulatedIntercom smallDeviceFrame() {
    EmulatedIntercom frame;
    auto& id = frame.identity;
    id.portCount = 4;
    id.idWord2 = id.idWord3 = 4;
    id.partyLineCount = 0;
    id.ifbCount = 0;
    id.specialListCount = 0;
    id.pageCount = 0;
    id.relayCount = 2;
    id.isoCount = 2;
    id.uplResourceCount = 1;
    id.dimCount = 1;
    frame.alphaSizeCounters[3] = 0; // no tallies
    return frame;
}

EmulatedDevices smallDeviceFrameDevices() {
    EmulatedDevices devices;
    devices.relays = {{0, {5, 6}}, {1, {7, 8}}};
    devices.isos = {{0, 11}, {1, 12}};
    devices.uplResources = {{0, {1, 3, true}}};
    devices.dims[0] = {{true, false, true, false}, "DIM1", 300};
    devices.gpios[0] = {true, 0x01020304};
    return devices;
}

void answerSmallDeviceFrame(FrameEmulator& emulator) {
    // The reads of every port file parameter.
    static const std::vector<std::uint16_t> portSettingReads = {
        5, 21, 23, 25, 48, 50, 52, 54, 71, 94, 111, 120, 149, 172, 174, 184, 192, 244, 301, 303, 329, 346, 378,
    };
    answerDeviceRequests(emulator, smallDeviceFrameDevices());
    answerWithZeros(emulator, portSettingReads);
}

std::optional<Tessel::Model::ConfigurationModelSet> readSavedFile(const std::vector<std::uint8_t>& bytes) {
    Tessel::Model::ConfigurationModelSet set;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (Tessel::File::readSetupFile(set, text) != Tessel::File::SetupFileReadResult::Ok) return std::nullopt;
    return set;
}

} // namespace ArdoTesting

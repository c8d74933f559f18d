#include "testing/frame-emulator/frame_emulator.h"

#include "api/link_limits.h"

#include "protocol/messages/system_configuration_messages.h"
#include "protocol/model/capabilities.h"
#include "protocol/model/enumerations.h"
#include "protocol/wire/text_codecs.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <system_error>
#include <thread>

namespace ArdoTesting {
namespace {

using Clock = std::chrono::steady_clock;
using Texts = EmulatedIntercom::Texts;

// Message types the emulator answers itself.
enum : std::uint16_t {
    kActivateAll = 3,
    kAbortAll = 4,
    kAlphaRequest = 9,
    kAlphaSet = 10,
    kFunctionRestrictionRequest = 23,
    kExclusiveControlRequest = 46,
    kExclusiveControlClear = 47,
    kActivateQuery = 56,
    kDescriptionSet = 79,
    kCapabilityRequest = 93,
    kVolumeTableRequest = 96,
    kPriorityRangeRequest = 98,
    kFastDescriptionRequest = 202,
    kAlphaCounterRequest = 209,
    kEstablishConnection = 218,
    kSingleByteRequest = 219,
    kIPParametersRequest = 220,
    kIFBSpecialListRequest = 226,
    kLoginLogout = 257,
    kConnectionsRequest = 261,
    kKeyAssignmentColorRequest = 301,
    kMatrixFunctionColorRequest = 303,
    kSystemColorRequest = 307,
    kAlphaCounterRequestExtended = 337,
    kIFBSpecialListListenSourceRequest = 376,
    kIFBSpecialListListenSourceSet = 377,
    kDescriptionCounterRequest = 407,
    kReplicateStart = 488,
    kReplicateApply = 489,
};

constexpr std::uint16_t kNoSessions = 0xFFFF;
constexpr std::uint16_t kStandby = 0xFFFE;
constexpr std::uint8_t kDisconnect = 0x1A;
constexpr std::uint8_t kIdRequest = 0x9E;
constexpr std::uint8_t kNewIdRequest = 0xAD;
constexpr std::uint8_t kGetToken = 255;
constexpr std::size_t kUserNameBytes = 25;
constexpr std::size_t kPasswordBytes = 25;
constexpr std::size_t kClientLoginTokenBytes = 24;
constexpr std::size_t kLoginTokenBytes = 20;
constexpr std::uint8_t kWideAlphaSize = 4;
constexpr std::size_t kWideAlphaUnits = 8;

Bytes randomBytes(std::size_t n) {
    Bytes bytes(n, 0);
    if (RAND_bytes(bytes.data(), static_cast<int>(n)) != 1) {
        throw std::runtime_error("no random bytes");
    }
    return bytes;
}

Bytes readBytes(Tessel::ReadCursor& c, std::size_t n) {
    Bytes out(n, 0);
    Tessel::readBytes(c, out.data(), n);
    return out;
}

Bytes readRest(Tessel::ReadCursor& c) {
    Bytes out;
    while (!c.atEnd()) {
        const std::uint8_t b = Tessel::readU8(c);
        if (c.ok()) {
            out.push_back(b);
        }
    }
    return out;
}

std::size_t alphaWidth(std::uint8_t alphaSize) {
    return Tessel::Model::alphaSizeByteCount(static_cast<Tessel::Model::AlphaSize>(alphaSize));
}

/// The (start, count) of an alpha request or set: function type and start
/// share a byte (4 + 12 bits), as do alpha size and count.
struct AlphaRange {
    std::uint8_t functionType;
    std::uint16_t start;
    std::uint8_t alphaSize;
    std::uint16_t count;
};

AlphaRange readAlphaRange(Tessel::ReadCursor& c, std::uint16_t countMask) {
    const std::uint8_t a = Tessel::readU8(c);
    const std::uint8_t b = Tessel::readU8(c);
    const std::uint8_t d = Tessel::readU8(c);
    const std::uint8_t e = Tessel::readU8(c);
    return {static_cast<std::uint8_t>(a >> 4), static_cast<std::uint16_t>((a & 0x0F) << 8 | b),
            static_cast<std::uint8_t>(d >> 4), static_cast<std::uint16_t>(((d & 0x0F) << 8 | e) & countMask)};
}

std::vector<bool> readBitmap(Tessel::ReadCursor& c, std::size_t count) {
    std::vector<bool> flags(count, false);
    for (std::size_t i = 0; i < count; i += 8) {
        const std::uint8_t b = Tessel::readU8(c);
        for (std::size_t bit = 0; bit < 8 && i + bit < count; ++bit) {
            flags[i + bit] = (b >> bit) & 1u;
        }
    }
    return flags;
}

/// Header of a description request or set: function type with the wide bit,
/// start, count with bit 15 naming the second description kind.
struct DescriptionRange {
    std::uint8_t functionType;
    bool wide;
    std::uint16_t start;
    std::uint16_t count;
    std::uint32_t kind;
};

DescriptionRange readDescriptionRange(Tessel::ReadCursor& c) {
    const std::uint8_t type = Tessel::readU8(c);
    const std::uint16_t start = Tessel::readU16(c);
    const std::uint16_t count = Tessel::readU16(c);
    return {static_cast<std::uint8_t>(type & 0x7F), (type & 0x80) != 0, start,
            static_cast<std::uint16_t>(count & 0x7FFF), (count & 0x8000) != 0 ? 5u : 2u};
}

void commitTexts(std::map<EmulatedIntercom::NameKey, Texts>& staged, EmulatedIntercom& intercom) {
    for (auto& [key, texts] : staged) {
        const auto [matrix, functionType, alphaSize] = key;
        for (auto& [index, text] : texts) {
            intercom.setAlpha(matrix, functionType, alphaSize, index, std::move(text));
        }
        intercom.bumpAlphaCounters(matrix, functionType, alphaSize);
    }
    staged.clear();
}

void commitTexts(std::map<EmulatedIntercom::DescriptionKey, Texts>& staged, EmulatedIntercom& intercom) {
    for (auto& [key, texts] : staged) {
        for (auto& [index, text] : texts) {
            intercom.descriptions[key][index] = std::move(text);
        }
        intercom.bumpDescriptionCounters(key.first, key.second);
    }
    staged.clear();
}

struct Peer {
    sockaddr_storage address{};
    socklen_t size = 0;
};

int openLoopbackSocket(std::uint16_t port, std::uint32_t hostAddress) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "frame emulator socket");
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(hostAddress);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category(), "frame emulator bind");
    }
    return fd;
}

std::uint16_t boundPort(int fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

} // namespace

struct FrameEmulator::State {
    struct FaultEntry {
        Fault fault;
        int count;
        std::optional<std::uint16_t> type;
        std::chrono::milliseconds delay;
    };
    struct Outgoing {
        Clock::time_point due;
        Bytes datagram;
        bool fromOtherPort;
        Peer peer;
    };

    // Guarded by mutex.
    mutable std::mutex mutex;
    mutable std::condition_variable receivedChanged;
    EmulatedIntercom intercom;
    bool granted = false;
    int grants = 0; ///< sessions handed out so far
    bool exclusive = false;
    bool loggedIn = false;
    Bytes loginToken;
    int activationQueriesLeft = 0;
    std::map<EmulatedIntercom::NameKey, Texts> stagedAlphas;
    std::map<EmulatedIntercom::DescriptionKey, Texts> stagedDescriptions;
    std::map<std::uint16_t, std::uint16_t> stagedListenSources; ///< IFB special list -> port
    std::vector<FaultEntry> faults;
    bool silent = false;
    std::map<std::uint16_t, Answer> answers;
    RequestList received;
    std::map<std::uint16_t, std::size_t> receivedCounts; ///< requests of each type in `received`
    Peer peer;

    // Set by start and stop, read by the emulator thread.
    int socket = -1;
    int otherSocket = -1;
    int wake = -1;
    std::thread thread;
    // Emulator thread only.
    std::vector<Outgoing> delayed;

    void run();
    void handle(const std::uint8_t* data, std::size_t size, const Peer& from);
    std::optional<Reply> answer(const DecodedFrame& request);
    /// Uses up one count of a fault that applies to `type`; true when one did.
    bool takeFault(Fault kind, std::uint16_t type) {
        for (auto& fault : faults) {
            if (fault.fault == kind && fault.count > 0 && (!fault.type || *fault.type == type)) {
                --fault.count;
                return true;
            }
        }
        return false;
    }
    void resetConnection() {
        granted = false;
        exclusive = false;
        loggedIn = false;
        loginToken.clear();
        dropStaged();
    }
    void dropStaged() {
        stagedAlphas.clear();
        stagedDescriptions.clear();
        stagedListenSources.clear();
    }
    void commit() {
        commitTexts(stagedAlphas, intercom);
        commitTexts(stagedDescriptions, intercom);
        for (const auto& [list, port] : stagedListenSources) {
            intercom.ifbSpecialLists[list].listenSource = port;
        }
        stagedListenSources.clear();
    }
    Identification identification() const;
    Reply establish();
    std::optional<Reply> singleByte(Tessel::ReadCursor& c);
    Reply capabilities() const;
    Reply ipParameters() const;
    Reply alphas(Tessel::ReadCursor& c) const;
    Reply storeAlphas(Tessel::ReadCursor& c);
    Reply functionRestrictions(Tessel::ReadCursor& c) const;
    Reply descriptions(Tessel::ReadCursor& c) const;
    Reply storeDescriptions(Tessel::ReadCursor& c);
    Reply ifbSpecialListMembers(Tessel::ReadCursor& c) const;
    Reply ifbSpecialListListenSources(Tessel::ReadCursor& c) const;
    Reply storeIfbSpecialListListenSources(Tessel::ReadCursor& c);
    Reply alphaCounters(Tessel::ReadCursor& c) const;
    Reply matrixAlphaCounters(Tessel::ReadCursor& c) const;
    Reply descriptionCounters(Tessel::ReadCursor& c) const;
    Reply releaseControl();
    Reply login(Tessel::ReadCursor& c);
    Reply connections() const;
    Reply systemColors(Tessel::ReadCursor& c) const;
    Reply functionColors(Tessel::ReadCursor& c) const;
    Reply listColors(Tessel::ReadCursor& c) const;
    std::size_t descriptionWidth(bool wide) const {
        return wide && intercom.capabilities.count(Tessel::Model::Capability::ENHANCED_DESCS) ? 32 : 24;
    }
    void send(const Outgoing& out) const {
        ::sendto(out.fromOtherPort ? otherSocket : socket, out.datagram.data(), out.datagram.size(), 0,
                 reinterpret_cast<const sockaddr*>(&out.peer.address), out.peer.size);
    }
};

std::optional<Reply> FrameEmulator::State::answer(const DecodedFrame& request) {
    if (const auto custom = answers.find(request.header.type); custom != answers.end()) {
        return custom->second(request, intercom);
    }
    Tessel::ReadCursor c = request.cursor();
    switch (request.header.type) {
    case kEstablishConnection: return establish();
    case kSingleByteRequest: return singleByte(c);
    case kCapabilityRequest: return capabilities();
    case kIPParametersRequest: return ipParameters();
    case kAlphaRequest: return alphas(c);
    case kAlphaSet: return storeAlphas(c);
    case kFunctionRestrictionRequest: return functionRestrictions(c);
    case kFastDescriptionRequest: return descriptions(c);
    case kDescriptionSet: return storeDescriptions(c);
    case kIFBSpecialListRequest: return ifbSpecialListMembers(c);
    case kIFBSpecialListListenSourceRequest: return ifbSpecialListListenSources(c);
    case kIFBSpecialListListenSourceSet: return storeIfbSpecialListListenSources(c);
    case kAlphaCounterRequest: return alphaCounters(c);
    case kAlphaCounterRequestExtended: return matrixAlphaCounters(c);
    case kDescriptionCounterRequest: return descriptionCounters(c);
    case kExclusiveControlRequest: exclusive = true; return Reply();
    case kExclusiveControlClear: return releaseControl();
    case kAbortAll: dropStaged(); return Reply();
    case kActivateAll:
    case kReplicateApply:
        commit();
        activationQueriesLeft = intercom.activationQueriesPending;
        return Reply();
    case kActivateQuery: {
        const bool done = activationQueriesLeft <= 0;
        activationQueriesLeft = std::max(0, activationQueriesLeft - 1);
        return Reply(PayloadWriter().u8(done ? 1 : 3).take());
    }
    case kLoginLogout: return login(c);
    case kConnectionsRequest: return connections();
    case kVolumeTableRequest: return Reply(PayloadWriter().u16(0).take());
    case kPriorityRangeRequest: return Reply(PayloadWriter().u8(1).u8(8).u8(1).u8(8).u8(1).u8(8).take());
    case kSystemColorRequest: return systemColors(c);
    case kKeyAssignmentColorRequest: return functionColors(c);
    case kMatrixFunctionColorRequest: return listColors(c);
    default: return Reply(); // an acknowledgement with an empty payload
    }
}

Identification FrameEmulator::State::identification() const {
    Identification id = intercom.identity;
    id.flags = static_cast<std::uint16_t>(id.flags & ~0x1010);
    if (intercom.identityVersion > 0) {
        id.flags |= 0x0010;
    }
    if (intercom.login == LoginMode::Secure) {
        id.flags |= 0x1000;
    }
    for (const auto& [size, counter] : intercom.alphaSizeCounters) {
        id.extraValues[size] = counter;
    }
    id.group21Value = intercom.descriptionCounter;
    return id;
}

Reply FrameEmulator::State::establish() {
    resetConnection(); // a new request ends whatever session the peer had
    if (intercom.connectAnswer != ConnectAnswer::Grant && intercom.refusals != 0) {
        if (intercom.refusals > 0) {
            --intercom.refusals;
        }
        Reply refusal;
        refusal.session = intercom.connectAnswer == ConnectAnswer::Standby ? kStandby : kNoSessions;
        return refusal;
    }
    if (intercom.newSessionPerGrant && grants > 0) {
        ++intercom.session;
    }
    ++grants;
    granted = true;
    return Reply();
}

std::optional<Reply> FrameEmulator::State::singleByte(Tessel::ReadCursor& c) {
    const std::uint8_t operation = Tessel::readU8(c);
    PayloadWriter out;
    out.u8(operation);
    switch (operation) {
    case kDisconnect: resetConnection(); break;
    case kIdRequest: writeShortIdentification(out, identification()); break;
    case kNewIdRequest:
        if (intercom.identityVersion == 0) {
            return std::nullopt;
        }
        writeExtendedIdentification(out, identification(), intercom.identityVersion);
        break;
    default: return std::nullopt;
    }
    return Reply(out.take());
}

Reply FrameEmulator::State::capabilities() const {
    std::vector<bool> bits(8 * Tessel::Message::CapabilityRequest::kMaxBytes, false);
    for (std::uint16_t position = 0; position < bits.size(); ++position) {
        const std::uint16_t index = Tessel::Model::capabilityIndexFromBit(position);
        bits[position] = index != 0xFFFF && intercom.capabilities.count(static_cast<std::int16_t>(index)) != 0;
    }
    return Reply(PayloadWriter().bitmap(bits).take());
}

Reply FrameEmulator::State::ipParameters() const {
    PayloadWriter out;
    out.u8(0x01); // primary adapter present
    const auto& mac = intercom.macAddress.bytes();
    out.u8(0x01).u32(intercom.ipAddress).u32(0xFFFFFF00).u32(0).u16(0).bytes(Bytes(mac.begin(), mac.end()));
    out.bytes(Bytes(21, 0));
    return Reply(out.take());
}

Reply FrameEmulator::State::alphas(Tessel::ReadCursor& c) const {
    const std::uint8_t matrix = Tessel::readU8(c);
    const AlphaRange range = readAlphaRange(c, 0x03FF);
    const std::uint16_t available = intercom.functionCount(range.functionType);
    PayloadWriter out;
    out.u16(available);
    const std::size_t width = alphaWidth(range.alphaSize);
    const std::uint32_t end = std::min<std::uint32_t>(std::uint32_t{range.start} + range.count, available);
    for (std::uint32_t index = range.start; width != 0 && index < end; ++index) {
        const std::string text =
            intercom.alpha(matrix, range.functionType, range.alphaSize, static_cast<std::uint16_t>(index));
        if (text.empty()) {
            out.bytes(Bytes(width, 0));
        } else if (range.alphaSize == kWideAlphaSize) {
            out.wideText(text, kWideAlphaUnits, u' ');
        } else {
            out.text(text, width, ' ');
        }
    }
    return Reply(out.take());
}

Reply FrameEmulator::State::storeAlphas(Tessel::ReadCursor& c) {
    const AlphaRange range = readAlphaRange(c, 0x0FFF);
    const std::vector<bool> present = readBitmap(c, range.count);
    const std::size_t width = alphaWidth(range.alphaSize);
    Texts texts;
    for (std::uint16_t i = 0; width != 0 && i < range.count && c.ok(); ++i) {
        if (present[i]) {
            std::string text = range.alphaSize == kWideAlphaSize ? Tessel::readWideText(c, kWideAlphaUnits)
                                                                 : Tessel::readText(c, width);
            texts[static_cast<std::uint16_t>(range.start + i)] = Tessel::trimTrailingSpaces(std::move(text));
        }
    }
    if (c.ok()) {
        auto& table = stagedAlphas[{0, range.functionType, range.alphaSize}];
        for (auto& [index, text] : texts) {
            table[index] = std::move(text);
        }
        if (!exclusive) {
            commit();
        }
    }
    return Reply();
}

// Every function may scroll everywhere: one clear restriction byte per
// function asked for.
Reply FrameEmulator::State::functionRestrictions(Tessel::ReadCursor& c) const {
    Tessel::readU16(c); // function type and start
    const std::uint16_t count = Tessel::readU16(c);
    if (!c.ok()) {
        return Reply();
    }
    return Reply(Bytes(count, 0));
}

Reply FrameEmulator::State::descriptions(Tessel::ReadCursor& c) const {
    const DescriptionRange range = readDescriptionRange(c);
    const std::size_t width = descriptionWidth(range.wide);
    const auto table = intercom.descriptions.find({range.functionType, range.kind});
    std::vector<bool> present(range.count, false);
    std::vector<std::string> texts;
    for (std::uint16_t i = 0; i < range.count && table != intercom.descriptions.end(); ++i) {
        const auto text = table->second.find(static_cast<std::uint16_t>(range.start + i));
        if (text != table->second.end() && !text->second.empty()) {
            present[i] = true;
            texts.push_back(text->second);
        }
    }
    PayloadWriter out;
    out.bitmap(present);
    for (const auto& text : texts) {
        range.wide ? out.wideText(text, width, u' ') : out.text(text, width, ' ');
    }
    return Reply(out.take());
}

Reply FrameEmulator::State::storeDescriptions(Tessel::ReadCursor& c) {
    const DescriptionRange range = readDescriptionRange(c);
    const std::vector<bool> present = readBitmap(c, range.count);
    const std::size_t width = descriptionWidth(range.wide);
    Texts texts;
    for (std::uint16_t i = 0; i < range.count && c.ok(); ++i) {
        if (present[i]) {
            std::string text = range.wide ? Tessel::readWideText(c, width) : Tessel::readText(c, width);
            texts[static_cast<std::uint16_t>(range.start + i)] = Tessel::trimTrailingSpaces(std::move(text));
        }
    }
    if (c.ok()) {
        auto& table = stagedDescriptions[{range.functionType, range.kind}];
        for (auto& [index, text] : texts) {
            table[index] = std::move(text);
        }
        if (!exclusive) {
            commit();
        }
    }
    return Reply();
}

// Replies carry the values only: the requester keeps the range it asked for.
Reply FrameEmulator::State::ifbSpecialListMembers(Tessel::ReadCursor& c) const {
    const std::uint16_t list = Tessel::readU16(c);
    const std::uint16_t first = Tessel::readU16(c);
    const std::uint16_t count = Tessel::readU16(c);
    const auto found = intercom.ifbSpecialLists.find(list);
    std::vector<bool> members(c.ok() ? count : 0, false);
    for (std::uint32_t i = 0; found != intercom.ifbSpecialLists.end() && i < members.size(); ++i) {
        members[i] = found->second.members.count(static_cast<std::uint16_t>(first + i)) != 0;
    }
    return Reply(PayloadWriter().bitmap(members).take());
}

Reply FrameEmulator::State::ifbSpecialListListenSources(Tessel::ReadCursor& c) const {
    const std::uint16_t first = Tessel::readU16(c);
    const std::uint16_t count = Tessel::readU16(c);
    PayloadWriter out;
    for (std::uint32_t list = first; c.ok() && list < std::uint32_t{first} + count; ++list) {
        const auto found = intercom.ifbSpecialLists.find(static_cast<std::uint16_t>(list));
        out.u16(found == intercom.ifbSpecialLists.end() ? 0xFFFF : found->second.listenSource);
    }
    return Reply(out.take());
}

Reply FrameEmulator::State::storeIfbSpecialListListenSources(Tessel::ReadCursor& c) {
    const std::uint16_t first = Tessel::readU16(c);
    const std::uint16_t count = Tessel::readU16(c);
    const std::vector<bool> present = readBitmap(c, count);
    std::map<std::uint16_t, std::uint16_t> sources;
    for (std::uint16_t i = 0; i < count && c.ok(); ++i) {
        if (present[i]) {
            sources[static_cast<std::uint16_t>(first + i)] = Tessel::readU16(c);
        }
    }
    if (!c.ok()) {
        return Reply();
    }
    // A frame keeps no list it does not have, nor a source past its ports.
    const std::uint16_t lists = intercom.functionCount(Tessel::Model::IntercomDefinitions::IFBSL);
    for (const auto& [list, port] : sources) {
        if (list < lists && (port < intercom.identity.portCount || port == 0xFFFF)) {
            stagedListenSources[list] = port;
        }
    }
    if (!exclusive) {
        commit();
    }
    return Reply();
}

Reply FrameEmulator::State::alphaCounters(Tessel::ReadCursor& c) const {
    constexpr std::uint8_t kFunctionTypes = 15;
    Tessel::readU8(c); // alpha size: the emulator keeps one counter for all sizes
    const std::uint16_t start = Tessel::readU16(c);
    const std::uint16_t count = Tessel::readU16(c);
    PayloadWriter out;
    out.u8(kFunctionTypes);
    for (std::uint32_t matrix = start; matrix < std::uint32_t{start} + count; ++matrix) {
        for (std::uint8_t type = 0; type < kFunctionTypes; ++type) {
            const auto counter = intercom.alphaCounters.find({static_cast<std::uint16_t>(matrix), type});
            out.u16(counter == intercom.alphaCounters.end() ? 0 : counter->second);
        }
    }
    return Reply(out.take());
}

Reply FrameEmulator::State::matrixAlphaCounters(Tessel::ReadCursor& c) const {
    Tessel::readU8(c);
    const std::uint16_t start = Tessel::readU16(c);
    const std::uint16_t count = Tessel::readU16(c);
    PayloadWriter out;
    for (std::uint32_t matrix = start; matrix < std::uint32_t{start} + count; ++matrix) {
        const auto counter = intercom.matrixAlphaCounters.find(static_cast<std::uint16_t>(matrix));
        out.u16(counter == intercom.matrixAlphaCounters.end() ? 0 : counter->second);
    }
    return Reply(out.take());
}

Reply FrameEmulator::State::descriptionCounters(Tessel::ReadCursor& c) const {
    const std::uint16_t first = Tessel::readU16(c);
    const std::uint16_t end = Tessel::readU16(c);
    PayloadWriter out;
    for (const std::uint32_t kind : {2u, 5u}) {
        for (std::uint16_t type = first; type < end; ++type) {
            const auto counter = intercom.descriptionCounters.find({static_cast<std::uint8_t>(type), kind});
            out.u16(counter == intercom.descriptionCounters.end() ? 0 : counter->second);
        }
    }
    return Reply(out.take());
}

Reply FrameEmulator::State::releaseControl() {
    // Without a login the gateway is told to authenticate (NAK and Auth);
    // without exclusive control there is nothing to release (NAK).
    Reply refusal;
    refusal.nak = true;
    if (intercom.login != LoginMode::None && !loggedIn) {
        refusal.auth = true;
        return refusal;
    }
    if (!exclusive) {
        return refusal;
    }
    exclusive = false;
    dropStaged();
    return Reply();
}

Reply FrameEmulator::State::login(Tessel::ReadCursor& c) {
    const std::uint8_t operation = Tessel::readU8(c);
    const std::string name = Tessel::readText(c, kUserNameBytes);
    const auto user = std::find_if(intercom.users.begin(), intercom.users.end(),
                                   [&name](const EmulatedUser& u) { return u.name == name; });
    if (operation == kGetToken) {
        loginToken = randomBytes(kLoginTokenBytes);
        return Reply(PayloadWriter().u8(static_cast<std::uint8_t>(loginToken.size())).bytes(loginToken).take());
    }
    bool accepted = false;
    if (intercom.login == LoginMode::Secure) {
        Tessel::readU8(c); // client login token length, always 24
        const Bytes clientLoginToken = readBytes(c, kClientLoginTokenBytes);
        const Bytes token = readBytes(c, Tessel::readU8(c));
        const Bytes hash = readRest(c);
        accepted = c.ok() && user != intercom.users.end() && !loginToken.empty() && token == loginToken &&
                   hash == secureLoginHash(user->name, user->password, loginToken, clientLoginToken);
    } else if (intercom.login == LoginMode::Insecure) {
        // The desktop scrambles the password with the shared key; tests that
        // speak to the frame directly send it plain.
        const Bytes raw = readBytes(c, kPasswordBytes);
        std::string plain;
        std::string unscrambled;
        for (std::size_t i = 0; i < raw.size() && raw[i] != 0; ++i) plain += static_cast<char>(raw[i]);
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const auto byte = static_cast<char>(raw[i] ^ (QuenbyMessages::kInsecureLoginScrambleKey >> (8 * (i % 4))));
            if (byte == '\0') break;
            unscrambled += byte;
        }
        accepted = c.ok() && user != intercom.users.end() && (user->password == plain || user->password == unscrambled);
    }
    loggedIn = accepted;
    PayloadWriter out;
    out.u8(accepted ? 1 : 0).u8(accepted && user->isAdmin ? 1 : 0).u8(accepted && user->restrictFileRequired ? 1 : 0);
    return Reply(out.take());
}

Reply FrameEmulator::State::connections() const {
    PayloadWriter out;
    out.u8(static_cast<std::uint8_t>(intercom.connections.size()));
    for (const auto& connection : intercom.connections) {
        out.text(connection.name, 24).u8(0).u16(connection.value16).u32(connection.value32);
    }
    return Reply(out.take());
}

Reply FrameEmulator::State::systemColors(Tessel::ReadCursor& c) const {
    const std::uint16_t start = Tessel::readU16(c);
    const std::uint16_t count = Tessel::readU16(c);
    PayloadWriter out;
    for (std::uint32_t i = start; i < std::uint32_t{start} + count; ++i) {
        out.u32(0x00FFFFFF);
    }
    return Reply(out.take());
}

namespace {

// Every function and list is shown white on black: bit 0 of a colour mask
// asks for the background, every other bit for a text colour.
void appendColors(PayloadWriter& out, std::uint8_t mask) {
    for (unsigned bit = 0; bit < 8; ++bit) {
        if ((mask >> bit) & 1u) {
            out.u32(bit == 0 ? 0x000000 : 0xFFFFFF);
        }
    }
}

} // namespace

Reply FrameEmulator::State::functionColors(Tessel::ReadCursor& c) const {
    const std::uint8_t mask = Tessel::readU8(c);
    Tessel::readU16(c); // function type and start
    const std::uint16_t count = Tessel::readU16(c);
    PayloadWriter out;
    for (std::uint16_t i = 0; c.ok() && i < count; ++i) {
        appendColors(out, mask);
    }
    return Reply(out.take());
}

Reply FrameEmulator::State::listColors(Tessel::ReadCursor& c) const {
    const std::uint8_t mask = Tessel::readU8(c);
    Tessel::readU8(c); // matrix
    const std::uint8_t first = Tessel::readU8(c);
    const std::uint8_t end = Tessel::readU8(c);
    Tessel::IndexedBitField types(end);
    types.Deserialize(c);
    PayloadWriter out;
    for (unsigned type = first; c.ok() && type < end; ++type) {
        if (types.test(type)) {
            appendColors(out, mask);
        }
    }
    return Reply(out.take());
}

FrameEmulator::FrameEmulator(EmulatedIntercom intercom) : state_(std::make_unique<State>()) {
    state_->intercom = std::move(intercom);
}

FrameEmulator::~FrameEmulator() { stop(); }

std::uint16_t FrameEmulator::start(std::uint16_t port, std::uint32_t address) {
    if (state_->thread.joinable()) {
        return port_;
    }
    State& s = *state_;
    s.socket = openLoopbackSocket(port, address);
    s.otherSocket = openLoopbackSocket(0, address);
    s.wake = ::eventfd(0, EFD_CLOEXEC);
    port_ = boundPort(s.socket);
    s.thread = std::thread([&s] { s.run(); });
    return port_;
}

void FrameEmulator::stop() {
    State& s = *state_;
    if (!s.thread.joinable()) {
        return;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(s.wake, &one, sizeof one);
    s.thread.join();
    for (int* fd : {&s.socket, &s.otherSocket, &s.wake}) {
        ::close(*fd);
        *fd = -1;
    }
    s.delayed.clear();
}

void FrameEmulator::State::run() {
    State& s = *this;
    std::vector<std::uint8_t> buffer(65536);
    for (;;) {
        int timeout = -1;
        if (!s.delayed.empty()) {
            const auto next = std::min_element(s.delayed.begin(), s.delayed.end(),
                                               [](const auto& a, const auto& b) { return a.due < b.due; });
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next->due - Clock::now());
            timeout = static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, wait.count()));
        }
        pollfd fds[] = {{s.socket, POLLIN, 0}, {s.wake, POLLIN, 0}};
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR) {
            return;
        }
        if (fds[1].revents & POLLIN) {
            return;
        }
        if (fds[0].revents & POLLIN) {
            Peer peer;
            peer.size = sizeof peer.address;
            const ssize_t n = ::recvfrom(s.socket, buffer.data(), buffer.size(), 0,
                                         reinterpret_cast<sockaddr*>(&peer.address), &peer.size);
            if (n >= 0) {
                handle(buffer.data(), static_cast<std::size_t>(n), peer);
            }
        }
        const auto now = Clock::now();
        const auto due =
            std::partition(s.delayed.begin(), s.delayed.end(), [now](const auto& o) { return o.due > now; });
        for (auto it = due; it != s.delayed.end(); ++it) {
            s.send(*it);
        }
        s.delayed.erase(due, s.delayed.end());
    }
}

void FrameEmulator::State::handle(const std::uint8_t* data, std::size_t size, const Peer& peer) {
    State& s = *this;
    const auto request = decodeFrame(data, size);
    if (!request) {
        return;
    }
    std::vector<State::Outgoing> outgoing;
    {
        std::lock_guard lock(s.mutex);
        s.peer = peer;
        s.received.push_back({request->header, request->payload, Clock::now()});
        ++s.receivedCounts[request->header.type];
        s.receivedChanged.notify_all();
        if (s.silent || s.takeFault(Fault::Ignore, request->header.type)) {
            return;
        }
        const bool wasGranted = s.granted; // the answer to a disconnect still carries the session
        std::optional<Reply> reply;
        if (s.takeFault(Fault::Nak, request->header.type)) {
            reply.emplace(); // refused before it takes effect
            reply->nak = true;
        } else {
            reply = s.answer(*request);
        }
        if (!reply) {
            return;
        }
        const std::uint16_t grantedSession = request->header.type == kEstablishConnection
                                                 ? s.intercom.session
                                                 : s.intercom.replySession.value_or(s.intercom.session);
        FrameHeader header{reply->session.value_or(s.granted || wasGranted ? grantedSession : kNoSessions),
                           request->header.type, request->header.sequence, reply->nak, reply->auth};
        Bytes payload = reply->payload;
        State::Outgoing out{Clock::now(), {}, false, peer};
        bool drop = false;
        bool duplicate = false;
        bool garbage = false;
        for (auto& fault : s.faults) {
            if (fault.fault == Fault::Ignore || fault.fault == Fault::Nak || fault.count <= 0 ||
                (fault.type && *fault.type != header.type)) {
                continue;
            }
            --fault.count;
            switch (fault.fault) {
            case Fault::Drop: drop = true; break;
            case Fault::Delay: out.due += fault.delay; break;
            case Fault::Duplicate: duplicate = true; break;
            case Fault::Nak: break; // taken before the answer
            case Fault::Garbage: garbage = true; break;
            case Fault::Truncate: payload.resize(payload.size() / 2); break;
            case Fault::OtherPort: out.fromOtherPort = true; break;
            case Fault::WrongSession: header.session = static_cast<std::uint16_t>(header.session ^ 0x0100); break;
            case Fault::Ignore: break;
            }
        }
        std::erase_if(s.faults, [](const auto& f) { return f.count <= 0; });
        out.datagram = garbage ? Bytes{'G', 'A', 'R', 'B', 'A', 'G', 'E'} : encodeFrame(header, payload);
        outgoing.assign(drop ? 0 : duplicate ? 2 : 1, out);
    }
    const auto now = Clock::now();
    for (auto& out : outgoing) {
        if (out.due > now) {
            s.delayed.push_back(std::move(out));
        } else {
            s.send(out);
        }
    }
}

void FrameEmulator::injectFault(Fault fault, int count, std::optional<std::uint16_t> type,
                                std::chrono::milliseconds delay) {
    std::lock_guard lock(state_->mutex);
    state_->faults.push_back({fault, count, type, delay});
}

void FrameEmulator::setSilent(bool silent) {
    std::lock_guard lock(state_->mutex);
    state_->silent = silent;
}

void FrameEmulator::setAnswer(std::uint16_t type, Answer answer) {
    std::lock_guard lock(state_->mutex);
    state_->answers[type] = std::move(answer);
}

void FrameEmulator::sendRaw(const Bytes& datagram, bool fromOtherPort) {
    Peer peer;
    {
        std::lock_guard lock(state_->mutex);
        peer = state_->peer;
    }
    state_->send({Clock::now(), datagram, fromOtherPort, peer});
}

FrameEmulator::RequestList FrameEmulator::received() const {
    std::lock_guard lock(state_->mutex);
    return state_->received;
}

std::map<std::uint16_t, std::size_t> FrameEmulator::receivedCounts() const {
    std::lock_guard lock(state_->mutex);
    return state_->receivedCounts;
}

void FrameEmulator::clearReceived() {
    std::lock_guard lock(state_->mutex);
    state_->received.clear();
    state_->receivedCounts.clear();
}

bool FrameEmulator::waitFor(const std::function<bool(const RequestList&)>& done,
                            std::chrono::milliseconds timeout) const {
    std::unique_lock lock(state_->mutex);
    return state_->receivedChanged.wait_for(lock, timeout, [&] { return done(state_->received); });
}

EmulatedIntercom FrameEmulator::model() const {
    std::lock_guard lock(state_->mutex);
    return state_->intercom;
}

void FrameEmulator::edit(const std::function<void(EmulatedIntercom&)>& change) {
    std::lock_guard lock(state_->mutex);
    change(state_->intercom);
}

bool FrameEmulator::loggedIn() const {
    std::lock_guard lock(state_->mutex);
    return state_->loggedIn;
}

bool FrameEmulator::holdsExclusiveControl() const {
    std::lock_guard lock(state_->mutex);
    return state_->exclusive;
}

Bytes FrameEmulator::secureLoginHash(std::string_view userName, std::string_view password, const Bytes& loginToken,
                                     const Bytes& clientLoginToken) {
    Bytes input(userName.begin(), userName.end());
    input.insert(input.end(), clientLoginToken.begin(), clientLoginToken.end());
    input.insert(input.end(), password.begin(), password.end());
    input.insert(input.end(), loginToken.begin(), loginToken.end());
    Bytes digest(EVP_MAX_MD_SIZE, 0);
    unsigned int size = 0;
    EVP_Digest(input.data(), input.size(), digest.data(), &size, EVP_sha1(), nullptr);
    digest.resize(size);
    return digest;
}

std::size_t countOf(const FrameEmulator::RequestList& requests, std::uint16_t type) {
    return static_cast<std::size_t>(
        std::count_if(requests.begin(), requests.end(), [type](const auto& r) { return r.type() == type; }));
}

} // namespace ArdoTesting

#include "testing/frame-emulator/discovery_responder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace ArdoTesting {
namespace {

constexpr std::uint16_t kNetworkBroadcast = 222;
constexpr std::uint16_t kWexamDiscovery = 280;

void writeMac(PayloadWriter& out, const Tessel::Model::MACAddress& mac) {
    out.bytes(Bytes(mac.bytes().begin(), mac.bytes().end()));
}

} // namespace

DiscoveryResponder::DiscoveryResponder(DiscoveryIdentity identity, std::uint16_t probePort, std::uint16_t replyPort)
    : identity_(std::move(identity)), probePort_(probePort), replyPort_(replyPort) {}

DiscoveryResponder::~DiscoveryResponder() { stop(); }

Bytes DiscoveryResponder::broadcastReplyPayload(const DiscoveryIdentity& id) {
    PayloadWriter out;
    out.u8(id.deviceType).u8(id.active ? 1 : 0).u16(id.maxSessions).u16(id.availableSessions);
    out.u32(id.partnerAddress.value_or(0));
    out.u8(static_cast<std::uint8_t>(id.name.size())).text(id.name, id.name.size());
    out.u8(static_cast<std::uint8_t>(id.description.size())).text(id.description, id.description.size());
    out.u8(id.frameId).u8(id.frameCount);
    return out.take();
}

Bytes DiscoveryResponder::unicastReplyPayload(const DiscoveryIdentity& id) {
    PayloadWriter out;
    out.u8(id.deviceType).u8(id.active ? 1 : 0).u8(id.frameId).u8(id.frameCount);
    out.u8(static_cast<std::uint8_t>(id.name.size())).text(id.name, id.name.size());
    writeMac(out, id.macAddress);
    out.u32(id.address);
    out.u8(id.partnerAddress ? 1 : 0);
    writeMac(out, id.partnerMacAddress);
    out.u32(id.partnerAddress.value_or(0));
    out.u8(id.replyFlag ? 1 : 0);
    if (id.trailing) {
        out.u8(id.trailing->first).u8(id.trailing->second ? 1 : 0);
    }
    return out.take();
}

void DiscoveryResponder::start() {
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(probePort_);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        const int error = errno;
        stop();
        throw std::system_error(error, std::generic_category(), "discovery responder cannot bind");
    }
    quit_ = false;
    thread_ = std::thread([this] { serve(); });
}

void DiscoveryResponder::stop() {
    quit_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

std::vector<DiscoveryResponder::Probe> DiscoveryResponder::probes() const {
    std::lock_guard lock(mutex_);
    return probes_;
}

void DiscoveryResponder::sendTo(const Bytes& datagram, std::uint32_t address, std::uint16_t port) const {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(address);
    ::sendto(socket_, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target);
}

void DiscoveryResponder::serve() {
    std::uint8_t buffer[2048];
    while (!quit_) {
        pollfd ready{socket_, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0) {
            continue;
        }
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const auto n = ::recvfrom(socket_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n <= 0) {
            continue;
        }
        const auto request = decodeFrame(buffer, static_cast<std::size_t>(n));
        const std::uint32_t source = ntohl(from.sin_addr.s_addr);
        {
            std::lock_guard lock(mutex_);
            probes_.push_back({request ? request->header.type : std::uint16_t{0xFFFF}, source, ntohs(from.sin_port)});
        }
        if (!request) {
            continue;
        }
        FrameHeader header;
        header.type = request->header.type;
        header.sequence = request->header.sequence;
        if (header.type == kNetworkBroadcast) {
            sendTo(encodeFrame(header, broadcastReplyPayload(identity_)), source, replyPort_);
        } else if (header.type == kWexamDiscovery) {
            sendTo(encodeFrame(header, unicastReplyPayload(identity_)), source, replyPort_);
        }
    }
}

} // namespace ArdoTesting

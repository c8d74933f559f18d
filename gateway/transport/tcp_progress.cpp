// The kernel's own tcp_info: the C library's copy of it stops before the
// acknowledged-bytes count.
#include "gateway/transport/tcp_progress.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>

namespace ArdoVizedo {

std::optional<std::uint64_t> TcpBytesAcknowledged(int descriptor) {
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) return std::nullopt;
    if (length < offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked) return std::nullopt;
    return info.tcpi_bytes_acked;
}

} // namespace ArdoVizedo

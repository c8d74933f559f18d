/*
 * Turns the system's linked list of interface addresses into rows that own their data, so nothing
 * returned points into the list once it is freed.
 */
#include "gateway/service/platform/interface_addresses.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace ArdoVizedo {

InterfaceList ListInterfaceAddresses() {
    InterfaceList list;
    ifaddrs* first = nullptr;
    if (::getifaddrs(&first) != 0) {
        list.error = std::strerror(errno);
        return list;
    }
    // Frees the whole list on leaving, also when adding a row throws.
    const std::unique_ptr<ifaddrs, decltype(&::freeifaddrs)> owner(first, &::freeifaddrs);
    for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
        // Entries of other families get a row too, with `ipv4` unset; an interface with several
        // addresses appears several times.
        InterfaceAddress row;
        row.name = entry->ifa_name != nullptr ? entry->ifa_name : "";
        row.up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        row.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        if (entry->ifa_addr != nullptr && entry->ifa_addr->sa_family == AF_INET) {
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            // Network order to host order: the bytes 10, 0, 0, 5 become 0x0A000005.
            row.ipv4 = ntohl(address->sin_addr.s_addr);
        }
        list.addresses.push_back(std::move(row));
    }
    return list;
}

} // namespace ArdoVizedo

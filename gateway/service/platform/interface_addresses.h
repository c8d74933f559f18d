#pragma once
// This machine's network interfaces and their addresses, as the system
// lists them (getifaddrs): one row per address, in the system's order.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ArdoVizedo {

struct InterfaceAddress {
    std::string name; // the interface's name, as the user sees it ("eth0")
    bool up = false;  // administratively up and running
    bool loopback = false;
    std::optional<std::uint32_t> ipv4; // host order; none for other families
};

struct InterfaceList {
    std::vector<InterfaceAddress> addresses;
    std::string error; // why the system gave no list; empty on success
};

InterfaceList ListInterfaceAddresses();

} // namespace ArdoVizedo

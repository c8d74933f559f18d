#pragma once
// Network addresses named in desktop requests: this machine's adapters, and
// an intercom address resolved as a host name. Stateless and callable from
// any thread; problems are logged as warnings on
// "Ardo.Vizedo.NetworkUtilities" and answered with an empty result.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <boost/asio/ip/tcp.hpp>

#include "gateway/service/platform/interface_addresses.h"
#include "gateway/sessions/ipv4_text.h"

namespace NetworkUtilities {

// Adapter name to its first IPv4 address in dotted-decimal form, sorted by
// name.
using AdapterList = std::map<std::string, std::string>;

// The adapters that are up, not loopback and have an IPv4 address.
AdapterList GetNetworkAdapters();
// The choice GetNetworkAdapters makes from the system's address rows.
AdapterList SelectAdapters(const std::vector<ArdoVizedo::InterfaceAddress>& addresses);

// The endpoints of "host" or "host:port" (the port argument when the text
// has none), in the order the resolver gave them. Blocks for as long as the
// system's name resolution takes.
std::vector<boost::asio::ip::tcp::endpoint> ResolveHost(const std::string& text, std::uint16_t port);

} // namespace NetworkUtilities

/*
 * Answers two address questions: which adapters this machine has, and which endpoints a host text
 * stands for. GetNetworkAdapters reads the system's rows and leaves the choice to SelectAdapters,
 * which works on the rows alone and so can be run on made-up ones.
 */
#include "gateway/service/network_utilities.h"

#include <Poco/Logger.h>

#include <boost/asio/io_context.hpp>

namespace NetworkUtilities {
namespace {

Poco::Logger& Log() { return Poco::Logger::get("Ardo.Vizedo.NetworkUtilities"); }

} // namespace

AdapterList SelectAdapters(const std::vector<ArdoVizedo::InterfaceAddress>& addresses) {
    AdapterList adapters;
    for (const auto& row : addresses) {
        if (!row.up || row.loopback || !row.ipv4) continue;
        // The system lists an interface's addresses in order: the first wins.
        adapters.try_emplace(row.name, boost::asio::ip::address_v4(*row.ipv4).to_string());
    }
    return adapters;
}

AdapterList GetNetworkAdapters() {
    const ArdoVizedo::InterfaceList list = ArdoVizedo::ListInterfaceAddresses();
    if (!list.error.empty()) {
        Log().warning("Cannot list the network adapters: " + list.error);
        return {};
    }
    return SelectAdapters(list.addresses);
}

std::vector<boost::asio::ip::tcp::endpoint> ResolveHost(const std::string& text, std::uint16_t port) {
    std::string host = text;
    std::string service = std::to_string(port);
    if (const auto colon = text.find(':'); colon != std::string::npos) {
        // A port in the text wins over the argument: "panel:8000" with port 9000 resolves "panel"
        // with service "8000".
        host = text.substr(0, colon);
        service = text.substr(colon + 1);
    }
    std::vector<boost::asio::ip::tcp::endpoint> endpoints;
    try {
        boost::asio::io_context context;
        boost::asio::ip::tcp::resolver resolver(context);
        // The flag limits the answer to address families this machine has a non-loopback address
        // for. A failed lookup throws and ends in the handler below.
        for (const auto& entry : resolver.resolve(host, service, boost::asio::ip::resolver_base::address_configured)) {
            endpoints.push_back(entry.endpoint());
        }
    } catch (const std::exception& e) {
        Log().warning("Cannot resolve '" + text + "': " + e.what());
        // Drops what was gathered before the failure, so an error gives an empty list and not part
        // of one.
        endpoints.clear();
    }
    return endpoints;
}

} // namespace NetworkUtilities

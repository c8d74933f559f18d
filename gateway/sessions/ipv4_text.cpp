/*
 * Turns IPv4 text into a host-order number through Boost.Asio, logging a warning for text that
 * does not parse.
 */
#include "gateway/sessions/ipv4_text.h"

#include <Poco/Logger.h>

#include <boost/asio/ip/address_v4.hpp>

namespace NetworkUtilities {

std::optional<std::uint32_t> TryParseIPv4(const std::string& text) {
    if (text.empty()) return std::nullopt;
    boost::system::error_code error;
    // With an error code passed in, bad text is reported there instead of thrown.
    const auto address = boost::asio::ip::make_address_v4(text, error);
    if (error) {
        Poco::Logger::get("Ardo.Vizedo.NetworkUtilities")
            .warning("Not an IPv4 address '" + text + "': " + error.message());
        return std::nullopt;
    }
    return address.to_uint();
}

} // namespace NetworkUtilities

#pragma once
// The gateway endpoint as the settings file gives it: a dotted IPv4 address,
// a colon and a port ("192.168.1.20:7882").

#include <QString>

#include <optional>

namespace tavro_desktopclient {

class GatewayEndpoint {
public:
    static constexpr int lowestPort = 1054;
    static constexpr int highestPort = 65535;

    // True when the text is four octets of ASCII decimal digits (0-255 each),
    // a colon and a port of ASCII decimal digits (1054-65535). Anything else,
    // host names, empty or signed parts included, is refused.
    static bool isValid(const QString& text);

    // The endpoint the program connects to for an accepted text: the gateway's
    // old default port 8080 becomes its current 7882; every other text stays
    // as written. Nothing for a refused text.
    static std::optional<QString> normalised(const QString& text);
};

} // namespace tavro_desktopclient

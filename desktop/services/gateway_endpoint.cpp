#include "desktop/services/gateway_endpoint.h"

#include <QStringList>

namespace tavro_desktopclient {

namespace {

// The value of a part made of 1 to `maxDigits` ASCII decimal digits, or -1.
int decimalValue(QStringView part, qsizetype maxDigits) {
    if (part.isEmpty() || part.size() > maxDigits) return -1;
    int value = 0;
    for (const QChar c : part) {
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

constexpr int legacyGatewayPort = 8080;
constexpr int currentGatewayPort = 7882;

// Leading zeros are allowed ("010"), so a part may be longer than its largest
// value's digits; the bound only keeps the arithmetic small.
constexpr qsizetype maxDigitsPerPart = 8;

int portOf(const QString& text) {
    const QStringList hostAndPort = text.split(u':');
    if (hostAndPort.size() != 2) return -1;
    const QStringList octets = hostAndPort[0].split(u'.');
    if (octets.size() != 4) return -1;
    for (const QString& octet : octets) {
        const int value = decimalValue(octet, maxDigitsPerPart);
        if (value < 0 || value > 255) return -1;
    }
    const int port = decimalValue(hostAndPort[1], maxDigitsPerPart);
    if (port < GatewayEndpoint::lowestPort || port > GatewayEndpoint::highestPort) return -1;
    return port;
}

} // namespace

bool GatewayEndpoint::isValid(const QString& text) { return portOf(text) >= 0; }

std::optional<QString> GatewayEndpoint::normalised(const QString& text) {
    const int port = portOf(text);
    if (port < 0) return std::nullopt;
    if (port != legacyGatewayPort) return text;
    return text.left(text.indexOf(u':') + 1) + QString::number(currentGatewayPort);
}

} // namespace tavro_desktopclient

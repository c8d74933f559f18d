#pragma once

#include "desktop/models/form_factor_type.h"

#include <QString>

// Texts and classifications of the gateway's numeric port data. Pure
// functions: no state, callable from any thread.
namespace tavro_desktopclient {

// Display name of a connection type; "UNKNOWN" outside the known codes.
QString connectionTypeName(int connectionType);
// Display name of the gateway's cloud connection code (3 to 5).
QString cloudPortTypeName(int cloudCode);
// Display text of a channel (from 0; -1 is no channel) of a connection type.
QString channelName(int connectionType, int channel);
// Text of a port allocation warning code; empty for no warning or an unknown code.
QString portWarningText(int warningCode);

// What a port allocation warning code means for a row and for Apply: 0 and -1
// are no warning; every other code is a warning, and every warning but 2
// (an unallocated port) blocks the allocation from being applied.
struct PortWarning {
    QString text;
    bool hasWarning = false;
    bool isBlocking = false;

    friend bool operator==(const PortWarning&, const PortWarning&) = default;
};
PortWarning portWarningOf(int warningCode);

// The key grid a keypanel type is drawn with (types taken as unsigned, so a
// negative type is not supported).
FormFactorType::Type keyPanelFormFactor(int panelType);
bool isDeviceViewSupportedType(int panelType);
int formFactorRowCount(FormFactorType::Type formFactor);
int formFactorColumnCount(FormFactorType::Type formFactor);
// Whether a port's keypanel has setup pages: the configured type decides
// unless it is 0, then the detected one.
bool panelTypeHasSetupPages(int detectedType, int configuredType);

// Whether a text is a gateway endpoint "a.b.c.d:port": four octets of 1 to 3
// decimal digits, each at most 255, and a port from 1054 to 65535.
bool isValidVizedoConnectionString(const QString& text);

} // namespace tavro_desktopclient

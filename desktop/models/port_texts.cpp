/*
 * Turns the gateway's numeric port codes into display texts, warning flags and key grids, and
 * checks an endpoint text. A panel type passes through two tables: the ranges give a form factor,
 * whose value then indexes the grid sizes. Codes checked against a table or range are cast to
 * unsigned first, so a negative one becomes a huge number and falls out at the upper bound.
 * Unlisted codes get a fallback result and raise no error.
 */
#include "desktop/models/port_texts.h"

#include <QStringList>

#include <array>
#include <utility>

namespace tavro_desktopclient {
namespace {

constexpr int twoWireType = 3;
constexpr int unallocatedPortWarning = 2;
constexpr unsigned highestPanelType = 300;

// Both bounds are inclusive. The ranges below ascend without overlapping, so at most one matches a
// code and their order does not affect the result.
struct TypeRange {
    unsigned first;
    unsigned last;
    FormFactorType::Type formFactor;
};

// Panel type codes by key grid; codes from 0 to 300 not listed are not
// supported.
constexpr TypeRange formFactorRanges[] = {
    {2, 2, FormFactorType::KEY_PANEL_16},           {5, 5, FormFactorType::KEY_PANEL_16},
    {6, 9, FormFactorType::KEY_PANEL_32},           {10, 19, FormFactorType::KEY_PANEL_16},
    {20, 22, FormFactorType::KEY_PANEL_32},         {25, 25, FormFactorType::KEY_PANEL_16},
    {28, 29, FormFactorType::KEY_PANEL_16},         {31, 31, FormFactorType::KEY_PANEL_16},
    {32, 34, FormFactorType::KEY_PANEL_32},         {35, 35, FormFactorType::KEY_PANEL_16},
    {36, 44, FormFactorType::KEY_PANEL_32},         {45, 46, FormFactorType::KEY_PANEL_16},
    {49, 49, FormFactorType::KEY_PANEL_16},         {51, 55, FormFactorType::KEY_PANEL_16},
    {57, 57, FormFactorType::BELTPACK_2x2},         {64, 99, FormFactorType::KEY_PANEL_32},
    {100, 107, FormFactorType::KEY_PANEL_16},       {109, 126, FormFactorType::KEY_PANEL_32},
    {127, 132, FormFactorType::KEY_PANEL_16},       {133, 136, FormFactorType::KEY_PANEL_32},
    {139, 140, FormFactorType::KEY_PANEL_16},       {145, 145, FormFactorType::KEY_PANEL_16},
    {149, 166, FormFactorType::KEY_PANEL_16},       {167, 188, FormFactorType::KEY_PANEL_32},
    {189, 200, FormFactorType::KEY_PANEL_16},       {201, 208, FormFactorType::KEY_PANEL_32},
    {209, 216, FormFactorType::DESKTOP_PANEL},      {217, 220, FormFactorType::KEY_PANEL_16},
    {225, 228, FormFactorType::BELTPACK_1x4},       {242, 249, FormFactorType::KEY_PANEL_32},
    {250, 253, FormFactorType::KEY_PANEL_16},       {259, 259, FormFactorType::BELTPACK_2x2},
    {268, 275, FormFactorType::BELTPACK_2x2},       {277, 292, FormFactorType::BELTPACK_2x2},
    {293, 300, FormFactorType::KINTREL_MOBILE_APP},
};

// Rows and columns of each form factor, indexed by its value.
constexpr std::array<std::pair<int, int>, 7> gridOfFormFactor = {
    {{0, 0}, {1, 16}, {2, 16}, {2, 8}, {2, 2}, {1, 4}, {3, 3}}};

// A decimal number, or 0 when the text is none.
int numberOrZero(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

bool isOctet(const QString& text) {
    // An empty part, as the third in "1.2..4", is refused here. The limit of three digits also
    // keeps toInt below from overflowing.
    if (text.isEmpty() || text.size() > 3) return false;
    for (const QChar c : text) {
        // Checked digit by digit because toInt alone would accept a sign, as in "+12".
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    }
    return text.toInt() <= 255;
}

} // namespace

QString connectionTypeName(int connectionType) {
    static const char* const names[] = {"<unallocated>", "VALTRIX", "Test", "2W", "HALVINE", "AIO",    "MADI",
                                        "AES",           "UNKNOWN", "PGM",  "SA", "TIE",     "TARNEL", "MAX"};
    const auto code = static_cast<unsigned>(connectionType);
    return QString::fromLatin1(code < std::size(names) ? names[code] : "UNKNOWN");
}

// These codes are numbered apart from the connection types: "HALVINE" is 3 here but 4 there, so
// the two must not be swapped.
QString cloudPortTypeName(int cloudCode) {
    switch (cloudCode) {
    case 3: return QStringLiteral("HALVINE");
    case 4: return QStringLiteral("Mobile User");
    case 5: return QStringLiteral("NDI");
    default: return QStringLiteral("UNKNOWN");
    }
}

QString channelName(int connectionType, int channel) {
    if (channel == -1) return QStringLiteral("<no channel>");
    if (connectionType == twoWireType) {
        if (channel == 0) return QStringLiteral("CH A");
        if (channel == 1) return QStringLiteral("CH B");
        return QStringLiteral("<no channel>");
    }
    // Channels count from 0 but are shown from 1, so 0 gives "1". Widened first because adding 1
    // to the largest int would overflow.
    return QString::number(static_cast<qint64>(channel) + 1);
}

QString portWarningText(int warningCode) {
    switch (warningCode) {
    case 1: return QStringLiteral("Port type is unknown (frame not connected).");
    case 2: return QStringLiteral("Port is unallocated.");
    case 3: return QStringLiteral("Trunk port is unallocated.");
    case 4: return QStringLiteral("No channel assigned.");
    case 7: return QStringLiteral("Duplicate channel allocation.");
    case 8: return QStringLiteral("Too many instances of this port type.");
    default: return QString();
    }
}

PortWarning portWarningOf(int warningCode) {
    // Decided by the code and not by its text: 5 has no text, yet it is a warning and blocks.
    const bool hasWarning = warningCode != 0 && warningCode != -1;
    return {portWarningText(warningCode), hasWarning, hasWarning && warningCode != unallocatedPortWarning};
}

FormFactorType::Type keyPanelFormFactor(int panelType) {
    const auto code = static_cast<unsigned>(panelType);
    if (code > highestPanelType) return FormFactorType::NOT_SUPPORTED;
    for (const TypeRange& range : formFactorRanges) {
        if (code >= range.first && code <= range.last) return range.formFactor;
    }
    return FormFactorType::NOT_SUPPORTED;
}

bool isDeviceViewSupportedType(int panelType) {
    const auto code = static_cast<unsigned>(panelType);
    // Narrower than having a key grid: 192 has one in the table above but is not accepted here,
    // and 276 falls between two of the ranges.
    return (code >= 193 && code <= 216) || (code >= 225 && code <= 228) || (code >= 268 && code <= 275) ||
           (code >= 277 && code <= highestPanelType);
}

int formFactorRowCount(FormFactorType::Type formFactor) {
    // The table is indexed by the enumerator's value, so its pairs must stay in the order of those
    // values; a value past its end gives 0. Index 3 gives 2 rows here and 8 columns in
    // formFactorColumnCount.
    const auto index = static_cast<unsigned>(formFactor);
    return index < gridOfFormFactor.size() ? gridOfFormFactor[index].first : 0;
}

int formFactorColumnCount(FormFactorType::Type formFactor) {
    const auto index = static_cast<unsigned>(formFactor);
    return index < gridOfFormFactor.size() ? gridOfFormFactor[index].second : 0;
}

bool panelTypeHasSetupPages(int detectedType, int configuredType) {
    // With 259 detected and 0 configured the type is 259 and the result false; with 5 configured
    // the detected 259 is ignored and the result is true.
    const int type = configuredType != 0 ? configuredType : detectedType;
    switch (type) {
    case 3:   // trunk
    case 256: // stage announce
    case 257: // programme input
    case 258: // tie line
    case 259: // 2-wire port
        return false;
    default: return true;
    }
}

bool isValidVizedoConnectionString(const QString& text) {
    // Empty parts are kept so that a stray separator changes the count or leaves an empty part to
    // fail: a text ending in its one ":" has an empty port, which reads as 0 and is below 1054.
    const QStringList endpoint = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (endpoint.size() != 2) return false;
    const QStringList octets = endpoint.first().split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (octets.size() != 4) return false;
    for (const QString& octet : octets) {
        if (!isOctet(octet)) return false;
    }
    const int port = numberOrZero(endpoint.last());
    return port >= 1054 && port <= 65535;
}

} // namespace tavro_desktopclient

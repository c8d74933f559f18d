// Texts and classifications of port data, against the tables they are
// specified with.
#include "desktop/models/port_texts.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace tavro_desktopclient {
namespace port_texts_test {

TEST(PortTextsTest, ConnectionTypeNames) {
    const std::map<int, const char*> names = {
        {0, "<unallocated>"}, {1, "VALTRIX"}, {2, "Test"},     {3, "2W"},       {4, "HALVINE"},   {5, "AIO"},
        {6, "MADI"},          {7, "AES"},     {8, "UNKNOWN"},  {9, "PGM"},      {10, "SA"},       {11, "TIE"},
        {12, "TARNEL"},       {13, "MAX"},    {14, "UNKNOWN"}, {-1, "UNKNOWN"}, {1000, "UNKNOWN"}};
    for (const auto& [code, name] : names) EXPECT_EQ(connectionTypeName(code), QLatin1String(name)) << code;
}

TEST(PortTextsTest, CloudPortTypeNamesFollowTheGatewayCodes) {
    const std::map<int, const char*> names = {{0, "UNKNOWN"},     {1, "UNKNOWN"}, {2, "UNKNOWN"}, {3, "HALVINE"},
                                              {4, "Mobile User"}, {5, "NDI"},     {6, "UNKNOWN"}, {-1, "UNKNOWN"}};
    for (const auto& [code, name] : names) EXPECT_EQ(cloudPortTypeName(code), QLatin1String(name)) << code;
}

TEST(PortTextsTest, ChannelNames) {
    struct Case {
        int type;
        int channel;
        const char* text;
    };
    const Case cases[] = {{3, -1, "<no channel>"}, {5, -1, "<no channel>"}, {3, 0, "CH A"},
                          {3, 1, "CH B"},          {3, 2, "<no channel>"},  {1, 0, "1"},
                          {5, 15, "16"},           {5, -5, "-4"},           {0, 7, "8"}};
    for (const Case& c : cases)
        EXPECT_EQ(channelName(c.type, c.channel), QLatin1String(c.text)) << c.type << "/" << c.channel;
}

// One rule for every table and update: 0 and -1 are no warning, 2 (an
// unallocated port) is a warning that still lets the allocation apply, any
// other code blocks it, known text or not.
TEST(PortTextsTest, WarningCodesGiveTextWarningAndBlock) {
    struct Case {
        int code;
        const char* text;
        bool hasWarning;
        bool blocks;
    };
    const Case cases[] = {{-1, "", false, false},
                          {0, "", false, false},
                          {1, "Port type is unknown (frame not connected).", true, true},
                          {2, "Port is unallocated.", true, false},
                          {3, "Trunk port is unallocated.", true, true},
                          {4, "No channel assigned.", true, true},
                          {5, "", true, true},
                          {7, "Duplicate channel allocation.", true, true},
                          {8, "Too many instances of this port type.", true, true},
                          {9, "", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(portWarningText(c.code), QLatin1String(c.text));
        EXPECT_EQ(portWarningOf(c.code), (PortWarning{QLatin1String(c.text), c.hasWarning, c.blocks}));
    }
}

// "2, 5, 10-19" into the codes it names.
QList<int> codesOf(const char* list) {
    QList<int> codes;
    for (const QString& part : QString::fromLatin1(list).split(QLatin1String(", "))) {
        const QStringList bounds = part.split(QLatin1Char('-'));
        for (int code = bounds.first().toInt(); code <= bounds.last().toInt(); ++code) codes << code;
    }
    return codes;
}

TEST(PortTextsTest, FormFactorOfEveryPanelType) {
    const std::map<FormFactorType::Type, const char*> table = {
        {FormFactorType::KEY_PANEL_16, "2, 5, 10-19, 25, 28, 29, 31, 35, 45, 46, 49, 51-55, 100-107, 127-132, 139, "
                                       "140, 145, 149-166, 189-200, 217-220, 250-253"},
        {FormFactorType::KEY_PANEL_32, "6-9, 20-22, 32-34, 36-44, 64-99, 109-126, 133-136, 167-188, 201-208, 242-249"},
        {FormFactorType::DESKTOP_PANEL, "209-216"},
        {FormFactorType::BELTPACK_2x2, "57, 259, 268-275, 277-292"},
        {FormFactorType::BELTPACK_1x4, "225-228"},
        {FormFactorType::KINTREL_MOBILE_APP, "293-300"},
        {FormFactorType::NOT_SUPPORTED, "0, 1, 3, 4, 23, 24, 26, 27, 30, 47, 48, 50, 56, 58-63, 108, 137, 138, "
                                        "141-144, 146-148, 221-224, 229-241, 254-258, 260-267, 276"}};
    QList<int> seen;
    for (const auto& [formFactor, codes] : table) {
        for (const int code : codesOf(codes)) {
            EXPECT_EQ(keyPanelFormFactor(code), formFactor) << code;
            seen << code;
        }
    }
    std::sort(seen.begin(), seen.end());
    ASSERT_EQ(seen.size(), 301); // the table names every code from 0 to 300 once
    EXPECT_EQ(seen.last(), 300);
    for (const int outside : {301, -1, 65535}) EXPECT_EQ(keyPanelFormFactor(outside), FormFactorType::NOT_SUPPORTED);
}

TEST(PortTextsTest, DeviceViewSupportedTypes) {
    const QList<int> supported = codesOf("193-216, 225-228, 268-275, 277-300");
    for (int code = -2; code <= 302; ++code)
        EXPECT_EQ(isDeviceViewSupportedType(code), supported.contains(code)) << code;
}

TEST(PortTextsTest, KeyGridOfEachFormFactor) {
    struct Case {
        int formFactor;
        int rows;
        int columns;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 16}, {2, 2, 16}, {3, 2, 8}, {4, 2, 2},
                          {5, 1, 4}, {6, 3, 3},  {7, 0, 0},  {-1, 0, 0}};
    for (const Case& c : cases) {
        const auto formFactor = static_cast<FormFactorType::Type>(c.formFactor);
        EXPECT_EQ(formFactorRowCount(formFactor), c.rows) << c.formFactor;
        EXPECT_EQ(formFactorColumnCount(formFactor), c.columns) << c.formFactor;
    }
}

TEST(PortTextsTest, SetupPagesFollowTheConfiguredTypeUnlessItIsNone) {
    struct Case {
        int detected;
        int configured;
        bool hasPages;
    };
    const Case cases[] = {{3, 0, false},    {3, 12, true},    {12, 259, false}, {0, 0, true},     {12, 256, false},
                          {12, 257, false}, {12, 258, false}, {256, 0, false},  {259, 200, true}, {12, 0, true}};
    for (const Case& c : cases)
        EXPECT_EQ(panelTypeHasSetupPages(c.detected, c.configured), c.hasPages) << c.detected << "/" << c.configured;
}

// Octets are 1 to 3 decimal digits: a text whose octets are no numbers is no
// address, even though a lenient conversion would read them as 0.
TEST(PortTextsTest, GatewayEndpoints) {
    const char* valid[] = {"127.0.0.1:7882", "127.0.0.1:1054", "10.1.2.3:65535", "000.0.0.255:7882"};
    const char* invalid[] = {"x.y.z.w:7882",  "1..2.3:7882",     "127.0.0.1:1053", "127.0.0.1:65536",
                             "127.0.0.1",     "1.2.3:7882",      "1.2.3.4:7882:1", "256.0.0.1:7882",
                             "1.2.3.4:",      "1.2.3.4.5:7882",  "-1.2.3.4:7882",  "+1.2.3.4:7882",
                             " 1.2.3.4:7882", "1.2.3.0004:7882", ":7882",          ""};
    for (const char* text : valid) EXPECT_TRUE(isValidVizedoConnectionString(QLatin1String(text))) << text;
    for (const char* text : invalid) EXPECT_FALSE(isValidVizedoConnectionString(QLatin1String(text))) << text;
}

} // namespace port_texts_test
} // namespace tavro_desktopclient

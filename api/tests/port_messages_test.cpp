// Port records, port messages and the firmware view.

#include "api/firmware_messages.h"
#include "api/port_messages.h"

#include "api/tests/golden_support.h"

namespace {

using namespace QuenbyMessages;
using ApiTest::As;

// Feeds JSON to the port and firmware message types and checks both what the getters return and
// what is written back. Each golden row holds a name, the incoming text, a typed check and the
// expected output, so one row covers a value's whole trip from reading through the record to
// writing. The expected output often differs from the input, because defaults are filled in,
// scalars are converted and unusable list items disappear. The later tests build messages in code
// instead, comparing their written text or following a port's pending count through the change
// list.
TEST(PortMessages, Golden) {
    ApiTest::RunGoldenRows({
        {"PortRequest defaults", R"({"messageType": 1})", As<PortRequest>([](const PortRequest& m) {
             EXPECT_EQ(m.GetPortIndex(), -1);
             EXPECT_EQ(m.GetRequestId(), -1);
         }),
         R"({"messageType": 1, "portIndex": -1, "requestId": -1})"},
        {"PortResponse without ids or port", R"({"messageType": 3})", As<PortResponse>([](const PortResponse& m) {
             // With no port in the input, the message holds a default Port. Its index is 0, unlike
             // the -1 of a default PortRequest, and the port object is still written.
             EXPECT_EQ(m.GetPort(), Data::Port());
             EXPECT_EQ(m.GetPort().GetPortIndex(), 0);
             EXPECT_EQ(m.GetResponseId(), -1);
             EXPECT_EQ(m.GetPendingPortChangeCount(), -1);
         }),
         R"({"messageType": 3, "port": {"portIndex": 0}, "pendingPortChangeCount": -1, "responseId": -1})"},
        {"PortResponse with every kind of field",
         R"({"messageType": 3, "responseId": 8, "pendingPortChangeCount": 2, "port": {"portIndex": 5,
            "gpioInputStatuses": [1, 0, true, "x"], "crossPointGains": [2.5, 7.0, false], "partyLineGains": [],
            "keyPanelInfo": [{"keypanelIndex": 0, "setupPageIndex": 1}, 4], "pageCount": 4,
            "toneEnabled": {"isEnabled": true, "isSet": 1}, "doNotInterrupt": {"isEnabled": true, "isSet": false},
            "online": 0, "defaultViewMode": 1, "firmwareVersion": 42}})",
         As<PortResponse>([](const PortResponse& m) {
             const Data::Port& port = m.GetPort();
             EXPECT_EQ(port.GetPortIndex(), 5);
             // The string is skipped and leaves no placeholder, so four input items become three.
             // An item after a skipped one would move down a position.
             EXPECT_EQ(port.GetGpioInputStatuses(), (std::vector<bool>{true, false, true}));
             // 2.5 is dropped rather than rounded, 7.0 counts as the integer 7, and false becomes
             // 0.
             EXPECT_EQ(port.GetCrossPointGains(), (std::vector<int>{7, 0}));
             EXPECT_TRUE(port.GetPartyLineGains().empty());
             ASSERT_EQ(port.GetKeyPanelInfo().size(), 1u);
             // Both members of a flag must be real booleans. The number 1 for isSet discards the
             // whole flag, so toneEnabled is missing from the output too.
             EXPECT_FALSE(port.GetToneEnabled().has_value());
             EXPECT_EQ(port.GetDoNotInterrupt(), Data::EnabledFlag(true, false));
             // A 0 counts as a present false and is written as such, whereas a port that never
             // received the member writes no online key.
             EXPECT_EQ(port.GetOnline(), false);
             EXPECT_EQ(port.GetDefaultViewMode(), static_cast<int>(PortDefaultViewMode::BY_PANEL_TYPE));
             // The number 42 is converted to text on reading, so it goes back out as a string.
             EXPECT_EQ(port.GetFirmwareVersion(), "42");
             EXPECT_FALSE(port.GetPriorityCallVolumeGain().has_value());
         }),
         R"({"messageType": 3, "responseId": 8, "pendingPortChangeCount": 2, "port": {"portIndex": 5,
            "gpioInputStatuses": [true, false, true], "crossPointGains": [7, 0],
            "keyPanelInfo": [{"keypanelIndex": 0, "setupPageIndex": 1}], "pageCount": 4,
            "doNotInterrupt": {"isEnabled": true, "isSet": false}, "online": false, "defaultViewMode": 1,
            "firmwareVersion": "42"}})"},
        {"PortUpdate null firmware is present and empty", R"({"messageType": 44, "port": {"firmwareVersion": null}})",
         As<PortUpdate>([](const PortUpdate& m) { EXPECT_EQ(m.GetPort().GetFirmwareVersion(), ""); }),
         R"({"messageType": 44, "port": {"portIndex": 0, "firmwareVersion": ""}})"},
        {"PortChangeRequest port not an object", R"({"messageType": 50, "port": [1]})",
         As<PortChangeRequest>([](const PortChangeRequest& m) { EXPECT_EQ(m.GetPort(), Data::Port()); }),
         R"({"messageType": 50, "port": {"portIndex": 0}})"},
        {"PortChangeResponse without result is Unknown", R"({"messageType": 51})",
         As<PortChangeResponse>([](const PortChangeResponse& m) {
             // A missing result reads as 0, which is distinct from Success at 1, so an incomplete
             // answer does not pass for a successful one.
             EXPECT_EQ(m.GetResult(), 0);
             EXPECT_STREQ(PortChangeResultName(m.GetResult()), "Unknown");
         }),
         R"({"messageType": 51, "changeStatistics": {"nameEditorChangeCount": 0, "pendingChangeCount": 0},
            "port": {"portIndex": 0}, "result": 0})"},
        {"KeyPanelFirmwareResponse skips non-objects", R"({"messageType": 98, "ports": [1, {"portIndex": 4}]})",
         As<KeyPanelFirmwareResponse>([](const KeyPanelFirmwareResponse& m) {
             // The number 1 is dropped, so the port with index 4 ends up at position 0. List
             // positions must not be taken for port indexes.
             ASSERT_EQ(m.GetPorts().size(), 1u);
             EXPECT_EQ(m.GetPorts()[0].GetPortIndex(), 4);
         }),
         R"({"messageType": 98, "ports": [{"portIndex": 4}]})"},
        {"KeyPanelFirmwareResponse empty", R"({"messageType": 98, "ports": []})",
         As<KeyPanelFirmwareResponse>([](const KeyPanelFirmwareResponse& m) { EXPECT_TRUE(m.GetPorts().empty()); }),
         R"({"messageType": 98})"},
        {"KeyPanelFirmwareUpdate port not an object", R"({"messageType": 99, "port": "x"})",
         As<KeyPanelFirmwareUpdate>([](const KeyPanelFirmwareUpdate& m) { EXPECT_EQ(m.GetPort(), Data::Port()); }),
         R"({"messageType": 99, "port": {"portIndex": 0}})"},
    });
}

// Firmware text accepts scalars and null, but an array or object fails the entire message. This is
// stricter than a port that is not an object, which merely leaves the default port.
TEST(PortMessages, FirmwareOfAContainerIsUnreadable) {
    ApiTest::ExpectUnreadable({R"({"messageType": 44, "port": {"firmwareVersion": [1]}})",
                               R"({"messageType": 99, "port": {"firmwareVersion": {}}})"});
}

// The desktop sends only the port's index and the changed option.
TEST(PortMessages, ChangeRequestCarriesOnlyTheChange) {
    Data::Port port(5);
    port.SetDoNotInterrupt(Data::EnabledFlag(true, true));
    PortChangeRequest request(port);
    EXPECT_EQ(ApiTest::Written(request), ApiTest::CanonicalText(R"({"messageType": 50, "port": {"portIndex": 5,
                  "doNotInterrupt": {"isEnabled": true, "isSet": true}}})"));
    // The constructor argument is the port index; the request id keeps its default of -1.
    EXPECT_EQ(ApiTest::Written(*std::make_unique<PortRequest>(7)),
              ApiTest::CanonicalText(R"({"messageType": 1, "portIndex": 7, "requestId": -1})"));
    EXPECT_EQ(PortResponse(3).GetPort().GetPortIndex(), 3);
    EXPECT_EQ(PortUpdate(3).GetPort().GetPortIndex(), 3);
}

TEST(PortMessages, PortPendingChangeCountLooksUpTheCarriedPort) {
    Data::Port port(5);
    // The braces matter: with parentheses this line would declare a function taking a parameter
    // named port.
    PortChangeResponse response{PortChangeRequest(port)};
    EXPECT_EQ(response.GetPort(), port);
    // This must be a reference, since the entries added below have to land in the response's own
    // list, and the entry added by the setter is seen through it.
    auto& changes = response.GetChangeStatistics().GetResourceChanges();
    changes.emplace_back(0, 4, 9); // another port
    changes.emplace_back(1, 5, 9); // a party line with the same index
    // Neither entry matches on both type and index, so the count is 0. Matching on only one of
    // them would return 9.
    EXPECT_EQ(response.GetPortPendingChangeCount(), 0);

    response.SetPortPendingChangeCount(3);
    // No entry existed for port 5, so the setter appended one after the two unrelated entries.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2].GetResourceAddress(), Data::ResourceAddress(0, 0, 5));
    EXPECT_EQ(response.GetPortPendingChangeCount(), 3);
    response.SetPortPendingChangeCount(4);
    // The second call overwrites the entry it finds; a duplicate would make the size 4.
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(response.GetPortPendingChangeCount(), 4);

    response.SetPendingChangeCount(11);
    // The overall count is stored as given, not summed from the entries, which at this point hold
    // 9, 9 and 4.
    EXPECT_EQ(response.GetChangeStatistics().GetPendingChangeCount(), 11);
}

TEST(PortMessages, ResultNames) {
    EXPECT_STREQ(PortChangeResultName(1), "Success");
    EXPECT_STREQ(PortChangeResultName(3), "InvalidPageSetup");
    EXPECT_STREQ(PortChangeResultName(4), "Unspecified");
}

} // namespace

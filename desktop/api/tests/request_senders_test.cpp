// What each request sender puts on the wire, against texts transcribed
// from the senders' tables; received by the stand-in gateway and compared
// as JSON values (key order aside).
#include "api/change_statistics.h"
#include "api/frame_messages.h"
#include "api/key_messages.h"
#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "api/resource_records.h"
#include "api/session_messages.h"
#include "desktop/api/tests/link_fixture.h"

#include <json/json.h>

namespace tavro_desktopclient::testing {
namespace {

namespace QM = QuenbyMessages;
namespace QD = QuenbyMessages::Data;

struct SenderRow {
    const char* name;
    std::function<void(QuenbyApiClient&)> send;
    const char* golden; // nullptr: nothing is sent
};

Json::Value Parse(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
    return value;
}

const std::vector<SenderRow>& Rows() {
    static const std::vector<SenderRow> rows = {
        // Connection and login.
        {"RequestEndpointInformation", [](auto& c) { c.RequestEndpointInformation(); }, R"({"messageType":36})"},
        {"StartIntercomQuery", [](auto& c) { c.StartIntercomQuery(); }, R"({"messageType":11})"},
        {"StopIntercomQuery", [](auto& c) { c.StopIntercomQuery(); }, R"({"messageType":13})"},
        {"DisconnectIntercom", [](auto& c) { c.DisconnectIntercom(); }, R"({"messageType":35})"},
        {"ConnectIntercom", [](auto& c) { c.ConnectIntercom("mockdata1"); },
         R"({"messageType":28,"intercomIP":"mockdata1"})"},
        {"RequestUsernameAuthorization", [](auto& c) { c.RequestUsernameAuthorization("ann"); },
         R"({"messageType":31,"username":"ann"})"},
        {"SaveChangesToIntercom", [](auto& c) { c.SaveChangesToIntercom(); }, nullptr},
        // Lists, items and unsubscribing.
        {"RequestKeyAssignmentResourceList", [](auto& c) { c.RequestKeyAssignmentResourceList(); },
         R"({"messageType":0})"},
        {"RequestMatrixList", [](auto& c) { c.RequestMatrixList(); }, R"({"messageType":38})"},
        {"RequestColors", [](auto& c) { c.RequestColors(); }, R"({"messageType":100})"},
        {"RequestIntercomConfiguration", [](auto& c) { c.RequestIntercomConfiguration(); }, R"({"messageType":64})"},
        {"RequestIntercomName", [](auto& c) { c.RequestIntercomName(); }, R"({"messageType":71})"},
        {"RequestPortAllocationTable", [](auto& c) { c.RequestPortAllocationTable(); }, R"({"messageType":86})"},
        {"RequestFrameMapping", [](auto& c) { c.RequestFrameMapping(); }, R"({"messageType":90})"},
        {"RequestKeypanelFirmware", [](auto& c) { c.RequestKeypanelFirmware(); }, R"({"messageType":97})"},
        {"RequestPort", [](auto& c) { c.RequestPort(3, 7); }, R"({"messageType":1,"portIndex":3,"requestId":7})"},
        {"RequestKeyPanel", [](auto& c) { c.RequestKeyPanel(3, 1, 9); },
         R"({"messageType":40,"portIndex":3,"keyPanelIndex":1,"requestId":9})"},
        {"RequestSetupPage", [](auto& c) { c.RequestSetupPage(3, 2, 9); },
         R"({"messageType":6,"portIndex":3,"pageIndex":2,"requestId":9})"},
        {"RequestPartyLine", [](auto& c) { c.RequestPartyLine(2, -1); },
         R"({"messageType":52,"requestType":0,"index":2,"requestId":-1})"},
        {"RequestIfb", [](auto& c) { c.RequestIfb(2, 5); },
         R"({"messageType":54,"requestType":0,"index":2,"requestId":5})"},
        {"RequestIfbSpecialList", [](auto& c) { c.RequestIfbSpecialList(1, 5); },
         R"({"messageType":56,"requestType":0,"index":1,"requestId":5})"},
        {"RequestSpecialList", [](auto& c) { c.RequestSpecialList(1, 5); },
         R"({"messageType":58,"requestType":0,"index":1,"requestId":5})"},
        {"RequestAssignmentGroup", [](auto& c) { c.RequestAssignmentGroup(1, 5); },
         R"({"messageType":81,"requestType":0,"index":1,"requestId":5})"},
        {"RequestPartyLineDefault", [](auto& c) { c.RequestPartyLineDefault(); },
         R"({"messageType":52,"requestType":1,"requestId":-1})"},
        {"RequestIfbDefault", [](auto& c) { c.RequestIfbDefault(); },
         R"({"messageType":54,"requestType":1,"requestId":0})"},
        {"RequestIfbSpecialListDefault", [](auto& c) { c.RequestIfbSpecialListDefault(); },
         R"({"messageType":56,"requestType":1,"requestId":0})"},
        {"RequestSpecialListDefault", [](auto& c) { c.RequestSpecialListDefault(); },
         R"({"messageType":58,"requestType":1,"requestId":-1})"},
        {"Unsubscribe port 5", [](auto& c) { c.Unsubscribe(5, 0); }, R"({"messageType":17,"index":5,"type":0})"},
        {"Unsubscribe without type", [](auto& c) { c.Unsubscribe(5, 255); }, nullptr},
        // Keys and ports.
        {"RequestKeyLabelChange", [](auto& c) { c.RequestKeyLabelChange("ABCD", 3, 0, 5); },
         R"({"force":false,"keyChanges":[{"key":{"keyIndex":5,"label":"ABCD"},"pageIndex":0,"portIndex":3}],"messageType":15})"},
        {"RequestKeyAssignmentChange talk",
         [](auto& c) { c.RequestKeyAssignmentChange(QD::KeyAssignment(1, 0, 2, 7), 3, 0, 5, false); },
         R"({"force":false,"keyChanges":[{"key":{"keyIndex":5,"txAssignments":[{"levelIndex":1,"matrixIndex":0,"resourceIndex":7,"resourceType":2}]},"pageIndex":0,"portIndex":3}],"messageType":15})"},
        {"ForceLastKeyChange resends the kept changes", [](auto& c) { c.ForceLastKeyChange(); },
         R"({"force":true,"keyChanges":[{"key":{"keyIndex":5,"txAssignments":[{"levelIndex":1,"matrixIndex":0,"resourceIndex":7,"resourceType":2}]},"pageIndex":0,"portIndex":3}],"messageType":15})"},
        {"RequestKeyActivityChange", [](auto& c) { c.RequestKeyActivityChange(3, 1, 4, 0, true); },
         R"({"messageType":46,"portIndex":3,"keyPanelIndex":1,"keyIndex":4,"direction":0,"active":true,
            "requestId":-1})"},
        {"RequestPortIsTIFChange", [](auto& c) { c.RequestPortIsTIFChange(7, false); },
         R"({"messageType":50,"port":{"portIndex":7,"portIsTif":{"isEnabled":true,"isSet":false}}})"},
        {"RequestSetupPageRestrictChange", [](auto& c) { c.RequestSetupPageRestrictChange(true, 2); },
         R"({"messageType":50,"port":{"portIndex":2,"setupPageRestrict":{"isEnabled":true,"isSet":true}}})"},
        {"RequestPriorityCallVolumeGainChange", [](auto& c) { c.RequestPriorityCallVolumeGainChange(2, -6); },
         R"({"messageType":50,"port":{"portIndex":2,"priorityCallVolumeGain":-6}})"},
        {"RequestSetupPageAssignmentChange", [](auto& c) { c.RequestSetupPageAssignmentChange(0, 2, 7); },
         R"({"messageType":50,"port":{"portIndex":7,"keyPanelInfo":[{"keypanelIndex":0,"setupPageIndex":2}]}})"},
        // Resource names and properties.
        {"RequestAlphaChange 6", [](auto& c) { c.RequestAlphaChange("ABCDEF", 6, true, 12, 0, 0); },
         R"({"messageType":48,"resource":[{"alphas":{"alpha6":"ABCDEF"},"matrixIndex":0,"nullified":false,"resourceIndex":12,"resourceType":0,"trunkedAlphas":null}]})"},
        {"RequestAlphaChange 8 Unicode", [](auto& c) { c.RequestAlphaChange("Zürich", 8, true, 1, 1, 0); },
         R"({"messageType":48,"resource":[{"alphas":{"alpha8U":"Z\u00fcrich"},"matrixIndex":0,"nullified":false,"resourceIndex":1,"resourceType":1,"trunkedAlphas":null}]})"},
        {"RequestAlphaChange length 5 sends no alpha",
         [](auto& c) { c.RequestAlphaChange("ABCDE", 5, false, 1, 1, 0); },
         R"({"messageType":48,"resource":[{"alphas":null,"matrixIndex":0,"nullified":false,"resourceIndex":1,"resourceType":1,"trunkedAlphas":null}]})"},
        {"RequestInputAlphaChange", [](auto& c) { c.RequestInputAlphaChange("MIC1", 4, false, 3); },
         R"({"messageType":48,"resource":[{"alphas":{"alpha4":"MIC1"},"matrixIndex":0,"nullified":false,"resourceIndex":3,"resourceType":10,"trunkedAlphas":null}]})"},
        {"RequestDescriptionChange extended", [](auto& c) { c.RequestDescriptionChange("Studio", 4, 2, 0, true); },
         R"({"messageType":48,"resource":[{"alphas":null,"descriptionEx":"Studio","matrixIndex":0,"nullified":false,"resourceIndex":4,"resourceType":2,"trunkedAlphas":null}]})"},
        {"RequestDefaultLatchStateChange", [](auto& c) { c.RequestDefaultLatchStateChange(true, 4, 0, 0); },
         R"({"messageType":48,"resource":[{"alphas":null,"latch":{"isEnabled":true,"isSet":true},"matrixIndex":0,"nullified":false,"resourceIndex":4,"resourceType":0,"trunkedAlphas":null}]})"},
        {"RequestGlobalDuplicateAlphaCheck", [](auto& c) { c.RequestGlobalDuplicateAlphaCheck(); },
         R"({"messageType":106})"},
        {"RequestLocalTallyChange on an IFB", [](auto& c) { c.RequestLocalTallyChange(true, 4, 2); }, nullptr},
        {"RequestRemoteTallyChange on an IFB", [](auto& c) { c.RequestRemoteTallyChange(true, 4, 2); },
         R"({"messageType":67,"ifb":{"index":4,"remoteTally":{"isEnabled":true,"isSet":true}}})"},
        {"RequestMembersOnlyChange", [](auto& c) { c.RequestMembersOnlyChange(true, 3); },
         R"({"assignmentGroup":{"index":3,"memberOnlyScrollEnabled":true},"messageType":84})"},
        {"RequestExportExcel", [](auto& c) { c.RequestExportExcel(); }, R"({"messageType":20})"},
        {"RequestImportExcel",
         [](auto& c) {
             c.RequestImportExcel({'h', 'i'}, true, false);
         },
         R"({"messageType":18,"fileContents":"aGk=","forceASCIIToUppercase":true,"forceUnicodeToUppercase":false})"},
        // List editors.
        {"RequestIfbClearAll", [](auto& c) { c.RequestIfbClearAll(3); },
         R"({"messageType":67,"ifb":{"index":3,"inputPort":-1,"outputPort":-1,"listenPort":-1,"dimLevel":255}})"},
        {"RequestPartyLineMemberAdd", [](auto& c) { c.RequestPartyLineMemberAdd(0, 12); },
         R"({"messageType":75,"pl":{"index":0,"memberList":[{"index":12,"member":true,"pll":true}]}})"},
        {"RequestIfbSpecialListMemberRemove", [](auto& c) { c.RequestIfbSpecialListMemberRemove(2, 5); },
         R"({"messageType":79,"specialMember":{"index":2,"ifbml":[{"index":5,"member":false}]}})"},
        {"RequestSpecialListRelayChange", [](auto& c) { c.RequestSpecialListRelayChange(1, 4, 0, 4, 9); },
         R"({"messageType":77,"slml":{"index":1,"relays":[{"index":4,"relayMatrixIndex":0,"relayResourceIndex":9,"relayResourceType":4}]}})"},
        {"RequestAssignmentGroupMemberChange add",
         [](auto& c) { c.RequestAssignmentGroupMemberChange(1, 0, 0, 8, true); },
         R"({"messageType":84,"assignmentGroup":{"index":1,"memberList":[{"matrixIndex":0,"resourceType":0,
            "resourceIndex":8,"delete":false}]}})"},
        // Configuration, name, port allocation and frame mapping.
        {"RequestKeysPerPortChange without pages", [](auto& c) { c.RequestKeysPerPortChange(16, -1); },
         R"({"intercomConfiguration":{"frameMapping":null,"options":{"keysPerPort":16},"resourceCounts":null,"statistics":{"currentAllocated":0,"currentPoolSize":0,"flashAvailable":0,"flashUsage":0,"newPoolSize":0,"ramAvailable":0,"ramUsage":0}},"messageType":69})"},
        {"RequestPartyLineCountChange", [](auto& c) { c.RequestPartyLineCountChange(32); },
         R"({"intercomConfiguration":{"frameMapping":null,"options":null,"resourceCounts":{"partyLineCount":32},"statistics":{"currentAllocated":0,"currentPoolSize":0,"flashAvailable":0,"flashUsage":0,"newPoolSize":0,"ramAvailable":0,"ramUsage":0}},"messageType":69})"},
        {"RequestTalliesForIndefiniteforPartyLinesChange",
         [](auto& c) { c.RequestTalliesForIndefiniteforPartyLinesChange(false); },
         R"({"intercomConfiguration":{"frameMapping":null,"options":{"generateIndefinitePartyLineTallies":{"isEnabled":true,"isSet":false}},"resourceCounts":null,"statistics":{"currentAllocated":0,"currentPoolSize":0,"flashAvailable":0,"flashUsage":0,"newPoolSize":0,"ramAvailable":0,"ramUsage":0}},"messageType":69})"},
        {"RequestUseInputAlphasChange", [](auto& c) { c.RequestUseInputAlphasChange(true); },
         R"({"intercomConfiguration":{"frameMapping":null,"options":{"useInputAlphas":true},"resourceCounts":null,"statistics":{"currentAllocated":0,"currentPoolSize":0,"flashAvailable":0,"flashUsage":0,"newPoolSize":0,"ramAvailable":0,"ramUsage":0}},"messageType":69})"},
        {"RequestFrameConnectionStringChange",
         [](auto& c) { c.RequestFrameConnectionStringChange(2, "10.0.0.9", false); },
         R"({"frameMapping":{"frames":[{"availableCloudConnectionTypes":[],"availableConnectionTypes":[],"frameIP":"10.0.0.9","frameIndex":2,"type":0}]},"messageType":92})"},
        {"RequestFrameGuardChange", [](auto& c) { c.RequestFrameGuardChange(1, 6); },
         R"({"frameMapping":{"redundancyFrames":[{"frameIndex":1,"guardBitmap":6}]},"messageType":92})"},
        {"RequestFrameMappingCheck", [](auto& c) { c.RequestFrameMappingCheck(); }, R"({"messageType":92})"},
        // Preview, apply and clear.
        {"RequestPreviewChanges", [](auto& c) { c.RequestPreviewChanges(); }, R"({"messageType":25})"},
        {"ApplyAllChanges", [](auto& c) { c.ApplyAllChanges(); }, R"({"messageType":27,"type":0})"},
        {"ClearFrameMappingChanges", [](auto& c) { c.ClearFrameMappingChanges(); }, R"({"messageType":27,"type":15})"},
        {"ClearIfbSpecialListChanges",
         [](auto& c) {
             c.ClearIfbSpecialListChanges({4, 9});
         },
         R"({"messageType":27,"type":3,"resource":[{"matrixIndex":0,"resourceType":14,"resourceIndex":4},
            {"matrixIndex":0,"resourceType":14,"resourceIndex":9}]})"},
        {"ApplyResourceChanges empty", [](auto& c) { c.ApplyResourceChanges(1, {}); },
         R"({"messageType":27,"type":2})"},
        {"ClearNameChanges", [](auto& c) { c.ClearNameChanges({QD::ResourceAddress(2, 7, 3)}); },
         R"({"messageType":27,"type":5,"resource":[{"matrixIndex":2,"resourceType":7,"resourceIndex":3}]})"},
        {"ApplyPortOutputGainChanges", [](auto& c) { c.ApplyPortOutputGainChanges({5}); },
         R"({"messageType":27,"type":6,"resource":[{"matrixIndex":0,"resourceType":0,"resourceIndex":5}]})"},
        // Setup files.
        {"RequestOpenFile", [](auto& c) { c.RequestOpenFile("a.dat", {}); },
         R"({"messageType":103,"requestId":0,"fileName":"a.dat","data":""})"},
        {"RequestSaveFile", [](auto& c) { c.RequestSaveFile(); }, R"({"messageType":108,"requestId":0})"},
        {"RequestMergeFile",
         [](auto& c) {
             c.RequestMergeFile("b.dat", {1, 2, 3}, true);
         },
         R"({"messageType":110,"requestId":0,"fileName":"b.dat","data":"AQID","forceMerge":true})"},
        {"CancelFileOperation", [](auto& c) { c.CancelFileOperation(); }, R"({"messageType":112})"},
        {"RequestOpenFile above the bound",
         [](auto& c) { c.RequestOpenFile("big.dat", std::vector<std::uint8_t>(QM::kDefaultMaximumFileSize + 1)); },
         nullptr},
    };
    return rows;
}

// One link for every row: rows run in order (ForceLastKeyChange follows the
// assignment change it resends).
TEST(RequestSenders, PutTheirGoldenTextsOnTheWire) {
    QuenbyApiClient::registerActionTypes();
    ArdoTesting::WsPeer peer;
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }));
    // A marker after each row shows that anything the row sent has arrived.
    std::size_t seen = 0;
    for (const SenderRow& row : Rows()) {
        row.send(client);
        client.RequestColors();
        ASSERT_TRUE(peer.WaitUntil([&](const ArdoTesting::WsPeer& p) {
            const auto texts = p.Texts();
            return !texts.empty() && texts.size() > seen && Parse(texts.back()) == Parse(R"({"messageType":100})");
        })) << row.name;
        const std::vector<std::string> texts = peer.Texts();
        const std::size_t sent = texts.size() - seen - 1;
        if (row.golden == nullptr) {
            EXPECT_EQ(sent, 0u) << row.name;
        } else if (sent != 1) {
            ADD_FAILURE() << row.name << " sent " << sent << " messages";
        } else {
            EXPECT_EQ(Parse(texts[seen]), Parse(row.golden)) << row.name << ": " << texts[seen];
        }
        seen = texts.size();
    }
    client.Stop();
}

TEST(RequestSenders, LoginsCarryTheirKindAndNeverLogThePassword) {
    QuenbyApiClient::registerActionTypes();
    ArdoTesting::WsPeer peer;
    LogCapture log;
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }));
    client.RequestLogin("10.0.0.5", "ann", "s3cret-pw");
    client.RequestSecureLogin("10.0.0.6", "bob", "s3cret-pw", "dG9rZW4=", "Y2xpZW50");
    ASSERT_TRUE(peer.WaitUntil([](const ArdoTesting::WsPeer& p) { return p.Texts().size() == 2; }));
    client.Stop();
    const Json::Value plain = Parse(peer.Texts()[0]);
    const Json::Value secure = Parse(peer.Texts()[1]);
    EXPECT_EQ(plain["messageType"].asInt(), 33);
    EXPECT_FALSE(plain["isSecure"].asBool());
    EXPECT_EQ(plain["intercomIP"].asString(), "10.0.0.5");
    EXPECT_EQ(plain["username"].asString(), "ann");
    EXPECT_TRUE(secure["isSecure"].asBool());
    EXPECT_EQ(secure["intercomIP"].asString(), "10.0.0.6");
    EXPECT_EQ(secure["username"].asString(), "bob");
    // The plain password travels scrambled with the shared key.
    QM::LoginRequest received(plain);
    const std::vector<std::uint8_t> scrambled = received.GetPasswordBytes();
    ASSERT_EQ(scrambled.size(), 80u);
    std::string unscrambled;
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        const auto byte = static_cast<char>(scrambled[i] ^ (QM::kInsecureLoginScrambleKey >> (8 * (i % 4))));
        if (byte == '\0') break;
        unscrambled += byte;
    }
    EXPECT_EQ(unscrambled, "s3cret-pw");
    EXPECT_TRUE(log.contains(R"(Sending Log In attempt for user  "ann")"));
    EXPECT_FALSE(log.contains("s3cret-pw"));
}

TEST(RequestSenders, WithoutALinkNothingIsSentOrLogged) {
    LogCapture log;
    QuenbyApiClient client(FastTiming());
    client.ConnectIntercom("10.0.0.1");
    client.RequestEndpointInformation();
    client.SaveChangesToIntercom();
    EXPECT_TRUE(log.lines().filter("Intercom").isEmpty());
    EXPECT_FALSE(log.contains("Requesting Quenby endpoint information"));
    client.Stop();
}

} // namespace
} // namespace tavro_desktopclient::testing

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

#include <algorithm>
#include <cstddef>
#include <string>

namespace tavro_desktopclient::testing {
namespace {

namespace QM = QuenbyMessages;
namespace QD = QuenbyMessages::Data;

// One case of the table: a call on the client and the single message it must produce. The name
// appears in failure messages, which is the only way to tell which row of the long loop went
// wrong, so it should stay distinct.
struct SenderRow {
    const char* name;
    // The rows use generic lambdas with an auto& parameter; storing them here fixes that parameter
    // to QuenbyApiClient, so overloads and default arguments are resolved as for any direct
    // caller.
    std::function<void(QuenbyApiClient&)> send;
    std::string golden; // empty: nothing is sent
};

Json::Value Parse(const std::string& text) {
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::string errors;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &value, &errors)) << text;
    return value;
}

// A record as the message library writes it, for senders that pass a
// caller's record through unchanged.
template <class Record>
std::string RecordText(const Record& record) {
    // Because the expected text comes from the record's own ToJson, a golden built with it checks
    // the message type, the member the record is put under and that the record arrives unaltered.
    // The names of the fields inside the record are pinned only by the rows that spell them out.
    Json::Value value;
    record.ToJson(value);
    Json::StreamWriterBuilder builder;
    // An empty indentation makes the writer put everything on one line, so the result can be
    // spliced into a larger golden.
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

// A switch travels as a pair: isEnabled stays true whichever way it is set, and isSet carries the
// value. OnOff(false) gives {"isEnabled":true,"isSet":false}. Some options, such as
// useInputAlphas, are sent as a bare true or false instead, and their rows do not use this helper.
std::string OnOff(bool on) { return std::string(R"({"isEnabled":true,"isSet":)") + (on ? "true" : "false") + "}"; }

// A configuration change that names only the given options, counts or frame mapping.
std::string Configuration(const std::string& options, const std::string& counts,
                          const std::string& frameMapping = "null") {
    // All four sections are part of every configuration change. A section that is not being
    // changed is an explicit null rather than left out, and the statistics are sent with every
    // number at 0. Called with "null" twice it gives the text of RequestConfigurationCheck, which
    // changes nothing; only RequestIntercomSizeChange fills in the frame mapping.
    return R"({"messageType":69,"intercomConfiguration":{"frameMapping":)" + frameMapping + R"(,"options":)" + options +
           R"(,"resourceCounts":)" + counts +
           R"(,"statistics":{"currentAllocated":0,"currentPoolSize":0,"flashAvailable":0,"flashUsage":0,)"
           R"("newPoolSize":0,"ramAvailable":0,"ramUsage":0}}})";
}
// Takes the members without their braces, so several can be joined by commas. Options with
// "talkLevels":3 gives "options":{"talkLevels":3}, while the counts and the frame mapping stay
// null.
std::string Options(const std::string& options) { return Configuration("{" + options + "}", "null"); }
// The counterpart for resource counts: here the options stay null. A count sent under options, or
// an option under counts, therefore fails its row.
std::string Counts(const std::string& counts) { return Configuration("null", "{" + counts + "}"); }

// The setting is one or more JSON members without braces, placed beside the port index.
// PortSetting(2, ...) with "defaultViewMode":1 gives
// {"messageType":50,"port":{"portIndex":2,"defaultViewMode":1}}. Any further member in the sent
// port fails the comparison, so each row also shows that a sender touches one setting only. Most
// senders take the port first, but RequestSetupPageRestrictChange takes the value first.
std::string PortSetting(int port, const std::string& setting) {
    return R"({"messageType":50,"port":{"portIndex":)" + std::to_string(port) + "," + setting + "}}";
}

// One resource record of a resource change: its address and the field set.
std::string ResourceSetting(int index, int type, int matrix, const std::string& setting) {
    // The parameters follow the senders' order of index, type, matrix. Both alpha sections are
    // fixed at null, so the rows that change an alpha write their text in full. Those rows show
    // how the length picks the field: 4 gives alpha4, 6 gives alpha6, 8 gives alpha8 or, with the
    // Unicode flag, alpha8U. Length 5 has no field, and the message still goes out with null
    // alphas.
    return R"({"messageType":48,"resource":[{"alphas":null,"matrixIndex":)" + std::to_string(matrix) +
           R"(,"nullified":false,"resourceIndex":)" + std::to_string(index) + R"(,"resourceType":)" +
           std::to_string(type) + R"(,"trunkedAlphas":null,)" + setting + "}]}";
}

// Builds an apply or clear message; the type number says which operation on which kind of data.
// The resources are address objects already joined by commas. With none given the "resource"
// member is left out altogether, not sent as an empty array, and the row that applies an empty
// list expects the same.
std::string Change(int type, const std::string& resources = "") {
    return R"({"messageType":27,"type":)" + std::to_string(type) +
           (resources.empty() ? "" : R"(,"resource":[)" + resources + "]") + "}";
}
// The matrix index is fixed at 0, as the apply and clear senders that take plain indexes send it.
// ClearNameChanges takes whole addresses and may name another matrix, so its row writes its own
// text. The clear senders for single kinds of resource share change type 3 and differ only in the
// resource type here: 0 for ports, 1 for party lines, 2 for IFBs, 3 for special lists, 13 for
// assignment groups and 14 for IFB special lists.
std::string Address(int type, int index) {
    return R"({"matrixIndex":0,"resourceType":)" + std::to_string(type) + R"(,"resourceIndex":)" +
           std::to_string(index) + "}";
}

// Records that callers make and the senders pass on.
QD::KeyChange LatchChange() {
    // Built afresh on every call, so the record handed to the sender and the one behind the golden
    // are separate but equal. The same record serves three rows: sent alone, resent by
    // ForceLastKeyChange, and sent as the first of a list. Changing it changes all three on both
    // sides.
    QD::Key key(6);
    key.SetRxLatchDisabled(true);
    return QD::KeyChange(3, 1, key);
}
QD::Port ViewPort() {
    // Only one field is set beyond the port index. RequestPortChange passes the record on under
    // "port" with the same message type, 50, as the senders that change a single port setting.
    QD::Port port(4);
    port.SetDefaultViewMode(2);
    return port;
}
// The clear-all senders for party lines, IFB special lists, special lists and assignment groups do
// not work out a cleared state. They send the record the caller made, so the caller must put the
// cleared values into it. RequestIfbClearAll is different: it takes only an index and fills in -1
// for the three ports and 255 for the dim level itself.
QD::PartyLine TalliedPartyLine() {
    QD::PartyLine partyLine(5);
    partyLine.SetLocalTally(QuenbyApiClient::makeChangedValue(false));
    return partyLine;
}
QD::IFBSpecialMember ListenedIfbList() {
    // The list index and the listen source have different values, 6 and 2, so a mix-up of the two
    // could not go unnoticed in a failure text.
    QD::IFBSpecialMember list(6);
    list.SetListenSourceIndex(2);
    return list;
}
// Stands for a whole group passed through by the clear-all sender. The rows for single members
// work the other way round from their argument: adding a member sends "delete":false and removing
// one sends "delete":true. Party lines, IFB special lists and special lists use a "member" flag
// instead, which is true for adding.
QD::AssignmentGroup OpenGroup() {
    QD::AssignmentGroup group(8);
    group.SetMemberOnlyScrollEnabled(false);
    return group;
}
QD::FrameMapping TwoFrames() {
    QD::FrameMapping mapping;
    // Frame 1 stands before frame 0 on purpose of the comparison: arrays compare element by
    // element, so a sender that sorted or rebuilt the list would fail its row.
    mapping.SetFrames({QD::Frame(1), QD::Frame(0)});
    // The mapping serves several senders. Port allocation, connection type, cloud connection type
    // and reserve changes all send it unchanged with message type 88, so on the wire these four
    // cannot be told apart. A frame reorder sends it with type 92, and an intercom size change
    // puts it inside a configuration change.
    mapping.SetRedundancy(1);
    return mapping;
}
// Fills two of the alpha fields, a short one and a Unicode one, so the row for the intercom name
// shows that a set with several lengths is passed on whole. It travels directly under "alphas",
// without a resource address around it.
QM::AlphaSet IntercomAlphas() {
    QM::AlphaSet alphas;
    alphas.SetAlpha4("IC1");
    alphas.SetAlpha8U("Zentral");
    return alphas;
}
// Used by three senders that wrap it differently: a change and a reset put it into an array under
// "resource", while the duplicate alpha check sends it as a single object under the same name. The
// global check sends no resource at all.
QD::Resource NamedResource() {
    QD::Resource resource(9, 0, 1);
    resource.GetAlphas().SetAlpha4("PL9");
    return resource;
}

// The rows share one client, so their order is part of the test. ForceLastKeyChange resends what
// the client kept from the last assignment or key change, with "force" turned to true. A label
// change is not kept: after the latch change the label "X" is sent for port 1, and the next forced
// message still holds the latch change. A key change inserted between such rows would alter what
// the forced one is expected to send.
const std::vector<SenderRow>& Rows() {
    // Rows with an empty golden cover calls that must stay silent even while the link is open:
    // saving to the intercom, unsubscribing with type 255, a local tally on type 2, a remote tally
    // on type 3, and a file one byte above the size limit. Remote tallies go out in a different
    // message for each resource type they support: type 1 as a party line change, type 2 as an IFB
    // change and type 14 as an IFB special list change.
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
        {"SaveChangesToIntercom", [](auto& c) { c.SaveChangesToIntercom(); }, ""},
        {"Send a prepared message",
         [](auto& c) {
             // Shows that Send takes a message the caller has built and puts it on the wire as it
             // is. The expected text equals that of RequestEndpointInformation, whose request has
             // the same type and no further fields.
             QM::TavroMessage message(36);
             c.Send(message);
         },
         R"({"messageType":36})"},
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
        {"Unsubscribe without type", [](auto& c) { c.Unsubscribe(5, 255); }, ""},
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
        {"RequestKeyChange one change", [](auto& c) { c.RequestKeyChange(LatchChange()); },
         R"({"force":false,"keyChanges":[)" + RecordText(LatchChange()) + R"(],"messageType":15})"},
        {"RequestKeyLabelChange keeps nothing", [](auto& c) { c.RequestKeyLabelChange("X", 1, 0, 2); },
         R"({"force":false,"keyChanges":[{"key":{"keyIndex":2,"label":"X"},"pageIndex":0,"portIndex":1}],"messageType":15})"},
        {"ForceLastKeyChange resends the last kept changes", [](auto& c) { c.ForceLastKeyChange(); },
         R"({"force":true,"keyChanges":[)" + RecordText(LatchChange()) + R"(],"messageType":15})"},
        {"RequestKeyChange list",
         [](auto& c) {
             // The vector is named explicitly so that the call means the list form and not the one
             // taking a single change. Both changes must arrive in one message and in the order
             // given. The list then becomes part of the client's kept state, which matters to any
             // ForceLastKeyChange row added after it.
             c.RequestKeyChange(std::vector<QD::KeyChange>{LatchChange(), QD::KeyChange(3, 2, QD::Key(1))});
         },
         R"({"force":false,"keyChanges":[)" + RecordText(LatchChange()) + "," +
             RecordText(QD::KeyChange(3, 2, QD::Key(1))) + R"(],"messageType":15})"},
        {"RequestKeyAssignmentChange listen",
         [](auto& c) { c.RequestKeyAssignmentChange(QD::KeyAssignment(0, 1, 1, 4), 2, 1, 3, true); },
         R"({"force":false,"keyChanges":[{"key":{"keyIndex":3,"rxAssignments":[{"levelIndex":0,"matrixIndex":1,"resourceIndex":4,"resourceType":1}]},"pageIndex":1,"portIndex":2}],"messageType":15})"},
        {"RequestPortChange", [](auto& c) { c.RequestPortChange(ViewPort()); },
         R"({"messageType":50,"port":)" + RecordText(ViewPort()) + "}"},
        {"RequestDefaultToDeviceViewChange", [](auto& c) { c.RequestDefaultToDeviceViewChange(2, 1); },
         PortSetting(2, R"("defaultViewMode":1)")},
        {"RequestForceToneChange", [](auto& c) { c.RequestForceToneChange(2, true); },
         PortSetting(2, R"("toneEnabled":)" + OnOff(true))},
        {"RequestKeypanelPrivacyChange", [](auto& c) { c.RequestKeypanelPrivacyChange(2, false); },
         PortSetting(2, R"("keyPanelPrivacy":)" + OnOff(false))},
        {"RequestTIFDialOutRestrictChange", [](auto& c) { c.RequestTIFDialOutRestrictChange(2, true); },
         PortSetting(2, R"("tifDialOutRestrict":)" + OnOff(true))},
        {"RequestKeyLabelsEnabledChange", [](auto& c) { c.RequestKeyLabelsEnabledChange(2, true); },
         PortSetting(2, R"("keyLabels":)" + OnOff(true))},
        {"RequestDoNotInterruptChange", [](auto& c) { c.RequestDoNotInterruptChange(2, true); },
         PortSetting(2, R"("doNotInterrupt":)" + OnOff(true))},
        {"RequestPriorityCallVolumeEnabledChange", [](auto& c) { c.RequestPriorityCallVolumeEnabledChange(2, true); },
         PortSetting(2, R"("priorityCallVolume":)" + OnOff(true))},
        {"RequestKeypanelMirroringChange", [](auto& c) { c.RequestKeypanelMirroringChange(2, false); },
         PortSetting(2, R"("keyPanelMirroring":)" + OnOff(false))},
        {"RequestRemoteAssignmentGainsEnabledChange",
         [](auto& c) { c.RequestRemoteAssignmentGainsEnabledChange(2, true); },
         PortSetting(2, R"("remoteAssignmentGains":)" + OnOff(true))},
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
        {"RequestAlphaChange 8", [](auto& c) { c.RequestAlphaChange("ABCDEFGH", 8, false, 1, 1, 2); },
         R"({"messageType":48,"resource":[{"alphas":{"alpha8":"ABCDEFGH"},"matrixIndex":2,"nullified":false,"resourceIndex":1,"resourceType":1,"trunkedAlphas":null}]})"},
        {"RequestTrunkAlphaChange", [](auto& c) { c.RequestTrunkAlphaChange("TRNK", 4, false, 2, 0, 1); },
         R"({"messageType":48,"resource":[{"alphas":null,"matrixIndex":1,"nullified":false,"resourceIndex":2,"resourceType":0,"trunkedAlphas":{"alpha4":"TRNK"}}]})"},
        {"RequestDescriptionChange plain", [](auto& c) { c.RequestDescriptionChange("Desk", 4, 2, 0, false); },
         ResourceSetting(4, 2, 0, R"("description":"Desk")")},
        {"RequestLocalKeypanelsChange", [](auto& c) { c.RequestLocalKeypanelsChange(true, 4, 0, 1); },
         ResourceSetting(4, 0, 1, R"("scrollLocal":)" + OnOff(true))},
        {"RequestRemoteClientsChange", [](auto& c) { c.RequestRemoteClientsChange(false, 4, 0, 1); },
         ResourceSetting(4, 0, 1, R"("scrollTesselEdit":)" + OnOff(false))},
        {"RequestRemoteKeyPanelsChange", [](auto& c) { c.RequestRemoteKeyPanelsChange(true, 4, 0, 1); },
         ResourceSetting(4, 0, 1, R"("scrollTrunk":)" + OnOff(true))},
        {"RequestTramselChange", [](auto& c) { c.RequestTramselChange(true, 4, 0, 1); },
         ResourceSetting(4, 0, 1, R"("scrollTramselTovin":)" + OnOff(true))},
        {"RequestResourceChange", [](auto& c) { c.RequestResourceChange({NamedResource()}); },
         R"({"messageType":48,"resource":[)" + RecordText(NamedResource()) + "]}"},
        {"RequestResourceReset", [](auto& c) { c.RequestResourceReset({NamedResource()}); },
         R"({"messageType":105,"resource":[)" + RecordText(NamedResource()) + "]}"},
        {"RequestResourceDuplicateAlphaCheck", [](auto& c) { c.RequestResourceDuplicateAlphaCheck(NamedResource()); },
         R"({"messageType":106,"resource":)" + RecordText(NamedResource()) + "}"},
        {"RequestLocalTallyChange on a party line", [](auto& c) { c.RequestLocalTallyChange(false, 4, 1); },
         R"({"messageType":75,"pl":{"index":4,"localTally":)" + OnOff(false) + "}}"},
        {"RequestRemoteTallyChange on a party line", [](auto& c) { c.RequestRemoteTallyChange(true, 4, 1); },
         R"({"messageType":75,"pl":{"index":4,"trunkTally":)" + OnOff(true) + "}}"},
        {"RequestRemoteTallyChange on an IFB special list", [](auto& c) { c.RequestRemoteTallyChange(false, 4, 14); },
         R"({"messageType":79,"specialMember":{"index":4,"remoteTally":)" + OnOff(false) + "}}"},
        {"RequestRemoteTallyChange on a special list", [](auto& c) { c.RequestRemoteTallyChange(true, 4, 3); }, ""},
        {"RequestDescriptionChange extended", [](auto& c) { c.RequestDescriptionChange("Studio", 4, 2, 0, true); },
         R"({"messageType":48,"resource":[{"alphas":null,"descriptionEx":"Studio","matrixIndex":0,"nullified":false,"resourceIndex":4,"resourceType":2,"trunkedAlphas":null}]})"},
        {"RequestDefaultLatchStateChange", [](auto& c) { c.RequestDefaultLatchStateChange(true, 4, 0, 0); },
         R"({"messageType":48,"resource":[{"alphas":null,"latch":{"isEnabled":true,"isSet":true},"matrixIndex":0,"nullified":false,"resourceIndex":4,"resourceType":0,"trunkedAlphas":null}]})"},
        {"RequestGlobalDuplicateAlphaCheck", [](auto& c) { c.RequestGlobalDuplicateAlphaCheck(); },
         R"({"messageType":106})"},
        {"RequestLocalTallyChange on an IFB", [](auto& c) { c.RequestLocalTallyChange(true, 4, 2); }, ""},
        {"RequestRemoteTallyChange on an IFB", [](auto& c) { c.RequestRemoteTallyChange(true, 4, 2); },
         R"({"messageType":67,"ifb":{"index":4,"remoteTally":{"isEnabled":true,"isSet":true}}})"},
        {"RequestMembersOnlyChange", [](auto& c) { c.RequestMembersOnlyChange(true, 3); },
         R"({"assignmentGroup":{"index":3,"memberOnlyScrollEnabled":true},"messageType":84})"},
        {"RequestExportExcel", [](auto& c) { c.RequestExportExcel(); }, R"({"messageType":20})"},
        {"RequestImportExcel",
         [](auto& c) {
             // The file travels as Base64: the two bytes of "hi" become "aGk=", with one padding
             // sign because two bytes do not fill a group of three. The two flags are given
             // different values, so a sender that swapped the ASCII and Unicode ones would fail.
             c.RequestImportExcel({'h', 'i'}, true, false);
         },
         R"({"messageType":18,"fileContents":"aGk=","forceASCIIToUppercase":true,"forceUnicodeToUppercase":false})"},
        // List editors.
        {"RequestIfbClearAll", [](auto& c) { c.RequestIfbClearAll(3); },
         R"({"messageType":67,"ifb":{"index":3,"inputPort":-1,"outputPort":-1,"listenPort":-1,"dimLevel":255}})"},
        {"RequestIfbProgramInChange", [](auto& c) { c.RequestIfbProgramInChange(3, 7); },
         R"({"messageType":67,"ifb":{"index":3,"inputPort":7}})"},
        {"RequestIfbOutChange", [](auto& c) { c.RequestIfbOutChange(3, 7); },
         R"({"messageType":67,"ifb":{"index":3,"outputPort":7}})"},
        {"RequestIfbListenSourceChange", [](auto& c) { c.RequestIfbListenSourceChange(3, 7); },
         R"({"messageType":67,"ifb":{"index":3,"listenPort":7}})"},
        {"RequestIfbDimGainChange", [](auto& c) { c.RequestIfbDimGainChange(3, 20); },
         R"({"messageType":67,"ifb":{"index":3,"dimLevel":20}})"},
        {"RequestIfbOutputGainChange", [](auto& c) { c.RequestIfbOutputGainChange(3, -4); },
         R"({"messageType":67,"ifb":{"index":3,"outputGain":-4}})"},
        {"RequestIfbProgramInClear", [](auto& c) { c.RequestIfbProgramInClear(3); },
         R"({"messageType":67,"ifb":{"index":3,"inputPort":-1}})"},
        {"RequestIfbOutClear", [](auto& c) { c.RequestIfbOutClear(3); },
         R"({"messageType":67,"ifb":{"index":3,"outputPort":-1}})"},
        {"RequestIfbListenSourceClear", [](auto& c) { c.RequestIfbListenSourceClear(3); },
         R"({"messageType":67,"ifb":{"index":3,"listenPort":-1}})"},
        {"RequestPartyLineMemberRemove", [](auto& c) { c.RequestPartyLineMemberRemove(0, 12); },
         R"({"messageType":75,"pl":{"index":0,"memberList":[{"index":12,"member":false}]}})"},
        {"RequestPartyLineTalkerChange", [](auto& c) { c.RequestPartyLineTalkerChange(0, 12, true); },
         R"({"messageType":75,"pl":{"index":0,"memberList":[{"index":12,"member":true,"plt":true}]}})"},
        {"RequestPartyLineListenerChange", [](auto& c) { c.RequestPartyLineListenerChange(0, 12, false); },
         R"({"messageType":75,"pl":{"index":0,"memberList":[{"index":12,"member":true,"pll":false}]}})"},
        {"RequestPartyLineClearAll", [](auto& c) { c.RequestPartyLineClearAll(TalliedPartyLine()); },
         R"({"messageType":75,"pl":)" + RecordText(TalliedPartyLine()) + "}"},
        {"RequestIfbSpecialListMemberAdd", [](auto& c) { c.RequestIfbSpecialListMemberAdd(2, 5); },
         R"({"messageType":79,"specialMember":{"index":2,"ifbml":[{"index":5,"member":true}]}})"},
        {"RequestIfbSpecialListListenSourceChange", [](auto& c) { c.RequestIfbSpecialListListenSourceChange(2, 6); },
         R"({"messageType":79,"specialMember":{"index":2,"listenSourceIndex":6}})"},
        {"RequestIfbSpecialListClearAll", [](auto& c) { c.RequestIfbSpecialListClearAll(ListenedIfbList()); },
         R"({"messageType":79,"specialMember":)" + RecordText(ListenedIfbList()) + "}"},
        {"RequestSpecialListMemberChange", [](auto& c) { c.RequestSpecialListMemberChange(1, 4, true); },
         R"({"messageType":77,"slml":{"index":1,"portMembers":[{"index":4,"member":true}]}})"},
        {"RequestSpecialListClearAll", [](auto& c) { c.RequestSpecialListClearAll(QD::SpecialMember(7)); },
         R"({"messageType":77,"slml":)" + RecordText(QD::SpecialMember(7)) + "}"},
        {"RequestAssignmentGroupMemberChange remove",
         [](auto& c) { c.RequestAssignmentGroupMemberChange(1, 2, 1, 8, false); },
         R"({"messageType":84,"assignmentGroup":{"index":1,"memberList":[{"matrixIndex":2,"resourceType":1,
            "resourceIndex":8,"delete":true}]}})"},
        {"RequestAssignmentGroupClearAll", [](auto& c) { c.RequestAssignmentGroupClearAll(OpenGroup()); },
         R"({"messageType":84,"assignmentGroup":)" + RecordText(OpenGroup()) + "}"},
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
        {"RequestKeysPerPortChange with pages", [](auto& c) { c.RequestKeysPerPortChange(16, 4); },
         Options(R"("keysPerPort":16,"setupPagesPerPort":4)")},
        {"RequestIFBCountChange", [](auto& c) { c.RequestIFBCountChange(8); }, Counts(R"("ifbCount":8)")},
        {"RequestSpecialListCountChange", [](auto& c) { c.RequestSpecialListCountChange(8); },
         Counts(R"("specialListCount":8)")},
        {"RequestIFBSpecialListCountChange", [](auto& c) { c.RequestIFBSpecialListCountChange(8); },
         Counts(R"("ifbSpecialListCount":8)")},
        {"RequestGPIOutputCountChange", [](auto& c) { c.RequestGPIOutputCountChange(8); },
         Counts(R"("gpiOutputCount":8)")},
        {"RequestGPIInputCountChange", [](auto& c) { c.RequestGPIInputCountChange(8); },
         Counts(R"("gpiInputCount":8)")},
        {"RequestISOCountChange", [](auto& c) { c.RequestISOCountChange(8); }, Counts(R"("isoCount":8)")},
        {"RequestAssignmentGroupCountChange", [](auto& c) { c.RequestAssignmentGroupCountChange(8); },
         Counts(R"("assignmentGroupCount":8)")},
        {"RequestUPLResourceCountChange", [](auto& c) { c.RequestUPLResourceCountChange(8); },
         Counts(R"("uplResourceCount":8)")},
        {"RequestUPLStatementCountChange", [](auto& c) { c.RequestUPLStatementCountChange(8); },
         Counts(R"("uplStatementCount":8)")},
        {"RequestAutoDialCountChange", [](auto& c) { c.RequestAutoDialCountChange(8); },
         Counts(R"("autoDialCount":8)")},
        {"RequestInterpanelDimCountChange", [](auto& c) { c.RequestInterpanelDimCountChange(8); },
         Counts(R"("interpanelDimCount":8)")},
        {"RequestTramsel5032CountChange", [](auto& c) { c.RequestTramsel5032CountChange(8); },
         Counts(R"("tramsel5032Count":8)")},
        {"RequestSetupPagesPerPortChange", [](auto& c) { c.RequestSetupPagesPerPortChange(4); },
         Options(R"("setupPagesPerPort":4)")},
        {"RequestTalkLevelsChange", [](auto& c) { c.RequestTalkLevelsChange(3); }, Options(R"("talkLevels":3)")},
        {"RequestMaximumIfbPriorityChange", [](auto& c) { c.RequestMaximumIfbPriorityChange(5); },
         Options(R"("maximumIfbPriority":5)")},
        {"RequestPanelsWithKeyLabelsChange", [](auto& c) { c.RequestPanelsWithKeyLabelsChange(6); },
         Options(R"("panelsWithKeyLabels":6)")},
        {"RequestKeyLabelsPerPanelChange", [](auto& c) { c.RequestKeyLabelsPerPanelChange(7); },
         Options(R"("keyLabelsPerPanel":7)")},
        {"RequestKeyLabelsChange", [](auto& c) { c.RequestKeyLabelsChange(6, 7); },
         Options(R"("panelsWithKeyLabels":6,"keyLabelsPerPanel":7)")},
        {"RequestPanelsWithRemoteGainsChange", [](auto& c) { c.RequestPanelsWithRemoteGainsChange(6); },
         Options(R"("panelsWithGains":6)")},
        {"RequestRemoteGainsPerPanelChange", [](auto& c) { c.RequestRemoteGainsPerPanelChange(7); },
         Options(R"("remoteVolumesPerPort":7)")},
        {"RequestRemoteGainsChange", [](auto& c) { c.RequestRemoteGainsChange(6, 7); },
         Options(R"("panelsWithGains":6,"remoteVolumesPerPort":7)")},
        {"RequestEnableUnicodeAlphasChange", [](auto& c) { c.RequestEnableUnicodeAlphasChange(false); },
         Options(R"("enableUnicodeAlphas":false)")},
        {"RequestTalliesForTrunkAssignmentsChange", [](auto& c) { c.RequestTalliesForTrunkAssignmentsChange(true); },
         Options(R"("generateTalliesForInUseTrunkAssignments":true)")},
        {"RequestTalliesForOffHookTifAssignmentsChange",
         [](auto& c) { c.RequestTalliesForOffHookTifAssignmentsChange(true); },
         Options(R"("generateTalliesForOffHookTIFAssignments":true)")},
        {"RequestTalliesForSnoopTalliesChange", [](auto& c) { c.RequestTalliesForSnoopTalliesChange(true); },
         Options(R"("generateSnoopTallies":true)")},
        {"RequestAutoListenFunctionsAllTalkLevelsChange",
         [](auto& c) { c.RequestAutoListenFunctionsAllTalkLevelsChange(true); },
         Options(R"("autoListenFunctionsPickUpAllTalkLevels":true)")},
        {"RequestForceAutonomousModeWhenNoAudioLinksUpChange",
         [](auto& c) { c.RequestForceAutonomousModeWhenNoAudioLinksUpChange(true); },
         Options(R"("forceAutonomousModeWhenNoAudioLinksUp":true)")},
        {"RequestAlwaysStackCallersInCallWaitingWindowChange",
         [](auto& c) { c.RequestAlwaysStackCallersInCallWaitingWindowChange(false); },
         Options(R"("alwaysStackCallersInCallWaitingWindow":false)")},
        {"RequestConfigurationCheck", [](auto& c) { c.RequestConfigurationCheck(); }, Configuration("null", "null")},
        {"RequestIntercomSizeChange", [](auto& c) { c.RequestIntercomSizeChange(TwoFrames()); },
         Configuration("null", "null", RecordText(TwoFrames()))},
        {"RequestIntercomNameChange", [](auto& c) { c.RequestIntercomNameChange(IntercomAlphas()); },
         R"({"messageType":73,"alphas":)" + RecordText(IntercomAlphas()) + "}"},
        {"RequestPortAllocationChange", [](auto& c) { c.RequestPortAllocationChange(TwoFrames()); },
         R"({"messageType":88,"frameMapping":)" + RecordText(TwoFrames()) + "}"},
        {"RequestCloudConnectionTypeChange", [](auto& c) { c.RequestCloudConnectionTypeChange(TwoFrames()); },
         R"({"messageType":88,"frameMapping":)" + RecordText(TwoFrames()) + "}"},
        {"RequestConnectionTypeChange", [](auto& c) { c.RequestConnectionTypeChange(TwoFrames()); },
         R"({"messageType":88,"frameMapping":)" + RecordText(TwoFrames()) + "}"},
        {"RequestReserveChange", [](auto& c) { c.RequestReserveChange(TwoFrames()); },
         R"({"messageType":88,"frameMapping":)" + RecordText(TwoFrames()) + "}"},
        {"RequestFrameReorder", [](auto& c) { c.RequestFrameReorder(TwoFrames()); },
         R"({"messageType":92,"frameMapping":)" + RecordText(TwoFrames()) + "}"},
        {"RequestFrameSwap", [](auto& c) { c.RequestFrameSwap(QD::Frame(2), QD::RedundancyFrame(3)); },
         R"({"messageType":92,"frameMapping":{"frames":[)" + RecordText(QD::Frame(2)) + R"(],"redundancyFrames":[)" +
             RecordText(QD::RedundancyFrame(3)) + "]}}"},
        {"RequestFrameConnectionStringChange redundancy frame",
         [](auto& c) { c.RequestFrameConnectionStringChange(2, "10.0.0.9", true); },
         R"({"frameMapping":{"redundancyFrames":[{"frameIndex":2,"frameIP":"10.0.0.9"}]},"messageType":92})"},
        {"RequestFrameBehindNatChange", [](auto& c) { c.RequestFrameBehindNatChange(true); },
         R"({"messageType":92,"frameMapping":{"isBehindNat":true}})"},
        {"RequestFrameRedundancyModeChange", [](auto& c) { c.RequestFrameRedundancyModeChange(1); },
         R"({"messageType":92,"frameMapping":{"redundancy":1}})"},
        {"RequestFrameFailOverModeChange", [](auto& c) { c.RequestFrameFailOverModeChange(2); },
         R"({"messageType":92,"frameMapping":{"redundancyFailover":2}})"},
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
        {"ClearAllChanges", [](auto& c) { c.ClearAllChanges(); }, Change(1)},
        {"ApplyResourceChanges", [](auto& c) { c.ApplyResourceChanges(2, {3, 5}); },
         Change(2, Address(2, 3) + "," + Address(2, 5))},
        {"ClearResourceChanges", [](auto& c) { c.ClearResourceChanges(4, {1}); }, Change(3, Address(4, 1))},
        {"ClearPortChanges", [](auto& c) { c.ClearPortChanges({2}); }, Change(3, Address(0, 2))},
        {"ClearPartyLineChanges", [](auto& c) { c.ClearPartyLineChanges({2}); }, Change(3, Address(1, 2))},
        {"ClearIfbChanges", [](auto& c) { c.ClearIfbChanges({2}); }, Change(3, Address(2, 2))},
        {"ClearSpecialListChanges", [](auto& c) { c.ClearSpecialListChanges({2}); }, Change(3, Address(3, 2))},
        {"ClearAssignmentGroupChanges", [](auto& c) { c.ClearAssignmentGroupChanges({2}); }, Change(3, Address(13, 2))},
        {"ApplyNameChanges", [](auto& c) { c.ApplyNameChanges(); }, Change(4)},
        {"ClearPortOutputGainChanges", [](auto& c) { c.ClearPortOutputGainChanges({5, 6}); },
         Change(7, Address(0, 5) + "," + Address(0, 6))},
        {"ApplyConfigurationChanges", [](auto& c) { c.ApplyConfigurationChanges(); }, Change(8)},
        {"ClearConfigurationChanges", [](auto& c) { c.ClearConfigurationChanges(); }, Change(9)},
        {"ApplyIntercomNameChanges", [](auto& c) { c.ApplyIntercomNameChanges(); }, Change(10)},
        {"ClearIntercomNameChanges", [](auto& c) { c.ClearIntercomNameChanges(); }, Change(11)},
        {"ApplyPortAllocationChanges", [](auto& c) { c.ApplyPortAllocationChanges(); }, Change(12)},
        {"ClearPortAllocationChanges", [](auto& c) { c.ClearPortAllocationChanges(); }, Change(13)},
        {"ApplyFrameMappingChanges", [](auto& c) { c.ApplyFrameMappingChanges(); }, Change(14)},
        {"ClearFrameMappingChanges", [](auto& c) { c.ClearFrameMappingChanges(); }, R"({"messageType":27,"type":15})"},
        {"ClearIfbSpecialListChanges", [](auto& c) { c.ClearIfbSpecialListChanges({4, 9}); },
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
        {"RequestMergeFile", [](auto& c) { c.RequestMergeFile("b.dat", {1, 2, 3}, true); },
         R"({"messageType":110,"requestId":0,"fileName":"b.dat","data":"AQID","forceMerge":true})"},
        {"CancelFileOperation", [](auto& c) { c.CancelFileOperation(); }, R"({"messageType":112})"},
        {"RequestOpenFile above the bound",
         [](auto& c) { c.RequestOpenFile("big.dat", std::vector<std::uint8_t>(QM::kDefaultMaximumFileSize + 1)); }, ""},
    };
    // The table is a function-local static, built on the first call and living until the program
    // ends, so the returned reference stays valid. Building it there also means the helpers that
    // make the goldens run inside a test and not during static initialisation.
    return rows;
}

// One link for every row: rows run in order (ForceLastKeyChange follows the
// assignment change it resends).
TEST(RequestSenders, PutTheirGoldenTextsOnTheWire) {
    QuenbyApiClient::registerActionTypes();
    // Declared before the client, so it is destroyed after it and the client has a peer for its
    // whole life.
    ArdoTesting::WsPeer peer;
    QuenbyApiClient client(FastTiming());
    // Connected before the endpoint is set, so the "open" entry awaited below cannot be missed.
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    // The senders need an open link: without one a request is dropped, as the last test shows, and
    // the first rows would seem to send nothing.
    ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }));
    // A marker after each row shows that anything the row sent has arrived;
    // the row that sends the marker's own request waits for both.
    const auto marker = Parse(R"({"messageType":100})");
    // The number of texts that belong to finished rows. Everything from this position on was sent
    // by the current row or is its marker.
    std::size_t seen = 0;
    for (const SenderRow& row : Rows()) {
        // For RequestColors the row's own text looks like the marker, so two must arrive. With
        // one, the wait could end on the row's text alone and the count below would come to 0. The
        // check for an empty golden has to come first, since parsing an empty text would itself be
        // reported as a failure.
        const std::size_t markers = !row.golden.empty() && Parse(row.golden) == marker ? 2 : 1;
        row.send(client);
        // Messages on one link arrive in the order they were sent, so once this one is there,
        // nothing from the row can still be on its way. That lets the silent rows be checked
        // without waiting for a fixed time.
        client.RequestColors();
        ASSERT_TRUE(peer.WaitUntil([&](const ArdoTesting::WsPeer& p) {
            // Held in a local so that the iterators and the last element below all refer to the
            // same list, even if the peer receives more in the meantime.
            const auto texts = p.Texts();
            // The size is tested first: it keeps back() from being called on an empty list and
            // stops the previous row's marker, which is still the last text, from ending the wait
            // at once.
            if (texts.size() <= seen || Parse(texts.back()) != marker) return false;
            const auto fresh = texts.begin() + static_cast<std::ptrdiff_t>(seen);
            // Counts only among the new texts, since every earlier row has left a marker of its
            // own in the list.
            return static_cast<std::size_t>(std::count_if(
                       fresh, texts.end(), [&](const std::string& text) { return Parse(text) == marker; })) >= markers;
        })) << row.name;
        const std::vector<std::string> texts = peer.Texts();
        // Takes off the one marker. With 4 texts seen before and 6 now, the row sent 1. The
        // subtraction cannot go below zero, because the wait above has succeeded only with at
        // least one new text. For the RequestColors row the two equal texts also give 1.
        const std::size_t sent = texts.size() - seen - 1;
        if (row.golden.empty()) {
            EXPECT_EQ(sent, 0u) << row.name;
        } else if (sent != 1) {
            // Reported without reading texts[seen], which would be the marker if the row sent
            // nothing. The failure is not fatal, so the remaining rows still run; only a missing
            // marker ends the test, since after that the positions could no longer be relied on.
            ADD_FAILURE() << row.name << " sent " << sent << " messages";
        } else {
            EXPECT_EQ(Parse(texts[seen]), Parse(row.golden)) << row.name << ": " << texts[seen];
        }
        // Moves past the marker as well, so the next row starts counting at its own first text.
        seen = texts.size();
    }
    client.Stop();
}

TEST(RequestSenders, LoginsCarryTheirKindAndNeverLogThePassword) {
    QuenbyApiClient::registerActionTypes();
    ArdoTesting::WsPeer peer;
    // Starts capturing before the client exists, so lines from connecting, logging in and stopping
    // are all searched at the end.
    LogCapture log;
    QuenbyApiClient client(FastTiming());
    SignalRecord record(client);
    client.SetEndpoint(peer.Endpoint());
    ASSERT_TRUE(WaitFor([&] { return record.count("open") == 1; }));
    client.RequestLogin("10.0.0.5", "ann", "s3cret-pw");
    client.RequestSecureLogin("10.0.0.6", "bob", "s3cret-pw", "dG9rZW4=", "Y2xpZW50");
    // Both logins must have reached the peer before the client stops, or the second could be lost
    // with the link. They arrive in the order sent, so index 0 is the plain login and index 1 the
    // secure one.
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
    // The length is fixed: a password of nine characters still fills 80 bytes. The assertion is
    // fatal because the loop below depends on these bytes.
    ASSERT_EQ(scrambled.size(), 80u);
    std::string unscrambled;
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
        // XOR with the same key byte undoes the scrambling. The key is used from its lowest byte
        // up and repeats every four bytes: i = 0, 1, 2, 3 shift it by 0, 8, 16 and 24 bits, and i
        // = 4 starts again at 0. The cast to char keeps only the low eight bits of the result.
        const auto byte = static_cast<char>(scrambled[i] ^ (QM::kInsecureLoginScrambleKey >> (8 * (i % 4))));
        // A zero after unscrambling ends the password. Without the break the rest of the 80 bytes
        // would be appended too, since a std::string can hold zeros, and the comparison would
        // fail.
        if (byte == '\0') break;
        unscrambled += byte;
    }
    EXPECT_EQ(unscrambled, "s3cret-pw");
    // The match is literal, so the two spaces and the quotes around the name are part of what is
    // expected. It also shows that the capture works, without which the next check would prove
    // nothing.
    EXPECT_TRUE(log.contains(R"(Sending Log In attempt for user  "ann")"));
    // Both logins use the same password, so this one search covers the plain and the secure
    // sender.
    EXPECT_FALSE(log.contains("s3cret-pw"));
}

TEST(RequestSenders, WithoutALinkNothingIsSentOrLogged) {
    LogCapture log;
    // No endpoint is set, so the client never tries to connect, and the test needs neither a peer
    // nor a wait.
    QuenbyApiClient client(FastTiming());
    client.ConnectIntercom("10.0.0.1");
    client.RequestEndpointInformation();
    client.SaveChangesToIntercom();
    // The filter keeps lines that contain the word, with matching case, so an empty result means
    // that neither the connect nor the save call left a line naming the intercom.
    EXPECT_TRUE(log.lines().filter("Intercom").isEmpty());
    // Checked separately because this line does not contain the word filtered for above.
    EXPECT_FALSE(log.contains("Requesting Quenby endpoint information"));
    client.Stop();
}

} // namespace
} // namespace tavro_desktopclient::testing

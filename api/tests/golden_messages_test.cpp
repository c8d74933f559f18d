// One row per message class: a received text, what the getters must give,
// and the JSON the message writes back.

#include <gtest/gtest.h>
#include <json/json.h>

#include <functional>

#include "api/change_messages.h"
#include "api/factory.h"
#include "api/file_messages.h"
#include "api/message_types.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "api/tests/test_support.h"

namespace {

using namespace QuenbyMessages;
using Bytes = std::vector<std::uint8_t>;

// Sends a table of received JSON texts through the factory, checks the getters of each message
// that comes out, and compares the JSON it writes back with the expected text. Rows() builds the
// table, As wraps a check so that it also proves the class, and the constants hold the long
// default records that several rows share. Two further tests cover texts that must be refused as
// unreadable and the resources a change request reaches. The rows are the place to see how each
// field treats a wrong, null or absent value.
struct GoldenRow {
    // Shown by SCOPED_TRACE when a check fails, so it should tell rows of the same class apart.
    const char* name;
    std::string received;
    // Takes the base class, so that a bare kind, which has no class of its own, can be checked by
    // a plain lambda without As.
    std::function<void(const TavroMessage&)> check;
    // Often differs from the received text: defaults are filled in, entries of the wrong kind are
    // gone and converted values appear in their final form, such as true for a received 1.
    std::string written;
};

// Casts to the class the factory must have built, then checks its getters.
template <class T>
std::function<void(const TavroMessage&)> As(std::function<void(const T&)> check) {
    // The check is captured by value because the returned function is stored in a row and runs
    // long after As has returned; a reference to the parameter would dangle.
    return [check](const TavroMessage& message) {
        const auto* typed = dynamic_cast<const T*>(&message);
        // A failed ASSERT returns from this lambda only, which keeps the check from running on a
        // null pointer. The test loop still goes on to compare the written JSON of the same row.
        ASSERT_NE(typed, nullptr) << "built as the wrong class";
        check(*typed);
    };
}

// What an intercom record writes when nothing was received for it. Counts are -1 rather than 0,
// resourceCounts is null, and capabilityConflicts is missing because an empty list is not written.
// A new field that is always written has to be added here and in the rows that spell the record
// out.
const std::string kDefaultInfo =
    R"({"intercomName": "", "intercomDescription": "", "deviceType": 0, "partnerIp": "", "ipAddress": "",
        "isUnicodeSupported": false, "usesSecondaryDescriptions": false, "uses32CharacterUnicodeDescriptions": false,
        "isAutotableSupported": false, "isLeaveListenActiveSupported": false, "isPPLKeyAssignmentSupported": false,
        "isPPLIKeyAssignmentSupported": false, "isCallKeyAssignmentSupported": false,
        "isStageAnnounceSupported": false, "isTrunkingActive": false, "frameCount": -1, "portCount": -1,
        "keyCountPerPage": -1, "inputAlphasEnabled": false, "talkLayerCount": -1,
        "isIntercomNameChangeSupported": false, "resourceCounts": null})";

// A resource read from an empty object. Both alpha sets are written as null when unset, whereas
// description, the scroll flags, latch and the colors are left out entirely.
const std::string kDefaultResource =
    R"({"resourceIndex": -1, "matrixIndex": -1, "resourceType": 255, "alphas": null, "trunkedAlphas": null,
        "nullified": false})";

// The statistics written when the received text has none: the two counters appear as 0 and the
// empty change lists are left out.
const std::string kNoStatistics = R"({"nameEditorChangeCount": 0, "pendingChangeCount": 0})";

// Builds the whole table anew on each call. In every row the text, the check and the written JSON
// belong together, so a changed default usually means editing both the check and the last text.
std::vector<GoldenRow> Rows() {
    return {
        // change control
        {"ChangeRequest defaults", R"({"messageType": 27})", As<ChangeRequest>([](const ChangeRequest& m) {
             // Without a type in the text the request gets 16, and the empty resource list leaves
             // no key in the written JSON.
             EXPECT_EQ(m.GetType(), 16);
             EXPECT_TRUE(m.GetResource().empty());
         }),
         R"({"messageType": 27, "type": 16})"},
        {"ChangeRequest skips non-objects",
         R"({"messageType": 27.0, "type": 2, "resource": [3, {"resourceIndex": 7}]})",
         As<ChangeRequest>([](const ChangeRequest& m) {
             // The message type arrives as 27.0 here: a real with a whole value still selects the
             // class, and it is written back as the integer 27.
             EXPECT_EQ(m.GetType(), 2);
             ASSERT_EQ(m.GetResource().size(), 1u);
             // The arguments are matrix, type, index, while Data::Resource takes index, matrix,
             // type. The received object has just an index of 7, so the other two keep their
             // defaults, -1 and 255.
             EXPECT_EQ(m.GetResource()[0], Data::ResourceAddress(-1, 255, 7));
         }),
         R"({"messageType": 27, "type": 2, "resource": [{"matrixIndex": -1, "resourceType": 255, "resourceIndex": 7}]})"},
        {"ChangeResponse", R"({"messageType": 43, "status": 1, "type": 0, "changeStatistics": {"resourceChanges":
            [{"resourceAddress": {"matrixIndex": 2, "resourceType": 1, "resourceIndex": 5}, "pendingChangeCount": 3}],
            "resourceTypeChanges": [{"resourceType": 1, "pendingChangeCount": 3}, 9], "pendingChangeCount": 3}})",
         As<ChangeResponse>([](const ChangeResponse& m) {
             EXPECT_EQ(m.GetStatus(), 1);
             EXPECT_EQ(m.GetType(), 0);
             // The received text has no such count at its top level; the 3 comes from inside
             // changeStatistics.
             EXPECT_EQ(m.GetPendingChangeCount(), 3);
             // The stray 9 in the list is skipped, leaving one entry, and it does not come back in
             // the written JSON.
             EXPECT_EQ(m.GetChangeStatistics().GetResourceTypeChanges().size(), 1u);
             // Looks up by resource type 1 and index 5, though the stored address is in matrix 2.
             // The result is a pointer into the statistics, so it is tested for null before use.
             const auto* change = m.GetChangeStatistics().FindResourceChange(1, 5);
             ASSERT_NE(change, nullptr);
             EXPECT_EQ(change->GetPendingChangeCount(), 3);
         }),
         R"({"messageType": 43, "status": 1, "type": 0, "changeStatistics": {"resourceChanges":
            [{"resourceAddress": {"matrixIndex": 2, "resourceType": 1, "resourceIndex": 5}, "pendingChangeCount": 3}],
            "resourceTypeChanges": [{"resourceType": 1, "pendingChangeCount": 3}],
            "nameEditorChangeCount": 0, "pendingChangeCount": 3}})"},
        {"PreviewChangesResponse", R"({"messageType": 26, "changes": {"change": [{"message": "a"}, {}]}})",
         As<PreviewChangesResponse>([](const PreviewChangesResponse& m) {
             // An empty object counts as a change with an empty message and keeps its place in the
             // list. A bare number in the same list is refused instead, as the unreadable texts
             // further down show.
             EXPECT_EQ(m.GetChanges(), (std::vector<std::string>{"a", ""}));
         }),
         R"({"messageType": 26, "changes": {"change": [{"message": "a"}, {"message": ""}]}})"},
        {"PreviewChangesResponse empty", R"({"messageType": 26})",
         As<PreviewChangesResponse>([](const PreviewChangesResponse& m) { EXPECT_TRUE(m.GetChanges().empty()); }),
         R"({"messageType": 26, "changes": null})"},
        {"UndoResponse", R"({"messageType": 22})",
         As<UndoResponse>([](const UndoResponse& m) { EXPECT_FALSE(m.GetUndoAvailable()); }),
         R"({"messageType": 22, "undoAvailable": false})"},
        {"RedoResponse", R"({"messageType": 24, "redoAvailable": 1})",
         As<RedoResponse>([](const RedoResponse& m) { EXPECT_TRUE(m.GetRedoAvailable()); }),
         R"({"messageType": 24, "redoAvailable": true})"},

        // setup files and workbooks
        {"OpenFileRequest empty bytes", R"({"messageType": 103, "data": "", "fileName": "a.cfg"})",
         As<OpenFileRequest>([](const OpenFileRequest& m) {
             // An empty text is valid Base64 for no bytes, and it is written back as an empty text
             // rather than null.
             EXPECT_TRUE(m.GetData().empty());
             EXPECT_EQ(m.GetFileName(), "a.cfg");
             EXPECT_EQ(m.GetRequestID(), 0);
         }),
         R"({"messageType": 103, "requestId": 0, "data": "", "fileName": "a.cfg"})"},
        {"OpenFileRequest bytes", R"({"messageType": 103, "requestId": 7, "data": "AQID"})",
         As<OpenFileRequest>([](const OpenFileRequest& m) {
             // Four Base64 characters carry 24 bits, so AQID gives exactly the three bytes 1, 2
             // and 3, with no padding.
             EXPECT_EQ(m.GetData(), (Bytes{1, 2, 3}));
             EXPECT_EQ(m.GetRequestID(), 7);
         }),
         R"({"messageType": 103, "requestId": 7, "data": "AQID", "fileName": ""})"},
        {"OpenFileResponse without a record", R"({"messageType": 104, "transferRequestResult": 2, "data": "x"})",
         As<OpenFileResponse>([](const OpenFileResponse& m) {
             EXPECT_EQ(m.GetTransferRequestResult(), 2);
             // The text "x" where a record belongs is treated as if no record had come: the
             // message is still built, and the full default record is written.
             EXPECT_EQ(m.GetData(), Data::IntercomInfo());
         }),
         R"({"messageType": 104, "requestId": 0, "transferRequestResult": 2, "data": )" + kDefaultInfo + "}"},
        {"SaveFileRequest", R"({"messageType": 108})", As<SaveFileRequest>([](const SaveFileRequest&) {}),
         R"({"messageType": 108, "requestId": 0})"},
        {"SaveFileResponse", R"({"messageType": 109, "requestId": 3, "result": 2, "data": "AAEC"})",
         As<SaveFileResponse>([](const SaveFileResponse& m) {
             EXPECT_EQ(m.GetRequestID(), 3);
             EXPECT_EQ(m.GetResult(), 2);
             // The first byte is zero, so this row would catch any step that treats the bytes as a
             // text ending at the first NUL.
             EXPECT_EQ(m.GetData(), (Bytes{0, 1, 2}));
         }),
         R"({"messageType": 109, "requestId": 3, "result": 2, "data": "AAEC"})"},
        {"MergeConfigurationFileRequest 1 is true", R"({"messageType": 110, "fileName": "m.cfg", "forceMerge": 1})",
         As<MergeConfigurationFileRequest>([](const MergeConfigurationFileRequest& m) {
             // The number 1 counts as true and is written as true. In the next row the text "true"
             // counts as false, without refusing the message.
             EXPECT_TRUE(m.GetForceMerge());
             EXPECT_EQ(m.GetFileName(), "m.cfg");
         }),
         R"({"messageType": 110, "requestId": 0, "data": "", "fileName": "m.cfg", "forceMerge": true})"},
        {"MergeConfigurationFileRequest text is not true", R"({"messageType": 110, "forceMerge": "true"})",
         As<MergeConfigurationFileRequest>(
             [](const MergeConfigurationFileRequest& m) { EXPECT_FALSE(m.GetForceMerge()); }),
         R"({"messageType": 110, "requestId": 0, "data": "", "fileName": "", "forceMerge": false})"},
        {"MergeConfigurationFileResponse",
         R"({"messageType": 111, "result": 3, "resourceChanges": [{"resourceIndex": 1, "matrixIndex": 0, "resourceType": 1}, "x"]})",
         As<MergeConfigurationFileResponse>([](const MergeConfigurationFileResponse& m) {
             EXPECT_EQ(m.GetResult(), 3);
             ASSERT_EQ(m.GetResourceChanges().size(), 1u);
             // Index 1, matrix 0, type 1; the text "x" beside it in the list is skipped.
             EXPECT_EQ(m.GetResourceChanges()[0], Data::Resource(1, 0, 1));
         }),
         R"({"messageType": 111, "requestId": 0, "changeStatistics": )" + kNoStatistics +
             R"(, "result": 3, "resourceChanges": [{"resourceIndex": 1, "matrixIndex": 0, "resourceType": 1,
                "alphas": null, "trunkedAlphas": null, "nullified": false}]})"},
        {"ExportExcelResponse", R"({"messageType": 19, "result": 1, "fileContents": "UEsDBA=="})",
         As<ExportExcelResponse>([](const ExportExcelResponse& m) {
             EXPECT_EQ(m.GetResult(), 1);
             // Eight characters with two padding signs give 4 bytes, and writing them back has to
             // restore the same padding.
             EXPECT_EQ(m.GetFileContents(), (Bytes{'P', 'K', 3, 4}));
         }),
         R"({"messageType": 19, "result": 1, "fileName": "", "fileContents": "UEsDBA=="})"},
        {"ImportExcelRequest number for bytes", R"({"messageType": 18, "fileContents": 5})",
         As<ImportExcelRequest>([](const ImportExcelRequest& m) {
             // A number in place of Base64 reads as no bytes. A text with a character that does
             // not belong in Base64 is treated differently and refuses the message, as the last
             // two unreadable texts show.
             EXPECT_TRUE(m.GetFileContents().empty());
             EXPECT_FALSE(m.GetForceASCIIToUppercase());
             EXPECT_FALSE(m.GetForceUnicodeToUppercase());
         }),
         R"({"messageType": 18, "fileContents": "", "forceASCIIToUppercase": false, "forceUnicodeToUppercase": false})"},

        // intercom selection and login
        {"UnsubscribeRequest defaults", R"({"messageType": 17})",
         As<UnsubscribeRequest>([](const UnsubscribeRequest& m) {
             // The defaults are -1 for the index and 255 for the type, so a request with neither
             // does not look like one for resource 0 of type 0.
             EXPECT_EQ(m.GetIndex(), -1);
             EXPECT_EQ(m.GetType(), 255);
         }),
         R"({"messageType": 17, "index": -1, "type": 255})"},
        {"SetIntercomRequest", R"({"messageType": 28, "intercomIP": "mockdata1"})",
         As<SetIntercomRequest>([](const SetIntercomRequest& m) { EXPECT_EQ(m.GetIntercomIP(), "mockdata1"); }),
         R"({"messageType": 28, "intercomIP": "mockdata1"})"},
        {"SetIntercomResponse", R"({"messageType": 29, "status": 4, "data": {"intercomName": "Main", "frameCount": "4",
            "portCount": 4.0, "isTrunkingActive": 1, "resourceCounts": {"ifbCount": 32, "isoCount": null},
            "capabilityConflicts": ["A", 5]}})",
         As<SetIntercomResponse>([](const SetIntercomResponse& m) {
             EXPECT_EQ(m.GetStatus(), 4);
             const auto& info = m.GetData();
             EXPECT_EQ(info.GetIntercomName(), "Main");
             // The text "4" is not converted to a number, so the count keeps its default of -1,
             // while the real 4.0 for the port count is taken as 4.
             EXPECT_EQ(info.GetFrameCount(), -1);
             EXPECT_EQ(info.GetPortCount(), 4);
             EXPECT_TRUE(info.GetIsTrunkingActive());
             EXPECT_EQ(info.GetResourceCounts().GetIfbCount(), 32);
             // A null count is the same as an absent one: it has no value and its key is missing
             // from the written record.
             EXPECT_FALSE(info.GetResourceCounts().GetIsoCount().has_value());
             // Scalars in this list become text, so 5 turns into "5" and is written with quotes. A
             // nested list in the same place makes the message unreadable.
             EXPECT_EQ(info.GetCapabilityConflicts(), (std::vector<std::string>{"A", "5"}));
         }),
         R"({"messageType": 29, "status": 4, "data": {"intercomName": "Main", "intercomDescription": "",
            "deviceType": 0, "partnerIp": "", "ipAddress": "", "isUnicodeSupported": false,
            "usesSecondaryDescriptions": false, "uses32CharacterUnicodeDescriptions": false,
            "isAutotableSupported": false, "isLeaveListenActiveSupported": false,
            "isPPLKeyAssignmentSupported": false, "isPPLIKeyAssignmentSupported": false,
            "isCallKeyAssignmentSupported": false, "isStageAnnounceSupported": false, "isTrunkingActive": true,
            "frameCount": -1, "portCount": 4, "keyCountPerPage": -1, "inputAlphasEnabled": false,
            "talkLayerCount": -1, "isIntercomNameChangeSupported": false, "resourceCounts": {"ifbCount": 32},
            "capabilityConflicts": ["A", "5"]}})"},
        {"OpenFileResponse with every count", R"({"messageType": 104, "data": {"resourceCounts": {"partyLineCount": 1,
            "ifbCount": 2, "ifbSpecialListCount": 3, "specialListCount": 4, "gpiOutputCount": 5, "isoCount": 6,
            "assignmentGroupCount": 7, "uplResourceCount": 8, "uplStatementCount": 9, "autoDialCount": 10,
            "gpiInputCount": 11, "interpanelDimCount": 12, "tramsel5032Count": 13}}})",
         As<OpenFileResponse>([](const OpenFileResponse& m) {
             // Every count in the text has its own value from 1 to 13, so two swapped keys would
             // show up in the written JSON, even for the counts without a getter check here.
             const auto counts = m.GetData().GetResourceCounts();
             EXPECT_EQ(counts.GetPartyLineCount(), 1);
             EXPECT_EQ(counts.GetAssignmentGroupCount(), 7);
             EXPECT_EQ(counts.GetTramsel5032Count(), 13);
         }),
         R"({"messageType": 104, "requestId": 0, "transferRequestResult": 0, "data": {"intercomName": "",
            "intercomDescription": "", "deviceType": 0, "partnerIp": "", "ipAddress": "", "isUnicodeSupported": false,
            "usesSecondaryDescriptions": false, "uses32CharacterUnicodeDescriptions": false,
            "isAutotableSupported": false, "isLeaveListenActiveSupported": false,
            "isPPLKeyAssignmentSupported": false, "isPPLIKeyAssignmentSupported": false,
            "isCallKeyAssignmentSupported": false, "isStageAnnounceSupported": false, "isTrunkingActive": false,
            "frameCount": -1, "portCount": -1, "keyCountPerPage": -1, "inputAlphasEnabled": false,
            "talkLayerCount": -1, "isIntercomNameChangeSupported": false, "resourceCounts": {"partyLineCount": 1,
            "ifbCount": 2, "ifbSpecialListCount": 3, "specialListCount": 4, "gpiOutputCount": 5, "isoCount": 6,
            "assignmentGroupCount": 7, "uplResourceCount": 8, "uplStatementCount": 9, "autoDialCount": 10,
            "gpiInputCount": 11, "interpanelDimCount": 12, "tramsel5032Count": 13}}})"},
        {"SetIntercomResponse with an array for data", R"({"messageType": 29, "data": []})",
         As<SetIntercomResponse>([](const SetIntercomResponse& m) { EXPECT_EQ(m.GetData(), Data::IntercomInfo()); }),
         R"({"messageType": 29, "status": 0, "data": )" + kDefaultInfo + "}"},
        {"IntercomStatusChanged",
         R"({"messageType": 30, "status": 2, "capabilitiesChanged": 1, "configStructureChanged": "yes"})",
         As<IntercomStatusChanged>([](const IntercomStatusChanged& m) {
             EXPECT_EQ(m.GetStatus(), 2);
             EXPECT_TRUE(m.GetCapabilitiesChanged());
             // The text "yes" gives false without an error, and pendingChangesPresent, which was
             // not received, is written as false too.
             EXPECT_FALSE(m.GetConfigStructureChanged());
         }),
         R"({"messageType": 30, "status": 2, "configStructureChanged": false, "capabilitiesChanged": true,
            "pendingChangesPresent": false})"},
        {"SetUsernameAuthorizationRequest", R"({"messageType": 31, "username": "op"})",
         As<SetUsernameAuthorizationRequest>(
             [](const SetUsernameAuthorizationRequest& m) { EXPECT_EQ(m.GetUsername(), "op"); }),
         R"({"messageType": 31, "username": "op"})"},
        {"SetUsernameAuthorizationResponse",
         R"({"messageType": 32, "username": "op", "token": "dA==", "clientLoginToken": "Yw==", "intercomIP": "10.0.0.5"})",
         As<SetUsernameAuthorizationResponse>([](const SetUsernameAuthorizationResponse& m) {
             EXPECT_EQ(m.GetUsername(), "op");
             // Both tokens stay the text that was received, even though they look like Base64;
             // they are not decoded, unlike the password of a LoginRequest.
             EXPECT_EQ(m.GetToken(), "dA==");
             EXPECT_EQ(m.GetClientLoginToken(), "Yw==");
             EXPECT_EQ(m.GetIntercomIP(), "10.0.0.5");
         }),
         R"({"messageType": 32, "username": "op", "token": "dA==", "clientLoginToken": "Yw==", "intercomIP": "10.0.0.5"})"},
        {"LoginRequest", R"({"messageType": 33, "isSecure": true, "username": "op",
            "password": "qZs+LnfWnPs2YfGwvWKTgQeC5O4=", "intercomIP": "10.0.0.5"})",
         As<LoginRequest>([](const LoginRequest& m) {
             EXPECT_TRUE(m.GetIsSecure());
             EXPECT_EQ(m.GetUsername(), "op");
             // The password is decoded to bytes: 28 characters with one padding sign make 7 groups
             // of 3 bytes, less one, so 20. Writing encodes it again to the same text.
             EXPECT_EQ(m.GetPasswordBytes().size(), 20u);
         }),
         R"({"messageType": 33, "isSecure": true, "username": "op", "password": "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=",
            "intercomIP": "10.0.0.5"})"},
        {"LoginResponse true is 1", R"({"messageType": 34, "loginStatus": true})",
         As<LoginResponse>([](const LoginResponse& m) { EXPECT_EQ(m.GetLoginStatus(), 1); }),
         R"({"messageType": 34, "loginStatus": 1, "intercomIP": ""})"},
        {"EndpointInformationResponse", R"({"messageType": 37, "applicationVersion": "2.1"})",
         As<EndpointInformationResponse>([](const EndpointInformationResponse& m) {
             EXPECT_EQ(m.GetApplicationVersion(), "2.1");
             // The text carries no API version, so the value comes from the class itself. When
             // that default changes, this check and the written text must change with it.
             EXPECT_EQ(m.GetQuenbyAPIVersion(), "0.86.14");
         }),
         R"({"messageType": 37, "applicationVersion": "2.1", "quenbyAPIVersion": "0.86.14"})"},

        // search, status, matrices, adapters, intercom name
        {"IntercomQueryResponse", R"({"messageType": 12, "detectedDevices": [7, {"name": "F1"}]})",
         As<IntercomQueryResponse>([](const IntercomQueryResponse& m) {
             // The 7 is skipped, so the device that remains is the first entry, although it was
             // second in the text.
             const auto devices = m.GetDetectedDevices();
             ASSERT_EQ(devices.size(), 1u);
             EXPECT_EQ(devices[0].GetName(), "F1");
             // Session and frame counts that were not received are -1, which keeps "not told"
             // apart from a real count of 0.
             EXPECT_EQ(devices[0].GetMaxSessions(), -1);
             EXPECT_EQ(devices[0].GetFrameId(), -1);
             EXPECT_FALSE(devices[0].GetSupported());
         }),
         R"({"messageType": 12, "detectedDevices": [{"ipAddress": "", "deviceType": 0, "isActive": false,
            "maxSessions": -1, "availableSessions": -1, "ipPartner": "", "name": "F1", "description": "",
            "frameId": -1, "frameCount": -1, "supported": false}]})"},
        {"IntercomQueryResponse empty", R"({"messageType": 12, "detectedDevices": []})",
         As<IntercomQueryResponse>([](const IntercomQueryResponse& m) { EXPECT_TRUE(m.GetDetectedDevices().empty()); }),
         R"({"messageType": 12})"},
        {"MessageResponse",
         R"({"messageType": 14, "status": 5.0, "errorMessage": "Connection issues, timeout reached."})",
         As<MessageResponse>([](const MessageResponse& m) {
             // A real with a whole value is accepted as an integer. The next row sends the text
             // "5", which is not, and gets the default 0.
             EXPECT_EQ(m.GetStatus(), 5);
             EXPECT_EQ(m.GetErrorMessage(), "Connection issues, timeout reached.");
         }),
         R"({"messageType": 14, "status": 5, "errorMessage": "Connection issues, timeout reached."})"},
        {"MessageResponse text status", R"({"messageType": 14, "status": "5"})",
         As<MessageResponse>([](const MessageResponse& m) { EXPECT_EQ(m.GetStatus(), 0); }),
         R"({"messageType": 14, "status": 0, "errorMessage": ""})"},
        {"MatrixListResponse",
         R"({"messageType": 39, "matrix": [{"matrixIndex": 1, "alphas": {"alpha8": "MAIN"}}, {}]})",
         As<MatrixListResponse>([](const MatrixListResponse& m) {
             ASSERT_EQ(m.GetMatrices().size(), 2u);
             // Alphas are picked by number: 1 is alpha4, 2 is alpha6, 3 is alpha8 and 4 is
             // alpha8U, as the resource update rows also show.
             EXPECT_EQ(m.GetMatrices()[0].GetAlpha(3).text, "MAIN");
             // The empty object is kept as a matrix with index 0, whereas a resource without an
             // index gets -1.
             EXPECT_EQ(m.GetMatrices()[1].GetMatrixIndex(), 0);
         }),
         R"({"messageType": 39, "matrix": [{"matrixIndex": 1, "alphas": {"alpha8": "MAIN"}},
            {"matrixIndex": 0, "alphas": null}]})"},
        {"NetworkAdaptersResponse",
         R"({"messageType": 9, "adapters": {"eth0": "10.0.0.2", "x": 5, "y": true, "z": null}})",
         As<NetworkAdaptersResponse>([](const NetworkAdaptersResponse& m) {
             // Values of any scalar kind become text: 5 gives "5", true gives "true" and null
             // gives an empty text with its key kept. A list as a value refuses the message
             // instead.
             const std::map<std::string, std::string> expected{
                 {"eth0", "10.0.0.2"}, {"x", "5"}, {"y", "true"}, {"z", ""}};
             EXPECT_EQ(m.GetAdapters(), expected);
         }),
         R"({"messageType": 9, "selectedAdapter": "", "adapters": {"eth0": "10.0.0.2", "x": "5", "y": "true", "z": ""}})"},
        {"NetworkAdaptersResponse array", R"({"messageType": 9, "adapters": []})",
         As<NetworkAdaptersResponse>([](const NetworkAdaptersResponse& m) { EXPECT_TRUE(m.GetAdapters().empty()); }),
         R"({"messageType": 9, "selectedAdapter": "", "adapters": null})"},
        {"SetNetworkAdapter", R"({"messageType": 10, "adapterName": "eth0", "adapterIP": "10.0.0.2"})",
         As<SetNetworkAdapter>([](const SetNetworkAdapter& m) {
             EXPECT_EQ(m.GetAdapterName(), "eth0");
             EXPECT_EQ(m.GetAdapterIP(), "10.0.0.2");
         }),
         R"({"messageType": 10, "adapterName": "eth0", "adapterIP": "10.0.0.2"})"},
        {"IntercomNameResponse", R"({"messageType": 72, "alphas": {"alpha4": "AB", "alpha8U": "Ab"}})",
         As<IntercomNameResponse>([](const IntercomNameResponse& m) {
             EXPECT_EQ(m.GetAlphas().GetAlpha4().text, "AB");
             // alpha6 was not in the text, so it holds no value at all, and the written set names
             // just the two alphas received.
             EXPECT_FALSE(m.GetAlphas().GetAlpha6().text.has_value());
             EXPECT_EQ(m.GetAlphas().GetAlpha8U().text, "Ab");
         }),
         R"({"messageType": 72, "alphas": {"alpha4": "AB", "alpha8U": "Ab"}})"},
        {"IntercomNameChangeRequest", R"({"messageType": 73})",
         As<IntercomNameChangeRequest>(
             [](const IntercomNameChangeRequest& m) { EXPECT_EQ(m.GetAlphas(), AlphaSet()); }),
         R"({"messageType": 73, "alphas": null})"},
        {"IntercomNameChangeResponse text result", R"({"messageType": 74, "result": "0"})",
         As<IntercomNameChangeResponse>([](const IntercomNameChangeResponse& m) { EXPECT_EQ(m.GetResult(), 5); }),
         R"({"messageType": 74, "alphas": null, "result": 5})"},
        {"IntercomNameChangeResponse real result", R"({"messageType": 74, "result": 0.0})",
         As<IntercomNameChangeResponse>([](const IntercomNameChangeResponse& m) { EXPECT_EQ(m.GetResult(), 0); }),
         R"({"messageType": 74, "alphas": null, "result": 0})"},

        // resources
        {"ResourceListResponse", R"({"messageType": 2, "resource": [{"resourceIndex": 0, "resourceType": 0}, 5,
            {"resourceIndex": 1, "resourceType": 7}, {"resourceIndex": 2, "resourceType": 10},
            {"resourceIndex": 3, "resourceType": 13}]})",
         As<ResourceListResponse>([](const ResourceListResponse& m) {
             // Five entries were received, and the number 5 among them is skipped. The full list
             // keeps the resource of type 7, which shows up in none of the three filtered lists
             // checked below.
             EXPECT_EQ(m.GetResource().size(), 4u);
             ASSERT_EQ(m.GetMatrixResources().size(), 1u);
             // The filtered lists go by resource type: 0 lands here, 13 in the assignment groups
             // and 10 in the input alphas. Each resource in the text has its own index, so the
             // index proves which one was picked.
             EXPECT_EQ(m.GetMatrixResources()[0].GetResourceIndex(), 0);
             ASSERT_EQ(m.GetAssignmentGroupResources().size(), 1u);
             EXPECT_EQ(m.GetAssignmentGroupResources()[0].GetResourceIndex(), 3);
             ASSERT_EQ(m.GetInputAlphaResources().size(), 1u);
             EXPECT_EQ(m.GetInputAlphaResources()[0].GetResourceIndex(), 2);
         }),
         R"({"messageType": 2, "resource": [
            {"resourceIndex": 0, "matrixIndex": -1, "resourceType": 0, "alphas": null, "trunkedAlphas": null, "nullified": false},
            {"resourceIndex": 1, "matrixIndex": -1, "resourceType": 7, "alphas": null, "trunkedAlphas": null, "nullified": false},
            {"resourceIndex": 2, "matrixIndex": -1, "resourceType": 10, "alphas": null, "trunkedAlphas": null, "nullified": false},
            {"resourceIndex": 3, "matrixIndex": -1, "resourceType": 13, "alphas": null, "trunkedAlphas": null, "nullified": false}]})"},
        {"ResourceListResponse object for list", R"({"messageType": 2, "resource": {}})",
         As<ResourceListResponse>([](const ResourceListResponse& m) { EXPECT_TRUE(m.GetResource().empty()); }),
         R"({"messageType": 2})"},
        {"ResourceUpdate", R"({"messageType": 4, "resourceUpdate": {"resourceIndex": 3, "matrixIndex": 0,
            "resourceType": true, "alphas": {"alpha4": 12, "alpha6": null, "alpha4IsDuplicate": 0},
            "description": "Desk", "scrollLocal": {"isEnabled": true, "isSet": false},
            "scrollTrunk": {"isEnabled": 1, "isSet": 0}, "latch": {"isEnabled": true}, "nullified": 2}})",
         As<ResourceUpdate>([](const ResourceUpdate& m) {
             const auto& r = m.GetResourceUpdate();
             // Integer fields accept booleans, so true becomes 1 and is written as the number.
             EXPECT_EQ(r.GetResourceType(), 1);
             EXPECT_EQ(r.GetAlpha(1).text, "12");
             EXPECT_EQ(r.GetAlpha(1).isDuplicate, false);
             // Null and absent differ for alphas: the null alpha6 becomes an empty text that is
             // written back, while alpha8, checked next, was never received and has no value.
             EXPECT_EQ(r.GetAlpha(2).text, "");
             EXPECT_FALSE(r.GetAlpha(3).text.has_value());
             EXPECT_EQ(r.GetDescription(), "Desk");
             EXPECT_EQ(r.GetScrollLocal(), Data::EnabledFlag(true, false));
             // The two parts of a flag must be real booleans. With 1 and 0 the whole flag is
             // dropped, although nullified below accepts a number.
             EXPECT_FALSE(r.GetScrollTrunk().has_value());
             // A flag with isEnabled but no isSet is incomplete and is dropped as a whole, not
             // filled in with false.
             EXPECT_FALSE(r.GetLatch().has_value());
             // Any doubt about numbers other than 1 is settled here: 2 counts as true.
             EXPECT_TRUE(r.GetNullified());
         }),
         R"({"messageType": 4, "resourceUpdate": {"resourceIndex": 3, "matrixIndex": 0, "resourceType": 1,
            "alphas": {"alpha4": "12", "alpha4IsDuplicate": false, "alpha6": ""}, "trunkedAlphas": null,
            "description": "Desk", "scrollLocal": {"isEnabled": true, "isSet": false}, "nullified": true}})"},
        {"ResourceUpdate with every key", R"({"messageType": 4, "resourceUpdate": {"resourceIndex": 5, "matrixIndex": 1,
            "resourceType": 2, "alphas": {"alpha4": "A4", "alpha6": "A6", "alpha8": "A8", "alpha8U": "A8U",
            "alpha6IsDuplicate": true, "alpha8UIsDuplicate": false},
            "trunkedAlphas": {"alpha4": "T4", "alpha8IsDuplicate": true}, "description": "D", "descriptionEx": "DX",
            "scrollLocal": {"isEnabled": true, "isSet": true}, "scrollTrunk": {"isEnabled": false, "isSet": true},
            "scrollTesselEdit": {"isEnabled": true, "isSet": false}, "scrollTramselTovin": {"isEnabled": false, "isSet": false},
            "latch": {"isEnabled": true, "isSet": true}, "textColor": "#FFFFFF", "backgroundColor": 255,
            "nullified": false}})",
         As<ResourceUpdate>([](const ResourceUpdate& m) {
             const auto& r = m.GetResourceUpdate();
             EXPECT_EQ(r.GetAlpha(4).text, "A8U");
             EXPECT_EQ(r.GetAlpha(2).isDuplicate, true);
             EXPECT_EQ(r.GetTrunkedAlpha(3).isDuplicate, true);
             // A duplicate mark can stand without a text for its alpha. The mark is written back
             // alone, with no empty alpha8 beside it.
             EXPECT_FALSE(r.GetTrunkedAlpha(3).text.has_value());
             EXPECT_EQ(r.GetDescriptionEx(), "DX");
             EXPECT_EQ(r.GetScrollTrunk(), Data::EnabledFlag(false, true));
             EXPECT_EQ(r.GetScrollTesselEdit(), Data::EnabledFlag(true, false));
             EXPECT_EQ(r.GetScrollTramselTovin(), Data::EnabledFlag(false, false));
             EXPECT_EQ(r.GetLatch(), Data::EnabledFlag(true, true));
             EXPECT_EQ(r.GetTextColor(), "#FFFFFF");
             // Colors are texts, so the number 255 is read as "255" and written back with quotes.
             EXPECT_EQ(r.GetBackgroundColor(), "255");
         }),
         R"({"messageType": 4, "resourceUpdate": {"resourceIndex": 5, "matrixIndex": 1,
            "resourceType": 2, "alphas": {"alpha4": "A4", "alpha6": "A6", "alpha8": "A8", "alpha8U": "A8U",
            "alpha6IsDuplicate": true, "alpha8UIsDuplicate": false},
            "trunkedAlphas": {"alpha4": "T4", "alpha8IsDuplicate": true}, "description": "D", "descriptionEx": "DX",
            "scrollLocal": {"isEnabled": true, "isSet": true}, "scrollTrunk": {"isEnabled": false, "isSet": true},
            "scrollTesselEdit": {"isEnabled": true, "isSet": false}, "scrollTramselTovin": {"isEnabled": false, "isSet": false},
            "latch": {"isEnabled": true, "isSet": true}, "textColor": "#FFFFFF", "backgroundColor": "255",
            "nullified": false}})"},
        {"MatrixResourceUpdate", R"({"messageType": 45})",
         As<MatrixResourceUpdate>([](const MatrixResourceUpdate& m) { EXPECT_EQ(m.GetMatrix(), Data::MatrixInfo(0)); }),
         R"({"messageType": 45, "matrix": {"matrixIndex": 0, "alphas": null}})"},
        {"ResourceChangeRequest empty", R"({"messageType": 48})",
         As<ResourceChangeRequest>([](const ResourceChangeRequest& m) { EXPECT_TRUE(m.GetResource().empty()); }),
         R"({"messageType": 48})"},
        {"ResourceChangeResponse", R"({"messageType": 49, "resourceChange": [{"pendingChangeCount": 2,
            "changeResult": [{"param": 6}], "resource": {"resourceIndex": 4, "matrixIndex": 0, "resourceType": 1,
            "alphas": {"alpha8": "LONGNAME"}}}]})",
         As<ResourceChangeResponse>([](const ResourceChangeResponse& m) {
             // No result was received, and the default is 4 rather than 0, so a reply without one
             // is not taken for result 0.
             EXPECT_EQ(m.GetResult(), 4);
             ASSERT_EQ(m.GetResourceChange().size(), 1u);
             const auto& result = m.GetResourceChange()[0];
             EXPECT_EQ(result.GetPendingChangeCount(), 2);
             ASSERT_EQ(result.GetChangeResult().size(), 1u);
             // The received entry names just its param, 6; the warning is filled in as 0 and
             // written.
             EXPECT_EQ(result.GetChangeResult()[0], ResourceChangeWarning(6, 0));
             EXPECT_EQ(result.GetResource().GetAlpha(3).text, "LONGNAME");
         }),
         R"({"messageType": 49, "changeStatistics": )" + kNoStatistics + R"(, "result": 4, "resourceChange": [
            {"pendingChangeCount": 2, "changeResult": [{"param": 6, "warning": 0}], "resource": {"resourceIndex": 4,
             "matrixIndex": 0, "resourceType": 1, "alphas": {"alpha8": "LONGNAME"}, "trunkedAlphas": null,
             "nullified": false}}]})"},
        {"ResourceResetRequest",
         R"({"messageType": 105, "resource": [{"resourceIndex": 9, "matrixIndex": 0, "resourceType": 2}]})",
         As<ResourceResetRequest>([](const ResourceResetRequest& m) {
             ASSERT_EQ(m.GetResource().size(), 1u);
             // The same index 9, matrix 0 and type 2 as in the text, in the argument order of
             // Data::Resource.
             EXPECT_EQ(m.GetResource()[0], Data::Resource(9, 0, 2));
         }),
         R"({"messageType": 105, "resource": [{"resourceIndex": 9, "matrixIndex": 0, "resourceType": 2,
            "alphas": null, "trunkedAlphas": null, "nullified": false}]})"},
        {"DuplicateAlphaCheckRequest without resource", R"({"messageType": 106, "resource": 5})",
         As<DuplicateAlphaCheckRequest>(
             [](const DuplicateAlphaCheckRequest& m) { EXPECT_FALSE(m.GetResource().has_value()); }),
         R"({"messageType": 106})"},
        {"DuplicateAlphaCheckRequest default resource", R"({"messageType": 106, "resource": {}})",
         As<DuplicateAlphaCheckRequest>(
             [](const DuplicateAlphaCheckRequest& m) { EXPECT_EQ(m.GetResource(), Data::Resource()); }),
         R"({"messageType": 106, "resource": )" + kDefaultResource + "}"},
        {"DuplicateAlphaCheckResponse", R"({"messageType": 107, "resource": {"resourceIndex": 1, "matrixIndex": 0,
            "resourceType": 1, "alphas": {"alpha8": "A", "alpha8IsDuplicate": true}}, "duplicate": [{}]})",
         As<DuplicateAlphaCheckResponse>([](const DuplicateAlphaCheckResponse& m) {
             ASSERT_TRUE(m.GetResource().has_value());
             // The duplicate mark sits on the alpha itself, next to its text, so the receiver can
             // tell which of the names clashed.
             EXPECT_EQ(m.GetResource()->GetAlpha(3).isDuplicate, true);
             // The empty object still counts as one entry, a resource with all its defaults; only
             // non-objects are skipped in such lists.
             EXPECT_EQ(m.GetDuplicate(), std::vector<Data::Resource>{Data::Resource()});
         }),
         R"({"messageType": 107, "resource": {"resourceIndex": 1, "matrixIndex": 0, "resourceType": 1,
            "alphas": {"alpha8": "A", "alpha8IsDuplicate": true}, "trunkedAlphas": null, "nullified": false},
            "duplicate": [)" +
             kDefaultResource + "]}"},

        // bare kinds
        {"bare kind ignores other keys", R"({"messageType": 25, "changes": 1})",
         [](const TavroMessage& m) {
             // typeid compares the exact class, so a derived message would fail here, while a
             // dynamic_cast to the base would accept it. The "changes" key is ignored and not
             // written back.
             EXPECT_EQ(typeid(m), typeid(TavroMessage));
             EXPECT_EQ(m.GetMessageType(), 25);
         },
         R"({"messageType": 25})"},
        {"false is the bare kind 0", R"({"messageType": false})",
         [](const TavroMessage& m) {
             // The boolean false is taken as the number 0, a valid message type, so the message is
             // built and written with 0.
             EXPECT_EQ(typeid(m), typeid(TavroMessage));
             EXPECT_EQ(m.GetMessageType(), 0);
         },
         R"({"messageType": 0})"},
        {"export request is built bare", R"({"messageType": 20})",
         [](const TavroMessage& m) { EXPECT_EQ(m.GetMessageType(), 20); }, R"({"messageType": 20})"},
    };
}

// Runs each row through reading, checking and writing. A text that gives no message ends the whole
// test at the ASSERT, so later rows are not tried; a wrong getter or a wrong written text lets the
// loop go on.
TEST(GoldenMessages, ReadCheckAndWriteBack) {
    for (const auto& row : Rows()) {
        SCOPED_TRACE(row.name);
        // Passed to the factory to receive the reason, which the ASSERT below prints by name when
        // no message came back.
        ReadFailure failure = ReadFailure::None;
        const auto message = CreateQuenbyMessage(ApiTest::Parse(row.received), failure);
        ASSERT_NE(message, nullptr) << ReadFailureName(failure);
        row.check(*message);
        // Both sides go through the canonical form, so line breaks and spacing in the expected
        // texts do not count, but a missing, extra or changed key does.
        EXPECT_EQ(ApiTest::Canonical(message->ToJson()), ApiTest::CanonicalText(row.written));
        ApiTest::ExpectSentAsTree(*message);
    }
}

// What a reader cannot take makes the message unreadable, never an exception.
TEST(GoldenMessages, ReadErrorsMakeTheMessageUnreadable) {
    // These texts are all well-formed JSON, and the fault lies in one field: a container or a bare
    // number where a text or record belongs, a text for a strict integer or boolean, or
    // 3000000000, which is above the 32-bit limit of 2147483647. The last two put a NUL and a line
    // break inside Base64; in a raw string the escapes reach the JSON parser as written, and the
    // parser turns them into those characters.
    const char* unreadable[] = {
        R"({"messageType": 4, "resourceUpdate": {"alphas": {"alpha4": []}}})",
        R"({"messageType": 4, "resourceUpdate": {"trunkedAlphas": {"alpha6IsDuplicate": "yes"}}})",
        R"({"messageType": 49, "resourceChange": [{"changeResult": [{"param": "1"}]}]})",
        R"({"messageType": 49, "resourceChange": [{"changeResult": [{"warning": 3000000000}]}]})",
        R"({"messageType": 49, "resourceChange": [{"resource": "x"}]})",
        R"({"messageType": 29, "data": {"capabilityConflicts": [[1]]}})",
        R"({"messageType": 9, "adapters": {"eth0": [1]}})",
        R"({"messageType": 26, "changes": {"change": [5]}})",
        R"({"messageType": 26, "changes": {"change": {"a": 1}}})",
        R"({"messageType": 26, "changes": {"change": [{"message": {}}]}})",
        R"({"messageType": 103, "data": "AQ\u0000I"})",
        R"({"messageType": 18, "fileContents": "UEsDBA=\n="})",
    };
    for (const char* text : unreadable) {
        // Declared inside the loop, so a reason left over from the previous text cannot satisfy
        // the check below.
        ReadFailure failure = ReadFailure::None;
        EXPECT_EQ(CreateQuenbyMessage(ApiTest::Parse(text), failure), nullptr) << text;
        // The reason matters as well as the null result: the text has parsed and its type is
        // known, so the answer must be Unreadable and not another failure.
        EXPECT_EQ(failure, ReadFailure::Unreadable) << text;
    }
    // A null resource of a change result is the default resource, not an error.
    EXPECT_NE(CreateQuenbyMessage(ApiTest::Parse(R"({"messageType": 49, "resourceChange": [{"resource": null}]})")),
              nullptr);
}

// Which resources a change request reaches: a change of everything reaches
// every type, a resource-specific one only the types it lists.
TEST(GoldenMessages, ChangeRequestCoverage) {
    // Each row holds a request type, the addresses listed as matrix, type, index, and the two
    // expected answers. Covering and listing are separate: type 1 with {0, 1, 7} covers ports
    // without listing port 7, and types 4 and 6 with {0, 0, 7} list port 7 without covering ports.
    const struct {
        int type;
        std::vector<Data::ResourceAddress> resources;
        // The expected answer for resource type 0 as a whole. In these rows it is true for request
        // types 0, 1 and 2, whatever they list, and false for 3, 4, 6 and 16.
        bool coversPorts;
        // The expected answer for one resource, which depends on the address list: {0, 0, 7}
        // matches, {0, 1, 7} has the wrong type and {1, 0, 7} the wrong matrix.
        bool listsPort7;
    } rows[] = {
        {0, {}, true, false},           {1, {{0, 1, 7}}, true, false}, {2, {{0, 1, 7}, {0, 0, 7}}, true, true},
        {3, {{0, 1, 7}}, false, false}, {2, {{1, 0, 7}}, true, false}, // another matrix's port 7 is not port 7
        {6, {{0, 0, 7}}, false, true},  {4, {{0, 0, 7}}, false, true}, {16, {}, false, false},
    };
    for (const auto& row : rows) {
        ChangeRequest request(row.type);
        // Replaces the empty list of the new request; for types 0 and 16 the row's list is empty
        // as well, so those rows test the type alone.
        request.SetResource(row.resources);
        SCOPED_TRACE(row.type);
        EXPECT_EQ(request.CoversResourceType(0), row.coversPorts);
        // No matrix is passed to say which port 7 is meant, so the row with matrix 1 pins down
        // that another matrix does not match.
        EXPECT_EQ(request.ListsResource(0, 7), row.listsPort7);
    }
}

} // namespace

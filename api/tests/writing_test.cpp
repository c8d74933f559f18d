// What senders build: constructors, defaults and the shape of written JSON.

#include <gtest/gtest.h>
#include <json/json.h>

#include <memory>

#include "api/change_messages.h"
#include "api/file_messages.h"
#include "api/log_text.h"
#include "api/query_messages.h"
#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "api/tests/test_support.h"

namespace {

using namespace QuenbyMessages;
using ApiTest::Canonical;

// The request id is a part of the object itself: a copy must write its own.
TEST(Writing, CopyOfASelfSerialisingMessageWritesItsOwnRequestId) {
    // Held by pointer so that it can be destroyed before the copies are written. A copy that still
    // pointed into the original would then read freed memory instead of passing by luck.
    auto original = std::make_unique<SaveFileResponse>();
    original->SetRequestID(5);
    SaveFileResponse copy(*original);
    SaveFileResponse assigned;
    assigned = *original;
    original.reset();
    // Set after the original is gone, and to another number than 5, so a request id shared between
    // the two copies would show in one of the checks below.
    copy.SetRequestID(6);
    const Json::Value& copyJson = copy.ToJson();
    const Json::Value& assignedJson = assigned.ToJson();
    EXPECT_NE(&copyJson, &assignedJson); // copies do not share one JSON tree
    EXPECT_EQ(copyJson["requestId"].asInt(), 6);
    EXPECT_EQ(assignedJson["requestId"].asInt(), 5);
}

TEST(Writing, BareAndSelfSerialisingMessages) {
    TavroMessage bare(21);
    // Both sides pass through the same compact writer, and the JSON library keeps members sorted
    // by name, so spacing and member order in the expected texts do not matter.
    EXPECT_EQ(Canonical(bare.ToJson()), ApiTest::CanonicalText(R"({"messageType": 21})"));
    SaveFileRequest save;
    save.SetRequestID(4);
    EXPECT_EQ(save.ToText(), "SaveFileRequest{requestId: 4}");
    // Zero is a value like any other here: the id is still written, not left out as unset.
    save.SetRequestID(0);
    EXPECT_EQ(Canonical(save.ToJson()), ApiTest::CanonicalText(R"({"messageType": 108, "requestId": 0})"));
    ExportExcelRequest exportRequest;
    EXPECT_EQ(Canonical(exportRequest.ToJson()), ApiTest::CanonicalText(R"({"messageType": 20})"));
}

TEST(Writing, ChangeResponseCopiesItsRequest) {
    ChangeRequest request(QuenbyAPI::ChangeType::RESOURCE_SPECIFIC);
    // The two-number address is resource type, then index; the matrix is 0, as the expected text
    // shows.
    request.SetResource({Data::ResourceAddress(1, 4), Data::ResourceAddress(2, 9)});
    EXPECT_EQ(Canonical(request.ToJson()), ApiTest::CanonicalText(R"({"messageType": 27, "type": 2, "resource": [
                  {"matrixIndex": 0, "resourceType": 1, "resourceIndex": 4},
                  {"matrixIndex": 0, "resourceType": 2, "resourceIndex": 9}]})"));

    // The type and the resource list come over from the request, but the message type is the
    // response's own (43, not 27). Status and both change counts start at 0 and are written even
    // so.
    ChangeResponse response(request);
    EXPECT_EQ(Canonical(response.ToJson()),
              ApiTest::CanonicalText(R"({"messageType": 43, "status": 0, "type": 2, "changeStatistics":
                  {"nameEditorChangeCount": 0, "pendingChangeCount": 0}, "resource": [
                  {"matrixIndex": 0, "resourceType": 1, "resourceIndex": 4},
                  {"matrixIndex": 0, "resourceType": 2, "resourceIndex": 9}]})"));
}

// Writing twice gives the same object; lists are not appended again.
TEST(Writing, ToJsonTwiceGivesTheSameObject) {
    ChangeRequest request(2);
    request.SetResource({Data::ResourceAddress(1, 4), Data::ResourceAddress(2, 9)});
    // Kept as text, because ToJson may hand back a reference to a tree the message holds;
    // comparing two such references would compare the tree with itself.
    const std::string first = Canonical(request.ToJson());
    EXPECT_EQ(Canonical(request.ToJson()), first);
    // This is the third write, so a list that was appended to would hold 4 or 6 entries by now.
    EXPECT_EQ(request.ToJson()["resource"].size(), 2u);
}

TEST(Writing, ChangeStatisticsFindsAndAddsResourceChanges) {
    Data::ChangeStatistics statistics;
    // Nothing matches in an empty list, so an entry for type 1, index 5 is added with a count of 0
    // and matrix 0.
    auto& added = statistics.GetOrAddResourceChange(1, 5);
    EXPECT_EQ(added, Data::ResourceChangeCount(1, 5, 0));
    EXPECT_EQ(added.GetResourceAddress().GetMatrixIndex(), 0);

    Data::ChangeStatistics held;
    held.GetResourceChanges().emplace_back();
    // With three numbers the matrix comes first: matrix 2, type 1, index 5.
    held.GetResourceChanges()[0].SetResourceAddress(Data::ResourceAddress(2, 1, 5));
    held.GetResourceChanges()[0].SetPendingChangeCount(4);
    // Addresses are compared, not values: the call must give back the entry in the list itself, so
    // that a caller's change to it reaches the statistics.
    EXPECT_EQ(&held.GetOrAddResourceChange(1, 5), &held.GetResourceChanges()[0]); // the matrix is not compared
    EXPECT_EQ(held.GetResourceChanges().size(), 1u);
    // Looking up without adding reports a missing entry as null, so callers must check the result.
    EXPECT_EQ(held.FindResourceChange(1, 6), nullptr);
}

TEST(Writing, ResourceWritesOnlyWhatIsSet) {
    Data::Resource name(12, 0, 1);
    // Slot 3 is the one written as "alpha8".
    name.GetAlphas().SetAlpha(3, "NEWNAME");
    Json::Value out;
    // A resource writes into a value given by the caller, while messages return their own tree.
    // Not everything unset is dropped: "trunkedAlphas" is written as null and "nullified" as
    // false, whereas the description and the flags are left out.
    name.ToJson(out);
    EXPECT_EQ(Canonical(out), ApiTest::CanonicalText(R"({"resourceIndex": 12, "matrixIndex": 0, "resourceType": 1,
        "alphas": {"alpha8": "NEWNAME"}, "trunkedAlphas": null, "nullified": false})"));

    ResourceChangeRequest empty;
    EXPECT_EQ(Canonical(empty.ToJson()), ApiTest::CanonicalText(R"({"messageType": 48})"));

    DuplicateAlphaCheckRequest check;
    EXPECT_EQ(Canonical(check.ToJson()), ApiTest::CanonicalText(R"({"messageType": 106})"));
    // A default resource still counts as set, and the response built from the request must carry
    // it over rather than treat it as missing.
    check.SetResource(Data::Resource());
    DuplicateAlphaCheckResponse answer(check);
    EXPECT_TRUE(answer.GetResource().has_value());
}

TEST(Writing, EndpointReportsTheLibraryVersion) {
    EndpointInformationResponse response;
    // The API version is not set here, yet it must be in the text. The expected number is a
    // literal, so it has to change together with the library's version.
    response.SetApplicationVersion("1.0");
    EXPECT_EQ(
        Canonical(response.ToJson()),
        ApiTest::CanonicalText(R"({"messageType": 37, "applicationVersion": "1.0", "quenbyAPIVersion": "0.86.14"})"));
}

TEST(Writing, ByteFieldsAreBase64) {
    OpenFileRequest open;
    // Three bytes make one base64 group of four characters, without padding.
    open.GetData() = {'a', 'b', 'c'};
    open.SetFileName("x.cfg");
    EXPECT_EQ(Canonical(open.ToJson()),
              ApiTest::CanonicalText(R"({"messageType": 103, "requestId": 0, "data": "YWJj", "fileName": "x.cfg"})"));

    SetUsernameAuthorizationResponse tokens;
    tokens.SetToken(std::vector<std::uint8_t>(24, 0xff));
    // The getter gives the encoded text, not the bytes: 24 bytes are 8 groups of 3, so 32
    // characters.
    EXPECT_EQ(tokens.GetToken().size(), 32u);
    tokens.SetClientLoginToken(std::vector<std::uint8_t>(20, 1));
    // 20 bytes are 6 full groups and 2 bytes left over, so 7 groups of 4 characters, the last one
    // padded with a single '='.
    EXPECT_EQ(tokens.GetClientLoginToken().size(), 28u);
    EXPECT_EQ(tokens.GetClientLoginToken().back(), '=');
}

TEST(Writing, AdaptersAndNamesWriteNullWhenEmpty) {
    NetworkAdaptersResponse adapters;
    // An empty adapter table is written as null, not as an empty object.
    EXPECT_TRUE(adapters.ToJson()["adapters"].isNull());
    adapters.SetAdapters({{"b", "10.0.0.2"}, {"a", "10.0.0.1"}});
    EXPECT_EQ(Canonical(adapters.ToJson()),
              ApiTest::CanonicalText(
                  R"({"messageType": 9, "selectedAdapter": "", "adapters": {"a": "10.0.0.1", "b": "10.0.0.2"}})"));

    AlphaSet name;
    name.SetAlpha8U("Ünïcode");
    // The result of 5 in the expected text is not set here; it is what this constructor gives.
    IntercomNameChangeResponse changed(name);
    EXPECT_EQ(Canonical(changed.ToJson()),
              ApiTest::CanonicalText(R"({"messageType": 74, "alphas": {"alpha8U": "Ünïcode"}, "result": 5})"));
}

TEST(Writing, TextFormRedactsSecretsAndEscapesControls) {
    LoginRequest login(false);
    // A raw line break in a user name would start a new line in a log, so the text form must not
    // contain one.
    login.SetUsername("op\nFAKE LOG LINE");
    login.SetPassword("hunter2", 0x12345678u);
    const std::string text = login.ToText();
    // Looks for the password as the message holds it, which need not be the text passed to
    // SetPassword.
    EXPECT_EQ(text.find(login.GetPassword()), std::string::npos);
    EXPECT_NE(text.find("<redacted>"), std::string::npos);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match at the start alone, so this is a "starts with"
    // check.
    EXPECT_EQ(text.rfind("LoginRequest{", 0), 0u);

    SetUsernameAuthorizationResponse tokens;
    tokens.SetToken("c2VjcmV0");
    EXPECT_EQ(tokens.ToText().find("c2VjcmV0"), std::string::npos);
}

TEST(Writing, LogTextsAreCappedOnWholeCharacters) {
    // Three bytes in UTF-8, so a cut by bytes can fall inside it.
    const std::string euro = "\xE2\x82\xAC";
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"abcd", "abcd"},
        {"abcde", "abcd... (5 bytes)"},
        {"ab" + euro, "ab... (5 bytes)"}, // the cut falls inside the euro sign
        {"a" + euro + "b", "a" + euro + "... (5 bytes)"},
    };
    // The limit of 4 counts bytes, and the number in the suffix is the full length before the cut.
    // In the last case the euro sign ends exactly at byte 4 and is kept whole.
    for (const auto& c : cases) EXPECT_EQ(CapLogText(c.text, 4), c.expected) << c.text;

    SetNetworkAdapter adapter;
    adapter.SetAdapterName(std::string(200000, 'n'));
    const std::string text = adapter.ToText();
    EXPECT_EQ(text.rfind("SetNetworkAdapter{", 0), 0u);
    // The 32 bytes of slack are for what follows the cut: a suffix such as "... (200000 bytes)"
    // takes 18.
    EXPECT_LE(text.size(), kLogTextLimit + 32);
    EXPECT_NE(text.find("... ("), std::string::npos);
}

} // namespace

namespace {

using namespace QuenbyMessages;

TEST(Writing, MergeResponseWritesOnlyItsFilledLists) {
    MergeConfigurationFileResponse merge;
    merge.GetPortChanges().emplace_back();
    const Json::Value& out = merge.ToJson();
    // Member names come back sorted, so the expected list must be alphabetical. The statistics,
    // request id and result are written though nothing set them; the other change lists are empty
    // and left out.
    EXPECT_EQ(out.getMemberNames(),
              (std::vector<std::string>{"changeStatistics", "messageType", "portChanges", "requestId", "result"}));
    EXPECT_EQ(out["portChanges"].size(), 1u);

    // Reading is lenient. Entries that are not objects are skipped wherever they stand, as with
    // the 3 and the 5, and a list field that holds an object instead is read as empty.
    const auto read = MergeConfigurationFileResponse(ApiTest::Parse(
        R"({"messageType": 111, "pageChanges": [{}], "partyLineChanges": [{}, 3], "ifbChanges": {},
            "slChanges": [{}], "ifbslChanges": [{}], "agChanges": [5, {}]})"));
    EXPECT_EQ(read.GetPageChanges().size(), 1u);
    EXPECT_EQ(read.GetPartyLineChanges().size(), 1u);
    EXPECT_TRUE(read.GetIfbChanges().empty());
    EXPECT_EQ(read.GetSlChanges().size(), 1u);
    EXPECT_EQ(read.GetIfbslChanges().size(), 1u);
    // The wrong entry comes first in this list, so reading must go on past it to find the good
    // one.
    EXPECT_EQ(read.GetAgChanges().size(), 1u);
}

} // namespace

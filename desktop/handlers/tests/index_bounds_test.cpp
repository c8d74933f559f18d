// Indexes the gateway names are checked against the connected intercom's
// sizes before anything is made for them: one outside is dropped, and a
// flood of them is logged once per kind and interval.

#include "desktop/handlers/shown_counts.h"
#include "desktop/handlers/tests/resource_list_fixture.h"
#include "desktop/models/application_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/assignment_group_resource.h"
#include "desktop/models/ifb_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/key_assignment.h"
#include "desktop/models/key_panel_key.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/name_model.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/special_list_model.h"

#include <climits>
#include <functional>

namespace tavro_desktopclient::testing {
namespace {

// Sends messages with indexes just inside and outside the connected intercom's sizes, and compares
// the number of entities before and after along with the captured log. The sizes come from the
// connect answer, so a connection has to stand before any index can be judged. The catalogue suite
// uses the base fixture directly because it needs a smaller intercom and connects by itself. The
// last test applies the same idea to values: pending counts are held between 0 and a bound worked
// out from the context.
class IndexBoundsTest : public ResourceListFixture {
protected:
    void SetUp() override { connect(); }
    // Every entity a message naming an index could make.
    int made() const {
        // One sum over the kinds, so an entity of an unexpected kind shows up too. A new resource
        // counts twice when it also gets a row, which is why one accepted port later adds 2.
        return count<MatrixResource>() + count<PartyLineModel>() + count<SpecialListModel>() +
               count<IFBSpecialListModel>() + count<AssignmentGroupModel>() + count<IntercomManagerItemViewModel>() +
               count<KeyAssignmentResource>() + count<IfbModel>() + count<NameModel>() +
               count<AssignmentGroupResource>() + count<InputAlphaResource>();
    }
};

TEST_F(IndexBoundsTest, AnIndexOutsideTheIntercomMakesNothingAndIsLoggedOncePerKind) {
    // Builds the tail of a message, closing both the record and the message: for "pl" and 8 it
    // gives , "pl": {"index": 8}}. The caller supplies the opening brace and the message type.
    // Matrix records name their index differently, hence the choice of key.
    const auto record = [](const char* key, std::int64_t index) {
        return std::string(R"(, ")") + key + R"(": {")" + (std::string(key) == "matrix" ? "matrixIndex" : "index") +
               R"(": )" + std::to_string(index) + "}}";
    };
    // The kind must match the wording of the log line, as it is inserted into the expected text.
    // The size is the first index that no longer fits, so 8 means that 0 to 7 are good.
    const struct {
        const char* kind;
        std::int64_t size;
        std::function<void(std::int64_t)> send;
    } kinds[] = {
        {"Matrix Resource Update", 256,
         [&](std::int64_t i) {
             answer<Client::MatrixResourceUpdateAction>(R"({"messageType": 45)" + record("matrix", i));
         }},
        {"Party Line record", 8,
         [&](std::int64_t i) { answer<Client::PartyLineUpdateAction>(R"({"messageType": 62)" + record("pl", i)); }},
        {"Special List record", 8,
         [&](std::int64_t i) { answer<Client::SpecialListUpdateAction>(R"({"messageType": 60)" + record("slml", i)); }},
        {"IFB Special List Update", 8,
         [&](std::int64_t i) {
             answer<Client::IfbSpecialListUpdateAction>(R"({"messageType": 61)" + record("specialMember", i));
         }},
        {"Assignment Group record", 6,
         [&](std::int64_t i) {
             answer<Client::AssignmentGroupUpdateAction>(R"({"messageType": 83)" + record("assignmentGroup", i));
         }},
        {"Port Update", 16,
         [&](std::int64_t i) {
             answer<Client::PortUpdateAction>(R"({"messageType": 44, "port": {"portIndex": )" + std::to_string(i) +
                                              "}}");
         }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // A fresh capture for each kind keeps the lines of the previous kind out of the counts
        // below.
        LogCapture log;
        const int before = made();
        // Covers below zero, the first index past the end and the largest int. The three go out
        // back to back, and the log must show a single line saying "Dropped 1": the first drop is
        // reported at once and the next two add no line.
        for (const std::int64_t index : {std::int64_t{-1}, k.size, std::int64_t{INT_MAX}}) k.send(index);
        EXPECT_EQ(made(), before);
        const QString line = QStringLiteral("Dropped 1 %1 naming an index outside the intercom").arg(k.kind);
        EXPECT_EQ(log.lines().filter(line).size(), 1) << log.lines().join('\n').toStdString();
        // Counts dropped lines of whatever kind, so a message also reported under a second name
        // would fail here.
        EXPECT_EQ(log.lines().filter(QStringLiteral("Dropped")).size(), 1);
    }
}

// Resource records name a type, a number and a matrix: a number outside the
// intercom's count of its type (on another matrix, outside what the frame
// link carries) makes nothing, whichever message carries it.
TEST_F(IndexBoundsTest, AResourceNumberOutsideTheIntercomMakesNothingInAnyMessage) {
    // The alpha text gives an accepted record something to be recognised by, as the check for "X"
    // further down does.
    const auto resource = [](int type, std::int64_t index, int matrix) {
        return R"({"resourceType": )" + std::to_string(type) + R"(, "resourceIndex": )" + std::to_string(index) +
               R"(, "matrixIndex": )" + std::to_string(matrix) + R"(, "alphas": {"alpha4": "X"}})";
    };
    const struct {
        int type;
        std::int64_t size; // of the fixture's intercom
        int matrix;
    } types[] = {{0, 16, 0}, {1, 8, 0}, {2, 8, 0}, {3, 8, 0}, {14, 8, 0}, {13, 6, 0}, {10, 16, 0}, {0, 65536, 2}};
    // Captured once for the whole loop, because the limit on log lines is checked across all the
    // types together and not for each one.
    LogCapture log;
    const int before = made();
    for (const auto& t : types) {
        for (const std::int64_t index : {t.size, std::int64_t{65535}, std::int64_t{65536}, std::int64_t{1000000},
                                         std::int64_t{1000000000}, std::int64_t{INT_MAX - 1}, std::int64_t{INT_MAX}}) {
            // Only the row for matrix 2 needs this: its size is 65536, so 65535 is still a good
            // number there and would create a port.
            if (index < t.size) continue;
            SCOPED_TRACE(std::to_string(t.type) + " " + std::to_string(index));
            answer<Client::ResourceUpdateAction>(R"({"messageType": 4, "resourceUpdate": )" +
                                                 resource(t.type, index, t.matrix) + "}");
            // IFB numbers also arrive in IFB answers, so the same number is sent by that route and
            // must be dropped there under its own log kind.
            if (t.type == 2)
                answer<Client::IfbResponseAction>(R"({"messageType": 55, "responseId": 1, "ifbs": [{"index": )" +
                                                  std::to_string(index) + "}]}");
            EXPECT_EQ(made(), before);
        }
    }
    // Eight types with seven numbers each, less the one skipped, make 55 dropped updates, and 7
    // IFB records are dropped beside them. Each kind may show one line. These checks stand before
    // the two good updates below, so that those cannot add to the counts.
    EXPECT_EQ(log.lines().filter("Dropped 1 Resource Update naming an index outside the intercom").size(), 1);
    EXPECT_EQ(log.lines().filter("Dropped 1 IFB record naming an index outside the intercom").size(), 1);
    EXPECT_EQ(log.lines().filter("Received Resource Update Action").size(), 1) << "a line per second at most";
    // The last number of a type, and any of the frame link's on another matrix, still pass.
    answer<Client::ResourceUpdateAction>(R"({"messageType": 4, "resourceUpdate": )" + resource(1, 7, 0) + "}");
    // Index 7 is number 8, the last party line of this intercom, and its row now shows the new
    // alpha.
    EXPECT_EQ(rowOf(1, 8)->keyAssignmentResource()->alpha_4(), "X");
    answer<Client::ResourceUpdateAction>(R"({"messageType": 4, "resourceUpdate": )" + resource(0, 65535, 2) + "}");
    EXPECT_EQ(made(), before + 2) << "the far port's resource and its row";
}

// The catalogue places only what the intercom holds.
using IndexBoundsCatalogueTest = ResourceListFixture;
TEST_F(IndexBoundsCatalogueTest, AListEntryOutsideTheIntercomMakesNothing) {
    LogCapture log;
    // Connects by hand to an intercom with just two ports and one party line. The answer gives no
    // count for the other types, so even their index 0 lies outside.
    userActions_.intercomConnect(QStringLiteral("10.0.0.5"));
    answer<Client::IntercomConnectResponseAction>(
        R"({"messageType": 29, "status": 4, "data": {"portCount": 2, "resourceCounts": {"partyLineCount": 1}}})");
    answer<Client::MatrixListResponseAction>(R"({"messageType": 39, "matrix": [{"matrixIndex": 0}]})");
    // Two of the seven entries fit: port index 1, below the count of 2, and party line index 0.
    // Port index 2 is one too far, 65535 and 2147483647 are far out, type 13 has no count here,
    // and matrix 300 is past the 256 that can be named.
    answer<Client::KeyAssignmentResourceListResponseAction>(R"({"messageType": 2, "resource": [
        {"resourceType": 0, "resourceIndex": 1, "matrixIndex": 0}, {"resourceType": 0, "resourceIndex": 2, "matrixIndex": 0},
        {"resourceType": 1, "resourceIndex": 0, "matrixIndex": 0}, {"resourceType": 1, "resourceIndex": 65535, "matrixIndex": 0},
        {"resourceType": 10, "resourceIndex": 2147483647, "matrixIndex": 0},
        {"resourceType": 13, "resourceIndex": 0, "matrixIndex": 0}, {"resourceType": 0, "resourceIndex": 0, "matrixIndex": 300}]})");
    EXPECT_EQ(count<KeyAssignmentResource>(), 2) << "port 2 and party line 1";
    EXPECT_EQ(count<InputAlphaResource>() + count<AssignmentGroupResource>(), 0);
    // Five entries are dropped in one list, yet the line says 1, as the first drop is logged as it
    // happens.
    EXPECT_TRUE(log.contains("Dropped 1 Resource List entry naming an index outside the intercom"));
}

// The last index of each size still passes: a matrix the list did not name
// is made, a party line's record reaches its list.
TEST_F(IndexBoundsTest, TheLastIndexOfTheIntercomPasses) {
    // Taken as a starting count because connecting has already made matrices; only the increase
    // matters.
    const int matrices = count<MatrixResource>();
    answer<Client::MatrixResourceUpdateAction>(R"({"messageType": 45, "matrix": {"matrixIndex": 255}})");
    EXPECT_EQ(count<MatrixResource>(), matrices + 1);
    // Index 7 of 8 party lines is the last good one, and its list is then found under number 8.
    answer<Client::PartyLineUpdateAction>(
        R"({"messageType": 62, "pl": {"index": 7, "memberList": [{"index": 2, "member": true}]}})");
    ASSERT_TRUE(list<PartyLineModel>(8));
}

// Counts of pending changes are shown as the intercom could hold them: one
// far beyond every value it has shows as that bound, one below 0 as 0.
TEST_F(IndexBoundsTest, PendingCountsAreHeldToWhatTheIntercomCanHold) {
    // The bound comes from the same function the client uses, so the test follows it if the
    // intercom's sizes change. The two asserts make sure that it is a real limit and that the
    // billion sent below lies beyond it.
    const std::int64_t bound = PendingChangeBound(context_);
    ASSERT_GT(bound, 0);
    ASSERT_LT(bound, 1000000000);
    // The cases share one party line, and each answer replaces the count before it: after the
    // bound has been shown, 3 must show as 3. The bound itself is sent as well, to show that the
    // limit is inclusive.
    const struct {
        std::int64_t sent;
        std::int64_t shown;
    } cases[] = {{1000000000, bound}, {INT_MAX, bound}, {-5, 0}, {bound, bound}, {3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        const std::string n = std::to_string(c.sent);
        answer<Client::PartyLineChangeResponseAction>(
            R"({"messageType": 76, "result": 1, "pl": {"index": 1, "memberList": [{"index": 4, "member": true}]},
                "changeStatistics": {"pendingChangeCount": )" +
            n + R"(, "resourceChanges": [{"resourceAddress": {"matrixIndex": 0, "resourceType": 1,
                "resourceIndex": 1}, "pendingChangeCount": )" +
            n + "}]}}");
        EXPECT_EQ(entity<ApplicationModel>()->pendingChangesCount(), c.shown);
        ASSERT_TRUE(list<PartyLineModel>(2));
        EXPECT_EQ(list<PartyLineModel>(2)->pendingChangesCount(), c.shown);
        EXPECT_EQ(rowOf(1, 2)->changeCount(), c.shown);
    }
}

} // namespace
} // namespace tavro_desktopclient::testing

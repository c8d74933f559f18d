// Indexes the gateway names are checked against the connected intercom's
// sizes before anything is made for them: one outside is dropped, and a
// flood of them is logged once per kind and interval.

#include "desktop/handlers/shown_counts.h"
#include "desktop/handlers/tests/resource_list_fixture.h"
#include "desktop/models/application_model.h"
#include "desktop/models/assignment_group_model.h"
#include "desktop/models/ifb_special_list_model.h"
#include "desktop/models/matrix_resource.h"
#include "desktop/models/party_line_model.h"
#include "desktop/models/special_list_model.h"

#include <climits>
#include <functional>

namespace tavro_desktopclient::testing {
namespace {

class IndexBoundsTest : public ResourceListFixture {
protected:
    void SetUp() override { connect(); }
    // Every entity a message naming an index could make.
    int made() const {
        return count<MatrixResource>() + count<PartyLineModel>() + count<SpecialListModel>() +
               count<IFBSpecialListModel>() + count<AssignmentGroupModel>() + count<IntercomManagerItemViewModel>() +
               count<KeyAssignmentResource>();
    }
};

TEST_F(IndexBoundsTest, AnIndexOutsideTheIntercomMakesNothingAndIsLoggedOncePerKind) {
    const auto record = [](const char* key, std::int64_t index) {
        return std::string(R"(, ")") + key + R"(": {")" + (std::string(key) == "matrix" ? "matrixIndex" : "index") +
               R"(": )" + std::to_string(index) + "}}";
    };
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
        LogCapture log;
        const int before = made();
        for (const std::int64_t index : {std::int64_t{-1}, k.size, std::int64_t{INT_MAX}}) k.send(index);
        EXPECT_EQ(made(), before);
        const QString line = QStringLiteral("Dropped 1 %1 naming an index outside the intercom").arg(k.kind);
        EXPECT_EQ(log.lines().filter(line).size(), 1) << log.lines().join('\n').toStdString();
        EXPECT_EQ(log.lines().filter(QStringLiteral("Dropped")).size(), 1);
    }
}

// The last index of each size still passes: a matrix the list did not name
// is made, a party line's record reaches its list.
TEST_F(IndexBoundsTest, TheLastIndexOfTheIntercomPasses) {
    const int matrices = count<MatrixResource>();
    answer<Client::MatrixResourceUpdateAction>(R"({"messageType": 45, "matrix": {"matrixIndex": 255}})");
    EXPECT_EQ(count<MatrixResource>(), matrices + 1);
    answer<Client::PartyLineUpdateAction>(
        R"({"messageType": 62, "pl": {"index": 7, "memberList": [{"index": 2, "member": true}]}})");
    ASSERT_TRUE(list<PartyLineModel>(8));
}

// Counts of pending changes are shown as the intercom could hold them: one
// far beyond every value it has shows as that bound, one below 0 as 0.
TEST_F(IndexBoundsTest, PendingCountsAreHeldToWhatTheIntercomCanHold) {
    const std::int64_t bound = PendingChangeBound(context_);
    ASSERT_GT(bound, 0);
    ASSERT_LT(bound, 1000000000);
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

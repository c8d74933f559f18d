// Resources and their names on a simulated intercom: the list, changes and
// resets as undoable pending changes with their counts, the checks of the
// addresses a desktop sends, duplicate names, and apply and clear.

#include <gtest/gtest.h>

#include "api/change_messages.h"
#include "api/file_messages.h"
#include "api/resource_messages.h"
#include "gateway/clients/mock_virtual_intercom_client.h"
#include "gateway/clients/virtual_intercom_address.h"
#include "gateway/comm/function_change.h"
#include "gateway/sessions/resource_handler.h"
#include "gateway/sessions/tests/session_fixture.h"
#include "gateway/sessions/xlsx/xlsx_package.h"

namespace ArdoVizedo {
namespace {

using QuenbyAPI::ChangeType;
using QuenbyMessages::ChangeRequest;
using QuenbyMessages::ResourceChangeRequest;
using QuenbyMessages::ResourceChangeResponse;
using QuenbyMessages::ResourceChangeWarning;
using QuenbyMessages::ResourceResetRequest;
using QuenbyMessages::Data::Resource;

// These numbers serve both as the type of a resource sent by the desktop and as the type of a
// function list in the configuration and in the sent records. Other types appear in the tests as
// bare numbers, such as 2 for the list whose first name is IF01.
constexpr int kPort = 0;
constexpr int kPartyLine = 1;
constexpr int kInputAlpha = 10;

// A simulated intercom that keeps the records an apply hands it, in order.
class ResourceRecordingSimulation : public MockVirtualIntercomClient {
public:
    using MockVirtualIntercomClient::MockVirtualIntercomClient;
    // The record stops here: it is kept and not passed on to the base class, so an apply can be
    // checked by what it would have sent. Ownership moves to `sent`.
    void SendMessage(std::unique_ptr<ArdoComm::Change> change) override { sent.push_back(std::move(change)); }

    // The function lists of the records handed over, in order.
    std::vector<const Tessel::Model::FunctionListModel*> SentFunctionLists() const {
        // The pointers come from records that `sent` owns, so they are for use while the client
        // and its records are alive. Records of other kinds are skipped by the cast, so a size
        // check on the result counts function records only.
        std::vector<const Tessel::Model::FunctionListModel*> lists;
        for (const auto& record : sent) {
            if (const auto* change = dynamic_cast<const ArdoComm::FunctionChange*>(record.get()))
                lists.push_back(change->functionList());
        }
        return lists;
    }

    std::vector<std::unique_ptr<ArdoComm::Change>> sent;
};

// A session with a started, simulated intercom and its configuration already built, so a test can
// call the handlers straight away. The session gets an empty task poster and runs on the test's
// own thread; there is no worker to drain.
struct SimulatedResourceSession {
    // The address must be one that ParseVirtualIntercomAddress accepts, because its result is
    // dereferenced unchecked. The tests choose an address for what its intercom offers: "-trunk"
    // brings a second matrix, "-ialpha" the list of input alphas.
    explicit SimulatedResourceSession(std::string_view address = "mockdata-brask")
        : client(std::make_shared<ResourceRecordingSimulation>(*ParseVirtualIntercomAddress(address))),
          session(std::make_shared<QuenbyClient>(ConnectionHandle(anchor), Model::TaskPoster{})) {
        // A second of the model's time lasts one millisecond here, so a request given 30 seconds
        // to wait gives up after about 30 milliseconds of real time. It is set before the client
        // starts, so that it holds for waits from the beginning.
        client->GetIntercomConfiguration().waitControl()->setSecondLength(std::chrono::milliseconds(1));
        client->Start();
        session->SetClient(client);
        // The configuration is built over the client, so this comes after SetClient. An ASSERT
        // cannot stand here, since it returns from the function and a constructor does not allow
        // that; a failure is therefore noted and the test runs on.
        EXPECT_TRUE(session->CreateClientConfig());
    }

    ResourceHandler& handler() { return session->GetResourceHandler(); }
    // Valid only while the session has a configuration: GetClientConfig gives null without one,
    // and it is dereferenced here.
    Model::IntercomConfiguration& pending() { return *session->GetClientConfig(); }
    std::unique_ptr<ResourceChangeResponse> Change(const std::vector<Resource>& resources) {
        ResourceChangeRequest request;
        request.SetResource(resources);
        return handler().ProcessResourceChange(request);
    }
    // Applies or clears, depending on `type`. An entry is written as matrix, type, index: {0,
    // kPort, 1} is port 1 of matrix 0. With no entries the type alone decides what is covered.
    std::unique_ptr<QuenbyMessages::ChangeResponse>
    Run(ChangeType type, std::vector<QuenbyMessages::Data::ResourceAddress> entries = {}) {
        ChangeRequest request(type);
        request.SetResource(entries);
        return session->GetChangeHandler().ProcessChangeRequest(request);
    }
    // Reads what is pending from the configuration itself, so the tests can hold it against the
    // counts that a response reports.
    std::vector<std::string> PendingTexts() {
        Model::PreviewChangeItems items;
        pending().generatePreviewItems(items);
        return Model::PreviewChangeItem::CollectTexts(items);
    }

    // The constructor makes the session's handle from the anchor, so the anchor has to be declared
    // before the session: members are initialised in the order of declaration, not in that of the
    // initialiser list. Destruction runs the other way, and the session lets go of the client and
    // the anchor before they are released here.
    std::shared_ptr<int> anchor = std::make_shared<int>(0);
    std::shared_ptr<ResourceRecordingSimulation> client;
    std::shared_ptr<QuenbyClient> session;
};

// Takes type before index, while the Resource constructor wants index, matrix, type.
// Named(kPartyLine, 0, "STAGE") therefore becomes Resource(0, 0, 1). Only the eight-character
// alpha is set, the one the tests read back with GetAlpha(3).
Resource Named(int type, int index, const std::string& alpha8, int matrix = 0) {
    Resource resource(index, matrix, type);
    resource.GetAlphas().SetAlpha8(alpha8);
    return resource;
}

using Warnings = std::vector<ResourceChangeWarning>;

int Count(Model::IntercomConfiguration& configuration, int type) {
    // The guard is a named variable so that the configuration stays locked until the count has
    // been read in the return expression.
    const auto guard = configuration.lock();
    return configuration.matrix(0)->GetFunctionList(static_cast<std::uint8_t>(type))->functionCount();
}

// Uses the intercom with a trunk because a single matrix could show neither the order of the
// matrices nor that a second one is listed.
TEST(ResourceHandlerTest, TheListHoldsEveryMatrixAndEachRequestSubscribes) {
    SimulatedResourceSession simulated("mockdata-brask-trunk");
    const auto first = simulated.handler().ProcessResourceList(30);
    const auto second = simulated.handler().ProcessResourceList(30);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto& resources = first->GetResource();
    ASSERT_FALSE(resources.empty());
    EXPECT_EQ(resources.front().GetMatrixIndex(), 0);
    EXPECT_EQ(resources.front().GetAlpha(3).text, "N001");
    EXPECT_TRUE(std::is_sorted(resources.begin(), resources.end(),
                               [](const auto& a, const auto& b) { return a.GetMatrixIndex() < b.GetMatrixIndex(); }));
    EXPECT_TRUE(std::any_of(resources.begin(), resources.end(), [](const auto& r) { return r.GetMatrixIndex() == 1; }));
    // Type 6 is left out for matrices other than 0. The check makes no statement about matrix 0.
    EXPECT_FALSE(std::any_of(resources.begin(), resources.end(),
                             [](const auto& r) { return r.GetMatrixIndex() != 0 && r.GetResourceType() == 6; }));
    const ArdoComm::Subscription functions(ArdoComm::View::Functions, 0);
    // Two list requests leave two equal subscriptions; they are not merged. One Unsubscribe takes
    // away one of them, so the count goes from 2 to 1, and ReleaseSubscriptions drops what is
    // left.
    EXPECT_EQ(simulated.session->GetSubscriptions(), (std::vector{functions, functions}));
    simulated.session->Unsubscribe(ArdoComm::View::Functions, 0);
    EXPECT_EQ(simulated.session->GetSubscriptions().size(), 1u);
    simulated.session->ReleaseSubscriptions();
    EXPECT_TRUE(simulated.session->GetSubscriptions().empty());
}

TEST(ResourceHandlerTest, FunctionsThatDoNotComeAreATimeoutUnlessCancelled) {
    // This fixture stops at the first reports, so the functions a list request waits for are
    // absent and the wait runs to its end.
    Testing::SessionFixture fixture(Testing::Loaded::FromFirstReports);
    EXPECT_EQ(fixture.session->GetResourceHandler().ProcessResourceList(30), nullptr);
    EXPECT_EQ(fixture.TimeoutErrors(), 1);
    // The cancel is given before the second request starts, which keeps the test on one thread.
    // Both requests answer null; only the error count, still 1 afterwards, tells a cancelled wait
    // from one that timed out.
    fixture.session->GetChangeHandler().CancelActiveRequests();
    EXPECT_EQ(fixture.session->GetResourceHandler().ProcessResourceList(30), nullptr);
    EXPECT_EQ(fixture.TimeoutErrors(), 1) << "a cancelled wait is silent";
}

TEST(ResourceHandlerTest, WithoutAConfigurationEveryRequestSaysSo) {
    // SetClient and CreateClientConfig are not called, so GetClientConfig has nothing to give and
    // each handler must notice that by itself.
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    ResourceHandler& handler = session->GetResourceHandler();
    // A list request has no result code to carry the reason and answers null, while the change and
    // reset requests below answer an object holding kNoConfiguration.
    EXPECT_EQ(handler.ProcessResourceList(30), nullptr);
    ResourceChangeRequest change;
    change.SetResource({Named(kPartyLine, 0, "STAGE")});
    const auto changed = handler.ProcessResourceChange(change);
    EXPECT_EQ(changed->GetResult(), ResourceHandler::kNoConfiguration);
    EXPECT_TRUE(changed->GetResourceChange().empty());
    EXPECT_EQ(handler.ProcessResourceReset(ResourceResetRequest())->GetResult(), ResourceHandler::kNoConfiguration);
    QuenbyMessages::DuplicateAlphaCheckRequest check;
    check.SetResource(Named(kPartyLine, 0, "STAGE"));
    const auto duplicates = handler.ProcessDuplicateAlphaCheck(check);
    // The duplicate check hands the asked resource back as it came, with no duplicates, since
    // there are no names to compare it with.
    EXPECT_EQ(duplicates->GetResource(), check.GetResource());
    EXPECT_TRUE(duplicates->GetDuplicate().empty());
}

TEST(ResourceHandlerTest, AChangeIsAnUndoablePendingNameWithItsCounts) {
    SimulatedResourceSession simulated;
    const auto response = simulated.Change({Named(kPartyLine, 0, "STAGE")});
    EXPECT_EQ(response->GetResult(), 0);
    ASSERT_EQ(response->GetResourceChange().size(), 1u);
    const auto& change = response->GetResourceChange()[0];
    EXPECT_EQ(change.GetResource().GetAlpha(3).text, "STAGE");
    // An item without warnings has an empty result list, and with no such item in the request the
    // overall result above is 0.
    EXPECT_TRUE(change.GetChangeResult().empty());
    EXPECT_EQ(change.GetPendingChangeCount(), 1);
    const auto& statistics = response->GetChangeStatistics();
    EXPECT_EQ(statistics.GetPendingChangeCount(), 1);
    EXPECT_EQ(statistics.GetNameEditorChangeCount(), 1);
    EXPECT_EQ(statistics.GetResourceTypeChanges(),
              (std::vector{QuenbyMessages::Data::ResourceTypeChangeCount(kPartyLine, 1)}));
    EXPECT_EQ(statistics.GetResourceChanges(),
              (std::vector{QuenbyMessages::Data::ResourceChangeCount(kPartyLine, 0, 1)}));
    EXPECT_EQ(simulated.PendingTexts().size(), 1u);

    // The false does not mean that the undo failed: the next check finds the pending name gone.
    EXPECT_FALSE(simulated.session->GetActionHistory().Undo());
    EXPECT_TRUE(simulated.PendingTexts().empty());
    simulated.session->GetActionHistory().Redo();
    EXPECT_EQ(simulated.PendingTexts().size(), 1u);
}

// The statistics describe the pending state of the configuration and not the request: the name
// pending from the first change is still counted when the second request brings no items.
TEST(ResourceHandlerTest, AnEmptyChangeAnswersTheCountsOnly) {
    SimulatedResourceSession simulated;
    simulated.Change({Named(kPartyLine, 0, "STAGE")});
    const auto response = simulated.Change({});
    EXPECT_EQ(response->GetResult(), 0);
    EXPECT_TRUE(response->GetResourceChange().empty());
    EXPECT_EQ(response->GetChangeStatistics().GetPendingChangeCount(), 1);
    EXPECT_EQ(response->GetChangeStatistics().GetNameEditorChangeCount(), 1);
}

// Addresses are checked at the width the desktop sends them; a refused item
// reports its address and results only, and nothing becomes pending.
TEST(ResourceHandlerTest, AddressesOutsideTheIntercomAreRefused) {
    SimulatedResourceSession simulated;
    // Indexes run from 0 to the count minus one, so the count itself is the first index outside
    // the list.
    const int partyLines = Count(simulated.pending(), kPartyLine);
    struct Case {
        int matrix, type, index;
        Warnings expected;
    };
    // The first number of each warning tells which part of the address was refused: 1 the matrix,
    // 2 the type, 3 the index. The second is 4 in all three.
    const Warnings matrix{{1, 4}}, type{{2, 4}}, index{{3, 4}};
    // Several values would look valid if they were narrowed before the check: 256 becomes matrix 0
    // and 257 becomes type 1 in eight bits, 65536 becomes index 0 in sixteen. The third row has a
    // wrong matrix and a wrong index but reports only the matrix, so the index is not judged then.
    // The last row shows that matrix and type are both reported, in that order.
    const std::vector<Case> cases{
        {1, kPartyLine, 0, matrix},
        {256, kPartyLine, 0, matrix},
        {-1, kPartyLine, partyLines, matrix},
        {0, 7, 0, type},
        {0, 6, 0, type},
        {0, 15, 0, type},
        {0, -1, 0, type},
        {0, 257, 0, type},
        {0, kPartyLine, partyLines, index},
        {0, kPartyLine, -1, index},
        {0, kPartyLine, 65536, index},
        {1, 7, 0, {{1, 4}, {2, 4}}},
    };
    for (const auto& c : cases) {
        // Names the failing row by its matrix, type and index, as the checks below are the same
        // for all rows.
        SCOPED_TRACE(testing::Message() << c.matrix << "/" << c.type << "/" << c.index);
        const auto response = simulated.Change({Named(c.type, c.index, "STAGE", c.matrix)});
        EXPECT_EQ(response->GetResult(), ResourceHandler::kInvalid);
        ASSERT_EQ(response->GetResourceChange().size(), 1u);
        EXPECT_EQ(response->GetResourceChange()[0].GetChangeResult(), c.expected);
        EXPECT_FALSE(response->GetResourceChange()[0].GetResource().GetAlpha(3).text);
    }
    EXPECT_TRUE(simulated.PendingTexts().empty());
    // A refused request must not leave an empty step in the history either, or the user's next
    // undo would appear to do nothing.
    EXPECT_EQ(simulated.session->GetActionHistory().undoDepth(), 0u);
}

// The result is the code of the last item that got results; valid items of
// the same request are applied all the same.
TEST(ResourceHandlerTest, TheLastItemWithResultsSetsTheResult) {
    SimulatedResourceSession simulated;
    Resource trimmed(1, 0, kPartyLine);
    // Seven letters for the four-character alpha: the first four are kept, giving "TOOL", and the
    // cut is reported as warning {4, 1}. GetAlpha(1) reads this alpha, as GetAlpha(3) reads the
    // eight-character one.
    trimmed.GetAlphas().SetAlpha4("TOOLONG");
    const Resource invalid = Named(7, 0, "X");
    const auto first = simulated.Change({invalid, trimmed});
    // The refused first item is hidden behind the later, milder code. kAppliedWithWarnings
    // therefore does not rule out refused items; the results of the single items have to be read
    // for that.
    EXPECT_EQ(first->GetResult(), ResourceHandler::kAppliedWithWarnings);
    EXPECT_EQ(first->GetResourceChange()[1].GetChangeResult(), (Warnings{{4, 1}}));
    EXPECT_EQ(first->GetResourceChange()[1].GetResource().GetAlpha(1).text, "TOOL");
    // The same two items in the other order: the refused one is now last and its code wins.
    EXPECT_EQ(simulated.Change({trimmed, invalid})->GetResult(), ResourceHandler::kInvalid);
}

TEST(ResourceHandlerTest, AnUnchangedItemIsReportedWithoutResults) {
    SimulatedResourceSession simulated;
    const auto response = simulated.Change({Named(kPartyLine, 0, "PL01")});
    EXPECT_EQ(response->GetResult(), 0);
    ASSERT_EQ(response->GetResourceChange().size(), 1u);
    EXPECT_TRUE(response->GetResourceChange()[0].GetChangeResult().empty());
    EXPECT_EQ(response->GetResourceChange()[0].GetResource().GetAlpha(3).text, "PL01");
}

// A reset gives back the default names, an input alpha its port's.
TEST(ResourceHandlerTest, AResetReturnsTheDefaultNames) {
    SimulatedResourceSession simulated("mockdata-brask-ialpha");
    // Both names are made pending first, so that the reset has something to take back.
    simulated.Change({Named(kPartyLine, 1, "STAGE"), Named(kInputAlpha, 0, "MIC")});
    ResourceResetRequest request;
    request.SetResource({Named(kPartyLine, 1, ""), Named(kInputAlpha, 0, "")});
    const auto response = simulated.session->GetResourceHandler().ProcessResourceReset(request);
    EXPECT_EQ(response->GetResult(), 0);
    ASSERT_EQ(response->GetResourceChange().size(), 2u);
    EXPECT_EQ(response->GetResourceChange()[0].GetResource().GetAlpha(3).text, "PL02");
    EXPECT_EQ(response->GetResourceChange()[1].GetResource().GetAlpha(3).text, "N001");
}

// Applying a port's name with its entry also applies the input alpha of the
// same index; names of other resources stay pending.
TEST(ResourceHandlerTest, ApplyingAPortNameCommitsItsInputAlpha) {
    SimulatedResourceSession simulated("mockdata-brask-ialpha");
    // Three names become pending, but the request below has an entry for the port alone. The input
    // alpha must follow it without being named, and the party line must not.
    simulated.Change({Named(kPort, 1, "CAM1"), Named(kInputAlpha, 1, "CAMIN1"), Named(kPartyLine, 0, "STAGE")});
    const auto response = simulated.Run(ChangeType::NAME_EDITOR_RESOURCE_SPECIFIC, {{0, kPort, 1}});
    const auto lists = simulated.client->SentFunctionLists();
    // One record for each list, the port's before the input alpha's. A record holds only the
    // changed functions, found by their function index, so at(1) is the function with index 1 and
    // not the second one in the record.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->functionType(), kPort);
    EXPECT_EQ(lists[0]->functions.at(1).alpha(3).text.value(), "CAM1");
    EXPECT_EQ(lists[1]->functionType(), kInputAlpha);
    EXPECT_EQ(lists[1]->functions.at(1).alpha(3).text.value(), "CAMIN1");
    EXPECT_EQ(simulated.PendingTexts().size(), 1u) << "the party line stays pending";
    const auto& changes = response->GetChangeStatistics().GetResourceChanges();
    // The statistics still list the two resources although their names are no longer pending: they
    // cover what the request touched. The party line, untouched and still pending, is not among
    // them.
    EXPECT_NE(response->GetChangeStatistics().FindResourceChange(kPort, 1), nullptr);
    EXPECT_NE(response->GetChangeStatistics().FindResourceChange(kInputAlpha, 1), nullptr);
    EXPECT_EQ(changes.size(), 2u);
    // An apply empties the undo history, even though a name is left pending. A clear, by contrast,
    // keeps it.
    EXPECT_EQ(simulated.session->GetActionHistory().undoDepth(), 0u);
}

TEST(ResourceHandlerTest, ApplyingAllSendsOneRecordPerTypeInTypeOrder) {
    SimulatedResourceSession simulated;
    // The type 2 name is given first on purpose: the records must come in the order of the types,
    // 1 before 2, and not in that of the request. The two party lines share one record.
    simulated.Change({Named(2, 2, "IFB3"), Named(kPartyLine, 1, "BAND"), Named(kPartyLine, 0, "STAGE")});
    simulated.Run(ChangeType::ALL_CHANGES);
    const auto lists = simulated.client->SentFunctionLists();
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(lists[0]->functionType(), kPartyLine);
    EXPECT_EQ(lists[0]->functions.size(), 2u);
    EXPECT_EQ(lists[1]->functionType(), 2);
    EXPECT_TRUE(simulated.PendingTexts().empty());
}

// A clear sends the desktop the committed values of what it drops; the
// history stays, and undo and redo still reach the dropped functions.
TEST(ResourceHandlerTest, AClearSendsTheCommittedValuesBack) {
    // Two separate change requests make two steps in the history, which the undo and redo checks
    // at the end count on.
    SimulatedResourceSession simulated;
    simulated.Change({Named(kPartyLine, 0, "STAGE")});
    simulated.Change({Named(kPartyLine, 1, "BAND")});
    // Declared before the subscription's token, so it outlives it: the handler writes to it by
    // reference. The function is stored as a value, so the checks do not depend on how long the
    // event's parameters live.
    std::vector<std::pair<int, Tessel::Model::FunctionModel>> updates;
    const auto token = simulated.session->GetResourceChangedEvent().Subscribe(
        [&](QuenbyClient&, Model::ResourceChangedEventParameters* p) {
            updates.emplace_back(p->matrixIndex, p->function);
        });
    const auto response = simulated.Run(ChangeType::CLEAR_NAME_EDITOR_RESOURCE_SPECIFIC, {{0, kPartyLine, 0}});
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].first, 0);
    EXPECT_EQ(updates[0].second.functionIndex(), 0);
    EXPECT_EQ(updates[0].second.alpha(3).text.value(), "PL01");
    // A clear concerns the session and the desktop; no record goes to the intercom.
    EXPECT_TRUE(simulated.client->sent.empty());
    EXPECT_EQ(simulated.PendingTexts().size(), 1u);
    // The dropped party line is listed although nothing is pending on it now, so the desktop can
    // learn that its count has changed.
    EXPECT_NE(response->GetChangeStatistics().FindResourceChange(kPartyLine, 0), nullptr);

    auto& history = simulated.session->GetActionHistory();
    EXPECT_EQ(history.undoDepth(), 2u);
    history.Undo();
    history.Undo();
    EXPECT_TRUE(simulated.PendingTexts().empty());
    history.Redo();
    EXPECT_EQ(simulated.PendingTexts().size(), 1u);
    EXPECT_EQ(simulated.pending().matrix(0)->GetFunctionList(kPartyLine)->function(0)->alpha(3).text.value(), "STAGE");
}

TEST(ResourceHandlerTest, AClearOfEverythingDropsEveryPendingName) {
    SimulatedResourceSession simulated;
    simulated.Change({Named(kPartyLine, 0, "STAGE"), Named(2, 1, "IFB2")});
    int updates = 0;
    const auto token = simulated.session->GetResourceChangedEvent().Subscribe([&](QuenbyClient&, auto*) { ++updates; });
    simulated.Run(ChangeType::CLEAR_ALL);
    // One event for each dropped name, here for two names of different types.
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(simulated.PendingTexts().empty());
}

TEST(ResourceHandlerTest, TheDuplicatesOfOneResourceLeaveItselfOut) {
    SimulatedResourceSession simulated;
    QuenbyMessages::DuplicateAlphaCheckRequest request;
    // Asks about a name without setting it: "IF01" belongs to the resource of type 2 at index 0,
    // which is the one duplicate expected, and the returned resource carries the mark on its own
    // alpha.
    request.SetResource(Named(kPartyLine, 0, "IF01"));
    const auto response = simulated.handler().ProcessDuplicateAlphaCheck(request);
    ASSERT_TRUE(response->GetResource());
    EXPECT_EQ(response->GetResource()->GetAlpha(3).isDuplicate, true);
    ASSERT_EQ(response->GetDuplicate().size(), 1u);
    EXPECT_EQ(response->GetDuplicate()[0].GetResourceType(), 2);
    EXPECT_EQ(response->GetDuplicate()[0].GetResourceIndex(), 0);

    // This is the party line's own present name. If the check did not leave the asked resource
    // out, it would find itself as a duplicate.
    request.SetResource(Named(kPartyLine, 0, "PL01"));
    EXPECT_TRUE(simulated.handler().ProcessDuplicateAlphaCheck(request)->GetDuplicate().empty());
    // A check of one resource does not start the tracking; only the request without a resource, in
    // the next test, does.
    EXPECT_FALSE(simulated.handler().IsDuplicateTracking());
}

// The full check starts tracking: later changes also report the resources
// whose duplicate marks they change, until the desktop unsubscribes.
TEST(ResourceHandlerTest, WhileTrackingDuplicatesAChangeReportsTheOthersItTouches) {
    SimulatedResourceSession simulated;
    // A request in which no resource is set asks for the full check, and its answer names no
    // single resource either.
    const auto all = simulated.handler().ProcessDuplicateAlphaCheck(QuenbyMessages::DuplicateAlphaCheckRequest());
    EXPECT_FALSE(all->GetResource());
    EXPECT_TRUE(simulated.handler().IsDuplicateTracking());

    const auto response = simulated.Change({Named(kPartyLine, 1, "PL01")});
    const auto& changes = response->GetResourceChange();
    ASSERT_GE(changes.size(), 2u);
    EXPECT_EQ(changes[0].GetResource().GetResourceIndex(), 1);
    EXPECT_TRUE(std::any_of(changes.begin() + 1, changes.end(), [](const auto& change) {
        const Resource& other = change.GetResource();
        return other.GetResourceType() == kPartyLine && other.GetResourceIndex() == 0 &&
               other.GetAlpha(3).isDuplicate == true;
    }));

    simulated.handler().EndDuplicateTracking();
    // A third "PL01" would again touch the marks of the others, yet with tracking ended only the
    // asked item is reported.
    EXPECT_EQ(simulated.Change({Named(kPartyLine, 2, "PL01")})->GetResourceChange().size(), 1u);
}

// A workbook as a desktop user edits it: one sheet, its header and rows of
// texts, the first of each row a number cell.
std::vector<std::uint8_t> NamesWorkbookBytes(const char* title, const std::vector<std::string>& header,
                                             const std::vector<std::vector<std::string>>& rows) {
    Xlsx::Workbook workbook;
    Xlsx::Sheet& sheet = workbook.AddSheet(title);
    // Cells of a sheet count from 1, the vectors from 0, hence the added ones. The header takes
    // row 1, so rows[0] lands in row 2.
    for (std::uint32_t column = 0; column < header.size(); ++column) sheet.SetText(column + 1, 1, header[column]);
    for (std::uint32_t row = 0; row < rows.size(); ++row) {
        // Written as a number cell, the way a spreadsheet program keeps it; a cell's address is
        // column first, then row.
        sheet.PutCell({1, row + 2}, Xlsx::Cell{Xlsx::CellKind::Number, rows[row][0], {}});
        for (std::uint32_t column = 1; column < rows[row].size(); ++column)
            sheet.SetText(column + 1, row + 2, rows[row][column]);
    }
    return Xlsx::SaveWorkbook(workbook).bytes;
}

// The limit is in bytes and by default 1 << 20, or 1048576, far above these small workbooks, so
// only a test that passes its own limit meets it.
std::unique_ptr<ResourceChangeResponse> Import(ResourceHandler& handler, std::vector<std::uint8_t> contents,
                                               std::uint64_t maximumSize = 1 << 20, bool upperCase = false) {
    QuenbyMessages::ImportExcelRequest request;
    request.SetFileContents(contents);
    request.SetForceASCIIToUppercase(upperCase);
    return handler.ProcessImportExcel(request, maximumSize);
}

// An exported workbook imports as no change at all; edited names come back
// as pending changes like those of a change request, unchanged rows unreported.
TEST(ResourceHandlerTest, AnImportOfEditedNamesMakesThemPending) {
    SimulatedResourceSession simulated;
    const auto exported = simulated.handler().ProcessExportExcel(30);
    ASSERT_EQ(exported->GetResult(), ResourceHandler::kExported);
    // The exported file goes back in byte for byte; no name differs, so there are neither entries
    // nor pending changes.
    const auto unchanged = Import(simulated.handler(), exported->GetFileContents());
    EXPECT_EQ(unchanged->GetResult(), 0);
    EXPECT_TRUE(unchanged->GetResourceChange().empty());
    EXPECT_TRUE(simulated.PendingTexts().empty());

    std::string second;
    {
        // Holds the lock just for this read; it is released at the end of the block, before the
        // import works on the same configuration.
        const auto guard = simulated.pending().lock();
        second = simulated.pending().matrix(0)->GetFunctionList(kPartyLine)->function(1)->alpha(3).text.value();
    }
    const auto response =
        Import(simulated.handler(), NamesWorkbookBytes("PL", {"Number", "Name 8"}, {{"1", "stage"}, {"2", second}}),
               1 << 20, true);
    EXPECT_EQ(response->GetResult(), 0);
    ASSERT_EQ(response->GetResourceChange().size(), 1u) << "the unchanged row is left out";
    const Resource& changed = response->GetResourceChange()[0].GetResource();
    EXPECT_EQ(changed.GetResourceType(), kPartyLine);
    EXPECT_EQ(changed.GetResourceIndex(), 0);
    EXPECT_EQ(changed.GetAlpha(3).text, "STAGE");
    EXPECT_EQ(response->GetChangeStatistics().GetPendingChangeCount(), 1);
    EXPECT_EQ(simulated.PendingTexts().size(), 1u);

    // Imported names are applied like typed ones: a single party line record carries the new name
    // to the intercom.
    simulated.Run(ChangeType::ALL_CHANGES);
    const auto lists = simulated.client->SentFunctionLists();
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->functionType(), kPartyLine);
    EXPECT_EQ(lists[0]->functions.at(0).alpha(3).text.value(), "STAGE");
}

// A name typed so that the spreadsheet program kept it as a number is not
// imported, and the answer says so among the import's warnings: on the
// resource whose row it stands in, which changes nothing of it, also when
// the row asked for nothing else.
TEST(ResourceHandlerTest, AnImportSaysWhichNamesItSkipped) {
    SimulatedResourceSession simulated;
    const auto workbook = [](bool withText) {
        Xlsx::Workbook book;
        Xlsx::Sheet& sheet = book.AddSheet("PL");
        sheet.SetText(1, 1, "Number");
        sheet.SetText(2, 1, "Name 8");
        for (std::uint32_t row = 2; row <= 3; ++row)
            sheet.PutCell({1, row}, Xlsx::Cell{Xlsx::CellKind::Number, std::to_string(row - 1), {}});
        if (withText) sheet.SetText(2, 2, "STAGE");
        sheet.PutCell({2, 3}, Xlsx::Cell{Xlsx::CellKind::Number, "1234", {}});
        return Xlsx::SaveWorkbook(book).bytes;
    };
    // With no name that can be imported the file counts as unreadable, but the answer still
    // carries the entry for the skipped cell, so the user learns why.
    const auto skippedOnly = Import(simulated.handler(), workbook(false));
    EXPECT_EQ(skippedOnly->GetResult(), ResourceHandler::kUnreadableFile);
    ASSERT_EQ(skippedOnly->GetResourceChange().size(), 1u);

    const auto response = Import(simulated.handler(), workbook(true));
    // One name was applied and the skipped one brings a warning, so the result is that of a change
    // with warnings and not a refusal.
    EXPECT_EQ(response->GetResult(), ResourceHandler::kAppliedWithWarnings);
    const auto& changes = response->GetResourceChange();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].GetResource().GetAlpha(3).text, "STAGE");
    EXPECT_TRUE(changes[0].GetChangeResult().empty());
    // The skipped cell has to be reported the same way in both imports, so one loop checks both
    // answers. The pointers lead into responses that live until the end of the test.
    const QuenbyMessages::ResourceChangeResult* answers[] = {&changes[1], &skippedOnly->GetResourceChange()[0]};
    for (const auto* answer : answers) {
        const Resource& skipped = answer->GetResource();
        EXPECT_EQ(skipped.GetResourceType(), kPartyLine);
        EXPECT_EQ(skipped.GetResourceIndex(), 1);
        // The text stays unset: the answer does not repeat "1234" as if it were the resource's
        // name.
        EXPECT_FALSE(skipped.GetAlpha(3).text.has_value());
        EXPECT_EQ(answer->GetPendingChangeCount(), 0);
        EXPECT_EQ(answer->GetChangeResult(),
                  (std::vector<QuenbyMessages::ResourceChangeWarning>{{6, ResourceHandler::kNotImported}}));
    }
    EXPECT_EQ(simulated.PendingTexts().size(), 1u);
}

TEST(ResourceHandlerTest, AnImportRefusesWhatItCannotRead) {
    SimulatedResourceSession simulated;
    const auto workbook = NamesWorkbookBytes("PL", {"Number", "Name 8"}, {{"1", "STAGE"}});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> contents;
        std::uint64_t maximumSize;
        int result;
    };
    // The first two rows fix the limit as inclusive: a file of just that size is read, one byte
    // more is refused. An empty file gets the same code as one too large. The four bytes are well
    // under their limit of 100, so their refusal comes from the content. The sheet "Sheet1" has
    // the right columns, but its title names no resource type. Number 65536 means index 65535 and
    // is refused as an address, not as a file.
    const Case cases[] = {
        {"exactly the maximum size", workbook, workbook.size(), 0},
        {"one byte over it", workbook, workbook.size() - 1, ResourceHandler::kFileSizeRefused},
        {"empty", {}, 100, ResourceHandler::kFileSizeRefused},
        {"not a workbook", {'P', 'K', 3, 4}, 100, ResourceHandler::kUnreadableFile},
        {"no sheet of names", NamesWorkbookBytes("Sheet1", {"Number", "Name 8"}, {{"1", "STAGE"}}), 1 << 20,
         ResourceHandler::kUnreadableFile},
        {"an index beyond the list", NamesWorkbookBytes("PL", {"Number", "Name 8"}, {{"65536", "STAGE"}}), 1 << 20,
         ResourceHandler::kInvalid},
    };
    // The rows share one session. The first makes "STAGE" pending, and the check after the loop
    // relies on the others adding nothing.
    for (const auto& c : cases) {
        EXPECT_EQ(Import(simulated.handler(), c.contents, c.maximumSize)->GetResult(), c.result) << c.what;
    }
    EXPECT_EQ(simulated.PendingTexts().size(), 1u) << "only the accepted workbook changed a name";

    // Even a workbook that was accepted above is refused when there is no configuration to import
    // into.
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    EXPECT_EQ(Import(session->GetResourceHandler(), workbook)->GetResult(), ResourceHandler::kNoConfiguration);
}

TEST(ResourceHandlerTest, AnExportWaitsForTheFunctions) {
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    EXPECT_EQ(session->GetResourceHandler().ProcessExportExcel(30)->GetResult(),
              ResourceHandler::kExportNoConfiguration);

    // The functions are absent here, so the export waits for them, reports the time-out and
    // answers without a file, where a list request would answer null.
    Testing::SessionFixture unread(Testing::Loaded::FromFirstReports);
    const auto timedOut = unread.session->GetResourceHandler().ProcessExportExcel(30);
    EXPECT_EQ(timedOut->GetResult(), ResourceHandler::kExportNoData);
    EXPECT_TRUE(timedOut->GetFileContents().empty());
    EXPECT_EQ(unread.TimeoutErrors(), 1) << "the time-out message goes first";

    SimulatedResourceSession simulated("mockdata");
    const auto exported = simulated.handler().ProcessExportExcel(30);
    EXPECT_EQ(exported->GetResult(), ResourceHandler::kExported);
    // Reads the exported bytes back with the workbook loader, so the test looks at the sheets a
    // user would open and not at the writer's own state.
    const auto loaded = Xlsx::LoadWorkbook(exported->GetFileContents());
    ASSERT_TRUE(loaded.workbook);
    // One sheet for each exported type, in this order. The titles matter for the way back: "PL" is
    // the title by which the import tests address the party lines.
    EXPECT_EQ(loaded.workbook->SheetTitles(), (std::vector<std::string>{"PP", "PL", "IFB", "SL", "RY", "ISO", "UR"}));
    EXPECT_EQ(simulated.session->GetSubscriptions().size(), 1u) << "the export subscribes as a list request does";
}

TEST(ResourceHandlerTest, ChangeRequestsCoverTheTypesTheyName) {
    struct Case {
        ChangeType type;
        std::vector<QuenbyMessages::Data::ResourceAddress> entries;
        int resourceType;
        bool covered;
    };
    // Without entries, the requests for all changes and for the name editor cover the type asked
    // about, while RESOURCE_SPECIFIC covers none. With entries, the resource requests cover just
    // the types named: {0, 4, 3} is of type 4 and does not cover type 5. INTERCOM_NAME covers no
    // function type even when an entry names it.
    const std::vector<Case> cases{
        {ChangeType::ALL_CHANGES, {}, 5, true},
        {ChangeType::CLEAR_ALL, {}, 5, true},
        {ChangeType::NAME_EDITOR_RESOURCE_SPECIFIC, {}, 5, true},
        {ChangeType::CLEAR_NAME_EDITOR_RESOURCE_SPECIFIC, {}, 5, true},
        {ChangeType::RESOURCE_SPECIFIC, {}, 5, false},
        {ChangeType::RESOURCE_SPECIFIC, {{0, 5, 3}}, 5, true},
        {ChangeType::CLEAR_RESOURCE_SPECIFIC, {{0, 4, 3}}, 5, false},
        {ChangeType::NAME_EDITOR_RESOURCE_SPECIFIC, {{0, 1, 0}}, 1, true},
        {ChangeType::NAME_EDITOR_RESOURCE_SPECIFIC, {{0, 1, 0}}, 2, false},
        {ChangeType::INTERCOM_NAME, {{0, 1, 0}}, 1, false},
        {ChangeType::PORT_OUTPUT_GAIN, {}, 0, false},
    };
    for (const auto& c : cases) {
        // The rule belongs to the request alone, so no session or intercom is needed.
        ChangeRequest request(c.type);
        request.SetResource(c.entries);
        EXPECT_EQ(request.CoversFunctionType(c.resourceType), c.covered)
            << static_cast<int>(c.type) << " with " << c.entries.size() << " entries, type " << c.resourceType;
    }
}

} // namespace
} // namespace ArdoVizedo

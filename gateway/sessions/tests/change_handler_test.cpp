// Apply, clear, preview, undo and redo over a session whose client records
// what it is handed.

#include <gtest/gtest.h>

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/frame_messages.h"
#include "api/query_messages.h"
#include "gateway/comm/function_change.h"
#include "gateway/comm/intercom_changes.h"
#include "gateway/sessions/tests/session_fixture.h"

namespace ArdoVizedo {
namespace {

using ArdoComm::FrameMappingChange;
using ArdoComm::IntercomConfigurationChange;
using ArdoComm::IntercomStructureChange;
using QuenbyAPI::ChangeType;
using QuenbyMessages::ChangeRequest;

void RenameIntercom(QuenbyClient& session, const std::string& name) {
    QuenbyMessages::IntercomNameChangeRequest request;
    request.GetAlphas().SetAlpha4(name);
    ASSERT_EQ(session.GetIntercomNameHandler().ProcessIntercomNameChange(request)->GetResult(), 0);
}

void ResizePartyLines(QuenbyClient& session, int count) {
    QuenbyMessages::ConfigurationChangeRequest request;
    request.GetIntercomConfiguration().GetResourceCounts().SetPartyLineCount(count);
    ASSERT_EQ(session.GetConfigurationHandler().ProcessConfigurationChangeRequest(request)->GetResult(), 0);
}

void MoveFrame(QuenbyClient& session, const std::string& address) {
    QuenbyMessages::FrameMappingChangeRequest request;
    QuenbyMessages::Data::Frame frame(0);
    frame.SetFrameIP(address);
    request.GetFrameMapping().GetFrames().push_back(frame);
    ASSERT_NE(session.GetFrameMappingHandler().ProcessFrameMappingChangeRequest(request), nullptr);
}

std::unique_ptr<QuenbyMessages::ChangeResponse> Change(QuenbyClient& session, ChangeType type) {
    return session.GetChangeHandler().ProcessChangeRequest(ChangeRequest(type));
}

TEST(ChangeHandlerTest, WithoutAConfigurationNothingIsAppliedAndStatusStaysZero) {
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    const auto response = Change(*session, ChangeType::ALL_CHANGES);
    EXPECT_EQ(response->GetStatus(), 0);
    EXPECT_EQ(response->GetType(), 0);
    EXPECT_TRUE(session->GetChangeHandler().PreviewChanges()->GetChanges().empty());
    EXPECT_FALSE(session->GetChangeHandler().Undo()->GetUndoAvailable());
}

TEST(ChangeHandlerTest, PreviewListsEveryPendingChange) {
    Testing::SessionFixture fixture;
    auto& session = *fixture.session;
    RenameIntercom(session, "NEW1");
    ResizePartyLines(session, 8);
    MoveFrame(session, "10.0.0.9");
    const auto texts = session.GetChangeHandler().PreviewChanges()->GetChanges();
    EXPECT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts, fixture.PendingTexts());
}

// Each unit applies only its own change type: the record it hands over goes
// out with the client's apply, and the history is emptied.
TEST(ChangeHandlerTest, EachApplyTypeHandsItsRecordToTheClientBeforeTheApply) {
    Testing::SessionFixture fixture;
    auto& session = *fixture.session;
    RenameIntercom(session, "NEW1");
    ResizePartyLines(session, 8);
    MoveFrame(session, "10.0.0.9");
    const std::size_t pending = fixture.PendingTexts().size();

    auto response = Change(session, ChangeType::INTERCOM_NAME);
    EXPECT_EQ(response->GetStatus(), 1);
    ASSERT_EQ(fixture.client->appliedOf<IntercomConfigurationChange>().size(), 1u);
    EXPECT_EQ(fixture.client->applied.back().size(), 1u);
    EXPECT_EQ(response->GetChangeStatistics().GetPendingChangeCount(), static_cast<int>(pending) - 1);
    EXPECT_FALSE(session.GetChangeHandler().Undo()->GetUndoAvailable()) << "an apply empties the history";

    // "All Changes" does not reach the intercom-wide units.
    Change(session, ChangeType::ALL_CHANGES);
    ASSERT_EQ(fixture.client->applied.size(), 2u);
    EXPECT_TRUE(fixture.client->applied.back().empty());
    EXPECT_EQ(fixture.PendingTexts().size(), pending - 1);

    Change(session, ChangeType::INTERCOM_CONFIGURATION);
    ASSERT_EQ(fixture.client->appliedOf<IntercomStructureChange>().size(), 1u);
    Change(session, ChangeType::FRAME_MAPPING);
    ASSERT_EQ(fixture.client->appliedOf<FrameMappingChange>().size(), 1u);
    EXPECT_TRUE(fixture.PendingTexts().empty());
    EXPECT_EQ(fixture.client->applied.size(), 4u);
    EXPECT_TRUE(fixture.client->sent.empty()) << "every record went out with its apply";
}

// The intercom's name is the name of matrix 0's matrix-name function, so
// the resource unit's "All Changes" and "Clear All" cover it as well.
TEST(ChangeHandlerTest, AllChangesAndClearAllTakeThePendingIntercomName) {
    Testing::SessionFixture fixture;
    auto& session = *fixture.session;
    RenameIntercom(session, "NEW1");
    ResizePartyLines(session, 8);

    Change(session, ChangeType::ALL_CHANGES);
    const auto names = fixture.client->appliedOf<ArdoComm::FunctionChange>();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(fixture.client->applied.back().size(), 1u) << "the structure change waits for its own type";
    const auto& list = *names.front()->functionList();
    EXPECT_EQ(list.functionType(), Tessel::Model::IntercomDefinitions::MatrixName);
    ASSERT_EQ(list.functions.size(), 1u);
    EXPECT_EQ(list.functions.at(0).alpha(1).text.value(), "NEW1");
    EXPECT_EQ(fixture.pending().partyLineCount(), 8);
    EXPECT_EQ(fixture.PendingTexts().size(), 1u);
    Change(session, ChangeType::INTERCOM_NAME);
    EXPECT_TRUE(fixture.client->applied.back().empty()) << "the name went out once";

    RenameIntercom(session, "NEW2");
    std::vector<std::string> restored;
    const auto token = session.GetResourceChangedEvent().Subscribe(
        [&](QuenbyClient&, Model::ResourceChangedEventParameters* parameters) {
            restored.push_back(parameters->function.alpha(1).text.value());
        });
    Change(session, ChangeType::CLEAR_ALL);
    EXPECT_EQ(restored, std::vector<std::string>{"ICOM"}) << "the desktop gets the committed name back";
    EXPECT_EQ(fixture.pending().intercomName(), "ICOM");
    EXPECT_EQ(fixture.pending().partyLineCount(), 8) << "the intercom-wide units do not act on it";
}

TEST(ChangeHandlerTest, ClearDropsItsKindOnlyAndKeepsTheHistory) {
    Testing::SessionFixture fixture;
    auto& session = *fixture.session;
    RenameIntercom(session, "NEW1");
    ResizePartyLines(session, 8);

    const auto response = Change(session, ChangeType::INTERCOM_NAME_CLEAR);
    EXPECT_EQ(response->GetStatus(), 1);
    EXPECT_EQ(fixture.pending().intercomName(), "ICOM");
    EXPECT_EQ(fixture.pending().partyLineCount(), 8);
    // Clearing the frame mapping discards the sizes too.
    Change(session, ChangeType::FRAME_MAPPING_CLEAR);
    EXPECT_EQ(fixture.pending().partyLineCount(), 2);
    EXPECT_TRUE(fixture.client->applied.empty()) << "a clear sends nothing";
    EXPECT_TRUE(session.GetChangeHandler().Undo()->GetUndoAvailable()) << "a clear keeps the history";
}

TEST(ChangeHandlerTest, ATypeBeyondFifteenDoesNothing) {
    Testing::SessionFixture fixture;
    auto& session = *fixture.session;
    RenameIntercom(session, "NEW1");
    for (const int type : {16, -1, 0x7fffffff}) {
        const auto response = session.GetChangeHandler().ProcessChangeRequest(ChangeRequest(type));
        EXPECT_EQ(response->GetStatus(), 0) << type;
        EXPECT_EQ(response->GetChangeStatistics().GetPendingChangeCount(), 1) << type;
    }
    EXPECT_TRUE(fixture.client->applied.empty());
    EXPECT_FALSE(session.GetChangeHandler().Undo()->GetUndoAvailable()) << "the one change is still undoable";
    EXPECT_EQ(fixture.pending().intercomName(), "ICOM");
}

TEST(ChangeHandlerTest, UndoAndRedoWalkTheHistoryAcrossUnitKinds) {
    Testing::SessionFixture fixture;
    auto& session = *fixture.session;
    ChangeHandler& changes = session.GetChangeHandler();
    EXPECT_FALSE(changes.Undo()->GetUndoAvailable()) << "an empty history";
    EXPECT_FALSE(changes.Redo()->GetRedoAvailable());

    RenameIntercom(session, "NEW1");
    ResizePartyLines(session, 8);
    MoveFrame(session, "10.0.0.9");
    EXPECT_TRUE(changes.Undo()->GetUndoAvailable());
    EXPECT_EQ(fixture.pending().frameTable().frame(0)->ipAddress(), 0x0A000001u);
    EXPECT_TRUE(changes.Undo()->GetUndoAvailable());
    EXPECT_EQ(fixture.pending().partyLineCount(), 2);
    EXPECT_EQ(fixture.pending().intercomName(), "NEW1");
    EXPECT_TRUE(changes.Redo()->GetRedoAvailable());
    EXPECT_EQ(fixture.pending().partyLineCount(), 8);
    EXPECT_FALSE(changes.Redo()->GetRedoAvailable());
    EXPECT_EQ(fixture.pending().frameTable().frame(0)->ipAddress(), 0x0A000009u);
}

} // namespace
} // namespace ArdoVizedo

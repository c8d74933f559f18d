// The application actions that reach into one editor: new keypanel
// editors, clearing the port one shows, and the frame sizes the intercom
// size dialog sends.

#include "desktop/handlers/tests/handler_fixture.h"
#include "desktop/models/intercom_frame_model.h"
#include "desktop/models/intercom_frame_view_model.h"
#include "desktop/models/port.h"
#include "desktop/models/port_editor_view_model.h"

#include <utility>
#include <vector>

namespace tavro_desktopclient::testing {
namespace {

using EditorActionsTest = HandlerFixture;

TEST_F(EditorActionsTest, EachNewKeypanelEditorGetsItsOwnViewModelAndTheAliasFollowsTheNewest) {
    auto* editors = entity<ApplicationState>()->portEditorViewModels();
    const int before = editors->count();
    appActions_.createNewKeyPanel(100);
    auto* first = context_.byAlias<PortEditorViewModel>(QStringLiteral("portViewModel"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->widgetId(), 100);
    EXPECT_EQ(first->displayMode(), PortEditorDisplayMode::KEYPANEL_MODE);
    appActions_.createNewKeyPanel(101);
    auto* second = context_.byAlias<PortEditorViewModel>(QStringLiteral("portViewModel"));
    EXPECT_EQ(second->widgetId(), 101);
    EXPECT_NE(second, first);
    // The earlier editor stays attached, and the list shows both at once.
    EXPECT_EQ(context_.byId<PortEditorViewModel>(first->id()).data(), first);
    EXPECT_EQ(editors->count(), before + 2);
    EXPECT_EQ(editors->visibleAt(before + 1), second);
}

// A restored layout makes an editor again under a standing number: it takes
// over that number's view model, port and all, and the alias follows it.
TEST_F(EditorActionsTest, AnEditorNumberMadeAgainKeepsItsOneViewModel) {
    auto* editors = entity<ApplicationState>()->portEditorViewModels();
    const int before = editors->count();
    appActions_.createNewKeyPanel(100);
    auto* standing = context_.byAlias<PortEditorViewModel>(QStringLiteral("portViewModel"));
    ASSERT_NE(standing, nullptr);
    const auto port = Port::create();
    port->setPortIndex(3);
    standing->setActivePort(port);
    appActions_.createNewKeyPanel(101);
    appActions_.createNewKeyPanel(100);
    EXPECT_EQ(editors->count(), before + 2);
    EXPECT_EQ(context_.findAll<PortEditorViewModel>([](auto* e) { return e->widgetId() == 100; }).size(), 1);
    EXPECT_EQ(context_.byAlias<PortEditorViewModel>(QStringLiteral("portViewModel")), standing);
    EXPECT_EQ(standing->activePort(), port.data());
}

TEST_F(EditorActionsTest, ClearingAPortAsksTheGatewayForThePortTheNamedEditorShows) {
    linkToGateway();
    appActions_.createNewKeyPanel(100);
    appActions_.createNewKeyPanel(101);
    const auto port = Port::create();
    port->setPortIndex(7);
    port->setPendingChangesCount(2);
    context_.find<PortEditorViewModel>([](auto* e) { return e->widgetId() == 100; })->setActivePort(port);
    ASSERT_FALSE(request(36).isNull()); // the link's own first request is in
    const std::size_t seen = peer_.Texts().size();
    appActions_.clearPortChanges(101); // shows no port: nothing to clear
    appActions_.clearPortChanges(5);   // no such editor
    appActions_.clearPortChanges(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer_.Texts().size() == seen + 1; }));
    const Json::Value change = ParseJson(peer_.Texts()[seen]);
    EXPECT_EQ(change["messageType"].asInt(), 27);
    EXPECT_EQ(change["type"].asInt(), 3);
    ASSERT_EQ(change["resource"].size(), 1u);
    EXPECT_EQ(change["resource"][0]["matrixIndex"].asInt(), 0);
    EXPECT_EQ(change["resource"][0]["resourceType"].asInt(), 0);
    EXPECT_EQ(change["resource"][0]["resourceIndex"].asInt(), 6);
    EXPECT_EQ(port->pendingChangesCount(), 2); // the change response sets it
}

TEST_F(EditorActionsTest, AFrameSizeChangeNamesEachFrameWhoseSizeDiffers) {
    using Sizes = std::vector<int>;
    using Records = std::vector<std::pair<int, int>>; // frame index, port count
    const struct {
        Sizes live, edited;
        Records sent;
    } rows[] = {
        {{32, 16, 8}, {32, 24}, {{1, 24}, {2, 0}}},
        {{32}, {32, 16}, {{1, 16}}},
        {{32, 16}, {32, 16}, {}},
        {{}, {}, {}},
    };
    linkToGateway();
    ASSERT_FALSE(request(36).isNull()); // the link's own first request is in
    const auto fill = [this](auto* list, const Sizes& sizes) {
        list->clear();
        for (const int size : sizes) {
            const auto frame = context_.createAndAttach<IntercomFrameModel>();
            frame->setFrameSize(size);
            list->add(frame);
        }
    };
    for (const auto& row : rows) {
        fill(entity<ApplicationState>()->intercomFrameModels(), row.live);
        fill(entity<IntercomFrameViewModel>()->intercomFrameModels(), row.edited);
        const std::size_t seen = peer_.Texts().size();
        appActions_.requestIntercomSizeChange();
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer_.Texts().size() > seen; }));
        const Json::Value sent = ParseJson(peer_.Texts()[seen]);
        ASSERT_EQ(sent["messageType"].asInt(), 69) << sent.toStyledString();
        const Json::Value& frames = sent["intercomConfiguration"]["frameMapping"]["frames"];
        ASSERT_EQ(frames.size(), row.sent.size()) << sent.toStyledString();
        for (Json::ArrayIndex i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i]["frameIndex"].asInt(), row.sent[i].first);
            EXPECT_EQ(frames[i]["portCount"].asInt(), row.sent[i].second);
        }
    }
}

} // namespace
} // namespace tavro_desktopclient::testing

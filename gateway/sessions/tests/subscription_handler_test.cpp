// View subscriptions of the list requests on a simulated intercom, and
// their release by unsubscribe requests (each type to its view) or by the
// end of the client.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "api/resource_messages.h"
#include "api/session_messages.h"
#include "gateway/clients/virtual_intercom_factory.h"
#include "gateway/comm/tests/log_capture.h"
#include "gateway/sessions/quenby_client.h"

namespace ArdoVizedo {
namespace {

using ArdoComm::View;

// Each test builds a session of its own, so subscriptions never carry over from one test to the
// next. The constructor starts the client before the session takes it and asks for the client
// config last, when the session has a client to work with.
struct SimulatedSession {
    SimulatedSession() {
        // A second of the model's time-outs lasts a millisecond here.
        client->GetIntercomConfiguration().waitControl()->setSecondLength(std::chrono::milliseconds(1));
        client->Start();
        session->SetClient(client);
        EXPECT_TRUE(session->CreateClientConfig());
    }
    // Counts exact matches of view and parameter instead of answering yes or no, so a test can
    // tell the release of one duplicate from the release of all.
    std::size_t subscribed(View view, std::uint32_t parameter) const {
        const auto& all = session->GetSubscriptions();
        return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const auto& subscription) {
            return subscription.view == view && subscription.parameter == parameter;
        }));
    }
    // The order is type, then index here, but the request takes the index first. Both are ints, so
    // a swap would compile without a word.
    void unsubscribe(int type, int index) {
        session->GetSubscriptionHandler().ProcessUnsubscribeRequest(QuenbyMessages::UnsubscribeRequest(index, type));
    }

    // Declared first on purpose: members are built in order and destroyed in reverse, so the
    // capture is there before the client and outlasts it.
    CommTest::LogCapture log{"Ardo.Vizedo"}; // the simulation's lines, kept off the console
    std::shared_ptr<Client> client = CreateVirtualIntercomClient("mockdata-brask");
    std::shared_ptr<QuenbyClient> session =
        std::make_shared<QuenbyClient>(ConnectionHandle(std::make_shared<int>(0)), Model::TaskPoster{});
};

TEST(SubscriptionHandlerTest, ListRequestsSubscribeTheirViews) {
    SimulatedSession fixture;
    const auto ifbs = fixture.session->GetIFBHandler().ProcessIFBRequest(QuenbyMessages::IFBRequest());
    ASSERT_NE(ifbs, nullptr);
    EXPECT_EQ(ifbs->GetIfbs().size(), fixture.session->GetClientConfig()->ifbCount());
    const auto lists =
        fixture.session->GetSpecialListHandler().ProcessSpecialListRequest(QuenbyMessages::SpecialListRequest(2));
    ASSERT_NE(lists, nullptr);
    ASSERT_EQ(lists->GetSlml().size(), 1u);
    const auto ifbLists = fixture.session->GetIFBSpecialListHandler().ProcessIFBSpecialListRequest(
        QuenbyMessages::IFBSpecialListRequest(1));
    ASSERT_NE(ifbLists, nullptr);

    EXPECT_EQ(fixture.subscribed(View::IFB, 0xFFFF), 1u); // every IFB, no index given
    EXPECT_EQ(fixture.subscribed(View::SpecialList, 2), 1u);
    EXPECT_EQ(fixture.subscribed(View::IFBSpecialList, 1), 1u);

    // The end of the client releases them all.
    fixture.session->SetClient(nullptr);
    EXPECT_TRUE(fixture.session->GetSubscriptions().empty());
}

TEST(SubscriptionHandlerTest, AnUnsubscribeReleasesOneSubscriptionOfItsView) {
    SimulatedSession fixture;
    auto& lists = fixture.session->GetSpecialListHandler();
    // Asking twice for the same list leaves two equal subscriptions. The count then goes from 2 to
    // 1 with the first unsubscribe and to 0 with the second, and the third changes nothing.
    lists.ProcessSpecialListRequest(QuenbyMessages::SpecialListRequest(2));
    lists.ProcessSpecialListRequest(QuenbyMessages::SpecialListRequest(2));
    fixture.unsubscribe(3, 2);
    EXPECT_EQ(fixture.subscribed(View::SpecialList, 2), 1u);
    fixture.unsubscribe(3, 2);
    fixture.unsubscribe(3, 2); // nothing left to release
    EXPECT_EQ(fixture.subscribed(View::SpecialList, 2), 0u);
}

TEST(SubscriptionHandlerTest, EachTypeReleasesItsOwnView) {
    const View views[] = {
        View::Port,           View::PartyLine,       View::IFB, View::SpecialList, View::AssignmentGroup,
        View::IFBSpecialList, View::KeypanelVersions};
    struct Case {
        int type;
        std::optional<View> released;
    };
    // An empty optional equals no view, so the rows with nullopt expect all the subscriptions to
    // survive.
    const Case cases[] = {{0, View::Port},
                          {1, View::PartyLine},
                          {2, View::IFB},
                          {3, View::SpecialList},
                          {4, std::nullopt}, // UPLResource
                          {5, View::AssignmentGroup},
                          {6, View::IFBSpecialList},
                          {7, View::KeypanelVersions},
                          {8, std::nullopt}, // DuplicateAlphas
                          {9, std::nullopt},
                          {255, std::nullopt},
                          {-1, std::nullopt}};
    for (const auto& c : cases) {
        SimulatedSession fixture;
        // All views share the parameter 5, so only the type can decide which subscription goes.
        // With type 3, SpecialList drops to 0 and the other six stay at 1.
        for (const View view : views) fixture.session->Subscribe(view, 5);
        fixture.unsubscribe(c.type, 5);
        for (const View view : views) {
            EXPECT_EQ(fixture.subscribed(view, 5), view == c.released ? 0u : 1u) << c.type << " " << view;
        }
        // Having an index is not the same as releasing a view: type 4 has one but releases none of
        // these views, while type 7 has none and still releases KeypanelVersions.
        EXPECT_EQ(SubscriptionHandler::hasSubscriptionIndex(c.type), c.type >= 0 && c.type <= 6) << c.type;
    }
}

TEST(SubscriptionHandlerTest, UnsubscribingDuplicateNamesEndsTheirTracking) {
    SimulatedSession fixture;
    auto& resources = fixture.session->GetResourceHandler();
    fixture.unsubscribe(8, 0); // no check ran yet: nothing to end
    EXPECT_FALSE(resources.IsDuplicateTracking());
    resources.ProcessDuplicateAlphaCheck(QuenbyMessages::DuplicateAlphaCheckRequest());
    // An ASSERT, because the last expectation would prove nothing if tracking had never begun.
    ASSERT_TRUE(resources.IsDuplicateTracking());
    fixture.unsubscribe(8, 0);
    EXPECT_FALSE(resources.IsDuplicateTracking());
}

TEST(SubscriptionHandlerTest, IndexesAreMatchedAtFullWidth) {
    SimulatedSession fixture;
    fixture.session->Subscribe(View::IFB, 0);
    fixture.session->Subscribe(View::IFB, 0xFFFF);
    // 65536 is 0x10000, whose low 16 bits are all 0, so a narrowed comparison would wrongly
    // release the subscription for index 0.
    fixture.unsubscribe(2, 65536); // would be 0 when cut to 16 bits
    EXPECT_EQ(fixture.subscribed(View::IFB, 0), 1u);
    // As a 32-bit value -1 is 0xFFFFFFFF, not 0xFFFF, yet it has to find the entry stored under
    // 0xFFFF and leave index 0 alone.
    fixture.unsubscribe(2, -1); // the every-IFB subscription
    EXPECT_EQ(fixture.subscribed(View::IFB, 0xFFFF), 0u);
    EXPECT_EQ(fixture.subscribed(View::IFB, 0), 1u);
}

} // namespace
} // namespace ArdoVizedo

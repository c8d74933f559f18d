// Frame mapping requests over a session whose client is a setup file: the
// addresses a change publishes, the mapping read back, and desktop input
// that the table cannot hold.

#include <gtest/gtest.h>

#include <functional>

#include "api/change_messages.h"
#include "api/frame_messages.h"
#include "gateway/sessions/tests/session_fixture.h"

namespace ArdoVizedo {
namespace {

using QuenbyMessages::FrameMappingChangeRequest;
using QuenbyMessages::Data::Frame;
using QuenbyMessages::Data::RedundancyFrame;

// Records each address list the session publishes, in the order they arrive. The subscription's
// lambda captures this, so an instance must stay where it was built for as long as the event can
// fire: a copied or moved one would leave the lambda writing into the old object.
struct PublishedAddresses {
    explicit PublishedAddresses(QuenbyClient& session)
        : tokens{session.GetFrameAddressesEvent().Subscribe(
              [this](const std::vector<std::uint32_t>& addresses) { lists.push_back(addresses); })} {}
    // Declared before tokens because members are initialised in declaration order: the vector
    // exists when Subscribe runs, and is destroyed only after the tokens are.
    std::vector<std::vector<std::uint32_t>> lists;
    EventTokenList tokens;
};

// With an empty address the setter is not called at all, so the frame carries its index alone.
Frame FrameAt(int index, const std::string& address) {
    Frame frame(index);
    if (!address.empty()) frame.SetFrameIP(address);
    return frame;
}

TEST(FrameMappingHandlerTest, AChangePublishesTheFramesAddressesThatAreSet) {
    Testing::SessionFixture fixture;
    PublishedAddresses published(*fixture.session);
    FrameMappingChangeRequest request;
    // Frame 1 carries an address that parses, but to the value 0. The change accepts it, while the
    // published list leaves it out.
    request.GetFrameMapping().GetFrames() = {FrameAt(0, "10.0.0.1"), FrameAt(1, "0.0.0.0")};
    RedundancyFrame partner(0);
    partner.SetFrameIP("10.0.0.2");
    request.GetFrameMapping().GetRedundancyFrames().push_back(partner);

    const auto response = fixture.session->GetFrameMappingHandler().ProcessFrameMappingChangeRequest(request);
    ASSERT_NE(response, nullptr);
    // The mapping is still taken over: this result speaks only of the test, not of the change.
    EXPECT_EQ(response->GetResult(), FrameMappingHandler::kNoTestResult) << "no frame to test on a file";
    ASSERT_EQ(published.lists.size(), 1u);
    EXPECT_EQ(published.lists[0], (std::vector<std::uint32_t>{0x0A000001, 0x0A000002}));
    // Two frames and a redundancy frame in one request make a single undo step.
    EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), 1u);
    // The change is only pending; no message leaves for the client.
    EXPECT_TRUE(fixture.client->sent.empty());

    // Without any address nothing is published.
    FrameMappingChangeRequest portsOnly;
    Frame frame(0);
    frame.SetPortCount(8);
    portsOnly.GetFrameMapping().GetFrames().push_back(frame);
    ASSERT_NE(fixture.session->GetFrameMappingHandler().ProcessFrameMappingChangeRequest(portsOnly), nullptr);
    // The count is still the one from the first request. The port count alone was accepted, as the
    // answer above is not null, yet it caused no second list.
    EXPECT_EQ(published.lists.size(), 1u);
}

// Reads back the mapping the setup file holds: one frame with its address and port count, and no
// message to the client.
TEST(FrameMappingHandlerTest, ARequestOnAFileAnswersTheMappingWithoutATest) {
    Testing::SessionFixture fixture;
    const auto response = fixture.session->GetFrameMappingHandler().ProcessFrameMappingRequest();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->GetResult(), FrameMappingHandler::kNoTestResult);
    const auto& frames = response->GetFrameMapping().GetFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].GetFrameIndex(), 0);
    EXPECT_EQ(frames[0].GetFrameIP().AsOptional(), "10.0.0.1");
    EXPECT_EQ(frames[0].GetPortCount().AsOptional(), 4);
    EXPECT_TRUE(fixture.client->sent.empty());
}

// Input the frame table cannot hold is refused whole: no answer, nothing
// pending, nothing to undo, no addresses.
TEST(FrameMappingHandlerTest, MappingsTheTableCannotHoldAreRefused) {
    // One refused mapping: fill edits the request's mapping in place, and what names the case when
    // a check fails.
    struct Case {
        const char* what;
        std::function<void(QuenbyMessages::Data::FrameMapping&)> fill;
    };
    // The numeric rows lie just outside their fields: frame index 256, port count 65536, guard
    // bitmap 256 and redundancy 256 would each become 0 if cut to the field's width, so the checks
    // have to come before any narrowing. In the last row all 257 frames have the valid index 0,
    // which leaves their number as the only reason to refuse.
    const Case cases[] = {
        {"an address that is no IPv4 address",
         [](auto& m) {
             m.GetFrames() = {FrameAt(0, "10.0.0.300"), FrameAt(1, "10.0.0.2")};
         }},
        {"a host name", [](auto& m) { m.GetFrames() = {FrameAt(0, "frame.example")}; }},
        {"frame index 256", [](auto& m) { m.GetFrames() = {FrameAt(256, "10.0.0.2")}; }},
        {"a negative frame index", [](auto& m) { m.GetFrames() = {FrameAt(-1, "10.0.0.2")}; }},
        {"a port count beyond 16 bits",
         [](auto& m) {
             Frame frame(0);
             frame.SetPortCount(65536);
             m.GetFrames() = {frame};
         }},
        {"a guard bitmap beyond 8 bits",
         [](auto& m) {
             RedundancyFrame partner(0);
             partner.SetFrameIP("10.0.0.2");
             partner.SetGuardBitmap(256);
             m.GetRedundancyFrames() = {partner};
         }},
        {"redundancy 256", [](auto& m) { m.SetRedundancy(256); }},
        {"more frames than indexes", [](auto& m) { m.GetFrames().assign(257, FrameAt(0, "10.0.0.2")); }},
    };
    for (const Case& c : cases) {
        // A new session for each case, so the empty history and empty lists can only be the result
        // of this one request.
        Testing::SessionFixture fixture;
        PublishedAddresses published(*fixture.session);
        FrameMappingChangeRequest request;
        c.fill(request.GetFrameMapping());
        EXPECT_EQ(fixture.session->GetFrameMappingHandler().ProcessFrameMappingChangeRequest(request), nullptr)
            << c.what;
        EXPECT_TRUE(fixture.PendingTexts().empty()) << c.what;
        // A refused request must not leave an empty undo step behind either.
        EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), 0u) << c.what;
        EXPECT_TRUE(published.lists.empty()) << c.what;
    }
}

// Makes a frame address pending, then sends change types that must pass it by, and last the one
// that clears it.
TEST(FrameMappingHandlerTest, OnlyFrameMappingTypesApplyOrClearTheTable) {
    Testing::SessionFixture fixture;
    FrameMappingChangeRequest request;
    request.GetFrameMapping().GetFrames() = {FrameAt(0, "10.0.0.9")};
    ASSERT_NE(fixture.session->GetFrameMappingHandler().ProcessFrameMappingChangeRequest(request), nullptr);
    auto& changes = fixture.session->GetChangeHandler();
    // Even the two types that cover everything, ALL_CHANGES and CLEAR_ALL, leave the frame table
    // alone: it is applied or cleared only by its own types.
    for (const auto type : {QuenbyAPI::ChangeType::ALL_CHANGES, QuenbyAPI::ChangeType::CLEAR_ALL,
                            QuenbyAPI::ChangeType::INTERCOM_NAME, QuenbyAPI::ChangeType::PORT_ALLOCATION_CLEAR}) {
        changes.ProcessChangeRequest(QuenbyMessages::ChangeRequest(type));
    }
    EXPECT_EQ(fixture.pending().frameTable().frame(0)->ipAddress(), 0x0A000009u);
    // The client may have been handed batches by these requests, but none with a record in it.
    for (const auto& batch : fixture.client->applied) EXPECT_TRUE(batch.empty());

    changes.ProcessChangeRequest(QuenbyMessages::ChangeRequest(QuenbyAPI::ChangeType::FRAME_MAPPING_CLEAR));
    EXPECT_EQ(fixture.pending().frameTable().frame(0)->ipAddress(), 0x0A000001u);
    EXPECT_TRUE(fixture.PendingTexts().empty());
}

} // namespace
} // namespace ArdoVizedo

// Size and option requests over a session whose client is a setup file:
// the checks a change must pass, "keysPerPort" against the "Keys" option,
// and the answers without a configuration.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "api/change_messages.h"
#include "api/configuration_messages.h"
#include "api/query_messages.h"
#include "gateway/comm/intercom_changes.h"
#include "gateway/sessions/tests/session_fixture.h"

namespace ArdoVizedo {
namespace {

using QuenbyMessages::ConfigurationChangeRequest;
using QuenbyMessages::Data::IntercomOptions;
using QuenbyMessages::Data::ResourceCounts;

// Runs the request through the session's configuration handler and keeps only the result code. The
// tests here expect 0 for an accepted change, 4 for a refused one and 5 when the session has no
// configuration.
int ChangeResult(QuenbyClient& session, const ConfigurationChangeRequest& request) {
    return session.GetConfigurationHandler().ProcessConfigurationChangeRequest(request)->GetResult();
}

// A refusal must leave no trace: besides the result code, each row checks the undo history and the
// pending texts, so a change that is refused after being half recorded also fails.
TEST(ConfigurationHandlerTest, ChangesOutsideTheirRangesAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(ConfigurationChangeRequest&)> fill;
        int result;
    };
    // Turns a setter for the options into a filler for a whole request, so that a row names just
    // the field it changes. The setter is captured by value because the returned lambda outlives
    // this call.
    auto options = [](auto set) {
        return [set](ConfigurationChangeRequest& r) { set(r.GetIntercomConfiguration().GetOptions()); };
    };
    auto counts = [](auto set) {
        return [set](ConfigurationChangeRequest& r) { set(r.GetIntercomConfiguration().GetResourceCounts()); };
    };
    // Several rows sit just past a limit whose accepted end is tested too, such as 16 setup pages
    // against 15. The far values test narrowing: cut to 16 bits, 65540 becomes 4 and -65534
    // becomes 2, both acceptable, so the range must be checked on the full value.
    const Case cases[] = {
        {"nothing to change", [](ConfigurationChangeRequest&) {}, 0},
        {"setup pages 16", options([](IntercomOptions& o) { o.SetSetupPagesPerPort(16); }), 4},
        {"talk levels 5", options([](IntercomOptions& o) { o.SetTalkLevels(5); }), 4},
        {"IFB priority 0", options([](IntercomOptions& o) { o.SetMaximumIfbPriority(0); }), 4},
        {"key labels 65", options([](IntercomOptions& o) { o.SetKeyLabelsPerPanel(65); }), 4},
        {"remote volumes 129", options([](IntercomOptions& o) { o.SetRemoteVolumesPerPort(129); }), 4},
        {"panels with gains 1025", options([](IntercomOptions& o) { o.SetPanelsWithGains(1025); }), 4},
        {"setup pages 65540 (beyond 16 bits)", options([](IntercomOptions& o) { o.SetSetupPagesPerPort(65540); }), 4},
        {"negative talk levels", options([](IntercomOptions& o) { o.SetTalkLevels(-65534); }), 4},
        {"every option at its upper end", options([](IntercomOptions& o) {
             // All seven options go in one request, so a single limit set too low fails the row.
             // Together they still make one undo step.
             o.SetSetupPagesPerPort(15);
             o.SetTalkLevels(4);
             o.SetMaximumIfbPriority(8);
             o.SetKeyLabelsPerPanel(64);
             o.SetRemoteVolumesPerPort(128);
             o.SetPanelsWithKeyLabels(1024);
             o.SetPanelsWithGains(1024);
         }),
         0},
        {"GPI outputs 24 (not a block of 16)", counts([](ResourceCounts& c) { c.SetGpiOutputCount(24); }), 4},
        {"GPI outputs 32", counts([](ResourceCounts& c) { c.SetGpiOutputCount(32); }), 0},
        {"GPI inputs 8", counts([](ResourceCounts& c) { c.SetGpiInputCount(8); }), 4},
        {"IFB special lists at the maximum", counts([](ResourceCounts& c) { c.SetIfbSpecialListCount(127); }), 0},
        {"IFB special lists above it", counts([](ResourceCounts& c) { c.SetIfbSpecialListCount(128); }), 4},
        {"party lines 65537 (wraps to 1 in 16 bits)", counts([](ResourceCounts& c) { c.SetPartyLineCount(65537); }), 4},
        {"negative party lines", counts([](ResourceCounts& c) { c.SetPartyLineCount(-1); }), 4},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each row keeps the undo depth and the pending texts those of this
        // one change; with a shared session the depth would grow from row to row.
        Testing::SessionFixture fixture;
        ConfigurationChangeRequest request;
        c.fill(request);
        EXPECT_EQ(ChangeResult(*fixture.session, request), c.result) << c.what;
        // An accepted request adds exactly one undo step, and the empty request counts as
        // accepted, so it adds one as well.
        EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), c.result == 0 ? 1u : 0u) << c.what;
        if (c.result != 0) {
            EXPECT_TRUE(fixture.PendingTexts().empty()) << c.what;
        }
    }
}

TEST(ConfigurationHandlerTest, KeysPerPortIsCountedInPagesOfTheKeysOption) {
    Testing::SessionFixture fixture; // 32 keys per page, 3 pages
    ConfigurationChangeRequest request;
    // 127 keys at 32 per page are 3 whole pages; the remaining 31 keys are dropped rather than
    // rounded up to a fourth page.
    request.GetIntercomConfiguration().GetOptions().SetKeysPerPort(96 + 31); // whole pages only
    const auto response = fixture.session->GetConfigurationHandler().ProcessConfigurationChangeRequest(request);
    ASSERT_EQ(response->GetResult(), 0);
    EXPECT_EQ(fixture.pending().configurationOptions().keypanels(), 3);

    // 160 keys are 5 pages of 32, and the read multiplies back to 160. An exact multiple is used
    // because a remainder would not survive the round trip.
    request.GetIntercomConfiguration().GetOptions().SetKeysPerPort(160);
    ASSERT_EQ(ChangeResult(*fixture.session, request), 0);
    const auto read = fixture.session->GetConfigurationHandler().ProcessConfigurationRequest();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetIntercomConfiguration().GetOptions().GetKeysPerPort().AsOptional(), 160);
}

// The frame's reports write the root's options on the root's writer thread
// while a change reads the "Keys" option through the pending configuration.
TEST(ConfigurationHandlerTest, AChangeReadsTheKeysOptionWhileTheFrameReportsIt) {
    Testing::SessionFixture fixture; // 32 keys per page
    std::atomic<bool> done{false};
    std::thread frame([&] {
        // Built once before the loop, so every report carries the same values and the expected
        // page count does not depend on how the two threads interleave.
        const auto reported = Testing::SmallIntercom().configuration;
        while (!done) fixture.client->GetIntercomConfiguration().updateConfiguration(reported);
    });
    ConfigurationChangeRequest request;
    request.GetIntercomConfiguration().GetOptions().SetKeysPerPort(64);
    // The checks in this loop must not leave the function early, as ASSERT_EQ would: destroying a
    // thread that has not been joined ends the program.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ChangeResult(*fixture.session, request), 0);
    done = true;
    frame.join();
    // Read after the join, when no report is running any more: 64 keys at 32 per page are 2 pages.
    EXPECT_EQ(fixture.pending().configurationOptions().keypanels(), 2);
}

// A "Keys" option of 0 (not known yet) is no divisor: the change is refused.
TEST(ConfigurationHandlerTest, KeysPerPortWithoutAKeysOptionIsRefused) {
    auto set = Testing::SmallIntercom();
    set.configuration.keysPerPort = 0;
    // The fixture loads the altered set, so the option is 0 from the start and not through a
    // change that would itself fill the undo history.
    Testing::SessionFixture fixture(Testing::Loaded::FromFile, set);
    ConfigurationChangeRequest request;
    request.GetIntercomConfiguration().GetOptions().SetKeysPerPort(96);
    // The code is 4 and not 5, because a configuration is present and only the option needed for
    // the division is missing.
    EXPECT_EQ(ChangeResult(*fixture.session, request), 4);
    EXPECT_EQ(fixture.session->GetActionHistory().undoDepth(), 0u);
}

// A setup file has no frame to check a size: the answers carry no statistics
// and nothing is sent; the change is pending and goes with an apply of type 8 only.
TEST(ConfigurationHandlerTest, AFileClientAnswersWithoutASizingCheck) {
    Testing::SessionFixture fixture;
    ConfigurationChangeRequest request;
    request.GetIntercomConfiguration().GetResourceCounts().SetPartyLineCount(8);
    const auto changed = fixture.session->GetConfigurationHandler().ProcessConfigurationChangeRequest(request);
    ASSERT_EQ(changed->GetResult(), 0);
    EXPECT_EQ(changed->GetIntercomConfiguration().GetResourceCounts().GetPartyLineCount(), 8);
    // Statistics equal to a default-constructed object mean that none were filled in.
    EXPECT_EQ(changed->GetIntercomConfiguration().GetStatistics(), QuenbyMessages::Data::IntercomStatistics());

    const auto read = fixture.session->GetConfigurationHandler().ProcessConfigurationRequest();
    ASSERT_NE(read, nullptr);
    const auto& data = read->GetIntercomConfiguration();
    // The read merges both sources: 8 party lines come from the pending change, while the IFB
    // count and the talk levels below were not changed and come from the loaded configuration.
    EXPECT_EQ(data.GetResourceCounts().GetPartyLineCount(), 8);
    EXPECT_EQ(data.GetResourceCounts().GetIfbCount(), 3);
    EXPECT_EQ(data.GetOptions().GetTalkLevels().AsOptional(), 2);
    EXPECT_EQ(data.GetStatistics(), QuenbyMessages::Data::IntercomStatistics());
    EXPECT_TRUE(fixture.client->sent.empty());

    // Neither applying all changes nor clearing all of them touches a pending size change, so the
    // 8 must survive both, in this order, for the apply below to have something to send.
    for (const auto type : {QuenbyAPI::ChangeType::ALL_CHANGES, QuenbyAPI::ChangeType::CLEAR_ALL}) {
        fixture.session->GetChangeHandler().ProcessChangeRequest(QuenbyMessages::ChangeRequest(type));
        EXPECT_EQ(fixture.pending().partyLineCount(), 8);
    }
    fixture.session->GetChangeHandler().ProcessChangeRequest(
        QuenbyMessages::ChangeRequest(QuenbyAPI::ChangeType::INTERCOM_CONFIGURATION));
    const auto structures = fixture.client->appliedOf<ArdoComm::IntercomStructureChange>();
    // One record shows that the two earlier requests sent no structure change of their own.
    ASSERT_EQ(structures.size(), 1u);
    EXPECT_FALSE(structures[0]->IsImmediate()) << "the change itself, not a check";
    EXPECT_EQ(fixture.pending().partyLineCount(), 2) << "the pending values went with the record";
}

TEST(ConfigurationHandlerTest, WithoutAConfigurationARequestTimesOutAndAChangeFails) {
    // The session gets an empty connection handle and an empty task poster and is never given a
    // client, so there is no configuration to answer from.
    auto session = std::make_shared<QuenbyClient>(ConnectionHandle(), Model::TaskPoster{});
    int errors = 0;
    EventTokenList tokens{
        session->GetErrorResponseEvent().Subscribe([&](QuenbyClient&, const QuenbyMessages::MessageResponse& error) {
            // The handler reports a failed read through this event, since its null return value
            // can carry neither status nor text.
            EXPECT_EQ(error.GetStatus(), 5);
            EXPECT_EQ(error.GetErrorMessage(), "Connection issues, timeout reached.");
            ++errors;
        })};
    EXPECT_EQ(session->GetConfigurationHandler().ProcessConfigurationRequest(), nullptr);
    EXPECT_EQ(errors, 1);
    // A failed change returns a response that holds the 5 itself, so it raises no event and the
    // counter stays at 1.
    EXPECT_EQ(ChangeResult(*session, ConfigurationChangeRequest()), 5);
    EXPECT_EQ(errors, 1) << "a change answers for itself";
}

} // namespace
} // namespace ArdoVizedo

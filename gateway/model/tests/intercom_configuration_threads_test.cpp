// A scripted intercom feed on one thread and a session on the worker: what
// reaches the session, on which thread, and what a count change does to a
// pending configuration that is in use.

#include "gateway/model/intercom_configuration.h"
#include "gateway/model/party_line.h"
#include "gateway/model/tests/model_test_records.h"
#include "gateway/model/tests/test_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

namespace ArdoVizedo::Model {
namespace {

using namespace std::chrono_literals;
using Tessel::Model::FunctionModel;
using Tessel::Model::IntercomConfigurationModel;
namespace Types = IntercomDefinitions;

// The party line count is the one thing that varies, so records built with 2 and then 3 differ in
// a single sizing value, which is what the first test changes.
IntercomConfigurationModel configurationRecord(std::uint16_t partyLines) {
    IntercomConfigurationModel record = Testing::readyRecord(2, partyLines);
    record.names = {{1, "ICOM"}, {2, "ICOM01"}, {3, "ICOM0001"}};
    return record;
}

/// Everything the frame sends for a first complete load.
void feedCompleteLoad(IntercomConfiguration& root) {
    root.updateCapabilities(Tessel::Model::IntercomCapabilitiesModel({{Tessel::Model::Capability::PL_TALLIES, true}}));
    root.updateConfiguration(configurationRecord(2));
    // Walking the lists matrix 0 already holds gives each of them a delivery. An empty list counts
    // as delivered too, and areFunctionsReady() needs that for the types without functions.
    for (const auto& [type, list] : root.matrix(0)->functionLists()) {
        const std::uint16_t count = type == Types::SPCL ? 12 : type == Types::Port || type == Types::PartyLine ? 2 : 0;
        root.setFunctionList(0, Testing::namedList(type, count));
    }
    // Sent after the lists, because the count of matrix 0's PartyLine list, here 2, creates the
    // entities that indexes 0 and 1 address.
    for (std::uint16_t index = 0; index < 2; ++index) root.updatePartyLine(index, Testing::completePartyLine());
}

/// What a session records of its pending configuration's events, on the worker.
struct SessionLog {
    // Not synchronised: the handlers append on the worker, and the test thread reads after
    // drain(). A handler on another thread would break this, and offWorker reports it.
    std::vector<std::string> events;
    std::atomic<bool> offWorker{false};
    EventTokenList tokens;

    void subscribe(IntercomConfiguration& pending, std::thread::id worker) {
        // Captures the address of this log, so the log must stay where it is while the
        // subscriptions live. The handlers below each take a copy of the lambda.
        const auto note = [this, worker](std::string event) {
            if (std::this_thread::get_id() != worker) offWorker = true;
            events.push_back(std::move(event));
        };
        tokens.push_back(pending.configurationChanged().Subscribe([note] { note("configuration"); }));
        tokens.push_back(pending.resourceChanged().Subscribe([note](ResourceChangedEventParameters* parameters) {
            note("resource " + std::to_string(parameters->function.functionIndex()));
        }));
        tokens.push_back(
            pending.partyLineChanged().Subscribe([note](std::uint16_t index, Tessel::Model::PartyLineModel*) {
                note("party line " + std::to_string(index));
            }));
        // The colour is noted in decimal, so 0x0000FF is recorded as "colors 255".
        tokens.push_back(pending.colorsChanged().Subscribe([note](const IntercomColorModel& colors) {
            note("colors " + std::to_string(colors.talkActiveColor.value()));
        }));
        tokens.push_back(pending.functionListChanged().Subscribe(
            [note](const FunctionList* list, int) { note("list " + std::to_string(list->functionType())); }));
    }
};

TEST(IntercomConfigurationThreadsTest, SessionSeesExactlyTheVisibleChangesOnTheWorker) {
    // Locals go in reverse order, so the root outlives the pending configuration that is layered
    // on it.
    IntercomConfiguration root;
    Testing::TestWorker worker;
    std::unique_ptr<IntercomConfiguration> pending;
    SessionLog session;
    // A separate thread makes the blocking worker call, which leaves the test thread free to start
    // the feed that the wait depends on.
    auto built = std::async(std::launch::async, [&] {
        return worker.call([&] {
            // A failed wait leaves pending null; the assertion on built.get() then ends the test
            // before anything dereferences it.
            if (!root.waitForConfigurationData()) return false;
            pending = std::make_unique<IntercomConfiguration>(&root, worker.poster());
            session.subscribe(*pending, worker.id());
            return true;
        });
    });
    std::thread feed([&] { feedCompleteLoad(root); });
    feed.join();
    ASSERT_TRUE(built.get());
    worker.drain();
    ASSERT_TRUE(root.areFunctionsReady());
    EXPECT_TRUE(session.events.empty()) << "the first complete load raises nothing";

    worker.call([&] {
        Tessel::Model::PartyLineModel request(1);
        request.localTally = 1;
        pending->partyLine(1).setValues(request, false, false);
        pending->matrix(0)->GetFunctionList(Types::Port)->getOrCreateFunction(1).setAlpha(1, "MINE", false);
        return 0;
    });
    std::thread changes([&] {
        // Port 0 has no pending edit, so this change shows through as "resource 0".
        root.updateFunction(0, Testing::completeFunction(Types::Port, 0, "NEW0"));
        FunctionModel hidden(Types::Port, 1);
        hidden.alpha(1).text = "NEW1"; // only the alpha the session holds pending
        root.updateFunction(0, hidden);
        IntercomConfigurationModel record = configurationRecord(3);
        root.updateConfiguration(record); // a sizing value changed
        Tessel::Model::PartyLineModel tally;
        tally.localTally = 0;
        root.onPartyLineChanged(0, tally);
        root.onPartyLineChanged(1, tally);
        record.systemColor[0] = 0xFF0000u;
        record.systemColor[1] = 0x00FF00u;
        root.updateConfiguration(record); // first colours: no event
        // The party line count is still 3, so no second "configuration" is due; only the colour
        // moves, from 0xFF0000 to 0x0000FF.
        record.systemColor[0] = 0x0000FFu;
        root.updateConfiguration(record);
    });
    // Join first, then drain: the join makes sure all changes were made, the drain that their
    // events have run on the worker.
    changes.join();
    worker.drain();
    EXPECT_EQ(session.events, (std::vector<std::string>{"resource 0", "configuration", "party line 0", "colors 255"}));
    EXPECT_FALSE(session.offWorker);
    worker.call([&] {
        pending.reset();
        return 0;
    });
}

TEST(IntercomConfigurationThreadsTest, CountChangeUnderPendingEditsKeepsThemAndReLayers) {
    IntercomConfiguration root;
    Testing::TestWorker worker;
    feedCompleteLoad(root);
    std::unique_ptr<IntercomConfiguration> pending;
    worker.call([&] {
        pending = std::make_unique<IntercomConfiguration>(&root, worker.poster());
        Tessel::Model::PartyLineModel request(1);
        request.localTally = 1;
        pending->partyLine(1).setValues(request, false, false);
        return 0;
    });

    std::atomic<bool> feeding{true};
    std::thread feed([&] {
        for (std::uint16_t count : {4, 3, 6}) {
            root.setFunctionList(0, Testing::namedList(Types::PartyLine, count));
            for (std::uint16_t index = 0; index < count; ++index) {
                root.updatePartyLine(index, Testing::completePartyLine());
            }
        }
        feeding = false;
    });
    // The session keeps using its pending party line while the root replaces its own.
    do {
        // The do loop gives at least one pass even if the feed has already finished.
        worker.call([&] {
            auto model = pending->partyLine(1).model();
            EXPECT_NE(pending->partyLine(1).pendingChanges(), nullptr);
            return model != nullptr;
        });
    } while (feeding);
    feed.join();
    worker.drain();
    worker.call([&] {
        // The last count was 6, so 5 is the highest valid index and 6 the first that throws.
        EXPECT_NO_THROW(pending->partyLine(5));
        EXPECT_THROW(pending->partyLine(6), std::out_of_range);
        const auto kept = pending->partyLine(1).pendingChanges();
        EXPECT_NE(kept, nullptr) << "the pending edit survives the count change";
        // Compares addresses: the pending line must rest on the entity the root holds now, not on
        // one replaced during the feed.
        EXPECT_EQ(pending->partyLine(1).base(), &root.partyLine(1));
        pending.reset();
        return 0;
    });
}

TEST(IntercomConfigurationThreadsTest, CancelEndsAWaitAtOnceAndArrivedDataStaysReady) {
    IntercomConfiguration root;
    Testing::TestWorker worker;
    // Capabilities and frame table are there but the configuration record is not, so the wait
    // below has something left to wait for.
    root.updateCapabilities(Tessel::Model::IntercomCapabilitiesModel({{0, false}}));
    root.updateFrameTable(configurationRecord(2).frameTable);
    auto waiting =
        std::async(std::launch::async, [&] { return worker.call([&] { return root.waitForConfigurationData(); }); });
    // Makes it likely, though not certain, that the wait has begun before the cancel arrives.
    std::this_thread::sleep_for(10ms);
    const auto handle = root.waitControl(); // what the server thread keeps
    // The thread copies the handle and cancels through it, without touching the root.
    std::thread server([handle] { handle->cancel(); });
    server.join();
    ASSERT_EQ(waiting.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(waiting.get());

    root.updateConfiguration(configurationRecord(2)); // the data arrives while cancelled
    // Data that is present wins over a cancellation that is still in force: both halves must be
    // true at once.
    EXPECT_TRUE(worker.call([&] { return root.isCancelled() && root.waitForConfigurationData(); }));
    worker.call([&] {
        root.resetCancellation();
        return 0;
    });
    EXPECT_TRUE(worker.call([&] { return root.waitForConfigurationData(); }));
    EXPECT_TRUE(worker.call([&] { return root.buildReconfigureDataWhenSized() != nullptr; }));
}

} // namespace
} // namespace ArdoVizedo::Model

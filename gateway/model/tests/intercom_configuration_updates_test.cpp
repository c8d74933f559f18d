// Population of the root: from the communication side's events, from a setup
// file's records, and back into records for saving.

#include "gateway/comm/function_change.h"
#include "gateway/comm/intercom_configuration.h"
#include "gateway/comm/port_changes.h"
#include "gateway/comm/resource_list_changes.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/intercom_updates_binding.h"
#include "gateway/model/party_line.h"
#include "gateway/model/tests/model_test_records.h"
#include "gateway/model/wait_probe.h"
#include "protocol/file/setup_file.h"
#include "protocol/model/capability_requirements.h"
#include "protocol/model/configuration_model_set.h"

#include "gateway/comm/tests/log_capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace ArdoVizedo::Model {
namespace {

using namespace std::chrono_literals;
using Tessel::Model::ConfigurationModelSet;
using Tessel::Model::IntercomConfigurationModel;
namespace Types = IntercomDefinitions;

TEST(IntercomUpdatesTest, CommunicationSideFeedPopulatesTheRootOnItsThread) {
    // The tokens are declared last and cleared at the end, so the subscriptions end while the
    // source and the root they connect still exist.
    ArdoComm::IntercomConfiguration source;
    IntercomConfiguration root;
    EventTokenList tokens = subscribeRootToIntercom(source, root);
    // The handlers fill the root on the thread that emits. After the join everything is in place,
    // and no worker has to be drained before the checks.
    std::thread feed([&] {
        const Tessel::Model::IntercomCapabilitiesModel capabilities({{Tessel::Model::Capability::VOX, true}});
        source.Capabilities().CapabilitiesChanged.Emit(&capabilities);
        const IntercomConfigurationModel record = Testing::readyRecord(2, 1);
        source.ConfigurationChanged.Emit(&record);
        for (const auto& [type, list] : root.matrix(0)->functionLists()) {
            // SPCL is tested first and gets 12 functions; the other types numbered up to PartyLine
            // get one, the rest an empty list. The single party line agrees with the 1 in the
            // record above.
            const auto model = Testing::namedList(type, type == Types::SPCL ? 12 : type <= Types::PartyLine ? 1 : 0);
            source.FunctionListChanged.Emit(0, &model);
        }
        const Tessel::Model::PartyLineModel line = Testing::completePartyLine();
        source.PartyLineChanged.Emit(0, &line);
        // An exception leaving this thread's function would terminate the program, so reaching the
        // join already shows that the unknown IFB and the unknown port were passed over quietly.
        const Tessel::Model::IFBModel unknown(40);
        source.IFBChanged.Emit(40, &unknown); // no IFB 40: skipped
        const Tessel::Model::KeyModel key;
        source.KeyChanged.Emit(9, 0, 0, &key); // no port 9: dropped
        const ArdoComm::IntercomSizeModel size;
        source.IntercomSizeChanged.Emit(&size);
    });
    feed.join();
    EXPECT_TRUE(root.capabilities().supportsVox());
    EXPECT_TRUE(root.isConfigurationDataReady());
    EXPECT_TRUE(root.isSizingDataReady());
    EXPECT_TRUE(root.areFunctionsReady());
    EXPECT_TRUE(root.partyLine(0).isDataReady());
    EXPECT_TRUE(root.sizeStatistics().isDataReady());
    EXPECT_EQ(root.matrix(0)->GetFunctionList(Types::Port)->function(0)->alpha(1).text.value(), "F0");
    tokens.clear();
}

TEST(IntercomUpdatesTest, ConfigurationChangesResetTheFunctionsOnlyOnceTheDataIsReady) {
    IntercomConfiguration root;
    root.updateCapabilities(Tessel::Model::IntercomCapabilitiesModel({{0, false}}));
    for (const auto& [type, list] : root.matrix(0)->functionLists()) {
        // Empty lists are enough for readiness, as the next check shows, so the test can watch
        // that flag without feeding any named functions beyond the special ones.
        root.setFunctionList(0, Testing::namedList(type, type == Types::SPCL ? 12 : 0));
    }
    EXPECT_TRUE(root.areFunctionsReady());
    // Port count and the two alpha flags stay unset, which keeps the configuration data from being
    // ready while ifbCount goes from 2 to 3.
    IntercomConfigurationModel record;
    record.ifbCount = 2;
    root.updateConfiguration(record);
    record.ifbCount = 3;
    root.updateConfiguration(record); // a change before the configuration data is ready
    EXPECT_TRUE(root.areFunctionsReady());
    // The three values that were missing. With them the same record completes the configuration
    // data.
    record.portCount = 1;
    record.useInputAlphas = false;
    record.enableUnicodeAlphas = false;
    root.updateConfiguration(record);
    ASSERT_TRUE(root.isConfigurationDataReady());
    // The same kind of change as 2 to 3 before, now 3 to 4. Because the configuration data is
    // ready this time, the root drops its function lists and waits for new ones.
    record.ifbCount = 4;
    root.updateConfiguration(record);
    EXPECT_FALSE(root.areFunctionsReady()) << "the frame sends its lists again";
}

TEST(IntercomUpdatesTest, EntityCountFollowsMatrixZeroOnly) {
    IntercomConfiguration root;
    root.setFunctionList(0, Testing::namedList(Types::PartyLine, 2));
    Tessel::Model::PartyLineModel stored(1);
    stored.localTally = 1;
    root.updatePartyLine(1, stored);
    root.setFunctionList(0, Testing::namedList(Types::PartyLine, 2));
    EXPECT_TRUE(root.partyLine(1).isDataReady()) << "an equal count keeps the entities";
    // Matrix 1 announces 5 party lines, yet index 2 must still throw, since matrix 0 has given the
    // root just 0 and 1.
    root.setFunctionList(1, Testing::namedList(Types::PartyLine, 5));
    EXPECT_THROW(root.partyLine(2), std::out_of_range) << "another matrix's count changes nothing";
    root.setFunctionList(0, Testing::namedList(Types::PartyLine, 3));
    EXPECT_FALSE(root.partyLine(1).isDataReady()) << "replaced with its stored data";
}

TEST(IntercomUpdatesTest, InvalidateAllResetsReadinessAndCancellation) {
    IntercomConfiguration root;
    root.updateCapabilities(Tessel::Model::IntercomCapabilitiesModel({{0, false}}));
    root.setFunctionList(0, Testing::namedList(Types::PartyLine, 1));
    const IntercomConfigurationModel record = Testing::readyRecord(1, 1);
    root.updateConfiguration(record);
    root.updatePartyLine(0, Tessel::Model::PartyLineModel(0));
    // Cancelling and invalidating go through this layer while the checks read the root, which
    // shows that both calls are passed down instead of staying in the pending configuration.
    IntercomConfiguration pending(&root);
    pending.cancel();
    ASSERT_TRUE(root.isCancelled());
    pending.invalidateAll();
    EXPECT_FALSE(root.isCancelled());
    EXPECT_FALSE(root.isConfigurationDataReady());
    EXPECT_FALSE(root.isSizingDataReady());
    EXPECT_FALSE(root.partyLine(0).isDataReady());
    // The record alone restores both kinds of readiness; the capabilities are not sent a second
    // time.
    root.updateConfiguration(record);
    EXPECT_TRUE(root.isSizingDataReady());
    // The narrower reset: sizing has to be delivered again, while the configuration data stays
    // ready.
    pending.invalidateSizing();
    EXPECT_FALSE(root.isSizingDataReady());
    EXPECT_TRUE(root.isConfigurationDataReady());
}

ConfigurationModelSet fileSet() {
    ConfigurationModelSet set;
    // Gives every listed capability an explicit value, true where it is required and false
    // otherwise, so none of them is left unknown in the file.
    for (const auto& [index, kind] : Tessel::Model::capabilityRequirements()) {
        set.capabilities.set(index, kind == Tessel::Model::CapabilityRequirementKind::Required);
    }
    set.header.setVersion("2.4.1");
    set.header.setFileKind('F');
    set.header.setCreator(Tessel::File::SetupFileCreator::Product);
    auto& record = set.configuration;
    // record is a reference, so this assignment replaces the whole configuration of the set.
    // ifbCount has to be set after it, or it would be overwritten.
    record = Testing::readyRecord(4, 2);
    record.ifbCount = 1;
    // The list sizes 4, 2 and 1 must agree with the record, which was built from 4 and 2 and given
    // an ifbCount of 1.
    auto& matrix0 = set.functionLists(0);
    matrix0.insert_or_assign(Types::Port, Testing::namedList(Types::Port, 4));
    matrix0.insert_or_assign(Types::PartyLine, Testing::namedList(Types::PartyLine, 2));
    matrix0.insert_or_assign(Types::IFB, Testing::namedList(Types::IFB, 1));
    for (std::uint16_t index = 0; index < 2; ++index) {
        set.partyLines.try_emplace(index, index).first->second.members.update(index, [](auto& m) { m.talk = 1; });
    }
    set.ifbs.try_emplace(0, 0).first->second.input = 3;
    return set;
}

TEST(IntercomUpdatesTest, SetupFileRecordsLoadAndPopulateBack) {
    // The set goes through the file format in memory first. Later comparisons are made against
    // what was read, not what was written, so they measure the root's own load and save.
    ConfigurationModelSet written = fileSet();
    std::string bytes;
    ASSERT_TRUE(Tessel::File::writeSetupFile(written, bytes));
    ConfigurationModelSet read;
    ASSERT_EQ(Tessel::File::readSetupFile(read, bytes), Tessel::File::SetupFileReadResult::Ok);

    IntercomConfiguration root;
    // Shortens a waited second to one millisecond, so that a wait for data the file does not carry
    // ends quickly. It has to be in place before anything waits.
    root.waitControl()->setSecondLength(1ms);
    root.setSourceType(2);
    root.loadModelSet(read);
    EXPECT_TRUE(root.isConfigurationDataReady());
    EXPECT_TRUE(root.isSizingDataReady());

    ConfigurationModelSet saved;
    root.populateModelSet(saved);
    EXPECT_EQ(saved.configuration.partyLineCount, read.configuration.partyLineCount);
    EXPECT_EQ(saved.configuration.ifbCount, read.configuration.ifbCount);
    EXPECT_EQ(saved.configuration.portCount, read.configuration.portCount);
    EXPECT_EQ(saved.capabilities, read.capabilities);
    // The three types for which fileSet() supplies functions.
    for (const std::uint8_t type : {Types::Port, Types::PartyLine, Types::IFB}) {
        SCOPED_TRACE(int(type));
        const auto& before = read.functionLists(0).at(type);
        const auto& after = saved.functionLists(0).at(type);
        // Equal sizes, together with finding each old index in the new list below, prove that both
        // lists hold the same indexes. Checking one direction alone would miss added functions.
        ASSERT_EQ(after.functions.size(), before.functions.size());
        for (const auto& [index, function] : before.functions) {
            for (std::uint8_t size = 1; size <= 3; ++size) {
                EXPECT_EQ(after.functions.at(index).alpha(size).text, function.alpha(size).text);
            }
        }
        EXPECT_EQ(after.backgroundColor.value(), before.backgroundColor.value());
    }
    ASSERT_EQ(saved.partyLines.size(), 2u);
    EXPECT_EQ(saved.partyLines.at(1).members.at(1).talk, read.partyLines.at(1).members.at(1).talk);
    EXPECT_EQ(saved.ifbs.at(0).input, read.ifbs.at(0).input);
    // A matrix index runs from 0 to 255, which gives 256 entries although the file described
    // matrix 0 alone. Matrix 7 stands for the ones without data: its port list exists and carries
    // 0xFFFFFFFF as its colour.
    EXPECT_EQ(saved.matrices.size(), 256u) << "colour entries for every matrix";
    EXPECT_EQ(saved.functionLists(7).at(Types::Port).backgroundColor.value(), 0xFFFFFFFFu);
}

TEST(IntercomUpdatesTest, FileChangesWriteTheRoot) {
    IntercomConfiguration root;
    root.setSourceType(2);
    root.setFunctionList(0, Testing::namedList(Types::Port, 2));
    root.setFunctionList(0, Testing::namedList(Types::PartyLine, 2));

    auto names = std::make_unique<Tessel::Model::FunctionListModel>(Types::Port);
    // A list with the single index 1. A file change holds the entries that changed, not the whole
    // list, so port 0 is not mentioned.
    names->functions.emplace(1, Testing::completeFunction(Types::Port, 1, "RENAMED"));
    // Ownership of the list moves into the change; names is null afterwards.
    root.applyFileChange(ArdoComm::FunctionChange(std::move(names)));
    EXPECT_EQ(root.matrix(0)->GetFunctionList(Types::Port)->function(1)->alpha(2).text.value(), "RENAMED");

    ArdoComm::PartyLineChange::Resources lines;
    lines[1].localTally = 1;
    lines[9].localTally = 1; // not held: skipped
    root.applyFileChange(ArdoComm::PartyLineChange(std::move(lines)));
    EXPECT_TRUE(root.partyLine(1).isDataReady());
    EXPECT_FALSE(root.partyLine(0).isDataReady());

    root.applyFileChange(ArdoComm::PortChange(7, nullptr, {}));          // no port 7
    root.applyFileChange(ArdoComm::KeyActivityChange(0, 0, 0, 0, true)); // not a file change
}

TEST(IntercomUpdatesTest, PopulateAfterCancelKeepsWhatDoesNotWait) {
    IntercomConfiguration root;
    root.waitControl()->setSecondLength(1ms);
    root.setFunctionList(0, Testing::namedList(Types::PartyLine, 1));
    // With the party line count as its one value, the record leaves the sizing data incomplete.
    IntercomConfigurationModel record;
    record.partyLineCount = 1;
    root.updateConfiguration(record);
    // Cancelled before the population starts, so its waits give up instead of holding out for data
    // that will not come.
    root.cancel();
    ConfigurationModelSet saved;
    root.populateModelSet(saved, 600);
    // The root does know a count of 1, but the saved record leaves it unset: sizing values are not
    // copied piecemeal while the set is incomplete.
    EXPECT_FALSE(saved.configuration.partyLineCount.isSet()) << "the sizing data never came";
    EXPECT_TRUE(saved.partyLines.empty());
    EXPECT_TRUE(saved.matrices.empty());
}

// A population parked on one party line after another, its data coming
// between the runs: every run waits to the deadline of the first, as one
// run that slept in each wait would, and each line is told once.
TEST(IntercomUpdatesTest, APopulationParkedEntryByEntryKeepsItsOneDeadlineAndTellsEachStepOnce) {
    IntercomConfiguration root;
    root.updateCapabilities(Tessel::Model::IntercomCapabilitiesModel({{0, false}}));
    root.setFunctionList(0, Testing::namedList(Types::PartyLine, 3));
    root.updateConfiguration(Testing::readyRecord(0, 3));
    ASSERT_TRUE(root.isSizingDataReady());
    root.updatePartyLine(0, Tessel::Model::PartyLineModel(0));
    const CommTest::LogCapture log("Ardo.Vizedo");

    // Lives across all runs, unlike the probe, which is made anew in each. The first deadline and
    // the steps already told are carried over here.
    RequestMemory memory;
    std::vector<ParkedWait> parks;
    const auto run = [&] {
        // In Park mode a wait that would block throws ParkedWait instead, so a run returns at once
        // and can be started again when the data is there.
        const WaitProbe probe(WaitProbe::Mode::Park, WaitProbe::Scope::Anywhere, memory, [] {});
        // Every run begins with an empty set, so a result of 3 means that the last run collected
        // all three lines itself.
        ConfigurationModelSet set;
        try {
            root.populateModelSet(set, 600);
            return set.partyLines.size();
        } catch (const ParkedWait& wait) {
            // Must happen before the next run, which otherwise would log the same steps again. The
            // probe is declared outside the try block and so can still be asked here.
            memory.passSteps(probe.stepsPassed());
            parks.push_back(wait);
            return std::size_t{0};
        }
    };
    for (std::uint16_t line = 1; line < 3; ++line) {
        EXPECT_EQ(run(), 0u) << "parked on line " << line;
        std::this_thread::sleep_for(2ms); // a deadline set now would be a later one
        root.updatePartyLine(line, Tessel::Model::PartyLineModel(line));
    }
    EXPECT_EQ(run(), 3u);
    ASSERT_EQ(parks.size(), 2u);
    EXPECT_NE(parks[0].entity, parks[1].entity);
    // At least 2 ms passed between the two parks, so equal deadlines mean that the second was
    // remembered, not computed again.
    EXPECT_EQ(parks[1].deadline, parks[0].deadline);
    // Three runs have passed over these steps, yet each message may appear once.
    for (const char* line :
         {"    Populating configuration...", "    Populating capabilities...", "    Populating party lines...",
          "    Populating functions...", "    Populating colors..."}) {
        EXPECT_EQ(log.count(line), 1u) << line;
    }
}

// The deadlines a probe keeps for its request's later runs, by what each run asks.
TEST(IntercomUpdatesTest, ARequestRunAgainFindsTheDeadlinesItsEarlierRunSetWhileItAsksForTheSame) {
    // Two separate controls, because a remembered deadline is matched by the control that was
    // asked as well as by the seconds.
    WaitControl control;
    WaitControl other;
    RequestMemory memory;
    // One call stands for one run: it makes its own probe over the shared memory and asks for its
    // deadlines in the given order.
    const auto deadlines = [&](std::initializer_list<std::pair<const WaitControl*, std::int64_t>> asked) {
        const WaitProbe probe(WaitProbe::Mode::Park, WaitProbe::Scope::Anywhere, memory, [] {});
        std::vector<Deadline> set;
        for (const auto& [clock, seconds] : asked) set.push_back(clock->deadlineIn(seconds));
        return set;
    };
    const auto first = deadlines({{&control, 30}, {&control, 10}});
    // Without the pause a newly set deadline could equal a remembered one, and the comparisons
    // would prove nothing.
    std::this_thread::sleep_for(2ms);
    // The same two, and one further: the first two as set then, the third now.
    const auto again = deadlines({{&control, 30}, {&control, 10}, {&control, 30}});
    EXPECT_EQ(again[0], first[0]);
    EXPECT_EQ(again[1], first[1]);
    // The first two runs share two requests; the third position is new, so its 30 counts from now
    // and ends later than the 30 of the first run.
    EXPECT_GT(again[2], first[0]);
    std::this_thread::sleep_for(2ms);
    // Gone another way at the second: set anew from there on.
    const auto diverged = deadlines({{&control, 30}, {&other, 10}, {&control, 30}});
    // Matching goes by position. Position 0 agrees and is kept, position 1 asks another control
    // and is set anew, and position 2 is set anew too, although it asks for the same as before,
    // because it follows the divergence.
    EXPECT_EQ(diverged[0], first[0]);
    EXPECT_GT(diverged[1], first[1]);
    EXPECT_GT(diverged[2], again[2]);
    // A kept step's making is not run again, so its deadline is not kept.
    {
        const WaitProbe probe(WaitProbe::Mode::Park, WaitProbe::Scope::Anywhere, memory, [] {});
        const Deadline before = control.deadlineIn(30);
        // The request made inside keep() takes no position in the sequence. The one after it is
        // therefore still the second, control 30 then other 10, and finds the deadline of the
        // diverged run. Had it counted, that request would be compared with the third.
        const Deadline made = *WaitProbe::keep([&] { return control.deadlineIn(10); });
        const Deadline after = other.deadlineIn(10);
        EXPECT_EQ(before, first[0]);
        EXPECT_GT(made, diverged[1]);
        EXPECT_EQ(after, diverged[1]) << "the second the runs set, not the made one";
    }
    // Outside a request every deadline is set now.
    EXPECT_GT(control.deadlineIn(30), first[0]);
}

} // namespace
} // namespace ArdoVizedo::Model

// Intercom options, size statistics and resource limits.

#include "gateway/model/configuration_options.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/tests/function_fixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace ArdoVizedo::Model {
namespace {

using namespace std::chrono_literals;
using Tessel::Model::IntercomConfigurationModel;
using Testing::capabilitiesWith;
namespace Capability = Tessel::Model::Capability;

// Both alpha options are given as false rather than left out, because the options count as known
// only once they have been received.
IntercomConfigurationModel optionsRecord() {
    IntercomConfigurationModel record;
    record.keysPerPort = 32;
    record.keypanelsPerPort = 4;
    record.setupPagesPerPort = 8;
    record.talkLevelCount = 2;
    record.listenLevelCount = 3;
    record.useInputAlphas = false;
    record.enableUnicodeAlphas = false;
    return record;
}

std::vector<std::string> preview(const ConfigurationOptions& options) {
    PreviewChangeItems items;
    options.generatePreviewItems(items);
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.text);
    return texts;
}

// updateFromFrame tells whether a value already held has changed. The first record and its repeat
// give false; pages going from 8 to 12 give true.
TEST(ConfigurationOptionsTest, FirstFrameValuesAreNoChangeLaterOnesAre) {
    IntercomConfiguration root;
    ConfigurationOptions& options = root.configurationOptions();
    IntercomConfigurationModel record = optionsRecord();
    EXPECT_FALSE(options.updateFromFrame(record));
    EXPECT_FALSE(options.updateFromFrame(record));
    record.setupPagesPerPort = 12;
    EXPECT_TRUE(options.updateFromFrame(record));
    EXPECT_EQ(options.pages(), 12);
    EXPECT_EQ(options.listenLevels(), 3);
    EXPECT_TRUE(options.areAlphaOptionsKnown());
}

TEST(ConfigurationOptionsTest, SizeRequestForKeypanelsReportsTheKeysToo) {
    IntercomConfiguration root;
    root.configurationOptions().updateFromFrame(optionsRecord());
    IntercomConfiguration pending(&root);
    IntercomConfigurationModel request;
    request.keypanelsPerPort = 6;
    request.listenLevelCount = 9; // never taken from a request
    IntercomConfigurationModel output;
    pending.configurationOptions().applyIntercomSize(output, request);
    // Keys were not requested, yet they are reported with the root's 32, since the two counts
    // travel together. The 9 listen levels are ignored.
    EXPECT_EQ(output.keypanelsPerPort.value(), 6);
    EXPECT_TRUE(output.keysPerPort.isSet());
    EXPECT_EQ(output.keysPerPort.value(), 32);
    EXPECT_FALSE(output.listenLevelCount.isSet());
    EXPECT_EQ(pending.configurationOptions().keypanels(), 6);

    IntercomConfigurationModel structure;
    // The structure record pairs the pending 6 keypanels with the unchanged 32 keys in the same
    // way, while pages, which have nothing pending, stay unset.
    EXPECT_TRUE(pending.configurationOptions().fillPendingStructureChanges(structure));
    EXPECT_EQ(structure.keypanelsPerPort.value(), 6);
    EXPECT_EQ(structure.keysPerPort.value(), 32);
    EXPECT_FALSE(structure.setupPagesPerPort.isSet());
}

TEST(ConfigurationOptionsTest, KeysAndKeypanelsBeyondEightBitsAreRefused) {
    IntercomConfiguration root;
    IntercomConfiguration pending(&root);
    IntercomConfigurationModel request;
    // 256 is the first count that no longer fits eight bits. Each field is judged on its own, so
    // the pages of the same request are still taken.
    request.keysPerPort = 256;
    request.keypanelsPerPort = 300;
    request.setupPagesPerPort = 8;
    IntercomConfigurationModel output;
    pending.configurationOptions().applyIntercomSize(output, request);
    EXPECT_FALSE(output.keysPerPort.isSet());
    EXPECT_FALSE(output.keypanelsPerPort.isSet());
    EXPECT_EQ(output.setupPagesPerPort.value(), 8);
    // The root has received no record here, so the refused request leaves the count at 0.
    EXPECT_EQ(pending.configurationOptions().keypanels(), 0);

    IntercomConfigurationModel reported = optionsRecord();
    // A frame is treated differently from a request: a count too large is limited to 255 and not
    // refused.
    reported.keysPerPort = 1000;
    root.configurationOptions().updateFromFrame(reported);
    EXPECT_EQ(root.configurationOptions().keys(), 255) << "read as the largest 8-bit count";
}

// No frame has arrived, so the record shows the defaults: most tallies on, the other options off
// and the counts 0. Values are set even when they are 0, so isSet is checked as well.
TEST(ConfigurationOptionsTest, ReconfigureDataTakesTheDefaults) {
    IntercomConfiguration root;
    IntercomConfigurationModel record;
    root.configurationOptions().fillReconfigureData(record);
    EXPECT_FALSE(record.useInputAlphas.value());
    EXPECT_FALSE(record.forceAutonomousModeWhenNoAudioLinksUp.value());
    EXPECT_TRUE(record.generateTalliesForInUseTrunkAssignments.value());
    EXPECT_TRUE(record.generateTalliesForOffHookTIFAssignments.value());
    EXPECT_TRUE(record.generateIndefinitePartyLineTallies.value());
    EXPECT_TRUE(record.generateSnoopTallies.value());
    EXPECT_TRUE(record.generateSnoopTallies.isSet());
    EXPECT_EQ(record.keysPerPort.value(), 0);
    EXPECT_TRUE(record.listenLevelCount.isSet());
}

TEST(ConfigurationOptionsTest, PreviewClearAndRestore) {
    IntercomConfiguration root;
    root.configurationOptions().updateFromFrame(optionsRecord());
    IntercomConfiguration pending(&root);
    ConfigurationOptions& options = pending.configurationOptions();
    // Copied before the request is applied, so it holds no pending values and serves as the state
    // to return to.
    const ConfigurationOptions snapshot(options, pending);
    IntercomConfigurationModel request;
    request.setupPagesPerPort = 8;
    request.enableUnicodeAlphas = true;
    request.generateSnoopTallies = false;
    IntercomConfigurationModel output;
    options.applyIntercomSize(output, request);
    // Pending values are listed even when they equal the old ones, as with pages 8 and 8. The
    // root's record carried no snoop tally option, and the preview reads that as "Off".
    EXPECT_EQ(preview(options), (std::vector<std::string>{
                                    "Configuration Pages \"8\" -> \"8\"",
                                    "Configuration EnableUnicodeAlphas \"Off\" -> \"On\"",
                                    "Configuration GenerateSnoopTallies \"Off\" -> \"Off\"",
                                }));
    // The result is true because the copy removed pending values. The request is then applied
    // again so that clearPendingChanges has something to drop.
    EXPECT_TRUE(options.copyFrom(snapshot));
    EXPECT_TRUE(preview(options).empty()) << "undo restores exactly";
    options.applyIntercomSize(output, request);
    options.clearPendingChanges();
    EXPECT_TRUE(preview(options).empty());
    EXPECT_EQ(options.listenLevels(), 3) << "listen levels are never pending";
}

TEST(ResourceLimitsTest, MaximumCountsByTypeAndCapabilities) {
    IntercomConfiguration root;
    // The reference is kept through all the updates below, so the limits must be worked out from
    // the current capabilities and port count at each call.
    const ResourceLimits& limits = root.limits();
    EXPECT_EQ(limits.maximumCount(0), 2400);
    EXPECT_EQ(limits.maximumCount(1), 127);
    EXPECT_EQ(limits.maximumCount(4), 120);
    EXPECT_EQ(limits.maximumCount(42), 2000);
    // A type without a limit of its own gives 0.
    EXPECT_EQ(limits.maximumCount(7), 0);
    root.updateCapabilities(capabilitiesWith({Capability::MORE_RESOURCES}));
    EXPECT_EQ(limits.maximumCount(1), 999);
    EXPECT_EQ(limits.maximumCount(33), 256);
    IntercomConfigurationModel record;
    record.portCount = 96;
    root.updateConfiguration(record);
    // For this type the result is the smaller of 64 and the port count: 96 ports give 64 and 40
    // ports give 40.
    EXPECT_EQ(limits.maximumCount(66), 64);
    record.portCount = 40;
    root.updateConfiguration(record);
    EXPECT_EQ(limits.maximumCount(66), 40);
    root.updateCapabilities(capabilitiesWith({Capability::MORE_THAN_2K_RSRCS}));
    EXPECT_EQ(limits.maximumCount(32), 999);
}

TEST(SizeStatisticsTest, RecordOnceTheAnswerArrives) {
    IntercomConfiguration root;
    // With a second of 2 ms, the unanswered three-second wait lasts about 6 ms.
    root.waitControl()->setSecondLength(2ms);
    IntercomConfiguration pending(&root);
    EXPECT_EQ(pending.sizeStatistics().createStatisticsRecord(), nullptr) << "no answer within 3 seconds";
    ArdoComm::IntercomSizeModel answer;
    answer.resultCode = 1;
    answer.ramUsage = 1000;
    // The answer is given to the root, and the pending configuration reads it from there. Fields
    // the answer left out come back set to 0.
    root.sizeStatistics().updateFromFrame(answer);
    const auto record = pending.sizeStatistics().createStatisticsRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->resultCode.value(), 1);
    EXPECT_EQ(record->ramUsage.value(), 1000u);
    EXPECT_TRUE(record->flashAvailable.isSet());
    EXPECT_EQ(record->flashAvailable.value(), 0u);
    // Resetting through the pending configuration reaches the root, whose next request waits again
    // and finds no new answer.
    pending.sizeStatistics().resetDataReady();
    EXPECT_EQ(root.sizeStatistics().createStatisticsRecord(), nullptr) << "reset before the next check";
}

} // namespace
} // namespace ArdoVizedo::Model

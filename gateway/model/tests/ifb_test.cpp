// IFBs: requested ports, DIM levels and remote tallies, updates, apply,
// clear, undo and preview.

#include "gateway/model/tests/resource_list_fixture.h"

#include <gtest/gtest.h>

namespace ArdoVizedo::Model {
namespace {

using Tessel::Model::IFBModel;
using Testing::ResourceListFixture;
namespace Capability = Testing::Capability;

IFBModel loadedIfb(std::uint16_t input, std::uint16_t output, std::uint16_t listen = 0, std::uint8_t dim = 7) {
    IFBModel ifb;
    ifb.input = input;
    ifb.output = output;
    ifb.listenSource = listen;
    ifb.dimLevel = dim;
    ifb.remoteTally = 0;
    return ifb;
}

TEST(IFBTest, PortsAreBoundedFieldByField) {
    ResourceListFixture f({Capability::AUTO_TABLE});
    f.root.updateIFB(1, loadedIfb(4, 5));
    IFB& ifb = f.pending->ifb(1);
    IFBModel request;
    request.input = 10; // the port count
    request.output = 0xFFFF;
    request.listenSource = 9;
    const auto taken = ifb.setValues(request, false, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(taken->input.isSet());
    EXPECT_EQ(taken->output.value(), 0xFFFF) << "no port is a value";
    EXPECT_EQ(taken->listenSource.value(), 9);
    EXPECT_EQ(ifb.input(), 4);

    const auto sent = ifb.pendingChanges();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->output.value(), 0xFFFF);
    EXPECT_EQ(sent->input.value(), 4) << "input and output travel together";
}

TEST(IFBTest, OnlyIfDifferentSkipsEqualValues) {
    ResourceListFixture f;
    f.root.updateIFB(0, loadedIfb(1, 2));
    IFB& ifb = f.pending->ifb(0);
    IFBModel request;
    request.dimLevel = 7;
    EXPECT_EQ(ifb.setValues(request, false, true), nullptr);
    EXPECT_TRUE(f.preview().empty());
    const auto taken = ifb.setValues(request, true, false);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->dimLevel.value(), 7);
    EXPECT_EQ(taken->index(), 0);
    EXPECT_EQ(f.takeEvents(), std::vector<std::string>{"IFB 0"});
    EXPECT_EQ(ifb.pendingChanges(), nullptr) << "equal to the base: not sent";
}

TEST(IFBTest, DimLevelsOutsideTheTableAreRefused) {
    ResourceListFixture f;
    f.root.updateIFB(0, loadedIfb(1, 2));
    IFB& ifb = f.pending->ifb(0);
    for (const auto& [code, taken] : std::vector<std::pair<int, bool>>{
             {0, false}, {6, false}, {7, true}, {16, true}, {26, true}, {27, false}, {254, false}, {255, true}}) {
        IFBModel request;
        request.dimLevel = static_cast<std::uint8_t>(code);
        EXPECT_EQ(ifb.setValues(request, false, false) != nullptr, taken) << code;
    }
    EXPECT_EQ(ifb.dimLevel(), 255);
    EXPECT_EQ(f.log.count("IFB[1] DIM level 27 is no DIM level; ignored"), 1u);
}

TEST(IFBTest, CapabilitiesDecideListenAndRemoteTally) {
    {
        ResourceListFixture f; // no AUTO_TABLE, no IFB_TK_TALLY
        IFBModel received = loadedIfb(1, 2);
        received.listenSource.markSet(false);
        received.remoteTally.markSet(false);
        f.root.updateIFB(0, received);
        EXPECT_TRUE(f.root.ifb(0).isDataReady()) << "neither listen nor tally is awaited";
        IFB& ifb = f.pending->ifb(0);
        IFBModel request;
        request.listenSource = 3;
        request.remoteTally = 1;
        EXPECT_EQ(ifb.setValues(request, false, false), nullptr);
        EXPECT_EQ(f.log.count("IFB[1] RemoteTally is not supported by the intercom; ignored"), 1u);
        EXPECT_TRUE(f.preview().empty()) << "nothing shown that would never be sent";
        const auto model = ifb.model();
        EXPECT_FALSE(model->listenSource.isSet());
        EXPECT_FALSE(model->remoteTally.isSet());
    }
    {
        ResourceListFixture f({Capability::IFB_TK_TALLY, Capability::TARNEL_INTERCOM});
        IFBModel received = loadedIfb(1, 2);
        received.remoteTally.markSet(false);
        f.root.updateIFB(0, received);
        EXPECT_TRUE(f.root.ifb(0).isDataReady());
        IFBModel request;
        request.remoteTally = 1;
        EXPECT_EQ(f.pending->ifb(0).setValues(request, false, false), nullptr);
    }
    {
        ResourceListFixture f({Capability::IFB_TK_TALLY});
        IFBModel received = loadedIfb(1, 2);
        received.remoteTally.markSet(false);
        f.root.updateIFB(0, received);
        EXPECT_FALSE(f.root.ifb(0).isDataReady()) << "the tally is awaited";
        received.remoteTally = 7;
        f.root.updateIFB(0, received);
        IFBModel request;
        request.remoteTally = 0;
        f.pending->ifb(0).setValues(request, false, false);
        EXPECT_EQ(f.pending->ifb(0).pendingChanges()->remoteTally.value(), 0) << "7 was taken as on";
    }
}

TEST(IFBTest, UpdatesRaiseOnlyChangedFieldsOnceReady) {
    ResourceListFixture f;
    std::vector<IFBModel> seen;
    const auto token = f.root.ifbChanged().Subscribe(
        [&](IFBChangedEventParameters* parameters) { seen.push_back(*parameters->difference); });
    IFBModel first = loadedIfb(1, 2);
    first.dimLevel.markSet(false);
    f.root.updateIFB(2, first);
    f.root.updateIFB(2, loadedIfb(1, 2));
    EXPECT_TRUE(seen.empty()) << "the first complete reception raises nothing";
    IFBModel change;
    change.dimLevel = 9;
    change.input = 1;
    f.root.updateIFB(2, change);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].index(), 2);
    EXPECT_TRUE(seen[0].dimLevel.isSet());
    EXPECT_FALSE(seen[0].input.isSet());
    EXPECT_EQ(f.takeEvents(), std::vector<std::string>{"IFB 2"});
}

TEST(IFBTest, OutputGainOfAPortReachesTheIFBsThatOutputToIt) {
    ResourceListFixture f({}, {.ports = 10, .lists = 4, .ifbs = 3});
    f.root.updateIFB(0, loadedIfb(1, 2));
    f.root.updateIFB(1, loadedIfb(3, 2));
    f.root.updateIFB(2, loadedIfb(1, 5));
    IFBModel elsewhere;
    elsewhere.output = 4;
    f.pending->ifb(1).setValues(elsewhere, false, false); // the session moved IFB 1's output away
    std::vector<std::pair<std::uint16_t, std::uint8_t>> gains;
    const auto token = f.pending->ifbChanged().Subscribe([&](IFBChangedEventParameters* parameters) {
        gains.emplace_back(parameters->ifbIndex.value_or(0xFFFF), parameters->outputGain.value_or(0));
    });
    f.takeEvents();
    Tessel::Model::PortModel gain(2);
    gain.outputGain = 40;
    f.root.onPortChanged(PortChangedEventParameters(gain));
    Tessel::Model::PortModel other(2);
    other.inputGain = 40;
    f.root.onPortChanged(PortChangedEventParameters(other));
    f.root.onPortChanged(PortChangedEventParameters(Tessel::Model::PortModel(60))); // no such port
    EXPECT_EQ(gains, (std::vector<std::pair<std::uint16_t, std::uint8_t>>{{0, 40}}));
}

TEST(IFBTest, UndoKeepsWhatAnEarlierChangeSet) {
    ResourceListFixture f;
    f.root.updateIFB(0, loadedIfb(1, 2));
    IFB& ifb = f.pending->ifb(0);
    IFBModel earlier;
    earlier.dimLevel = 16;
    ifb.setValues(earlier, false, false);
    IFBModel change;
    change.input = 3;
    change.dimLevel = 20;
    const auto snapshot = ifb.snapshot(change);
    ifb.setValues(change, true, false);
    f.takeEvents();
    std::vector<IFBModel> reported;
    const auto token = f.pending->ifbChanged().Subscribe(
        [&](IFBChangedEventParameters* parameters) { reported.push_back(*parameters->difference); });
    EXPECT_TRUE(ifb.restore(*snapshot));
    EXPECT_EQ(ifb.dimLevel(), 16) << "the earlier DIM level is pending again";
    EXPECT_EQ(ifb.input(), 1);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].input.value(), 1) << "the base's input, now shown";
    EXPECT_EQ(reported[0].dimLevel.value(), 16);
    EXPECT_FALSE(reported[0].output.isSet());
}

TEST(IFBTest, ClearReportsTheBaseAndResetForgetsTheRoot) {
    ResourceListFixture f;
    f.root.updateIFB(0, loadedIfb(1, 2));
    IFB& ifb = f.pending->ifb(0);
    IFBModel change;
    change.output = 6;
    ifb.setValues(change, false, false);
    ifb.clearPending(true);
    EXPECT_EQ(f.takeEvents(), std::vector<std::string>{"IFB 0"});
    EXPECT_EQ(ifb.output(), 2);
    ifb.resetDataReady();
    EXPECT_FALSE(f.root.ifb(0).isDataReady());
    EXPECT_EQ(ifb.model(), nullptr);
    EXPECT_EQ(f.log.count("  IFB data retrieval timed out"), 1u);
}

TEST(IFBTest, PreviewTexts) {
    ResourceListFixture f;
    f.root.updateIFB(2, loadedIfb(4, 3, 0, 7));
    IFBModel change;
    change.input = 9;
    change.output = 0xFFFF;
    change.dimLevel = 16;
    f.pending->ifb(2).setValues(change, false, false);
    EXPECT_EQ(f.preview(), (std::vector<std::string>{
                               "IFB[3] Input \"5\" -> \"10\"",
                               "IFB[3] Output \"4\" -> \"65536\"",
                               "IFB[3] DIM \"-1\" -> \"-10\"",
                           }));
}

} // namespace
} // namespace ArdoVizedo::Model

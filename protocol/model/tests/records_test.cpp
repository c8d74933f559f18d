#include "protocol/model/configuration_model_set.h"
#include "protocol/model/function_records.h"
#include "protocol/model/port_records.h"

#include <gtest/gtest.h>

namespace Tessel::Model {
namespace {

TEST(FunctionModel, MergeCopiesOnlySetFields) {
    FunctionModel target(0, 3);
    target.alpha(1).text = "KEEP";
    target.alpha(1).isDuplicate = true;
    target.setNullified(true);
    FunctionModel change(0, 3);
    change.trunkedAlpha(3).text = "TRUNK";
    change.setNullified(false);
    target.merge(change);
    EXPECT_EQ(target.trunkedAlpha(3).text.value(), "TRUNK");
    EXPECT_EQ(target.alpha(1).text.value(), "KEEP");
    EXPECT_TRUE(target.alpha(1).isDuplicate.value());
    EXPECT_TRUE(target.isNullified());
    EXPECT_FALSE(target.description().isSet());
    EXPECT_THROW(target.alpha(5), std::out_of_range);
    EXPECT_THROW(target.alpha(0), std::out_of_range);
}

TEST(FunctionModel, UpdateIfSetAndScrollFlags) {
    OptionalText target;
    OptionalText source;
    EXPECT_FALSE(updateIfSet(target, source));
    EXPECT_FALSE(target.isSet());
    source = "";
    EXPECT_FALSE(updateIfSet(target, source));
    EXPECT_TRUE(target.isSet());
    source = "x";
    EXPECT_TRUE(updateIfSet(target, source));

    FunctionModel function(0, 0);
    function.setScrollFlags(0b0101, 0b0011);
    EXPECT_FALSE(function.localScroll().value());
    EXPECT_TRUE(function.trunkScroll().value());
    EXPECT_TRUE(function.localScroll().isSet() && function.trunkScroll().isSet());
    EXPECT_FALSE(function.tesselEditScroll().isSet() || function.tramselScroll().isSet());
}

TEST(FunctionModel, ClearValuesKeepsScrollFlags) {
    FunctionModel function(1, 2);
    function.alpha(2).text = "AB";
    function.alpha(2).isDuplicate = true;
    function.alpha(3).isDuplicate = true; // text unset and empty: mark goes too
    function.localScroll() = false;
    function.latchDisable() = true;
    function.backgroundColor() = 0x123456;
    function.setNullified(true);
    function.clearValues();
    EXPECT_FALSE(function.alpha(2).text.isSet());
    EXPECT_TRUE(function.alpha(2).isDuplicate.isSet());
    EXPECT_FALSE(function.alpha(3).isDuplicate.isSet());
    EXPECT_TRUE(function.localScroll().isSet());
    EXPECT_FALSE(function.latchDisable().isSet());
    EXPECT_EQ(function.backgroundColor().value(), 0u);
    EXPECT_FALSE(function.isNullified());
}

TEST(FunctionRecords, KeysPagesAndPanels) {
    KeyModel key;
    key.levels = {KeyLevelRecord(1, 0)};
    KeyModel change;
    KeyLevelRecord listen(1, 0);
    listen.functionType = 2;
    listen.functionIndex = 9;
    change.levels = {listen, KeyLevelRecord(0, 0)};
    key.merge(change);
    ASSERT_EQ(key.levels.size(), 2u);
    EXPECT_EQ(key.levels[0].functionIndex, 9);
    EXPECT_EQ(key.levels[1].direction, 0u);

    EXPECT_FALSE(KeypanelModel().configuredType.isSet());
    EXPECT_EQ(KeypanelModel().configuredType.value(), 1);
    EXPECT_TRUE(FunctionKey(0, 1, 5) < FunctionKey(0, 2, 0));
    EXPECT_TRUE(FunctionKey(1, 0, 0) > FunctionKey(0, 14, 999));

    PageModel page(2);
    PageModel other(2);
    other.keys[4].label = "x";
    EXPECT_THROW(page.merge(other), std::out_of_range);
    FunctionListModel list(0);
    FunctionListModel incoming(0);
    incoming.functions.try_emplace(1, 0, 1);
    try {
        list.merge(incoming);
        FAIL();
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "invalid map<K, T> key");
    }
}

TEST(PortRecords, DefaultsAndHasValues) {
    const PortModel port(12);
    EXPECT_TRUE(port.isValid());
    EXPECT_FALSE(PortModel().isValid());
    EXPECT_EQ(port.inputGain.value(), 255);
    EXPECT_EQ(port.outputGain.value(), 255);
    EXPECT_EQ(port.allocation.allocationWord.value(), 0xFFFFFFFFu);
    EXPECT_EQ(port.allocation.cloudConnectionType.value(), 3);
    EXPECT_EQ(port.twoWireSettingB.value(), 206);
    EXPECT_FALSE(port.inputGain.isSet() || port.twoWireSettingB.isSet());
    EXPECT_FALSE(port.hasValues());

    PortModel vox;
    vox.voxThreshold = 4;
    EXPECT_FALSE(vox.hasValues());
    PortModel target(1);
    target.merge(vox);
    EXPECT_FALSE(target.voxThreshold.isSet());
    PortModel gain(1);
    gain.outputGain = 200;
    EXPECT_TRUE(gain.hasValues());
}

TEST(PortRecords, Merges) {
    PortModel port(1);
    port.remoteAssignmentGains[0].gain = 1;
    port.remoteAssignmentGains[1].gain = 2;
    PortModel change;
    change.remoteAssignmentGains[2] = RemoteAssignmentGain{FunctionKey(0, 2, 4), 9};
    change.wanSettings.text = "wan";
    port.wanSettings.number32 = 77;
    port.merge(change);
    ASSERT_EQ(port.remoteAssignmentGains.size(), 3u);
    EXPECT_EQ(port.remoteAssignmentGains.at(2).function, FunctionKey(0, 2, 4));
    EXPECT_EQ(port.wanSettings.text.value(), "wan");
    EXPECT_EQ(port.wanSettings.number32.value(), 77u);
    EXPECT_FALSE(port.wanSettings.option1.isSet());

    const FunctionKeyEntry f(0, 1, 1);
    FunctionKeyEntry g(0, 1, 2);
    AssignmentGroupModel group(3);
    group.members = std::vector<FunctionKeyEntry>{g};
    AssignmentGroupModel groupChange;
    g.action = FunctionKeyEntry::Remove;
    groupChange.members = std::vector<FunctionKeyEntry>{f, f, g};
    group.merge(groupChange);
    EXPECT_EQ(group.members.value(), std::vector<FunctionKeyEntry>{f});

    IFBSpecialListModel list;
    IFBSpecialListModel listChange;
    listChange.members[4] = 1;
    EXPECT_THROW(list.merge(listChange), std::out_of_range);
}

TEST(ConfigurationRecords, FreshRecordsAndModelSet) {
    const IntercomConfigurationModel config;
    EXPECT_EQ(config.keysPerPort.value(), 16);
    EXPECT_EQ(config.setupPagesPerPort.value(), 4);
    EXPECT_EQ(config.talkLevelCount.value(), 2);
    EXPECT_EQ(config.listenLevelCount.value(), 1);
    EXPECT_EQ(config.alphaSize.value(), 255);
    EXPECT_TRUE(config.generateIndefinitePartyLineTallies.value());
    EXPECT_FALSE(config.generateIndefinitePartyLineTallies.isSet());
    EXPECT_FALSE(config.hasValues());

    ConfigurationModelSet set;
    EXPECT_TRUE(set.matrices.empty());
    EXPECT_EQ(set.capabilities.flags().size(), 199u);
    FunctionListModel& ports = ConfigurationModelSet::functionList(set.functionLists(0), 0);
    EXPECT_EQ(ports.functionType(), 0);
    EXPECT_EQ(set.matrices.size(), 1u);
    ConfigurationModelSet copy = set;
    EXPECT_EQ(copy.matrices.size(), 1u);

    copyCapabilityFlags(set.capabilities, {{44, true}, {250, true}});
    EXPECT_TRUE(set.capabilities.supports(44));
    EXPECT_TRUE(set.capabilities.supports(250));
}

TEST(RecordFields, EqualityAndTextFormFollowTheFieldList) {
    IFBModel a(1);
    IFBModel b(2); // the index is identity, not a field
    EXPECT_EQ(a, b);
    b.dimLevel = 255; // same value, but now set
    EXPECT_NE(a, b);
    EXPECT_EQ(recordText(b), "{dimLevel=255}");

    PortModel port(4);
    port.inputGain = 7;
    port.firmwareVersion = "V1";
    port.pages.try_emplace(2, 2).first->second.keys[5].label = "KEY";
    port.wanSettings.option2 = 3;
    EXPECT_EQ(recordText(port),
              "{pages={2: {keys={5: {label=\"KEY\"}}}}, inputGain=7, firmwareVersion=\"V1\", wanSettings={option2=3}}");
    EXPECT_EQ(recordText(PortModel(1)), "{}");
}

} // namespace
} // namespace Tessel::Model
